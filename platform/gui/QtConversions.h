#ifndef PLATFORM_GUI_QTCONVERSIONS_H
#define PLATFORM_GUI_QTCONVERSIONS_H

#include <string>

#include <QColor>
#include <QFont>
#include <QString>

#include "platform/FontRecord.h"
#include "platform/TColor.h"

namespace PLATFORM {

/*! The colour to draw with; system colours are resolved (colorToRGB()),
    clNone gives an invalid QColor. */
QColor toQColor(TColor color);
/*! The colour of a fill that lets \a transparency percent (0 to 100) of
    what lies below show through. */
QColor toQColor(TColor color, int transparency);
/*! The plain TColor of a QColor (alpha is dropped). */
TColor fromQColor(const QColor & color);

/*! The Qt font of a font record (its colour is drawn separately). */
QFont toQFont(const FontRecord & font);
/*! The record of a Qt font with the given colour. */
FontRecord fromQFont(const QFont & font, TColor color);

/*! Installs the system colour look-up that reads the application palette
    (clWindow: Base, clBtnFace: Button, clWindowText: Text, ...). */
void installPaletteColorResolver();

/*! UTF-8 model text to GUI text and back. */
inline QString qtText(const std::string & text) { return QString::fromStdString(text); }
inline std::string modelText(const QString & text) { return text.toStdString(); }

} // namespace PLATFORM

#endif // PLATFORM_GUI_QTCONVERSIONS_H
