#ifndef POST_PROCESSOR_DATA_DIM2DOUTP_H
#define POST_PROCESSOR_DATA_DIM2DOUTP_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimValueVector.h"
#include "post_processor/data/T2DSelection.h"
#include "post_processor/data/XyVector.h"

/*! A time series (data-set kind 1): one value per time point.

    Values are held in the value unit of the header and, beside them, as a
    copy converted into its SI base unit. Reading values in another unit of
    the same quantity switches the value unit and converts from the SI copy;
    a unit of another quantity is refused (UnitConversionError). Invalid
    values stay invalid through every conversion, and they are gaps in the
    extremes, the mean and the integral.

    Binary form (version 8): version, header, name, source text (sized
    texts), point count, reserved, inChart, modified, the selection (four
    index pairs), the reserved block (byte 1, byte 0, 2 padding bytes,
    int32 1, int32 0), two reserved flags, the chart indices, time and value
    of each point (9 bytes each), the creator.
*/
namespace DATAIO { class DataIO; }

class Dim2DOutp : public DimOutp {
public:
    class RangeError : public std::logic_error {
    public:
        explicit RangeError(const std::string & text) : std::logic_error(text) {}
    };
    class UnitConversionError : public std::logic_error {
    public:
        explicit UnitConversionError(const std::string & text) : std::logic_error(text) {}
    };
    class ReadError : public std::logic_error {
    public:
        explicit ReadError(const std::string & text) : std::logic_error(text) {}
    };

    /*! The data-set version serialize() writes. */
    static const std::int32_t VERSION = 8;

    /*! \a n invalid points. */
    explicit Dim2DOutp(std::uint32_t n = 0);
    /*! No points and a copy of \a header (before deserialize()). */
    explicit Dim2DOutp(const DimHeader & header);
    /*! A new id, copies of points, selection and settings, and a creator
        cloned for the copy. */
    Dim2DOutp(const Dim2DOutp & other);
    /*! From two unit vectors (sorted by time with \a sort); the creator is
        a Creator2DFromArray of both. RangeError "x and y-range has not the
        same size" when their sizes differ. */
    Dim2DOutp(const ZBL::UnitVector & x, const ZBL::UnitVector & y, const std::string & name, bool sort);
    Dim2DOutp & operator=(const Dim2DOutp &) = delete;
    ~Dim2DOutp() override;

    // --- DimOutp ---

    std::uint32_t size() const override { return m_times.size(); }
    bool isAllSelected() const override { return isWholeRangeSelected(); }
    void selectAll() override { resetSelection(); }
    DimValue minValue() const override;
    DimValue maxValue() const override;
    DimValue minX() const override { return minXValue(); }
    DimValue maxX() const override { return maxXValue(); }
    /*! Reads the body lines "time value" of a text whose head is \a header;
        a point with a valid time and an invalid value is kept. 6 for a line
        whose time is no number, 10 for a text of head lines only. A new
        version-4 file creator is attached on success. */
    int readAscii(const std::string & fileName, clib::Notification * notification,
                  int lineCount, int headLineCount, const DimHeader & header, std::istream & in) override;
    void serialize(std::ostream & out) const override;
    /*! Reads every version up to 8; throws DimOutp::read_error for a
        damaged buffer (counts that the buffer cannot hold, a selection
        outside the points, an early end). */
    void deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                     clib::Notification * notification) override;
    bool isEqual(const DimOutp & other) const override { return equals(other); }

    bool isWholeRangeSelected() const;
    void resetSelection();
    /*! Takes the points, header and units of \a other, a copy of this series
        read again elsewhere (\a other keeps this series' old points); this
        series keeps its id, name, creator and chart indices, and its
        selection covers all points afterwards. */
    void takePointsOf(Dim2DOutp & other);
    DimValue minXValue() const;
    DimValue maxXValue() const;
    bool equals(const DimOutp & other) const;

    // --- files ---

    /*! Reads a version-4 time-series file (through a cleaned private copy):
        0, or 1 (no time-series head), 10 (head lines only), 6 (a time that
        is no number), 5 (a value that is no number). With \a attachCreator
        a new version-4 file creator replaces the current one on success; a
        file creator that re-reads its file passes false and keeps itself. */
    int readQ4(const std::string & fileName, bool attachCreator = true);
    /*! Writes the version-4 file: head lines, then "time value " lines.
        1 on success; 0 with the reason in \a errorText when the file cannot
        be written (an existing file then stays as it was). */
    int write(const std::string & fileName, std::string * errorText = nullptr) const;
    /*! TecPlot point export of the points whose time and value are valid. */
    int exportTecPlot(const std::string & fileName, std::string * errorText = nullptr) const;
    /*! Fills the series from a version-6 result (one value per time point,
        the first value of each); false when \a container is null, has no
        time points or its values cannot be read. With \a takeTimes the
        container's time points are given up on the way (also when the
        values then fail), so that the times and the values of the series
        exist no more than once each besides the data set's: for owners that
        drop them afterwards. */
    bool fromQ6(DATAIO::DataIO * container, bool takeTimes = false);
    /*! Fills the series from the data section of the version-6 result
        whose header \a container has read (text with one value per time
        point, or binary: the first value of each record), as fromQ6()
        fills it after DataIO::read(), but in one pass over the file
        straight into the data set's storage: the container keeps neither
        texts, times nor values (see DataIO::readSeries()). Returns the
        number of time points; 0 (the data set unchanged) when there are
        none or a value cannot be read. Throws what DataIO::read() throws
        for a time that cannot be read (the data set unchanged). */
    std::size_t fromQ6Text(DATAIO::DataIO * container);
    /*! The common end of every successful file read: the header's file time,
        units, SI copy and selection, and (with \a attachCreator) a new file
        creator of \a fileKind for \a fileName. Returns 0. */
    int finishFileRead(const std::string & fileName, int fileKind, bool attachCreator);
    /*! Replaces the points by \a times and \a values (same size). */
    void takePoints(DimValueVector & times, DimValueVector & values);

    // --- filling ---

    /*! \a n invalid points; the base part is reset, kind 1. */
    void resize(std::uint32_t n);
    /*! Times and values (valid) and both units from the vectors; false
        (nothing changed) when their sizes differ. */
    bool setFromUnitVectors(const ZBL::UnitVector & x, const ZBL::UnitVector & y);
    /*! RangeError "x and y-range has not the same size" when the sizes
        differ; with \a sort the points are ordered by time (stable). */
    bool setValues(const DimValueVector & times, const DimValueVector & values,
                   const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, bool sort);
    /*! As setValues() without sorting, taking the entries of \a times and
        \a values instead of copying them (both are left empty). */
    bool takeValues(DimValueVector & times, DimValueVector & values,
                    const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit);
    /*! As setValues() with valid numbers; false when the sizes differ. */
    bool setFromVectors(const std::vector<double> & times, const std::vector<double> & values,
                        const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, bool sort);

    // --- access ---

    /*! False with two invalid values when \a i is no point. */
    bool point(std::uint32_t i, DimValue & time, DimValue & value, const ZBL::Unit & unit);
    /*! RangeError "Index out of Range in Dim2DOutp" when \a i is no point. */
    DimValue xValue(std::uint32_t i) const;
    double xValueAsDouble(std::uint32_t i) const { return xValue(i).value(); }
    DimValue value(std::uint32_t i) const;
    double valueAsDouble(std::uint32_t i) const { return value(i).value(); }
    /*! The value in \a unit ("undefined": the value unit); switches the
        value unit. UnitConversionError for a unit of another quantity. */
    DimValue valueAt(std::uint32_t i, const ZBL::Unit & unit);
    double valueInUnit(std::uint32_t i, const ZBL::Unit & unit) { return valueAt(i, unit).value(); }
    bool setXValue(std::uint32_t i, const DimValue & time);
    /*! Stores \a value given in \a unit ("undefined": the value unit),
        converted into the value unit and into the SI unit. False when \a i
        is no point; UnitConversionError "Cannot convert into <unit> (SI:
        <SI unit>)" for a unit of another quantity. */
    bool setValue(std::uint32_t i, const DimValue & value, const ZBL::Unit & unit);
    bool setPoint(std::uint32_t i, const DimValue & time, const DimValue & value, const ZBL::Unit & unit);
    bool setPoint(std::uint32_t i, double time, double value, const ZBL::Unit & unit);
    bool isEmpty() const { return m_times.size() == 0; }
    LibMatrix::xyVector toXYVector() const;

    const DimValueVector & times() const { return m_times; }
    const DimValueVector & values() const { return m_values; }
    /*! The values in the SI unit; made from the values when first asked
        for after a fill (see makeSICopy()). */
    const DimValueVector & siValues() const { materializeSICopy(); return m_siValues; }

    // --- selection ---

    const T2DSelection & selection() const { return m_selection; }
    T2DSelection & selection() { return m_selection; }
    /*! Both indices clamped to the last point and ordered. */
    void setSelection(std::uint32_t first, std::uint32_t last);
    void setSelection(const T2DSelection & other);
    /*! False when t0 > t1; otherwise selects from t0 to t1. */
    bool setSelectionByTime(const DimValue & t0, const DimValue & t1);

    // --- statistics over the points a..e ---

    /*! Time-weighted mean; segments with an invalid end are gaps. False for
        an empty series, e beyond the points or no valid segment. */
    bool timeWeightedMean(std::uint32_t a, std::uint32_t e, double & mean) const;
    /*! Trapezoidal integral over time; gaps as in timeWeightedMean(). */
    bool integral(std::uint32_t a, std::uint32_t e, double & result) const;

    // --- units ---

    void updateUnitsDefined();
    bool unitsDefined() const { return m_unitsDefined; }
    bool isSorted() const;
    /*! Rebuilds the SI copy of the values. The copy is made when it is
        first used (siValues(), a change of the value unit, setValue()),
        from the values and units of this moment: a series that is only
        shown in its own unit holds its values once. */
    void makeSICopy();
    /*! Makes \a unit the value unit, converting from the SI copy. */
    void changeValueUnit(const ZBL::Unit & unit);

    /*! The header as the version-4 time-series files write it, so that
        readQ4() takes whatever the series was made from: the lines
        "FileType" to "IntgMode" all present (empty where the header has
        none), no profile or field lines, and a missing or blank title made
        from the unit: "Time in [h]" (an x unit that is no time: "X-Value
        in [C]") and the name of the series without folder and extension
        (else "Value") followed by " in [W/m2]". A series built from arrays
        keeps no titles of its own; its file would otherwise have no head
        (and an approximation's no model lines). */
    DimHeader fileHead() const;

protected:
    /*! What the first part of a series' binary form told a reader. */
    struct SeriesHead {
        std::int32_t    version = 0;
        bool            headerRead = false;
        std::int32_t    count = 0;
        T2DSelection    selection{nullptr};
    };
    /*! Fields 1 to 14 of the binary form with data-set \a version. */
    void writeSeriesHead(std::ostream & out, std::int32_t version) const;
    /*! Step 1 of a read: the data-set version (and, stored after it, the
        header) or the version the caller read. */
    void readSeriesVersion(std::istream & in, int bufferVersion, const HeaderInformation & info,
                           SeriesHead & head);
    /*! Fields 3 to 14: names (with terminator below \a terminatorBelow),
        the point count (read_error when fewer than count points of
        \a pointBytes bytes fit into the rest of the buffer), flags,
        selection, reserved fields and chart indices. */
    void readSeriesFields(std::istream & in, std::int32_t terminatorBelow, std::int64_t pointBytes,
                          SeriesHead & head);
    /*! The header stored after the chart indices (old versions). */
    void readLateHeader(std::istream & in, int bufferVersion, const SeriesHead & head);
    /*! read_error when the stored selection does not lie inside the
        \a count points. */
    static void checkStoredSelection(const T2DSelection & selection, std::int32_t count);
    /*! The common end of a read: the sort state, units, SI copy and the
        stored selection. */
    void finishSeriesRead(const SeriesHead & head);
    DimValueVector & timesForFill() { return m_times; }
    DimValueVector & valuesForFill() { materializeSICopy(); return m_values; }

private:
    /*! The units of a series from \a container: the time unit the
        result names when it is one of time, days otherwise. */
    static void q6Units(const DATAIO::DataIO & container, ZBL::Unit & timeUnit, ZBL::Unit & valueUnit);
    /*! Takes \a t and \a v as the points of a series from \a container
        and sets up the header. */
    void finishQ6Fill(const DATAIO::DataIO & container, const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit,
                      DimValueVector & t, DimValueVector & v);
    /*! The common end of the fill operations. */
    void finishFill(bool withUnits);
    void setUnits(const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit);
    /*! Extreme of \a v over the selected range (invalid entries skipped). */
    DimValue selectedExtreme(const DimValueVector & v, bool maximum) const;
    /*! \a v converted from \a from into \a to; invalid values unchanged. */
    static DimValue converted(const DimValue & v, const ZBL::Unit & from, const ZBL::Unit & to);
    /*! Makes the SI copy that makeSICopy() left to be made. */
    void materializeSICopy() const;
    /*! Sums over the valid segments of a..e. */
    bool segmentSums(std::uint32_t a, std::uint32_t e, double & weighted, double & span) const;

    DimValueVector  m_times;
    DimValueVector  m_values;
    mutable DimValueVector  m_siValues;
    /// The SI copy is still to be made from m_values, converted from
    /// m_siFrom into m_siTo when m_siConvert.
    mutable bool    m_siPending = false;
    bool            m_siConvert = false;
    ZBL::Unit       m_siFrom;
    ZBL::Unit       m_siTo;
    T2DSelection    m_selection;
    bool            m_reservedFlag1 = false;
    bool            m_reservedFlag2 = false;
    bool            m_unitsDefined = false;
    mutable bool    m_sortChecked = false;
    mutable bool    m_sorted = false;
    unsigned char   m_reservedByte1 = 1;
    unsigned char   m_reservedByte2 = 0;
    std::int32_t    m_reservedInt1 = 1;
    std::int32_t    m_reservedInt2 = 0;
};

#endif // POST_PROCESSOR_DATA_DIM2DOUTP_H
