#ifndef POST_PROCESSOR_DATA_DIM3DOUTP_H
#define POST_PROCESSOR_DATA_DIM3DOUTP_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimValueMatrix.h"
#include "post_processor/data/DimValueVector.h"

class Dim2DOutp;
namespace DATAIO {
class DataIO;
class GeoFile;
}

/*! The selected index ranges of a profile and the axis values at their ends. */
struct ProfileSelection {
    std::uint32_t   xFirst = 0;
    std::uint32_t   xLast = 0;
    std::uint32_t   yFirst = 0;
    std::uint32_t   yLast = 0;
    DimValue        xFirstValue;
    DimValue        xLastValue;
    DimValue        yFirstValue;
    DimValue        yLastValue;
};

/*! A profile (data-set kind 2): the values of one quantity over two axes,
    one value for every pair of indices. From a result file the x axis holds
    the output times and the y axis the positions of the cells along the
    output's grid direction.

    The profile keeps a selection of index ranges on both axes and six
    extremes over it, cached: the selected-extreme accessors recompute them
    when a selection change made them stale, while minX(), maxX(), minValue()
    and maxValue() return the cached values as they stand (the chart asks
    them on every redraw). Because the chart's value axis of a profile is its
    y axis, minValue() and maxValue() are the extremes of the selected y
    coordinates; the extremes of the values are selectedMinValue() and
    selectedMaxValue().

    Binary form (version 6): version, header, name and source text (sized
    texts), xCount, yCount, reserved, inChart, modified, the selection (four
    uint32 indices, four values of 16 bytes: double, flag, 7 zero bytes),
    chart indices, x values, y values, the values row by row (9 bytes each),
    the six extremes (16 bytes each), the global-MaxMin flag, the creator.
*/
class Dim3DOutp : public DimOutp {
public:
    /*! Out-of-range indices of the element access operations. */
    class OutpRangeError : public std::out_of_range {
    public:
        explicit OutpRangeError(const std::string & text) : std::out_of_range(text) {}
    };

    /*! The data-set version serialize() writes. */
    static const std::int32_t VERSION = 6;

    /*! Empty axes and values with a copy of \a header (before deserialize()). */
    explicit Dim3DOutp(const DimHeader & header);
    /*! \a xCount × \a yCount invalid values, all selected, extremes a valid 0.0. */
    Dim3DOutp(std::uint32_t xCount, std::uint32_t yCount);
    /*! A new id, copies of everything and a creator cloned for the copy. */
    Dim3DOutp(const Dim3DOutp & other);
    Dim3DOutp & operator=(const Dim3DOutp &) = delete;
    ~Dim3DOutp() override;

    // --- DimOutp ---
    std::uint32_t size() const override { return xCount(); }
    bool isAllSelected() const override;
    /*! Selects both whole axes; fails (selection unchanged) with an empty axis. */
    void selectAll() override { selectWhole(); }
    /*! Cached extremes as they stand: minValue()/maxValue() of the y axis. */
    DimValue minValue() const override { return m_cachedMinY; }
    DimValue maxValue() const override { return m_cachedMaxY; }
    DimValue minX() const override { return m_cachedMinX; }
    DimValue maxX() const override { return m_cachedMaxX; }
    /*! Reads the body of a version-4 profile (from the NumValues line on)
        whose head the caller has read into \a header; \a lineCount 0: the
        body ends at the first empty line. Codes as readQ4() (not 1); a new
        version-4 file creator is attached on success. */
    int readAscii(const std::string & fileName, clib::Notification * notification, int lineCount,
                  int headLineCount, const DimHeader & header, std::istream & in) override;
    void serialize(std::ostream & out) const override;
    /*! Reads versions 0 to 6. Throws DimOutp::read_error for a damaged
        buffer (an early end, counts the buffer cannot hold, a selection
        outside the axes) and passes on the errors of the header and the
        creator factory. */
    void deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                     clib::Notification * notification) override;
    /*! Another profile with the same name, axes and values. */
    bool isEqual(const DimOutp & other) const override;

    /*! Copies everything of \a other and installs a clone of its creator
        bound to this profile. */
    virtual Dim3DOutp & assign(const Dim3DOutp & other);

    // --- files ---
    /*! Reads a version-4 profile file (through a cleaned private copy): 0,
        or 1 (no profile head), 12 (NumValues 1 or less), 11 (one x line or
        none), 7 (a y value missing or "NaN"; the "NaN" at the head of the y
        line is the table's corner and not checked), 6 (an x value missing
        or "NaN"), 8 (a value missing; "NaN" is kept as invalid). Lines that
        the file does not have stay invalid. With \a attachCreator a new
        version-4 file creator replaces the current one on success; a file
        creator that re-reads its file passes false and keeps itself. */
    int readQ4(const std::string & fileName, clib::Notification * notification, bool attachCreator = true);
    /*! Reads the y line and the x lines into the sized profile; 0, 7, 6 or 8. */
    int readValues(clib::Notification * notification, std::istream & in);
    /*! The number after the first word of \a line when that word contains
        "NumValues"; 0 otherwise. */
    static int numValuesOfLine(const std::string & line);
    /*! Writes the version-4 file: head, an empty line, "NumValues=\t" and
        the y count, "NaN " and the y values, one line per x value with its
        row. 1 on success; 0 with the reason in \a errorText when the file
        cannot be written or the head names no geometry (the file could not
        be read back); an existing file then stays as it was. */
    int write(const std::string & fileName, std::string * errorText = nullptr) const;
    /*! TecPlot point export (x runs fastest; an invalid value is written
        as the largest double). 1, or 0 with \a errorText. */
    int exportTecPlot(const std::string & fileName, std::string * errorText = nullptr) const;
    /*! Fills the profile from a version-6 result whose output extends along
        one grid direction: times over the cell centres of that direction.
        False (nothing changed) without result, geometry or time points, and
        when a result element is not in the geometry's element table or lies
        outside its grid (reported as an error). False with an empty profile
        when a time point's values cannot be read; the creator is never
        touched. Another grid kind gives true with only invalid values. */
    bool fromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry);
    /*! As fromQ6() after DataIO::read(), for a version-6 result (text or
        binary) whose header \a result has read (and whose data format is
        determined): the file is read once, its lines parsed or its records
        copied straight into the profile's storage (DataIO::readRecords()), and
        the container keeps only the time points (no texts, no values).
        1 when filled, 0 when fromQ6() would give false (with the same
        messages and the same profile); -1 (nothing read, nothing changed,
        nothing reported) for a result that does not fit its geometry,
        which fromQ6() after a full read() then reports. Throws what
        DataIO::read() throws for a time that cannot be read (the profile
        unchanged). */
    /*! \a reason, when given, receives the reader's reason for a 0 (its
        messages, oldest first), which no message handler is told of. */
    int fromQ6Text(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, std::string * reason = nullptr);

    // --- size and access ---
    /*! Replaces axes and values by \a xCount × \a yCount invalid entries;
        everything selected, extremes a valid 0.0 (not marked valid),
        global MaxMin off, kind 2. */
    void resize(std::uint32_t xCount, std::uint32_t yCount);
    /*! As resize() to the size of \a values, whose entries become the
        values (\a values is left empty) instead of invalid ones. */
    void resizeTaking(DimValueMatrix & values);
    std::uint32_t xCount() const { return m_xValues.size(); }
    std::uint32_t yCount() const { return m_yValues.size(); }
    DimValue xValue(std::uint32_t i) const;
    DimValue yValue(std::uint32_t j) const;
    double xValueAsDouble(std::uint32_t i) const;
    double yValueAsDouble(std::uint32_t j) const;
    DimValue value(std::uint32_t i, std::uint32_t j) const;
    const DimValueVector & xValues() const { return m_xValues; }
    const DimValueVector & yValues() const { return m_yValues; }
    const DimValueMatrix & values() const { return m_values; }
    /*! The axes and values for filling; callers keep the sizes consistent
        (values: xCount rows of yCount entries) and end with selectAll()
        and updateExtremes(). */
    DimValueVector & xValues() { return m_xValues; }
    DimValueVector & yValues() { return m_yValues; }
    DimValueMatrix & values() { return m_values; }
    /*! False when an index is out of range; otherwise stores the value and
        updates the extremes. */
    bool setValue(std::uint32_t i, std::uint32_t j, const DimValue & v);
    /*! Width of x cell i times width of y cell j. Where an axis holds cell
        boundaries there is one width fewer than entries; its last cell then
        takes the width of the cell before it. */
    double cellArea(std::uint32_t i, std::uint32_t j) const;
    /*! Summed widths of x cells x1..x2 times those of y cells y1..y2, with
        the last cell's width as in cellArea. */
    double rangeArea(std::uint32_t x1, std::uint32_t x2, std::uint32_t y1, std::uint32_t y2) const;
    /*! Width-weighted mean of the block (invalid values count with their
        stored number); a block of one row or column has no range area and
        fails with OutpRangeError. */
    double areaMean(std::uint32_t x1, std::uint32_t x2, std::uint32_t y1, std::uint32_t y2) const;

    // --- selection ---
    const ProfileSelection & selection() const { return m_selection; }
    std::uint32_t selectionXFirst() const { return m_selection.xFirst; }
    std::uint32_t selectionXLast() const { return m_selection.xLast; }
    std::uint32_t selectionYFirst() const { return m_selection.yFirst; }
    std::uint32_t selectionYLast() const { return m_selection.yLast; }
    /*! Takes the record as it is (no test; the extremes stay as marked). */
    void setSelectionRecord(const ProfileSelection & record) { m_selection = record; }
    /*! False (nothing changed) when an index is not below its axis' count;
        first > last is accepted. */
    bool setSelection(std::uint32_t xFirst, std::uint32_t xLast, std::uint32_t yFirst, std::uint32_t yLast);
    /*! setSelection() of both whole axes. */
    bool selectWhole();
    /*! Selects from the first x value not below \a from to the first one,
        from there on, not below \a to (the last when none is); false when
        from > to. OutpRangeError on a profile without x values. */
    bool setXSelectionByValue(const DimValue & from, const DimValue & to);
    bool setYSelectionByValue(const DimValue & from, const DimValue & to);

    // --- extremes ---
    void updateExtremes();
    bool extremesValid() const { return m_extremesValid; }
    DimValue selectedMaxX();
    DimValue selectedMinX();
    DimValue selectedMaxY();
    DimValue selectedMinY();
    DimValue selectedMaxValue();
    DimValue selectedMinValue();
    bool useGlobalMaxMin() const { return m_useGlobalMaxMin; }
    void setUseGlobalMaxMin(bool use) { m_useGlobalMaxMin = use; }

    // --- cuts (targets are overwritten) ---
    /*! Kind 1: the values at x index \a index over y; kind 2: at y index
        \a index over x. 0 for another kind (target untouched) or an index
        beyond the axis (target header already replaced); 1 on success. */
    int cutPoint(Dim2DOutp & target, int kind, std::uint32_t index) const;
    /*! Minimum, maximum and mean over the selected x range for every
        selected y index. Always 1. */
    int cutMin(Dim2DOutp & target) const;
    int cutMax(Dim2DOutp & target) const;
    int cutMean(Dim2DOutp & target) const;
    /*! The three statistics at once; kind 1 over x (for every selected y),
        kind 2 over y (for every selected x). 0 for another kind. */
    int cutStatistics(Dim2DOutp & minimum, Dim2DOutp & maximum, Dim2DOutp & mean, int kind) const;
    /*! The rows and columns of the two index lists (null or fewer than two
        entries: all). False when a list is longer than its axis. */
    bool cutSelection(Dim3DOutp & target, const std::vector<unsigned int> * xIndices,
                      const std::vector<unsigned int> * yIndices) const;

    /*! Keeps at most \a maxCount x entries (rows 0, s, 2s, ...). */
    void thinOutX(std::uint32_t maxCount);
    void thinOutY(std::uint32_t maxCount);

    /*! Same sizes, name, axes and values. */
    bool differsFrom(const Dim3DOutp & other) const;

private:
    /*! Summed widths of the cells first..last of \a axis; the last cell of an
        axis of boundaries, which has no width of its own, takes that of the
        cell before it. */
    static double axisWidth(const DimValueVector & axis, std::uint32_t first, std::uint32_t last);

    /*! The values of every time point read already (fromQ6Text()): the
        profile's rows, or a failure to read them. */
    struct ReadRows {
        DimValueMatrix *    rows;
        bool                failed;
    };
    /*! fromQ6(), the values taken from \a read instead of the container
        when given. */
    bool fillFromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, const ReadRows * read);
    /*! The end of a successful version-4 read: file time, whole selection,
        extremes, the finished notice and (with \a attachCreator) the file's
        creator. */
    int finishRead(const std::string & fileName, clib::Notification * notification, bool attachCreator);
    /*! The common part of the three single statistics cuts. */
    int cutOneStatistic(Dim2DOutp & target, int statistic) const;
    /*! Header of a cut target: a copy of this one, "2D", "Point", the
        geometry parameters of the cut-away direction cleared. */
    void prepareCutHeader(DimHeader & target) const;
    /*! The name of a cut: \a label before the last "." of the name. */
    std::string cutName(const std::string & label) const;
    /*! Fills the time series from \a abscissa and \a ordinate and completes it. */
    void fillSeries(Dim2DOutp & target, const DimValueVector & abscissa, const DimValueVector & ordinate) const;
    /*! Resets extremes, flags, selection and kind after a resize. */
    void resetAfterResize();

    ProfileSelection    m_selection;
    DimValue            m_cachedMaxX;
    DimValue            m_cachedMinX;
    DimValue            m_cachedMaxY;
    DimValue            m_cachedMinY;
    DimValue            m_cachedMaxValue;
    DimValue            m_cachedMinValue;
    bool                m_useGlobalMaxMin = false;
    bool                m_extremesValid = false;
    DimValueVector      m_xValues;
    DimValueVector      m_yValues;
    DimValueMatrix      m_values;
};

/*! The 16-byte in-memory form of a value inside the selection records and
    the extremes of the binary forms: the double, the flag byte, 7 zero
    bytes. */
void writeValueRecord16(std::ostream & out, const DimValue & v);
/*! Reads it back; DimOutp::read_error "Data set buffer incomplete" at an
    early end. */
DimValue readValueRecord16(std::istream & in);

/*! The data-set version at the start of a profile's or field's binary
    form (below buffer version 320: 0) and, when it is stored there, the
    header into \a d; \a headerRead tells whether the header was read.
    With a reading information that gives the version, nothing is read. */
std::int32_t readDataSetVersion(DimOutp & d, std::istream & in, int bufferVersion, const HeaderInformation & info,
                                bool & headerRead);
/*! Name and source text of a data set (sized texts, with terminator below
    version 6); DimOutp::read_error for a damaged text. */
void readDataSetNames(DimOutp & d, std::istream & in, std::int32_t version);
/*! Whether a stored selection index fits an axis of \a count entries (0 on
    an empty axis). */
bool selectionIndexFits(std::uint32_t index, std::uint32_t count);

#endif // POST_PROCESSOR_DATA_DIM3DOUTP_H
