/*
 * Sets up a view as a hidden window and routes its resizes through the layout manager. Derived
 * views build their tables with makeTable() and refill them with fillTable(), while m_placing
 * links the nested resize events of one placement.
 */
#include "gui/common/MorViewForm.h"

#include <QHeaderView>
#include <QTableWidget>

#include "gui/common/MainWindowLink.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorLayoutManager.h"

namespace MORVENA {

MorViewForm::MorViewForm(QWidget * parent, const char * layoutName, const char * caption, int minWidth,
                         int minHeight) :
    QWidget(parent, Qt::Window),
    m_layoutForm(this)
{
    setObjectName(layoutName);
    setWindowTitle(caption);
    // These are client sizes without the frame; QtLayoutForm adds the frame margins when it
    // reports the minimum.
    setMinimumSize(minWidth, minHeight);
    hide();
}

void MorViewForm::keepBelowMainWindow() {
    // Placing the window may resize it again (clipped to the screen), which
    // comes back here: the outer call has placed it already.
    if (m_placing || MorMainWindow == nullptr)
        return;
    // The flag must be set before moveFormTo(), because a resize made there re-enters this method
    // at once.
    m_placing = true;
    MorMainWindow->config().layoutManager.moveFormTo(&m_layoutForm);
    m_placing = false;
}

QTableWidget * MorViewForm::makeTable(QWidget * parent, const char * name, const QStringList & heads) {
    QTableWidget * table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setColumnCount(heads.size());
    table->setHorizontalHeaderLabels(heads);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void MorViewForm::fillTable(QTableWidget * table, const std::vector<QStringList> & rows) {
    // Surplus rows go together with their items, and setItem() hands each new item to the table,
    // which deletes the one it replaces.
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[r].size() && c < table->columnCount(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
}

} // namespace MORVENA
