/*
 * Lists the time series cut out of a profile in a plain list widget that mirrors m_list. New ids
 * pass through List, which adds them once, rebuilds the lines and selects the matching one. Line i
 * stands for list position i, and the handlers rely on this when they pass the current row to
 * m_list.
 */
#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"

#include <QListWidget>

#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/data/Dim2DOutp.h"

TCutSelectDlg::TCutSelectDlg(DimDataManager * data, PLATFORM::FileDialogs & fileDialogs, DataSheetFactory * sheets,
                             QWidget * owner)
    : CutListForm("TCutSelectDlg", data, fileDialogs, sheets, owner) {
    SelectList = new QListWidget;
    SelectList->setObjectName("SelectList");
    SelectList->setMinimumSize(280, 160);
    LayOut(SelectList);
}

void TCutSelectDlg::List(int id) {
    m_list.AddOrFind(id);
    FillList();
    // Looks the line up by the id stored with it, since different data sets may carry equal names.
    for (int i = 0; i < SelectList->count(); ++i)
        if (SelectList->item(i)->data(Qt::UserRole).toInt() == id)
            SelectList->setCurrentRow(i);
}

void TCutSelectDlg::ShowWithData(int id, ChartWindowServices * window) {
    // The window is remembered even if the id turns out to be no time series, so later charts go
    // to it.
    m_window = window;
    if (m_data == nullptr || m_data->data2D(id) == nullptr)
        return;
    List(id);
    show();
}

void TCutSelectDlg::AddData(int id) {
    if (m_data != nullptr && m_data->data2D(id) != nullptr)
        List(id);
    // The list comes to the front even when nothing was added.
    raise();
    activateWindow();
}

void TCutSelectDlg::FillList() {
    // Purging first keeps DataAt usable for each line, as its result is used unchecked.
    m_list.Purge();
    SelectList->clear();
    for (int i = 0; i < int(m_list.ids().size()); ++i) {
        QListWidgetItem * item = new QListWidgetItem(QString::fromStdString(m_list.DataAt(i)->name()));
        item->setData(Qt::UserRole, m_list.ids()[std::size_t(i)]);
        SelectList->addItem(item);
    }
}

int TCutSelectDlg::SelectedPosition() const {
    return SelectList->currentItem() != nullptr ? SelectList->currentRow() : -1;
}

void TCutSelectDlg::SpreadBtnClick() {
    m_list.ShowSheet(SelectedPosition(), m_sheets, m_window, false);
}

void TCutSelectDlg::CreateChartBtnClick() {
    if (m_window == nullptr)
        return;
    m_list.Purge();
    m_window->CreateChartFromDataIds(m_list.ids());
    // Widget and list are emptied together, or the lines would no longer match the positions.
    SelectList->clear();
    m_list.Clear();
}

void TCutSelectDlg::EraseBtnClick() {
    const int position = SelectedPosition();
    if (position < 0)
        return;
    // takeItem gives up ownership of the line, so it is deleted here; the same position is then
    // erased from m_list to keep both in step.
    delete SelectList->takeItem(position);
    m_list.EraseAt(position);
}

void TCutSelectDlg::SaveAsBtnClick() {
    m_list.SaveAt(SelectedPosition(), m_fileDialogs, false);
}
