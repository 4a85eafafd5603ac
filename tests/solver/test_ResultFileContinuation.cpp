// A continued run cuts off the records written after its restart point.

#include <gtest/gtest.h>

#include <fstream>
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
