/*
 * Routes font requests to the installed chooser, or to a Qt dialog when none is installed.
 */
#include "post_processor/styling/FontChooser.h"

#include <QApplication>
#include <QFontDialog>

#include "platform/gui/QtConversions.h"

namespace {

class QtFontChooser : public FontChooser {
public:
    bool execute(PLATFORM::FontRecord & font) override {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, PLATFORM::toQFont(font), QApplication::activeWindow());
        if (!ok)
            return false;
        // A QFont has no colour, so the old one is passed along to survive the conversion.
        font = PLATFORM::fromQFont(chosen, font.color);
        return true;
    }
};

FontChooser * g_installed = nullptr;

} // namespace

// The Qt chooser is built on the first call, even if another one is installed.
FontChooser & FontChooser::instance() {
    static QtFontChooser qtChooser;
    return g_installed != nullptr ? *g_installed : qtChooser;
}

void FontChooser::install(FontChooser * chooser) { g_installed = chooser; }
