/*
 * Edits the palette of a series in place, keeping a backup and the opening step count for
 * cancel(). begin() must run first; without a series the edits do nothing. Operations that rebuild
 * the palette set the step count, create the default palette and copy the wanted entries over it.
 * The series is not owned and must outlive the editing.
 */
#include "post_processor/styling/ColorPaletteEditor.h"

#include <algorithm>

#include "platform/gui/PaletteSeries.h"
#include "post_processor/styling/ColorGradient.h"

using PLATFORM::TColor;

void ColorPaletteEditor::begin(PLATFORM::PaletteSeries & series, double minimum, double maximum) {
    m_series = &series;
    m_minimum = minimum;
    m_maximum = maximum;
    m_changed = false;
    m_model = HLS;
    m_factors[0] = m_factors[1] = m_factors[2] = 1;
    m_openingSteps = series.paletteSteps;
    m_backup.clear();
    // Taken before the values are distributed below, so the backup holds the palette as it was at
    // opening.
    copyPalette(series.palette, m_backup, 0);
    distributePaletteValues(series.palette, minimum, maximum);
}

// Picks the largest cell with which all steps fit. For 200 by 100 and 30 steps, size 40 gives 5 *
// 2 = 10 cells, too few, and size 20 gives 10 * 5 = 50, so 20. Size 5 is the last resort and is
// not checked for fit.
int ColorPaletteEditor::cellSize(int width, int height, int steps) {
    for (int s : {40, 20, 10})
        if ((width / s) * (height / s) >= steps)
            return s;
    return 5;
}

// Cells are numbered down each column, then to the right. With size 20 and height 100 there are 5
// rows, so point (25, 45) lies in column 1, row 2 and gives index 7. The size must not be zero,
// and the area should be the one given to cellSize().
int ColorPaletteEditor::cellAt(int x, int y, int size, int width, int height, int steps) {
    const int columns = width / size, rows = height / size;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const int index = c * rows + r;
            if (index >= steps)
                return -1;
            // The margin of 2 pixels leaves gaps between cells; a point in a gap gives -1.
            const int left = c * size + 2, top = r * size + 2;
            const int right = c * size + size - 2, bottom = r * size + size - 2;
            if (x >= left && x <= right && y >= top && y <= bottom)
                return index;
        }
    return -1;
}

bool ColorPaletteEditor::setSteps(int steps) {
    if (m_series == nullptr || steps < 2 || steps == m_series->paletteSteps)
        return false;
    ColorPalette working;
    // The present entries are saved first, because creating the default palette works on the same
    // series.
    copyPalette(m_series->palette, working, 0);
    m_series->paletteSteps = steps;
    m_series->createDefaultPalette(steps);
    copyPalette(working, m_series->palette, 2);
    distributePaletteValues(m_series->palette, m_minimum, m_maximum);
    m_changed = true;
    return true;
}

void ColorPaletteEditor::setColor(int index, TColor color) {
    if (m_series == nullptr || index < 0 || index >= static_cast<int>(m_series->palette.size()))
        return;
    m_series->palette[static_cast<std::size_t>(index)].color = color;
    m_changed = true;
}

bool ColorPaletteEditor::createGradient() {
    if (m_series == nullptr || m_series->palette.empty())
        return false;
    ColorPalette & p = m_series->palette;
    std::vector<TColor> colors;
    // The gradient takes steps, not colours: 10 entries need 9 steps. A palette of one entry gives
    // 0 steps, which is refused, and its colour stays.
    const bool made = makeColorGradient(p.front().color, p.back().color, static_cast<int>(p.size()) - 1, colors,
                                        m_model);
    if (made)
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i].color = colors[i];
    distributePaletteValues(p, m_minimum, m_maximum);
    m_changed = true;
    return made;
}

// Recolours nothing by itself; the model takes effect at the next createGradient().
void ColorPaletteEditor::setModel(int model) {
    m_model = model;
    if (model == Factor)
        m_changed = true;
}

void ColorPaletteEditor::setFactor(int channel, double factor) {
    if (m_series == nullptr || channel < 0 || channel > 2)
        return;
    m_factors[channel] = factor;
    applyFactors();
    m_changed = true;
}

void ColorPaletteEditor::applyFactors() {
    // the series' default palette, each channel raised by its factor
    m_series->createDefaultPalette(m_series->paletteSteps);
    for (PaletteEntry & e : m_series->palette) {
        const TColor c = PLATFORM::colorToRGB(e.color);
        TColor out = 0;
        for (int k = 0; k < 3; ++k) {
            const double v = static_cast<double>((c >> (8 * k)) & 0xFF) * m_factors[k];
            // Capped so that a channel cannot spill into the next byte: 200 * 1.5 = 300 becomes
            // 255.
            out |= static_cast<TColor>(std::min(255.0, v)) << (8 * k);
        }
        e.color = out;
    }
}

bool ColorPaletteEditor::save(const ZBL::Path & path) const {
    return m_series != nullptr && writePaletteFile(m_series->palette, path);
}

bool ColorPaletteEditor::load(const ZBL::Path & path) {
    ColorPalette working;
    // Reads into a local palette, so a file that fails to load leaves the series as it was.
    if (m_series == nullptr || !readPaletteFile(working, path))
        return false;
    m_series->paletteSteps = static_cast<int>(working.size());
    m_series->createDefaultPalette(m_series->paletteSteps);
    copyPalette(working, m_series->palette, 2);
    distributePaletteValues(m_series->palette, m_minimum, m_maximum);
    m_changed = true;
    return true;
}

void ColorPaletteEditor::cancel() {
    if (m_series == nullptr)
        return;
    // The step count goes back before the backup is copied, so the rebuilt palette has the opening
    // size.
    m_series->paletteSteps = m_openingSteps;
    m_series->createDefaultPalette(m_openingSteps);
    copyPalette(m_backup, m_series->palette, 2);
    m_changed = false;
}
