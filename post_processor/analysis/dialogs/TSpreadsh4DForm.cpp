/*
 * Shows a field one time step at a time and keeps grid, time box and chart on the same step. The
 * buttons and the two time edits ask the model to move; when it reports success, StepShown()
 * refreshes all three, otherwise a typed entry is replaced by the model's current value. Cuts are
 * made from the marked grid block and the current step and go to a cut list that the form borrows
 * and may lack. Because stepping already redraws the chart before OK, Cancel has to refill it once
 * more after the model has been reset.
 */
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeries.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartInfos.h"

TSpreadsh4DForm::TSpreadsh4DForm(QWidget * owner, const SheetSeams & seams, TCutSelect3DDlg * cutList,
                                 DimDataManager & data)
    : ProfileSheetForm(owner, seams, data, "TSpreadsh4DForm", "Spreadsheet 4D", false,
                       {"XLabel", "lbl_XUnit", "YLabel", "lbl_YUnit"}),
      m_cutList(cutList) {
    auto * time = new QGroupBox("Time", this);
    time->setObjectName("TimeGroup");
    auto * box = new QGridLayout(time);
    Label22 = new QLabel("Time Point Number", time);
    Label22->setObjectName("Label22");
    TimeStepEdit = new QLineEdit(time);
    TimeStepEdit->setObjectName("TimeStepEdit");
    BackButton = new QPushButton("<", time);
    BackButton->setObjectName("BackButton");
    ForButton = new QPushButton(">", time);
    ForButton->setObjectName("ForButton");
    MaxTLabel = new QLabel(time);
    MaxTLabel->setObjectName("MaxTLabel");
    TimePointEdit = new QLineEdit(time);
    TimePointEdit->setObjectName("TimePointEdit");
    TimeDescriptLabel = new QLabel(time);
    TimeDescriptLabel->setObjectName("TimeDescriptLabel");
    box->addWidget(Label22, 0, 0, 1, 4);
    box->addWidget(BackButton, 1, 0);
    box->addWidget(TimeStepEdit, 1, 1);
    box->addWidget(ForButton, 1, 2);
    box->addWidget(MaxTLabel, 1, 3);
    box->addWidget(TimePointEdit, 2, 0, 1, 3);
    box->addWidget(TimeDescriptLabel, 2, 3);
    m_layout->addWidget(time, 3, 0);

    Cut2DItem = popup->addMenu("2D-Cut");
    Cut2DItem->setObjectName("Cut2DItem");
    XTCutItem = Cut2DItem->addAction("&XT-Cut ( val(Y) )", this, [this]() { CutItemClick(7); });
    XTCutItem->setObjectName("XTCutItem");
    YTCutItem = Cut2DItem->addAction("&YT-Cut ( val(X) )", this, [this]() { CutItemClick(8); });
    YTCutItem->setObjectName("YTCutItem");
    XYCutItem = Cut2DItem->addAction("XY-Cut ( val(T) )", this, [this]() { CutItemClick(6); });
    XYCutItem->setObjectName("XYCutItem");
    Cut3DItem = popup->addMenu("3D-Cut");
    Cut3DItem->setObjectName("Cut3DItem");
    XCutItem = Cut3DItem->addAction("X-Cut ( val(Y,T) )", this, [this]() { CutItemClick(3); });
    XCutItem->setObjectName("XCutItem");
    YCutItem = Cut3DItem->addAction("Y-Cut ( val(X,T) )", this, [this]() { CutItemClick(4); });
    YCutItem->setObjectName("YCutItem");
    TCutItem = Cut3DItem->addAction("T-Cut ( val(X,Y) )", this, [this]() { CutItemClick(5); });
    TCutItem->setObjectName("TCutItem");
    AddTailItems();

    connect(BackButton, &QPushButton::clicked, this, [this]() { BackButtonClick(); });
    connect(ForButton, &QPushButton::clicked, this, [this]() { ForButtonClick(); });
    // editingFinished comes on Enter as well as on loss of focus, so a typed step or time is taken
    // either way.
    connect(TimeStepEdit, &QLineEdit::editingFinished, this, [this]() { TimeStepEditExit(); });
    connect(TimePointEdit, &QLineEdit::editingFinished, this, [this]() { TimePointEditExit(); });
    PLATFORM::EnterKeyFocus::install(TimeStepEdit, HeaderEdits[10]);
    PLATFORM::EnterKeyFocus::install(TimePointEdit, HeaderEdits[10]);
    connect(OkBtn1, &QPushButton::clicked, this, [this]() { OkBtn1Click(); });
    connect(CancelBtn1, &QPushButton::clicked, this, [this]() { CancelBtn1Click(); });
    resize(900, 680);
}

bool TSpreadsh4DForm::Prepare(ChartInfos * record, int id, ChartWindowServices * window,
                              PLATFORM::ChartSeries * series) {
    Dim4DOutp * field = m_data.data4D(id);
    // Leaves before any member changes, so a refused id keeps the former model and record.
    if (field == nullptr)
        return false;
    m_record = record;
    m_window = window;
    m_series = series;
    EditItem->setEnabled(series != nullptr);
    // Field() casts m_model to FieldSheetModel without a check, so this form must never hold
    // another kind of model.
    m_model = std::make_unique<FieldSheetModel>(m_data, *field);
    setWindowTitle(QString::fromStdString(field->name()));
    FillSheet();
    // Needs the new model, since ShowTimeBox() dereferences Field() without testing it.
    ShowTimeBox();
    return true;
}

bool TSpreadsh4DForm::ShowData(ChartInfos * record, int id, ChartWindowServices * window,
                               PLATFORM::ChartSeries * series) {
    if (!Prepare(record, id, window, series))
        return false;
    // The window's cut list belongs to the sheet while it runs, so that the
    // list takes input beside the modal sheet; the window keeps it after.
    struct ListOwner {
        TCutSelect3DDlg * list;
        QWidget *         before;
        // Runs when ShowData() is left, also through an exception from Run(), so the list cannot
        // stay a child of the sheet and be deleted along with it.
        ~ListOwner() {
            if (list != nullptr)
                list->SetOwner(before);
        }
    } owner{m_cutList, m_cutList != nullptr ? m_cutList->parentWidget() : nullptr};
    // Must follow the setup of owner, which has just recorded the former parent; the other way
    // round, the sheet itself would be recorded and put back.
    if (m_cutList != nullptr)
        m_cutList->SetOwner(this);
    Run();
    return m_model->changed;
}

void TSpreadsh4DForm::formShow() {
    ProfileSheetForm::formShow();
    StartShowing();
    Cut2DItem->setEnabled(m_cutList != nullptr);
    Cut3DItem->setEnabled(m_cutList != nullptr);
}

void TSpreadsh4DForm::ShowTimeBox() {
    const FieldSheetModel & f = *Field();
    // While m_filling is set both exit handlers return at once, so refreshing the box cannot be
    // taken for user input and start another step change.
    m_filling = true;
    TimeStepEdit->setText(QString::number(f.step()));
    // Steps count from 0 and the label shows the last index, not the number of steps. With ten
    // steps it reads (max 9); "<" is off at step 0 and ">" at step 9.
    BackButton->setEnabled(f.step() > 0);
    ForButton->setEnabled(f.step() < f.lastStep());
    TimePointEdit->setText(QString::fromStdString(SheetTexts::general(f.time())));
    TimeDescriptLabel->setText(QString::fromStdString(f.field().header().value(14)));
    MaxTLabel->setText(QString::fromStdString("(max " + std::to_string(f.lastStep()) + ")"));
    m_filling = false;
}

// Call this only after the model has moved, because all three parts read the new step from it.
void TSpreadsh4DForm::StepShown() {
    ShowTimeBox();
    RefillValues();
    RefillChart();
}

void TSpreadsh4DForm::RefillChart() {
    // A sheet opened without a record has no chart to follow the step, and m_chartRefilled then
    // stays unset.
    if (m_record == nullptr || m_record->GetChart() == nullptr)
        return;
    Dim4DOutp & field = Field()->field();
    PLATFORM::ChartModel & chart = *m_record->GetChart();
    m_data.Refill3DSeries(chart, field.id());
    AxisSetup::Set3DAxesFromData(field, *m_record);
    // Tells CancelBtn1Click() that the chart was drawn from the working selection and needs
    // another refill.
    m_chartRefilled = true;
    // The refilled series is drawn anew from its new points (a colour
    // map builds its cell index, every palette takes the new value
    // range). The chart learns of it here and not only when the sheet
    // reports a change: after Cancel the chart keeps the step shown.
    chart.changed();
}

void TSpreadsh4DForm::BackButtonClick() {
    // When back() returns false the step has not changed, so nothing is redrawn; ForButtonClick()
    // works the same way.
    if (m_model && Field()->back())
        StepShown();
}

void TSpreadsh4DForm::ForButtonClick() {
    if (m_model && Field()->forward())
        StepShown();
}

void TSpreadsh4DForm::TimeStepEditExit() {
    if (m_filling || !m_model)
        return;
    // The model judges the text. If it refuses, the box is filled again from the model, so the
    // rejected entry disappears and the old step shows.
    if (Field()->stepFromText(TimeStepEdit->text().toStdString()))
        StepShown();
    else
        ShowTimeBox();
}

void TSpreadsh4DForm::TimePointEditExit() {
    if (m_filling || !m_model)
        return;
    // A time is handled like a step number; after an accepted entry both edits are rewritten, so
    // they agree on the step the model chose.
    if (Field()->timeFromText(TimePointEdit->text().toStdString()))
        StepShown();
    else
        ShowTimeBox();
}

void TSpreadsh4DForm::CutItemClick(int kind) {
    if (!m_model || m_cutList == nullptr)
        return;
    const SheetBlock b = GridBlock();
    // Grid row and column 0 hold no values, so indexes are one less: a block starting at grid row
    // 3 gives row 2. The lower bound matters because a block starting at 0 would give -1, which
    // becomes a huge number as unsigned.
    const unsigned row = unsigned(std::max(b.top - 1, 0)), col = unsigned(std::max(b.left - 1, 0));
    const unsigned step = unsigned(Field()->step());
    int id = -1;
    switch (kind) {
        // A 2D cut fixes two of the three indexes and leaves values along the remaining one: kind
        // 7 fixes row and step, 8 column and step, 6 row and column.
        case 7: id = Field()->cut2D(7, row, step); break;
        case 8: id = Field()->cut2D(8, col, step); break;
        case 6: id = Field()->cut2D(6, row, col); break;
        // A 3D cut fixes a single index: kind 3 the row, 4 the column, 5 the time step.
        case 3: id = Field()->cut3D(3, row); break;
        case 4: id = Field()->cut3D(4, col); break;
        case 5: id = Field()->cut3D(5, step); break;
        // Returns before ToCutList(), so the initial id of -1 is not handed on for an unknown
        // kind.
        default: return;
    }
    ToCutList(*m_cutList, id, m_window);
}

void TSpreadsh4DForm::OkBtn1Click() {
    // The list may be null, and it is closed only once closeWith() has returned true.
    if (closeWith(PLATFORM::mrOk) && m_cutList != nullptr && m_cutList->isVisible())
        m_cutList->close();
}

void TSpreadsh4DForm::CancelBtn1Click() {
    if (m_model) {
        // Must come before RefillChart(): the refill reads the field's selection, and would
        // otherwise draw the working one again.
        m_model->cancel();
        // a step shown meanwhile drew the chart with the selection the
        // sheet had then: it keeps the step, in the selection put back
        if (m_chartRefilled)
            RefillChart();
    }
    if (closeWith(PLATFORM::mrCancel) && m_cutList != nullptr && m_cutList->isVisible())
        m_cutList->close();
}

void TSpreadsh4DForm::WriteBack() {
    Dim4DOutp & field = Field()->field();
    if (m_model->headerModified)
        m_model->writeHeader(HeaderTexts());
    if (m_series != nullptr && m_model->valuesModified) {
        m_model->writeValues(GridText());
        // The conditions run from left to right: no parent chart means no refill, and the profile
        // is marked modified only if the refill reports success and a profile exists.
        if (m_series->parentChart() != nullptr && m_data.Refill3DSeries(*m_series->parentChart(), field.id())
            && m_model->profile() != nullptr)
            m_model->profile()->setModified(true);
    }
    // Reached for a change of header texts alone too, so the field is marked whatever was edited.
    field.setModified(true);
    m_model->changed = true;
}
