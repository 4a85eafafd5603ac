#ifndef POST_PROCESSOR_CHART_MODEL_COLORPALETTE_H
#define POST_PROCESSOR_CHART_MODEL_COLORPALETTE_H

#include <istream>
#include <ostream>
#include <vector>

#include "base/Path.h"
#include "platform/TColor.h"
#include "platform/gui/PaletteSeries.h"

/*! One step of a palette: values up to upToValue take the colour (the
    palette series' own entry, so that palettes go into series as they are). */
using PaletteEntry = PLATFORM::PaletteEntry;

/*! The palette of a field chart's series, in ascending steps. */
typedef std::vector<PaletteEntry> ColorPalette;

/*! Palette files (".pal") and the palette block of chart files share one
    form (little-endian, no header): int32 n, then per entry the up-to
    value (double) and the colour (int32); 4 + 12 n bytes. */

/*! The fewest and most entries a palette file or block may hold. */
const int MIN_PALETTE_ENTRIES = 2;
const int MAX_PALETTE_ENTRIES = 10000;

/*! Writes the palette file (through a temporary file); false when it
    cannot be written, the old file then stays. */
bool writePaletteFile(const ColorPalette & palette, const ZBL::Path & path);
/*! Reads a palette file; false (palette unchanged) when it cannot be opened
    or is no palette file: a count outside 2 to 10000 or a length other than
    4 + 12 n. */
bool readPaletteFile(ColorPalette & palette, const ZBL::Path & path);

/*! Writes the palette block; returns the bytes written. */
int writePaletteBlock(const ColorPalette & palette, std::ostream & stream);
/*! Reads a palette block; returns the bytes read. Throws
    ColorPaletteReadError "Less then 2 palette entries", "More then 10000
    palette entries", or "Palette block ends early" for a block shorter
    than its count; the palette is unchanged then. */
int readPaletteBlock(ColorPalette & palette, std::istream & stream);

/*! Copies colours (modes 0, 2) or colours and values (1, 3) from \a source.
    Modes 0 and 1 give the target the source's length; modes 2 and 3 keep
    the target's length (mode 2 on an empty target acts as mode 0), copy the
    values too when the target is shorter, and give entries beyond the
    source the source's last colour (an empty source copies nothing). */
void copyPalette(const ColorPalette & source, ColorPalette & target, int mode);
/*! Entry i gets min + (i + 1) (max - min) / n; the last gets max. */
void distributePaletteValues(ColorPalette & palette, double minimum, double maximum);
/*! Rounded, evenly spaced up-to values covering minimum to maximum (an
    empty palette becomes 20 entries); nothing for an empty range. */
void calculatePaletteValues(ColorPalette & palette, double minimum, double maximum);
/*! The range the palette covers: from the lower edge of its first step to
    its last up-to value; nothing for fewer than 2 entries. */
void paletteRange(const ColorPalette & palette, double & minimum, double & maximum);

#endif // POST_PROCESSOR_CHART_MODEL_COLORPALETTE_H
