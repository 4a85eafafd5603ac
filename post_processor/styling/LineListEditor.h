#ifndef POST_PROCESSOR_STYLING_LINELISTEDITOR_H
#define POST_PROCESSOR_STYLING_LINELISTEDITOR_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "platform/TColor.h"
#include "post_processor/chart_model/Chart2DLine.h"

class DimDataManager;
namespace PLATFORM { class ChartModel; }

/*! The insert-lines dialog without widgets: the vertical and horizontal
    lines of a chart being edited, the values of each sheet's edits, the
    selected grid rows and the changed flag. Every edit is shown on the
    chart at once as line series; cancel() puts the chart's earlier lines
    back. Grid rows are 1-based: row r holds line r - 1 of its sheet. */
class LineListEditor {
public:
    enum Sheet { Vertical = 0, Horizontal = 1 };
    enum Field { Position = 0, Begin = 1, End = 2 };
    /*! What entering a value did. */
    enum Entry { Refused, Ignored, Unchanged, Stored };

    struct SheetState {
        std::vector<KX::Chart2DLine> lines;
        double  position = 0.0;
        double  begin = 0.0;
        double  end = 0.0;
        bool    maxLength = false;
        int     selectedRow = -1;
        double  value(Field f) const { return f == Position ? position : f == Begin ? begin : end; }
        double & value(Field f) { return f == Position ? position : f == Begin ? begin : end; }
    };

    /*! \a dataManager (may be null) removes line series with their data links. */
    explicit LineListEditor(DimDataManager * dataManager = nullptr) : m_dataManager(dataManager) {}

    /*! Starts on \a chart (not owned) with a copy of \a lines: vertical
        lines to the vertical sheet, the others to the horizontal one; the
        first line of each sheet gives its values and max-length flag. Both
        selected rows are 1; not changed. */
    void open(PLATFORM::ChartModel * chart, const std::vector<KX::Chart2DLine> & lines);

    SheetState & sheet(Sheet s) { return m_sheets[s]; }
    const SheetState & sheet(Sheet s) const { return m_sheets[s]; }
    const std::vector<KX::Chart2DLine> & saved() const { return m_saved; }
    /*! The vertical lines followed by the horizontal ones. */
    std::vector<KX::Chart2DLine> combined() const;
    bool changed() const { return m_changed; }

    /*! The range of the axis along a sheet's lines: the left axis for
        vertical lines, the bottom axis for horizontal ones (0, 0 without chart). */
    void axisRange(Sheet s, double & minimum, double & maximum) const;

    /*! A typed value: text that is no number is refused (an empty one too,
        except for the position, which ignores it); a new value is stored and
        marks the dialog changed; a new position with the sheet's max-length
        flag puts the axis range into begin and end. */
    Entry enter(Sheet s, Field f, const std::string & text);
    /*! The max-length box: with \a on, begin and end become the axis range. */
    void setMaxLength(Sheet s, bool on);
    /*! Begin not above end, or the axis range with the max-length flag. */
    void normalise(Sheet s);

    /*! True when grid row \a row of the sheet holds a line. */
    bool rowHoldsLine(Sheet s, int row) const {
        return row >= 1 && row - 1 < static_cast<int>(m_sheets[s].lines.size());
    }

    /*! Appends a line from the sheet's values (put in order) with
        \a colour and \a width, selects its row and shows it on the chart. */
    void insert(Sheet s, PLATFORM::TColor colour, int width);
    /*! Gives the line of \a row the sheet's values, black, width 1, solid;
        false when the row holds no line. */
    bool move(Sheet s, int row);
    /*! Removes the line of \a row and its series; false when the row holds none. */
    bool remove(Sheet s, int row);
    /*! Removes every line of the sheet and its series. */
    void removeAll(Sheet s);
    /*! Sets the width (colour) of the line of \a row; true when it changed. */
    bool setWidth(Sheet s, int row, int width);
    bool setColour(Sheet s, int row, PLATFORM::TColor colour);

    /*! Shows the combined list on the chart when something changed. */
    void applyWhenChanged();

    /*! Writes both sheets' lines to a ".lid" file; false with \a error when
        it cannot be written. */
    bool save(const ZBL::Path & file, std::string & error) const;
    /*! Reads a ".lid" file into the sheets (what was read before a damaged
        line stays, with \a error naming file, line and cause), selects row 1
        of each and shows the lines on the chart instead of its line series.
        The chart then differs from its file, so the dialog is changed. */
    bool load(const ZBL::Path & file, std::string & error);

    /*! Cancel: the chart shows the lines it had when the dialog opened. */
    void cancel();
    /*! OK: \a lines = the vertical lines followed by the horizontal ones,
        shown on the chart. Returns the changed flag. */
    bool finish(std::vector<KX::Chart2DLine> & lines);

    /*! Shows \a lines on \a chart as its line series: nothing (false) on a
        surface chart; an empty list removes every line series through the
        data manager (when given). */
    static bool applyChartLines(PLATFORM::ChartModel & chart, DimDataManager * dataManager,
                                std::vector<KX::Chart2DLine> & lines);

private:
    KX::Chart2DLine * lineOfRow(Sheet s, int row);
    void removeAllSeries();

    DimDataManager *             m_dataManager;
    PLATFORM::ChartModel *       m_chart = nullptr;
    std::vector<KX::Chart2DLine> m_saved;
    SheetState                   m_sheets[2];
    bool                         m_changed = false;
};

#endif // POST_PROCESSOR_STYLING_LINELISTEDITOR_H
