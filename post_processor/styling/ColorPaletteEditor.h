#ifndef POST_PROCESSOR_STYLING_COLORPALETTEEDITOR_H
#define POST_PROCESSOR_STYLING_COLORPALETTEEDITOR_H

#include "base/Path.h"
#include "post_processor/chart_model/ColorPalette.h"

namespace PLATFORM {
class PaletteSeries;
}

/*! The palette edits of a palette series, without widgets: the number of
    steps, single colours, a gradient between the first and the last
    colour, the default palette shaped by three colour factors, palette
    files, and the way back to the palette the series had at begin(). Every
    edit changes the series at once and sets the changed flag. */
class ColorPaletteEditor {
public:
    /*! Gradient models: the factors of the default palette, or a gradient
        (see makeColorGradient). */
    enum Model { Factor = 0, HLS = 1, HueOnly = 2, RGB = 3 };

    /*! Starts editing \a series over minimum to maximum: remembers its steps
        and palette, spreads the up-to values, clears the changed flag,
        selects the model HLS and factors of 1. */
    void begin(PLATFORM::PaletteSeries & series, double minimum, double maximum);

    /*! The cell size (40, 20, 10 or 5) that shows \a steps cells on an
        image of width by height pixels (5 when none does). */
    static int cellSize(int width, int height, int steps);
    /*! The entry of the cell whose rectangle, shrunk by 2 pixels, holds
        (x, y) on a grid of cells of \a size over height pixels; -1 for none. */
    static int cellAt(int x, int y, int size, int width, int height, int steps);

    /*! New number of steps: the old colours stay, new entries take the last
        old colour, up-to values spread anew. False (nothing changes) below
        2 or for the current number. */
    bool setSteps(int steps);
    /*! Entry \a index gets \a color (the series repaints later). */
    void setColor(int index, PLATFORM::TColor color);
    /*! A gradient from the first to the last colour by the model; false
        (palette unchanged) with fewer than 3 steps or the model Factor. */
    bool createGradient();
    void setModel(int model);
    int model() const { return m_model; }
    /*! Sets a factor (channel 0 red, 1 green, 2 blue; 1 to 5) and replaces
        the palette by the default palette shaped by the factors. */
    void setFactor(int channel, double factor);
    double factor(int channel) const { return m_factors[channel]; }

    /*! Writes the series' palette; false when the file cannot be written. */
    bool save(const ZBL::Path & path) const;
    /*! Reads a palette file into the series (steps from the file, up-to
        values spread); false, nothing changed, when it cannot be read. */
    bool load(const ZBL::Path & path);

    /*! Puts back the steps and colours of begin() and clears the flag. */
    void cancel();

    bool changed() const { return m_changed; }
    void setChanged() { m_changed = true; }
    PLATFORM::PaletteSeries * series() const { return m_series; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    int openingSteps() const { return m_openingSteps; }

private:
    void applyFactors();

    PLATFORM::PaletteSeries *   m_series = nullptr;
    ColorPalette                m_backup;
    double                      m_minimum = 0;
    double                      m_maximum = 1;
    int                         m_openingSteps = 0;
    int                         m_model = HLS;
    double                      m_factors[3] = {1, 1, 1};
    bool                        m_changed = false;
};

#endif // POST_PROCESSOR_STYLING_COLORPALETTEEDITOR_H
