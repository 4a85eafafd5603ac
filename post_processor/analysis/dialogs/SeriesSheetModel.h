#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_SERIESSHEETMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_SERIESSHEETMODEL_H

#include <set>
#include <string>
#include <vector>

#include "post_processor/analysis/dialogs/SheetTexts.h"
#include "post_processor/chart_model/SeriesEnums.h"
#include "post_processor/data/T2DSelection.h"

class Dim2DOutp;

/*! What the sheet of a time series shows and does, without widgets: the
    table texts, the copy texts, mean and integral of a block of rows, the
    working selection that the selection panel edits (applied to the series
    only by the "Set" commands), the kinds of change made, and the writing
    back of header and values. The series is not owned. */
class SeriesSheetModel {
public:
    typedef std::set<SeriesEnums::TChangeSeriesKind> ChangeSet;
    /*! Header parameters 1..HEADER_COUNT are shown in edits. */
    static const int HEADER_COUNT = 11;

    /*! Working and saved selection are copies of the series' selection. */
    explicit SeriesSheetModel(Dim2DOutp & series);
    virtual ~SeriesSheetModel() = default;

    Dim2DOutp & series() const { return m_series; }
    std::string headerText(int parameter) const;

    // --- table ---
    virtual int columnCount() const { return 3; }
    int rowCount() const;
    /*! The text of a cell of the table (header row and column included). */
    virtual std::string cell(int col, int row) const;
    /*! One "time\tvalue\n" line per point. */
    virtual std::string copyTable() const;
    /*! The block's cells, tab-ended, one line per row. */
    static std::string copySelection(const SheetTexts::CellText & cell, const SheetBlock & block);
    /*! Time-weighted mean of the points top-1 .. bottom-1 (grid rows). */
    std::string meanText(int top, int bottom) const;
    /*! Trapezoidal integral over the same points. */
    std::string integralText(int top, int bottom) const;
    /*! Whether data row \a row (1-based) lies in the series' own selection. */
    bool isRowSelected(int row) const;

    // --- working selection (0-based indices) ---
    unsigned int first() const { return m_working.start(0); }
    unsigned int last() const { return m_working.end(0); }
    double timeAt(unsigned int index) const;
    /*! T2DSelection's checked setters: RangeError beyond the points or
        below the start. */
    void setFirst(unsigned int index);
    void setLast(unsigned int index);
    /*! The first point whose time is not below \a time (start 0 when
        none), by the series' selection rules. */
    void startByTime(double time);
    /*! The first point whose time is not below \a time (the last when
        none): the end, or with \a start the start. */
    void placeAtTime(double time, bool start);
    /*! The series' selection becomes the working one ("Set"). */
    void apply();
    /*! The working selection becomes rows top..bottom, then apply(). */
    void applyRows(int top, int bottom);
    /*! The whole range, on the series and in the working selection. */
    void selectAll();
    /*! The working selection becomes the series' selection again. */
    void reset();
    /*! Whether the series' selection covers every point. */
    bool wholeRangeSelected() const;
    /*! The series' selection back to what it was at the start; the change
        set is emptied. */
    void cancel();

    // --- edits and changes ---
    /*! Header parameter \a parameter was edited by the user. */
    void headerEdited(int parameter);
    /*! A value cell was edited by the user. */
    void valueEdited();
    bool headerModified() const { return m_headerModified; }
    bool valuesModified() const { return m_valuesModified; }
    bool modified() const { return m_headerModified || m_valuesModified; }
    /*! Clears the flags and the change set (the window is shown). */
    void startEditing();
    const ChangeSet & changes() const { return m_changes; }
    void noteChange(SeriesEnums::TChangeSeriesKind kind) { m_changes.insert(kind); }

    /*! Header parameters 1..11 from \a texts, the units from them again,
        the series marked modified. */
    virtual void writeHeader(const std::vector<std::string> & texts);
    /*! Every point from the texts of cells (1, i+1) and (2, i+1), in the
        series' own units ("NaN" and non-numbers invalid); marked modified. */
    void writeValues(const SheetTexts::CellText & cell);

protected:
    /*! RangeError "Range exceed" when point \a i cannot be read. */
    void readPoint(unsigned int i, DimValue & time, DimValue & value) const;

    Dim2DOutp &     m_series;
    T2DSelection    m_working;
    T2DSelection    m_saved;
    ChangeSet       m_changes;
    bool            m_headerModified = false;
    bool            m_valuesModified = false;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_SERIESSHEETMODEL_H
