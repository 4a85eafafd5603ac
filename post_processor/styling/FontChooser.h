#ifndef POST_PROCESSOR_STYLING_FONTCHOOSER_H
#define POST_PROCESSOR_STYLING_FONTCHOOSER_H

#include "platform/FontRecord.h"

/*! The font dialog of the chart window's styling commands, behind an
    interface that tests answer. install() sets the process-wide chooser
    (not owned; null restores the Qt font dialog). GUI thread only. */
class FontChooser {
public:
    virtual ~FontChooser() = default;

    /*! Shows the dialog starting at \a font; true and the chosen font in
        \a font when the user confirms, false and \a font untouched
        otherwise. The colour is kept. */
    virtual bool execute(PLATFORM::FontRecord & font) = 0;

    static FontChooser & instance();
    static void install(FontChooser * chooser);
};

#endif // POST_PROCESSOR_STYLING_FONTCHOOSER_H
