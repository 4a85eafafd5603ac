/*
 * Builds the width edit and style list and passes the user's edits to m_rules, which settles width
 * and style together and writes the bound pen. The settled values then go back into the controls,
 * penWritten() runs, and penChanged() is emitted. While the controls are filled from code,
 * m_filling is set so that the handlers return early.
 */
#include "post_processor/styling/LineStyleFrameBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/styling/KnownTextSpinBox.h"

LineStyleFrameBase::LineStyleFrameBase(bool withColour, QWidget * parent) : QWidget(parent), m_rules(withColour) {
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
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(GroupBox1, 0, 0);

    // textChanged also reports edits that leave the number as it was, such as an emptied field. It
    // fires for changes made by code as well, which is why m_filling is needed; activated on the
    // next line comes from the user only.
    connect(LineWidthEdit, &QSpinBox::textChanged, this, [this] { LineWidthEditChange(); });
    connect(LineStyleEdit, qOverload<int>(&QComboBox::activated), this, [this] { LineStyleEditChange(); });
}

void LineStyleFrameBase::bindPen(PLATFORM::ChartPen * pen) {
    // A null pen leaves the earlier binding in place, and the controls are then simply refreshed
    // from it.
    m_rules.bind(pen);
    showRules();
}

void LineStyleFrameBase::showRules() {
    m_filling = true;
    LineWidthEdit->setValueFromCode(m_rules.editValue());
    LineWidthEdit->setEnabled(m_rules.editEnabled());
    LineStyleEdit->setCurrentIndex(m_rules.styleRow());
    m_filling = false;
}

void LineStyleFrameBase::LineWidthEditChange() {
    // Without a bound pen an edit stays in the control and does not reach the rules.
    if (m_filling || m_rules.pen() == nullptr)
        return;
    m_rules.widthChanged(LineWidthEdit->textTypedByUser(), LineWidthEdit->typedText().toStdString(),
                         LineWidthEdit->value());
    m_filling = true;
    // Unlike showRules(), this leaves the edit's text alone when the value already matches, so the
    // user's typing is not disturbed.
    showEditedWidth(LineWidthEdit, LineStyleEdit, m_rules.editValue(), m_rules.editEnabled(), m_rules.styleRow());
    m_filling = false;
    penWritten();
    emit penChanged();
}

void LineStyleFrameBase::LineStyleEditChange() {
    if (m_filling || m_rules.pen() == nullptr)
        return;
    m_rules.styleChosen(LineStyleEdit->currentIndex());
    showRules();
    // The derived frame's hook runs before the signal, so its work is done when directly connected
    // listeners are called.
    penWritten();
    emit penChanged();
}

void LineStyleFrameBase::showEditedWidth(KnownTextSpinBox * width, QComboBox * style, int value, bool enabled,
                                         int row) {
    if (value != width->value()) // a text taken back, or a width the rules changed
        width->setValueFromCode(value);
    width->setEnabled(enabled);
    style->setCurrentIndex(row);
}
