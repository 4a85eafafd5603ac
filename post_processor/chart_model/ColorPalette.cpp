/*
 * Stores colour palettes as blocks and files and computes their up-to values. Block and file share
 * the entry reader and the limits on the count, but report failure differently: the block reader
 * throws, the file reader returns false. Of the calculating functions, calculatePaletteValues
 * picks a rounded start and step and leaves the filling to distributePaletteValues, while
 * paletteRange works a range back out of the finished entries.
 */
#include "post_processor/chart_model/ColorPalette.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/SafeFileWriter.h"
#include "post_processor/chart_model/ColorPaletteReadError.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

namespace {

/*! Reads n entries; false when the stream ends early. */
bool readEntries(std::istream & stream, std::int32_t n, ColorPalette & palette) {
    // Filled apart and swapped in only when complete, so a short stream leaves the caller's
    // palette alone. The callers check n first: a negative count would turn into a huge size here.
    ColorPalette read(static_cast<std::size_t>(n));
    for (PaletteEntry & e : read) {
        std::int32_t c = 0;
        if (!readDouble(stream, e.upToValue) || !readInt32(stream, c))
            return false;
        e.color = static_cast<PLATFORM::TColor>(c);
    }
    palette.swap(read);
    return true;
}

} // namespace

int writePaletteBlock(const ColorPalette & palette, std::ostream & stream) {
    writeInt32(stream, static_cast<std::int32_t>(palette.size()));
    for (const PaletteEntry & e : palette) {
        writeDouble(stream, e.upToValue);
        writeInt32(stream, static_cast<std::int32_t>(e.color));
    }
    // Computed from the entry count, not from the stream's state: 20 entries give 244.
    return static_cast<int>(4 + 12 * palette.size());
}

int readPaletteBlock(ColorPalette & palette, std::istream & stream) {
    std::int32_t n = 0;
    if (!readInt32(stream, n))
        throw ColorPaletteReadError("Palette block ends early");
    if (n < MIN_PALETTE_ENTRIES)
        throw ColorPaletteReadError("Less then 2 palette entries");
    if (n > MAX_PALETTE_ENTRIES)
        throw ColorPaletteReadError("More then 10000 palette entries");
    // The count has passed both limits by now, so at most 10000 entries are allocated. On failure
    // the palette is unchanged, but the stream has moved on.
    if (!countFits(stream, n, 12) || !readEntries(stream, n, palette))
        throw ColorPaletteReadError("Palette block ends early");
    return 4 + 12 * n;
}

bool writePaletteFile(const ColorPalette & palette, const ZBL::Path & path) {
    std::ostringstream block;
    writePaletteBlock(palette, block);
    ZBL::SafeFileWriter writer(path.str());
    // The chain stops at the first failure, so commit is reached only after the whole block was
    // written.
    return writer.open() && writer.write(block.str()) && writer.commit();
}

bool readPaletteFile(ColorPalette & palette, const ZBL::Path & path) {
    std::ifstream file(path.str(), std::ios::binary);
    if (!file)
        return false;
    std::int32_t n = 0;
    if (!readInt32(file, n) || n < MIN_PALETTE_ENTRIES || n > MAX_PALETTE_ENTRIES)
        return false;
    // Exactly the entries the count says, nothing more.
    if (bytesLeft(file) != 12 * static_cast<std::int64_t>(n))
        return false;
    return readEntries(file, n, palette);
}

void copyPalette(const ColorPalette & source, ColorPalette & target, int mode) {
    const std::size_t s = source.size();
    // With no entries to recolour, mode 2 takes over the source's length instead.
    if (mode == 2 && target.empty())
        mode = 0;
    if (mode == 0 || mode == 1) {
        target.resize(s);
        for (std::size_t i = 0; i < s; ++i) {
            target[i].color = source[i].color;
            if (mode == 1)
                target[i].upToValue = source[i].upToValue;
        }
        return;
    }
    // Also guards source[s - 1] below, whose index would wrap around for an empty source.
    if (s == 0)
        return;
    const std::size_t t = target.size();
    // In mode 2 a target of 3 entries and a source of 5 gets colours and values of the first 3. A
    // target of 5 and a source of 3 keeps its values, and entries 3 and 4 take the colour of
    // source entry 2.
    for (std::size_t i = 0; i < t; ++i) {
        if (i < s) {
            target[i].color = source[i].color;
            if (mode == 3 || t < s)
                target[i].upToValue = source[i].upToValue;
        }
        else {
            target[i].color = source[s - 1].color;
        }
    }
}

void distributePaletteValues(ColorPalette & palette, double minimum, double maximum) {
    if (palette.empty())
        return;
    const double n = static_cast<double>(palette.size());
    const double step = (maximum - minimum) / n;
    // Four entries from 0 to 10 get step 2.5 and the values 2.5, 5, 7.5 and 10. Ends that are
    // themselves not finite stay in this branch as well.
    if (std::isfinite(step) || !std::isfinite(minimum) || !std::isfinite(maximum)) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i].upToValue = minimum + static_cast<double>(i + 1) * step;
    } else {
        // ends of opposite sign near the largest double: their distance
        // overflows, so each value is weighed between the ends instead
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const double f = static_cast<double>(i + 1) / n;
            palette[i].upToValue = minimum * (1.0 - f) + maximum * f;
        }
    }
    // Set directly, so that rounding in the sums cannot move the last value off the maximum.
    palette.back().upToValue = maximum;
}

void calculatePaletteValues(ColorPalette & palette, double minimum, double maximum) {
    const double range = maximum - minimum;
    // Written as a negation so that a NaN range returns here too.
    if (!(range > 0))
        return;
    if (palette.empty())
        palette.resize(20);
    if (std::isinf(range)) {
        // no rounded step spans a distance beyond the largest double
        distributePaletteValues(palette, minimum, maximum);
        return;
    }
    const double n = static_cast<double>(palette.size());
    // Splits the range into a leading part g and a power of ten: 50 has the logarithm 1.699,
    // reduced to 0.699, so g is 5 and decade 10. For 0.05 the logarithm -1.301 becomes 0.699 as
    // well, with decade 0.01.
    double e = std::log10(range);
    if (e > 1)
        e = e - std::trunc(e);
    if (e < 0)
        e = e - std::trunc(e) + 1;
    const double g = std::pow(10.0, e);
    const double decade = range / g;
    const double m = g / n;
    // h is a whole number at or below the minimum and l the distance to it: 3.7 gives 3 and 0.7,
    // -2.5 gives -3 and 0.5, and -2 gives -3 and 1.
    double h = std::trunc(minimum);
    if (minimum < 0)
        h -= 1;
    const double l = minimum > 0 ? minimum - h : std::fabs(h - minimum);
    double f = 0.1;
    const double limits[][2] = { { 0.625, 0.75 }, { 0.45, 0.5 }, { 0.35, 0.4 }, { 0.275, 0.3 }, { 0.225, 0.25 },
                                 { 0.175, 0.2 }, { 0.1375, 0.15 }, { 0.1125, 0.125 } };
    // The limits descend and the first one exceeded wins, hence the break. Range 50 with 10
    // entries has m = 0.5, which exceeds 0.45, so f is 0.5 and the step t is 5.
    for (const auto & limit : limits)
        if (m > limit[0]) {
            f = limit[1];
            break;
        }
    const double t = decade * f;
    double start = h;
    // Moves the start up by the whole steps that fit below the minimum: with minimum 3.7 and step
    // 0.5 it goes from 3 to 3.5.
    if (l / t >= 1)
        start = h + t * std::trunc(l / t);
    distributePaletteValues(palette, start, start + n * t);
}

void paletteRange(const ColorPalette & palette, double & minimum, double & maximum) {
    if (palette.size() < 2)
        return;
    maximum = palette.back().upToValue;
    // The lower edge is not stored, so the first step is taken to be as wide as the second: values
    // 10, 20, 30 give 0 to 30. With fewer than two entries the arguments stay untouched, so the
    // caller has to set them beforehand.
    minimum = 2 * palette[0].upToValue - palette[1].upToValue;
}
