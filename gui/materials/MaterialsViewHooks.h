#ifndef GUI_MATERIALSVIEWHOOKS_H
#define GUI_MATERIALSVIEWHOOKS_H

#include <functional>
#include <set>
#include <string>

#include "gui/commands/UndoListViewHooks.h"
#include "platform/TColor.h"

namespace ZBL {
class Path;
}

namespace MORVENA {

class MaterialDescription;

/*! What the materials view's commands need of the main window, the other
    views and the material dialogs: the list hooks (open project, the view,
    its row selection), the construction and assignments views, the material
    editor, the database browser, the text editor and the clipboard. The
    view implements it; tests fake it. */
class MaterialsViewHooks : public UndoListViewHooks {
public:
    /*! Sets the assignments view's filter to an assignment kind. */
    virtual void setAssignmentFilter(int kind) = 0;
    /*! Highlights the elements carrying an assignment of \a kind named
        \a name in \a colour. */
    virtual void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour,
                                     bool clearFirst) = 0;
    /*! The construction view's assignment of a material to its selection
        (its own checks, messages and undo step). */
    virtual void assignMaterial(const std::string & name) = 0;
    /*! Shows the materials view and brings it to the front. */
    virtual void showMaterialsView() = 0;
    /*! The material editor on a copy of \a material: its answer (0 nothing
        to take over, 1 colour, 2 name, 3 data); on a non-zero answer
        \a edited holds the result and \a states every kind of change. */
    virtual int editMaterial(const MaterialDescription & material, MaterialDescription & edited,
                             std::set<int> & states) = 0;
    /*! The database browser, modal; each added material's stored path goes
        to \a insert. */
    virtual void browseDatabase(const std::function<void(const std::string &)> & insert) = 0;
    /*! Opens \a file in the text editor without waiting. */
    virtual void openInTextEditor(const ZBL::Path & file) = 0;
    /*! Replaces the clipboard's content by \a text. */
    virtual void copyToClipboard(const std::string & text) = 0;
};

} // namespace MORVENA

#endif // GUI_MATERIALSVIEWHOOKS_H
