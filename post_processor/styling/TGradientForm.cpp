/*
 * Edits a gradient in place while a modal dialog is open. Execute() binds the caller's gradient,
 * fills the controls, runs the form and, unless it closes with OK, puts the old values back. In
 * between, a click on a preview sets the direction and a double click on a colour panel changes a
 * colour, which recolour() then passes on to the previews. m_gradient is set only during
 * Execute(), so the handlers test it before they write.
 */
#include "post_processor/styling/TGradientForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

using PLATFORM::ChartGradientBase;
using PLATFORM::TColor;

// m_charts copies the preview pointers and so relies on being declared after them: members are
// initialised in the order of the class, not of this list.
TGradientForm::TGradientForm(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    DirectionBox(new QGroupBox("Direction", this)),
    TopBottomChart(new GradientPreview(0)),
    BottomTopChart(new GradientPreview(1)),
    LeftRightChart(new GradientPreview(2)),
    RightLeftChart(new GradientPreview(3)),
    FromCenterChart(new GradientPreview(4)),
    TopLeftChart(new GradientPreview(5)),
    BottomLeftChart(new GradientPreview(6)),
    ColorBox(new QGroupBox("Colors", this)),
    Label1(new QLabel("StartColor")),
    StartColorPanel(new GradientPreview(0)),
    MidColorCheck(new QCheckBox("MidColor")),
    MidColorPanel(new GradientPreview(0)),
    Label2(new QLabel("EndColor")),
    EndColorPanel(new GradientPreview(0)),
    BitBtn1(new QPushButton("OK", this)),
    btn_cancel(new QPushButton("Cancel", this)),
    m_runner(runner),
    m_charts{TopBottomChart, BottomTopChart, LeftRightChart, RightLeftChart,
             FromCenterChart, TopLeftChart, BottomLeftChart}
{
    setObjectName("GradientForm");
    setWindowTitle("Gradient Settings");
    DirectionBox->setObjectName("DirectionBox");
    const char * names[7] = {"TopBottomChart", "BottomTopChart", "LeftRightChart", "RightLeftChart",
                             "FromCenterChart", "TopLeftChart", "BottomLeftChart"};
    QGridLayout * directions = new QGridLayout(DirectionBox);
    for (int i = 0; i < 7; ++i) {
        GradientPreview * c = m_charts[static_cast<std::size_t>(i)];
        c->setObjectName(names[i]);
        c->setMinimumSize(64, 64);
        c->setLineWidth(2);
        // Four previews to a row, so index 5 lands in row 1, column 1. Adding a preview also makes
        // DirectionBox its parent; it was created without one.
        directions->addWidget(c, i / 4, i % 4);
        // The pointer is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(c, &GradientPreview::clicked, this, [this, c]() { ChartClick(c); });
    }
    ColorBox->setObjectName("ColorBox");
    Label1->setObjectName("Label1");
    Label2->setObjectName("Label2");
    StartColorPanel->setObjectName("StartColorPanel");
    MidColorCheck->setObjectName("MidColorCheck");
    MidColorPanel->setObjectName("MidColorPanel");
    EndColorPanel->setObjectName("EndColorPanel");
    QGridLayout * colours = new QGridLayout(ColorBox);
    colours->addWidget(Label1, 0, 0);
    colours->addWidget(StartColorPanel, 0, 1);
    colours->addWidget(MidColorCheck, 1, 0);
    colours->addWidget(MidColorPanel, 1, 1);
    colours->addWidget(Label2, 2, 0);
    colours->addWidget(EndColorPanel, 2, 1);
    for (GradientPreview * panel : {StartColorPanel, MidColorPanel, EndColorPanel}) {
        panel->swatch = true;
        panel->setMinimumSize(60, 24);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    }
    connect(StartColorPanel, &GradientPreview::doubleClicked, this, &TGradientForm::StartColorPanelDblClick);
    connect(MidColorPanel, &GradientPreview::doubleClicked, this, &TGradientForm::MidColorPanelDblClick);
    connect(EndColorPanel, &GradientPreview::doubleClicked, this, &TGradientForm::EndColorPanelDblClick);
    connect(MidColorCheck, &QCheckBox::clicked, this, &TGradientForm::MidColorCheckClick);

    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    btn_cancel->setObjectName("btn_cancel");
    connect(BitBtn1, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    // Gives pickColour() a dialog to call; a caller may put another choice in its place before
    // Execute().
    chooseColor = desktopColorChoice(this);

    QHBoxLayout * boxes = new QHBoxLayout;
    boxes->addWidget(DirectionBox, 1);
    boxes->addWidget(ColorBox);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(btn_cancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    resize(515, 333);
}

bool TGradientForm::Execute(ChartGradientBase & gradient) {
    m_gradient = &gradient;
    // Must be copied before the next lines, which already change the caller's gradient.
    const ChartGradientBase before = gradient;
    gradient.visible = true;
    // Editing starts at direction 0, in step with the box drawn around the first preview below.
    gradient.direction = 0;

    paintPanel(StartColorPanel, gradient.startColor);
    paintPanel(MidColorPanel, gradient.midColor);
    paintPanel(EndColorPanel, gradient.endColor);
    // clNone as middle colour stands for a gradient without one, so the check box starts unticked
    // and the panel disabled.
    MidColorCheck->setChecked(gradient.midColor != PLATFORM::clNone);
    MidColorPanel->setEnabled(MidColorCheck->isChecked());

    for (std::size_t i = 0; i < m_charts.size(); ++i) {
        // The tag is the value ChartClick() writes as direction: LeftRightChart is at index 2 and
        // so stands for direction 2.
        m_charts[i]->tag = static_cast<int>(i);
        m_charts[i]->setFrameShape(i == 0 ? QFrame::Box : QFrame::NoFrame);
    }
    recolour();

    // Any result other than mrOk counts as cancelled. The five fields restored are the ones this
    // form writes; the rest of the gradient is left alone.
    const bool ok = m_runner.run(*this) == PLATFORM::mrOk;
    if (!ok) {
        gradient.direction = before.direction;
        gradient.startColor = before.startColor;
        gradient.midColor = before.midColor;
        gradient.endColor = before.endColor;
        gradient.visible = before.visible;
    }
    // The gradient belongs to the caller and may not outlive this call, so the pointer is dropped.
    m_gradient = nullptr;
    return ok;
}

void TGradientForm::ChartClick(GradientPreview * chart) {
    // One pass frames the clicked preview and clears the others, so a single one is marked.
    for (GradientPreview * c : m_charts)
        c->setFrameShape(c == chart ? QFrame::Box : QFrame::NoFrame);
    if (m_gradient != nullptr)
        m_gradient->direction = chart->tag;
}

void TGradientForm::StartColorPanelDblClick() {
    pickColour(&ChartGradientBase::startColor, StartColorPanel);
}

void TGradientForm::MidColorPanelDblClick() {
    // This method is public and can be called without a mouse event, so it checks for itself that
    // a middle colour is allowed.
    if (MidColorPanel->isEnabled())
        pickColour(&ChartGradientBase::midColor, MidColorPanel);
}

void TGradientForm::EndColorPanelDblClick() {
    pickColour(&ChartGradientBase::endColor, EndColorPanel);
}

// Unticking removes the middle colour at once, and ticking again does not bring it back. Ticking
// only enables the panel; the colour stays clNone until one is picked there.
void TGradientForm::MidColorCheckClick() {
    MidColorPanel->setEnabled(MidColorCheck->isChecked());
    if (!MidColorCheck->isChecked()) {
        paintPanel(MidColorPanel, PLATFORM::clNone);
        if (m_gradient != nullptr)
            m_gradient->midColor = PLATFORM::clNone;
        recolour();
    }
}

// The member pointer names the colour to edit, so the three panels share this code. The choice
// works on a copy, and cancelling it leaves the gradient untouched.
void TGradientForm::pickColour(TColor ChartGradientBase::*which, GradientPreview * panel) {
    if (m_gradient == nullptr)
        return;
    TColor color = m_gradient->*which;
    if (!chooseColor(color))
        return;
    // Stored before recolour(), which reads the colours from the gradient.
    m_gradient->*which = color;
    paintPanel(panel, color);
    recolour();
}

void TGradientForm::paintPanel(GradientPreview * panel, TColor color) {
    panel->color = color;
    panel->update();
}

void TGradientForm::recolour() {
    if (m_gradient == nullptr)
        return;
    for (GradientPreview * c : m_charts) {
        // Copies just the colours; the direction of each preview is left as it is, so that the
        // previews go on showing different ones.
        c->gradient.startColor = m_gradient->startColor;
        c->gradient.midColor = m_gradient->midColor;
        c->gradient.endColor = m_gradient->endColor;
        c->update();
    }
}
