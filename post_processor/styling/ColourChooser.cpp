/*
 * Routes colour requests to the installed chooser, or to a Qt dialog when none is installed.
 */
#include "post_processor/styling/ColourChooser.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/gui/QtConversions.h"

namespace {

class QtColourChooser : public ColourChooser {
public:
    bool execute(PLATFORM::TColor & colour) override {
        QColor chosen = QColorDialog::getColor(PLATFORM::toQColor(colour), QApplication::activeWindow());
        // A cancelled Qt dialog returns an invalid QColor; leaving here keeps the caller's colour
        // as it was.
        if (!chosen.isValid())
            return false;
        colour = PLATFORM::fromQColor(chosen);
        return true;
    }
};

ColourChooser * g_installed = nullptr;

} // namespace

// The pointer is read on each call, so an install() takes effect at the next request.
ColourChooser & ColourChooser::instance() {
    static QtColourChooser qtChooser;
    return g_installed != nullptr ? *g_installed : qtChooser;
}

void ColourChooser::install(ColourChooser * chooser) { g_installed = chooser; }
