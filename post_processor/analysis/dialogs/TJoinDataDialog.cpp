#include "post_processor/analysis/dialogs/TJoinDataDialog.h"

#include <QPushButton>

#include "base/Unit.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"

TJoinDataDialog::TJoinDataDialog(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    TwoSeriesDialog(owner, window, boxes, "frm_twoflsel_1")
{
    setObjectName("JoinDataDialog");
    setWindowTitle("Combine Data");
    btn_CreateChart->setDefault(true);
    InitFrame(ZBL::Unit("undefined"), ZBL::Unit("undefined"), "Data set 1", "Data set 2", true, 1.0);
    connect(btn_CreateChart, &QPushButton::clicked, this, [this]() { btn_CreateChartClick(); });
    FitClientArea();
}

void TJoinDataDialog::Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner,
                              PLATFORM::MessageBoxes & boxes) {
    RunModal<TJoinDataDialog>(window, runner, boxes);
}

void TJoinDataDialog::btn_CreateChartClick() {
    m_model.Join(Inputs());
    // one attempt, failed or not
    closeWith(PLATFORM::mrOk);
}
