#ifndef POST_PROCESSOR_STYLING_COLORCHOICE_H
#define POST_PROCESSOR_STYLING_COLORCHOICE_H

#include <functional>

#include "platform/TColor.h"

class QWidget;

/*! How the styling forms ask the user for a colour: gets the current
    colour, returns false when the user cancelled. Tests put a script in
    its place. */
typedef std::function<bool(PLATFORM::TColor & color)> ColorChoice;

/*! The styling forms' colour dialog (ColourChooser::instance()). */
ColorChoice desktopColorChoice(QWidget * parent);

#endif // POST_PROCESSOR_STYLING_COLORCHOICE_H
