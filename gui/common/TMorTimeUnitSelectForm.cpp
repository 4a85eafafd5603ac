/*
 * Offers the unit list of SmallDialogRules in a combo box and gives the chosen unit to the output
 * formats of the current project. Only the "Set Units" button changes the project; the other one
 * just closes with mrCancel. The project is read from the global currentProject at the moment of
 * the click, not when the form is built.
 */
#include "gui/common/TMorTimeUnitSelectForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/commands/MorGlobals.h"
#include "gui/common/SmallDialogRules.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorTimeUnitSelectForm * MorTimeUnitSelectForm = nullptr;

TMorTimeUnitSelectForm::TMorTimeUnitSelectForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    ComboBoxUnits(new QComboBox(this))
{
    setObjectName("MorTimeUnitSelectForm");
    setWindowTitle("Global Output Time Unit");
    ComboBoxUnits->setObjectName("ComboBoxUnits");
    for (const std::string & unit : SmallDialogRules::timeUnits())
        ComboBoxUnits->addItem(PLATFORM::qtText(unit));
    // This selects an existing entry, so "d" has to be in the list; otherwise the first unit would
    // stay selected.
    ComboBoxUnits->setCurrentText("d");
    QLabel * label = new QLabel("Select the unit that should be used as unit for output time points in all output files:",
                                this);
    label->setWordWrap(true);
    QPushButton * ok = new QPushButton("Set Units", this);
    ok->setDefault(true);
    QPushButton * cancel = new QPushButton("Cancel", this);
    connect(ok, &QPushButton::clicked, this, [this]() { ButtonOkClick(); });
    connect(cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ComboBoxUnits);
    layout->addLayout(buttons);
}

void TMorTimeUnitSelectForm::ButtonOkClick() {
    // The return value is dropped, so mrOk does not tell the caller that a project was changed.
    SmallDialogRules::applyTimeUnit(currentProject, ComboBoxUnits->currentText().toStdString());
    closeWith(PLATFORM::mrOk);
}

} // namespace MORVENA
