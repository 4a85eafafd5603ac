// A continued run cuts off the records written after its restart point.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>
#include <string>

#include "base/Unit.h"
#include "model/MorOutputFormat.h"
#include "solver/ResultFileContinuation.h"

#include "../results/ResultTestSupport.h"
#include "../support/TempFolder.h"

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using MORVENA_SOLVER_LIB::dropRecordsAfter;
using result_test::makeFieldRecord;

namespace {

MORVENA::MorOutputFormat formatOf(bool binary) {
    MORVENA::MorOutputFormat fmt("f", MORVENA::MorOutputFormat::FIELD, MORVENA::MorOutputFormat::F_TEMPER,
                                 MORVENA::MorOutputFormat::ST_SINGLE, MORVENA::MorOutputFormat::TT_NONE);
    fmt.timeUnit = ZBL::Unit("h");
    fmt.binary = binary;
    return fmt;
}

std::string writeRecordFile(const test_support::TempFolder & dir, bool binary) {
    Morvena5OutputData d = makeFieldRecord();       // times 0, 1 and 2.5 h
    d.m_binary = binary;
    const std::string path = dir.file(binary ? "b.out" : "t.out");
    std::ofstream out(path, std::ios::binary);
    std::string err;
    EXPECT_TRUE(d.write(out, err)) << err;
    return path;
}

} // namespace


TEST(ResultFileContinuation, RecordsAfterTheRestartPointAreCutOff) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        test_support::TempFolder dir;
        const MORVENA::MorOutputFormat fmt = formatOf(binary);
        struct Case { double t; std::size_t dropped; std::vector<double> times; };
        for (const Case & c : {Case{2.5 * 3600, 0, {0, 1, 2.5}}, Case{3600, 1, {0, 1}}, Case{1800, 2, {0}}}) {
            SCOPED_TRACE(c.t);
            const std::string path = writeRecordFile(dir, binary);
            EXPECT_EQ(dropRecordsAfter(path, fmt, 3, c.t), c.dropped);
            Morvena5OutputData back;
            std::string err;
            ASSERT_TRUE(back.read(path, false, err)) << err;
            EXPECT_EQ(back.m_timePoints, c.times);
            const Morvena5OutputData original = makeFieldRecord();
            for (std::size_t r = 0; r < back.m_values.size(); ++r)
                EXPECT_EQ(back.m_values[r], original.m_values[r]);
            // the cut file takes further records: its end is a record's end
            EXPECT_EQ(dropRecordsAfter(path, fmt, 3, c.t), 0u);
        }
    }
}


TEST(ResultFileContinuation, MissingOrEmptyFileIsLeftAlone) {
    test_support::TempFolder dir;
    const MORVENA::MorOutputFormat fmt = formatOf(false);
    EXPECT_EQ(dropRecordsAfter(dir.file("none.out"), fmt, 3, 0), 0u);
    const std::string empty = dir.write("empty.out", "");
    EXPECT_EQ(dropRecordsAfter(empty, fmt, 3, 0), 0u);
    EXPECT_TRUE(std::ifstream(empty).peek() == EOF);
}


TEST(ResultFileContinuation, UnreadableFileIsReportedWithItsName) {
    test_support::TempFolder dir;
    const std::string path = dir.write("junk.out", "not a result file\n");
    try {
        dropRecordsAfter(path, formatOf(false), 3, 0);
        FAIL() << "no exception";
    }
    catch (const ZBL::Exception & ex) {
        EXPECT_NE(std::string(ex.what()).find("Cannot prepare result file '" + path + "'"), std::string::npos)
            << ex.what();
    }
}


// A file cut at any byte of its data section, or given stray bytes behind
// its records, keeps exactly the whole records before the cut: its kept size
// is the end of the last of them, the records after the restart time and
// every piece are cut, and a piece that no kept record follows is named.
// (Built with AddressSanitizer too: each byte of a record is read as data.)
TEST(ResultFileContinuation, EveryCutKeepsTheWholeRecordsBeforeIt) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        test_support::TempFolder dir;
        const MORVENA::MorOutputFormat fmt = formatOf(binary);
        const std::string path = writeRecordFile(dir, binary);
        const std::string whole = test_support::readFile(path);
        const MORVENA_SOLVER_LIB::RecordCut full = MORVENA_SOLVER_LIB::recordsAfter(path, fmt, 3, 1e9);
        ASSERT_EQ(full.kept, 3u);
        ASSERT_EQ(full.size, static_cast<long long>(whole.size()));
        ASSERT_TRUE(full.damage.empty());
        // the ends of the records: where each cut must land
        std::vector<long long> ends;
        for (std::size_t k = 1; k <= 3; ++k) {
            const MORVENA_SOLVER_LIB::RecordCut c = MORVENA_SOLVER_LIB::recordsAfter(path, fmt, 3, k == 3 ? 1e9 : (k == 1 ? 0 : 3600));
            ASSERT_EQ(c.kept, k);
            ends.push_back(c.size);
        }
        // the header (and the empty line that ends a text header): what a cut before the first record keeps
        const long long header = MORVENA_SOLVER_LIB::recordsAfter(path, fmt, 3, -1e9).size;
        ASSERT_EQ(header, binary ? ends[0] - 4 * 8 : ends[0] - static_cast<long long>(whole.find('\n', header) + 1 - header));
        for (long long size = header; size < static_cast<long long>(whole.size()); ++size) {
            SCOPED_TRACE("cut at byte " + std::to_string(size));
            test_support::writeFile(path, whole.substr(0, static_cast<std::size_t>(size)));
            const MORVENA_SOLVER_LIB::RecordCut c = MORVENA_SOLVER_LIB::recordsAfter(path, fmt, 3, 1e9);
            std::size_t whole_records = 0;
            while (whole_records < ends.size() && ends[whole_records] <= size)
                ++whole_records;
            ASSERT_EQ(c.kept, whole_records);
            ASSERT_EQ(c.size, whole_records == 0 ? header : ends[whole_records - 1]);
            if (c.size < size)
                EXPECT_FALSE(c.damage.empty());
        }
        for (const std::string & stray : {std::string("\x01"), std::string("abcd"), std::string(7, '\x7f'),
                                          std::string("19"), std::string("1 2 3\n")}) {
            test_support::writeFile(path, whole + stray);
            const MORVENA_SOLVER_LIB::RecordCut c = MORVENA_SOLVER_LIB::recordsAfter(path, fmt, 3, 1e9);
            EXPECT_EQ(c.kept, 3u) << stray;
            EXPECT_EQ(c.size, static_cast<long long>(whole.size())) << stray;
            EXPECT_FALSE(c.damage.empty()) << stray;
        }
    }
}
