/*
 * Turns numbers and blocks of grid cells into text, with tabs between cells and newlines between
 * rows. The cell contents come from a callback, so the block functions need to know nothing about
 * the grid or the data behind it.
 */
#include "post_processor/analysis/dialogs/SheetTexts.h"

#include <cmath>

#include "platform/NumberText.h"
#include "platform/ValueText.h"
#include "post_processor/data/DimValue.h"

std::string SheetTexts::number(const DimValue & v, bool trim) {
    // a not-a-number read from a result file ("1.#QNAN") is as missing as an
    // invalid value: both read "NaN", never the number format's "NAN"
    return v.isValid() && !std::isnan(v.value()) ? PLATFORM::formatValue(v.value(), trim) : std::string("NaN");
}

std::string SheetTexts::general(double v) {
    return PLATFORM::FloatToStr(v);
}

std::string SheetTexts::mean(double v) {
    return PLATFORM::FloatToStrF(v, PLATFORM::ffGeneral, 7, 4);
}

namespace {
// Both block functions share this test: an inverted block or one reaching into row 0 or column 0
// yields an empty text.
bool usable(const SheetBlock & b) {
    return !b.isEmpty() && b.left >= 1 && b.top >= 1;
}
} // namespace

std::string SheetTexts::rowsText(const CellText & cell, const SheetBlock & block) {
    std::string text;
    if (!usable(block))
        return text;
    for (int r = block.top; r <= block.bottom; ++r) {
        // Each cell brings its own tab, the last one included, so a row of a and b reads
        // "a\tb\t\n".
        for (int c = block.left; c <= block.right; ++c)
            text += cell(c, r) + "\t";
        text += "\n";
    }
    return text;
}

std::string SheetTexts::blockText(const CellText & cell, const SheetBlock & block) {
    std::string text;
    if (!usable(block))
        return text;
    // The leading tab stands for the empty corner above the row headings and keeps the column
    // headings aligned. Columns 1..2 and rows 1..2 give "\tX\tY\n1\ta\tb\n2\tc\td", with nothing
    // after the last cell.
    text = "\t";
    for (int c = block.left; c <= block.right; ++c)
        text += (c > block.left ? "\t" : "") + cell(c, 0);
    text += "\n";
    for (int r = block.top; r <= block.bottom; ++r) {
        if (r > block.top)
            text += "\n";
        text += cell(0, r) + "\t";
        for (int c = block.left; c <= block.right; ++c)
            text += (c > block.left ? "\t" : "") + cell(c, r);
    }
    return text;
}
