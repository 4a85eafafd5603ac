#ifndef TESTS_SUPPORT_COLUMNRUNFILES_H
#define TESTS_SUPPORT_COLUMNRUNFILES_H

// Pieces of the project files that the water balance tests write for a
// column of elements in contact with water at its left face, and the hourly
// result files of such a run read back: the moisture that crossed the face
// since the start, the moisture of the column and that of every element.

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "results/Morvena5OutputData.h"

namespace test_support {

/*! An [OUTPUT_FORMAT] block named \a name with the lines \a body, its
    times in hours, its values with 12 digits in 20 columns. */
inline std::string hourOutputFormat(const std::string & name, const std::string & body) {
    return "    [OUTPUT_FORMAT]\n      NAME                     = " + name + "\n" + body +
           "      TIME_UNIT                = h\n      PRECISION                = 12\n"
           "      WIDTH                    = 20\n";
}

/*! An [OUTPUT_FILE] block named \a name on the output grid "hourly" in
    the format \a format. */
inline std::string hourlyOutputFile(const std::string & name, const std::string & format) {
    return "    [OUTPUT_FILE]\n      NAME                     = " + name + "\n"
           "      OUTPUT_GRID              = hourly\n      OUTPUT_FORMAT            = " + format + "\n";
}

/*! An assignment's [SELECTION] block with the lines \a body. */
inline std::string assignmentSelection(const std::string & body) {
    return "  [SELECTION]\n" + body;
}

/*! The result files "moisture_inflow.out", "moisture_column.out" and
    "moisture.out" of a column run. */
struct ColumnMoistureResults {
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData inflow;     ///< moisture that crossed the left face
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData column;     ///< moisture of the column
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData moisture;   ///< moisture of every element
};

/*! Reads the column's result files from \a folder into \a r; fails the
    test when one cannot be read or the inflow and column files do not
    hold \a records records. */
inline void readColumnMoistureResults(const std::string & folder, std::size_t records, ColumnMoistureResults & r) {
    const auto read = [&folder](const std::string & name, MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & data) {
        std::string err;
        EXPECT_TRUE(data.read(folder + "/" + name, false, err)) << name << ": " << err;
    };
    read("moisture_inflow.out", r.inflow);
    read("moisture_column.out", r.column);
    read("moisture.out", r.moisture);
    ASSERT_EQ(records, r.inflow.m_values.size());
    ASSERT_EQ(records, r.column.m_values.size());
}

/*! No element of \a moisture holds more than \a most at any hour (fatal
    at the first that does). */
inline void checkNoElementAbove(const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & moisture, double most) {
    for (std::size_t k = 0; k < moisture.m_values.size(); ++k)
        for (std::size_t e = 0; e < moisture.m_values[k].size(); ++e)
            ASSERT_LE(moisture.m_values[k][e], most) << "hour " << k << ", element " << e;
}

} // namespace test_support

#endif
