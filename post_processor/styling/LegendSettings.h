#ifndef POST_PROCESSOR_STYLING_LEGENDSETTINGS_H
#define POST_PROCESSOR_STYLING_LEGENDSETTINGS_H

#include <string>
#include <vector>

#include "platform/gui/ChartModel.h"

/*! What the legend dialog edits, without widgets: the legend of one chart
    with working and saved values. Most edits reach the legend at once (the
    chart shows them); applyAll() writes the full set on OK and
    restoreSaved() sets back, on Cancel, what lists the legend and where it
    sits (style, text style, alignment, the flags and the custom place).
    Pens, margins, shape and the like applied meanwhile stay, and so
    result() reports any difference to the legend as it was opened. */
class LegendSettings {
public:
    /*! The line the Lines sheet edits. */
    enum WhichLine { wlFrame = 0, wlDividingLines = 1, wlTitle = 2 };

    /*! The Lines sheet's controls for the chosen line. */
    struct LineView {
        bool             visible = true;
        int              width = 1;
        int              styleRow = 0;
        PLATFORM::TColor colour = PLATFORM::clBlack;
        bool             widthEnabled = true;     ///< the width spin
        bool             controlsEnabled = true;  ///< style list, width spin and colour group
    };

    /*! What the transparency edit and track bar show after an edit. */
    struct TransparencyView {
        bool editReset = false;     ///< the edit must show text again
        std::string editText;       ///< its text then
        int trackPosition = 0;
    };

    /*! Binds the settings to \a chart and reads its legend (working and
        saved values, pens, margin, top position, first value, symbol width). */
    void open(PLATFORM::ChartModel & chart);

    PLATFORM::ChartLegend & legend() { return m_chart->legend; }
    const PLATFORM::ChartLegend & legend() const { return m_chart->legend; }

    // ---- the Legend Style and Rectangle sheets ----
    bool horizontal() const { return m_horizontal; }
    /*! "Horizontal Margin" or "Vertical Margin" by the alignment. */
    std::string marginCaption() const;
    /*! The legend's margin across its alignment. */
    int margin() const;
    /*! Alignment radio item \a index: applied; returns the margin to show. */
    int alignmentChosen(int index);
    void legendStyleChosen(int index);
    void textStyleChosen(int index);
    void resizeChartChecked(bool on);
    void invertedChecked(bool on);
    void fontSeriesColorChecked(bool on);
    void dividingLinesChecked(bool on);
    /*! Switched off: every data series of the chart is active again. */
    void checkBoxesChecked(bool on);
    /*! Custom position on or off; \a resizeBox is the resize-chart box's
        state. Returns the state the resize-chart box shows now. */
    bool customPositionChecked(bool on, bool resizeBox);
    void marginChanged(int value);
    void topPosChanged(int value);
    void firstValueChanged(int value);
    void colorWidthChanged(int value);
    void customTopChanged(int value);
    void customLeftChanged(int value);
    void shapeChosen(int index);
    void transparentChecked(bool on);
    /*! The track bar moved to \a position. */
    TransparencyView transparencyTracked(int position);
    /*! The user typed \a text into the transparency edit: a number is
        limited to 0 to 100; other text shows the previous transparency
        again; empty text changes nothing. */
    TransparencyView transparencyTyped(const std::string & text);
    int transparency() const { return m_transparency; }

    // ---- the Colors and Symbol sheets ----
    void continuousChecked(bool on);
    void symbolPositionChosen(int index);
    void bevelChosen(int index);
    /*! Kept until OK. */
    void shadowSizeChanged(int value) { m_shadowSize = value; }
    int shadowSize() const { return m_shadowSize; }

    // ---- the Lines sheet ----
    int whichLine() const { return m_which; }
    /*! Shows line \a which and sets its width by the pen-style rule. */
    LineView lineChosen(int which);
    LineView lineStyleChosen(int row);
    /*! Width 0 draws no line (style clear), any other solid. */
    LineView lineWidthChanged(int width);
    LineView lineVisibleChecked(bool on);
    /*! The colour of the chosen line. */
    void lineColourChosen(PLATFORM::TColor colour);
    /*! The frame's view (the Lines sheet at opening). */
    LineView frameView() const;
    bool dividingLinesVisible() const { return m_divideVisible; }

    /*! The entry of the 16 standard colours to select for \a colour: the
        last equal one, else 0 (\a found false). */
    static int gridIndexOf(PLATFORM::TColor colour, bool & found);

    // ---- closing ----
    /*! OK: the radio groups, two boxes and the spin edits' values, then
        everything on the legend (\a background and \a shadow from the
        colour frame, the title's alignment and text). */
    void readControls(int legendStyle, int textStyle, int alignment, bool inverted, bool resizeChart, int margin,
                      int topPos, int firstValue, int colorWidth);
    void applyAll(PLATFORM::TColor background, PLATFORM::TColor shadow, int titleAlignment,
                  const std::vector<std::string> & titleText);
    /*! Cancel: what lists the legend and where it sits, as it was. */
    void restoreSaved();

    /*! The dialog's changed flag. */
    bool changed() const { return m_changed; }
    void setChanged(bool on) { m_changed = on; }
    /*! Whether the chart must be saved: the changed flag, or a legend that
        differs from the one opened (what Cancel keeps). */
    bool result() const;

    // working values
    int  legendStyle = 0;
    int  alignment = 1;
    int  textStyle = 0;
    bool checkBoxes = false;
    bool fontSeriesColor = false;
    bool customPosition = false;
    bool inverted = false;
    bool resizeChart = false;
    bool divideVisible() const { return m_divideVisible; }
    int  topPos = 0;
    int  colorBoxWidth = 0;
    int  firstValue = 0;
    int  customLeft = 0;
    int  customTop = 0;
    int  marginValue = 0;

private:
    PLATFORM::ChartPen & chosenPen();
    LineView view(bool visible, int width, int style, PLATFORM::TColor colour) const;
    /*! The pen-style rule: the width a style allows (spin value). */
    static int widthFor(int style, int width);
    void repaint();

    PLATFORM::ChartModel *  m_chart = nullptr;
    std::string             m_opened;           ///< the legend as opened, as stored
    bool                    m_horizontal = true;
    bool                    m_frameVisible = true;
    bool                    m_divideVisible = false;
    PLATFORM::TColor        m_frameColour = PLATFORM::clBlack;
    PLATFORM::TColor        m_divideColour = PLATFORM::clBlack;
    PLATFORM::TColor        m_titleFrameColour = 0;
    int                     m_frameWidth = 1;
    int                     m_divideWidth = 1;
    int                     m_shadowSize = 0;
    int                     m_frameStyle = PLATFORM::psSolid;
    int                     m_divideStyle = PLATFORM::psSolid;
    int                     m_which = wlFrame;
    int                     m_transparency = 0;
    bool                    m_changed = false;

    // saved values (Cancel)
    PLATFORM::ChartLegend   m_saved;
};

#endif // POST_PROCESSOR_STYLING_LEGENDSETTINGS_H
