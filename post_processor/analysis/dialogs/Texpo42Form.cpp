/*
 * Runs the dialog that fits y = a + b x^c e^(d x) to a chart's series. Execute() lets the model
 * accept the chart, resets the inputs and shows the form; each press of "Calculate" hands the
 * texts of c, d and the step size to the model and then reads the result line and four parameters
 * back. Only c and d need start values from the user. During the fit the model reports through a
 * callback that drives the progress window.
 */
#include "post_processor/analysis/dialogs/Texpo42Form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/QtConversions.h"
#include "post_processor/chart_model/ProgressBarWrap.h"

// The base class receives a reference to m_model before that member is constructed, so its
// constructor may keep the reference but must not use the model.
Texpo42Form::Texpo42Form(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                         PLATFORM::ModalRunner & runner) :
    FitFormBase(owner, runner, m_model),
    canfEdit(numberEdit("canfEdit")),
    danfEdit(numberEdit("danfEdit")),
    SchrittEdit(numberEdit("SchrittEdit")),
    aValue(valueLabel("aValue")),
    bValue(valueLabel("bValue")),
    cValue(valueLabel("cValue")),
    dValue(valueLabel("dValue")),
    LabelResult(new QLabel(this)),
    CalcExpo42Button(new QPushButton("Calculate", this)),
    m_model(window, boxes),
    m_progress(new ProgressBarWrap(false, ""))
{
    setObjectName("expo42Form");
    setWindowTitle("Exponential Approximation");
    LabelResult->setObjectName("LabelResult");
    CalcExpo42Button->setObjectName("CalcExpo42Button");

    QGridLayout * grid = nullptr;
    QGroupBox * start = panel("Initial values", grid);
    grid->addWidget(new QLabel("c =", this), 0, 0);
    grid->addWidget(canfEdit, 0, 1);
    grid->addWidget(new QLabel("d =", this), 1, 0);
    grid->addWidget(danfEdit, 1, 1);
    QGroupBox * step = panel("Initial step size", grid);
    grid->addWidget(new QLabel("h =", this), 0, 0);
    grid->addWidget(SchrittEdit, 0, 1);
    grid->setRowStretch(1, 1);
    QGroupBox * results = panel("Results", grid);
    const char * names[] = {"a =", "b =", "c =", "d ="};
    QLabel * values[] = {aValue, bValue, cValue, dValue};
    // The order of names and values must match the index of parameterText(): 0 is a, 1 is b, 2 is
    // c and 3 is d.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(names[i], this), i, 0);
        grid->addWidget(values[i], i, 1);
    }

    QHBoxLayout * inputs = new QHBoxLayout;
    inputs->addWidget(start);
    inputs->addWidget(step);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(equation("y = a + b \u00b7 x^c \u00b7 e^(d \u00b7 x)"));
    layout->addLayout(inputs);
    layout->addWidget(results);
    layout->addWidget(LabelResult);
    layout->addLayout(buttonRow(CalcExpo42Button));

    connect(CalcExpo42Button, &QPushButton::clicked, this, [this]() { CalcExpo42ButtonClick(); });
    // the optimiser counts in thousandths, the bar in percent
    m_model.progress = [this](double value) {
        // A value of 0 sets the text and starts the bar anew; later values are scaled, so 250
        // thousandths show as 25 percent.
        if (value == 0)
            m_progress->SetText("Perform ", true, 0);
        else
            m_progress->SetPosition(value / 10);
    };
}

Texpo42Form::~Texpo42Form() = default;

void Texpo42Form::Execute(PLATFORM::ChartModel * chart) {
    // A chart the model refuses ends the call here, and the dialog never appears.
    if (!m_model.start(chart))
        return;
    canfEdit->setText("0.5");
    danfEdit->setText("0.5");
    SchrittEdit->setText("0.1");
    // Clears the parameters of an earlier run, which would otherwise stand beside the new start
    // values.
    for (QLabel * label : {aValue, bValue, cValue, dValue})
        label->clear();
    showModal();
}

void Texpo42Form::CalcExpo42ButtonClick() {
    // The texts go to the model as typed; this form does not check or convert the numbers.
    m_model.calculate(PLATFORM::modelText(canfEdit->text()), PLATFORM::modelText(danfEdit->text()),
                      PLATFORM::modelText(SchrittEdit->text()));
    // Hidden after every calculation, whatever its outcome, because the callback only fills the
    // window and does not close it.
    m_progress->Hide();
    LabelResult->setText(PLATFORM::qtText(m_model.resultText()));
    QLabel * values[] = {aValue, bValue, cValue, dValue};
    for (int i = 0; i < 4; ++i)
        values[i]->setText(PLATFORM::qtText(m_model.parameterText(i)));
}
