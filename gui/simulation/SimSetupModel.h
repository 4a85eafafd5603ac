#ifndef GUI_SIMSETUPMODEL_H
#define GUI_SIMSETUPMODEL_H

#include <string>

namespace MORVENA {

/*! The check boxes of the balance equations and model options with their
    enabled states, as the simulation set-up dialog couples them. */
struct BalanceChecks {
    bool energy = false, moisture = false, ice = false, air = false, salt = false, pollutant = false;
    bool energyEnabled = true, moistureEnabled = true, saltEnabled = true, pollutantEnabled = true;
    bool liquidTransportEnabled = false;    ///< "Liquid Transport Modeling" with its two check boxes
    bool iceEnabled = false;
    bool hydrostaticEnabled = false;
    bool referenceTemperatureEnabled = false;
    bool buoyancyEnabled = false;
    bool updateIntervalEnabled = false;
    bool saltOptionsEnabled = false;
    bool pollutantOptionsEnabled = false;
};

/*! The rules of the simulation set-up dialog without widgets: coupling of
    the balance equations, and the 365-day calendar of the start and end of
    the simulated period. Months and days count from 0. */
class SimSetupModel {
public:
    /*! Enabling by moisture and air. */
    static void applyEnabling(BalanceChecks & c);
    /*! Salt checked: energy and moisture on and fixed, pollutant off and
        fixed; unchecked: energy, moisture and pollutant free again. */
    static void applySalt(BalanceChecks & c);
    /*! Pollutant checked: energy on and fixed, salt off and fixed;
        unchecked: energy, moisture and salt free again; then the enabling. */
    static void applyPollutant(BalanceChecks & c);

    /*! The shown start: a year of 0 or above 9999 becomes 2000; the seconds
        split into month, day and time of day (whole years carried into the
        year). */
    static void splitStart(int startYear, int startTime, int & year, int & month, int & day, int & secondsOfDay);
    /*! Seconds since 1 January 00:00 of the date and time of day. */
    static int startTime(int month, int day, int secondsOfDay);
    static bool isLeapDay(int month, int day) { return month == 1 && day == 28; }

    /*! The text of the end field: "can't calculate" for a duration that is
        no number or negative (or a unit that is not one of time), "Invalid
        start date!" for a start on 29 February, else the end date and time. */
    static std::string endText(const std::string & durationText, const std::string & durationUnit, int year,
                               int month, int day, int secondsOfDay);
};

} // namespace MORVENA

#endif // GUI_SIMSETUPMODEL_H
