/*
 * Keeps the intervals of an output grid as two parallel lists, durations and steps, and converts
 * them to and from the texts of a table. Entry i of both lists belongs to interval i, and a
 * duration of 0 stands for an interval without end. load or setIntervalCount gives the lists their
 * length, and parse then needs exactly as many cells as there are intervals. Calculations and
 * comparisons use the value in seconds, while cell texts use the unit that the value carries.
 */
#include "gui/outputs/OutputGridModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "model/MorOutputGrid.h"
#include "platform/ValueText.h"

namespace MORVENA {

namespace {

const double SECONDS_PER_DAY = 86400;

/*! A time value in \a unitName (its base unit is seconds). */
ZBL::Parameter timeValue(double value, const char * unitName) {
    ZBL::Parameter p;
    p.set("", value, unitName);
    return p;
}

/*! Reads a cell: a number and, when \a unitRequired or the number is not 0,
    a unit word. A missing token leaves \a ok false. */
void readCell(const std::string & cell, bool unitRequired, double & value, std::string & unit, bool & ok) {
    std::istringstream in(cell);
    // The classic locale makes '.' the decimal separator whatever the global locale of the program
    // is.
    in.imbue(std::locale::classic());
    ok = false;
    unit.clear();
    if (!(in >> value))
        return;
    // An optional unit after a 0 is not read at all: "0 h" gives 0 with an empty unit, and parse
    // then supplies "d".
    if (unitRequired || value != 0) {
        if (!(in >> unit))
            return;
    }
    ok = true;
}

/*! The check of a unit read from a cell: "" when it is a time unit. */
std::string timeUnitRefusal(const std::string & unit) {
    const ZBL::UnitData * u = ZBL::UnitList::instance().find(unit);
    if (u == nullptr)
        return "Unknown unit!";
    // Units count as time units when they share the base unit of "s". If the unit list has no "s",
    // all units are refused.
    const ZBL::UnitData * seconds = ZBL::UnitList::instance().find("s");
    if (seconds == nullptr || u->base_id != seconds->base_id)
        return "This is not a known time unit!";
    return "";
}

} // namespace

void OutputGridModel::load(const MorOutputGrid & grid) {
    durations = grid.durations;
    steps = grid.stepSizes;
    // One empty list is enough to replace both, so that the table has at least one interval with a
    // step.
    if (durations.empty() || steps.empty()) {
        durations.assign(1, timeValue(0, "d"));
        steps.assign(1, timeValue(1, "h"));
    }
}

void OutputGridModel::setIntervalCount(int count) {
    if (count < 1)
        return;
    const std::size_t n = static_cast<std::size_t>(count);
    // Each pass turns an infinite last interval into 1 d before it appends a new infinite one, so
    // 0 does not end up in the middle. Growing 5 d, 0 to four intervals gives 5 d, 1 d, 0 and then
    // 5 d, 1 d, 1 d, 0. A finite last interval keeps its length.
    while (durations.size() < n) {
        if (!durations.empty() && durations.back().value == 0)
            durations.back() = timeValue(1, "d");
        durations.push_back(timeValue(0, "d"));
        steps.push_back(timeValue(1, "h"));
    }
    // After shrinking, the new last interval keeps its duration and is not made infinite.
    if (durations.size() > n)
        durations.resize(n);
    if (steps.size() > n)
        steps.resize(n);
}

std::string OutputGridModel::valueText(const ZBL::Parameter & p) {
    return PLATFORM::generalFormat(p.get_IO_value()) + " " + p.IO_unit.name();
}

std::string OutputGridModel::durationCell(std::size_t i) const {
    if (i >= durations.size() || durations[i].value == 0)
        return "0";
    return valueText(durations[i]);
}

std::string OutputGridModel::stepCell(std::size_t i) const {
    if (i >= steps.size())
        return "1 h";
    return valueText(steps[i]);
}

std::string OutputGridModel::durationText(double seconds) {
    // beyond what whole seconds can count the days are written as a number
    if (!(seconds < 9.0e15))
        return std::isnan(seconds) ? std::string() : PLATFORM::generalFormat(seconds / 86400) + " d";
    // Rounds to the nearest whole second. The limit above keeps the result within the range of
    // long long.
    long long rest = static_cast<long long>(std::floor(seconds + 0.5));
    if (rest < 0)
        rest = 0;
    // Each part is the remainder of the next larger unit: 90065 s gives 1 d, 1 h, 1 min and 5 s.
    const long long parts[4] = { rest / 86400, rest % 86400 / 3600, rest % 3600 / 60, rest % 60 };
    const char * const formats[4] = { "%4lld d", "%2lld h", "%2lld min", "%2lld s" };
    std::string text;
    for (int i = 0; i < 4; ++i) {
        // Skipping zero parts means that 0 seconds gives an empty text, which startTexts replaces.
        if (parts[i] == 0)
            continue;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, formats[i], parts[i]);
        if (!text.empty())
            text += "  ";
        text += buffer;
    }
    return ZBL::trim_copy(text, " \t\r");
}

std::vector<std::string> OutputGridModel::startTexts() const {
    std::vector<std::string> texts;
    double start = 0;
    for (std::size_t i = 0; i < durations.size(); ++i) {
        // Rounding down first keeps a start from being shown too late: 59.7 s appears as 59 s,
        // where durationText alone would round it to 1 min.
        std::string t = durationText(std::floor(start));
        if (t.empty())
            t = i == 0 ? "0" : "< 1 s";
        texts.push_back(t);
        start += durations[i].value;
    }
    return texts;
}

bool OutputGridModel::parse(std::vector<std::string> & durationCells, const std::vector<std::string> & stepCells,
                            std::vector<std::string> & outputs, ParseError & error) {
    const std::size_t n = durationCells.size();
    outputs.assign(n, "---");
    // With differing counts the outputs row is already filled with "---", but error stays as the
    // caller passed it.
    if (durations.size() != n || steps.size() != n || stepCells.size() != n)
        return false;
    auto fail = [&error](std::size_t column, int row, const std::string & message) {
        error.column = static_cast<int>(column);
        error.row = row;
        error.message = message;
        return false;
    };
    // Columns are read and stored from left to right, so when one fails, those before it already
    // hold their new values.
    for (std::size_t c = 0; c < n; ++c) {
        outputs[c] = "---";
        double duration = 0;
        std::string unit;
        bool ok = false;
        readCell(durationCells[c], false, duration, unit, ok);
        if (!ok)
            return fail(c, 1, "Parameter expected  (e.g. \"10 d\"!)");
        if (duration == 0 && c + 1 < n)
            return fail(c, 1, "Only the last output interval may have an infinite length!");
        if (duration < 0)
            return fail(c, 1, "Output interval duration can't be negative!");
        // The unit can be empty here only for a duration of 0.
        if (unit.empty())
            unit = "d";
        // The cell is rewritten before its unit is checked, so a refused unit still leaves the
        // rewritten text in the cell.
        durationCells[c] = PLATFORM::generalFormat(duration) + " " + unit;
        std::string refusal = timeUnitRefusal(unit);
        if (!refusal.empty())
            return fail(c, 1, refusal);

        double step = 0;
        std::string stepUnit;
        readCell(stepCells[c], true, step, stepUnit, ok);
        if (!ok)
            return fail(c, 2, "Parameter expected  (e.g. \"1 h\"!)");
        if (step <= 0)
            return fail(c, 2, "Output time step can't be zero!");
        refusal = timeUnitRefusal(stepUnit);
        if (!refusal.empty())
            return fail(c, 2, refusal);
        try {
            // If set throws, error is reset to column -1 with no message, which tells this case
            // from a faulty cell.
            durations[c].set("", duration, unit);
            steps[c].set("", step, stepUnit);
        }
        catch (...) {
            error = ParseError();
            return false;
        }
        // a number that the stream still reads may be no time in seconds (1e308 d)
        if (!std::isfinite(durations[c].value))
            return fail(c, 1, "Parameter expected  (e.g. \"10 d\"!)");
        // The step is tested again in seconds, because a tiny positive number can become 0 in the
        // conversion and is the divisor below.
        if (!std::isfinite(steps[c].value) || steps[c].value <= 0)
            return fail(c, 2, "Parameter expected  (e.g. \"1 h\"!)");
        // An infinite interval has no countable outputs and keeps "---". Otherwise whole steps are
        // counted: 10 d with 1 h gives 864000 / 3600 = 240, and 1 d with 7 h gives 3.
        if (duration != 0) {
            // more outputs than a 64-bit count holds are shown as a number, not wrapped round
            const double count = std::floor(durations[c].value / steps[c].value);
            outputs[c] = count < 9.0e18 ? std::to_string(static_cast<long long>(count))
                                        : PLATFORM::generalFormat(count);
        }
    }
    return true;
}

std::string OutputGridModel::nameRefusal(const std::string & name, const std::string & currentName,
                                         const std::vector<std::string> & existingNames, bool & infoBox) {
    infoBox = false;
    const std::string trimmed = ZBL::trim_copy(name, " \t\r\n");
    if (trimmed.empty())
        return "Every output grid needs a unique identification name!";
    // A grid may keep its own name, so currentName passes even though it is normally among the
    // existing names. The comparison is case-sensitive.
    if (trimmed != currentName && std::find(existingNames.begin(), existingNames.end(), trimmed) != existingNames.end()) {
        infoBox = true;
        return "An output grid with the name '" + trimmed
               + "' does exist already. Please choose another name for this output grid!";
    }
    return "";
}

} // namespace MORVENA
