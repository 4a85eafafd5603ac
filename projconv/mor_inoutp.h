#ifndef PROJCONV_MOR_INOUTP_H
#define PROJCONV_MOR_INOUTP_H

// The outputs of an old project (the OUTP part): the start date, the output
// intervals with their output counts, and the requested outputs of the five
// control classes (fields, fluxes, loads, sources, material properties).

#include <cstdint>
#include <string>
#include <vector>

#include "projconv/lib_keywords.h"
#include "projconv/lib_lists.h"
#include "projconv/lib_read.h"
#include "projconv/lib_time.h"
#include "projconv/lib_vect.h"
#include "projconv/mor_remodo.h"

namespace projconv {

/*! One requested output. */
struct Control {
    KeywordPtr          quantity;       ///< Value: quantity number in the class list; word as written.
    std::string         convertedName;  ///< Version-5 quantity word; ";" first when not convertible.
    std::string         recordName;
    std::string         outputType;
    std::string         typeLine;
    std::string         defaultUnit;
    std::string         unit;           ///< As given in the file.
    int                 flags[2] = { 0, 0 };
    std::vector<int>    NumOutp;        ///< Per interval.
    KeywordPtr          timeMode, intgMode, timeFormat;

    int quantityValue() const { return quantity ? quantity->value : -1; }
    /*! Whether \a word is the quantity's word in any language. */
    bool quantityNamed(const std::string & word) const;
    int timeModeValue() const { return timeMode ? timeMode->value : 0; }
    int intgModeValue() const { return intgMode ? intgMode->value : 0; }
    int timeFormatValue() const { return timeFormat ? timeFormat->value : 0; }
};

/*! One control class. */
struct ConClass {
    int                         Num = 0;
    int                         converted = 0;  ///< 1 once a control has a non-zero flag.
    std::string                 title;          ///< In the current language.
    Keys                        titleKeys;
    std::string                 listName;
    int                         destloc = 0;
    ListPtr<Control>            ctList;
    int                         quantityCount = 0;
    std::vector<ConstantRecord> quantities;     ///< Entry v: quantity v.
};

struct OUTP {
    int                         nextOutput = 1;
    KeywordPtr                  timeScale;
    ParaVectorPtr               intervals;      ///< Durations with the units of the file, held in s.
    std::vector<int>            CNumOutp, FNumOutp;
    PARAMETER                   timeParameter;
    double                      simTime = 0, realTime = 0;
    /*! Start of the outputs in seconds from the start of year 0 (365-day
        years); the [INIT] section takes its start year and time from it. */
    double                      StartTime = 0;
    DateRecord                  startDate;
    double                      totalDuration = 0;
    long                        restartDate[5] = { 0, 0, 0, 0, 0 };
    DateRecord                  startDateConverted;
    /*! Durations in seconds of the output intervals; their sum is the
        duration of the simulation written into [INIT]. */
    std::vector<double>         IntervalDurations;
    std::vector<ConstantRecord> controlClasses;
    ConClass                    classes[6];     ///< By class number 1 to 5.
    int                         counters[3] = { 0, 0, 0 };
    std::int64_t                totalSteps = 0;
    std::vector<std::int64_t>   stepsPerInterval;

    int numIntervals() const { return intervals ? intervals->n : 0; }
};

/*! Reads the outputs file \a f into a new record. */
std::unique_ptr<OUTP> InitOutpData(ProjectData & pd, InputFile & f);

} // namespace projconv

#endif // PROJCONV_MOR_INOUTP_H
