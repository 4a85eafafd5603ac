/*
 * Asks for one width and one height for the columns and rows of selectedRange, which the caller
 * sets before showing the dialog. formShow() fills each field with the step the range has in
 * common, converted to the unit in the list beside it, or leaves it empty. closeQuery() turns the
 * texts into newColWidth and newRowHeight, where -1 stands for a field left empty.
 */
#include "gui/construction/TMorColRowChangeForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "gui/construction/ColRowChangeRules.h"
#include "gui/common/DialogParts.h"
#include "gui/commands/MorGlobals.h"
#include "model/MorProject.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorColRowChangeForm * MorColRowChangeForm = nullptr;

namespace {

/*! The unit list of lengths ("m" alone when there is none). */
void fillLengthUnits(QComboBox * combo) {
    PLATFORM::fillUnitCombo("m", combo);
    // Without this entry currentText() would be empty, and showStep() builds a ZBL::Unit from that
    // text.
    if (combo->count() == 0)
        combo->addItem("m");
    combo->setCurrentIndex(0);
}

/*! Shows the common step \a metres (-1: none) in the unit of \a steps when
    the list offers it. */
void showStep(const ZBL::UnitVector & steps, double metres, QLineEdit * edit, QComboBox * combo) {
    edit->clear();
    // The unit must be selected before the value is converted, because the conversion below goes
    // by what the list then shows, even if it is not the unit of the steps.
    PLATFORM::selectComboItem(combo, PLATFORM::qtText(steps.unit.name()));
    // The exact comparison works because -1 is a fixed marker and not a computed length.
    if (metres == -1)
        return;
    const ZBL::Unit metre("m");
    // The address of the single value and the one after it form a range of one element, so v[0] is
    // the only entry. With "cm" selected, 0.05 m becomes 5.
    ZBL::UnitVector v(&metres, &metres + 1, metre);
    v.convert(ZBL::Unit(PLATFORM::modelText(combo->currentText())));
    edit->setText(PLATFORM::qtText(PLATFORM::generalFormat(v[0])));
}

/*! The edit's value into \a result (-1 for an empty edit); false after the
    message of a text that is no length above 0. */
bool readLength(QLineEdit * edit, double & result) {
    result = -1;
    // A text of blanks counts as empty too and succeeds without a message. The unit list is not
    // consulted here, so a value read below is the number from the edit alone.
    if (edit->text().trimmed().isEmpty())
        return true;
    return PLATFORM::readEditPositiveDouble(edit, result, true);
}

} // namespace

TMorColRowChangeForm::TMorColRowChangeForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorColRowChangeForm");
    setWindowTitle("Edit dimensions of selected elements");
    setProperty("helpKeyword", "DlgMorColRowChangeForm");
    QGroupBox * group = new QGroupBox("Element geometry", this);
    rangeInfoLabel = new QLabel(group);
    rangeInfoLabel->setObjectName("rangeInfoLabel");
    rangeInfoLabel->setWordWrap(true);
    colEdit = new QLineEdit(group);
    colEdit->setObjectName("colEdit");
    colUnitCombo = new QComboBox(group);
    colUnitCombo->setObjectName("colUnitCombo");
    rowEdit = new QLineEdit(group);
    rowEdit->setObjectName("rowEdit");
    rowUnitCombo = new QComboBox(group);
    rowUnitCombo->setObjectName("rowUnitCombo");
    fillLengthUnits(colUnitCombo);
    fillLengthUnits(rowUnitCombo);
    QGridLayout * g = new QGridLayout(group);
    g->addWidget(rangeInfoLabel, 0, 0, 1, 3);
    g->addWidget(new QLabel("Element/Column width", group), 1, 0);
    g->addWidget(colEdit, 1, 1);
    g->addWidget(colUnitCombo, 1, 2);
    g->addWidget(new QLabel("Element/Row height", group), 2, 0);
    g->addWidget(rowEdit, 2, 1);
    g->addWidget(rowUnitCombo, 2, 2);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(DialogParts::okCancelRow(this, true, "helpBtn"));
    setMinimumWidth(420);
}

void TMorColRowChangeForm::formShow() {
    if (currentProject != nullptr) {
        const MorDisc & d = currentProject->disc;
        // Checked before any field is filled, so a grid of another geometry ends in this exception
        // and the base class's formShow() is not reached.
        if (d.geometry != MorDisc::PLANE2D && d.geometry != MorDisc::RSYM)
            throw ZBL::Exception("Cannot change element dimensions in a grid that hasn't been properly initialised!",
                                 "[TMorColRowChangeForm::FormShow]");
        try {
            const ZBL::rectangle<int> & s = selectedRange;
            rangeInfoLabel->setText(PLATFORM::qtText(ColRowChangeRules::rangeInfo(s)));
            // Columns run from left to right of the range and rows from top to bottom, each with
            // its own unit list, so width and height can be shown in different units.
            showStep(d.xSteps, ColRowChangeRules::commonStep(d.xStepsInMetres(), s.left, s.right), colEdit,
                     colUnitCombo);
            showStep(d.ySteps, ColRowChangeRules::commonStep(d.yStepsInMetres(), s.top, s.bottom), rowEdit,
                     rowUnitCombo);
        }
        catch (std::exception &) {
            // Replaces whatever standard exception came from the range or the unit conversion by
            // one message for the user; the original text is not passed on.
            throw ZBL::Exception("Error setting up the edit fields/units (probably due to a wrong element range or "
                                 "mismatching units!",
                                 "[TMorColRowChangeForm::FormShow]");
        }
    }
    PLATFORM::ModalForm::formShow();
}

bool TMorColRowChangeForm::closeQuery(int result) {
    // Reset before anything is read, so after Cancel both values are -1 and no numbers from an
    // earlier use remain.
    newColWidth = -1;
    newRowHeight = -1;
    // The tests stop at the first bad field, so a wrong width gives one message and the height is
    // not read.
    if (result == PLATFORM::mrOk && (!readLength(colEdit, newColWidth) || !readLength(rowEdit, newRowHeight))) {
        // Drops a width that was already read when the height fails: with 12 and "abc",
        // newColWidth is 12 for a moment and then -1 again.
        newColWidth = -1;
        newRowHeight = -1;
        return false;
    }
    return PLATFORM::ModalForm::closeQuery(result);
}

} // namespace MORVENA
