#ifndef POST_PROCESSOR_DATA_DIM4DOUTP_H
#define POST_PROCESSOR_DATA_DIM4DOUTP_H

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimValueMatrix.h"
#include "post_processor/data/DimValueVector.h"

class Dim2DOutp;
namespace DATAIO {
class DataIO;
class GeoFile;
}

/*! The selected index ranges of a field's three axes and the axis values at
    their ends. */
struct Dim4DSelection {
    std::uint32_t   xFirst = 0;
    std::uint32_t   xLast = 0;
    std::uint32_t   yFirst = 0;
    std::uint32_t   yLast = 0;
    std::uint32_t   tFirst = 0;
    std::uint32_t   tLast = 0;
    DimValue        xFirstValue;
    DimValue        xLastValue;
    DimValue        yFirstValue;
    DimValue        yLastValue;
    DimValue        tFirstValue;
    DimValue        tLastValue;
};

/*! A field (data-set kind 3): one quantity over two space coordinates for
    every time step. Time step k is one matrix: row i for x index i, column
    j for y index j. In the header xUnit is the unit of the first
    coordinate, valueUnit that of the second (which plays the value axis:
    minValue() and maxValue() are the extremes of the y coordinates), zUnit
    that of the values and tUnit the time unit.

    The chart shows one time step at a time through the field's slice, a
    profile of the current time step that current3D() builds on demand. The
    extremes are cached: coordinates and times over the whole axes, the
    values ("global" extremes) over the selected time steps; they change in
    computeExtremes() only.

    Binary form (version 6): version, header, name and source text, xCount,
    yCount, timeCount, reserved, inChart, modified, the selection (six
    uint32 indices, six 16-byte values), chart indices, timeIndex, the slice
    (a profile's binary form; an empty 0 × 0 profile for a field without
    cells), the auxiliary matrix, x values, y values, for every step its
    time and matrix, the eight extremes (16 bytes each), the global-MaxMin
    flag, the creator.
*/
class Dim4DOutp : public DimOutp {
public:
    /*! "Wrong version number" of deserialize(). */
    class OutpReadError : public DimOutp::read_error {
    public:
        explicit OutpReadError(const std::string & text) : DimOutp::read_error(text) {}
    };

    static const std::int32_t VERSION = 6;

    /*! An empty field of kind 3. */
    Dim4DOutp();
    /*! An empty field with a copy of \a header (before deserialize()). */
    explicit Dim4DOutp(const DimHeader & header);
    Dim4DOutp(const Dim4DOutp &) = delete;
    Dim4DOutp & operator=(const Dim4DOutp &) = delete;
    ~Dim4DOutp() override;

    // --- DimOutp ---
    std::uint32_t size() const override { return timeCount(); }
    bool isAllSelected() const override;
    void selectAll() override { selectWhole(); }
    DimValue minValue() const override { return m_yMin; }
    DimValue maxValue() const override { return m_yMax; }
    DimValue minX() const override { return m_xMin; }
    DimValue maxX() const override { return m_xMax; }
    /*! Reads the body of a version-4 field (from the NumXKoo line on) whose
        head the caller has read into \a header, with \a lineCount lines in
        all and \a headLineCount of them the head. Codes as readQ4(), and 24
        for a time below the one before (equal times pass); a new version-4
        file creator is attached on success. */
    int readAscii(const std::string & fileName, clib::Notification * notification, int lineCount,
                  int headLineCount, const DimHeader & header, std::istream & in) override;
    void serialize(std::ostream & out) const override;
    /*! The same form; after time step i (from 0) of nt the progress
        trunc(i / nt × 1000) goes to \a notification (may be null). */
    void serialize(std::ostream & out, clib::Notification * notification) const;
    /*! Reads versions 0 to 6; OutpReadError "Wrong version number" for
        another version, DimOutp::read_error for a damaged buffer. */
    void deserialize(std::istream & in, int bufferVersion, const HeaderInformation & info,
                     clib::Notification * notification) override;
    /*! Another field with the same coordinates and name. */
    bool isEqual(const DimOutp & other) const override;

    /*! \a nx × \a ny invalid values for \a nt time steps; everything
        selected, timeIndex nt - 1, extremes a valid 0.0, kind 3. */
    virtual bool resize(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt);
    /*! As resize(), with the nt steps of nx × ny constructed values at
        \a values (step after step, row i of a step at i × ny) inside
        \a block as the values instead of invalid ones; the time steps
        share the block. */
    void resizeTaking(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt, DimValue * values,
                      SharedValueBlock * block);
    /*! Copies everything of \a other (its slice too) and installs a clone
        of its creator bound to this field. */
    virtual void assign(const Dim4DOutp & other);

    // --- files ---
    /*! Reads a version-4 field file (through a cleaned private copy): 0, or
        1 (no field head), 11 (NumXKoo below 2), 12 (NumYKoo below 2), 13 (no
        whole time step), 9 (a time missing or "NaN"), 6 (an x value), 7 (a
        y value), 8 (a value missing; "NaN" is kept as invalid). Time steps
        that the file does not have stay invalid. With \a attachCreator a
        new version-4 file creator replaces the current one on success; a
        file creator that re-reads its file passes false and keeps itself. */
    int readQ4(const std::string & fileName, clib::Notification * notification, bool attachCreator = true);
    /*! The number of a "NumXKoo" ("NumYKoo") line; 0 when it holds none. */
    static int readNumXKoo(const std::string & line);
    static int readNumYKoo(const std::string & line);
    /*! Writes the version-4 file: head, an empty line, the two size lines,
        an empty line, then per time step the line "time x0 x1 ...", one
        line "y v(0,j) v(1,j) ..." per y value and an empty line. 1 on
        success; 0 with the reason in \a errorText (an existing file then
        stays as it was). */
    int write(const std::string & fileName, clib::Notification * notification = nullptr,
              std::string * errorText = nullptr) const;
    /*! TecPlot point export, one zone per time step (x runs fastest; an
        invalid value is written as the largest double). */
    int exportTecPlot(const std::string & fileName, clib::Notification * notification = nullptr,
                      std::string * errorText = nullptr) const;
    /*! Fills the field from a version-6 result whose output extends along
        two grid directions, through the element map. False (nothing
        changed) without result, geometry or time points, and when the
        element map finds elements outside the geometry (reported as
        errors); false with an empty field when a time point's values cannot
        be read; the creator is never touched. Another grid kind gives true
        with the coordinates unchanged and every cell invalid. */
    bool fromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry);
    /*! As fromQ6() after DataIO::read(), for a version-6 result (text or
        binary) whose header \a result has read (and whose data format is
        determined): the file is read once, its lines parsed or its records
        copied straight into the field's storage (DataIO::readRecords()), and
        the container keeps only the time points (no texts, no values).
        1 when filled, 0 when fromQ6() would give false (with the same
        messages and the same field); -1 (nothing read, nothing changed,
        nothing reported) for a result that does not fit its geometry or
        does not extend along two grid directions, which fromQ6() after a
        full read() then handles. Throws what DataIO::read() throws for a
        time that cannot be read (the field unchanged). */
    /*! \a reason, when given, receives the reader's reason for a 0 (its
        messages, oldest first), which no message handler is told of. */
    int fromQ6Text(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, std::string * reason = nullptr);

    // --- access ---
    std::uint32_t xCount() const { return m_xValues.size(); }
    std::uint32_t yCount() const { return m_yValues.size(); }
    std::uint32_t timeCount() const { return m_timeValues.size(); }
    /*! DimValueVector::IndexError "Index out of range" beyond the axis. */
    DimValue xValue(std::uint32_t i) const { return m_xValues.at(i); }
    DimValue yValue(std::uint32_t j) const { return m_yValues.at(j); }
    DimValue timeDimValue(std::uint32_t k) const { return m_timeValues.at(k); }
    double xValueAsDouble(std::uint32_t i) const { return m_xValues.at(i).value(); }
    double yValueAsDouble(std::uint32_t j) const { return m_yValues.at(j).value(); }
    double timeValue(std::uint32_t k) const { return m_timeValues.at(k).value(); }
    const DimValueVector & xValues() const { return m_xValues; }
    const DimValueVector & yValues() const { return m_yValues; }
    const DimValueVector & timeValues() const { return m_timeValues; }
    const std::deque<DimValueMatrix> & values() const { return m_values; }
    const DimValueMatrix & auxiliaryValues() const { return m_auxiliaryValues; }
    /*! For filling; callers keep the sizes consistent and end with
        computeExtremes(). */
    DimValueVector & xValues() { return m_xValues; }
    DimValueVector & yValues() { return m_yValues; }
    DimValueVector & timeValues() { return m_timeValues; }
    std::deque<DimValueMatrix> & values() { return m_values; }
    DimValueMatrix & auxiliaryValues() { return m_auxiliaryValues; }
    /*! False unless all three indices are in range; otherwise stores the
        value and recomputes the extremes. */
    bool setValue(std::uint32_t xIndex, std::uint32_t yIndex, std::uint32_t timeIndex, const DimValue & v);

    // --- time step and slice ---
    int timeIndex() const { return m_timeIndex; }
    /*! Sets the time index only (no test, the slice untouched). */
    void storeTimeIndex(int i) { m_timeIndex = i; }
    /*! -1 is the last step. False without time steps; true without change
        for an index outside the steps; otherwise builds the slice of step i. */
    bool setTimeIndex(int i);
    /*! The slice of the current time step (built first when stale); null
        while the field has no cells. Owned by the field. */
    Dim3DOutp * current3D();
    bool sliceValid() const { return m_sliceValid; }

    // --- selection ---
    Dim4DSelection selection() const { return m_selection; }
    void setSelectionRecord(const Dim4DSelection & record) { m_selection = record; }
    std::uint32_t selectionXFirst() const { return m_selection.xFirst; }
    std::uint32_t selectionXLast() const { return m_selection.xLast; }
    std::uint32_t selectionYFirst() const { return m_selection.yFirst; }
    std::uint32_t selectionYLast() const { return m_selection.yLast; }
    std::uint32_t selectionTFirst() const { return m_selection.tFirst; }
    std::uint32_t selectionTLast() const { return m_selection.tLast; }
    /*! False (nothing changed) when an index is not below its axis' count. */
    bool setSelection(std::uint32_t x0, std::uint32_t x1, std::uint32_t y0, std::uint32_t y1,
                      std::uint32_t t0, std::uint32_t t1);
    bool selectWhole();
    /*! The x range from the first coordinate not below \a from to the first
        one, from there on, not below \a to (the last when none is); false
        when from > to or the axis is empty. */
    bool selectXRange(const DimValue & from, const DimValue & to);
    bool selectYRange(const DimValue & from, const DimValue & to);

    // --- extremes ---
    void computeExtremes();
    DimValue globalMaxValue() const { return m_valueMax; }
    DimValue globalMinValue() const { return m_valueMin; }
    DimValue maxTime() const { return m_timeMax; }
    DimValue minTime() const { return m_timeMin; }
    bool useGlobalMaxMin() const { return m_useGlobalMaxMin; }
    void setUseGlobalMaxMin(bool use) { m_useGlobalMaxMin = use; }

    // --- cuts (targets are overwritten) ---
    /*! Kind 6: time series at cell (a, b); 7: line along y at x index a and
        step b; 8: line along x at y index a and step b. False for another
        kind (target untouched) or indices out of range (target header
        already replaced). */
    bool cutPoint(Dim2DOutp & target, int kind, std::uint32_t a, std::uint32_t b) const;
    /*! Kind 3: plane at x index a over time and y; 4: plane at y index a
        over time and x; 5: time step a. */
    bool cutArea(Dim3DOutp & target, int kind, std::uint32_t a) const;

private:
    /*! The values of every time step read already (fromQ6Text()): nt
        steps at values inside block, or a failure to read them. */
    struct ReadSteps {
        DimValue *          values;
        SharedValueBlock *  block;
        bool                failed;
        DimValue            valueMin;   ///< the values' extremes as computeExtremes() takes them
        DimValue            valueMax;
    };
    /*! computeExtremes(), the values' extremes over all time steps taken
        from \a read when given instead of a pass over the values. */
    void computeExtremesWith(const ReadSteps * read);
    /*! fromQ6(), the values taken from \a read instead of the container
        when given. */
    bool fillFromQ6(DATAIO::DataIO * result, const DATAIO::GeoFile * geometry, const ReadSteps * read);
    /*! resize(), with the values of \a taken in \a takenBlock when given. */
    void resizeWith(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt, DimValue * taken,
                    SharedValueBlock * takenBlock);
    /*! The time steps of a version-4 body after the size lines; with
        \a checkOrder a time below the one before gives 24. */
    int readSteps(clib::Notification * notification, std::istream & in, bool checkOrder);
    /*! The body from the NumXKoo line \a sizeLine on: the sizes read and
        checked against what \a bytes of text can hold, the field sized and
        its steps read; 0 or a read-error code. */
    int readSizedBody(clib::Notification * notification, std::istream & in, const std::string & sizeLine,
                      int lineCount, int headLineCount, std::int64_t bytes, bool checkOrder);
    /*! The end of a successful version-4 read. */
    int finishRead(const std::string & fileName, clib::Notification * notification, bool attachCreator);
    /*! Creates, resizes or deletes the slice to fit the axes. */
    void ensureSlice();
    /*! Fills the slice with time step \a k. */
    bool buildSlice(std::uint32_t k);
    /*! The profile of step \a k (or of the planes of cutArea()) into \a target. */
    void finishProfile(Dim3DOutp & target) const;
    /*! By-value range on one axis, clamped to its last index. */
    static bool rangeByValue(const DimValueVector & axis, const DimValue & from, const DimValue & to,
                             std::uint32_t & first, std::uint32_t & last, DimValue & firstValue, DimValue & lastValue);
    void resetExtremes();
    /*! Hands the x and y ranges on to the slice (made first when missing); true. */
    bool passSelectionToSlice();

    DimValueVector              m_xValues;
    DimValueVector              m_yValues;
    DimValueVector              m_timeValues;
    DimValueMatrix              m_auxiliaryValues;
    std::unique_ptr<Dim3DOutp>  m_slice;
    int                         m_timeIndex = 0;
    std::deque<DimValueMatrix>  m_values;
    Dim4DSelection              m_selection;
    DimValue                    m_xMax;
    DimValue                    m_xMin;
    DimValue                    m_yMax;
    DimValue                    m_yMin;
    DimValue                    m_valueMax;
    DimValue                    m_valueMin;
    DimValue                    m_timeMax;
    DimValue                    m_timeMin;
    bool                        m_useGlobalMaxMin = false;
    bool                        m_sliceValid = false;
};

#endif // POST_PROCESSOR_DATA_DIM4DOUTP_H
