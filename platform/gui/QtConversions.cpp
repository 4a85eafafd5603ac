/*
 * Converts colours and fonts between the program's own records and Qt's types in both directions,
 * and supplies system colours from the application palette. Each conversion builds a new value.
 * The resolver installed at the end feeds palette colours back through the same conversion as any
 * other QColor.
 */
#include "platform/gui/QtConversions.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPalette>

namespace PLATFORM {

QColor toQColor(TColor color) {
    // Tested before colorToRGB(), so that "no colour" is never resolved into a real one.
    if (color == clNone)
        return QColor();
    const TColor rgb = colorToRGB(color);
    // Red sits in the lowest byte: 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives blue.
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

QColor toQColor(TColor color, int transparency) {
    QColor fill = toQColor(color);
    // Alpha is the opposite of transparency: 25 gives 0.75, and 130 is clamped to 100, which gives
    // 0. An invalid colour is returned as it is.
    if (fill.isValid())
        fill.setAlphaF(1.0 - std::clamp(transparency, 0, 100) / 100.0);
    return fill;
}

TColor fromQColor(const QColor & color) {
    // An invalid QColor has zero components and comes back as black, not as clNone.
    return rgbColor(color.red(), color.green(), color.blue());
}

QFont toQFont(const FontRecord & font) {
    QFont f(QString::fromStdString(font.name));
    // A size of 0 or less leaves the default size of the QFont.
    if (font.size > 0)
        f.setPointSize(font.size);
    f.setBold(font.bold());
    f.setItalic(font.italic());
    f.setUnderline(font.underline());
    f.setStrikeOut(font.strikeOut());
    return f;
}

FontRecord fromQFont(const QFont & font, TColor color) {
    FontRecord r;
    r.name = font.family().toStdString();
    // pointSize() is -1 for a font sized in pixels; the record then keeps its initial size.
    r.size = font.pointSize() > 0 ? font.pointSize() : r.size;
    r.color = color;
    r.style = (font.bold() ? FontRecord::fsBold : 0) | (font.italic() ? FontRecord::fsItalic : 0)
              | (font.underline() ? FontRecord::fsUnderline : 0) | (font.strikeOut() ? FontRecord::fsStrikeOut : 0);
    return r;
}

void installPaletteColorResolver() {
    setSystemColorResolver([](unsigned int index) -> TColor {
        // Read at each look-up, so a changed palette counts from the next call on.
        const QPalette palette = QGuiApplication::palette();
        QPalette::ColorRole role;
        QPalette::ColorGroup group = QPalette::Active;
        switch (index) {
            case 5: role = QPalette::Base; break;               // clWindow
            case 8: case 7: role = QPalette::Text; break;       // clWindowText, clMenuText
            case 4: case 15: case 30: role = QPalette::Button; break; // clMenu, clBtnFace, clMenuBar
            case 18: role = QPalette::ButtonText; break;        // clBtnText
            case 13: case 29: role = QPalette::Highlight; break;
            case 14: role = QPalette::HighlightedText; break;
            case 16: role = QPalette::Mid; break;               // clBtnShadow
            case 20: role = QPalette::Light; break;             // clBtnHighlight
            case 21: role = QPalette::Shadow; break;
            case 22: role = QPalette::Midlight; break;
            case 23: role = QPalette::ToolTipText; break;
            case 24: role = QPalette::ToolTipBase; break;
            case 17: role = QPalette::Text; group = QPalette::Disabled; break;  // clGrayText
            case 12: role = QPalette::Dark; break;              // clAppWorkSpace
            default:
                // Returns here because role is still unset; any new case must set it before its
                // break.
                return defaultSystemColor(index);
        }
        return fromQColor(palette.color(group, role));
    });
}

} // namespace PLATFORM
