/*
 * Lets the user choose the pollutant database, the way its path is stored and the VOC to simulate,
 * all on a private copy of the project's settings. execute() takes that copy, sets the path choice
 * and starts the modal loop; formShow() then fills the widgets and reads the database. Text edits,
 * Browse and the read button lead to fileNameChanged() or readDatabase(), and a new VOC to
 * vocChanged(), which asks the model for its materials. Only closeQuery() with an OK result writes
 * the entries back into m_init, from where the caller fetches them with init().
 */
#include "gui/simulation/TMorPollutantOptionsForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "gui/simulation/DatabasePath.h"
#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/SimServices.h"
#include "gui/common/TMorConsoleForm.h"
#include "gui/simulation/TVOCChartForm.h"
#include "model/DatabaseFolderNotice.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorPollutantOptionsForm * MorPollutantOptionsForm = nullptr;

// Builds the widgets first and connects them last, so that no handler runs while labels and lists
// are still missing. The widgets belong to their Qt parents and are not deleted here. The three
// radio buttons share one parent and therefore exclude each other.
TMorPollutantOptionsForm::TMorPollutantOptionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorPollutantOptionsForm");
    setWindowTitle("Pollutant/VOC related simulation options");
    setProperty("helpKeyword", "DlgMorPollutantOptionsForm");
    auto * group = new QGroupBox("Pollutant/VOC modeling options", this);
    auto * g = new QGridLayout(group);
    vocDBFileEdit = new QLineEdit(group);
    vocDBFileEdit->setObjectName("vocDBFileEdit");
    auto * browse = new QPushButton("&Browse...", group);
    browse->setObjectName("browseBtn");
    absoluteBtn = new QRadioButton("Absolute file path", group);
    relProjectBtn = new QRadioButton("Relative to project file", group);
    relInstallDirBtn = new QRadioButton("Relative to install directory", group);
    auto * update = new QPushButton("Read database and update VOC list...", group);
    dbOkLabel = new QLabel(group);
    dbOkLabel->setObjectName("dbOkLabel");
    ComboBoxVOC = new QComboBox(group);
    ComboBoxVOC->setObjectName("ComboBoxVOC");
    ListBoxMaterials = new QListWidget(group);
    ListBoxMaterials->setObjectName("ListBoxMaterials");
    auto * data = new QGroupBox("VOC-Material data", group);
    auto * d = new QGridLayout(data);
    LabelmuFactor = new QLabel(data);
    LabelmuFactor->setObjectName("LabelmuFactor");
    LabelPartCoeff = new QLabel(data);
    LabelPartCoeff->setObjectName("LabelPartCoeff");
    d->addWidget(new QLabel("Diffusion correction factor = ", data), 0, 0);
    d->addWidget(LabelmuFactor, 0, 1);
    d->addWidget(new QLabel("Partition coefficient = ", data), 1, 0);
    d->addWidget(LabelPartCoeff, 1, 1);
    auto * editDb = new QPushButton("Edit VOC database file in text editor...", group);
    auto * chartBtn = new QPushButton("VOC properties...", group);
    g->addWidget(new QLabel("Pollutant/VOC database file:", group), 0, 0, 1, 2);
    g->addWidget(vocDBFileEdit, 1, 0);
    g->addWidget(browse, 1, 1);
    lbl_databaseNotice = DialogParts::databaseNoticeLabel(group);
    // The position in the dialog comes from the row number, not from the order of the calls: row
    // 12 puts the notice below the editor button in row 11.
    g->addWidget(lbl_databaseNotice, 12, 0, 1, 2);
    g->addWidget(absoluteBtn, 2, 0);
    g->addWidget(relProjectBtn, 3, 0);
    g->addWidget(relInstallDirBtn, 4, 0);
    g->addWidget(update, 5, 0);
    g->addWidget(dbOkLabel, 6, 0, 1, 2);
    g->addWidget(new QLabel("Select pollutant/VOC used in simulation:", group), 7, 0);
    g->addWidget(ComboBoxVOC, 8, 0);
    g->addWidget(chartBtn, 8, 1);
    g->addWidget(new QLabel("VOC-Material data available for:", group), 9, 0);
    g->addWidget(ListBoxMaterials, 10, 0);
    g->addWidget(data, 10, 1);
    g->addWidget(editDb, 11, 0);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, false);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    // textChanged is also emitted for setText() in code, so the call in formShow() empties the VOC
    // list too, and readDatabase() has to come after it.
    connect(vocDBFileEdit, &QLineEdit::textChanged, this, [this]() { fileNameChanged(); });
    connect(update, &QPushButton::clicked, this, [this]() { readDatabase(); });
    connect(ComboBoxVOC, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this]() { vocChanged(); });
    connect(ListBoxMaterials, &QListWidget::itemClicked, this, [this]() { materialClicked(); });
    connect(chartBtn, &QPushButton::clicked, this, [this]() { showVocChart(); });
    connect(editDb, &QPushButton::clicked, this, [this]() { sendFile2TextEdit(shownDatabase.absolutePath()); });
    // The database is read at once after a file has been picked. When browseDatabase() returns
    // false, shownDatabase and the lists stay as they are.
    connect(browse, &QPushButton::clicked, this, [this]() {
        if (DialogParts::browseDatabase(vocDBFileEdit, "Select pollutant/VOC database file...", "VOC database (*.vdb)|*.vdb|All files (*.*)|*.*", "vdb")) {
            shownDatabase = ZBL::Path(PLATFORM::modelText(vocDBFileEdit->text()));
            readDatabase();
        }
    });
}

// Works on a copy: the caller's data stays untouched, and after an OK the caller has to take the
// changed data with init(). The instance can be used again, since the copy, the path choice and
// the shown database are set anew at each call.
int TMorPollutantOptionsForm::execute(const MorInit & init) {
    m_init = init;
    MorConfig & config = SimServices::config();
    // Without a valid project directory a path cannot be stored relative to it, so that button is
    // disabled, and choiceOf() is told so as well.
    const bool projectKnown = config.placeholders.projectDir().isValid();
    relProjectBtn->setEnabled(projectKnown);
    switch (DatabasePath::choiceOf(m_init.vocDatabase, projectKnown)) {
        case DatabasePath::RELATIVE_PROJECT: relProjectBtn->setChecked(true); break;
        case DatabasePath::RELATIVE_INSTALL: relInstallDirBtn->setChecked(true); break;
        default: absoluteBtn->setChecked(true); break;
    }
    // A path whose placeholders cannot be replaced must not keep the dialog from opening; it is
    // then shown as it is stored.
    try {
        shownDatabase = config.replacePlaceholders(m_init.vocDatabase);
    }
    catch (ZBL::Exception &) {
        shownDatabase = m_init.vocDatabase;
    }
    // If there is still no valid path, the database from the configuration is offered instead.
    if (!shownDatabase.isValid())
        shownDatabase = config.vocDatabaseFile();
    return SimServices::runner().run(*this);
}

// The order matters: the path goes into the edit first, because readDatabase() takes it from
// there, and the VOC can be selected only once the list has been filled.
void TMorPollutantOptionsForm::formShow() {
    vocDBFileEdit->setText(PLATFORM::qtText(shownDatabase.absolutePath().str()));
    MorConfig & config = SimServices::config();
    ZBL::Path folder = config.vocDir();
    // If the placeholders cannot be replaced, folder keeps its unreplaced value and the notice is
    // worked out from that.
    try {
        folder = config.replacePlaceholders(folder);
    }
    catch (ZBL::Exception &) {
    }
    DialogParts::showDatabaseNotice(
        lbl_databaseNotice, DatabaseFolderNotice::forExtension("pollutant", folder, "pollutant database file (*.vdb)", ".vdb"));
    readDatabase();
    // findText() returns -1 when the stored VOC is not in the list, and the first entry is then
    // selected. A VOC found at index 3 is selected as 3.
    const int index = ComboBoxVOC->findText(PLATFORM::qtText(m_init.vocIds));
    ComboBoxVOC->setCurrentIndex(index >= 0 ? index : 0);
    // Called directly because setCurrentIndex() emits no signal when the index stays the same, and
    // readDatabase() has already left it at 0. After a real change this second call only builds
    // the same list again.
    vocChanged();
    PLATFORM::ModalForm::formShow();
}

// Once the path changes, the status and the listed VOCs no longer belong to it, so the list
// shrinks to the single entry NO_VOC until the database is read. If the dialog is closed with OK
// in this state, closeQuery() finds that entry and tells the user that the earlier name is kept.
void TMorPollutantOptionsForm::fileNameChanged() {
    dbOkLabel->clear();
    // clear() and addItem() both change the current index; without the blocker each would run
    // vocChanged() in the middle of the rebuild.
    QSignalBlocker block(ComboBoxVOC);
    ComboBoxVOC->clear();
    ComboBoxVOC->addItem(PollutantOptionsModel::NO_VOC);
    ComboBoxVOC->setCurrentIndex(0);
}

// Reads the file named in the edit, not shownDatabase, so a path typed by hand counts as well. The
// outcome shows in dbOkLabel, black for success and red for failure, and the VOC list is filled
// from the result in both cases.
void TMorPollutantOptionsForm::readDatabase() {
    fileNameChanged();
    LabelmuFactor->clear();
    LabelPartCoeff->clear();
    const PollutantOptionsModel::ReadResult r = model.read(PLATFORM::modelText(vocDBFileEdit->text()));
    // The console window is a global that can be null; its text is then dropped, while the status
    // label still shows the result.
    if (!r.consoleText.empty() && MorConsoleForm != nullptr)
        MorConsoleForm->addText(r.consoleText);
    dbOkLabel->setText(PLATFORM::qtText(r.status));
    dbOkLabel->setStyleSheet(r.ok ? "color: black;" : "color: red;");
    {
        // The blocker covers just the refill. It ends with this block, and the single vocChanged()
        // below then updates the materials once for the finished list.
        QSignalBlocker block(ComboBoxVOC);
        ComboBoxVOC->clear();
        for (const std::string & v : r.vocs)
            ComboBoxVOC->addItem(PLATFORM::qtText(v));
        ComboBoxVOC->setCurrentIndex(0);
    }
    vocChanged();
}

// The coefficients belong to a pair of VOC and material. A new VOC empties the material list and
// so leaves no material chosen, which is why both labels are cleared until the next click.
void TMorPollutantOptionsForm::vocChanged() {
    ListBoxMaterials->clear();
    for (const std::string & m : model.materialsOf(PLATFORM::modelText(ComboBoxVOC->currentText())))
        ListBoxMaterials->addItem(PLATFORM::qtText(m));
    LabelmuFactor->clear();
    LabelPartCoeff->clear();
}

void TMorPollutantOptionsForm::materialClicked() {
    if (ListBoxMaterials->currentItem() == nullptr)
        return;
    std::string mu, part;
    // The model looks up the pair by the displayed texts, and the labels are set only when it
    // reports a hit through its return value.
    if (model.coefficients(PLATFORM::modelText(ComboBoxVOC->currentText()),
                           PLATFORM::modelText(ListBoxMaterials->currentItem()->text()), mu, part)) {
        LabelmuFactor->setText(PLATFORM::qtText(mu));
        LabelPartCoeff->setText(PLATFORM::qtText(part));
    }
}

void TMorPollutantOptionsForm::showVocChart() {
    const std::string name = PLATFORM::modelText(ComboBoxVOC->currentText());
    const POLLUTANT_LIB::VocData * voc = model.vocData(name);
    // A null pointer means that the model has no data under this name, and no chart window is
    // opened.
    if (voc == nullptr)
        return;
    TVOCChartForm chart(this);
    chart.showVocData(*voc, name);
}

// Never refuses to close. With a result other than mrOk it returns at once, so m_init stays as
// execute() copied it.
bool TMorPollutantOptionsForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    MorConfig & config = SimServices::config();
    const std::string text = PLATFORM::modelText(vocDBFileEdit->text());
    // Tested in the order project, install directory, absolute. A disabled project button does not
    // count even if it is checked, so the relative form is not chosen without a known project
    // directory.
    const DatabasePath::choice_t choice = relProjectBtn->isEnabled() && relProjectBtn->isChecked()
                                              ? DatabasePath::RELATIVE_PROJECT
                                              : (relInstallDirBtn->isChecked() ? DatabasePath::RELATIVE_INSTALL
                                                                               : DatabasePath::ABSOLUTE);
    try {
        m_init.vocDatabase = DatabasePath::stored(text, choice, config.placeholders.projectDir().isValid(),
                                                  config.placeholders);
    }
    catch (ZBL::Exception &) {
        // If the chosen form cannot be produced, the path is stored just as it stands in the edit,
        // so that the user's entry is not lost.
        m_init.vocDatabase = ZBL::Path(text);
    }
    const std::string listed = PLATFORM::modelText(ComboBoxVOC->currentText());
    // The message quotes m_init.vocIds and therefore has to come before the assignment below,
    // while that field still holds the earlier name.
    if (listed == PollutantOptionsModel::NO_VOC)
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "No pollutant/VOC is listed: the VOC name '" + m_init.vocIds + "' is kept.",
            PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    m_init.vocIds = PollutantOptionsModel::vocNameToStore(listed, m_init.vocIds);
    return true;
}

} // namespace MORVENA
