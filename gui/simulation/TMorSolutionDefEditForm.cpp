/*
 * Edits one salt solution definition, its name, concentration type and a concentration per
 * species, on a working copy. createDefinition() and editDefinition() prepare definition and
 * existingNames and then run the dialog modally. formShow() fills the controls from the copy, and
 * closeQuery() checks the input and writes it back when OK is pressed. The caller's list changes
 * only after the run has returned mrOk, so cancelling leaves it untouched.
 */
#include "gui/simulation/TMorSolutionDefEditForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/SimServices.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorSolutionDefEditForm * MorSolutionDefEditForm = nullptr;

TMorSolutionDefEditForm::TMorSolutionDefEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorSolutionDefEditForm");
    setWindowTitle("Edit solution definition...");
    setProperty("helpKeyword", "DlgMorSolutionDefEditForm");
    QWidget * general = DialogParts::nameGroup(this, "Solution ID name", nameEdit);
    auto * composition = new QGroupBox("Composition of solution", this);
    auto * c = new QVBoxLayout(composition);
    concentrationTypeCombo = new QComboBox(composition);
    concentrationTypeCombo->setObjectName("concentrationTypeCombo");
    // Rows are added in the order of the concentration_t values, because formShow() and
    // closeQuery() cast between row index and enum value. A further type needs the bound here and
    // the range check in formShow() raised together.
    for (int i = 0; i < 2; ++i)
        concentrationTypeCombo->addItem(
            PLATFORM::qtText(keywordCaption("MorSolutionDefinition::concentration_t", i)));
    concentrationList = new QTableWidget(0, 2, composition);
    concentrationList->setObjectName("concentrationList");
    concentrationList->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    concentrationList->verticalHeader()->hide();
    auto * intro = new QLabel("Enter concentrations of dissolved salt or if simulating salt mixtures, enter "
                              "concentrations of each ion individually", composition);
    intro->setWordWrap(true);
    auto * noteLabel = new QLabel("Note that the list of species shown here depends on the settings you've made in "
                                  "the salt simulation options dialog. Only dissolved species are shown.", composition);
    noteLabel->setWordWrap(true);
    c->addWidget(intro);
    c->addWidget(new QLabel("Select type of concentration", composition));
    c->addWidget(concentrationTypeCombo);
    c->addWidget(concentrationList, 1);
    c->addWidget(noteLabel);
    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(composition, 1);
    layout->addLayout(buttons);
    // Emitted for changes made in code as well, but not if the index stays the same; formShow()
    // therefore calls typeChanged() itself.
    connect(concentrationTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this]() { typeChanged(); });
}

// The proposed name is made unique against the list before the dialog opens, so accepting it
// unchanged passes the name check in closeQuery().
bool TMorSolutionDefEditForm::createDefinition(std::vector<MorSolutionDefinition> & list) {
    definition.clear();
    existingNames = SolutionDefinitionModel::names(list);
    definition.name = SolutionDefinitionModel::uniqueSolutionName("Solution", existingNames);
    if (SimServices::runner().run(*this) != PLATFORM::mrOk)
        return false;
    list.push_back(definition);
    return true;
}

// A position outside the list is refused before the dialog opens. existingNames includes the
// edited entry's own name, which closeQuery() exempts.
bool TMorSolutionDefEditForm::editDefinition(std::vector<MorSolutionDefinition> & list, std::size_t pos) {
    if (pos >= list.size())
        return false;
    definition = list[pos];
    existingNames = SolutionDefinitionModel::names(list);
    if (SimServices::runner().run(*this) != PLATFORM::mrOk)
        return false;
    list[pos] = definition;
    return true;
}

// Sets both headers again, since the title of the value column depends on the selected type.
void TMorSolutionDefEditForm::typeChanged() {
    concentrationList->setHorizontalHeaderLabels(
        { "Species",
          PLATFORM::qtText(SolutionDefinitionModel::columnTitle(concentrationTypeCombo->currentIndex())) });
}

void TMorSolutionDefEditForm::formShow() {
    PLATFORM::ModalForm::formShow();
    if (currentProject == nullptr)
        return;
    nameEdit->setText(PLATFORM::qtText(definition.name.empty() ? std::string("Salt solution") : definition.name));
    const int type = static_cast<int>(definition.concentrationType);
    // A stored type outside 0 to 1 is shown as type 0, so a value of 5 selects the first row
    // instead of clearing the selection.
    concentrationTypeCombo->setCurrentIndex(type >= 0 && type < 2 ? type : 0);
    typeChanged();
    // The dialog object can be run repeatedly; without this the new rows would be added below
    // those of the previous show.
    concentrationList->setRowCount(0);
    const MorSaltSettings & salt = currentProject->init.saltSettings;
    // A definition of nothing but blanks and line breaks counts as empty. The dialog stays open
    // with an empty, disabled table, so the name can still be edited.
    if (ZBL::trim_copy(salt.speciesDefinition, " \t\r\n").empty()) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "Please select the salt species to be considered in the simulation first, before defining solutions!",
            PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        concentrationList->setEnabled(false);
        return;
    }
    concentrationList->setEnabled(true);
    std::string db;
    // An unresolvable database path is passed on as an empty string instead of keeping the dialog
    // from opening.
    try {
        db = SimServices::config().replacePlaceholders(salt.saltDatabase).str();
    }
    catch (ZBL::Exception &) {
        db.clear();
    }
    for (const ConcentrationRow & row : SolutionDefinitionModel::rows(definition, salt.speciesDefinition, db)) {
        const int r = concentrationList->rowCount();
        concentrationList->insertRow(r);
        auto * key = new QTableWidgetItem(PLATFORM::qtText(row.first));
        // The species cell is read-only because rows() returns its text as the key under which the
        // value is stored.
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        concentrationList->setItem(r, 0, key);
        concentrationList->setItem(r, 1, new QTableWidgetItem(PLATFORM::qtText(row.second)));
    }
}

// Reads the table back in row order. The first cell exists in each row because formShow() creates
// it; the value cell is tested, and a missing one yields an empty text.
std::vector<ConcentrationRow> TMorSolutionDefEditForm::rows() const {
    std::vector<ConcentrationRow> result;
    for (int r = 0; r < concentrationList->rowCount(); ++r) {
        const QTableWidgetItem * value = concentrationList->item(r, 1);
        result.push_back({ PLATFORM::modelText(concentrationList->item(r, 0)->text()),
                           value != nullptr ? PLATFORM::modelText(value->text()) : std::string() });
    }
    return result;
}

// Returning false keeps the dialog open. Results other than mrOk pass unchecked and leave
// definition as it was.
bool TMorSolutionDefEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk || currentProject == nullptr)
        return true;
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    const std::string name = ZBL::trim_copy(PLATFORM::modelText(nameEdit->text()), " \t\r\n");
    if (name.empty()) {
        boxes.messageDlg("Every solution needs a unique identification name!", PLATFORM::MsgDlgType::Error,
                         PLATFORM::mbOK);
        nameEdit->setFocus();
        return false;
    }
    // The unchanged name is exempt, as it may be in the list itself. With \"A\" and \"B\" defined,
    // editing \"A\" may keep \"A\" but not change to \"B\". The comparison is case-sensitive and
    // uses the trimmed name.
    if (name != definition.name
        && std::find(existingNames.begin(), existingNames.end(), name) != existingNames.end()) {
        boxes.messageDlg("A solution with the name '" + name
                             + "' has already been defined. Please choose another name for this solution!",
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        nameEdit->setFocus();
        return false;
    }
    // Input goes into a second copy, so a rejected concentration leaves definition unchanged and
    // the name check still compares with the original name on the next attempt.
    MorSolutionDefinition stored = definition;
    stored.name = name;
    stored.concentrationType = static_cast<MorSolutionDefinition::concentration_t>(concentrationTypeCombo->currentIndex());
    // storeRows() returns the species whose text is not a number; they are joined into one
    // message, such as \"X, Y\" for two of them, so the user can correct them together.
    const std::vector<std::string> notNumbers = SolutionDefinitionModel::storeRows(rows(), stored);
    if (!notNumbers.empty()) {
        std::string list;
        for (const std::string & id : notNumbers)
            list += (list.empty() ? "" : ", ") + id;
        boxes.messageDlg("The concentrations of these species are not numbers: " + list
                             + ". Please enter a number or leave the value empty!",
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        concentrationList->setFocus();
        return false;
    }
    // Reached after the checks have passed; createDefinition() or editDefinition() then copies
    // this value into the list.
    definition = stored;
    return true;
}

} // namespace MORVENA
