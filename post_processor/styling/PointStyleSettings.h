#ifndef POST_PROCESSOR_STYLING_POINTSTYLESETTINGS_H
#define POST_PROCESSOR_STYLING_POINTSTYLESETTINGS_H

#include <string>

#include "platform/gui/ChartStyles.h"
#include "platform/gui/DrawingSurface.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/styling/LineStyleRules.h"

/*! The working copy of the point style dialog, without widgets: the
    pointer of a line series (symbol, horizontal and vertical size, fill
    and line colour, outline pen) and whether the series shows its line,
    its points or both. Read from a series, edited, and written back only
    on OK.

    The outline's width and style follow LineStyleRules (0 goes with clear,
    a width above 1 forces solid). Every edit that changes what OK writes
    sets the changed flag, colours and visibility included. */
class PointStyleSettings {
public:
    static const int MAX_SIZE = 40;
    enum Visibility { Line = 0, Point = 1, LineAndPoint = 2 };

    PointStyleSettings();
    PointStyleSettings(const PointStyleSettings &) = delete;
    PointStyleSettings & operator=(const PointStyleSettings &) = delete;

    /*! Takes the pointer and line visibility of \a series; clears nothing
        of the changed flag. */
    void readSeries(const PLATFORM::LineSeries & series);
    /*! Writes the settings into \a series. */
    void applyToSeries(PLATFORM::LineSeries & series) const;

    // ---- edits of the user ----
    void outlineStyleChosen(int row);
    /*! As LineStyleRules::widthChanged; a width below the minimum is raised to it. */
    void outlineWidthChanged(bool typed, const std::string & text, int value);
    void outlineVisibleChecked(bool visible);
    void visibilityChosen(int visibility);
    void horizontalSizeChanged(int size);
    void verticalSizeChanged(int size);
    /*! The dual-colour frame's colours: its first is the fill, its second
        the line colour, as their captions say. */
    void colorsChosen(PLATFORM::TColor fill, PLATFORM::TColor line);
    void symbolChosen(int style);
    /*! Cancel: the series is left alone and nothing counts as changed. */
    void cancel() { m_changed = false; }
    void clearChanged() { m_changed = false; }

    // ---- what the dialog shows ----
    int horizontalSize() const { return m_horizontalSize; }
    int verticalSize() const { return m_verticalSize; }
    int pointerStyle() const { return m_pointerStyle; }
    int visibility() const { return m_visibility; }
    bool outlineVisible() const { return m_outlineVisible; }
    int outlineWidth() const { return m_outline.width; }
    int outlineStyle() const { return m_outline.style; }
    /*! The width edit's value, its minimum, and whether width and style can be edited. */
    int widthEditValue() const { return m_rules.editValue(); }
    int minimumWidth() const { return m_visibility == LineAndPoint ? 1 : 0; }
    bool widthEnabled() const { return m_outlineVisible && m_rules.editEnabled(); }
    bool styleEnabled() const { return m_outlineVisible; }
    int styleRow() const { return m_rules.styleRow(); }
    PLATFORM::TColor fillColor() const { return m_fillColor; }
    PLATFORM::TColor lineColor() const { return m_lineColor; }
    bool changed() const { return m_changed; }

    // ---- the symbol list and the sample ----
    /*! The side of a symbol cell in a list picture \a width wide. */
    static int symbolCellSize(int width);
    /*! The symbol (0 to 8) under (x, y) of a list picture of \a width by
        \a height; borders belong to the later cell. */
    static int symbolAt(int width, int height, int x, int y);
    /*! The nine symbols in a 3 x 3 grid on a white square of \a width. */
    void drawPointerList(PLATFORM::DrawingSurface & canvas, int width) const;
    /*! One symbol, three times its size, and the line, as the series shows them. */
    void drawSample(PLATFORM::DrawingSurface & canvas, int width, int height) const;

private:
    void outlinePen(PLATFORM::DrawingSurface & canvas) const;

    int                 m_horizontalSize = 5;
    int                 m_verticalSize = 5;
    int                 m_pointerStyle = 0;
    bool                m_pointerVisible = true;
    bool                m_outlineVisible = false;
    int                 m_visibility = Line;
    PLATFORM::ChartPen  m_outline;
    LineStyleRules      m_rules;
    PLATFORM::TColor    m_fillColor = PLATFORM::clRed;
    PLATFORM::TColor    m_lineColor = PLATFORM::clBlack;
    PLATFORM::TColor    m_readFill = PLATFORM::clRed;   ///< as read, before the series colour stood in
    PLATFORM::TColor    m_readLine = PLATFORM::clBlack;
    PLATFORM::TColor    m_shownFill = PLATFORM::clRed;  ///< as first shown
    PLATFORM::TColor    m_shownLine = PLATFORM::clBlack;
    bool                m_changed = false;
};

#endif // POST_PROCESSOR_STYLING_POINTSTYLESETTINGS_H
