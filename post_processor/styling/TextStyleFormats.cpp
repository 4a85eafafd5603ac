/*
 * Translates between the program's text styles and Qt character formats. ToFormat() sets each
 * property that FromFormat() looks for, so a style written by the one is read back by the other
 * without leaning on the base style, apart from the name and the standard flag. Super- and
 * subscript sizes are scaled by the same factor in both directions, which keeps the two functions
 * dependent on each other.
 */
#include "post_processor/styling/TextStyleFormats.h"

#include <cmath>

#include <QBrush>
#include <QFont>
#include <QStringList>

#include "platform/gui/QtConversions.h"

namespace TextStyleFormats {

namespace {
const int SHIFT = 40;
// The document draws super- and subscripts at two thirds of their font
// size; their formats carry the size that draws the style's size.
const double SHIFTED_SCALE = 1.5;
}

QTextCharFormat ToFormat(const TextStyle & style) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{ PLATFORM::qtText(style.fontName) });
    // A raised style of 10 points gets 15 in the format; FromFormat() divides 15 by 1.5 and has 10
    // again.
    f.setFontPointSize(style.verticalShift != 0 ? style.size * SHIFTED_SCALE : style.size);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    f.setFontStrikeOut(style.strikeOut);
    f.setFontOverline(style.overline);
    f.setForeground(QBrush(PLATFORM::toQColor(style.color)));
    // The empty brush is set explicitly, because FromFormat() would keep the base's back colour if
    // the property were absent.
    if (style.backColor != PLATFORM::clNone)
        f.setBackground(QBrush(PLATFORM::toQColor(style.backColor)));
    else
        f.setBackground(QBrush(Qt::NoBrush));
    f.setVerticalAlignment(style.verticalShift > 0   ? QTextCharFormat::AlignSuperScript
                           : style.verticalShift < 0 ? QTextCharFormat::AlignSubScript
                                                     : QTextCharFormat::AlignNormal);
    return f;
}

TextStyle FromFormat(const QTextCharFormat & f, const TextStyle & base) {
    TextStyle s = base;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty())
        s.fontName = PLATFORM::modelText(families.front());
    // Needed before the size is read, since it decides whether the stored size has to be scaled
    // back.
    const bool shifted = f.hasProperty(QTextFormat::TextVerticalAlignment) &&
                         (f.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
                          f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    // Rounded to whole points, as the style's size is an integer: 10.5 in a superscript gives 7.
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
        s.size = static_cast<int>(std::lround(shifted ? f.fontPointSize() / SHIFTED_SCALE : f.fontPointSize()));
    // Weights between normal and bold have no place in the style; demi-bold and heavier count as
    // bold.
    if (f.hasProperty(QTextFormat::FontWeight))
        s.bold = f.fontWeight() >= QFont::DemiBold;
    if (f.hasProperty(QTextFormat::FontItalic))
        s.italic = f.fontItalic();
    // Qt's setFontUnderline() stores an underline style, so that property is tested besides the
    // older flag.
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        s.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::FontStrikeOut))
        s.strikeOut = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::FontOverline))
        s.overline = f.fontOverline();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        s.color = PLATFORM::fromQColor(f.foreground().color());
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        s.backColor = f.background().style() == Qt::NoBrush ? PLATFORM::clNone
                                                            : PLATFORM::fromQColor(f.background().color());
    if (f.hasProperty(QTextFormat::TextVerticalAlignment)) {
        switch (f.verticalAlignment()) {
        case QTextCharFormat::AlignSuperScript: s.verticalShift = SHIFT; break;
        case QTextCharFormat::AlignSubScript:   s.verticalShift = -SHIFT; break;
        default:                                s.verticalShift = 0; break;
        }
    }
    return s;
}

} // namespace TextStyleFormats
