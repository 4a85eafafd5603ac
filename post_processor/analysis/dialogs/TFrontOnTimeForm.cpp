#include "post_processor/analysis/dialogs/TFrontOnTimeForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/styling/NamedWidget.h"
#include "platform/gui/RadioGroupBox.h"

TFrontOnTimeForm::TFrontOnTimeForm(QWidget * owner, DimDataManager & data, PLATFORM::ModalRunner & runner,
                                   PLATFORM::MessageBoxes & boxes) :
    PLATFORM::ModalForm(owner),
    m_choice(data),
    m_runner(runner),
    m_boxes(boxes)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName("FrontOnTimeForm");
    setWindowTitle("Front Calculation");

    lbl_Data = named(new QLabel("Data set", this), "lbl_Data");
    cbb_Data = named(new QComboBox(this), "cbb_Data");
    cbb_Data->setMinimumWidth(380);
    cbb_Data->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string & item : m_choice.items())
        cbb_Data->addItem(PLATFORM::qtText(item));
    lbl_1 = named(new QLabel("Minimum:", this), "lbl_1");
    lbl_Minimum = named(new QLabel(this), "lbl_Minimum");
    lbl_2 = named(new QLabel("Maximum:", this), "lbl_2");
    lbl_Maximum = named(new QLabel(this), "lbl_Maximum");

    grp_Limit = named(new QGroupBox("Limit", this), "grp_Limit");
    rb_Upper = named(new QRadioButton("> Limit", grp_Limit), "rb_Upper");
    rb_Lower = named(new QRadioButton("< Limit", grp_Limit), "rb_Lower");
    rb_Lower->setChecked(true);
    edt_Limit = named(new QLineEdit("0.0", grp_Limit), "edt_Limit");
    QGridLayout * limit = new QGridLayout(grp_Limit);
    limit->addWidget(rb_Upper, 0, 0);
    limit->addWidget(rb_Lower, 1, 0);
    limit->addWidget(edt_Limit, 0, 1, 2, 1);

    rg_Sides = new RadioGroupBox("rg_Sides", "Sides", {"from Begin", "from End"}, this);
    rg_Sides->SetItemIndex(0);

    lbl_3 = named(new QLabel("Output Filename", this), "lbl_3");
    edt_OutputFileName = named(new QLineEdit(this), "edt_OutputFileName");
    btn_Ok = named(new QPushButton("OK", this), "btn_Ok");
    btn_Ok->setDefault(true);
    btn_Cancel = named(new QPushButton("Cancel", this), "btn_Cancel");

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(lbl_Data);
    layout->addWidget(cbb_Data);
    QHBoxLayout * extremes = new QHBoxLayout;
    extremes->addWidget(lbl_1);
    extremes->addWidget(lbl_Minimum, 1);
    extremes->addWidget(lbl_2);
    extremes->addWidget(lbl_Maximum, 1);
    layout->addLayout(extremes);
    QHBoxLayout * options = new QHBoxLayout;
    options->addWidget(grp_Limit, 1);
    options->addWidget(rg_Sides, 1);
    layout->addLayout(options);
    layout->addWidget(lbl_3);
    layout->addWidget(edt_OutputFileName);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    layout->addLayout(buttons);

    connect(cbb_Data, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbb_DataChange(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this]() { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this]() { btn_CancelClick(); });

    cbb_Data->setCurrentIndex(m_choice.chosen());
    ShowChosen();
    // Without a profile there is nothing to compute on.
    btn_Ok->setEnabled(m_choice.canCompute());
    adjustSize();
}

void TFrontOnTimeForm::ShowChosen() {
    lbl_Minimum->setText(PLATFORM::qtText(m_choice.minimumText()));
    lbl_Maximum->setText(PLATFORM::qtText(m_choice.maximumText()));
    edt_OutputFileName->setText(PLATFORM::qtText(m_choice.proposedName()));
}

int TFrontOnTimeForm::Execute() {
    m_resultId = -1;
    m_runner.run(*this);
    return m_resultId;
}

void TFrontOnTimeForm::cbb_DataChange() {
    m_choice.choose(cbb_Data->currentIndex());
    ShowChosen();
}

void TFrontOnTimeForm::btn_OkClick() {
    if (!m_choice.canCompute())
        return;
    m_choice.limitText = edt_Limit->text().toStdString();
    m_choice.upper = rb_Upper->isChecked();
    m_choice.fromBegin = rg_Sides->ItemIndex() == 0;
    std::string errorText;
    m_resultId = m_choice.compute(edt_OutputFileName->text().toStdString(), errorText);
    if (m_resultId < 0)
        m_boxes.messageDlg(errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    closeWith(m_resultId < 0 ? PLATFORM::mrCancel : PLATFORM::mrOk);
}

void TFrontOnTimeForm::btn_CancelClick() {
    m_resultId = -1;
    closeWith(PLATFORM::mrCancel);
}
