#include "post_processor/analysis/dialogs/TLinRegForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/QtConversions.h"

TLinRegForm::TLinRegForm(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                         PLATFORM::ModalRunner & runner) :
    FitFormBase(owner, runner, m_model),
    FileLabel(new QLabel(this)),
    aValue(valueLabel("aValue")),
    bValue(valueLabel("bValue")),
    StartSpin(new QSpinBox(this)),
    EndSpin(new QSpinBox(this)),
    XStartEdit(numberEdit("XStartEdit")),
    XEndEdit(numberEdit("XEndEdit")),
    MaxStartLabel(new QLabel("0", this)),
    MaxEndLabel(new QLabel("0", this)),
    m_model(window, boxes)
{
    setObjectName("LinRegForm");
    setWindowTitle("Linear Regression");
    FileLabel->setObjectName("FileLabel");
    StartSpin->setObjectName("StartSpin");
    EndSpin->setObjectName("EndSpin");
    MaxStartLabel->setObjectName("MaxStartLabel");
    MaxEndLabel->setObjectName("MaxEndLabel");

    QHBoxLayout * file = new QHBoxLayout;
    file->addWidget(new QLabel("File:", this));
    file->addWidget(FileLabel, 1);
    QLabel * formula = new QLabel("y = a+ b * x", this);
    QGridLayout * results = new QGridLayout;
    results->addWidget(formula, 0, 0, 1, 2);
    results->addWidget(new QLabel("a=", this), 1, 0);
    results->addWidget(aValue, 1, 1);
    results->addWidget(new QLabel("b=", this), 2, 0);
    results->addWidget(bValue, 2, 1);

    QGridLayout * grid = nullptr;
    QGroupBox * selection = panel("Selection", grid);
    selection->setObjectName("SelectionBox");
    grid->addWidget(new QLabel("Index", this), 0, 1);
    grid->addWidget(new QLabel("Max", this), 0, 2);
    grid->addWidget(new QLabel("X-Value", this), 0, 3);
    grid->addWidget(new QLabel("Begin", this), 1, 0);
    grid->addWidget(StartSpin, 1, 1);
    grid->addWidget(MaxStartLabel, 1, 2);
    grid->addWidget(XStartEdit, 1, 3);
    grid->addWidget(new QLabel("End", this), 2, 0);
    grid->addWidget(EndSpin, 2, 1);
    grid->addWidget(MaxEndLabel, 2, 2);
    grid->addWidget(XEndEdit, 2, 3);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(results);
    layout->addWidget(selection);
    layout->addLayout(buttonRow());

    // a spin's value is its text as an integer; the spin keeps it within its range
    connect(StartSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        m_model.setStartIndex(v);
        ShowSelection();
        showResults();
    });
    connect(EndSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        m_model.setEndIndex(v);
        ShowSelection();
        showResults();
    });
    // leaving a time edit (Enter does it too) moves the range to the point at or after the time
    PLATFORM::EnterKeyFocus::install(XStartEdit, StartSpin);
    PLATFORM::EnterKeyFocus::install(XEndEdit, EndSpin);
    connect(XStartEdit, &QLineEdit::editingFinished, this, [this]() {
        m_model.setStartTime(PLATFORM::modelText(XStartEdit->text()));
        ShowSelection();
        showResults();
    });
    connect(XEndEdit, &QLineEdit::editingFinished, this, [this]() {
        m_model.setEndTime(PLATFORM::modelText(XEndEdit->text()));
        ShowSelection();
        showResults();
    });
}

void TLinRegForm::Execute(PLATFORM::ChartModel * chart) {
    if (!m_model.start(chart))
        return;
    ShowSelection();
    showResults();
    showModal();
}

void TLinRegForm::ShowSelection() {
    const QSignalBlocker blockStart(StartSpin), blockEnd(EndSpin);
    const int first = static_cast<int>(m_model.first()) + 1, last = static_cast<int>(m_model.last()) + 1;
    const int count = static_cast<int>(m_model.pointCount());
    StartSpin->setRange(1, last);
    StartSpin->setValue(first);
    EndSpin->setRange(first, std::max(count, first));
    EndSpin->setValue(last);
    XStartEdit->setText(PLATFORM::qtText(m_model.startTimeText()));
    XEndEdit->setText(PLATFORM::qtText(m_model.endTimeText()));
    MaxStartLabel->setText(QString::number(last));
    MaxEndLabel->setText(QString::number(count));
}

void TLinRegForm::showResults() {
    aValue->setText(PLATFORM::qtText(m_model.aText()));
    bValue->setText(PLATFORM::qtText(m_model.bText()));
    FileLabel->setText(objectName());
}
