#ifndef PROJCONV_LIB_UNITS_H
#define PROJCONV_LIB_UNITS_H

// Units of the converter: the table of base units with their derived units
// read from "units.txt", and the conversion of values between unit names.
// A derived unit under base unit B means: value in it = (value in B) Oper Fact.

#include <memory>
#include <string>

#include "projconv/lib_error.h"
#include "projconv/lib_lists.h"

namespace projconv {

/*! Marks a missing value in value arrays; never converted. */
const double NO_VALUE = -9.898989898983721e99;

struct IO_Unit {
    char        Oper = '*';
    double      Fact = 1;
    std::string Name;       ///< The derived unit's name.
};

struct SI_Unit {
    std::string         Name;           ///< The base unit's name.
    ListPtr<IO_Unit>    IO_UnitList;    ///< Its derived units.
};

struct UNITS {
    int                 Init = 0;
    ListPtr<SI_Unit>    SI_UnitList;
};

/*! Task 2 loads the table, 3 returns it (an error when none is loaded),
    5 frees it. */
UNITS * HandleUnits(const std::string & ctx, Log log, int task);
int InitUnits(Log log, UNITS & units);
int FreeUnits(Log log, UNITS & units);
/*! Converts \a count values in place from \a source to \a destination; "SI"
    stands for the base unit of the other one. \a name names the values in
    error messages. */
int ConvertUnits(const std::string & ctx, Log log, const std::string & name, int count, double * values,
                 const std::string & source, const std::string & destination);
int convertValues(const std::string & ctx, Log log, UNITS & units, const std::string & name, int count,
                  double * values, const std::string & source, const std::string & destination);
/*! The base unit under which the loaded table holds \a unit (a base unit is
    its own), as a conversion into "SI" finds it; empty when the table does
    not know the unit or no table is loaded. */
std::string baseUnitName(const std::string & unit);
char inverseOper(const std::string & ctx, Log log, const std::string & name, char oper);

} // namespace projconv

#endif // PROJCONV_LIB_UNITS_H
