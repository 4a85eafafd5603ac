#ifndef GUI_MORFORMTABLE_H
#define GUI_MORFORMTABLE_H

#include <vector>

class QWidget;

namespace MORVENA {

/*! The secondary forms of the program: every view and dialog, created once
    when the main window is first shown and reached through its global
    pointer (the class name without the leading "T"). */
class MorFormTable {
public:
    /*! Creates the 42 forms in their fixed order, hidden, with \a owner as
        parent, and stores each in its global pointer. An exception of a
        form's constructor ends the creation at that form. Returns the forms
        in creation order. */
    static std::vector<QWidget *> create(QWidget * owner);
    /*! Sets every global form pointer to null (the owner deletes the forms). */
    static void release();
};

} // namespace MORVENA

#endif // GUI_MORFORMTABLE_H
