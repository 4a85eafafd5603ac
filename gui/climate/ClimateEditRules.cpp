/*
 * Holds the climate dialog's logic apart from its widgets. One table drives the offered types,
 * their box positions and default units; a pair of switches maps path modes to placeholders and
 * back. The preview functions sample a sine condition and shift a series, calculating in base
 * units and returning display units. The clipboard export reads a climate file line by line and
 * writes a row for each hour, filling gaps on the way.
 */
#include "gui/climate/ClimateEditRules.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "base/Unit.h"
#include "base/UnitList.h"
#include "gui/common/KeywordText.h"

namespace MORVENA {

const std::size_t ClimateEditRules::MAX_PREVIEW_POINTS = 100000;

namespace {

const char * const TYPE_LIST = "MorClimateCond::condition_t";

// One row of the type table. The row order is the box order, so moving a row changes what
// typePosition returns.
struct OfferedType {
    MorClimateCond::condition_t type;
    const char *                unit;
};

// box order; the default unit decides which units the unit boxes offer
const OfferedType OFFERED[] = {
    { MorClimateCond::TEMPER, "C" },          { MorClimateCond::RELHUM, "%" },
    { MorClimateCond::VAPPRESS, "Pa" },       { MorClimateCond::NORRAIN, "l/m2s" },
    { MorClimateCond::HORRAIN, "l/m2s" },     { MorClimateCond::WINDDIR, "Deg" },
    { MorClimateCond::WINDVEL, "m/s" },       { MorClimateCond::SHWRAD, "W/m2" },
    { MorClimateCond::DIRRAD, "W/m2" },       { MorClimateCond::DIFRAD, "W/m2" },
    { MorClimateCond::LOWRAD, "W/m2" },       { MorClimateCond::SKYEMISS, "W/m2" },
    { MorClimateCond::SKYTEMP, "C" },         { MorClimateCond::CLOUDCOV, "-" },
    { MorClimateCond::GRNDEMISS, "W/m2" },    { MorClimateCond::GRNDTEMP, "C" },
    { MorClimateCond::PREHEAD, "m" },         { MorClimateCond::HEATFLUXDENS, "W/m2" },
    { MorClimateCond::MASSFLUXDENS, "kg/m2s" }, { MorClimateCond::WATFLUXDENS, "kg/m2s" },
    { MorClimateCond::HEATFLOW, "W" },        { MorClimateCond::GASPRESS, "Pa" },
    { MorClimateCond::WATSOURCE, "kg/m3s" },  { MorClimateCond::VOCSOURCE, "mg/m3s" },
    { MorClimateCond::ENESOURCE, "W/m3" },    { MorClimateCond::VOCDENSG, "mg/m3" },
    { MorClimateCond::AIRCHANGERATE, "1/s" }, { MorClimateCond::AIRFLOWRATE, "m3/s" },
    { MorClimateCond::VOLFLUIDFLUX, "m3/s" }, { MorClimateCond::FLUIDVELOCITY, "m/s" },
};

// Uses the classic locale so that the decimal sign is a point whatever the user's settings; the
// stream's default precision gives six significant digits, 10.208333 becoming 10.2083.
std::string number(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

const std::vector<MorClimateCond::condition_t> & ClimateEditRules::offeredTypes() {
    // Built on the first call and kept for the program's life, which is why a reference can be
    // returned.
    static const std::vector<MorClimateCond::condition_t> types = [] {
        std::vector<MorClimateCond::condition_t> t;
        for (const OfferedType & o : OFFERED)
            t.push_back(o.type);
        return t;
    }();
    return types;
}

int ClimateEditRules::typePosition(int type) {
    const std::vector<MorClimateCond::condition_t> & types = offeredTypes();
    const auto it = std::find(types.begin(), types.end(), type);
    return it == types.end() ? -1 : static_cast<int>(it - types.begin());
}

const char * ClimateEditRules::defaultUnit(int type) {
    for (const OfferedType & o : OFFERED)
        if (o.type == type)
            return o.unit;
    return "";
}

bool ClimateEditRules::isTemperature(int type) {
    const std::string unit = defaultUnit(type);
    // The empty unit of a type that is not offered is sorted out before a Unit is made from it. A
    // default of "C" counts as temperature because its base unit is K.
    return !unit.empty() && ZBL::Unit(unit).baseUnit().name() == "K";
}

std::string ClimateEditRules::typeText(int type) { return KeywordText::describe(TYPE_LIST, type); }

std::string ClimateEditRules::kindText(int kind) { return KeywordText::describe("MorClimateCond::kind_t", kind); }

std::string ClimateEditRules::paraCaption(int para) { return KeywordText::describe("MorClimateCond::para_t", para); }

// Counterpart of placeholderOfMode: the three database and project modes survive a round trip,
// while a foreign placeholder is treated like a path without one.
ClimateEditRules::PathMode ClimateEditRules::pathModeOf(const ZBL::Path & path) {
    if (!path.hasPlaceholder())
        return ABSOLUTE_PATH;
    switch (PathPlaceholders::placeholderIndex(path.placeholderName())) {
        case PathPlaceholders::PROJECT: return PROJECT_PATH;
        case PathPlaceholders::USER_CLIMATE: return USER_CLIMATE_DB;
        case PathPlaceholders::CLIMATE: return CLIMATE_DB;
        default: return ABSOLUTE_PATH;
    }
}

int ClimateEditRules::placeholderOfMode(PathMode mode) {
    switch (mode) {
        case PROJECT_PATH: return PathPlaceholders::PROJECT;
        case CLIMATE_DB: return PathPlaceholders::CLIMATE;
        case USER_CLIMATE_DB: return PathPlaceholders::USER_CLIMATE;
        default: return PathPlaceholders::NUM_DD;
    }
}

ClimateSeries ClimateEditRules::sineSeries(MorClimateCond & cond, const PathPlaceholders & placeholders) {
    // Works on the caller's condition itself: it stays prepared afterwards, and its currentValue
    // is that of the last sample.
    cond.prepareCalculation(placeholders);
    const double p1 = cond.para[MorClimateCond::CP_OSCPERIOD1].value;
    // For one wave 1800 points cover three periods: a period of 86400 s gives a step of 144 s. The
    // last sample lies one step before the end of the third period.
    double step = p1 / 600;
    double points = 1800;
    if (cond.kind == MorClimateCond::DOUBLESINUS) {
        const double p2 = cond.para[MorClimateCond::CP_OSCPERIOD2].value;
        const double pMax = std::max(p1, p2);
        const double pMin = std::min(p1, p2);
        // The shorter period sets the step and the longer one the length. Periods of 86400 s and
        // 3600 s give a step of 180 s and 1440 points.
        step = 0.05 * pMin;
        // Tested before the division below; the negated form also catches a step that is not a
        // number.
        if (!(step > 0))
            throw std::runtime_error("Oscillation periods must be positive.");
        points = std::floor(3 * pMax / step);
        // Keeps the full length and gives up resolution. Periods of 31536000 s and 3600 s would
        // need 525600 points, so 100000 are taken with a step of 946.08 s.
        if (points > MAX_PREVIEW_POINTS) {
            points = static_cast<double>(MAX_PREVIEW_POINTS);
            step = 3 * pMax / points;
        }
    }
    // Covers the single wave, and an infinite period in either kind, before the point count is
    // cast to an integer.
    if (!(step > 0) || !std::isfinite(step))
        throw std::runtime_error("Oscillation periods must be positive.");
    const ZBL::Parameter & mean = cond.para[MorClimateCond::CP_MEANVALUE];
    const unsigned int baseId = mean.IO_unit.baseUnitId();
    ClimateSeries s;
    s.unit = mean.IO_unit.name();
    const std::size_t n = static_cast<std::size_t>(points);
    s.timePoints.reserve(n);
    s.values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * step;
        cond.calcCurrentValue(t);
        double v = cond.currentValue;
        // Samples arrive in the base unit and are converted one by one, so they match the unit
        // name stored in the series.
        ZBL::UnitList::instance().convert(baseId, mean.IO_unit.id(), v);
        s.timePoints.push_back(t);
        s.values.push_back(v);
    }
    return s;
}

// The sum has to be formed in the base unit because a unit may have an offset. For 20 C and a
// shift of 5 K the value goes 20, 293.15, 298.15 and back to 25 C; converting the shift itself to
// C would give -268.15. A shift without a name or with value 0 leaves the series untouched.
void ClimateEditRules::addShift(std::vector<double> & values, const std::string & unit, const ZBL::Parameter & shift) {
    if (shift.name.empty() || shift.value == 0)
        return;
    const ZBL::Unit u(unit);
    const unsigned int baseId = u.baseUnitId();
    for (double & v : values) {
        ZBL::UnitList::instance().convert(u.id(), baseId, v);
        v += shift.value;
        ZBL::UnitList::instance().convert(baseId, u.id(), v);
    }
}

std::string ClimateEditRules::hourlyRow(int day, int hour, double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The widths are minimums, so longer numbers push the row wider and are not cut. The third
    // column is the time in days, formed with 24.0 to keep the fraction: day 10, hour 5 gives
    // 10.2083.
    out << std::setw(6) << day << ' ' << std::setw(2) << hour << ":00:00  " << std::setw(10)
        << number(day + hour / 24.0) << "  " << number(value) << '\n';
    return out.str();
}

bool ClimateEditRules::hourlyRows(std::istream & in, std::string & text, std::string & error) {
    const double MAX_HOURS = 1e6;   // over a century: larger gaps are not filled row by row
    std::string out;
    // Hour number of the last data row written, -1 before the first one; d and h hold the same
    // time split into day and hour.
    long long last = -1;
    long long d = 0;
    long long h = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines and lines starting with 0 are copied without being parsed and do not move
        // the last time point.
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '0') {
            out += line + '\n';
            continue;
        }
        std::string copy = line;
        // With the colons gone, "10 5:00:00 3.5" reads as the five numbers 10, 5, 0, 0 and 3.5.
        // The copy keeps the original line intact for output and messages.
        std::replace(copy.begin(), copy.end(), ':', ' ');
        std::istringstream words(copy);
        words.imbue(std::locale::classic());
        double day = 0, hour = 0, minute = 0, second = 0, value = 0;
        // A line that does not begin with five numbers, such as a heading, is passed through
        // unchanged.
        if (!(words >> day >> hour >> minute >> second >> value)) {
            out += line + '\n';
            continue;
        }
        if (minute != 0 || second != 0) {
            error = "Invalid time stamp, not an hourly time point in line:\n" + line;
            return false;
        }
        const double hours = day * 24 + hour;
        // The negated comparison also refuses a value that is not a number. Only jumps forward are
        // measured against the previous row; a step back needs no filling and passes.
        if (!(std::fabs(hours) <= MAX_HOURS) || (last != -1 && hours - static_cast<double>(last) > MAX_HOURS)) {
            error = "Invalid time stamp, too far from the previous time point in line:\n" + line;
            return false;
        }
        const long long H = static_cast<long long>(day) * 24 + static_cast<long long>(hour);
        if (last != -1) {
            // Fills the hours between two rows with the later row's value. After day 10, 22:00
            // (hour 262), a row for day 11, 1:00 (hour 265) first yields 23:00 and day 11, 0:00,
            // then its own row. Nothing is filled before the first data row.
            while (last + 1 < H) {
                if (++h > 23) {
                    ++d;
                    h = 0;
                }
                ++last;
                out += hourlyRow(static_cast<int>(d), static_cast<int>(h), value);
            }
        }
        out += hourlyRow(static_cast<int>(day), static_cast<int>(hour), value);
        // Taken from the line just written, so the next gap is counted from its time stamp.
        last = H;
        d = static_cast<long long>(day);
        h = static_cast<long long>(hour);
    }
    text = out;
    return true;
}

} // namespace MORVENA
