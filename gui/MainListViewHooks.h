#ifndef GUI_MAINLISTVIEWHOOKS_H
#define GUI_MAINLISTVIEWHOOKS_H

#include "gui/UndoListViewHooks.h"

namespace MORVENA {

/*! The list actions' hooks served by the main window (MorMainForm) and its
    views: the view commands of the kinds (the conditions view on the kind's page) and
    the row selection of the conditions, materials and outputs views. Views that offer no
    row selection are left as they are. */
class MainListViewHooks : public UndoListViewHooks {
public:
    MorProject * openProject() override;
    void showListView(UndoListKind kind) override;
    void selectListRows(UndoListKind kind, int firstRow, int count) override;

    /*! The one instance the views hand to their actions. */
    static MainListViewHooks & instance();
};

} // namespace MORVENA

#endif // GUI_MAINLISTVIEWHOOKS_H
