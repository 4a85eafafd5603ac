/*
 * Builds the common controls of a modeless cut list dialog and connects each button to its
 * handler. The controls have no parent until LayOut places them in the grid around the list widget
 * it is given, so LayOut has to run before the dialog is shown. Ending the dialog through done()
 * empties the id list.
 */
#include "post_processor/chart_data/dialogs/CutListForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "post_processor/chart_data/dialogs/CutDialogParts.h"

CutListForm::CutListForm(const char * name, DimDataManager * data, PLATFORM::FileDialogs & fileDialogs,
                         DataSheetFactory * sheets, QWidget * owner)
    : QDialog(owner), m_list(data), m_data(data), m_fileDialogs(fileDialogs), m_sheets(sheets) {
    setObjectName(name);
    setWindowTitle("Cut Selection");
    setModal(false);
    Label1 = CutDialogParts::label("For selected Data", "Label1");
    SpreadBtn = CutDialogParts::button("Spreadsheet", "SpreadBtn");
    CreateChartBtn = CutDialogParts::button("Create Chart", "CreateChartBtn");
    CancelBtn = CutDialogParts::button("Cancel", "CancelBtn");
    EraseBtn = CutDialogParts::button("Erase from List", "EraseBtn");
    SaveAsBtn = CutDialogParts::button("Save to File", "SaveAsBtn");
    connect(SpreadBtn, &QPushButton::clicked, this, [this]() { SpreadBtnClick(); });
    connect(CreateChartBtn, &QPushButton::clicked, this, [this]() { CreateChartBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &CutListForm::CancelBtnClick);
    connect(EraseBtn, &QPushButton::clicked, this, [this]() { EraseBtnClick(); });
    connect(SaveAsBtn, &QPushButton::clicked, this, [this]() { SaveAsBtnClick(); });
}

void CutListForm::SetOwner(QWidget * owner) {
    if (parentWidget() == owner)
        return;
    const bool shown = isVisible();
    // Visibility and geometry are read first because reparenting hides the window and can move it.
    const QRect at = geometry();
    // The flags are passed explicitly since setParent with only a parent clears the window flags
    // and would embed the dialog in its owner.
    setParent(owner, windowFlags() | Qt::Dialog);   // setParent hides a window
    if (shown) {
        setGeometry(at);
        show();
    }
}

void CutListForm::LayOut(QWidget * list) {
    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    // The list spans rows 1 to 5 beside the buttons. Row 5 holds no button and takes the spare
    // height, which keeps Cancel at the bottom in row 6.
    layout->addWidget(list, 1, 0, 5, 1);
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

void CutListForm::CancelBtnClick() {
    // QDialog turns closing a visible dialog into reject(), which leads to done().
    close();
}

void CutListForm::done(int result) {
    // Cleared before the base call, so slots on the finished signal already see an empty list.
    m_list.Clear();
    QDialog::done(result);
}
