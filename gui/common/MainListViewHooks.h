#ifndef GUI_MAINLISTVIEWHOOKS_H
#define GUI_MAINLISTVIEWHOOKS_H

#include "gui/commands/UndoListViewHooks.h"

#include <vector>

namespace MORVENA {

/*! The list actions' hooks served by the main window (MorMainWindow) and its
    views: the view commands of the kinds (the conditions view on the kind's page) and
    the row selection of the conditions, materials and outputs views. Views that offer no
    row selection are left as they are.

    The views of lists take part through addListView(): each view's source
    adds its entry once at program start, so these hooks need not know the
    views' classes. */
class MainListViewHooks : public UndoListViewHooks {
public:
    /*! What a view of lists does for the hooks. Each function acts only for
        the kinds the view shows, and only while the view is open; it answers
        whether it acted. */
    struct ListView {
        /*! Shows the page of \a kind (null: the view has no pages). */
        bool (*showPage)(UndoListKind kind);
        /*! Selects \a count rows of \a kind from \a firstRow. */
        bool (*selectRows)(UndoListKind kind, int firstRow, int count);
    };

    MorProject * openProject() override;
    void showListView(UndoListKind kind) override;
    void selectListRows(UndoListKind kind, int firstRow, int count) override;

    /*! The one instance the views hand to their actions. */
    static MainListViewHooks & instance();
    /*! Adds a view of lists; returns true (for a static initialiser). */
    static bool addListView(const ListView & view);

private:
    static std::vector<ListView> & views();
};

} // namespace MORVENA

#endif // GUI_MAINLISTVIEWHOOKS_H
