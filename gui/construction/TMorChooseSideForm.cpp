/*
 * Lets the user pick sides by four check boxes or by pressing on a sketch of the rectangle. The
 * boxes hold the only state while the dialog is open: the sketch paints from them, and a press on
 * it toggles one of them. formShow() loads the caller's chosenSides into the boxes, and
 * closeQuery() writes them back only for an Ok with an acceptable choice, so Cancel leaves the
 * proposal as it was.
 */
#include "gui/construction/TMorChooseSideForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/construction/SideChoiceSketch.h"
#include "gui/common/MainWindowLink.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorChooseSideForm * MorChooseSideForm = nullptr;

/*! The sketch: paints the rectangle with the checked sides bold and
    forwards presses to the form. */
class SideSketchBox : public QWidget {
public:
    // The form is both parent and referenced object; it deletes the box with itself, so the
    // reference holds for as long as the box can be painted or pressed.
    explicit SideSketchBox(TMorChooseSideForm & form) : QWidget(&form), m_form(form) {
        setObjectName("demoBox");
        setCursor(Qt::PointingHandCursor);
        setFixedSize(160, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Reads the boxes at each paint and caches nothing, so update() is enough after a change.
        // The size passed here is the one demoBoxMouseDown() gives to sideAt(), which ties the
        // drawn lines to the areas that react.
        for (const SideChoiceSketch::Segment & s : SideChoiceSketch::segments(width(), height(), m_form.checkedSides())) {
            painter.setPen(QPen(Qt::black, s.penWidth));
            painter.drawLine(s.x1, s.y1, s.x2, s.y2);
        }
    }
    void mousePressEvent(QMouseEvent * event) override {
        // The event position is relative to the sketch, not to the form, as sideAt() needs it.
        m_form.demoBoxMouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    }

private:
    TMorChooseSideForm & m_form;
};

TMorChooseSideForm::TMorChooseSideForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorChooseSideForm");
    setWindowTitle("Select side or sides for assignment");
    setProperty("helpKeyword", "DlgMorChooseSideForm");

    infoLabel = new QLabel(this);
    infoLabel->setObjectName("infoLabel");
    infoLabel->setWordWrap(true);
    infoLabel->setMinimumWidth(320);
    leftCheck = new QCheckBox("Left side", this);
    leftCheck->setObjectName("leftCheck");
    rightCheck = new QCheckBox("Right side", this);
    rightCheck->setObjectName("rightCheck");
    topCheck = new QCheckBox("Top side", this);
    topCheck->setObjectName("topCheck");
    bottomCheck = new QCheckBox("Bottom side", this);
    bottomCheck->setObjectName("bottomCheck");
    demoBox = new SideSketchBox(*this);
    // The signal toggled also fires when setChecked() changes a box, so the sketch follows the
    // mouse, the keyboard, formShow() and its own presses alike.
    for (QCheckBox * box : { leftCheck, rightCheck, topCheck, bottomCheck })
        connect(box, &QCheckBox::toggled, demoBox, [this]() { demoBox->update(); });

    okBtn = new QPushButton("&Ok", this);
    okBtn->setObjectName("okBtn");
    okBtn->setDefault(true);
    cancelBtn = new QPushButton("&Cancel", this);
    cancelBtn->setObjectName("cancelBtn");
    helpButton = new QPushButton("&Help", this);
    helpButton->setObjectName("helpButton");
    connect(okBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancelBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    connect(helpButton, &QPushButton::clicked, this, [this]() { helpButtonClick(); });

    QGridLayout * sides = new QGridLayout;
    sides->addWidget(topCheck, 0, 1, Qt::AlignHCenter);
    sides->addWidget(leftCheck, 1, 0);
    sides->addWidget(demoBox, 1, 1);
    sides->addWidget(rightCheck, 1, 2);
    sides->addWidget(bottomCheck, 2, 1, Qt::AlignHCenter);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    buttons->addWidget(helpButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(infoLabel);
    layout->addLayout(sides);
    layout->addLayout(buttons);
    // Ties the window to its size hint: the user can't resize it, and it adapts when the caller
    // puts a longer text into infoLabel.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Gives null for ELEMENT and other values without a box. The loops over the four sides need no
// test for it, but demoBoxMouseDown() does.
QCheckBox * TMorChooseSideForm::checkOf(MorSelection::location_t side) const {
    switch (side) {
        case MorSelection::LEFT: return leftCheck;
        case MorSelection::RIGHT: return rightCheck;
        case MorSelection::TOP: return topCheck;
        case MorSelection::BOTTOM: return bottomCheck;
        default: return nullptr;
    }
}

// The location value is the bit index. The bitset starts cleared and only the four sides are
// written, so the ELEMENT bit stays 0; with left and top checked, just LEFT and TOP are set.
std::bitset<MorSelection::NUM_L> TMorChooseSideForm::checkedSides() const {
    std::bitset<MorSelection::NUM_L> sides;
    for (MorSelection::location_t s : { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                        MorSelection::BOTTOM })
        sides.set(s, checkOf(s)->isChecked());
    return sides;
}

void TMorChooseSideForm::formShow() {
    // Sets or clears each of the four boxes, so nothing remains from an earlier use of the dialog.
    for (MorSelection::location_t s : { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                        MorSelection::BOTTOM })
        checkOf(s)->setChecked(chosenSides.test(s));
    okBtn->setFocus();
    demoBox->update();
    PLATFORM::ModalForm::formShow();
}

bool TMorChooseSideForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return PLATFORM::ModalForm::closeQuery(result);
    const std::bitset<MorSelection::NUM_L> sides = checkedSides();
    // An empty text means the choice is acceptable; otherwise the text is shown as the error and
    // the dialog stays open with the boxes unchanged.
    const std::string refusal = SideChoiceSketch::refusal(sides);
    if (!refusal.empty()) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(refusal, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    // Stored only after the check, so a refused Ok does not alter the caller's proposal.
    chosenSides = sides;
    return PLATFORM::ModalForm::closeQuery(result);
}

void TMorChooseSideForm::demoBoxMouseDown(int x, int y) {
    const MorSelection::location_t side = SideChoiceSketch::sideAt(x, y, demoBox->width(), demoBox->height());
    // A press for which sideAt() names no side with a box changes nothing.
    if (QCheckBox * box = checkOf(side))
        box->setChecked(!box->isChecked());
    demoBox->update();
}

void TMorChooseSideForm::helpButtonClick() {
    // The help file's name comes from the main window, so without one there is no help to show.
    if (MorMainWindow == nullptr)
        return;
    PLATFORM::showHelpKeyword(property("helpKeyword").toString().toStdString(), PLATFORM::helpWindowHandle,
                              MorMainWindow->helpFile().str(), this, true);
}

} // namespace MORVENA
