#ifndef GUI_MORVIEWFORM_H
#define GUI_MORVIEWFORM_H

#include <QWidget>

#include "gui/common/QtLayoutForm.h"

class QTableWidget;

namespace MORVENA {

/*! Base of the views of the open project: a top-level window that the
    layout manager places under its object name, with its minimum size and
    the refresh that the main window calls after every change of the
    project. */
class MorViewForm : public QWidget {
    Q_OBJECT
public:
    /*! A hidden window named \a layoutName with the caption \a caption. */
    MorViewForm(QWidget * parent, const char * layoutName, const char * caption, int minWidth, int minHeight);

    /*! Refreshes what the view shows from the open project. */
    virtual void updateView() = 0;

    LayoutForm & layoutForm() { return m_layoutForm; }

protected:
    /*! Hands the window's bounds to the main window's layout manager, which
        takes them into the window's stored layout (clipped to the screen)
        and pushes a window that reaches into the main window's strip down
        below it. The views call it first thing when they are resized, so
        that no view is dragged or resized over the main window. */
    void keepBelowMainWindow();

    /*! A read-only table named \a name with the column titles \a heads. */
    static QTableWidget * makeTable(QWidget * parent, const char * name, const QStringList & heads);
    /*! Fills \a table with \a rows (one list of cell texts per row). */
    static void fillTable(QTableWidget * table, const std::vector<QStringList> & rows);

private:
    QtLayoutForm m_layoutForm;
    bool         m_placing = false;     ///< within keepBelowMainWindow()
};

} // namespace MORVENA

#endif // GUI_MORVIEWFORM_H
