/*
 * Edits the program's settings and the database folders of the open project through a
 * PreferencesModel. formShow() loads the model and fills the controls, readControls() copies them
 * back, and closeQuery() applies the model on OK once its confirm() has refused nothing. The
 * frames, labels and copy buttons are arrays that share one index per database kind with
 * PreferencesModel::kinds(). pathChanged() keeps the copy buttons up to date and is held off by
 * m_filling while the form is being filled.
 */
#include "gui/tools/TMorPreferencesForm.h"

#include <map>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/common/MorConfig.h"
#include "gui/common/MainWindowLink.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "model/AssignmentRanges.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/Tfrm_pathSelection.h"

namespace MORVENA {

TMorPreferencesForm * MorPreferencesForm = nullptr;

namespace {

// Loading and applying both go through here, so they use the same configuration as long as the
// main window stays in place.
MorConfig & settings() {
    return MorMainWindow != nullptr ? MorMainWindow->config() : MorConfig::instance();
}

// Object names for each kind: global frame, project frame, copy button. The constructor pairs row
// k with PreferencesModel::kinds()[k], so a new kind needs its row at the same position.
const char * const FRAME_NAMES[PreferencesModel::NUM_KINDS][3] = {
    { "frm_pthslctn_globalMaterialsDBDir", "frm_pthslctn_projectMaterialsDBDir", "btn_setProjectFromGlobalMaterialDB" },
    { "frm_pthslctn_globalUserMaterialsDBDir", "frm_pthslctn_projectUserMaterialsDBDir",
      "btn_setProjectFromGlobalUserMaterialDB" },
    { "frm_pthslctn_globalClimateDBDir", "frm_pthslctn_projectClimateDBDir", "btn_setProjectFromGlobalClimateDB" },
    { "frm_pthslctn_globalUserClimateDBDir", "frm_pthslctn_projectUserClimateDBDir",
      "btn_setProjectFromGlobalUserClimateDB" },
    { "frm_pthslctn_globalVOCDBDir", "frm_pthslctn_projectVOCDBDir", "btn_setProjectFromGlobalVOCDB" },
    { "frm_pthslctn_globalSaltDBDir", "frm_pthslctn_projectSaltDBDir", "btn_setProjectFromGlobalSaltDB" },
};

void setTextColour(QLabel * label, bool black) {
    label->setStyleSheet(black ? "color: black;" : "color: gray;");
}

} // namespace

// Controls created without a parent are taken over by the page or dialog whose layout receives
// them.
TMorPreferencesForm::TMorPreferencesForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    PageControl(new QTabWidget(this)),
    CheckBoxTextEdit(new QCheckBox("Use program associated with *.txt files as text editor")),
    EditTextEditorPath(new QLineEdit),
    ButtonTextEditorPath(new QPushButton("Browse...")),
    edt_indoorClimateCalc(new QLineEdit),
    btn_indoorClimateCalcFile(new QPushButton("Browse...")),
    spn_verboseLevel(new QSpinBox),
    chk_existingProjectData(new QCheckBox("Check for existing data before solver start")),
    okBtn(new QPushButton("&Ok", this)),
    cancelBtn(new QPushButton("&Cancel", this))
{
    setObjectName("MorPreferencesForm");
    setWindowTitle("Preferences");
    PageControl->setObjectName("PageControl");

    // Finds a page's layout by its title. The page text of each kind must equal one of the three
    // titles, because operator[] would add a null layout for an unknown one and the addWidget()
    // call on it would fail.
    std::map<std::string, QVBoxLayout *> pages;
    for (const char * page : { "Material DB", "Climate DB", "Other DB" }) {
        QWidget * sheet = new QWidget;
        pages[page] = new QVBoxLayout(sheet);
        PageControl->addTab(sheet, page);
    }
    for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k) {
        const PreferencesModel::Kind & kind = PreferencesModel::kinds()[k];
        QGroupBox * group = new QGroupBox(kind.group);
        QGridLayout * g = new QGridLayout(group);
        globalFrames[k] = new PLATFORM::Tfrm_pathSelection(group);
        projectFrames[k] = new PLATFORM::Tfrm_pathSelection(group);
        copyButtons[k] = new QToolButton(group);
        globalFrames[k]->setObjectName(FRAME_NAMES[k][0]);
        projectFrames[k]->setObjectName(FRAME_NAMES[k][1]);
        copyButtons[k]->setObjectName(FRAME_NAMES[k][2]);
        copyButtons[k]->setArrowType(Qt::DownArrow);
        copyButtons[k]->setToolTip("Use the global directory in the project");
        globalFrames[k]->setTitle(kind.globalTitle);
        projectFrames[k]->setTitle(kind.projectTitle);
        projectLabels[k] = new QLabel("Project", group);
        g->addWidget(new QLabel("Global", group), 0, 0);
        g->addWidget(globalFrames[k], 0, 1);
        g->addWidget(copyButtons[k], 0, 2, 2, 1);
        g->addWidget(projectLabels[k], 1, 0);
        g->addWidget(projectFrames[k], 1, 1);
        pages[kind.page]->addWidget(group);
        // Both frames report to the same handler, since a change in either path can alter whether
        // the copy button is shown.
        for (PLATFORM::Tfrm_pathSelection * f : { globalFrames[k], projectFrames[k] })
            f->OnPathChanged = [this](PLATFORM::Tfrm_pathSelection &) { pathChanged(); };
        // k is captured by value, because the loop variable is gone by the time the button is
        // clicked.
        connect(copyButtons[k], &QToolButton::clicked, this, [this, k]() { copyGlobalToProject(k); });
    }
    // Added after the last group, so that spare height gathers below the groups and not between
    // them.
    for (auto & p : pages)
        p.second->addStretch(1);

    QWidget * tools = new QWidget;
    QGridLayout * t = new QGridLayout(tools);
    CheckBoxTextEdit->setObjectName("CheckBoxTextEdit");
    EditTextEditorPath->setObjectName("EditTextEditorPath");
    ButtonTextEditorPath->setObjectName("ButtonTextEditorPath");
    edt_indoorClimateCalc->setObjectName("edt_indoorClimateCalc");
    btn_indoorClimateCalcFile->setObjectName("btn_indoorClimateCalcFile");
    t->addWidget(CheckBoxTextEdit, 0, 0, 1, 2);
    t->addWidget(EditTextEditorPath, 1, 0);
    t->addWidget(ButtonTextEditorPath, 1, 1);
    t->addWidget(new QLabel("Excel file for calculation of indoor climate from outdoor climate\n"
                            "according DIN EN ISO 13788 and DIN EN ISO 15026"),
                 2, 0, 1, 2);
    t->addWidget(edt_indoorClimateCalc, 3, 0);
    t->addWidget(btn_indoorClimateCalcFile, 3, 1);
    t->setRowStretch(4, 1);
    PageControl->addTab(tools, "External tools");

    QWidget * options = new QWidget;
    QGridLayout * o = new QGridLayout(options);
    spn_verboseLevel->setObjectName("spn_verboseLevel");
    // The spin box keeps its value within 1 to 6, so readControls() cannot hand the model a level
    // outside that range.
    spn_verboseLevel->setRange(1, 6);
    chk_existingProjectData->setObjectName("chk_existingProjectData");
    chk_existingProjectData->setChecked(true);
    o->addWidget(new QLabel("Verbose Level of Log Data"), 0, 0);
    o->addWidget(spn_verboseLevel, 0, 1);
    o->addWidget(chk_existingProjectData, 1, 0, 1, 2);
    o->setRowStretch(2, 1);
    o->setColumnStretch(2, 1);
    PageControl->addTab(options, "Options");

    okBtn->setObjectName("okBtn");
    okBtn->setDefault(true);
    cancelBtn->setObjectName("cancelBtn");
    connect(okBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancelBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    connect(CheckBoxTextEdit, &QCheckBox::toggled, this, [this]() { CheckBoxTextEditClick(); });
    connect(ButtonTextEditorPath, &QPushButton::clicked, this, [this]() { ButtonTextEditorPathClick(); });
    connect(btn_indoorClimateCalcFile, &QPushButton::clicked, this, [this]() { btn_indoorClimateCalcFileClick(); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    setMinimumWidth(742);
    // Comes after the pages and buttons are in place, because sizeHint() has to count them. The
    // user can widen the dialog beyond 742, but its height is fixed.
    resize(742, sizeHint().height());
    setFixedHeight(sizeHint().height());
}

void TMorPreferencesForm::formShow() {
    // Loading on each show discards edits that a cancelled dialog left in the model.
    m_model.load(settings(), currentProject);
    // Setting a path may trigger pathChanged(), which reads all controls back into the model.
    // Without the flag, filling kind 0 could overwrite the freshly loaded paths of kinds 1 and up
    // with what their frames still show from before.
    m_filling = true;
    for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k) {
        globalFrames[k]->setPath(m_model.global[k]);
        projectFrames[k]->setEnabled(m_model.projectOpen);
        projectFrames[k]->setPath(m_model.project[k]);
        setTextColour(projectLabels[k], m_model.projectOpen);
    }
    CheckBoxTextEdit->setChecked(m_model.useSystemEditor);
    EditTextEditorPath->setText(PLATFORM::qtText(m_model.textEditor));
    // Called directly because setChecked() emits toggled only on a change; if the box already had
    // this state, the editor field would not be updated.
    CheckBoxTextEditClick();
    edt_indoorClimateCalc->setText(PLATFORM::qtText(m_model.indoorClimateExcel));
    spn_verboseLevel->setValue(PreferencesModel::boundedVerbosity(m_model.verbosityLevel));
    chk_existingProjectData->setChecked(m_model.checkDataAtSolverStart);
    m_filling = false;
    // Makes up for the notifications skipped during filling and sets the copy buttons for the
    // loaded paths. It must follow the reset of m_filling, or it would return at once.
    pathChanged();
    PageControl->setCurrentIndex(0);
    PLATFORM::ModalForm::formShow();
}

// Overwrites the model's paths and options with what the controls show, so it must not run before
// formShow() has filled them. Whether a project is open is not read back; that stays as loaded.
void TMorPreferencesForm::readControls() {
    for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k) {
        m_model.global[k] = globalFrames[k]->path();
        m_model.project[k] = projectFrames[k]->path();
    }
    m_model.useSystemEditor = CheckBoxTextEdit->isChecked();
    m_model.textEditor = PLATFORM::modelText(EditTextEditorPath->text());
    m_model.indoorClimateExcel = PLATFORM::modelText(edt_indoorClimateCalc->text());
    m_model.verbosityLevel = spn_verboseLevel->value();
    m_model.checkDataAtSolverStart = chk_existingProjectData->isChecked();
}

void TMorPreferencesForm::pathChanged() {
    if (m_filling)
        return;
    // The model decides on the buttons from its own paths, so it has to get the edited ones first.
    readControls();
    for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k)
        copyButtons[k]->setVisible(m_model.copyButtonVisible(k));
}

void TMorPreferencesForm::copyGlobalToProject(int kind) {
    m_model.copyGlobalToProject(kind);
    // The frame must show the new path before pathChanged() runs, because that reads the frames
    // back and would otherwise restore the old project path in the model.
    projectFrames[kind]->setPath(m_model.project[kind]);
    pathChanged();
}

// A checked box means that the program associated with text files is used, so the path and its
// Browse button are disabled. The text stays, and unchecking brings it back into use.
void TMorPreferencesForm::CheckBoxTextEditClick() {
    const bool own = !CheckBoxTextEdit->isChecked();
    EditTextEditorPath->setEnabled(own);
    ButtonTextEditorPath->setEnabled(own);
}

void TMorPreferencesForm::ButtonTextEditorPathClick() {
    PLATFORM::FileDialogOptions o;
    o.title = "Select text editor...";
    o.filter = "Executables (*.exe;*.bat;*.lnk)|*.exe;*.bat;*.lnk|All files (*.*)|*.*";
    o.filterIndex = 2;
    // The dialog is given the present path, and the field is changed only when a file was
    // accepted.
    o.fileName = PLATFORM::modelText(EditTextEditorPath->text());
    const PLATFORM::FileDialogResult r = PLATFORM::GuiServices::fileDialogs().openFile(o);
    if (r.accepted)
        EditTextEditorPath->setText(PLATFORM::qtText(r.file()));
}

void TMorPreferencesForm::btn_indoorClimateCalcFileClick() {
    PLATFORM::FileDialogOptions o;
    o.title = "Select indoor climate calculation Excel file...";
    o.filter = "Excel (*.xls;*.xlsx;*.xlsm)|*.xls;*.xlsx;*.xlsm|All files (*.*)|*.*";
    o.fileName = PLATFORM::modelText(edt_indoorClimateCalc->text());
    const PLATFORM::FileDialogResult r = PLATFORM::GuiServices::fileDialogs().openFile(o);
    if (r.accepted)
        edt_indoorClimateCalc->setText(PLATFORM::qtText(r.file()));
}

bool TMorPreferencesForm::closeQuery(int result) {
    // The base class may refuse first. A close other than OK then passes without reading or
    // checking the controls.
    if (!PLATFORM::ModalForm::closeQuery(result))
        return false;
    if (result != PLATFORM::mrOk)
        return true;
    readControls();
    const int refused = m_model.confirm(PLATFORM::GuiServices::messageBoxes());
    // confirm() returns the index of the refused kind. 0 is a valid kind, so only a negative
    // number means that nothing was refused.
    if (refused >= 0) {
        const std::string page = PreferencesModel::kinds()[refused].page;
        // The tab is found by its title, which has to equal the kind's page text, so the order of
        // the tabs does not matter here.
        for (int i = 0; i < PageControl->count(); ++i)
            if (PLATFORM::modelText(PageControl->tabText(i)) == page)
                PageControl->setCurrentIndex(i);
        // The page is brought to the front first, so that the field with the focus can be seen.
        // Returning false keeps the dialog open for a correction.
        globalFrames[refused]->edit()->setFocus();
        return false;
    }
    // Without a main window there is no message receiver, and the model gets null.
    m_model.apply(settings(), currentProject, MorMainWindow != nullptr ? &MorMainWindow->messageReceiver() : nullptr);
    // Told after apply(), so that the list does not reload while the settings still hold the
    // former folders.
    if (MorMaterialListForm != nullptr)
        MorMaterialListForm->databaseChanged(); // the database folders may have moved
    return true;
}

} // namespace MORVENA
