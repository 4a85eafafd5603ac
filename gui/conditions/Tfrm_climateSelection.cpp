/*
 * Lets the user pick a climate condition of one fixed type from the project, or edit or create one
 * with the button beside the list. Item 0 is a placeholder for "nothing selected", so index 0
 * decides both the button's text and its action. Selections made by the program block the list's
 * signal and stay silent, while the user's choice and the button's dialogs are reported through
 * OnClimateCondChange. The controls are placed by hand in arrangeControls, which has to run after
 * each change of size, caption or label column.
 */
#include "gui/conditions/Tfrm_climateSelection.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/conditions/ConditionEntryServices.h"
#include "gui/conditions/UniqueConditionName.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

namespace {

// Gaps in pixels, used by both arrangeControls and setLabelWidth, which must agree on them.
const int LABEL_RIGHT_MARGIN = 4;
const int BUTTON_LEFT_MARGIN = 4;
const int SPACING = 9;

} // namespace

Tfrm_climateSelection::Tfrm_climateSelection(QWidget * parent, MorClimateCond::condition_t type) :
    QWidget(parent), m_type(type)
{
    setObjectName("frm_climateSelection");
    lbl_climateName = new QLabel(this);
    lbl_climateName->setObjectName("lbl_climateName");
    cbb_climateList = new QComboBox(this);
    cbb_climateList->setObjectName("cbb_climateList");
    cbb_climateList->addItem("<select or create new>");
    btn_edit = new QPushButton("Create new...", this);
    btn_edit->setObjectName("btn_edit");
    // The button gets its size here, as no layout does it. It is measured with the longer of its
    // two texts, so "Edit..." fits later without another adjustment.
    btn_edit->adjustSize();
    // The taller of the two controls sets the fixed height, so neither is cut off.
    const int h = std::max(btn_edit->sizeHint().height(), cbb_climateList->sizeHint().height());
    setFixedHeight(h);
    setMinimumWidth(200);
    arrangeControls();
    connect(cbb_climateList, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() {
        updateButton();
        changed();
    });
    connect(btn_edit, &QPushButton::clicked, this, [this]() { btn_editClick(); });
}

// Refills the list with the project's conditions of this type and resets the selection to the
// placeholder without a report. The pointer is kept for later button clicks, so the project must
// stay alive until another one or null is set. Null disables the controls but leaves the list
// entries as they are.
void Tfrm_climateSelection::setProject(MorProject * project) {
    m_project = project;
    if (project == nullptr) {
        setControlsEnabled(false);
        return;
    }
    setControlsEnabled(true);
    // Clearing and refilling change the current index, which would otherwise report selections
    // that nobody made.
    QSignalBlocker block(cbb_climateList);
    cbb_climateList->clear();
    cbb_climateList->addItem("<select or create new>");
    for (const MorClimateCond & c : project->conditions.climateConditions)
        if (c.type == m_type)
            cbb_climateList->addItem(PLATFORM::qtText(c.name));
    cbb_climateList->setCurrentIndex(0);
    updateButton();
}

// The new text changes the label's width, on which the left edge of the list depends, so the
// controls are placed anew.
void Tfrm_climateSelection::setCaption(const std::string & text) {
    lbl_climateName->setText(PLATFORM::qtText(text));
    lbl_climateName->adjustSize();
    arrangeControls();
}

// Falls back to the placeholder for an empty or unknown name. A search result of -1 (not found)
// and 0 (the placeholder itself) are treated alike.
void Tfrm_climateSelection::selectClimateCond(const std::string & name) {
    const int pos = name.empty() ? -1 : cbb_climateList->findText(PLATFORM::qtText(name));
    selectIndex(pos < 1 ? 0 : pos);
}

void Tfrm_climateSelection::selectIndex(int index) {
    if (index <= 0 || index >= cbb_climateList->count())
        index = 0;
    if (index != cbb_climateList->currentIndex()) {
        QSignalBlocker block(cbb_climateList);
        cbb_climateList->setCurrentIndex(index);
    }
    // With the signal blocked, the handler that normally updates the button does not run, so it is
    // done here.
    updateButton();
}

void Tfrm_climateSelection::climateCondName(std::string & name) const {
    name = climateCondName();
}

// Empty while the placeholder is selected, so its text is not mistaken for a condition's name.
std::string Tfrm_climateSelection::climateCondName() const {
    if (cbb_climateList->currentIndex() <= 0)
        return std::string();
    return PLATFORM::modelText(cbb_climateList->currentText());
}

void Tfrm_climateSelection::setControlsEnabled(bool enabled) {
    // The label's state stands for all three controls, as they are switched together here.
    if (lbl_climateName->isEnabled() == enabled)
        return;
    cbb_climateList->setEnabled(enabled);
    lbl_climateName->setEnabled(enabled);
    btn_edit->setEnabled(enabled);
    QPalette p = lbl_climateName->palette();
    p.setColor(QPalette::WindowText, enabled ? Qt::black : Qt::gray);
    lbl_climateName->setPalette(p);
}

// The controls are placed first, so the list's position fits the current caption.
int Tfrm_climateSelection::labelWidth() {
    arrangeControls();
    return cbb_climateList->x();
}

// Widens the label column but does not let it cut into the caption: with a label 80 wide, a
// request for 50 becomes 80 + 4 + 9 = 93, and the list starts at 93 - 9 = 84, just behind the
// label's margin.
void Tfrm_climateSelection::setLabelWidth(int width) {
    m_labelColumn = std::max(width, lbl_climateName->width() + LABEL_RIGHT_MARGIN + SPACING);
    arrangeControls();
}

void Tfrm_climateSelection::resizeEvent(QResizeEvent * event) {
    QWidget::resizeEvent(event);
    arrangeControls();
}

void Tfrm_climateSelection::arrangeControls() {
    const int h = height();
    lbl_climateName->move(0, (h - lbl_climateName->height()) / 2);
    // A column of 0 means that no width was requested, so the list follows its own label.
    const int left = m_labelColumn == 0 ? lbl_climateName->width() + LABEL_RIGHT_MARGIN : m_labelColumn - SPACING;
    const int bw = btn_edit->width();
    // The list takes what is left between label and button. At a width of 400 with a label of 80
    // and a button of 90 it starts at 84 and is 400 - 84 - 94 = 222 wide, ending 4 before the
    // button at 310. The lower limit of 0 prevents a negative width in a narrow window.
    cbb_climateList->setGeometry(left, 0, std::max(0, width() - left - (BUTTON_LEFT_MARGIN + bw)), h);
    btn_edit->setGeometry(width() - bw, 0, bw, h);
}

void Tfrm_climateSelection::updateButton() {
    btn_edit->setText(cbb_climateList->currentIndex() > 0 ? "Edit..." : "Create new...");
}

void Tfrm_climateSelection::changed() {
    if (OnClimateCondChange)
        OnClimateCondChange(*this);
}

// Edits the selected condition, or creates one when the placeholder is selected. Each way through
// a dialog ends in one call of changed(), whatever the dialog's outcome.
void Tfrm_climateSelection::btn_editClick() {
    if (m_project == nullptr)
        return;
    std::vector<MorClimateCond> & list = m_project->conditions.climateConditions;
    if (cbb_climateList->currentIndex() > 0) {
        const std::string name = PLATFORM::modelText(cbb_climateList->currentText());
        // The position in the project's list is searched by name, because the combo box holds only
        // one type plus the placeholder and its index does not fit that list.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].name == name) {
                ClimateDialogLocks locks;
                // Type and name are locked because this list was filtered by the one and finds the
                // condition by the other.
                locks.type = true;
                locks.name = true;
                ConditionEntryServices::editClimateCond(static_cast<unsigned int>(i), locks);
                changed();
                return;
            }
        PLATFORM::GuiServices::messageBoxes().messageDlg("This climate condition (" + name + ") is not defined!",
                                                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    MorClimateCond cc;
    // The name must differ from those of all climate conditions in the project, not only of this
    // type, since the search above compares names alone.
    cc.name = makeUniqueName(NEW_CONDITION_NAME, list.begin(), list.end());
    cc.type = m_type;
    cc.kind = static_cast<MorClimateCond::kind_t>(0);
    ClimateDialogLocks locks;
    locks.type = true;
    if (ConditionEntryServices::insertClimateCondByDialog(cc, locks)) {
        // Without the block, selecting the new item would report the change once more, in addition
        // to the call below.
        QSignalBlocker block(cbb_climateList);
        cbb_climateList->addItem(PLATFORM::qtText(cc.name));
        cbb_climateList->setCurrentIndex(cbb_climateList->count() - 1);
        updateButton();
    }
    changed();
}

// Provides only the titled box and its margins; the box is given no content here.
Tfrm_climateSelectionGroup::Tfrm_climateSelectionGroup(QWidget * parent) :
    QWidget(parent)
{
    setObjectName("frm_climateSelectionGroup");
    grp_1 = new QGroupBox("Climate", this);
    grp_1->setObjectName("grp_1");
    auto * layout = new QVBoxLayout(this);
    layout->setContentsMargins(9, 6, 9, 6);
    layout->addWidget(grp_1);
}

} // namespace MORVENA
