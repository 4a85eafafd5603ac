// The solver against published benchmarks, run through the console solver
// on the projects of data/ as a user runs them:
// - EN 15026:2007 Annex A, moisture uptake of a semi-infinite wall (heat
//   and moisture, liquid and vapour transport, 365 days): the moisture
//   content and temperature profiles on days 7, 30 and 365 within the
//   limits of the standard's Tables A.1 and A.2;
// - EN ISO 10211, test reference case 1, steady conduction in half of a
//   square column: the 28 temperatures within 0.1 K of the analytic series.
// data/*/README.md says where every number comes from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "results/Morvena5OutputData.h"

#include "../support/ProgramRun.h"
#include "../support/TempFolder.h"

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using test_support::TempFolder;

namespace fs = std::filesystem;

namespace {

const fs::path DATA = MORVENA_TEST_DATA;

/* Copies the files of data/<benchmark> into \a dir, runs the solver on
   \a project there and reads the result files \a names of its folder
   "results" into \a results. */
void runBenchmark(const TempFolder & dir, const std::string & benchmark, const std::string & project,
                  const std::vector<std::string> & names, std::map<std::string, Morvena5OutputData> & results)
{
    for (const fs::directory_entry & e : fs::directory_iterator(DATA / benchmark))
        fs::copy(e.path(), dir.path() / e.path().filename());
    const std::string file = dir.file(project);
    const test_support::ProgramResult r = test_support::runProgram(MORVENA_SOLVER_EXE, dir, {"-x", "-v1", file});
    ASSERT_EQ(0, r.exitCode) << r.err << test_support::readFile(file + ".output");
    for (const std::string & name : names) {
        std::string err;
        ASSERT_TRUE(results[name].read(dir.file("results/" + name), false, err)) << name << ": " << err;
    }
}

/* The values of the record of \a data at \a time (in the file's time
   unit); none when it has no record then. */
std::vector<double> recordAt(const Morvena5OutputData & data, double time) {
    for (std::size_t r = 0; r < data.m_timePoints.size(); ++r)
        if (std::fabs(data.m_timePoints[r] - time) < 1e-6 * std::max(1.0, time))
            return data.m_values[r].toVector();
    ADD_FAILURE() << "no record at " << time << " " << data.m_timeUnit;
    return {};
}

/* Lines of a data file without its comment lines ("#") and empty lines. */
std::vector<std::string> dataLines(const fs::path & file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}


// --- EN 15026:2007 Annex A ---------------------------------------------------

/* One cell of Table A.1 or A.2: the limits of the quantity at a day and a
   depth. */
struct Limit {
    std::string quantity;   // "moisture" (kg/m3) or "temperature" (C)
    double day = 0;
    double depth = 0;       // m
    double minimum = 0;
    double maximum = 0;
};

std::vector<Limit> readLimits() {
    std::vector<Limit> limits;
    for (const std::string & line : dataLines(DATA / "en15026" / "limits.txt")) {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        Limit l;
        s >> l.quantity >> l.day >> l.depth >> l.minimum >> l.maximum;
        EXPECT_TRUE(s) << line;
        limits.push_back(l);
    }
    return limits;
}

/* The value of the 1D profile \a values (element values of \a data) at
   \a depth, linear between the element centres. */
double profileAt(const Morvena5OutputData & data, const std::vector<double> & values, double depth) {
    std::vector<std::pair<double, double>> profile;
    for (std::size_t k = 0; k < data.m_nums.size(); ++k)
        profile.emplace_back(data.m_elementGeometry.at(data.m_nums[k]).x, values.at(k));
    std::sort(profile.begin(), profile.end());
    for (std::size_t k = 1; k < profile.size(); ++k)
        if (profile[k].first >= depth) {
            const auto & [x0, v0] = profile[k - 1];
            const auto & [x1, v1] = profile[k];
            return v0 + (v1 - v0) * (depth - x0) / (x1 - x0);
        }
    ADD_FAILURE() << "depth " << depth << " m lies beyond the wall";
    return NAN;
}

} // namespace


// The benchmark's material, written from the annex's formulas, in a 20 m
// wall at 20 C and 50 % whose surface is held at 30 C and 95 % from the
// start: every one of the 43 cells of Tables A.1 (moisture content at 1 to
// 10 cm) and A.2 (temperature at 0.5 to 5 m) on days 7, 30 and 365 lies
// within the standard's limits (the reference solution +-2.5 % of the
// range of the quantity), as confirmed by the separate reference solver of
// data/en15026. The far end of the wall is far enough for the
// wall to be semi-infinite where the profiles are compared.
TEST(EN15026AnnexA, ProfilesOfDays7_30And365LieWithinTheStandardsLimits) {
    TempFolder dir("morvena_en15026");
    std::map<std::string, Morvena5OutputData> results;
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "en15026", "en15026.qpj", {"moisture.out", "temperature.out"}, results));
    const Morvena5OutputData & moisture = results["moisture.out"];
    const Morvena5OutputData & temperature = results["temperature.out"];
    ASSERT_EQ("kg/m3", moisture.m_valueUnit);
    ASSERT_EQ("C", temperature.m_valueUnit);

    const std::vector<Limit> limits = readLimits();
    ASSERT_EQ(43u, limits.size());
    std::map<std::string, double> largest;   // deviation from the middle of the limits
    for (const Limit & l : limits) {
        const Morvena5OutputData & data = l.quantity == "moisture" ? moisture : temperature;
        const double v = profileAt(data, recordAt(data, l.day), l.depth);
        std::ostringstream where;   // the depth as the table gives it, not to 17 digits
        where << l.quantity << " on day " << l.day << " at " << l.depth << " m";
        EXPECT_GE(v, l.minimum) << where.str();
        EXPECT_LE(v, l.maximum) << where.str();
        largest[l.quantity] = std::max(largest[l.quantity], std::fabs(v - (l.minimum + l.maximum) / 2));
    }
    std::cout << std::fixed << std::setprecision(3)
              << "EN 15026 Annex A: largest deviation from the middle of the limits: moisture content "
              << largest["moisture"] << " kg/m3 (limits +-2.15, on day 365 at 4 cm +-1.15), temperature "
              << largest["temperature"]
              << " K (limits +-0.25 to +-0.3)\n";

    // semi-infinite: the moisture front stays within the first decimetres, the
    // last element (18.8 m deep) keeps its moisture content; the heat front
    // reaches it only late in the year (by 0.3 K on day 365: erfc(1.6) of
    // 10 K), too late for its reflection to come back to 5 m
    ASSERT_FALSE(recordAt(moisture, 0).empty());
    for (double day : {7.0, 30.0, 365.0}) {
        ASSERT_FALSE(recordAt(temperature, day).empty());
        ASSERT_FALSE(recordAt(moisture, day).empty());
        EXPECT_NEAR(recordAt(moisture, 0).back(), recordAt(moisture, day).back(), 1e-4) << "day " << day;
        if (day < 100) {
            EXPECT_NEAR(20.0, recordAt(temperature, day).back(), 0.01) << "day " << day;
        }
    }
    EXPECT_NEAR(42.92, recordAt(moisture, 0).back(), 0.02) << "w(50 %) of the annex's sorption isotherm";
}


// --- EN ISO 10211, test reference case 1 --------------------------------------

namespace {

/* Steady temperature (C) of the square column of 2 m x 2 m whose top face
   is at 20 C and whose other faces are at 0 C, at x from the outer face
   and y above the bottom face (m): the Fourier series of the Laplace
   equation (Carslaw and Jaeger, Conduction of Heat in Solids, 1959),
   sinh ratios written without overflow. */
double squareColumnSeries(double x, double y) {
    const double L = 2.0;
    double sum = 0;
    for (int n = 1; n < 20000; n += 2) {
        const double a = n * M_PI / L;
        sum += 4 * 20.0 / (n * M_PI) * std::sin(a * x) * std::exp(a * (y - L)) * (1 - std::exp(-2 * a * y))
               / (1 - std::exp(-2 * a * L));
    }
    return sum;
}

} // namespace


// Half of the column (1 m wide, 2 m high, the symmetry plane adiabatic)
// with an element centre on each of the standard's 28 points, run to the
// steady state: every temperature lies within 0.1 K of the series solution
// and within 0.1 K of the standard's table (its own criterion). The series
// itself reproduces the table to its one decimal.
TEST(ISO10211Case1, TwentyEightTemperaturesWithinATenthOfAKelvinOfTheSeriesAndTheTable) {
    std::vector<std::vector<double>> printed;
    for (const std::string & line : dataLines(DATA / "iso10211" / "printed_table.txt")) {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        printed.emplace_back();
        double v = 0;
        while (s >> v)
            printed.back().push_back(v);
        ASSERT_EQ(4u, printed.back().size()) << line;
    }
    ASSERT_EQ(7u, printed.size());

    TempFolder dir("morvena_iso10211");
    std::map<std::string, Morvena5OutputData> results;
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "iso10211", "iso10211_case1.qpj", {"temperature.out"}, results));
    const Morvena5OutputData & T = results["temperature.out"];
    ASSERT_EQ("C", T.m_valueUnit);
    const std::vector<double> last = recordAt(T, 6);
    ASSERT_EQ(T.m_nums.size(), last.size());

    double largest = 0;
    double largestPrinted = 0;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col) {
            const double x = 0.25 * (col + 1);
            const double y = 1.75 - 0.25 * row;
            const double reference = squareColumnSeries(x, y);
            EXPECT_NEAR(printed[row][col], reference, 0.05 + 1e-9) << "series at x = " << x << ", y = " << y;
            // the element whose centre lies on the point (within 0.1 mm)
            std::size_t k = 0;
            double distance = 1e9;
            for (std::size_t i = 0; i < T.m_nums.size(); ++i) {
                const auto & g = T.m_elementGeometry.at(T.m_nums[i]);
                const double d = std::hypot(g.x - x, g.y - y);
                if (d < distance) {
                    distance = d;
                    k = i;
                }
            }
            ASSERT_LE(distance, 1.1e-4) << "no element centre at x = " << x << ", y = " << y;
            EXPECT_NEAR(reference, last.at(k), 0.1) << "x = " << x << " m, y = " << y << " m";
            // the standard's own criterion: within 0.1 K of its table
            EXPECT_NEAR(printed[row][col], last.at(k), 0.1) << "table, x = " << x << " m, y = " << y << " m";
            largest = std::max(largest, std::fabs(last.at(k) - reference));
            largestPrinted = std::max(largestPrinted, std::fabs(last.at(k) - printed[row][col]));
        }
    std::cout << std::fixed << std::setprecision(4)
              << "EN ISO 10211 case 1: largest deviation from the series solution " << largest
              << " K, from the standard's table " << largestPrinted << " K (limit 0.1)\n";
}
