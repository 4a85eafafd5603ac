#ifndef POST_PROCESSOR_STYLING_SERIES3DSTYLE_H
#define POST_PROCESSOR_STYLING_SERIES3DSTYLE_H

#include <vector>

#include "base/Path.h"
#include "platform/TColor.h"
#include "platform/gui/ContourSeries.h"
#include "post_processor/chart_model/ColorPalette.h"

namespace PLATFORM {
class ChartModel;
class PaletteSeries;
class SurfaceSeries;
}
class CMyColorGrid;

/*! The style edits of the field series of a field chart (surface, contour,
    own colour map or the kit's colour grid), without widgets: colouring by
    one colour, a colour range or a palette spread over a value range, the
    surface's look, the pen's visibility, contour levels, filling,
    smoothing and marks, and the colour map's switches. Every edit changes
    the series at once. cancel() puts back the colouring, colours, palette,
    steps, levels and the surface's and pen's visibility of begin(); the
    other edits stay, and changed() then still reports them. */
class Series3DStyle {
public:
    enum Colouring { OneColour = 0, ColourRange = 1, Palette = 2 };
    enum SurfaceView { NormalView = 0, WireFrameView = 1, DotFrameView = 2 };

    /*! Starts on the first data series of \a chart: false (nothing changed)
        when the chart is no field chart or the series is not of the class
        its kind demands. Remembers what cancel() restores, spreads the
        palette's up-to values over the palette range (openingRange()) and,
        for a contour, takes the levels from the palette when they fit. */
    bool begin(PLATFORM::ChartModel & chart);

    /*! The palette range of begin(): from the last and the first up-to value
        (swapped when descending; the series' values when both are equal),
        the minimum then moved one step below the first entry. */
    static void openingRange(const PLATFORM::PaletteSeries & series, double & minimum, double & maximum);
    /*! The colour of square \a k (0 to 34) of the range preview: the end
        colour at 0, moving toward the start colour by k / 35 per channel. */
    static PLATFORM::TColor rangePreviewColour(PLATFORM::TColor start, PLATFORM::TColor end, int k);
    /*! The cell size (10 or 5) of the palette preview of \a steps entries. */
    static int previewCellSize(int width, int height, int steps);

    int kind() const { return m_kind; }
    PLATFORM::ChartModel * chart() const { return m_chart; }
    PLATFORM::PaletteSeries * series() const { return m_series; }
    PLATFORM::SurfaceSeries * surface() const { return m_surface; }
    PLATFORM::ContourSeries * contour() const { return m_contour; }
    CMyColorGrid * colorMap() const { return m_colorMap; }

    /*! Colouring of the series now (a colour range wins over a palette). */
    int colouring() const;
    void setColouring(int colouring);
    /*! The colours the colour list shows for the colouring. */
    std::vector<PLATFORM::TColor> listColours() const;
    void setSeriesColour(PLATFORM::TColor colour);
    /*! The start colour (\a item 0) or the end colour (1) of the range. */
    void setRangeColour(int item, PLATFORM::TColor colour);
    /*! Smallest and largest value of the series; 0 and 0 without values. */
    void valueRange(double & minimum, double & maximum) const;

    double paletteMinimum() const { return m_paletteMin; }
    double paletteMaximum() const { return m_paletteMax; }
    /*! A new end of the palette range: the up-to values are spread anew;
        false when the value is the current one. */
    bool setPaletteMinimum(double value);
    bool setPaletteMaximum(double value);
    /*! New number of palette steps (colours kept, new ones the last colour,
        up-to values spread); false below 2 or for the current number. */
    bool setPaletteSteps(int steps);
    /*! Reads a palette file into the series (up-to values spread); false,
        nothing changed, when it cannot be read. */
    bool loadPalette(const ZBL::Path & path);
    /*! The palette was edited elsewhere (the palette dialog). */
    void paletteEdited();
    /*! For a contour whose number of levels equals the palette's steps:
        each level takes its palette entry's up-to value. False
        (nothing done) without a contour, after a failure or when the counts
        differ. */
    bool applyLevelsFromPalette();
    /*! New number of contour levels; \a recreate makes new automatic levels
        and takes them from the palette when they fit. False below 2 or for
        the current number. */
    bool setLevels(int levels, bool recreate);

    int surfaceView() const;
    void setSurfaceView(int view);
    void setTimesZOrder(int factor);
    void setWaterLines(bool on);
    void setSmoothPalette(bool on);
    void setSideWalls(bool on);
    bool sideWalls() const;
    void setLinesVisible(bool on);

    void setTransparent(bool on);
    void setInterpolate(bool on);
    void setAdaptiveBitmap(bool on);

    void setContourFilled(bool on);
    /*! Switches the smoothing on (creating it when the series has none) or off. */
    void setContourSmoothing(bool on);
    void setSmoothingInterpolation(bool on);
    bool marksFailure() const { return m_marksFailure; }
    void setMarksVisible(bool on);
    void setMarksDensity(int density);
    void setMarksMargin(int margin);
    void setMarksAtSegments(bool on);

    /*! The series' pen was edited by the line frame (width, style). */
    void penEdited();

    /*! Puts back what begin() remembered; edits of other properties stay
        and keep changed() set. */
    void cancel();

    /*! True when the series differs from the chart's file by an edit. */
    bool changed() const { return m_changed; }

private:
    /*! An edit that cancel() puts back. */
    void restorable() { m_changed = true; }
    /*! An edit that stays after cancel(). */
    void kept() { m_changed = m_keptChange = true; }
    /*! Redraws the chart; a contour's levels first take the colours of
        their values, so that they show the colouring. */
    void repaint() const;
    /*! Spreads the palette's up-to values over the palette range. */
    void spreadPalette();

    struct Saved {
        bool                wireFrame = false;
        bool                dotFrame = false;
        bool                smoothPalette = false;
        bool                waterLines = false;
        bool                sideWalls = false;
        bool                linesVisible = true;
        bool                useColorRange = false;
        bool                usePalette = false;
        PLATFORM::TColor    startColour = 0;
        PLATFORM::TColor    endColour = 0;
        int                 paletteSteps = 0;
        int                 timesZOrder = 0;
        int                 numLevels = 0;
        std::vector<PLATFORM::ContourLevel> levels;
        ColorPalette        palette;
    };

    PLATFORM::ChartModel *      m_chart = nullptr;
    int                         m_kind = 0;
    PLATFORM::PaletteSeries *   m_series = nullptr;
    PLATFORM::SurfaceSeries *   m_surface = nullptr;
    PLATFORM::ContourSeries *   m_contour = nullptr;
    CMyColorGrid *              m_colorMap = nullptr;
    Saved                       m_saved;
    double                      m_paletteMin = 0;
    double                      m_paletteMax = 1;
    bool                        m_changed = false;
    bool                        m_keptChange = false;
    bool                        m_marksFailure = false;
    bool                        m_levelsFailure = false;
};

#endif // POST_PROCESSOR_STYLING_SERIES3DSTYLE_H
