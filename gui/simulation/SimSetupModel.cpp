/*
 * Couples the balance check boxes of a simulation set-up and converts between seconds and calendar
 * dates for the start and end of a run. applySalt() and applyPollutant() first force or free the
 * balances and then call applyEnabling(), which derives the dependent enabled states from the
 * result. The date functions leave the calendar arithmetic to MorSimTime.
 */
#include "gui/simulation/SimSetupModel.h"

#include <cmath>

#include "base/Unit.h"
#include "base/UnitList.h"
#include "model/MorSimTime.h"
#include "platform/ValueText.h"

namespace MORVENA {

void SimSetupModel::applyEnabling(BalanceChecks & c) {
    c.liquidTransportEnabled = c.moisture;
    c.iceEnabled = c.moisture;
    c.hydrostaticEnabled = c.moisture;
    // Needs moisture without energy, so checking salt, which forces both, disables it.
    c.referenceTemperatureEnabled = c.moisture && !c.energy;
    c.buoyancyEnabled = c.air;
    c.updateIntervalEnabled = c.air;
}

void SimSetupModel::applySalt(BalanceChecks & c) {
    if (c.salt) {
        c.energy = c.moisture = true;
        c.energyEnabled = c.moistureEnabled = false;
        c.pollutant = false;
        c.pollutantEnabled = false;
        c.saltOptionsEnabled = true;
    }
    else {
        c.energyEnabled = c.moistureEnabled = c.pollutantEnabled = true;
        c.saltOptionsEnabled = false;
    }
    // Must come last: the moisture forced on above enables liquid transport, ice and the
    // hydrostatic option.
    applyEnabling(c);
}

void SimSetupModel::applyPollutant(BalanceChecks & c) {
    if (c.pollutant) {
        // Unlike salt, a pollutant forces energy only; moisture keeps its value and its enabled
        // state.
        c.energy = true;
        c.energyEnabled = false;
        c.salt = false;
        c.saltEnabled = false;
        c.pollutantOptionsEnabled = true;
    }
    else {
        c.energyEnabled = c.moistureEnabled = c.saltEnabled = true;
        c.pollutantOptionsEnabled = false;
    }
    applyEnabling(c);
}

void SimSetupModel::splitStart(int startYear, int startTime, int & year, int & month, int & day,
                               int & secondsOfDay) {
    MorSimTime t;
    t.year = startYear == 0 || startYear > 9999 ? 2000 : startYear;
    // A negative start counts as 0. A start of 90000 s splits into month 0, day 1 and 3600 s of
    // the day.
    t.seconds = startTime < 0 ? 0 : startTime;
    t.decompose(year, month, day, secondsOfDay);
}

int SimSetupModel::startTime(int month, int day, int secondsOfDay) {
    MorSimTime t;
    // With year 0 the seconds hold the offset within the year alone: month 1, day 0 at midnight
    // gives 31 * 86400 = 2678400.
    t.set(0, static_cast<unsigned int>(month), static_cast<unsigned int>(day),
          static_cast<unsigned int>(secondsOfDay));
    return static_cast<int>(t.seconds);
}

std::string SimSetupModel::endText(const std::string & durationText, const std::string & durationUnit, int year,
                                   int month, int day, int secondsOfDay) {
    double duration = 0;
    if (!PLATFORM::strToDouble(durationText, duration) || duration < 0)
        return "can't calculate";
    try {
        ZBL::Unit unit(durationUnit);
        // Converts in place, so the limit below and the addition to the start both work in
        // seconds.
        ZBL::UnitList::instance().convert(unit.id(), ZBL::Unit("s").id(), duration);
    }
    catch (...) {
        return "can't calculate";
    }
    // 1e308 d is no time in seconds, and beyond a billion years the calendar
    // year no longer fits: the end once read as the start of the run
    if (!std::isfinite(duration) || duration > 1e9 * 365 * 86400)
        return "can't calculate";
    // Tested after the duration, whose message therefore wins when both are wrong. In a 365-day
    // year February ends at day index 27, so index 28 has no place.
    if (isLeapDay(month, day))
        return "Invalid start date!";
    MorSimTime end(year, static_cast<unsigned int>(month), static_cast<unsigned int>(day),
                   static_cast<unsigned int>(secondsOfDay));
    end.seconds += duration;
    int y = 0, m = 0, d = 0, s = 0;
    // Splitting and rebuilding carries whole years out of the seconds: 365 days after 1 January
    // 2000 is shown as 1 January 2001.
    end.decompose(y, m, d, s);
    return MorSimTime(y, static_cast<unsigned int>(m), static_cast<unsigned int>(d),
                      static_cast<unsigned int>(s)).dateTimeString();
}

} // namespace MORVENA
