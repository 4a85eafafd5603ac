#ifndef POST_PROCESSOR_DATA_MORVENA5CONVERSION_H
#define POST_PROCESSOR_DATA_MORVENA5CONVERSION_H

#include <string>

#include "base/Unit.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {
class Morvena5OutputData;
}

class DimOutp;
class Dim2DOutp;
class Dim3DOutp;
class Dim4DOutp;

/*! Conversions between read version-5 result records and data sets: a
    time series from a record of one value per time point (the first value
    of every data line), a profile from a record whose elements form one
    grid row or column, a field from one whose elements span an area, and a
    record from a time series for writing a version-5 result file.

    A record that does not fit its data set (an element number outside the
    element table, a data line longer than the element list, an element
    grid that names elements not in the output) fails its conversion with a
    text; nothing is thrown and nothing is written past the data set. Fields
    keep every time point of the record.
*/
namespace morvena5_conversion {

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

/*! Data-set kind of a record's layout: 0 gives 1 (time series), 1 gives 2
    (profile), 2 and 3 give 3 (field), anything else 0. */
int q5OutputKind(const Morvena5OutputData & record);

/*! "NONE", "MEAN", "INTEGRAL" for 0, 1, 2; empty otherwise. */
std::string timeTypeName(int type);
/*! The inverse; 3 for any other text. */
int timeTypeFromName(const std::string & name);
/*! "SINGLE", "MEAN", "INTEGRAL" for 0, 1, 2; empty otherwise. */
std::string spaceTypeName(int type);
int spaceTypeFromName(const std::string & name);
/*! The quantity a unit measures ("Time", "Coordinate", "Area", "Volume",
    "Velocity", "Mass", "Heat", "Volume content", "Volume flow",
    "Temperature", "Pressure"), by its base unit; empty for others. */
std::string quantityNameOfUnit(const ZBL::Unit & unit);

/*! Fills the series from the record; false with "Mismatch of x and y data
    count while change values" when times and data lines differ in number,
    or with a text when a data line holds no value. Unknown unit names give
    the unit "undefined". */
bool fromQ5(Dim2DOutp & series, const Morvena5OutputData & record, std::string & errorText);
/*! Fills the profile: times over the coordinates of the output's elements
    along its grid row (x) or column (y). False with a text for an element
    number outside the element table. */
bool fromQ5(Dim3DOutp & profile, const Morvena5OutputData & record, std::string & errorText);
/*! Fills the field over the output's grid region, y running opposite to
    the grid rows; every time point is kept. False with "Cannot display flux
    fields" for side outputs and with a text for a record whose element grid
    does not fit its element list or grid. */
bool fromQ5(Dim4DOutp & field, const Morvena5OutputData & record, std::string & errorText);
/*! The fromQ5() of the data set's kind (1, 2, 3) on the data set as its
    class; false (errorText empty) for another kind or class. */
bool dataSetFromQ5(DimOutp & dataSet, const Morvena5OutputData & record, std::string & errorText);
/*! As dataSetFromQ5(), with the values of \a record taken over by the data
    set without a copy where their layout is the data set's (a series of
    one value per output time, a profile of one value per element in every
    data line); the record is left without values then. A series takes the
    record's output times as well (the record is left without them). For
    owners that drop the record or read it again. */
bool dataSetFromQ5Taking(DimOutp & dataSet, Morvena5OutputData & record, std::string & errorText);

/*! A record of the series for writing: one element (number 0), the time
    and value units by name, QUANTITY the first word of the YTitle. */
bool toQ5(Morvena5OutputData & record, const Dim2DOutp & series);
/*! Profiles cannot be written as version-5 results: false, record unchanged. */
bool toQ5(Morvena5OutputData & record, const Dim3DOutp & profile);
/*! Fields cannot either: the record is cleared with TYPE FIELD; false. */
bool toQ5(Morvena5OutputData & record, const Dim4DOutp & field);

} // namespace morvena5_conversion

#endif // POST_PROCESSOR_DATA_MORVENA5CONVERSION_H
