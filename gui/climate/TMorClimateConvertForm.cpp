#include "gui/climate/TMorClimateConvertForm.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/climate/ClimateFolderConverter.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorClimateConvertForm * MorClimateConvertForm = nullptr;

TMorClimateConvertForm::TMorClimateConvertForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorClimateConvertForm");
    setWindowTitle("Convert climate data files...");
    setMinimumSize(520, 460);

    auto * typeBox = new QGroupBox("Source file type", this);
    auto * g1 = new QHBoxLayout(typeBox);
    RadioButtonCLI = new QRadioButton("CLI Files (old MORVENA 4 format)", typeBox);
    RadioButtonCLI->setObjectName("RadioButtonCLI");
    RadioButtonCLI->setChecked(true);
    RadioButtonTM2 = new QRadioButton("TM2 Files", typeBox);
    RadioButtonTM2->setObjectName("RadioButtonTM2");
    RadioButtonTM2->setEnabled(false);
    g1->addWidget(RadioButtonCLI);
    g1->addWidget(RadioButtonTM2);
    g1->addStretch(1);

    auto * options = new QGroupBox("Conversion options", this);
    auto * g2 = new QGridLayout(options);
    EditBaseDir = new QLineEdit(options);
    EditBaseDir->setObjectName("EditBaseDir");
    std::error_code ec;
    EditBaseDir->setText(PLATFORM::qtText(std::filesystem::current_path(ec).string()));
    browseButton = new QPushButton(options);
    browseButton->setObjectName("browseButton");
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    CheckBoxRecursive =
        new QCheckBox("Process subdirectories recursively (will convert all files below root directory)", options);
    CheckBoxRecursive->setObjectName("CheckBoxRecursive");
    CheckBoxRecursive->setChecked(true);
    CheckBoxDefaultNames = new QCheckBox("Set default file names", options);
    CheckBoxDefaultNames->setObjectName("CheckBoxDefaultNames");
    CheckBoxDefaultNames->setChecked(true);
    CheckBoxRemove = new QCheckBox("Remove old files", options);
    CheckBoxRemove->setObjectName("CheckBoxRemove");
    CheckBoxCompress = new QCheckBox("Compress files (remove redundant data)", options);
    CheckBoxCompress->setObjectName("CheckBoxCompress");
    CheckBoxCompress->setChecked(true);
    ButtonStart = new QPushButton("&Start converting files", options);
    ButtonStart->setObjectName("ButtonStart");
    g2->addWidget(new QLabel("Root directory for converting files:", options), 0, 0, 1, 2);
    g2->addWidget(EditBaseDir, 1, 0);
    g2->addWidget(browseButton, 1, 1);
    g2->addWidget(CheckBoxRecursive, 2, 0, 1, 2);
    g2->addWidget(CheckBoxDefaultNames, 3, 0, 1, 2);
    g2->addWidget(CheckBoxRemove, 4, 0, 1, 2);
    g2->addWidget(CheckBoxCompress, 5, 0, 1, 2);
    g2->addWidget(ButtonStart, 6, 0, 1, 2, Qt::AlignRight);
    g2->setColumnStretch(0, 1);

    auto * logBox = new QGroupBox("Conversion log", this);
    auto * g3 = new QVBoxLayout(logBox);
    progressMemo = new QPlainTextEdit(logBox);
    progressMemo->setObjectName("progressMemo");
    progressMemo->setReadOnly(true);
    progressMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    g3->addWidget(progressMemo);

    ButtonHelp = new QPushButton("&Help", this);
    ButtonHelp->setObjectName("ButtonHelp");
    ButtonHelp->setEnabled(false);
    ButtonClose = new QPushButton("&Close", this);
    ButtonClose->setObjectName("ButtonClose");
    auto * buttons = new QHBoxLayout;
    buttons->addWidget(ButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(ButtonClose);

    auto * layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addWidget(options);
    layout->addWidget(logBox, 1);
    layout->addLayout(buttons);

    connect(ButtonStart, &QPushButton::clicked, this, [this]() { ButtonStartClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(browseButton, &QPushButton::clicked, this, [this]() {
        PLATFORM::FileDialogOptions o;
        o.initialDir = PLATFORM::modelText(EditBaseDir->text());
        const PLATFORM::FileDialogResult r = PLATFORM::GuiServices::fileDialogs().browseForFolder(o);
        if (r.accepted && !r.file().empty())
            EditBaseDir->setText(PLATFORM::qtText(r.file()));
    });
}

void TMorClimateConvertForm::formShow() {
    progressMemo->clear();
    PLATFORM::ModalForm::formShow();
}

void TMorClimateConvertForm::ButtonStartClick() {
    const std::string root = PLATFORM::modelText(EditBaseDir->text());
    if (root.empty()) {
        PLATFORM::GuiServices::messageBoxes().messageDlg("Please select a directory first!",
                                                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    progressMemo->clear();
    QApplication::processEvents();
    ClimateFolderConverter::Options o;
    o.recursive = CheckBoxRecursive->isChecked();
    o.defaultNames = CheckBoxDefaultNames->isChecked();
    o.remove = CheckBoxRemove->isChecked();
    o.compress = CheckBoxCompress->isChecked();
    ClimateFolderConverter::convert(ZBL::Path(root), o, [this](const std::string & line) {
        progressMemo->appendPlainText(PLATFORM::qtText(line));
    });
}

} // namespace MORVENA
