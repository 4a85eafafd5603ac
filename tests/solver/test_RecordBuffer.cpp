#include <gtest/gtest.h>

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "solver/RecordBuffer.h"

using MORVENA_SOLVER_LIB::RecordBuffer;

namespace {

// A target stream buffer without a buffer of its own that counts the calls
// that reach it (each would be one system call for a file).
class CountingBuf : public std::streambuf {
public:
    std::string text;
    int writes = 0;
protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            ++writes;
            text.push_back(traits_type::to_char_type(c));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char * s, std::streamsize n) override {
        ++writes;
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }
};

} // namespace

// A record of 2 MB (a field of 100000 values) reaches its target in one call,
// with the number format of the target.
TEST(RecordBufferTest, LargeRecordInOneWriteWithTargetFormat) {
    CountingBuf target;
    std::ostream out(&target);
    out.imbue(std::locale::classic());
    out.precision(9);
    out.setf(std::ios::scientific, std::ios::floatfield);

    std::ostringstream expected;
    expected.imbue(std::locale::classic());
    expected.precision(9);
    expected.setf(std::ios::scientific, std::ios::floatfield);

    RecordBuffer buffer;
    for (int record = 0; record < 3; ++record) {
        std::ostream & rec = buffer.begin(out);
        for (int i = 0; i < 100000; ++i) {
            const double v = 1.0 / (i + 1) + record;
            rec << std::left << std::setw(15) << v << ' ';
            expected << std::left << std::setw(15) << v << ' ';
        }
        rec << '\n';
        expected << '\n';
        const int before = target.writes;
        EXPECT_TRUE(buffer.commit(out));
        EXPECT_EQ(target.writes - before, 1) << "record " << record;
        EXPECT_EQ(buffer.size(), 0u);
    }
    EXPECT_EQ(target.text, expected.str());
}

// Nothing collected: nothing written. A failed target is reported.
TEST(RecordBufferTest, EmptyRecordAndFailedTarget) {
    CountingBuf target;
    std::ostream out(&target);
    RecordBuffer buffer;
    buffer.begin(out);
    EXPECT_TRUE(buffer.commit(out));
    EXPECT_EQ(target.writes, 0);

    std::ostream broken(nullptr);       // badbit set
    buffer.begin(broken) << "record\n";
    EXPECT_FALSE(buffer.commit(broken));
    // the buffer is usable again afterwards
    buffer.begin(out) << "next\n";
    EXPECT_TRUE(buffer.commit(out));
    EXPECT_EQ(target.text, "next\n");
}
