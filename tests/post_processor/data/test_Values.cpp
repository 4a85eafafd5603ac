// Values, containers, numeric vectors, titles, selections and small helpers
// of the post-processor's data layer.

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "post_processor/data/ChartValuesBase.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimValue.h"
#include "post_processor/data/DimValueMatrix.h"
#include "post_processor/data/DimValueVector.h"
#include "post_processor/data/FileNames.h"
#include "post_processor/data/OutputKind.h"
#include "post_processor/data/SizedString.h"
#include "post_processor/data/TSelectionBase.h"
#include "post_processor/data/TextFileCleaning.h"
#include "post_processor/data/TitleUnits.h"
#include "post_processor/data/Vector.h"
#include "post_processor/data/XyVector.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TempFolder.h"

using test_support::hexBytes;

namespace {

// Missing value shared by the tests. A default-constructed DimValue is not valid, yet its value()
// reads 0.0, so isValid() has to be asked before a 0.0 is taken for a number.
const DimValue NONE;

// Goes through a std::vector because the constructor wants a pointer and a count. That buffer is
// gone once the function returns, so the result must own its entries. Each entry is valid, unlike
// those of DimValueVector(3), which makes three missing ones.
DimValueVector vectorOf(std::initializer_list<double> values) {
    std::vector<double> v(values);
    return DimValueVector(v.data(), static_cast<std::uint32_t>(v.size()));
}

} // namespace

// --- DimValue ---

TEST(DimValue, ArithmeticWithMissingValues) {
    // In sums and differences one missing operand counts as 0, so missing + 2.5 is a valid 2.5.
    // The result is missing only when both operands are.
    DimValue a;
    EXPECT_EQ(a + DimValue(2.5), DimValue(2.5));
    EXPECT_TRUE((a + DimValue(2.5)).isValid());
    EXPECT_FALSE((NONE + NONE).isValid());
    // Products and quotients follow a stricter rule: one missing operand is enough to make the
    // result missing.
    EXPECT_FALSE((NONE * 3.0).isValid());
    // Evaluates as 0 - 1, hence a valid -1.
    const DimValue m = NONE - 1.0;
    EXPECT_TRUE(m.isValid());
    EXPECT_EQ(-1.0, m.value());
    // difference() gives a missing result for the same operands from which operator- below makes a
    // valid 3.
    EXPECT_FALSE(DimValue::difference(DimValue(3.0), NONE).isValid());
    EXPECT_TRUE((DimValue(3.0) - NONE).isValid());
    EXPECT_FALSE((DimValue(2.0) * NONE).isValid());
    EXPECT_FALSE((DimValue(2.0) / NONE).isValid());
    // Dividing by a valid zero is no missing value. The infinity comes through as a valid number,
    // so callers who want finite results must test for it themselves.
    const DimValue inf = DimValue(1.0) / DimValue(0.0);
    EXPECT_TRUE(inf.isValid());
    EXPECT_TRUE(std::isinf(inf.value()));
    EXPECT_TRUE((5.0 - NONE).isValid());
    EXPECT_EQ(6.0, (2.0 * DimValue(3.0)).value());
}

TEST(DimValue, Comparisons) {
    // Equality has a small tolerance. The first literal lies one step of double precision above
    // 1.0 (about 2.2e-16) and still counts as equal; the next one lies two steps above and does
    // not.
    EXPECT_TRUE(DimValue(1.0) == DimValue(1.0000000000000002));
    EXPECT_FALSE(DimValue(1.0) == DimValue(1.0000000000000004));
    EXPECT_TRUE(NONE == DimValue());
    // Missing equals missing but differs from a valid 0.0, although value() gives 0.0 for both.
    EXPECT_FALSE(NONE == DimValue(0.0));
    // An ordering comparison with a missing operand is false in both directions, so "not less"
    // must not be read as "greater or equal".
    EXPECT_FALSE(NONE < DimValue(1.0));
    EXPECT_FALSE(NONE > DimValue(1.0));
    EXPECT_FALSE(DimValue(1.0) < NONE);
    EXPECT_TRUE(DimValue(1.0) < 2.0);
    EXPECT_TRUE(3.0 > DimValue(2.0));
    EXPECT_TRUE(DimValue(2.0) <= 2.0);
}

TEST(DimValue, TextForms) {
    // The blank at the end belongs to the text form, for missing and valid values alike.
    EXPECT_EQ("NaN ", NONE.toString());
    EXPECT_EQ("2.5 ", DimValue(2.5).toString());
    DimValue v(7.0);
    // A decimal comma is accepted like a point, and blanks around the number are skipped.
    EXPECT_TRUE(DimValue::fromText(" 3,5 ", v));
    EXPECT_EQ(DimValue(3.5), v);
    v = DimValue(7.0);
    // A false result covers two outcomes: empty text leaves the target as it was, while "NaN" or
    // unreadable text sets it to missing. The target is put back to 7 before each call so that the
    // two can be told apart.
    EXPECT_FALSE(DimValue::fromText("", v));
    EXPECT_EQ(DimValue(7.0), v);
    EXPECT_FALSE(DimValue::fromText("NaN", v));
    EXPECT_FALSE(v.isValid());
    v = DimValue(7.0);
    EXPECT_FALSE(DimValue::fromText("abc", v));
    EXPECT_FALSE(v.isValid());
    v = DimValue(7.0);
    EXPECT_FALSE(DimValue::fromText("1.#QNAN", v));
    EXPECT_FALSE(v.isValid());

    // Stream input takes one blank-separated word at a time. "NaN" gives a missing value without
    // putting the stream into a failed state, otherwise 2e3 would not reach c.
    std::istringstream in("  1.5\t   NaN 2e3");
    DimValue a, b, c;
    in >> a >> b >> c;
    EXPECT_EQ(DimValue(1.5), a);
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(DimValue(2000.0), c);

    DimValue t, x;
    // The pair reader reports success only if both numbers are there; a "NaN" in second place
    // makes it return false.
    EXPECT_TRUE(DimValue::parseValuePair("3600 20.5", t, x));
    EXPECT_FALSE(DimValue::parseValuePair("3600 NaN", t, x));
    DimValue q[4];
    EXPECT_TRUE(DimValue::parseValueQuad("1 2 3 4", q[0], q[1], q[2], q[3]));
    EXPECT_FALSE(DimValue::parseValueQuad("1 2 3", q[0], q[1], q[2], q[3]));
}

TEST(DimValue, BinaryForm) {
    std::ostringstream out;
    // The stored form has 9 bytes, one more than the value in memory: a leading byte, 01 for this
    // valid value, then the double with its low byte first. 1.0 is 3FF0000000000000 in hex, hence
    // F0 3F at the end.
    DimValue(1.0).serialize(out);
    EXPECT_EQ("01 00 00 00 00 00 00 F0 3F", hexBytes(out.str()));
    // The two extra bytes let a second read begin but not finish. It must report failure and leave
    // v at 1.0 instead of half overwritten.
    std::istringstream in(out.str() + std::string("\x00\x00", 2));
    DimValue v;
    EXPECT_TRUE(v.deserialize(in));
    EXPECT_EQ(DimValue(1.0), v);
    EXPECT_FALSE(v.deserialize(in));            // only two bytes left
    EXPECT_EQ(DimValue(1.0), v);
}

// --- containers ---

TEST(DimValue, EveryDoubleGivenIsValid) {
    // a value holds its 8 bytes only; no double handed in may come out as
    // a missing value, whatever its bits (NaN payloads included)
    const std::uint64_t patterns[] = { 0x7FF8000000000000ull, 0xFFF8000000000000ull, 0x7FF0000000000001ull,
                                       0x7FF4D1A0C0FFEE01ull, 0x7FFFFFFFFFFFFFFFull, 0x0000000000000000ull,
                                       0x8000000000000000ull, 0x7FF0000000000000ull };
    // The bits are copied with memcpy so that x holds exactly the pattern listed. The constructor,
    // set() and deserialize() are checked one by one, as each is a way in for a double. For NaN
    // only the fact of being NaN is compared, so the payload may change.
    for (std::uint64_t bits : patterns) {
        double x;
        std::memcpy(&x, &bits, sizeof x);
        DimValue v(x);
        EXPECT_TRUE(v.isValid()) << std::hex << bits;
        EXPECT_EQ(std::isnan(x), std::isnan(v.value())) << std::hex << bits;
        DimValue w;
        w.set(x);
        EXPECT_TRUE(w.isValid()) << std::hex << bits;
        std::ostringstream out;
        v.serialize(out);
        std::istringstream in(out.str());
        DimValue back;
        ASSERT_TRUE(back.deserialize(in));
        EXPECT_TRUE(back.isValid()) << std::hex << bits;
    }
    // Eight bytes leave no room for a validity flag beside the double, so the missing state has to
    // be expressed in the bits of the value itself.
    EXPECT_EQ(8u, sizeof(DimValue));
    EXPECT_FALSE(DimValue().isValid());
    EXPECT_EQ(0.0, DimValue().value());
}

TEST(DimValueVector, Growth) {
    // Capacity is the size plus half of it, rounded down, but at least 2: 10 gives 10 + 5 = 15,
    // while 0 and 1 both give 2.
    EXPECT_EQ(2u, DimValueVector(0).capacity());
    EXPECT_EQ(2u, DimValueVector(1).capacity());
    DimValueVector v(10);
    EXPECT_EQ(15u, v.capacity());
    // Ten missing entries and five pushed ones fill the 15 places exactly, so no growth may happen
    // yet. The next push grows the vector to 15 + 7 = 22.
    for (int i = 0; i < 5; ++i)
        v.push_back(DimValue(i));
    EXPECT_EQ(15u, v.capacity());
    v.push_back(DimValue(99));
    EXPECT_EQ(22u, v.capacity());
    EXPECT_EQ(16u, v.size());
    EXPECT_EQ(DimValue(99), v[15]);
    EXPECT_FALSE(v[0].isValid());
    EXPECT_THROW(v.at(16), DimValueVector::IndexError);
    // Clearing also gives the memory back: capacity returns to the minimum of 2 and does not stay
    // at 22.
    v.clear();
    EXPECT_EQ(0u, v.size());
    EXPECT_EQ(2u, v.capacity());
}

TEST(DimValueVector, Extremes) {
    DimValueVector v(3);
    // Entries 0 and 2 remain missing and are passed over. Only a range without a valid entry has a
    // missing extreme.
    v.set(1, DimValue(5.0));
    EXPECT_EQ(DimValue(5.0), v.maxInRange(0, 0));
    EXPECT_FALSE(DimValueVector(3).maxInRange(0, 0).isValid());
    // Both bounds are inclusive, so the range 2 to 3 covers 1 and 7. An upper bound of 0 stands
    // for the last index, which means that (0, 0) asks for the whole vector and not for its first
    // entry.
    const DimValueVector w = vectorOf({4, 9, 1, 7});
    EXPECT_EQ(DimValue(9.0), w.maxInRange(0, 0));       // 0 reaches the last entry
    EXPECT_EQ(DimValue(1.0), w.minInRange(0, 3));
    EXPECT_EQ(DimValue(7.0), w.maxInRange(2, 3));
}

TEST(DimValueVector, Distances) {
    // Coordinates can be read in two ways. Starting at 0 they are boundaries, and n of them give n
    // - 1 widths: 1 - 0 and 3 - 1. Otherwise they are centres of cells laid side by side from 0:
    // 0.5 gives a cell 0 to 1, 1.5 a cell 1 to 2, and 3.0 a cell 2 to 4, so the widths are 1, 1
    // and 2.
    struct Case { std::vector<double> coordinates; std::vector<double> widths; };
    const Case cases[] = {
        {{0.5, 1.5, 3.0}, {1.0, 1.0, 2.0}},        // cell centres
        {{0.0, 1.0, 3.0}, {1.0, 2.0}},             // cell boundaries
    };
    for (const Case & c : cases) {
        const DimValueVector v(c.coordinates.data(), static_cast<std::uint32_t>(c.coordinates.size()));
        const std::vector<DimValue> & w = v.distances();
        ASSERT_EQ(c.widths.size(), w.size());
        for (std::size_t i = 0; i < w.size(); ++i)
            EXPECT_EQ(DimValue(c.widths[i]), w[i]) << i;
    }
    // The repeated boundary would make a cell of width 0, which is refused with an exception.
    const DimValueVector bad = vectorOf({0, 1, 1});
    try {
        bad.distances();
        FAIL() << "no exception";
    }
    catch (DimValueVector::DistanceError & e) {
        EXPECT_STREQ("No valid distance", e.what());
    }
    // The boundaries 0, 1, 3 give two widths, 1 and 2. Index 2 therefore has no width and adds 0,
    // while 0 to 1 sums to 3.
    const DimValueVector b = vectorOf({0, 1, 3});
    EXPECT_EQ(0.0, b.sumOfDistances(2, 2));
    EXPECT_EQ(3.0, b.sumOfDistances(0, 1));
    EXPECT_EQ(2.0, vectorOf({0.5, 1.5, 3.0}).sumOfDistances(0, 1));
}

TEST(DimValueVector, ThinOutAndEquality) {
    // The entries at 0, 4 and 8 stay. The + 1 in the step keeps the result within the limit: a
    // step of 3 would keep 0, 3, 6 and 9, one entry too many.
    DimValueVector v = vectorOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    v.thinOut(3);                       // step 10 / 3 + 1 = 4
    EXPECT_EQ(vectorOf({0, 4, 8}), v);
    EXPECT_NE(vectorOf({0, 4}), v);
}

TEST(DimValueMatrix, RowsAndColumns) {
    // An empty matrix has no columns, so even column 0 throws. The first appended row fixes the
    // width at 2; a row of another length is turned down with false and leaves the row count
    // alone.
    DimValueMatrix m;
    EXPECT_EQ(0u, m.rowCapacity());
    EXPECT_THROW(m.column(0), DimValueMatrix::IndexError);
    EXPECT_TRUE(m.appendRow(vectorOf({5, 9})));
    EXPECT_EQ(2u, m.rowCapacity());
    EXPECT_TRUE(m.appendRow(vectorOf({7, 8})));
    EXPECT_FALSE(m.appendRow(vectorOf({1, 2, 3})));
    EXPECT_EQ(2u, m.rowCount());
    // As with vectors, an upper bound of 0 means the last row or column. The maximum 9 sits in
    // column 1, so it is found only if the whole matrix is searched.
    EXPECT_EQ(DimValue(5.0), m.minInBlock(0, 0, 0, 0));
    EXPECT_EQ(DimValue(9.0), m.maxInBlock(0, 0, 0, 0));
    EXPECT_EQ(vectorOf({9, 8}), m.column(1));

    // Two rows start with a capacity of 4. Two more fill it, and the fifth doubles it to 8.
    DimValueMatrix full(2, 3);
    EXPECT_EQ(4u, full.rowCapacity());
    EXPECT_TRUE(full.appendRow(DimValueVector(3)));
    EXPECT_TRUE(full.appendRow(DimValueVector(3)));
    EXPECT_EQ(4u, full.rowCapacity());
    EXPECT_TRUE(full.appendRow(DimValueVector(3)));
    EXPECT_EQ(8u, full.rowCapacity());
    EXPECT_EQ(5u, full.rowCount());

    // Copies are compared by content and are independent: writing to the copy must not reach m, or
    // the two would still be equal.
    DimValueMatrix copy(m);
    EXPECT_FALSE(copy != m);
    copy[1].set(0, DimValue(1.0));
    EXPECT_TRUE(copy != m);
}

TEST(DimValueMatrix, RowsShareOneBlockUntilTheyGrow) {
    // Held by pointer so that the matrix can be destroyed before the end of the test, while one of
    // its rows is still in use.
    std::unique_ptr<DimValueMatrix> m(new DimValueMatrix(3, 4));
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Rows lie back to back with no spare places: row i starts 4 * i values after row 0. A row
        // that grew in place would write over its neighbour.
        EXPECT_EQ((*m)[0].data() + 4 * i, (*m)[i].data()) << "row " << i << " lies in the matrix' block";
        for (std::uint32_t j = 0; j < 4; ++j) {
            EXPECT_FALSE((*m)[i][j].isValid());
            (*m)[i].set(j, DimValue(10.0 * i + j));
        }
    }
    (*m)[0].push_back(DimValue(99.0));           // grows out of the block into memory of its own
    // Had row 0 grown in place, the 99 would have landed on the first value of row 1, which is 10.
    EXPECT_EQ(vectorOf({0, 1, 2, 3, 99}), (*m)[0]);
    EXPECT_EQ(vectorOf({10, 11, 12, 13}), (*m)[1]) << "the neighbour row is untouched";

    // The copy is made after row 0 has grown to five entries, and its block is laid out by the
    // real row lengths, so row 1 starts at 5 and not at 4.
    const DimValueMatrix copy(*m);
    EXPECT_EQ(copy[0].data() + 5, copy[1].data()) << "a copy's rows share a block of their own";
    EXPECT_FALSE(copy != *m);
    // swap() hands the row's storage to kept. The block then needs an owner besides the matrix,
    // otherwise kept would point to freed memory after the reset.
    DimValueVector kept;
    kept.swap((*m)[2]);
    m.reset();                                  // the block lives on while a row uses it
    EXPECT_EQ(vectorOf({20, 21, 22, 23}), kept);
    EXPECT_EQ(vectorOf({20, 21, 22, 23}), copy[2]);
}

TEST(DimValueMatrix, ExtremesInOnePassAreTheSeparateOnes) {
    // invalid entries, NaN, equal values and a leading invalid entry
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Entries whose row and column indices add up to 1 or 5 are left missing, which puts them at
    // the start, in the middle and at the end of rows.
    DimValueMatrix m(4, 5);
    const double values[4][5] = { { 3, -1, 7, nan, 2 }, { 0, 0, 0, 0, 0 }, { nan, 5, -8, 9, 1 }, { 4, 4, nan, -2, 6 } };
    for (std::uint32_t i = 0; i < 4; ++i)
        for (std::uint32_t j = 0; j < 5; ++j)
            if ((i + j) % 4 != 1)
                m[i].set(j, DimValue(values[i][j]));
    // Each entry is first row, last row, first column, last column. Besides ordinary blocks there
    // are reversed bounds and bounds outside the matrix. No fixed result is expected here; the
    // single pass must agree with the two separate searches.
    const std::uint32_t RANGES[][4] = { { 0, 3, 0, 4 }, { 0, 0, 0, 0 }, { 1, 2, 1, 3 }, { 2, 1, 3, 2 }, { 3, 3, 4, 4 },
                                        { 5, 6, 0, 4 }, { 0, 3, 7, 9 }, { 2, 0, 2, 0 } };
    for (const auto & r : RANGES) {
        DimValue mn, mx;
        m.extremesInBlock(r[0], r[1], r[2], r[3], mn, mx);
        const DimValue separateMin = m.minInBlock(r[0], r[1], r[2], r[3]);
        const DimValue separateMax = m.maxInBlock(r[0], r[1], r[2], r[3]);
        // Raw bits are compared because == on DimValue has a tolerance and NaN as a double is not
        // equal to itself. Bits also tell 0.0 from -0.0 and one NaN from another. This relies on a
        // DimValue being exactly 8 bytes.
        std::uint64_t bits[4];
        std::memcpy(&bits[0], &mn, 8);
        std::memcpy(&bits[1], &separateMin, 8);
        std::memcpy(&bits[2], &mx, 8);
        std::memcpy(&bits[3], &separateMax, 8);
        EXPECT_EQ(bits[1], bits[0]) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
        EXPECT_EQ(bits[3], bits[2]) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    }
    DimValue mn, mx;
    // The extremes are found row by row and then combined. Row 0 supplies the 7, since the NaN
    // further along in it is merely passed over, and row 3 supplies the -2.
    m.extremesInBlock(0, 3, 0, 4, mn, mx);
    // a valid NaN that starts a row keeps that row out (-8 and 9), as it always did
    EXPECT_EQ(DimValue(-2.0), mn);
    EXPECT_EQ(DimValue(7.0), mx);
}

TEST(DimValueVector, ExtremesOfPlainAndMissingValues) {
    // a run of plain numbers and runs with NaN or missing values, which take
    // the rule value by value; {} stands for a missing value
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Marks a missing entry in the tables below. NaN cannot serve for this, as it is a valid value
    // here, and no case may use this number as a real one.
    const double MISSING = -12345.0;
    struct Case {
        std::vector<double> values;
        double min, max;            ///< NaN: a NaN extreme; MISSING: a missing extreme
    };
    // The first valid value is the starting extreme, and only a strictly smaller or greater one
    // replaces it. That explains the special cases: comparisons with NaN are false, so a leading
    // NaN is not replaced and a later one does not replace anything, and 0.0 and -0.0 are equal,
    // so whichever comes first remains.
    const Case cases[] = {
        { { 3, -1, 7, 2, 7, -1 }, -1, 7 },
        { { 5 }, 5, 5 },
        { { -0.0, 0.0, 0.0 }, -0.0, -0.0 },         // equal values: the first stays
        { { 0.0, -0.0 }, 0.0, 0.0 },
        { { 1, nan, 5, -2 }, -2, 5 },               // a NaN after the first value is passed over
        { { nan, 5, -2 }, nan, nan },               // a first NaN stays
        { { MISSING, 3, 2 }, 2, 3 },                // a missing first value gives way to the next
        { { MISSING, MISSING }, MISSING, MISSING },
        { { 4, MISSING, 9 }, 4, 9 },
        { { MISSING, nan, 1 }, nan, nan },
        // runs long enough to be taken two numbers at a time
        { { 1, 2, 3, 4, 5, nan, 6 }, 1, 6 },
        { { nan, 1, 2, 3, 4, 5 }, nan, nan },
        { { 2, 3, 4, 5, 6, 7, MISSING }, 2, 7 },
        { { 2, 3, -0.0, 4, 0.0, 5 }, -0.0, 5 },
        { { -2, 0.0, -3, -0.0, -1, -1, -4 }, -4, 0.0 },
    };
    for (const Case & c : cases) {
        std::vector<DimValue> v;
        for (double x : c.values)
            v.push_back(x == MISSING ? DimValue() : DimValue(x));
        DimValue mn, mx;
        DimValueVector::extremesOf(v.data(), static_cast<std::uint32_t>(v.size()), mn, mx);
        const DimValue got[2] = { mn, mx };
        const double want[2] = { c.min, c.max };
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(::testing::Message() << "case of " << c.values.size() << " values starting "
                                              << c.values[0] << ", " << (k == 0 ? "min" : "max"));
            // Handled first, because value() of a missing extreme would read as 0.0 and could pass
            // for a number.
            if (want[k] == MISSING) {
                EXPECT_FALSE(got[k].isValid());
                continue;
            }
            ASSERT_TRUE(got[k].isValid());
            if (std::isnan(want[k]))
                EXPECT_TRUE(std::isnan(got[k].value()));
            else {
                EXPECT_EQ(want[k], got[k].value());
                // 0.0 and -0.0 compare equal, so only the sign bit shows which of them was kept.
                EXPECT_EQ(std::signbit(want[k]), std::signbit(got[k].value()));
            }
        }
    }
}

TEST(DimValueMatrix, FieldTimeStepsShareOneBlock) {
    Dim4DOutp f;
    // Two rows, three columns and four time steps. One step takes 2 * 3 = 6 values and 2 row
    // objects, which are the offsets checked below.
    f.resize(2, 3, 4);
    ASSERT_EQ(4u, f.values().size());
    for (std::uint32_t t = 0; t < 4; ++t) {
        EXPECT_EQ(f.values()[0][0].data() + 6 * t, f.values()[t][0].data()) << "time step " << t;
        f.values()[t][1].set(2, DimValue(static_cast<double>(t)));
    }
    // Read back in a loop of its own, after all steps have been written, so that a step
    // overlapping another would show up as an overwritten value.
    for (std::uint32_t t = 0; t < 4; ++t) {
        EXPECT_EQ(DimValue(static_cast<double>(t)), f.values()[t][1][2]);
        EXPECT_FALSE(f.values()[t][0][2].isValid());
        EXPECT_EQ(&f.values()[0][0] + 2 * t, &f.values()[t][0]) << "the row objects of time step " << t << " as well";
    }
    // a time step that grows takes rows of its own; the others keep theirs
    DimValueVector extra(3);
    extra.set(0, DimValue(7.0));
    // Step 1 goes from two rows to four. Its old rows must move along with their values, and step
    // 2, which follows directly in the shared block, must not be touched.
    ASSERT_TRUE(f.values()[1].appendRow(extra));
    ASSERT_TRUE(f.values()[1].appendRow(extra));
    EXPECT_EQ(4u, f.values()[1].rowCount());
    EXPECT_EQ(DimValue(1.0), f.values()[1][1][2]);
    EXPECT_EQ(DimValue(7.0), f.values()[1][3][0]);
    EXPECT_EQ(DimValue(2.0), f.values()[2][1][2]);
    // copies of a field and of a time step stand on their own
    Dim4DOutp copy;
    // Both kinds of copy are taken before the field is emptied and read only afterwards; a copy
    // still leaning on the field's block would fail here.
    copy.assign(f);
    const DimValueMatrix step = f.values()[3];
    f.resize(0, 0, 0);
    EXPECT_EQ(DimValue(3.0), copy.values()[3][1][2]);
    EXPECT_EQ(DimValue(7.0), copy.values()[1][3][0]);
    EXPECT_EQ(DimValue(3.0), step[1][2]);
    f.resize(0, 0, 0);
    EXPECT_TRUE(f.values().empty());
    f.resize(1, 1, 2);
    EXPECT_EQ(2u, f.values().size());
}

// --- numeric vectors and kind names ---

TEST(LibMatrixVector, Operations) {
    // A new vector is filled with 1.0, whereas resize() sets the entries to 0.0. If the length
    // does not change, the array is kept, so pointers to it stay usable.
    LibMatrix::Vector v(3);
    EXPECT_EQ(1.0, v.data[2]);
    double * array = v.data;
    v.resize(3);
    EXPECT_EQ(array, v.data);
    EXPECT_EQ(0.0, v.data[0]);
    // set() reports a bad index by its return value instead of throwing.
    EXPECT_FALSE(v.set(3, 1.0));
    LibMatrix::Vector a(3), b(3);
    for (int i = 0; i < 3; ++i) {
        a.data[i] = i + 1;
        b.data[i] = i + 4;
    }
    // 1*4 + 2*5 + 3*6 = 32.
    EXPECT_EQ(32.0, a.scalarProduct(b));
    try {
        a.scalarProduct(LibMatrix::Vector(2));
        FAIL();
    }
    catch (LibMatrix::Vector::CalculationError & e) {
        EXPECT_STREQ("Vectors have not the same length", e.what());
    }
    LibMatrix::Vector c(2);
    c.data[0] = 3;
    c.data[1] = 4;
    EXPECT_EQ(5.0, c.norm());
    // difference(b, a) is b - a, which is 3 in each place and 1.5 after scaling; with the
    // arguments swapped it would be negative.
    const LibMatrix::Vector d = LibMatrix::Vector::difference(b, a).scaled(0.5);
    EXPECT_EQ(1.5, d.data[0]);
    EXPECT_EQ(1.5, d.data[2]);
    EXPECT_EQ(9.0, LibMatrix::Vector::sum(a, b).data[2]);
    EXPECT_EQ(0u, LibMatrix::Vector().count);
}

TEST(LibMatrixXyVector, Access) {
    LibMatrix::xyVector xy(5);
    xy.xValues[4] = 2.0;
    EXPECT_EQ(2.0, xy.x(4));
    try {
        // Five points have the indices 0 to 4, so 5 is the first one refused.
        xy.x(5);
        FAIL();
    }
    catch (LibMatrix::xyVector::RangeError & e) {
        EXPECT_STREQ("Index out of Range in xyVector", e.what());
    }
    xy.name = "series";
    const LibMatrix::xyVector copy(xy);
    EXPECT_EQ("series", copy.name);
    EXPECT_EQ(2.0, copy.x(4));
}

TEST(OutputKind, Names) {
    // The texts are compared letter for letter, capitals included. Kind 0 has a text of its own,
    // while 7 and -1 give an empty string and no exception.
    EXPECT_EQ("Unkown output", outputKindName(0));
    EXPECT_EQ("2D output", outputKindName(1));
    EXPECT_EQ("3D Output", outputKindName(2));
    EXPECT_EQ("Multiplie Output", outputKindName(4));
    EXPECT_EQ("", outputKindName(7));
    EXPECT_EQ("", outputKindName(-1));
}

// --- titles ---

TEST(TitleUnits, QuantityAndUnit) {
    // q starts with a known text so that a failed call can be seen to leave it alone.
    std::string q = "old", u;
    EXPECT_TRUE(quantityFromTitle("ZTitle= Relative humidity in [%]", q));
    EXPECT_EQ("Relative humidity", q);
    q = "old";
    // The unit part is there, but without the "Title=" key in front no quantity is found.
    EXPECT_FALSE(quantityFromTitle("Temperature in [C]", q));
    EXPECT_EQ("old", q);
    EXPECT_FALSE(quantityFromTitle("Name= Temperature [C]", q));
    EXPECT_TRUE(unitFromTitle("YTitle= Flux in [kg/m2*s]", u));
    // The "*" is dropped from the unit.
    EXPECT_EQ("kg/m2s", u);
    // Round brackets serve as well when there are no square ones. Empty brackets count as no unit.
    EXPECT_TRUE(unitFromTitle("Time (h)", u));
    EXPECT_EQ("h", u);
    EXPECT_FALSE(unitFromTitle("Time in []", u));
    EXPECT_TRUE(unitFromTitle("A] in [m", u));          // "]" before "[": the rest of the title
    EXPECT_EQ("m", u);
    EXPECT_TRUE(splitTitle("YTitle= Temperature in [C]", q, u));
    EXPECT_EQ("Temperature", q);
    EXPECT_EQ("C", u);

    std::string t = "Temperature in [C]";
    // The last argument wraps the new unit in sqrt(). Without a unit to replace, as in the second
    // title, the call returns false and the title stays unchanged.
    EXPECT_TRUE(replaceTitleUnit(t, "K", true));
    EXPECT_EQ("Temperature in [sqrt(K)]", t);
    t = "Temperature";
    EXPECT_FALSE(replaceTitleUnit(t, "K", false));
    EXPECT_EQ("Temperature", t);
}

// --- selection base ---

namespace {

// Smallest concrete selection: the overrides do nothing, so the test below exercises the storage,
// range check and binary form of the base class.
class PlainSelection : public TSelectionBase {
public:
    PlainSelection() : TSelectionBase(2) {}
    DimValue startValue(unsigned int) const override { return DimValue(); }
    DimValue endValue(unsigned int) const override { return DimValue(); }
    void selectAll() override {}
    void setStartByValue(const DimValue &, unsigned int) override {}
    void setEndByValue(const DimValue &, unsigned int) override {}
};

} // namespace

TEST(TSelectionBase, BinaryFormAndRange) {
    PlainSelection s;
    std::ostringstream out;
    s.write(out);
    // A 4-byte count and four pairs of 4-byte numbers: 4 + 4 * 8 = 36. The count comes first, low
    // byte first.
    EXPECT_EQ(36u, out.str().size());
    EXPECT_EQ(std::string("\x04\x00\x00\x00", 4) + std::string(32, '\0'), out.str());
    try {
        s.start(4);
        FAIL();
    }
    catch (std::out_of_range & e) {
        EXPECT_STREQ("invalid vector<T> subscript", e.what());
    }
    // The value comes first and the index second: pair 1 becomes 3 to 7.
    s.setStart(3, 1);
    s.setEnd(7, 1);
    std::ostringstream again;
    s.write(again);
    PlainSelection r;
    std::istringstream in(again.str());
    r.read(in);
    EXPECT_EQ(3u, r.start(1));
    EXPECT_EQ(7u, r.end(1));

    // Two stored pairs are read and padded; damaged counts are refused.
    std::string two = std::string("\x02\x00\x00\x00", 4) + std::string(16, '\0');
    // Byte 12 is the low byte of the start of pair 1: 4 bytes of count and 8 bytes of pair 0 come
    // before it.
    two[12] = 5;
    std::istringstream in2(two);
    r.read(in2);
    EXPECT_EQ(5u, r.start(1));
    EXPECT_EQ(0u, r.start(3));
    // A huge count, a count of 5 with data for one pair, and a count cut off after two bytes. The
    // selection must still hold 5 after each, so read() may not change it until the input has
    // proved good.
    for (const std::string & bad : {std::string("\xff\xff\xff\xff", 4), std::string("\x05\x00\x00\x00", 4) + std::string(8, '\0'),
                                    std::string("\x04\x00", 2)}) {
        std::istringstream b(bad);
        EXPECT_THROW(r.read(b), TSelectionBase::read_error);
        EXPECT_EQ(5u, r.start(1));
    }
}

// --- library utilities ---

TEST(ChartValuesBase, IdsAreConsecutiveAndNeverShared) {
    kxlib::ChartValuesBase a, b;
    EXPECT_GT(a.id(), 0);
    EXPECT_EQ(a.id() + 1, b.id());
    // A copy gets a new id and does not take over that of a, so two living objects cannot be
    // mistaken for each other.
    kxlib::ChartValuesBase c(a);
    EXPECT_NE(a.id(), c.id());
    EXPECT_GT(c.id(), b.id());
}

TEST(SizedString, Forms) {
    std::ostringstream out;
    // The result is the number of bytes written: 4 for the length, then the text, and one more
    // byte if the flag is set.
    EXPECT_EQ(4, writeSizedString(out, "", false));
    EXPECT_EQ("00 00 00 00", hexBytes(out.str()));
    std::ostringstream out5;
    EXPECT_EQ(5, writeSizedString(out5, "", true));
    EXPECT_EQ(5u, out5.str().size());

    // Reader and writer must use the same flag for each string. If the extra byte after "Temp"
    // were not read, it would be taken as the start of the next length.
    std::ostringstream both;
    writeSizedString(both, "Temp", true);
    writeSizedString(both, "x", false);
    std::istringstream in(both.str());
    std::string a, b;
    readSizedString(a, in, true);
    readSizedString(b, in, false);
    EXPECT_EQ("Temp", a);
    EXPECT_EQ("x", b);

    struct Bad { std::string bytes; const char * text; };
    // The first two lengths are far too large, and the third announces 5 bytes where 3 follow. A
    // length that is itself cut short has a different message. In each case the target string must
    // keep its content.
    const Bad bad[] = {
        {std::string("\xff\xff\xff\xff", 4), "String size KeyStr not valid"},
        {std::string("\x00\x00\x00\x7f", 4) + "abc", "String size KeyStr not valid"},
        {std::string("\x05\x00\x00\x00", 4) + "abc", "String size KeyStr not valid"},
        {std::string("\x05\x00", 2), "Unexpected end of buffer"},
    };
    for (const Bad & c : bad) {
        std::istringstream s(c.bytes);
        std::string out = "kept";
        try {
            readSizedString(out, s, false);
            ADD_FAILURE() << "no exception";
        }
        catch (std::logic_error & e) {
            EXPECT_STREQ(c.text, e.what());
        }
        EXPECT_EQ("kept", out);
    }
}

TEST(FileNames, ReplaceAndInsert) {
    // The dot before the new extension is optional, a name without extension gains one, and an
    // empty path stays empty.
    EXPECT_EQ("a/b.pal", replaceExtension(ZBL::Path("a/b.txt"), "pal").str());
    EXPECT_EQ("a/b.pal", replaceExtension(ZBL::Path("a/b"), ".pal").str());
    EXPECT_EQ("", replaceExtension(ZBL::Path(), ".pal").str());
    EXPECT_EQ("data_front.dat", insertBeforeExtension("data.dat", "_front"));
    // A dot in a folder name does not start an extension, so the text goes to the end. Of several
    // dots in the file name, the last one counts.
    EXPECT_EQ("data.old/run_front", insertBeforeExtension("data.old/run", "_front"));
    EXPECT_EQ("run_LinReg", insertBeforeExtension("run", "_LinReg"));
    EXPECT_EQ("a.b/c.d_x.dat", insertBeforeExtension("a.b/c.d.dat", "_x"));
}

TEST(CleanTextFile, CleansLines) {
    test_support::TempFolder folder;
    // One line for each rule: the tab becomes a blank, carriage returns and quotes go, the empty
    // line and the line of two non-ASCII bytes vanish, the line of blanks stays, and the last line
    // gains a line end. Four lines remain.
    const std::string in = folder.write("in.dat", "a\tb\r\n\r\n\"q\"\n\xe4\xe4\n   \nlast");
    const std::string out = folder.file("out.dat");
    EXPECT_EQ(4u, cleanTextFile(in, out, 0, 4096));
    EXPECT_EQ("a b\nq\n   \nlast\n", test_support::readFile(out));
    // Small chunks give the same result.
    EXPECT_EQ(4u, cleanTextFile(in, out, 0, 3));
    EXPECT_EQ("a b\nq\n   \nlast\n", test_support::readFile(out));
    // With no input the result is 0, and the output of the earlier run must survive.
    EXPECT_EQ(0u, cleanTextFile(folder.file("missing"), out, 0, 4096));
    EXPECT_EQ("a b\nq\n   \nlast\n", test_support::readFile(out));
    // a copy that cannot be written whole (here: beyond the process's file
    // size limit, as on a full disk) is no copy
    struct rlimit limit;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &limit));
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the function can notice.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = limit;
    // The cleaned text has 15 bytes, so 8 cut it short. Only the soft limit is lowered, which
    // allows it to be raised again afterwards.
    small.rlim_cur = 8;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    const unsigned int cut = cleanTextFile(in, folder.file("cut.dat"), 0, 4096);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Limit and handler apply to the whole process, so both are put back before the result is
    // checked.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(0u, cut);
    EXPECT_EQ(0u, cleanTextFile(in, folder.file("no folder/out.dat"), 0, 4096));
}

TEST(CleanTextFile, LineLimitAndLongFiles) {
    test_support::TempFolder folder;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    const std::string in = folder.write("in.dat", text);
    // A limit of 25 lets 26 lines through, while a limit of 0, as used elsewhere, means no limit.
    EXPECT_EQ(26u, cleanTextFile(in, folder.file("head.dat"), 25, 4096));
    // With its line end the line has 5000 bytes, more than one chunk of 4096. It must come out
    // whole and be counted once, not once per chunk.
    const std::string big = folder.write("big.dat", std::string(4999, 'x') + "\n");
    EXPECT_EQ(1u, cleanTextFile(big, folder.file("big_out.dat"), 0, 4096));
    EXPECT_EQ(5000u, test_support::readFile(folder.file("big_out.dat")).size());
}
