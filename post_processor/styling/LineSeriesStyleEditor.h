#ifndef POST_PROCESSOR_STYLING_LINESERIESSTYLEEDITOR_H
#define POST_PROCESSOR_STYLING_LINESERIESSTYLEEDITOR_H

#include <memory>
#include <string>

#include "platform/gui/LineSeries.h"
#include "post_processor/styling/LineStyleRules.h"

/*! What the line series dialog does, without widgets: it edits a line
    series in place (stairs, stacking, options, line height and depth, line
    pen and colour) and keeps a working copy from before, which Cancel
    assigns back. The chart's 3D switch, which the options also set, is
    restored with it. Every edit sets the changed flag. */
class LineSeriesStyleEditor {
public:
    enum Option { DrawArea = 0, View3D = 1, Dark3D = 2, Clickable = 3, ColorEachPoint = 4 };

    /*! Binds \a series (not owned; it must outlive the editor) and copies it. */
    explicit LineSeriesStyleEditor(PLATFORM::LineSeries & series);
    LineSeriesStyleEditor(const LineSeriesStyleEditor &) = delete;
    LineSeriesStyleEditor & operator=(const LineSeriesStyleEditor &) = delete;

    // ---- what the dialog shows on opening ----
    /*! 0 without stairs, 1 stairs, 2 inverted stairs. */
    int stairsIndex() const;
    int stackedIndex() const { return static_cast<int>(m_series.stacked); }
    bool option(Option which) const;
    int lineHeight() const { return m_series.lineHeight; }
    int depth() const { return m_series.depth; }
    PLATFORM::TColor colour() const { return m_colour; }
    /*! The cell of the 16-colour grid that shows the colour: the last cell
        of that colour, cell 0 when none has it. */
    int gridCell() const;
    const LineStyleRules & pen() const { return m_rules; }

    // ---- edits of the user, written into the series at once ----
    void stairsChosen(int index);
    void stackedChosen(int index);
    void optionClicked(Option which, bool on);
    void lineHeightChanged(int value);
    void depthChanged(int value);
    /*! A colour from the grid or the colour dialog. */
    void colourChosen(PLATFORM::TColor colour);
    void widthChanged(bool typed, const std::string & text, int value);
    void styleChosen(int row);

    /*! OK: writes the pen (colour, width and style) into the series. */
    void ok();
    /*! Cancel: the series and the chart's 3D switch as they were; nothing changed. */
    void cancel();

    bool changed() const { return m_changed; }
    PLATFORM::LineSeries & series() const { return m_series; }
    const PLATFORM::LineSeries & workingCopy() const { return *m_copy; }

private:
    /*! Writes the colour into the line pen and the series colour when it
        differs from the colour drawn. */
    void applyPen();

    PLATFORM::LineSeries &                m_series;
    std::unique_ptr<PLATFORM::LineSeries> m_copy;
    bool                                  m_chart3D = false;
    PLATFORM::TColor                      m_colour;
    LineStyleRules                        m_rules;
    bool                                  m_changed = false;
};

#endif // POST_PROCESSOR_STYLING_LINESERIESSTYLEEDITOR_H
