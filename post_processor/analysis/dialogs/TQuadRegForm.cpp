#include "post_processor/analysis/dialogs/TQuadRegForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/gui/QtConversions.h"

TQuadRegForm::TQuadRegForm(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes,
                           PLATFORM::ModalRunner & runner) :
    FitFormBase(owner, runner, m_model),
    FileLabel(new QLabel(this)),
    aValue(valueLabel("aValue")),
    bValue(valueLabel("bValue")),
    cValue(valueLabel("cValue")),
    m_model(window, boxes)
{
    setObjectName("QuadRegForm");
    setWindowTitle("Square Approximation");
    FileLabel->setObjectName("FileLabel");

    QHBoxLayout * file = new QHBoxLayout;
    file->addWidget(new QLabel("File:", this));
    file->addWidget(FileLabel, 1);
    QGridLayout * results = new QGridLayout;
    results->addWidget(new QLabel("y = a+ b * x + c * x * x", this), 0, 0, 1, 2);
    results->addWidget(new QLabel("a=", this), 1, 0);
    results->addWidget(aValue, 1, 1);
    results->addWidget(new QLabel("b=", this), 2, 0);
    results->addWidget(bValue, 2, 1);
    results->addWidget(new QLabel("c=", this), 3, 0);
    results->addWidget(cValue, 3, 1);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addLayout(results);
    layout->addLayout(buttonRow());
}

void TQuadRegForm::Execute(PLATFORM::ChartModel * chart) {
    if (!m_model.start(chart))
        return;
    aValue->setText(PLATFORM::qtText(m_model.aText()));
    bValue->setText(PLATFORM::qtText(m_model.bText()));
    cValue->setText(PLATFORM::qtText(m_model.cText()));
    FileLabel->setText(objectName());
    showModal();
}
