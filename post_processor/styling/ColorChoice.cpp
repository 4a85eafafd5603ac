#include "post_processor/styling/ColorChoice.h"

#include "post_processor/styling/ColourChooser.h"

ColorChoice desktopColorChoice(QWidget *) {
    // the one colour dialog of the styling forms, which tests can replace
    return [](PLATFORM::TColor & color) { return ColourChooser::instance().execute(color); };
}
