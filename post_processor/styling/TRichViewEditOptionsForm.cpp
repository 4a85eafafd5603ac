#include "post_processor/styling/TRichViewEditOptionsForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"

TRichViewEditOptionsForm::TRichViewEditOptionsForm(QWidget * owner, PLATFORM::ModalRunner & runner)
    : PLATFORM::ModalForm(owner), m_runner(runner) {
    setObjectName("RichViewEditOptionsForm");
    setWindowTitle("Options");
    SizingGroup = new QGroupBox("Sizing", this);
    SizingGroup->setObjectName("SizingGroup");
    OptimalHeightCheck = new QCheckBox("Optimal Height", SizingGroup);
    OptimalHeightCheck->setObjectName("OptimalHeightCheck");
    OptimalWidthCheck = new QCheckBox("Optimal Width", SizingGroup);
    OptimalWidthCheck->setObjectName("OptimalWidthCheck");
    ShowTableButtonsCheck = new QCheckBox("Show Table Properties", SizingGroup);
    ShowTableButtonsCheck->setObjectName("ShowTableButtonsCheck");
    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    QVBoxLayout * group = new QVBoxLayout(SizingGroup);
    group->addWidget(OptimalHeightCheck);
    group->addWidget(OptimalWidthCheck);
    group->addWidget(ShowTableButtonsCheck);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(SizingGroup);
    layout->addLayout(buttons);

    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

bool TRichViewEditOptionsForm::Execute(bool & optimalHeight, bool & optimalWidth, bool & showTableButtons) {
    OptimalHeightCheck->setChecked(optimalHeight);
    OptimalWidthCheck->setChecked(optimalWidth);
    ShowTableButtonsCheck->setChecked(showTableButtons);
    if (m_runner.run(*this) != PLATFORM::mrOk)
        return false;
    optimalHeight = OptimalHeightCheck->isChecked();
    optimalWidth = OptimalWidthCheck->isChecked();
    showTableButtons = ShowTableButtonsCheck->isChecked();
    return true;
}
