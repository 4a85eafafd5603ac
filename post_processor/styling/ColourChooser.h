#ifndef POST_PROCESSOR_STYLING_COLOURCHOOSER_H
#define POST_PROCESSOR_STYLING_COLOURCHOOSER_H

#include "platform/TColor.h"

/*! The colour dialog of the styling forms, behind an interface that tests
    answer. install() sets the process-wide chooser (not owned; null
    restores the Qt colour dialog). GUI thread only. */
class ColourChooser {
public:
    virtual ~ColourChooser() = default;

    /*! Shows the dialog starting at \a colour; true and the chosen colour in
        \a colour when the user confirms, false and \a colour untouched otherwise. */
    virtual bool execute(PLATFORM::TColor & colour) = 0;

    static ColourChooser & instance();
    static void install(ColourChooser * chooser);
};

#endif // POST_PROCESSOR_STYLING_COLOURCHOOSER_H
