/*
 * Collects the paths and options for exporting the current project to the MORVENA 6 format and
 * starts the export. formShow derives the proposed folder and file names from the project's file;
 * the check boxes decide whether the proposed names can be edited. convert reads the controls,
 * runs exportProjectToQ6 and reports its outcome in a message box. The dialog stays open after a
 * conversion, so it can be repeated with other options.
 */
#include "gui/tools/Tfrm_Q5ToQ6ConvertStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

namespace {

QToolButton * folderButton(QWidget * parent, const char * name) {
    QToolButton * b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    return b;
}

// Converts the text of an edit as it stands; whether the path exists is not checked here.
ZBL::Path pathOf(const QLineEdit * edit) {
    return ZBL::Path(PLATFORM::modelText(edit->text()));
}

} // namespace

// The project is held by pointer without ownership and may be null; formShow and convert both
// allow for that. Otherwise it must live as long as the form is in use.
Tfrm_Q5ToQ6ConvertStart::Tfrm_Q5ToQ6ConvertStart(const MorProject * project, QWidget * parent) :
    PLATFORM::ModalForm(parent),
    m_project(project)
{
    setObjectName("frm_Q5ToQ6ConvertStart");
    setWindowTitle("MORVENA 6 Convert");
    QFont arial("Arial");
    setFont(arial);
    QLabel * lbl_description = new QLabel(
        "Converts the current project int o MORVENA 6 project.\r\nWarning! MORVENA 6 contains not all models (field "
        "and contact conditions). \r\nMORVENA 5 projects with such models cannot be run in MORVENA 6.",
        this);
    lbl_description->setObjectName("lbl_description");

    QGroupBox * grp_1 = new QGroupBox("Start options", this);
    grp_1->setObjectName("grp_1");
    edt_outputPath = new QLineEdit(grp_1);
    edt_outputPath->setObjectName("edt_outputPath");
    btn_openOutputPath = folderButton(grp_1, "btn_openOutputPath");
    chk_defaultClimate = new QCheckBox("Default Path", grp_1);
    chk_defaultClimate->setObjectName("chk_defaultClimate");
    edt_climatePath = new QLineEdit(grp_1);
    edt_climatePath->setObjectName("edt_climatePath");
    btn_openClimatePath = folderButton(grp_1, "btn_openClimatePath");
    chk_defaultMaterialsPath = new QCheckBox("Default Path", grp_1);
    chk_defaultMaterialsPath->setObjectName("chk_defaultMaterialsPath");
    edt_materialsPath = new QLineEdit(grp_1);
    edt_materialsPath->setObjectName("edt_materialsPath");
    btn_openMaterialsPath = folderButton(grp_1, "btn_openMaterialsPath");
    QGridLayout * g = new QGridLayout(grp_1);
    g->addWidget(new QLabel("Output path", grp_1), 0, 0);
    g->addWidget(edt_outputPath, 0, 2);
    g->addWidget(btn_openOutputPath, 0, 3);
    g->addWidget(new QLabel("Local climate path", grp_1), 1, 0);
    g->addWidget(chk_defaultClimate, 1, 1);
    g->addWidget(edt_climatePath, 1, 2);
    g->addWidget(btn_openClimatePath, 1, 3);
    g->addWidget(new QLabel("Local materials path", grp_1), 2, 0);
    g->addWidget(chk_defaultMaterialsPath, 2, 1);
    g->addWidget(edt_materialsPath, 2, 2);
    g->addWidget(btn_openMaterialsPath, 2, 3);
    g->setColumnStretch(2, 1);

    chk_ignoreNonValidMaterials = new QCheckBox("Ignore non valid materials", this);
    chk_ignoreNonValidMaterials->setObjectName("chk_ignoreNonValidMaterials");
    chk_removeUnused = new QCheckBox("Remove unused definitions/references", this);
    chk_removeUnused->setObjectName("chk_removeUnused");
    btn_conversion = new QPushButton("&Run conversion", this);
    btn_conversion->setObjectName("btn_conversion");
    btn_help = new QPushButton("&Help", this);
    btn_help->setObjectName("btn_help");
    btn_close = new QPushButton("&Close", this);
    btn_close->setObjectName("btn_close");

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(lbl_description);
    layout->addWidget(grp_1);
    layout->addWidget(new QLabel("Run options:", this));
    layout->addWidget(chk_ignoreNonValidMaterials);
    layout->addWidget(chk_removeUnused);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(btn_conversion);
    buttons->addStretch(1);
    buttons->addWidget(btn_help);
    buttons->addWidget(btn_close);
    layout->addLayout(buttons);
    // The height comes from the finished layout, so this must follow the last widget added. The
    // size is then frozen.
    resize(560, sizeHint().height());
    setFixedSize(size());

    connect(chk_defaultClimate, &QCheckBox::clicked, this, [this]() { chk_defaultClimateClick(); });
    connect(chk_defaultMaterialsPath, &QCheckBox::clicked, this, [this]() { chk_defaultMaterialsPathClick(); });
    connect(btn_openOutputPath, &QToolButton::clicked, this, [this]() { btn_openOutputPathClick(); });
    connect(btn_conversion, &QPushButton::clicked, this, [this]() { btn_conversionClick(); });
    // Closing gives mrOk whether or not a conversion ran or succeeded; the outcome is known only
    // from convert's return value and message.
    connect(btn_close, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });

    chk_defaultClimate->setChecked(true);
    chk_defaultMaterialsPath->setChecked(true);
    // setChecked does not emit clicked, so the handlers are called by hand to disable the path
    // edits and browse buttons to match the ticked boxes.
    chk_defaultClimateClick();
    chk_defaultMaterialsPathClick();
    chk_ignoreNonValidMaterials->setChecked(false);
    chk_removeUnused->setChecked(false);
}

void Tfrm_Q5ToQ6ConvertStart::formShow() {
    // Holds the full file path at first; it is reduced to the folder further down, once the base
    // name has been taken from it.
    projectDir = m_project != nullptr ? m_project->projectFile : ZBL::Path();
    // A project without a file has no folder to write into: nothing to
    // propose, and the conversion stays disabled.
    btn_conversion->setEnabled(projectDir.isValid());
    if (!projectDir.isValid()) {
        projectBaseName = ZBL::Path();
        PLATFORM::ModalForm::formShow();
        return;
    }
    // The order matters: the name must be read before projectDir becomes its parent. For a project
    // file "work/house.x" the base name is "house" and the folder "work".
    projectBaseName = projectDir.filename().withoutExtension();
    projectDir = projectDir.parentPath();
    // With "Default Path" ticked the name is derived anew from the project at each show; without
    // the tick the path the user entered is kept. The climate path below follows the same rule.
    if (chk_defaultMaterialsPath->isChecked()) {
        ZBL::Path p = projectBaseName;
        p.addExtension("materials");
        edt_materialsPath->setText(PLATFORM::qtText(p.str()));
    }
    if (chk_defaultClimate->isChecked()) {
        ZBL::Path p = projectBaseName;
        p.addExtension("climate");
        edt_climatePath->setText(PLATFORM::qtText(p.str()));
    }
    edt_outputPath->setText(PLATFORM::qtText(projectDir.str()));
    // Puts the cursor at the start, so that a long path shows its beginning and not its end.
    edt_outputPath->setCursorPosition(0);
    PLATFORM::ModalForm::formShow();
}

// Changes only what can be edited. The text stays in the disabled edit, and convert still reads it
// from there.
void Tfrm_Q5ToQ6ConvertStart::chk_defaultClimateClick() {
    const bool own = !chk_defaultClimate->isChecked();
    edt_climatePath->setEnabled(own);
    btn_openClimatePath->setEnabled(own);
}

void Tfrm_Q5ToQ6ConvertStart::chk_defaultMaterialsPathClick() {
    const bool own = !chk_defaultMaterialsPath->isChecked();
    edt_materialsPath->setEnabled(own);
    btn_openMaterialsPath->setEnabled(own);
}

// Browsing starts from the project's folder each time, not from the folder chosen last. If
// browseForFolder returns false, the edit keeps its text.
void Tfrm_Q5ToQ6ConvertStart::btn_openOutputPathClick() {
    ZBL::Path folder;
    if (PLATFORM::browseForFolder(this, "", projectDir, folder))
        edt_outputPath->setText(PLATFORM::qtText(folder.str()));
}

// The returned result can be dropped because convert has already shown its message.
void Tfrm_Q5ToQ6ConvertStart::btn_conversionClick() {
    convert();
}

// Also returns the result, so a caller can learn the outcome without the button.
Q6ExportResult Tfrm_Q5ToQ6ConvertStart::convert() {
    Q6ExportResult result;
    // Repeats formShow's condition, since a direct call does not pass through the disabled button.
    // The text is empty and no message box appears.
    if (m_project == nullptr || !m_project->projectFile.isValid())
        return result = Q6ExportResult{ Q6ExportResult::CONVERSION_FAILED, ZBL::Path(), std::string() };
    Q6ExportOptions options;
    options.outputFolder = pathOf(edt_outputPath);
    // Read whether or not the default box is ticked: the default is simply the proposed name in
    // the edit, made of the base name and an extension, without the project's folder.
    options.climatePath = pathOf(edt_climatePath);
    options.materialsPath = pathOf(edt_materialsPath);
    options.ignoreNonValidMaterials = chk_ignoreNonValidMaterials->isChecked();
    options.removeUnused = chk_removeUnused->isChecked();
    result = exportProjectToQ6(*m_project, options);
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    // A success is reported in any case, while another outcome is shown as an error only if it
    // brings a text. With an empty text the returned result is the only sign of it.
    if (result.outcome == Q6ExportResult::SUCCESS)
        boxes.messageDlg(result.text, PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    else if (!result.text.empty())
        boxes.messageDlg(result.text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    return result;
}

} // namespace MORVENA
