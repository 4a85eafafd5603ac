/*
 * Checks a resizable two-dimensional matrix, addressed by column and then row, and a rectangle
 * given by its edges. The matrix tests cover range errors, elements surviving a resize, and
 * pointer elements. The rectangle tests cover size, swapping and text output, the latter also on a
 * stream with a foreign number format.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "base/Exception.h"
#include "base/Matrix.h"
#include "base/Rectangle.h"

using MORVENA::simple_matrix;

namespace {

// The const reference selects the const overload of at(), whose location text differs from that of
// the non-const one.
void expectOutOfRange(const simple_matrix<int> & m, unsigned int i, unsigned int j, const std::string & text,
                      const std::string & location)
{
    try {
        m.at(i, j);
        // FAIL() leaves only this helper; the calling test goes on.
        FAIL() << "no exception for " << i << "," << j;
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(ex.what(), text);
        EXPECT_EQ(ex.location(), location);
    }
}

} // namespace

TEST(SimpleMatrix, EmptyMatrixThrows) {
    simple_matrix<int> m;
    EXPECT_EQ(m.rows(), 0u);
    EXPECT_EQ(m.columns(), 0u);
    expectOutOfRange(m, 0, 0, "Matrix index [0,0] out of range! Matrix dimensions are [0,0].",
                     "[ZBL::simple_matrix::at() const]");
}

TEST(SimpleMatrix, RangeChecksBothForms) {
    simple_matrix<int> m;
    // The first argument is the number of columns, so valid indices run from [0,0] to [2,1].
    m.resize(3, 2);
    EXPECT_EQ(m.columns(), 3u);
    EXPECT_EQ(m.rows(), 2u);
    m.at(2, 1) = 5;
    const simple_matrix<int> & cm = m;
    EXPECT_EQ(cm.at(2, 1), 5);
    expectOutOfRange(m, 3, 0, "Matrix index [3,0] out of range! Matrix dimensions are [3,2].",
                     "[ZBL::simple_matrix::at() const]");
    expectOutOfRange(m, 0, 2, "Matrix index [0,2] out of range! Matrix dimensions are [3,2].",
                     "[ZBL::simple_matrix::at() const]");
    try {
        // m is not const, so this reaches the other overload and its own location text.
        m.at(3, 0) = 1;
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.location(), "[ZBL::simple_matrix::at() ]");
    }
    // through the interface
    MORVENA::matrix<int> & im = m;
    EXPECT_EQ(im.at(2, 1), 5);
    EXPECT_THROW(im.at(0, 5), ZBL::Exception);
}

TEST(SimpleMatrix, ResizeKeepsElementsAtTheirIndices) {
    simple_matrix<int> m;
    m.resize(3, 2);
    // The values 10 * i + j + 1 differ from each other and are never 0, so a moved element or a
    // new zero element shows up.
    for (unsigned int i = 0; i < 3; ++i)
        for (unsigned int j = 0; j < 2; ++j)
            m.at(i, j) = static_cast<int>(10 * i + j + 1);
    m.resize(4, 2);
    for (unsigned int i = 0; i < 3; ++i)
        for (unsigned int j = 0; j < 2; ++j)
            EXPECT_EQ(m.at(i, j), static_cast<int>(10 * i + j + 1));
    EXPECT_EQ(m.at(3, 0), 0);
    EXPECT_EQ(m.at(3, 1), 0);
    // One column goes and one row comes: [1,1] keeps 10 + 1 + 1 = 12, and [1,2] is new and
    // therefore 0.
    m.resize(2, 3);
    EXPECT_EQ(m.at(1, 1), 12);
    EXPECT_EQ(m.at(1, 2), 0);
}

TEST(SimpleMatrix, FillAndClearWithPointers) {
    // pointer elements are not owned by the matrix
    int material = 42;
    simple_matrix<int*> m;
    m.resize(2, 3);
    EXPECT_EQ(m.at(1, 2), nullptr);
    m.fill(&material);
    for (unsigned int i = 0; i < 2; ++i)
        for (unsigned int j = 0; j < 3; ++j)
            EXPECT_EQ(m.at(i, j), &material);
    m.clear();
    EXPECT_EQ(m.rows(), 0u);
    EXPECT_EQ(m.columns(), 0u);
    EXPECT_EQ(material, 42);
}

TEST(Rectangle, WriteWidthHeightSwap) {
    // The arguments are left, top, right and bottom, so the width is 5 - 1 = 4 and the height 7 -
    // 2 = 5.
    ZBL::rectangle<int> r(1, 2, 5, 7);
    std::ostringstream os;
    r.write(os);
    EXPECT_EQ(os.str(), "1 2 5 7");
    EXPECT_EQ(r.width(), 4);
    EXPECT_EQ(r.height(), 5);

    ZBL::rectangle<int> empty;
    EXPECT_EQ(empty.width(), 0);
    r.swap(empty);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(empty.left, 1);
    EXPECT_EQ(empty.bottom, 7);
    empty.swap(empty);
    EXPECT_EQ(empty.left, 1);

    ZBL::rectangle<double> d(0.5, 0, 2, 1.25);
    std::ostringstream os2;
    d.write(os2);
    EXPECT_EQ(os2.str(), "0.5 0 2 1.25");
    EXPECT_DOUBLE_EQ(d.width(), 1.5);
}

namespace {
// Decimal comma and grouping of thousands, as in a German locale.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // One byte of value 3 means groups of three digits, repeated to the left, so 70000 would be
    // written as "70.000".
    std::string do_grouping() const override { return "\3"; }
};
}

TEST(Rectangle, WriteIgnoresTheStreamLocale) {
    std::ostringstream os;
    // The locale takes over the facet and deletes it, so there is no delete here.
    os.imbue(std::locale(std::locale::classic(), new CommaNumpunct));
    ZBL::rectangle<double>(0.5, 0, 1234.5, 2).write(os);
    EXPECT_EQ(os.str(), "0.5 0 1234.5 2");
    os.str("");
    ZBL::rectangle<int>(1000, 2, 5, 70000).write(os);
    EXPECT_EQ(os.str(), "1000 2 5 70000");
    // the stream's own format still applies
    os.str("");
    // Two significant digits turn 0.125 into "0.12".
    os.precision(2);
    ZBL::rectangle<double>(0.125, 0, 1, 2).write(os);
    EXPECT_EQ(os.str(), "0.12 0 1 2");
}
