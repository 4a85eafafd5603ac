#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/CutDialogParts.h"
#include "post_processor/data/Dim2DOutp.h"


TCutSelectDlg::TCutSelectDlg(DimDataManager * data, PLATFORM::FileDialogs & fileDialogs, DataSheetFactory * sheets)
    : QDialog(nullptr), m_list(data), m_data(data), m_fileDialogs(fileDialogs), m_sheets(sheets) {
    setObjectName("TCutSelectDlg");
    setWindowTitle("Cut Selection");
    setModal(false);

    Label1 = new QLabel("For selected Data");
    Label1->setObjectName("Label1");
    SelectList = new QListWidget;
    SelectList->setObjectName("SelectList");
    SelectList->setMinimumSize(280, 160);
    SpreadBtn = CutDialogParts::button("Spreadsheet", "SpreadBtn");
    CreateChartBtn = CutDialogParts::button("Create Chart", "CreateChartBtn");
    CancelBtn = CutDialogParts::button("Cancel", "CancelBtn");
    EraseBtn = CutDialogParts::button("Erase from List", "EraseBtn");
    SaveAsBtn = CutDialogParts::button("Save to File", "SaveAsBtn");
    connect(SpreadBtn, &QPushButton::clicked, this, &TCutSelectDlg::SpreadBtnClick);
    connect(CreateChartBtn, &QPushButton::clicked, this, &TCutSelectDlg::CreateChartBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TCutSelectDlg::CancelBtnClick);
    connect(EraseBtn, &QPushButton::clicked, this, &TCutSelectDlg::EraseBtnClick);
    connect(SaveAsBtn, &QPushButton::clicked, this, &TCutSelectDlg::SaveAsBtnClick);

    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(SelectList, 1, 0, 5, 1);
    layout->addWidget(SpreadBtn, 1, 1);
    layout->addWidget(SaveAsBtn, 2, 1);
    layout->addWidget(EraseBtn, 3, 1);
    layout->addWidget(CreateChartBtn, 4, 1);
    layout->addWidget(CancelBtn, 6, 1);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(0, 1);
    adjustSize();
    setMinimumSize(size());
}

void TCutSelectDlg::ShowWithData(int id, ChartWindowServices * window) {
    m_window = window;
    if (m_data == nullptr || m_data->data2D(id) == nullptr)
        return;
    m_list.AddOrFind(id);
    FillList();
    SelectList->setCurrentRow(int(std::find(m_list.ids().begin(), m_list.ids().end(), id) - m_list.ids().begin()));
    show();
}

void TCutSelectDlg::AddData(int id) {
    if (m_data != nullptr && m_data->data2D(id) != nullptr) {
        m_list.AddOrFind(id);
        FillList();
        SelectList->setCurrentRow(
            int(std::find(m_list.ids().begin(), m_list.ids().end(), id) - m_list.ids().begin()));
    }
    raise();
    activateWindow();
}

void TCutSelectDlg::FillList() {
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
    SelectList->clear();
    m_list.Clear();
}

void TCutSelectDlg::EraseBtnClick() {
    const int position = SelectedPosition();
    if (position < 0)
        return;
    delete SelectList->takeItem(position);
    m_list.EraseAt(position);
}

void TCutSelectDlg::SaveAsBtnClick() {
    m_list.SaveAt(SelectedPosition(), m_fileDialogs, false);
}

void TCutSelectDlg::CancelBtnClick() {
    close();
}

void TCutSelectDlg::done(int result) {
    m_list.Clear();
    QDialog::done(result);
}
