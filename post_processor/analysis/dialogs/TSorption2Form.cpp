#include "post_processor/analysis/dialogs/TSorption2Form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/ProgressBarWrap.h"

TSorption2Form::TSorption2Form(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                               PLATFORM::ModalRunner & runner) :
    FitFormBase(owner, runner, m_model),
    manfEdit(numberEdit("manfEdit")),
    nanfEdit(numberEdit("nanfEdit")),
    SchrittEdit(numberEdit("SchrittEdit")),
    wsSetEdit(numberEdit("wsSetEdit")),
    w0SetEdit(numberEdit("w0SetEdit")),
    whValue(valueLabel("whValue")),
    mValue(valueLabel("mValue")),
    nValue(valueLabel("nValue")),
    regKoeffLabel(valueLabel("regKoeffLabel")),
    maxDistLabel(valueLabel("maxDistLabel")),
    WeightCheck(new QCheckBox("Weighted", this)),
    CalculationButton(new QPushButton("Calculate", this)),
    m_model(window, boxes),
    m_progress(new ProgressBarWrap(false, ""))
{
    setObjectName("Sorption2Form");
    setWindowTitle("Sorption Isotherme Type 2");
    WeightCheck->setObjectName("WeightCheck");
    CalculationButton->setObjectName("CalculationButton");

    QGridLayout * grid = nullptr;
    QGroupBox * start = panel("Initial values", grid);
    grid->addWidget(new QLabel("m=", this), 0, 0);
    grid->addWidget(manfEdit, 0, 1);
    grid->addWidget(new QLabel("n=", this), 1, 0);
    grid->addWidget(nanfEdit, 1, 1);
    QGroupBox * step = panel("Initial step width", grid);
    grid->addWidget(new QLabel("h=", this), 0, 0);
    grid->addWidget(SchrittEdit, 0, 1);
    grid->setRowStretch(1, 1);
    QGroupBox * results = panel("Results", grid);
    grid->addWidget(new QLabel("wh =", this), 0, 0);
    grid->addWidget(whValue, 0, 1);
    grid->addWidget(new QLabel("m   =", this), 1, 0);
    grid->addWidget(mValue, 1, 1);
    grid->addWidget(new QLabel("n    =", this), 2, 0);
    grid->addWidget(nValue, 2, 1);
    QHBoxLayout * inputs = new QHBoxLayout;
    inputs->addWidget(start);
    inputs->addWidget(step);
    inputs->addWidget(results);

    QGroupBox * saturation = panel("Saturation moisture content", grid);
    grid->addWidget(new QLabel("ws=", this), 0, 0);
    grid->addWidget(wsSetEdit, 0, 1);
    QGroupBox * minimum = panel("Minimum moisture content", grid);
    grid->addWidget(new QLabel("w0=", this), 0, 0);
    grid->addWidget(w0SetEdit, 0, 1);
    QHBoxLayout * fixed = new QHBoxLayout;
    fixed->addWidget(saturation);
    fixed->addWidget(minimum);

    layOutRatedFit("y = w0 + wh \u00b7 x^m + (ws \u2212 wh \u2212 w0) \u00b7 x^n", {inputs, fixed},
                   regKoeffLabel, maxDistLabel, WeightCheck, CalculationButton);

    // Enter in either fixed value goes on to the saturation edit
    validateOnFocusLoss(wsSetEdit, [this](const std::string & text) { return m_model.ws.accept(text); });
    validateOnFocusLoss(w0SetEdit, [this](const std::string & text) { return m_model.w0.accept(text); }, wsSetEdit);
    connect(CalculationButton, &QPushButton::clicked, this, [this]() { CalculationButtonClick(); });
    m_model.busy = [this](bool running) {
        if (running)
            m_progress->SetText("Optimization", true, 0);
        else
            m_progress->Hide();
    };
}

TSorption2Form::~TSorption2Form() = default;

void TSorption2Form::Execute(PLATFORM::ChartModel * chart) {
    if (!m_model.start(chart))
        return;
    showModel();
    showModal();
}

void TSorption2Form::CalculationButtonClick() {
    m_model.mStartText = PLATFORM::modelText(manfEdit->text());
    m_model.nStartText = PLATFORM::modelText(nanfEdit->text());
    m_model.stepText = PLATFORM::modelText(SchrittEdit->text());
    m_model.ws.text = PLATFORM::modelText(wsSetEdit->text());
    m_model.w0.text = PLATFORM::modelText(w0SetEdit->text());
    const Sorption2Model::Outcome outcome = m_model.calculate(WeightCheck->isChecked());
    showModel();
    if (outcome == Sorption2Model::Cancelled)
        closeWith(PLATFORM::mrCancel);
}

void TSorption2Form::showModel() {
    manfEdit->setText(PLATFORM::qtText(m_model.mStartText));
    nanfEdit->setText(PLATFORM::qtText(m_model.nStartText));
    SchrittEdit->setText(PLATFORM::qtText(m_model.stepText));
    wsSetEdit->setText(PLATFORM::qtText(m_model.ws.text));
    w0SetEdit->setText(PLATFORM::qtText(m_model.w0.text));
    whValue->setText(PLATFORM::qtText(m_model.whText()));
    mValue->setText(PLATFORM::qtText(m_model.mText()));
    nValue->setText(PLATFORM::qtText(m_model.nText()));
    regKoeffLabel->setText(PLATFORM::qtText(m_model.regKoeffText()));
    maxDistLabel->setText(PLATFORM::qtText(m_model.maxDistText()));
}
