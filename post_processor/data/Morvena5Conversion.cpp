/*
 * Converts version-5 output records into series, profile and field data sets, and a series back
 * into a record. The conversions from a record check it, fill values and axes, and then write
 * units, titles and modes into the header; a record that fails a check gives false and an error
 * text. Series and profiles can either copy from a const record or take over its storage when the
 * record is also passed as owner. The dataSetFromQ5 functions pick the conversion by the data
 * set's output type. After a taking call the record may have lost its times or values.
 */
#include "post_processor/data/Morvena5Conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "base/Exception.h"
#include "base/SharedValueBlock.h"
#include "base/StringUtils.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "results/Morvena5OutputData.h"

namespace morvena5_conversion {

namespace {

const char * const FILE_TYPE = "Morvena 5 Output file";

std::string trimmed(const std::string & text) {
    return ZBL::trim_copy(text, " \t\r\n");
}

/// The unit of a name; "undefined" when the unit list does not know it.
ZBL::Unit unitOrUndefined(const std::string & name) {
    try {
        return ZBL::Unit(trimmed(name));
    }
    catch (ZBL::Exception &) {
        return ZBL::Unit();
    }
}

/// "<left> m -  <right> m" of a coordinate range.
std::string rangeText(double from, double to) {
    return ZBL::val2string<double>(from) + " m -  " + ZBL::val2string<double>(to) + " m";
}

/// The header parameters that every conversion writes the same way.
void setCommonParameters(DimHeader & h, const Morvena5OutputData & r, const std::string & timeUnitName) {
    h.setParameter(DimHeader::FILE_TYPE, FILE_TYPE, false);
    h.setParameter(DimHeader::PROJECT, trimmed(r.m_projectFile.str()), false);
    h.setParameter(DimHeader::CUT_MODE, "AREA", false);
    h.setParameter(DimHeader::TIME_MODE, timeTypeName(r.m_timeType), false);
    h.setParameter(DimHeader::TIME_FORMAT, timeUnitName, false);
    h.setParameter(DimHeader::INTG_MODE, spaceTypeName(r.m_spaceType), false);
    h.setParameter(DimHeader::DATA_TYPE, "SCALAR", false);
}

/// A converted data set is named after the project whose output it holds.
void nameAfterProject(DimOutp & dataSet, const Morvena5OutputData & r) {
    dataSet.setName(r.m_projectFile.str());
    dataSet.setSourceText(r.m_projectFile.str());
}

/// The header parameters of a profile or a field over a grid of rectangles.
void setGridParameters(DimHeader & h, const Morvena5OutputData & r, const ZBL::Unit & timeUnit,
                       const ZBL::Unit & valueUnit)
{
    // A quantity "Temperature" with the unit K gives "Temperature in [K]". The unit's own name is
    // used here, not the text from the record.
    h.setParameter(DimHeader::Z_TITLE, trimmed(r.m_quantity) + " in [" + valueUnit.name() + "]", false);
    setCommonParameters(h, r, timeUnit.name());
    h.setParameter(DimHeader::DAT_FORMAT, "RECTANGLES", false);
    h.setParameter(DimHeader::X_GEOMETRY, "PLANE", false);
}

} // namespace


// Formats 2 and 3 both count as a field, although fromQ5() for a field refuses format 3. A kind of
// 3 therefore does not promise that the conversion succeeds.
int q5OutputKind(const Morvena5OutputData & record) {
    switch (record.m_dataFormat) {
        case 0 : return 1;
        case 1 : return 2;
        case 2 :
        case 3 : return 3;
        default : return 0;
    }
}


std::string timeTypeName(int type) {
    switch (type) {
        case 0 : return "NONE";
        case 1 : return "MEAN";
        case 2 : return "INTEGRAL";
        default : return std::string();
    }
}


// Inverse of timeTypeName() by trying its three names; the comparison is exact, so case matters.
// "INTEGRAL" gives 2, while an empty or unknown name gives 3, which timeTypeName() turns back into
// an empty string.
int timeTypeFromName(const std::string & name) {
    for (int t = 0; t < 3; ++t)
        if (name == timeTypeName(t))
            return t;
    return 3;
}


std::string spaceTypeName(int type) {
    switch (type) {
        case 0 : return "SINGLE";
        case 1 : return "MEAN";
        case 2 : return "INTEGRAL";
        default : return std::string();
    }
}


// Works like timeTypeFromName() but with this table's names: "SINGLE" gives 0 here, and "NONE", a
// valid time type, gives 3.
int spaceTypeFromName(const std::string & name) {
    for (int t = 0; t < 3; ++t)
        if (name == spaceTypeName(t))
            return t;
    return 3;
}


std::string quantityNameOfUnit(const ZBL::Unit & unit) {
    // The two arrays are parallel and the loop takes its length from UNITS alone, so a new unit
    // needs its name at the same index in NAMES.
    static const char * const UNITS[] = { "s", "m", "m2", "m3", "m/s", "kg", "J", "m3/m3", "m3/s", "K", "Pa" };
    static const char * const NAMES[] = { "Time", "Coordinate", "Area", "Volume", "Velocity", "Mass", "Heat",
                                          "Volume content", "Volume flow", "Temperature", "Pressure" };
    const unsigned int base = unit.baseUnitId();
    for (std::size_t k = 0; k < sizeof(UNITS) / sizeof(UNITS[0]); ++k) {
        try {
            // Base units are compared, not names, so a unit that shares its base with an entry
            // gets that entry's name. The first match wins. The try block sits inside the loop so
            // that one unknown entry skips only itself.
            if (ZBL::Unit(UNITS[k]).baseUnitId() == base)
                return NAMES[k];
        }
        catch (ZBL::Exception &) {
            // a unit the list does not hold names no quantity
        }
    }
    return std::string();
}


namespace {

/// The values of \a records turned into data set values where they lie
/// and given up by the records: the block that holds them, with one
/// reference for the caller; \a values receives where they are.
SharedValueBlock * takeAsDimValues(MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords & records, DimValue *& values) {
    // The count has to be read before takeValues(), after which the records no longer hold the
    // values.
    const std::size_t n = records.valueCount();
    double * data = nullptr;
    SharedValueBlock * block = records.takeValues(data);
    for (std::size_t i = 0; i < n; ++i) {
        double x;
        // The double is copied out before the DimValue is built over the same bytes. This relies
        // on a DimValue needing no more room than a double; a larger one would overwrite the next
        // number before it is read.
        std::memcpy(&x, data + i, sizeof x);
        new (data + i) DimValue(x);
    }
    // The storage now holds DimValue objects, so callers must go through this pointer and no
    // longer through data. std::launder makes the pointer valid for the objects newly created
    // there.
    values = std::launder(reinterpret_cast<DimValue *>(data));
    return block;
}

/// The \a n times of \a times turned into data set values where they lie
/// and given up by the vector (empty afterwards): the block that holds
/// them, with one reference for the caller; \a values receives where they
/// are.
SharedValueBlock * takeAsDimValues(std::vector<double> & times, std::uint32_t n, DimValue *& values) {
    // The vector is moved into the block, so the numbers are not copied. The loop below trusts n,
    // which must not exceed the vector's former size; seriesFromQ5() compares the two before it
    // calls.
    SharedValueBlock * block = SharedValueBlock::adopt(std::move(times));
    double * data = static_cast<double *>(block->data());
    for (std::uint32_t i = 0; i < n; ++i) {
        double x;
        std::memcpy(&x, data + i, sizeof x);
        new (data + i) DimValue(x);
    }
    values = std::launder(reinterpret_cast<DimValue *>(data));
    return block;
}

/// fromQ5() of a series; with \a owner (the record itself) its times and,
/// where they fit, its values are taken over.
bool seriesFromQ5(Dim2DOutp & series, const Morvena5OutputData & record, Morvena5OutputData * owner,
                  std::string & errorText) {
    errorText.clear();
    // the first value of every record, straight into the data set's storage
    const MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords & records = record.m_values;
    // Counts and loop variables below are 32 bits wide. Without this check 4294967296 records
    // would be cast to 0 and pass as an empty series.
    if (records.size() > UINT32_MAX) {
        errorText = "Mismatch of x and y data count while change values";
        return false;
    }
    const std::uint32_t n = static_cast<std::uint32_t>(records.size());
    // Only records of differing length need a look one by one; for uniform ones the loop ends at
    // once and the single width is tested below.
    for (std::uint32_t t = 0; t < n && !records.uniform(); ++t) {
        if (records.length(t) == 0) {
            errorText = "Data line " + std::to_string(t) + " of the output file holds no value";
            return false;
        }
    }
    if (n > 0 && records.uniform() && records.width() == 0) {
        errorText = "Data line 0 of the output file holds no value";
        return false;
    }
    // This is the last check that can fail, and it comes before anything is taken. A false return
    // therefore leaves both the record and the series as they were.
    if (record.m_timePoints.size() != n) {
        errorText = "Mismatch of x and y data count while change values";
        return false;
    }
    DimValueVector times;
    if (owner != nullptr && n > 0) {
        DimValue * taken = nullptr;
        // The owner is the same object as record, so record.m_timePoints is empty from here on.
        // Later code must use times and n instead. An empty series takes the copying branch.
        SharedValueBlock * block = takeAsDimValues(owner->m_timePoints, n, taken);
        times.shareBlock(taken, n, block);
        // Gives back the reference that takeAsDimValues() handed over. It must come after
        // shareBlock(), since the block could otherwise be gone before the vector shares it.
        block->release();
    }
    else {
        DimValueVector copy(record.m_timePoints.data(), n);
        times.swap(copy);
    }
    DimValueVector values;
    // The block can serve as the value vector only if it holds exactly one value per record. With
    // two values per record every second entry would be wrong, so such records go through the
    // copying branch, which picks each first value.
    if (owner != nullptr && n > 0 && records.uniform() && records.width() == 1) {
        DimValue * taken = nullptr;
        SharedValueBlock * block = takeAsDimValues(owner->m_values, taken);
        values.shareBlock(taken, n, block);
        block->release();
    }
    else {
        DimValueVector copy(n);
        DimValue * v = copy.data();
        // The values of all records lie in one array and start(t) is the index of record t's first
        // value in it. The check for empty records above is what makes that index valid for each
        // t.
        const double * all = records.data();
        for (std::uint32_t t = 0; t < n; ++t)
            v[t] = DimValue(all[records.start(t)]);
        values.swap(copy);
    }
    // a unit that the list does not know leaves it and the ones after it undefined
    ZBL::Unit timeUnit, valueUnit;
    try {
        timeUnit = ZBL::Unit(trimmed(record.m_timeUnit));
        valueUnit = ZBL::Unit(trimmed(record.m_valueUnit));
    }
    catch (ZBL::Exception &) {
    }
    // The titles below read the units back from the header, so the units have to be handed over
    // before they are written.
    series.takeValues(times, values, timeUnit, valueUnit);
    nameAfterProject(series, record);
    DimHeader & h = series.header();
    h.setParameter(DimHeader::PRESENTATION, "2D", false);
    h.setParameter(DimHeader::X_TITLE,
                   quantityNameOfUnit(h.xUnit()) + " in [" + h.xUnit().name() + "]", false);
    h.setParameter(DimHeader::Y_TITLE, trimmed(record.m_quantity) + " in [" + h.valueUnit().name() + "]", false);
    setCommonParameters(h, record, h.xUnit().name());
    // Replaces the trimmed project text that setCommonParameters() has just written with the
    // untrimmed one, so this line must stay after that call.
    h.setParameter(DimHeader::PROJECT, record.m_projectFile.str(), false);
    h.setParameter(DimHeader::DIMENSION, "D1X", false);
    return true;
}


/// fromQ5() of a profile; with \a owned (the record's values) they are
/// taken over where they fit.
bool profileFromQ5(Dim3DOutp & profile, const Morvena5OutputData & record,
                   MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords * owned, std::string & errorText) {
    errorText.clear();
    // Also guards the access to the first column just below.
    if (record.m_elementMatrix.empty()) {
        errorText = "Missing element grid in Q5-output";
        return false;
    }
    // a region one row high lies along x, otherwise along y
    const bool horizontal = record.m_elementMatrix[0].size() == 1;
    std::vector<double> coordinates;
    for (int n : record.m_nums) {
        // Element numbers index the geometry list directly. With 10 elements the numbers 0 to 9
        // pass, while -1 or 10 ends the conversion before the profile is touched.
        if (n < 0 || static_cast<std::size_t>(n) >= record.m_elementGeometry.size()) {
            errorText = "Error in Q5-output, ycoord.size too small";
            return false;
        }
        const auto & e = record.m_elementGeometry[static_cast<std::size_t>(n)];
        coordinates.push_back(horizontal ? e.x : e.y);
    }
    const std::uint32_t nt = static_cast<std::uint32_t>(record.m_timePoints.size());
    const std::uint32_t nc = static_cast<std::uint32_t>(coordinates.size());
    const MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords & records = record.m_values;
    // Taking over works only if the block is already a full matrix of nt rows by nc columns. With
    // 10 times and 4 elements that means 10 lines of exactly 4 values; a missing line or a fifth
    // value per line leads to the copying branch.
    if (owned != nullptr && nt > 0 && nc > 0 && records.size() == nt && records.uniform() && records.width() == nc) {
        // every data line holds one value per element: the lines are the rows
        DimValue * taken = nullptr;
        SharedValueBlock * block = takeAsDimValues(*owned, taken);
        try {
            DimValueMatrix rows(nt, nc, taken, block);
            block->release();
            profile.resizeTaking(rows);
        }
        catch (...) {
            block->release();
            throw;
        }
    }
    else {
        // The matrix always gets its full size from times and elements, whatever the data lines
        // hold. Times without a data line keep what resize() put there.
        profile.resize(nt, nc);
        // a data line may be shorter (a file still being written) or longer than the element list
        for (std::uint32_t t = 0; t < nt && t < records.size(); ++t) {
            const MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords::ConstRow line = records[t];
            // With 4 elements, a line of 3 values fills three cells and a line of 6 values gives
            // its first four.
            const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(line.size(), nc));
            DimValue * row = profile.values()[t].data();
            for (std::uint32_t k = 0; k < n; ++k)
                row[k] = DimValue(line[k]);
        }
    }
    // Only the values are ever taken from a profile's record, never its times, so m_timePoints can
    // still be read here in both branches.
    for (std::uint32_t t = 0; t < nt; ++t)
        profile.xValues().set(t, record.m_timePoints[t]);
    for (std::uint32_t k = 0; k < nc; ++k)
        profile.yValues().set(k, coordinates[k]);
    profile.selectAll();
    profile.updateExtremes();
    nameAfterProject(profile, record);

    DimHeader & h = profile.header();
    const ZBL::Unit timeUnit = unitOrUndefined(record.m_timeUnit);
    const ZBL::Unit valueUnit = unitOrUndefined(record.m_valueUnit);
    const ZBL::Unit metre("m");
    h.setXUnit(timeUnit);
    h.setXUnitAsRead(timeUnit);
    // In a profile the header's value unit belongs to the y axis, which is a location. The unit of
    // the measured quantity goes into the Z unit, unlike in a series, where it is the value unit
    // itself.
    h.setValueUnit(metre);
    h.setValueUnitAsRead(metre);
    h.setZUnit(valueUnit);
    h.setZUnitAsRead(valueUnit);
    h.setParameter(DimHeader::PRESENTATION, "3D", false);
    h.setParameter(DimHeader::X_TITLE, "Time in [" + timeUnit.name() + "]", false);
    h.setParameter(DimHeader::Y_TITLE, "Location in [" + metre.name() + "]", false);
    setGridParameters(h, record, timeUnit, valueUnit);
    h.setParameter(DimHeader::X_RANGE, rangeText(record.m_coordinateSelection.left, record.m_coordinateSelection.right),
                   false);
    h.setParameter(DimHeader::DIMENSION, "D1X", false);
    return true;
}


} // namespace


bool fromQ5(Dim2DOutp & series, const Morvena5OutputData & record, std::string & errorText) {
    return seriesFromQ5(series, record, nullptr, errorText);
}


bool fromQ5(Dim3DOutp & profile, const Morvena5OutputData & record, std::string & errorText) {
    return profileFromQ5(profile, record, nullptr, errorText);
}


bool fromQ5(Dim4DOutp & field, const Morvena5OutputData & record, std::string & errorText) {
    errorText.clear();
    // Exceptions from the steps below, including the one thrown for a bad element number, end as
    // an error text and false. The field may already be resized and partly filled by then, so its
    // content means nothing after a false.
    try {
        if (record.m_dataFormat == 3) {
            errorText = "Cannot display flux fields";
            return false;
        }
        const auto & grid = record.m_elementMatrix;
        if (grid.empty() || grid[0].empty()) {
            errorText = "Missing element grid in Q5-output";
            return false;
        }
        const std::uint32_t nx = static_cast<std::uint32_t>(grid.size());
        const std::uint32_t ny = static_cast<std::uint32_t>(grid[0].size());
        const std::uint32_t nt = static_cast<std::uint32_t>(record.m_timePoints.size());
        const std::size_t firstColumn = record.m_gridSelection.left;
        const std::size_t firstRow = record.m_gridSelection.top;
        // The element matrix is a cut out of the whole grid, and its column i is grid column
        // firstColumn + i. A selection that starts at 3 and is 5 columns wide needs at least 8 x
        // centres.
        if (firstColumn + nx > record.m_grid.xCenters.size() || firstRow + ny > record.m_grid.yCenters.size()) {
            errorText = "Element grid of the Q5-output exceeds its grid";
            return false;
        }
        // ny comes from the first column alone. A shorter column would be read past its end in the
        // cell loop.
        for (const std::vector<int> & column : grid) {
            if (column.size() != ny) {
                errorText = "Element grid of the Q5-output is not rectangular";
                return false;
            }
        }
        // position of every element number in the data lines, -1 when not output
        int largest = -1;
        for (int n : record.m_nums)
            largest = std::max(largest, n);
        // With m_nums 7, 2, 5 the largest is 7, so the table has 8 entries: position[7] is 0,
        // position[2] is 1, position[5] is 2 and the rest stay -1. If no elements are listed the
        // table is empty and largest stays -1, so the range check in the cell loop rejects any
        // element number.
        std::vector<int> position(static_cast<std::size_t>(largest + 1), -1);
        for (std::size_t p = 0; p < record.m_nums.size(); ++p)
            if (record.m_nums[p] >= 0)
                position[static_cast<std::size_t>(record.m_nums[p])] = static_cast<int>(p);

        field.resize(nx, ny, nt);
        for (std::uint32_t i = 0; i < nx; ++i)
            field.xValues().set(i, record.m_grid.xCenters[firstColumn + i]);
        // Rows are stored in reverse: with ny 4, grid row 0 goes to index 3 and row 3 to index 0.
        // The cell loop uses the same index for the values; changing only one of the two would
        // turn the picture upside down against its axis.
        for (std::uint32_t j = 0; j < ny; ++j)
            field.yValues().set(ny - 1 - j, record.m_grid.yCenters[firstRow + j]);
        for (std::uint32_t t = 0; t < nt; ++t)
            field.timeValues().set(t, record.m_timePoints[t]);
        // The data may have fewer lines than there are times; the remaining time steps are not
        // written here.
        for (std::uint32_t t = 0; t < nt && t < record.m_values.size(); ++t) {
            const MORVENA5_OUTPUT_FILE_FILTERS::ValueRecords::ConstRow line = record.m_values[t];
            DimValueMatrix & m = field.values()[t];
            for (std::uint32_t j = 0; j < ny; ++j) {
                for (std::uint32_t i = 0; i < nx; ++i) {
                    const int n = grid[i][j];
                    // -1 marks a cell without an element, which is no error; the cell keeps what
                    // resize() gave it.
                    if (n == -1)
                        continue;
                    // A number that the record does not list cannot be placed and ends the whole
                    // conversion. The range tests must come first, because the last one uses n as
                    // an index into position.
                    if (n < 0 || n > largest || position[static_cast<std::size_t>(n)] < 0)
                        throw std::out_of_range("tdvect out of range");
                    const std::size_t p = static_cast<std::size_t>(position[static_cast<std::size_t>(n)]);
                    // a short line (a file still being written) leaves its cells invalid
                    if (p < line.size())
                        m[i].set(ny - 1 - j, DimValue(line[p]));
                }
            }
        }
        field.selectAll();
        field.computeExtremes();
        nameAfterProject(field, record);

        DimHeader & h = field.header();
        const ZBL::Unit timeUnit = unitOrUndefined(record.m_timeUnit);
        const ZBL::Unit valueUnit = unitOrUndefined(record.m_valueUnit);
        const ZBL::Unit metre("m");
        h.setXUnit(metre);
        h.setXUnitAsRead(metre);
        // As in a profile, the value unit holds the unit of the y axis and the Z unit that of the
        // quantity. Time has its own T unit here because x is a location as well.
        h.setValueUnit(metre);
        h.setValueUnitAsRead(metre);
        h.setTUnit(timeUnit);
        h.setTUnitAsRead(timeUnit);
        h.setZUnit(valueUnit);
        h.setZUnitAsRead(valueUnit);
        h.setParameter(DimHeader::PRESENTATION, "4D", false);
        h.setParameter(DimHeader::T_TITLE, "Time in [" + timeUnit.name() + "]", false);
        h.setParameter(DimHeader::X_TITLE, "Location in [" + metre.name() + "]", false);
        h.setParameter(DimHeader::Y_TITLE, "Location in [" + metre.name() + "]", false);
        setGridParameters(h, record, timeUnit, valueUnit);
        h.setParameter(DimHeader::Y_GEOMETRY, "PLANE", false);
        const auto & c = record.m_coordinateSelection;
        h.setParameter(DimHeader::X_RANGE, rangeText(c.left, c.right), false);
        h.setParameter(DimHeader::Y_RANGE, rangeText(c.top, c.bottom), false);
        h.setParameter(DimHeader::DIMENSION, "D2", false);
        return true;
    }
    catch (std::exception & e) {
        errorText = e.what();
        return false;
    }
}


namespace {

// Shared core of the two public functions, where a null owner means copying. Fields are copied in
// either case. If the type number and the class of the data set disagree, or the type is not 1 to
// 3, the result is false with an empty error text.
bool dataSetFromQ5(DimOutp & dataSet, const Morvena5OutputData & record, Morvena5OutputData * owner,
                   std::string & errorText) {
    errorText.clear();
    switch (dataSet.outputType()) {
        case 1 : {
            Dim2DOutp * s = dynamic_cast<Dim2DOutp *>(&dataSet);
            return s != nullptr && seriesFromQ5(*s, record, owner, errorText);
        }
        case 2 : {
            Dim3DOutp * p = dynamic_cast<Dim3DOutp *>(&dataSet);
            return p != nullptr && profileFromQ5(*p, record, owner != nullptr ? &owner->m_values : nullptr, errorText);
        }
        case 3 : {
            Dim4DOutp * f = dynamic_cast<Dim4DOutp *>(&dataSet);
            return f != nullptr && fromQ5(*f, record, errorText);
        }
        default :
            return false;
    }
}

} // namespace


bool dataSetFromQ5(DimOutp & dataSet, const Morvena5OutputData & record, std::string & errorText) {
    return dataSetFromQ5(dataSet, record, nullptr, errorText);
}


// The record is passed twice, once to read and once to give up its storage. A series gives up its
// times and, with one value per record, its values; a profile at most its values; a field nothing.
// The remaining members stay readable.
bool dataSetFromQ5Taking(DimOutp & dataSet, Morvena5OutputData & record, std::string & errorText) {
    return dataSetFromQ5(dataSet, record, &record, errorText);
}


bool toQ5(Morvena5OutputData & record, const Dim2DOutp & series) {
    record.clear();
    record.m_type = Morvena5OutputData::OT_FIELD;
    record.m_timeUnit = series.header().xUnit().name();
    record.m_valueUnit = series.header().valueUnit().name();
    record.m_timePoints.clear();
    record.m_values.clear();
    record.m_timePoints.reserve(series.size());
    // Each time step becomes a record of one value, the form whose storage seriesFromQ5() can take
    // over unchanged.
    record.m_values.reserve(series.size(), 1);
    for (std::uint32_t i = 0; i < series.size(); ++i) {
        record.m_timePoints.push_back(series.xValueAsDouble(i));
        const double v = series.valueAsDouble(i);
        record.m_values.append(&v, &v + 1);
    }
    // The single value of each record belongs to element 0, so the list holds just that number.
    record.m_nums.assign(1, 0);
    record.m_projectFile = series.name();
    // the title the version-4 file would have: a series built from arrays
    // has none of its own, and a result without a quantity is not read
    const std::string title = ZBL::trim_copy(series.fileHead().value(DimHeader::Y_TITLE), " \t\r\n");
    // Keeps only the first word of the title: "Temperature in [K]" gives "Temperature". A title of
    // one word has no blank, so substr() up to npos keeps it whole, and an empty title stays
    // empty.
    const std::string::size_type end = title.find_first_of(" \t\r\n");
    record.m_quantity = title.substr(0, end);
    // A header without a known mode gives 3 here and for the space type, which the name functions
    // show as empty text.
    record.m_timeType = timeTypeFromName(series.header().value(DimHeader::TIME_MODE));
    record.m_spaceType = spaceTypeFromName(series.header().value(DimHeader::INTG_MODE));
    record.m_binary = false;
    return true;
}


bool toQ5(Morvena5OutputData &, const Dim3DOutp &) {
    return false;
}


bool toQ5(Morvena5OutputData & record, const Dim4DOutp &) {
    record.clear();
    record.m_type = Morvena5OutputData::OT_FIELD;
    return false;
}

} // namespace morvena5_conversion
