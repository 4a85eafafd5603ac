#include "post_processor/styling/TLineStyleFrameOCol.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/KnownTextSpinBox.h"

TLineStyleFrameOCol::TLineStyleFrameOCol(QWidget * parent) : QWidget(parent) {
    GroupBox1 = new QGroupBox(QStringLiteral("Line"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LineWLabel = new QLabel(QStringLiteral("Width"), GroupBox1);
    LineWLabel->setObjectName(QStringLiteral("LineWLabel"));
    LineSLabel = new QLabel(QStringLiteral("Style"), GroupBox1);
    LineSLabel->setObjectName(QStringLiteral("LineSLabel"));
    LineWidthEdit = new KnownTextSpinBox(GroupBox1);
    LineWidthEdit->setObjectName(QStringLiteral("LineWidthEdit"));
    LineWidthEdit->setRange(LineStyleRules::MIN_WIDTH, LineStyleRules::MAX_WIDTH);
    LineWidthEdit->setValueFromCode(1);
    LineStyleEdit = new QComboBox(GroupBox1);
    LineStyleEdit->setObjectName(QStringLiteral("LineStyleEdit"));
    for (const std::string & text : penStyleRowTexts())
        LineStyleEdit->addItem(QString::fromStdString(text));

    QGridLayout * grid = new QGridLayout(GroupBox1);
    grid->addWidget(LineWLabel, 0, 0);
    grid->addWidget(LineWidthEdit, 0, 1);
    grid->addWidget(LineSLabel, 1, 0);
    grid->addWidget(LineStyleEdit, 1, 1);
    QVBoxLayout * outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(GroupBox1);

    connect(LineWidthEdit, &QSpinBox::textChanged, this, [this] { LineWidthEditChange(); });
    connect(LineStyleEdit, qOverload<int>(&QComboBox::activated), this, [this] { LineStyleEditChange(); });
}

void TLineStyleFrameOCol::SetPen(PLATFORM::ChartPen * pen) {
    if (pen == nullptr)
        return;
    m_rules.bind(pen);
    showRules();
}

void TLineStyleFrameOCol::showRules() {
    m_filling = true;
    LineWidthEdit->setValueFromCode(m_rules.editValue());
    LineWidthEdit->setEnabled(m_rules.editEnabled());
    LineStyleEdit->setCurrentIndex(m_rules.styleRow());
    m_filling = false;
}

void TLineStyleFrameOCol::LineWidthEditChange() {
    if (m_filling || m_rules.pen() == nullptr)
        return;
    m_rules.widthChanged(LineWidthEdit->textTypedByUser(), LineWidthEdit->typedText().toStdString(),
                         LineWidthEdit->value());
    m_filling = true;
    if (m_rules.editValue() != LineWidthEdit->value()) // a text taken back
        LineWidthEdit->setValueFromCode(m_rules.editValue());
    LineWidthEdit->setEnabled(m_rules.editEnabled());
    LineStyleEdit->setCurrentIndex(m_rules.styleRow());
    m_filling = false;
    emit penChanged();
}

void TLineStyleFrameOCol::LineStyleEditChange() {
    if (m_filling || m_rules.pen() == nullptr)
        return;
    m_rules.styleChosen(LineStyleEdit->currentIndex());
    showRules();
    emit penChanged();
}
