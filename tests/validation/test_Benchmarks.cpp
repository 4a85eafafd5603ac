// The solver against published benchmarks, run through the console solver
// on the projects of data/ as a user runs them:
// - EN 15026:2007 Annex A, moisture uptake of a semi-infinite wall (heat
//   and moisture, liquid and vapour transport, 365 days): the moisture
//   content and temperature profiles on days 7, 30 and 365 within the
//   limits of the standard's Tables A.1 and A.2;
// - EN ISO 10211, test reference case 1, steady conduction in half of a
//   square column: the 28 temperatures within 0.1 K of the analytic series;
// and cases with exact answers, each aimed at physics the two cannot see:
// - steady vapour diffusion between two temperatures (saturation pressure,
//   the vapour pressure's temperature, the vapour's enthalpy flux);
// - 2D cooling of a quarter-infinite solid on unequal rows (element
//   volumes, storage in both directions);
// - the first drying stage of a wet sample (latent heat, the heat the
//   water carries);
// - the records of a cooling solid every 30 minutes (integration accuracy,
//   records interpolated to their times);
// - steady liquid flow through unequal layers (the liquid conductivity's
//   weighting at a face).
// data/*/README.md says where every number comes from, how each tolerance
// was derived and which faults each case catches.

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
    // every benchmark runs in seconds: a run still going after two minutes
    // has lost its way (a fault that stalls the integrator) and is ended
    const test_support::ProgramResult r =
        test_support::runProgramAtMost(MORVENA_SOLVER_EXE, dir, {"-x", "-v1", file}, 120);
    ASSERT_EQ(0, r.exitCode) << (r.exitCode == -1 ? "no end within 120 s\n" : "") << r.err
                             << test_support::readFile(file + ".output");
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


/* The rows of numbers of a reference table (data lines of \a file), each
   with \a columns numbers. */
std::vector<std::vector<double>> readTable(const fs::path & file, std::size_t columns) {
    std::vector<std::vector<double>> rows;
    for (const std::string & line : dataLines(file)) {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        rows.emplace_back();
        double v = 0;
        while (s >> v)
            rows.back().push_back(v);
        EXPECT_EQ(columns, rows.back().size()) << file << ": " << line;
        rows.back().resize(columns, NAN);
    }
    EXPECT_FALSE(rows.empty()) << file;
    return rows;
}

/* The index in data.m_nums of the element whose centre lies at \a x (and
   at \a y unless it is not-a-number), within 0.1 um; data.m_nums.size()
   after a failure when there is none. */
std::size_t elementAt(const Morvena5OutputData & data, double x, double y = NAN) {
    for (std::size_t k = 0; k < data.m_nums.size(); ++k) {
        const auto & g = data.m_elementGeometry.at(data.m_nums[k]);
        if (std::fabs(g.x - x) < 1e-7 && (std::isnan(y) || std::fabs(g.y - y) < 1e-7))
            return k;
    }
    ADD_FAILURE() << "no element centre at x = " << x << " m, y = " << y << " m";
    return data.m_nums.size();
}

/* One quantity of a result file checked element by element against a
   column of a reference table whose rows begin with the element centre's
   x (and y, for a 2D table). */
struct FieldCheck {
    std::string file;       // result file of the run
    std::size_t column;     // of the reference table
    double scale;           // from the file's value unit to the table's
    double tolerance;       // in the table's unit
    std::string quantity;   // for messages
};

/* Checks \a check on the record at \a time for every row of \a table;
   \a coordinates is 1 (x) or 2 (x, y). Returns the largest deviation. */
double compareWithTable(const Morvena5OutputData & data, double time, const std::vector<std::vector<double>> & table,
                        std::size_t coordinates, const FieldCheck & check) {
    const std::vector<double> record = recordAt(data, time);
    if (record.size() != data.m_nums.size()) {
        ADD_FAILURE() << check.file << ": no complete record at " << time;
        return INFINITY;
    }
    double largest = 0;
    std::size_t failures = 0;
    for (const std::vector<double> & row : table) {
        const std::size_t k = elementAt(data, row[0], coordinates > 1 ? row[1] : NAN);
        if (k >= record.size())
            return INFINITY;
        const double d = record[k] * check.scale - row.at(check.column);
        largest = std::max(largest, std::fabs(d));
        // one message per quantity and record: the first element out of
        // the tolerance, and the count of all
        if (std::fabs(d) > check.tolerance && failures++ == 0)
            ADD_FAILURE() << check.quantity << " at " << time << " " << data.m_timeUnit << ", x = " << row[0]
                          << (coordinates > 1 ? ", y = " + std::to_string(row[1]) : std::string()) << " m: "
                          << record[k] * check.scale << " where the reference is " << row.at(check.column)
                          << " (tolerance " << check.tolerance << ")";
    }
    EXPECT_EQ(0u, failures) << check.quantity << " at " << time << " " << data.m_timeUnit
                            << ": elements outside the tolerance; largest deviation " << largest;
    return largest;
}

/* Runs \a project of data/\a benchmark and checks its temperature.out at
   \a times against data/\a benchmark/reference.txt, whose \a rows rows
   hold \a coordinates coordinates and then the temperature at each of
   the times, within \a tolerance (K). Returns the largest deviation. */
double temperaturesAgainstReference(const std::string & benchmark, const std::string & project,
                                    std::size_t coordinates, std::size_t rows, const std::vector<double> & times,
                                    double tolerance) {
    TempFolder dir("morvena_" + benchmark);
    std::map<std::string, Morvena5OutputData> results;
    runBenchmark(dir, benchmark, project, {"temperature.out"}, results);
    if (::testing::Test::HasFatalFailure())
        return INFINITY;
    const Morvena5OutputData & T = results["temperature.out"];
    EXPECT_EQ("C", T.m_valueUnit);
    const auto table = readTable(DATA / benchmark / "reference.txt", coordinates + times.size());
    EXPECT_EQ(rows, table.size());
    double largest = 0;
    for (std::size_t k = 0; k < times.size(); ++k)
        largest = std::max(largest, compareWithTable(T, times[k], table, coordinates,
                                                     {"temperature.out", coordinates + k, 1.0, tolerance,
                                                      "temperature (C)"}));
    return largest;
}
} // namespace


// The benchmark's material, written from the annex's formulas, in a 20 m
// wall at 20 C and 50 % whose surface is held at 30 C and 95 % from the
// start: every one of the 43 cells of Tables A.1 (moisture content at 1 to
// 10 cm) and A.2 (temperature at 0.5 to 5 m) on days 7, 30 and 365 lies
// within the standard's limits (the reference solution +-2.5 % of the
// range of the quantity; the cell of day 365 at 4 cm, transcribed with its
// lower limit at the reference itself, as the reference solution +-2.15
// kg/m3 like the others), as confirmed by the separate reference solver of
// data/en15026. The far end of the wall is far enough for the
// wall to be semi-infinite where the profiles are compared.
class EN15026AnnexA : public ::testing::Test {
protected:
    // one run for the tests of the benchmark
    static void SetUpTestSuite() {
        m_dir = new TempFolder("morvena_en15026");
        m_results = new std::map<std::string, Morvena5OutputData>;
        runBenchmark(*m_dir, "en15026", "en15026.qpj", {"moisture.out", "temperature.out"}, *m_results);
        m_ran = !::testing::Test::HasFatalFailure();
    }
    static void TearDownTestSuite() {
        delete m_results;
        delete m_dir;
        m_results = nullptr;
        m_dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(m_ran) << "the benchmark run failed"; }

    static TempFolder * m_dir;
    static std::map<std::string, Morvena5OutputData> * m_results;
    static bool m_ran;
};

TempFolder * EN15026AnnexA::m_dir = nullptr;
std::map<std::string, Morvena5OutputData> * EN15026AnnexA::m_results = nullptr;
bool EN15026AnnexA::m_ran = false;

TEST_F(EN15026AnnexA, ProfilesOfDays7_30And365LieWithinTheStandardsLimits) {
    std::map<std::string, Morvena5OutputData> & results = *m_results;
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
              << largest["moisture"] << " kg/m3 (limits +-2.15), temperature "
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


// The 24 temperatures of Table A.2 against the independent reference
// solution of data/en15026 (reference_solution.txt, converged to 0.001 K:
// the coarse run differs from the fine one by that much) within 0.02 K,
// five times the error budget of both solvers (0.0036 K, from their
// convergence runs, see the data README), where the table's band is
// +-0.25 K: close enough to see the heat stored
// in the water, which changes them by up to 0.22 K (0.11 K for half the
// water's heat capacity; reference runs with --cw, see the data README).
TEST_F(EN15026AnnexA, TemperaturesWithinTwoHundredthsOfAKelvinOfTheReferenceSolution) {
    const Morvena5OutputData & temperature = (*m_results)["temperature.out"];
    std::size_t count = 0;
    double largest = 0;
    for (const std::string & line : dataLines(DATA / "en15026" / "reference_solution.txt")) {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        std::string quantity;
        double day = 0, depth = 0, reference = 0;
        s >> quantity >> day >> depth >> reference;
        ASSERT_TRUE(s) << line;
        if (quantity != "temperature")
            continue;
        ++count;
        const double v = profileAt(temperature, recordAt(temperature, day), depth);
        EXPECT_NEAR(reference, v, 0.02) << "temperature on day " << day << " at " << depth << " m";
        largest = std::max(largest, std::fabs(v - reference));
    }
    EXPECT_EQ(24u, count);
    std::cout << std::defaultfloat << std::setprecision(4) << "EN 15026 Annex A: largest temperature deviation from the reference solution "
              << largest << " K (tolerance 0.02)\n";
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
    const std::vector<std::vector<double>> printed = readTable(DATA / "iso10211" / "printed_table.txt", 4);
    ASSERT_EQ(7u, printed.size());
    ASSERT_FALSE(HasFailure()) << "printed_table.txt: rows of 4 temperatures";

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


// --- Steady vapour diffusion between two temperatures -------------------------

// A 5 cm layer between 30 C / 50 % (surface held at 30 C) and air of
// 5 C / 80 % (8 W/m2K), constant conductivity and vapour permeability,
// after 30 and 60 days (the steady state): temperature, vapour pressure
// and relative humidity of every element against the exact profiles of
// data/vapour_diffusion/reference.py (straight vapour pressure between the
// air's phi psat(T), the temperature of conduction with the vapour's
// enthalpy flux, the relative humidity p / psat(T)). A wrong saturation
// pressure moves the vapour pressure, a vapour pressure that does not
// follow the local temperature the relative humidity, a wrong enthalpy of
// the vapour flux or a weaker surface value the temperature.
TEST(VapourDiffusion, SteadyProfilesBetweenTwoTemperaturesFollowTheSaturationPressure) {
    TempFolder dir("morvena_vapour_diffusion");
    std::map<std::string, Morvena5OutputData> results;
    const std::vector<FieldCheck> checks = {
        {"temperature.out", 1, 1.0, 0.005, "temperature (C)"},
        {"vapourpressure.out", 2, 1.0, 0.5, "vapour pressure (Pa)"},
        {"relhum.out", 3, 0.01, 5e-4, "relative humidity (-)"},
    };
    std::vector<std::string> files;
    for (const FieldCheck & c : checks)
        files.push_back(c.file);
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "vapour_diffusion", "vapour_diffusion.qpj", files, results));
    ASSERT_EQ("C", results["temperature.out"].m_valueUnit);
    ASSERT_EQ("Pa", results["vapourpressure.out"].m_valueUnit);
    ASSERT_EQ("%", results["relhum.out"].m_valueUnit);
    const auto table = readTable(DATA / "vapour_diffusion" / "reference.txt", 4);
    ASSERT_EQ(results["temperature.out"].m_nums.size(), table.size());

    std::cout << std::defaultfloat << std::setprecision(3) << "Steady vapour diffusion: largest deviation from the exact profiles";
    for (const FieldCheck & c : checks) {
        double largest = 0;
        for (double day : {30.0, 60.0})
            largest = std::max(largest, compareWithTable(results[c.file], day, table, 1, c));
        std::cout << ", " << c.quantity << " " << largest << " (tolerance " << c.tolerance << ")";
    }
    std::cout << "\n";
}


// --- 2D transient conduction: the quarter-infinite solid ----------------------

// A solid at 20 C whose left and top faces are held at 0 C from the start,
// on a grid whose columns and rows are graded differently (every row its own
// height): the temperatures of the 2430 elements within 25 cm of both faces
// after 1, 2, 3 and 4 hours against the product of two semi-infinite
// solutions (data/quarter_solid/reference.py). The storage of every
// element counts: a wrong element volume, heat capacity or conductivity in
// either direction moves the field. Tolerance 0.03 K: the grid's own error
// is 0.013 K (largest at 1 h) and falls to 0.0032 K with every width halved,
// second order, see the data README.
TEST(QuarterSolid, TwoDimensionalCoolingFollowsTheProductOfTwoSemiInfiniteSolutions) {
    const double largest = temperaturesAgainstReference("quarter_solid", "quarter_solid.qpj", 2, 2430, {1, 2, 3, 4}, 0.03);
    std::cout << std::defaultfloat << std::setprecision(4) << "Quarter-infinite solid: largest deviation from the exact solution "
              << largest << " K (tolerance 0.03)\n";
}


// --- First drying stage of a wet sample ---------------------------------------

// A nearly saturated 1 cm sample dries from one face into air of 20 C and
// 40 %: after it has settled (4 to 6 h) every element lies at the
// temperature at which the convective heat pays the latent heat of the
// evaporation flux, and the sample loses water at that flux
// (data/drying/reference.py: the balance from the exchange coefficients,
// the saturation pressure and the model's enthalpies). The band is the
// reference for a surface relative humidity of 1 and for the lowest one the
// case allows (a bound from the largest evaporation the air can draw and
// the liquid conductivity, derived from the case's parameters, not from a
// run), widened by 0.002 K and 0.2 %. The answer rests on the latent heat
// (vapour enthalpy less the liquid water's, which takes its heat with it)
// and on the vapour exchange.
TEST(Drying, WetSampleSettlesWhereConvectiveHeatPaysTheLatentHeatOfEvaporation) {
    TempFolder dir("morvena_drying");
    std::map<std::string, Morvena5OutputData> results;
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "drying", "drying.qpj", {"temperature.out", "moisture.out"}, results));
    const Morvena5OutputData & T = results["temperature.out"];
    const Morvena5OutputData & w = results["moisture.out"];
    ASSERT_EQ("C", T.m_valueUnit);
    ASSERT_EQ("kg/m3", w.m_valueUnit);
    const std::vector<std::string> lines = dataLines(DATA / "drying" / "reference.txt");
    ASSERT_EQ(2u, lines.size());
    std::istringstream s(lines[0] + " " + lines[1]);
    s.imbue(std::locale::classic());
    double TsWet = 0, TsBound = 0, gWet = 0, gBound = 0;
    s >> TsWet >> TsBound >> gWet >> gBound;
    std::vector<double> widths;
    double d = 0;
    while (s >> d)
        widths.push_back(d);
    ASSERT_EQ(w.m_nums.size(), widths.size());

    double largest = 0;
    for (double hour : {4.0, 5.0, 6.0}) {
        const std::vector<double> record = recordAt(T, hour);
        ASSERT_EQ(T.m_nums.size(), record.size());
        // the coldest and the warmest element of the record: one message
        // per record, not one per element
        const auto [coldest, warmest] = std::minmax_element(record.begin(), record.end());
        EXPECT_GE(*coldest, TsWet - 0.002) << "element " << coldest - record.begin() << " at " << hour << " h";
        EXPECT_LE(*warmest, TsBound + 0.002) << "element " << warmest - record.begin() << " at " << hour << " h";
        for (double v : record)
            largest = std::max(largest, std::fabs(v - (TsWet + TsBound) / 2));
    }
    // the water lost between 4 and 6 h (kg/m2) over the time: the flux
    double mass4 = 0, mass6 = 0;
    const std::vector<double> w4 = recordAt(w, 4), w6 = recordAt(w, 6);
    ASSERT_EQ(widths.size(), w4.size());
    ASSERT_EQ(widths.size(), w6.size());
    for (std::size_t k = 0; k < widths.size(); ++k) {
        mass4 += w4[k] * widths[k];
        mass6 += w6[k] * widths[k];
    }
    const double g = (mass4 - mass6) / 7200;
    EXPECT_GE(g, gBound * 0.998) << "evaporation flux";
    EXPECT_LE(g, gWet * 1.002) << "evaporation flux";
    std::cout << std::defaultfloat << std::setprecision(5) << "First drying stage: temperature " << TsWet << " ... " << TsBound
              << " C expected, largest deviation from the middle " << largest << " K; evaporation " << g
              << " kg/m2s expected " << gBound << " ... " << gWet << "\n";
}


// --- Accuracy of the integration and of the output times ----------------------

// A semi-infinite solid cooled at its face, on a grid fine enough that the
// integrator's error counts: the 899 elements within 0.3 m of the face every
// 30 minutes for 6 hours, each record falling inside a step of up to an hour,
// within 0.002 K of the exact solution (data/integration/reference.py). The
// tolerance comes from the convergence study of the data README: the grid's
// error is 0.00055 K (0.00014 K with the widths halved again: second order),
// the integration's at the project's REL_TOL 1e-6 0.00034 K (against
// REL_TOL 1e-10); their sum twice. REL_TOL 1e-5 already gives 0.0016 K,
// 1e-4 0.013 K; a record taken at the end of the step instead of at its time
// is off by the change over the rest of the step.
TEST(Integration, HalfHourlyRecordsOfACoolingSolidWithinTwoThousandthsOfAKelvin) {
    std::vector<double> halfHours;
    for (int k = 1; k <= 12; ++k)
        halfHours.push_back(0.5 * k);
    const double largest = temperaturesAgainstReference("integration", "integration.qpj", 1, 897, halfHours, 0.002);
    std::cout << std::defaultfloat << std::setprecision(4) << "Integration accuracy: largest deviation from the exact solution "
              << largest << " K (tolerance 0.002)\n";
}


// The moisture side: vapour diffusion into a semi-infinite layer whose
// storage is linear in the relative humidity (moisture only, 20 C, 30 % to
// air of 90 % through a vapour exchange), so that its moisture content
// obeys the diffusion equation: the 915 elements within 2 cm of the face
// every 30 minutes for 6 hours, each record inside a step of up to an hour,
// against the exact solution (data/moisture_integration/reference.py)
// within 0.003 kg/m3 of a change of up to 30 kg/m3. The grid's error is
// 0.0012 kg/m3 (0.00056 with every width halved again), the integration's
// at REL_TOL 1e-6 below 2e-5; the tolerance is twice their sum, rounded.
// REL_TOL 1e-4 gives 0.0034, 1e-3 0.040 kg/m3.
TEST(Integration, HalfHourlyRecordsOfVapourDiffusionIntoALayerOfLinearStorage) {
    TempFolder dir("morvena_moisture_integration");
    std::map<std::string, Morvena5OutputData> results;
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "moisture_integration", "moisture_integration.qpj", {"moisture.out"},
                                         results));
    const Morvena5OutputData & w = results["moisture.out"];
    ASSERT_EQ("kg/m3", w.m_valueUnit);
    const auto table = readTable(DATA / "moisture_integration" / "reference.txt", 13);
    ASSERT_EQ(915u, table.size());
    double largest = 0;
    for (int k = 1; k <= 12; ++k)
        largest = std::max(largest, compareWithTable(w, 0.5 * k, table, 1,
                                                     {"moisture.out", static_cast<std::size_t>(k), 1.0, 0.003,
                                                      "moisture content (kg/m3)"}));
    std::cout << std::defaultfloat << std::setprecision(4)
              << "Moisture integration accuracy: largest deviation from the exact solution " << largest
              << " kg/m3 (tolerance 0.003)\n";
}


// --- Steady liquid flow through unequal layers --------------------------------

// Liquid flow (moisture only, 20 C) through alternating layers of 0.5 mm
// (1.25e-12 s) and 1.5 mm (1e-12 s) between 99.9 % and 99 %: the flux after
// 12 and 24 hours (the steady state) against the series resistance of the
// layers (data/layered_liquid/reference.py), within twice the a priori
// excess of the model's interface mean (each element's conductivity weighted
// by its own width: 0.85 % more flux than the series value here; weighted by
// the other element's width it would be some 12 % more).
TEST(LayeredLiquidFlow, SteadyFluxThroughUnequalLayersFollowsTheirSeriesResistance) {
    TempFolder dir("morvena_layered_liquid");
    std::map<std::string, Morvena5OutputData> results;
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "layered_liquid", "layered_liquid.qpj", {"flux.out"}, results));
    const Morvena5OutputData & flux = results["flux.out"];
    // the flow through the side between the two middle elements, 1 m2
    ASSERT_EQ("kg/s", flux.m_valueUnit);
    const auto table = readTable(DATA / "layered_liquid" / "reference.txt", 2);
    ASSERT_EQ(1u, table.size());
    const double exact = table[0][0];
    const double tolerance = 2 * std::fabs(table[0][1] - exact);
    for (double hour : {12.0, 24.0}) {
        const std::vector<double> g = recordAt(flux, hour);
        ASSERT_EQ(1u, g.size()) << "at " << hour << " h";
        EXPECT_NEAR(exact, g[0], tolerance) << "moisture flux at " << hour << " h";
        std::cout << std::defaultfloat << std::setprecision(5) << "Layered liquid flow: flux " << g[0]
                  << " kg/m2s at " << hour << " h, series resistance " << exact << " (tolerance " << tolerance
                  << ")\n";
    }
}


// --- Surface conditions: exchange, radiation and rain -------------------------

namespace {

/* One answer of data/surface/reference.txt. */
struct SurfaceAnswer {
    std::string quantity;   // surface_T (C), surface_pv (Pa), water_gain, water_gain_full (kg/m2), rain_flux (kg/(m2 s))
    double hour = 0;
    double value = 0;
};

/* The answers of data/surface/reference.txt by case, in the file's order. */
std::map<std::string, std::vector<SurfaceAnswer>> surfaceAnswers() {
    std::map<std::string, std::vector<SurfaceAnswer>> answers;
    for (const std::string & line : dataLines(DATA / "surface" / "reference.txt")) {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        std::string name;
        SurfaceAnswer a;
        s >> name >> a.quantity >> a.hour >> a.value;
        EXPECT_TRUE(s) << line;
        answers[name].push_back(a);
    }
    return answers;
}

/* The single value of the record of \a data at \a hour (the first element
   or side). */
double firstValueAt(const Morvena5OutputData & data, double hour) {
    const std::vector<double> record = recordAt(data, hour);
    if (record.empty())
        return NAN;
    return record[0];
}

/* Runs the surface cases whose names begin with \a prefix, each in a
   folder of its own, and checks every answer: the surface temperature
   within \a temperatureTolerance (K), the vapour pressure within 0.05 Pa
   (0.1 % of the exchange's drive), the water gained within 1e-4 of the
   answer plus 1e-5 kg/m2 (a full slab within 1e-3 kg/m2), the rain on the
   surface within 1e-5 of the answer. Every rain case also keeps its water
   balance: the water gained equals the rain on the surface less the run-off,
   both integrated by the solver, within 1e-3 kg/m2. With \a energyTolerance
   (J) given, the skin's energy balance too: its stored energy gained equals
   the heat its face exchanged and absorbed, integrated by the solver.
   Returns the largest deviation of each quantity. */
std::map<std::string, double> checkSurfaceCases(const std::string & prefix, double temperatureTolerance,
                                                double energyTolerance = 0) {
    std::map<std::string, double> largest;
    std::size_t cases = 0;
    for (const auto & [name, answers] : surfaceAnswers()) {
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        ++cases;
        SCOPED_TRACE(name);
        TempFolder dir("morvena_surface_" + name);
        const std::string & first = answers.front().quantity;
        const std::vector<std::string> files =
            first == "surface_T" && energyTolerance > 0
                ? std::vector<std::string>{"temperature.out", "energy.out", "exchange_total.out",
                                           "shortwave_total.out"}
            : first == "surface_T"  ? std::vector<std::string>{"temperature.out"}
            : first == "surface_pv" ? std::vector<std::string>{"vapourpressure.out"}
                                    : std::vector<std::string>{"moisture.out", "rain.out", "rain_total.out",
                                                               "runoff_total.out"};
        std::map<std::string, Morvena5OutputData> results;
        runBenchmark(dir, "surface", name + ".qpj", files, results);
        if (::testing::Test::HasFatalFailure())
            return largest;
        for (const SurfaceAnswer & a : answers) {
            double value = NAN;
            double tolerance = 0;
            if (a.quantity == "surface_T") {
                EXPECT_EQ("C", results["temperature.out"].m_valueUnit);
                value = firstValueAt(results["temperature.out"], a.hour);
                tolerance = temperatureTolerance;
                if (energyTolerance > 0) {
                    // the skin is 1 m2: its energy in J is J/m2
                    const Morvena5OutputData & energy = results["energy.out"];
                    EXPECT_EQ("J", energy.m_valueUnit);
                    const double gained = firstValueAt(energy, a.hour) - firstValueAt(energy, 0);
                    const double taken = firstValueAt(results["exchange_total.out"], a.hour)
                                         + firstValueAt(results["shortwave_total.out"], a.hour);
                    EXPECT_NEAR(taken, gained, energyTolerance)
                        << "heat exchanged and absorbed against the energy gained at " << a.hour << " h";
                    largest["energy_balance"] = std::max(largest["energy_balance"], std::fabs(taken - gained));
                }
            }
            else if (a.quantity == "surface_pv") {
                EXPECT_EQ("Pa", results["vapourpressure.out"].m_valueUnit);
                value = firstValueAt(results["vapourpressure.out"], a.hour);
                tolerance = 0.05;
            }
            else if (a.quantity == "rain_flux") {
                EXPECT_EQ("kg/m2s", results["rain.out"].m_valueUnit);
                value = firstValueAt(results["rain.out"], a.hour);
                tolerance = 1e-5 * a.value;
            }
            else {
                // the slab is 1 m2: its water in kg is kg/m2
                const Morvena5OutputData & water = results["moisture.out"];
                EXPECT_EQ("kg", water.m_valueUnit);
                value = firstValueAt(water, a.hour) - firstValueAt(water, 0);
                tolerance = a.quantity == "water_gain_full" ? 1e-3 : 1e-4 * a.value + 1e-5;
                // the balance: what the face took is what the slab gained
                const double taken = firstValueAt(results["rain_total.out"], a.hour)
                                     - firstValueAt(results["runoff_total.out"], a.hour);
                EXPECT_NEAR(taken, value, 1e-3) << "rain less run-off against the water gained at " << a.hour << " h";
                largest["balance"] = std::max(largest["balance"], std::fabs(taken - value));
            }
            EXPECT_NEAR(a.value, value, tolerance) << a.quantity << " at " << a.hour << " h";
            largest[a.quantity] = std::max(largest[a.quantity], std::fabs(value - a.value));
        }
    }
    EXPECT_GT(cases, 0u) << "no case " << prefix << "* in data/surface/reference.txt";
    return largest;
}

/* The skin's energy balance through a day (J/m2): the flux outputs integrate
   each step as its length times the flow of its last evaluation, so the
   balance closes to the first order in the steps; the skin's days close to
   within 88 J (of up to 50 MJ/m2 exchanged) over REL_TOL 1e-5 to 1e-7 and
   steps of up to 0.5 to 2 s (data/surface/README.md). */
constexpr double SKIN_DAY_ENERGY_TOLERANCE = 200;

void printLargest(const std::string & what, const std::map<std::string, double> & largest) {
    std::cout << std::defaultfloat << std::setprecision(3) << what << ": largest deviation";
    for (const auto & [quantity, d] : largest)
        std::cout << " " << quantity << " " << d;
    std::cout << "\n";
}

} // namespace


// A thin skin of 10 J/(m2 K) under an imposed heat flux alone warms at q / C;
// held at a surface value, or exchanging heat with a coefficient that grows
// with the wind, under absorbed short-wave radiation it settles at T_air +
// q / alpha; within 0.01 K (the runs: 1.3e-5 K). A hygroscopic layer into
// whose face water is imposed settles where the vapour exchange carries it
// away through the same face: pv_air + g / beta, beta of each kind (a
// constant, grown with the wind, with a coating of an equivalent air layer
// in series), within 0.05 Pa (data/surface/reference.py).
TEST(SurfaceExchange, ImposedFluxesAndEachExchangeKindSettleWhereTheFaceBalances) {
    printLargest("Surface heat exchange", checkSurfaceCases("hc_", 0.01));
    printLargest("Surface vapour exchange", checkSurfaceCases("vd_", 0.01));
}


// A thin skin in air of 10 C (10 W/m2K), adiabatic behind, under absorbed
// short-wave radiation measured on the surface and under each long-wave
// model (measured balance, Stefan-Boltzmann with sky and ground, with the
// sky corrected for humidity and clouds, measured emissions of sky and
// ground): its steady temperature where the exchange balances the
// radiation, solved in data/surface/reference.py, within 0.01 K (the
// runs reach it to 1e-6 K). The absorbed radiation 20 % low moves the
// short-wave case by 6 K; a wrong radiation constant, view factor or
// emissivity moves the long-wave cases by tenths of a kelvin or more.
TEST(SurfaceRadiation, SteadySkinTemperatureBalancesExchangeAndRadiation) {
    printLargest("Surface radiation, steady", checkSurfaceCases("sw_", 0.01));
    printLargest("Surface radiation, long-wave", checkSurfaceCases("lw_", 0.01));
}


// Direct and diffuse radiation on the horizontal (400 and 120 W/m2, day and
// night) turned to seven surfaces (south facade at 50 N in June, east
// facade at 48 N in December, a roof of 35 degrees facing north-west at
// 40.4 N, 3.7 W in zone +1 in March and at 33.9 S, 18.4 E in zone +2, a
// north facade at 33.9 S in June and at 10 N in June, where the sun passes
// north of the zenith, a roof of 30 degrees facing south-east at 15 S in
// January, where it passes south of it): the skin's temperature every hour
// of a day against the global radiation worked out with the sun's direction
// as a vector (data/surface/reference.py), within 0.1 K (1.4 W/m2 of up
// to 2,000; a record lags the sun by up to a step and the skin's 1 s, with
// the projects' steps of up to 1 s at most 0.080 K wherever the steps fall,
// see the data README). The absorbed radiation 20 % low moves the day's records by up to
// 28 K, a sun a day off or an hour late by kelvins, a sun placed south at
// every noon the southern and tropical records by 10 to 104 K. At every
// record the skin's energy balance too: the energy it gained against the
// heat its face exchanged and absorbed, integrated by the solver, within
// SKIN_DAY_ENERGY_TOLERANCE; the skin taking 20 % less short-wave than its
// face records breaks it by MJ/m2, the flows integrated with the length of
// the step before by 1,250 J/m2.
TEST(SurfaceRadiation, GlobalRadiationOnInclinedSurfacesFollowsTheSunThroughADay) {
    printLargest("Solar geometry", checkSurfaceCases("sun_", 0.1, SKIN_DAY_ENERGY_TOLERANCE));
}


// The sun collector's short-wave model on the same skin and sun: its gain
// ETA0 G less its losses K0 dT + K1 dT^2 (dT the skin's excess over the air)
// balanced against the exchange with the air, on a horizontal collector
// (G the horizontal radiation, day and night), one of 45 degrees facing
// south at 50 N in June and one of 35 degrees facing north-west at 40.4 N,
// 3.7 W in zone +1 in March; the answer solved for every hourly record by
// bisection, G from the sun's direction as a vector
// (data/surface/reference.py), within 0.05 K (a record lags the sun by up
// to a step and the skin's 0.74 s: at most 0.014 K, see the data README).
// Its gain 20 % low moves the records by 5.8 to 20.5 K. The skin's energy
// balance at every record as for the sun's days.
TEST(SurfaceRadiation, SolarCollectorBalancesItsGainLessItsLossesAgainstTheExchange) {
    printLargest("Solar collector", checkSurfaceCases("coll_", 0.05, SKIN_DAY_ENERGY_TOLERANCE));
}


// A dry capillary-active slab under rain: imposed normal rain with an
// exposure coefficient, the standard driving-rain model on a facade, on an
// oblique wall, on a facade whose wind comes across north and on a roof
// below 45 degrees (the factor from the wind's
// speed and direction and the wall's orientation, data/surface/case.py),
// no rain with the wind from behind and below the cut-offs, and rain far
// heavier than the slab can take (it fills, the rest runs off). The water
// gained after 1 and 2 hours against the rain times the time (or what the
// full slab holds), the rain on the surface against the model's, and the
// balance of each: the gain equals the rain less the run-off.
TEST(SurfaceRain, WaterTakenUpIsTheRainOnTheSurfaceLessTheRunOff) {
    printLargest("Rain", checkSurfaceCases("rain_", 0));
}


// --- Freezing of a wet layer ---------------------------------------------------

// A closed layer of 240 kg/m3 of water, initially 5 C, freezes in air of
// -5 C and of -10 C: its temperature and ice every 5 minutes for 4 hours
// against the lumped layer of data/ice/reference.py (the liquid left beside
// the ice where ice and liquid water are in equilibrium, Clausius-Clapeyron
// with the heat of fusion; the latent heat released as the ice forms holds
// the temperature back), within 0.002 K and 0.02 kg/m3 (the runs stay
// within 5e-5 K and 7e-4 kg/m3; at REL_TOL 1e-6 7e-4 K and 0.010 kg/m3, see
// the data README), and the settled ice against the equilibrium at the air's
// temperature. Half the heat of fusion in the equilibrium leaves 14 kg/m3
// of ice instead of 33 at -5 C; a wrong energy of the ice moves the cooling.
TEST(Freezing, WetLayerFreezesToTheEquilibriumOfIceAndLiquidWaterReleasingItsLatentHeat) {
    std::map<std::string, std::vector<std::vector<double>>> rows;   // minute (or -1 for the equilibrium), T, ice
    for (const std::string & line : dataLines(DATA / "ice" / "reference.txt")) {
        std::istringstream s(line);
        s.imbue(std::locale::classic());
        std::string name, minute;
        double T = 0, ice = 0;
        s >> name >> minute >> T >> ice;
        ASSERT_TRUE(s) << line;
        rows[name].push_back({minute == "equilibrium" ? -1.0 : std::stod(minute), T, ice});
    }
    ASSERT_EQ(2u, rows.size());
    for (const auto & [name, table] : rows) {
        SCOPED_TRACE(name);
        TempFolder dir("morvena_" + name);
        std::map<std::string, Morvena5OutputData> results;
        ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "ice", name + ".qpj", {"temperature.out", "ice.out"}, results));
        const Morvena5OutputData & T = results["temperature.out"];
        const Morvena5OutputData & ice = results["ice.out"];
        ASSERT_EQ("C", T.m_valueUnit);
        ASSERT_EQ("kg/m3", ice.m_valueUnit);
        ASSERT_EQ(49u, table.size());
        double largestT = 0, largestIce = 0;
        for (const std::vector<double> & row : table) {
            const double minute = row[0] < 0 ? 240.0 : row[0];
            const std::vector<double> Ts = recordAt(T, minute), ices = recordAt(ice, minute);
            ASSERT_EQ(2u, Ts.size());
            ASSERT_EQ(2u, ices.size());
            for (std::size_t k = 0; k < 2; ++k) {
                EXPECT_NEAR(row[1], Ts[k], 0.002) << "temperature of element " << k << " at " << minute << " min";
                EXPECT_NEAR(row[2], ices[k], 0.02) << "ice of element " << k << " at " << minute << " min"
                                                   << (row[0] < 0 ? " (the equilibrium)" : "");
                largestT = std::max(largestT, std::fabs(Ts[k] - row[1]));
                largestIce = std::max(largestIce, std::fabs(ices[k] - row[2]));
            }
        }
        std::cout << std::defaultfloat << std::setprecision(3) << "Freezing layer " << name
                  << ": largest deviation temperature " << largestT << " K, ice " << largestIce
                  << " kg/m3; settled ice " << table.back()[2] << " kg/m3\n";
    }
}


// --- The water balance where rain, ice and saturation meet --------------------

// A 2D section (data/balance_2d): a saturated render under rain that stops
// at a frost, a mineral wool that freezes and thaws every day, cold air
// behind; 4 days. At every record (6 h) the water stored in the section
// has changed by the water that crossed its faces (the moisture flows
// integrated over each face and in time by the solver; side flows count in
// the direction of the grid's axes: into the section through the left
// face, out of it through the top and the right face) within 5e-4 kg/m, 0.3
// % of the gross flows (the run, at REL_TOL 1e-6: 1.9e-4 kg/m; the flows'
// time integral, the step times the flow of its last evaluation, is first
// order: 0.0017 at REL_TOL 1e-5, 6e-5 kg/m at 1e-7, while the water stored
// stays; see the data README). The ice of an over-full element just below
// 0 C worked out for the content held at the limit, while its temperature
// came from its state's moisture, ended the run after 72 h.
TEST(WaterBalance, RainIceAndSaturationTogetherKeepTheWaterBalanceOfASection) {
    TempFolder dir("morvena_balance_2d");
    std::map<std::string, Morvena5OutputData> results;
    ASSERT_NO_FATAL_FAILURE(runBenchmark(dir, "balance_2d", "balance_2d.qpj",
                                         {"water.out", "flow_left.out", "flow_top.out", "flow_right.out"}, results));
    const Morvena5OutputData & water = results["water.out"];
    ASSERT_EQ("kg", water.m_valueUnit);
    for (const char * face : {"flow_left.out", "flow_top.out", "flow_right.out"})
        ASSERT_EQ("kg", results[face].m_valueUnit) << face;
    ASSERT_EQ(17u, water.m_timePoints.size());
    const double start = firstValueAt(water, 0);
    double largest = 0, gross = 0;
    for (int hour = 6; hour <= 96; hour += 6) {
        const double left = firstValueAt(results["flow_left.out"], hour);
        const double top = firstValueAt(results["flow_top.out"], hour);
        const double right = firstValueAt(results["flow_right.out"], hour);
        const double stored = firstValueAt(water, hour) - start;
        EXPECT_NEAR(left - top - right, stored, 5e-4) << "water stored against the flows through the faces at " << hour
                                                       << " h";
        largest = std::max(largest, std::fabs(stored - (left - top - right)));
        gross = std::fabs(left) + std::fabs(top) + std::fabs(right);
    }
    // the case is one where water moves: the render takes and loses rain
    EXPECT_GT(gross, 0.1);
    std::cout << std::defaultfloat << std::setprecision(3) << "Water balance of the 2D section: largest residual "
              << largest << " kg/m of " << gross << " kg/m through its faces (tolerance 5e-4)\n";
}
