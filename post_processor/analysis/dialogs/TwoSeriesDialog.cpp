#include "post_processor/analysis/dialogs/TwoSeriesDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Unit.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"

const char * const TwoSeriesDialog::DescriptionIntro = "Description of used model in:\n";

TwoSeriesDialog::TwoSeriesDialog(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                                 const char * frameName) :
    PLATFORM::ModalForm(owner),
    btn_CreateChart(new QPushButton("OK", this)),
    btn_Cancel(new QPushButton("Cancel", this)),
    m_window(window),
    m_boxes(boxes),
    m_model(&window.GetDataManager(), window, boxes),
    m_frame(new Tfrm_twoFileSelection(this)),
    m_modelArea(new QVBoxLayout),
    m_buttonRow(new QHBoxLayout)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    m_frame->setObjectName(frameName);
    btn_CreateChart->setObjectName("btn_CreateChart");
    btn_CreateChart->setEnabled(false);
    btn_Cancel->setObjectName("btn_Cancel");
    connect(btn_Cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    m_buttonRow->addStretch(1);
    m_buttonRow->addWidget(btn_CreateChart);
    m_buttonRow->addWidget(btn_Cancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(m_frame);
    layout->addLayout(m_modelArea);
    layout->addLayout(m_buttonRow);
}

void TwoSeriesDialog::InitFrame(const ZBL::Unit & demandedX, const ZBL::Unit & demandedY,
                                const std::string & captionX, const std::string & captionY, bool showStep,
                                double stepHours) {
    m_frame->Init(m_model.Data(), m_window.GetChartManager().GetChartFilePath(),
                  [this](QObject *, bool ready) { btn_CreateChart->setEnabled(ready); }, demandedX, demandedY,
                  captionX, captionY);
    m_frame->ShowTimeStep(showStep);
    m_frame->SetTimeStep(stepHours);
}

TwoSeriesInputs TwoSeriesDialog::Inputs() {
    TwoSeriesInputs in;
    in.xId = m_frame->XDataId();
    in.yId = m_frame->YDataId();
    in.begin = m_frame->TimeBegin();
    in.end = m_frame->TimeEnd();
    in.step = m_frame->TimeStep();
    return in;
}

void TwoSeriesDialog::AddInfoButton(const std::string & reference) {
    btn_info = new QPushButton("Info", this);
    btn_info->setObjectName("btn_info");
    btn_info->setAutoDefault(false);
    m_buttonRow->insertWidget(0, btn_info);
    const std::string text = DescriptionIntro + reference;
    connect(btn_info, &QPushButton::clicked, this,
            [this, text]() { m_boxes.messageDlg(text, PLATFORM::MsgDlgType::Information, PLATFORM::mbOK); });
}

QGroupBox * TwoSeriesDialog::AddModelGroup() {
    QGroupBox * group = new QGroupBox(this);
    group->setObjectName("grp_timeControl");
    m_modelArea->addWidget(group);
    chk_createNewChart = new QCheckBox("create new chart", group);
    chk_createNewChart->setObjectName("chk_createNewChart");
    chk_createNewChart->setChecked(true);
    chk_createNewChart->setEnabled(false);
    connect(chk_createNewChart, &QCheckBox::toggled, this, [this](bool checked) {
        btn_CreateChart->setText(checked ? "Add New Chart" : "Add To Chart");
        m_model.SetCreateNewChart(checked);
    });
    btn_CreateChart->setText("Add New Chart");
    btn_CreateChart->setDefault(true);
    btn_Cancel->setText("Close");
    return group;
}

void TwoSeriesDialog::UpdateNewChartBox() {
    if (chk_createNewChart != nullptr && m_model.LastChart() != nullptr)
        chk_createNewChart->setEnabled(true);
}

void TwoSeriesDialog::FitClientArea() {
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    adjustSize();
}
