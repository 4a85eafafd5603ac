#include "post_processor/analysis/dialogs/TKosinWaveForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/QtConversions.h"

TKosinWaveForm::TKosinWaveForm(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                               PLATFORM::ModalRunner & runner) :
    FitFormBase(owner, runner, m_model),
    edt_ta_anf(numberEdit("edt_ta_anf")),
    edt_steps(numberEdit("edt_steps")),
    edt_Ymean(numberEdit("edt_Ymean")),
    edt_Amplitude(numberEdit("edt_Amplitude")),
    edt_Duration(numberEdit("edt_Duration")),
    edt_ta(numberEdit("edt_ta")),
    regKoeffLabel(valueLabel("regKoeffLabel")),
    maxDistLabel(valueLabel("maxDistLabel")),
    WeightCheck(new QCheckBox("Weighted", this)),
    CalculationButton(new QPushButton("Calculate", this)),
    m_model(window, boxes)
{
    setObjectName("KosinWaveForm");
    setWindowTitle("Cosinus");
    WeightCheck->setObjectName("WeightCheck");
    CalculationButton->setObjectName("CalculationButton");

    QGridLayout * grid = nullptr;
    QGroupBox * start = panel("Initial value", grid);
    grid->addWidget(new QLabel("ta =", this), 0, 0);
    grid->addWidget(edt_ta_anf, 0, 1);
    QGroupBox * step = panel("Initial step width", grid);
    grid->addWidget(new QLabel("h =", this), 0, 0);
    grid->addWidget(edt_steps, 0, 1);
    QHBoxLayout * inputs = new QHBoxLayout;
    inputs->addWidget(start);
    inputs->addWidget(step);

    QHBoxLayout * values = new QHBoxLayout;
    const char * titles[] = {"Mean value", "Amplitude", "Duration", "Phase Shift"};
    QLineEdit * edits[] = {edt_Ymean, edt_Amplitude, edt_Duration, edt_ta};
    for (int i = 0; i < 4; ++i) {
        QGroupBox * box = panel(titles[i], grid);
        grid->addWidget(edits[i], 0, 0);
        values->addWidget(box);
    }

    layOutRatedFit("y = Ym + dY \u00b7 cos(2\u03c0 / T \u00b7 (x \u2212 ta))", {inputs, values},
                   regKoeffLabel, maxDistLabel, WeightCheck, CalculationButton);

    // the duration and phase edits share the amplitude edit's checks
    validateOnFocusLoss(edt_Ymean, [this](const std::string & text) { return m_model.mean.accept(text); });
    validateOnFocusLoss(edt_Amplitude, [this](const std::string & text) { return m_model.amplitude.accept(text); });
    for (QLineEdit * shared : {edt_Duration, edt_ta}) {
        connect(shared, &QLineEdit::editingFinished, this, [this]() { validateEdit(edt_Amplitude); });
        PLATFORM::EnterKeyFocus::install(shared, OkButton, edt_Amplitude);
    }
    connect(CalculationButton, &QPushButton::clicked, this, [this]() { CalculationButtonClick(); });
}

void TKosinWaveForm::Execute(PLATFORM::ChartModel * chart) {
    if (!m_model.start(chart))
        return;
    showModel();
    showModal();
}

void TKosinWaveForm::CalculationButtonClick() {
    m_model.taStartText = PLATFORM::modelText(edt_ta_anf->text());
    m_model.stepText = PLATFORM::modelText(edt_steps->text());
    m_model.durationText = PLATFORM::modelText(edt_Duration->text());
    m_model.taText = PLATFORM::modelText(edt_ta->text());
    m_model.calculate(m_model.taStartText, m_model.stepText, m_model.durationText);
    showModel();
}

void TKosinWaveForm::showModel() {
    edt_ta_anf->setText(PLATFORM::qtText(m_model.taStartText));
    edt_steps->setText(PLATFORM::qtText(m_model.stepText));
    edt_Duration->setText(PLATFORM::qtText(m_model.durationText));
    edt_ta->setText(PLATFORM::qtText(m_model.taText));
    edt_Ymean->setText(PLATFORM::qtText(m_model.mean.text));
    edt_Amplitude->setText(PLATFORM::qtText(m_model.amplitude.text));
    regKoeffLabel->setText(PLATFORM::qtText(m_model.regKoeffText()));
    maxDistLabel->setText(PLATFORM::qtText(m_model.maxDistText()));
}
