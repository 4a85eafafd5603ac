/*
 * Lets the user pick a package file and an output folder, and say whether the project is to be
 * opened afterwards. Both browse handlers write their choice into a line edit and end in
 * updateOkButton(), which reads the edits back through packageFile() and outputDirectory(). The
 * edits are thus the one store of the two paths. The form only gathers the input and closes with
 * mrOk or mrCancel.
 */
#include "gui/tools/Tfrm_importProjectPackage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

Tfrm_importProjectPackage::Tfrm_importProjectPackage(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    edt_packageFile(new QLineEdit(this)),
    btn_packageFile(new QPushButton("...", this)),
    edt_ouputDirectory(new QLineEdit(this)),
    btn_outputDirectory(new QPushButton("...", this)),
    chk_openProject(new QCheckBox("Open imported project", this)),
    btn_ok(new QPushButton("Ok", this)),
    btn_cancel(new QPushButton("Cancel", this))
{
    setObjectName("frm_importProjectPackage");
    setWindowTitle("Import Project Package");
    edt_packageFile->setObjectName("edt_packageFile");
    btn_packageFile->setObjectName("btn_packageFile");
    edt_ouputDirectory->setObjectName("edt_ouputDirectory");
    btn_outputDirectory->setObjectName("btn_outputDirectory");
    chk_openProject->setObjectName("chk_openProject");
    btn_ok->setObjectName("btn_ok");
    btn_cancel->setObjectName("btn_cancel");
    chk_openProject->setChecked(true);
    // Both edits are empty at first, so "Ok" starts disabled; updateOkButton() enables it at the
    // end of a browse handler.
    btn_ok->setEnabled(false);
    btn_ok->setDefault(true);
    edt_packageFile->setMinimumWidth(320);

    connect(btn_packageFile, &QPushButton::clicked, this, [this]() { btn_packageFileClick(); });
    connect(btn_outputDirectory, &QPushButton::clicked, this, [this]() { btn_outputDirectoryClick(); });
    connect(btn_ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QGridLayout * grid = new QGridLayout;
    grid->addWidget(new QLabel("Package File", this), 0, 0, 1, 2);
    grid->addWidget(edt_packageFile, 1, 0);
    grid->addWidget(btn_packageFile, 1, 1);
    grid->addWidget(new QLabel("Output Directory", this), 2, 0, 1, 2);
    grid->addWidget(edt_ouputDirectory, 3, 0);
    grid->addWidget(btn_outputDirectory, 3, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(chk_openProject);
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    // The grid and the button row have no parent until addLayout() hands them to this layout,
    // which belongs to the form.
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);   // a fixed dialog border
}

void Tfrm_importProjectPackage::btn_packageFileClick() {
    PLATFORM::FileDialogOptions options;
    options.filter = "Morvena Project Package (*.qpp)|*.qpp";
    options.defaultExt = "qpp";
    const ZBL::Path current = packageFile();
    // With a path already in the edit the dialog starts in its folder; otherwise initialDir keeps
    // its default.
    if (current.isValid())
        options.initialDir = current.parentPath().str();
    const PLATFORM::FileDialogResult result = PLATFORM::GuiServices::fileDialogs().openFile(options);
    if (result.accepted && !result.file().empty()) {
        edt_packageFile->setText(PLATFORM::qtText(result.file()));
        // An output folder entered earlier is kept. Into an empty edit goes the package's folder,
        // closed with a slash: a parent path of /data/in is written as /data/in/.
        if (edt_ouputDirectory->text().isEmpty()) {
            std::string folder = ZBL::Path(result.file()).parentPath().str();
            // The test for empty comes first because back() must not be called on an empty string.
            if (folder.empty() || folder.back() != '/')
                folder += '/';
            edt_ouputDirectory->setText(PLATFORM::qtText(folder));
        }
    }
    // This also runs after a cancelled dialog, so text typed into the edits by then is taken into
    // account.
    updateOkButton();
}

void Tfrm_importProjectPackage::btn_outputDirectoryClick() {
    ZBL::Path folder;
    // The edit changes only when browseForFolder() returns true; a cancelled choice leaves the old
    // folder in place.
    if (PLATFORM::browseForFolder(this, "Output directory", outputDirectory(), folder))
        edt_ouputDirectory->setText(PLATFORM::qtText(folder.str()));
    updateOkButton();
}

void Tfrm_importProjectPackage::updateOkButton() {
    // Both tests ask the file system anew, so the button reflects the disk at the moment of this
    // call.
    btn_ok->setEnabled(packageFile().isFile() && outputDirectory().isDirectory());
}

ZBL::Path Tfrm_importProjectPackage::packageFile() const {
    return ZBL::Path(PLATFORM::modelText(edt_packageFile->text()));
}

ZBL::Path Tfrm_importProjectPackage::outputDirectory() const {
    return ZBL::Path(PLATFORM::modelText(edt_ouputDirectory->text()));
}

} // namespace MORVENA
