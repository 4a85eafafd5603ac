/*
 * Edits the salt part of a simulation on the form's own copy `settings`, which the caller fills
 * before the form is shown and reads back after OK. formShow() fills the widgets from that copy,
 * updateList() rebuilds the model box and the species list through SaltOptionsModel, and
 * speciesChecked() turns the check marks back into the definition string. closeQuery() stores the
 * remaining widgets when OK is pressed. `state` holds the lists last built, and m_updating keeps a
 * rebuild from setting off the handlers meant for user changes.
 */
#include "gui/simulation/TMorSaltOptionsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <sstream>

#include "base/Exception.h"
#include "gui/simulation/DatabasePath.h"
#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/SimServices.h"
#include "model/DatabaseFolderNotice.h"
#include "platform/ValueText.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorSaltOptionsForm * MorSaltOptionsForm = nullptr;

TMorSaltOptionsForm::TMorSaltOptionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorSaltOptionsForm");
    setWindowTitle("Salt related simulation and solver options");
    setProperty("helpKeyword", "DlgMorSaltOptionsForm");

    auto * general = new QGroupBox("General settings", this);
    auto * generalLayout = new QVBoxLayout(general);
    saltDBFileEdit = new QLineEdit(general);
    saltDBFileEdit->setObjectName("saltDBFileEdit");
    auto * browse = new QPushButton("&Browse...", general);
    browse->setObjectName("browseBtn");
    auto * fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel("Salt database file:", general));
    fileRow->addWidget(saltDBFileEdit, 1);
    fileRow->addWidget(browse);
    generalLayout->addLayout(fileRow);
    lbl_databaseNotice = DialogParts::databaseNoticeLabel(general);
    generalLayout->addWidget(lbl_databaseNotice);
    // The three radio buttons share the parent `general`, so Qt keeps them mutually exclusive;
    // closeQuery() relies on this when it tests them in turn.
    relProjectRadio = new QRadioButton("Save path relative to project file", general);
    relInstallRadio = new QRadioButton("Save path relative to installation directory", general);
    absRadio = new QRadioButton("Save absolute file path", general);
    for (QRadioButton * r : { relProjectRadio, relInstallRadio, absRadio })
        generalLayout->addWidget(r);
    auto * editDb = new QPushButton("Text edit data base...", general);
    generalLayout->addWidget(editDb);

    auto * speciesGroup = new QGroupBox("Select dissolved/solid species to be used in simulation", this);
    auto * speciesLayout = new QVBoxLayout(speciesGroup);
    ComboBoxSolution = new QComboBox(speciesGroup);
    ComboBoxSolution->setObjectName("ComboBoxSolution");
    auto * update = new QPushButton("Update list...", speciesGroup);
    auto * modelRow = new QHBoxLayout;
    modelRow->addWidget(ComboBoxSolution, 1);
    modelRow->addWidget(update);
    speciesLayout->addLayout(modelRow);
    speciesCheckBox = new QListWidget(speciesGroup);
    speciesCheckBox->setObjectName("speciesCheckBox");
    speciesLayout->addWidget(speciesCheckBox);
    auto * speciesLabel = new QLabel("Species definition string", speciesGroup);
    speciesLabel->setEnabled(false);
    speciesEdit = new QLineEdit(speciesGroup);
    speciesEdit->setObjectName("speciesEdit");
    // Not editable, because the text follows from the chosen model and the check marks.
    // closeQuery() still reads it back as the definition to store.
    speciesEdit->setEnabled(false);
    speciesLayout->addWidget(speciesLabel);
    speciesLayout->addWidget(speciesEdit);

    auto * extra = new QGroupBox("Additional options", this);
    auto * extraLayout = new QVBoxLayout(extra);
    useDensityCheck = new QCheckBox("Use density calculation and include density effect on moisture "
                                    "storage/transport", extra);
    CheckBoxPitzerDensityAlways = new QCheckBox("Use Pitzer model for density calculation also for single-salt model",
                                                extra);
    useExtensiveSaltOutputCheck = new QCheckBox("Use additional (predefined) salt outputs", extra);
    flowResistanceFactorEdit = new QLineEdit(extra);
    flowResistanceFactorEdit->setObjectName("flowResistanceFactorEdit");
    for (QWidget * w : std::initializer_list<QWidget *>{ useDensityCheck, CheckBoxPitzerDensityAlways,
                                                         useExtensiveSaltOutputCheck })
        extraLayout->addWidget(w);
    auto * factorRow = new QHBoxLayout;
    factorRow->addWidget(new QLabel("Rel. viscosity correction factor = 1-f*m:", extra));
    factorRow->addWidget(flowResistanceFactorEdit);
    factorRow->addWidget(new QLabel("per mol/kg H2O    (typically 0 ... 0.05)", extra));
    extraLayout->addLayout(factorRow);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, false);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(speciesGroup, 1);
    layout->addWidget(extra);
    layout->addLayout(buttons);

    // textChanged also fires for setText(), so typing rebuilds the lists after every character and
    // a path set by code does so too. Code that must not trigger a rebuild has to block the
    // signals of the edit, as formShow() does.
    connect(saltDBFileEdit, &QLineEdit::textChanged, this, [this]() { updateList(); });
    connect(update, &QPushButton::clicked, this, [this]() { updateList(); });
    // clear(), addItem() and setCurrentIndex() can emit this signal as well. Without the
    // m_updating test, updateList() would call itself while it fills the box.
    connect(ComboBoxSolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() {
        if (!m_updating)
            updateList();
    });
    // Setting the flags or the check state of an item that is already in the list emits
    // itemChanged. Without the test, speciesChecked() would run on a half-filled list and copy
    // unfinished marks into `state`.
    connect(speciesCheckBox, &QListWidget::itemChanged, this, [this]() {
        if (!m_updating)
            speciesChecked();
    });
    // clicked is emitted for user clicks but not for setChecked(), so formShow() has to work out
    // the enabled state itself.
    connect(useDensityCheck, &QCheckBox::clicked, this, [this]() {
        CheckBoxPitzerDensityAlways->setEnabled(
            SaltOptionsModel::pitzerEnabledByDensity(useDensityCheck->isChecked(), ComboBoxSolution->currentIndex()));
    });
    connect(browse, &QPushButton::clicked, this,
            [this]() { DialogParts::browseDatabase(saltDBFileEdit, "Select salt database file...", "Salt database (*.sdb)|*.sdb|All files (*.*)|*.*", "sdb"); });
    connect(editDb, &QPushButton::clicked, this,
            [this]() { sendFile2TextEdit(ZBL::Path(PLATFORM::modelText(saltDBFileEdit->text()))); });
}

// The order matters: the path and the model box are filled first with their signals blocked, then
// one updateList() call builds the lists from both, and the switches that depend on the selected
// model follow.
void TMorSaltOptionsForm::formShow() {
    MorConfig & config = SimServices::config();
    // Without a valid project directory there is nothing a path could be relative to, so that
    // choice is disabled and choiceOf() is told the same.
    const bool projectKnown = config.placeholders.projectDir().isValid();
    relProjectRadio->setEnabled(projectKnown);
    switch (DatabasePath::choiceOf(settings.saltDatabase, projectKnown)) {
        case DatabasePath::RELATIVE_PROJECT: relProjectRadio->setChecked(true); break;
        case DatabasePath::RELATIVE_INSTALL: relInstallRadio->setChecked(true); break;
        default: absRadio->setChecked(true); break;
    }
    std::string shown;
    // The edit shows the resolved absolute path. If a placeholder cannot be replaced, the stored
    // text is shown unchanged; closeQuery() later converts the edit's text back to the stored
    // form.
    try {
        shown = config.replacePlaceholders(settings.saltDatabase).absolutePath().str();
    }
    catch (ZBL::Exception &) {
        shown = settings.saltDatabase.str();
    }
    {
        // An unblocked setText() would run updateList() here, while the model box still holds the
        // entry from an earlier showing, and that entry would be taken as the previous selection.
        QSignalBlocker block(saltDBFileEdit);
        saltDBFileEdit->setText(PLATFORM::qtText(shown));
    }
    // If the replacement throws, `folder` keeps the unreplaced path and the notice is made from
    // that.
    ZBL::Path folder = config.saltDir();
    try {
        folder = config.replacePlaceholders(folder);
    }
    catch (ZBL::Exception &) {
    }
    DialogParts::showDatabaseNotice(lbl_databaseNotice,
                                    DatabaseFolderNotice::forExtension("salt", folder, "salt database file (*.sdb)", ".sdb"));
    {
        QSignalBlocker block(ComboBoxSolution);
        ComboBoxSolution->clear();
        // Extraction stops at white space, so a definition "A B C" puts just "A" into the box,
        // where updateList() picks it up as the previous selection. An empty definition adds an
        // empty entry.
        std::istringstream in(settings.speciesDefinition);
        std::string first;
        in >> first;
        ComboBoxSolution->addItem(PLATFORM::qtText(first));
        ComboBoxSolution->setCurrentIndex(0);
    }
    updateList();
    useExtensiveSaltOutputCheck->setChecked(settings.useExtraSaltOutput);
    useDensityCheck->setChecked(settings.useDensity);
    // Has to come after updateList(), since the rule needs the model index selected there.
    CheckBoxPitzerDensityAlways->setEnabled(
        SaltOptionsModel::pitzerEnabledByDensity(useDensityCheck->isChecked(), ComboBoxSolution->currentIndex()));
    CheckBoxPitzerDensityAlways->setChecked(settings.usePitzerDensitySingleSalt);
    flowResistanceFactorEdit->setText(PLATFORM::qtText(PLATFORM::generalFormat(settings.flowResistanceFactor)));
    PLATFORM::ModalForm::formShow();
}

// Passes the path, the stored definition and the current model name to SaltOptionsModel and shows
// the result. The new definition goes into speciesEdit but not into `settings`; that is left to
// speciesChecked() and closeQuery().
void TMorSaltOptionsForm::updateList() {
    m_updating = true;
    // Must be read before clear(), which empties the current text and would lose the selection.
    const std::string previous = PLATFORM::modelText(ComboBoxSolution->currentText());
    state = SaltOptionsModel::update(PLATFORM::modelText(saltDBFileEdit->text()), settings.speciesDefinition, previous,
                                     PLATFORM::GuiServices::messageBoxes());
    ComboBoxSolution->clear();
    for (const std::string & m : state.models)
        ComboBoxSolution->addItem(PLATFORM::qtText(m));
    ComboBoxSolution->setCurrentIndex(state.selected);
    // When the rule was not applied, the check box keeps both its mark and its enabled state. When
    // the rule disables the box, the mark is forced on, so the greyed box reads as "in use".
    if (state.pitzerRuleApplied) {
        CheckBoxPitzerDensityAlways->setEnabled(state.pitzerEnabled);
        if (!state.pitzerEnabled)
            CheckBoxPitzerDensityAlways->setChecked(true);
    }
    speciesCheckBox->clear();
    for (std::size_t i = 0; i < state.species.size(); ++i) {
        // Passing the list as parent appends the item and gives the list ownership, so the clear()
        // above deletes the items of the previous build. Row i belongs to state.species[i] and
        // state.checked[i].
        auto * item = new QListWidgetItem(PLATFORM::qtText(state.species[i]), speciesCheckBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(state.checked[i] ? Qt::Checked : Qt::Unchecked);
    }
    speciesEdit->setText(PLATFORM::qtText(state.speciesText));
    m_updating = false;
}

// Reads all rows again instead of just the changed one, then lets SaltOptionsModel build the
// definition from the complete `state`. This writes to `settings` at once, before OK; a caller
// that ignores the copy after a cancel drops the change.
void TMorSaltOptionsForm::speciesChecked() {
    // The second condition keeps the index inside state.checked if the list ever has more rows
    // than the vector.
    for (int i = 0; i < speciesCheckBox->count() && static_cast<std::size_t>(i) < state.checked.size(); ++i)
        state.checked[static_cast<std::size_t>(i)] = speciesCheckBox->item(i)->checkState() == Qt::Checked;
    state.selected = ComboBoxSolution->currentIndex();
    settings.speciesDefinition = SaltOptionsModel::speciesText(state);
    speciesEdit->setText(PLATFORM::qtText(settings.speciesDefinition));
}

// Returning false keeps the form open. Any result other than OK closes it without checks and
// without storing.
bool TMorSaltOptionsForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    const std::string file = PLATFORM::modelText(saltDBFileEdit->text());
    // A missing file is a question, not an error: Yes goes on with the path as entered, while any
    // other answer returns to the form.
    if (!ZBL::Path(file).isFile()
        && boxes.messageDlg("Database file does not exists. Continue anyway?", PLATFORM::MsgDlgType::Confirmation,
                            PLATFORM::mbYes | PLATFORM::mbNo) != PLATFORM::mrYes)
        return false;
    MorConfig & config = SimServices::config();
    // A project button that is checked but disabled does not count, so without a known project the
    // result is ABSOLUTE unless the installation button is checked.
    const DatabasePath::choice_t choice = relInstallRadio->isChecked()
                                              ? DatabasePath::RELATIVE_INSTALL
                                              : (relProjectRadio->isChecked() && relProjectRadio->isEnabled()
                                                     ? DatabasePath::RELATIVE_PROJECT
                                                     : DatabasePath::ABSOLUTE);
    // If the path cannot be brought into the chosen form, it is stored as it stands in the edit,
    // so the entry is not lost.
    try {
        settings.saltDatabase = DatabasePath::stored(file, choice, config.placeholders.projectDir().isValid(),
                                                     config.placeholders);
    }
    catch (ZBL::Exception &) {
        settings.saltDatabase = ZBL::Path(file);
    }
    settings.speciesDefinition = PLATFORM::modelText(speciesEdit->text());
    settings.useExtraSaltOutput = useExtensiveSaltOutputCheck->isChecked();
    settings.useDensity = useDensityCheck->isChecked();
    settings.usePitzerDensitySingleSalt = CheckBoxPitzerDensityAlways->isChecked();
    double f = 0;
    // Checked last, when the fields above are already in the copy. That is harmless for the
    // caller, because the form stays open and the next OK writes them all again.
    if (!PLATFORM::strToDouble(PLATFORM::modelText(flowResistanceFactorEdit->text()), f)) {
        flowResistanceFactorEdit->setFocus();
        boxes.messageDlg("Not a double number!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    settings.flowResistanceFactor = f;
    return true;
}

} // namespace MORVENA
