/*
 * Collects folder, file type, usage and comment in a modal form and hands them, with a list of
 * time series ids, to ClimateFileExport. Control starts in SaveClimateFiles, which sets the start
 * folder, runs the form and reads the widgets back after OK; the click and change handlers work in
 * between. The folder edit is the state they share: whichever handler touches it ends by deriving
 * the OK button from its text, and the close query tests the same text again.
 */
#include "post_processor/chart_data/dialogs/TClimaHeaderForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/Exception.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/ClimateFileExport.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/data/Dim2DOutp.h"

TClimaHeaderForm::TClimaHeaderForm(QWidget * owner, DimDataManager & dataManager, PLATFORM::ModalRunner & runner,
                                   PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & files) :
    PLATFORM::ModalForm(owner),
    m_data(dataManager),
    m_runner(runner),
    m_boxes(boxes),
    m_files(files)
{
    setObjectName("ClimaHeaderForm");
    setWindowTitle("ClimaHeaderForm");

    Label1 = new QLabel("Comment", this);
    Label1->setObjectName("Label1");
    CommentMemo = new QPlainTextEdit(this);
    CommentMemo->setObjectName("CommentMemo");
    CommentMemo->setPlainText(QString());
    edt_outputFolder = new QLineEdit(this);
    edt_outputFolder->setObjectName("edt_outputFolder");
    btn_folder = new QPushButton("...", this);
    btn_folder->setObjectName("btn_folder");
    btn_folder->setFixedWidth(32);
    rg_fileType = new RadioGroupBox("rg_fileType", "File Type", {"Morvena 4 (*.cli)", "Morvena 5 (*.ccd)"}, this);
    rg_fileType->SetItemIndex(0);
    rg_cyclic = new RadioGroupBox("rg_cyclic", "Usage", {"Cyclic", "Noncyclic"}, this);
    // Item 0 means cyclic; SaveClimateFiles compares with this index, so the order of the two
    // captions matters.
    rg_cyclic->SetItemIndex(0);
    btn_ok = new QPushButton("OK", this);
    btn_ok->setObjectName("btn_ok");
    btn_ok->setDefault(true);
    btn_ok->setEnabled(false);      // no folder yet
    btn_cancel = new QPushButton("Cancel", this);
    btn_cancel->setObjectName("btn_cancel");

    connect(btn_folder, &QPushButton::clicked, this, [this]() { btn_folderClick(); });
    // textChanged also fires for setText, so a folder set by btn_folderClick passes the same check
    // as typed text.
    connect(edt_outputFolder, &QLineEdit::textChanged, this, [this]() { edt_outputFolderChange(); });
    rg_fileType->OnClick = [this](int) { rg_fileTypeClick(); };
    connect(btn_ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    // no OK without a folder, whichever way the form is closed
    onCloseQuery = [this](PLATFORM::ModalForm &, int result) {
        return result != PLATFORM::mrOk || !edt_outputFolder->text().isEmpty();
    };
    connect(btn_cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(CommentMemo, 1, 0, 1, 2);
    QHBoxLayout * folder = new QHBoxLayout;
    folder->addWidget(edt_outputFolder, 1);
    folder->addWidget(btn_folder);
    layout->addLayout(folder, 2, 0, 1, 2);
    layout->addWidget(rg_fileType, 3, 0);
    layout->addWidget(rg_cyclic, 3, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_cancel);
    layout->addLayout(buttons, 4, 0, 1, 2);
    setFixedSize(420, 300);
}

// Cancelling the folder dialog leaves the edit as it was, whereas an accepted choice that is no
// directory empties it.
void TClimaHeaderForm::btn_folderClick() {
    PLATFORM::FileDialogOptions options;
    options.title = "Climate files dir";
    options.initialDir = m_startFolder.str();
    const PLATFORM::FileDialogResult chosen = m_files.browseForFolder(options);
    if (chosen.accepted && !chosen.file().empty()) {
        const ZBL::Path folder(chosen.file());
        edt_outputFolder->setText(folder.isDirectory() ? PLATFORM::qtText(folder.str()) : QString());
    }
    // Needed besides the change handler, because setText with an unchanged text emits no
    // textChanged.
    btn_ok->setEnabled(!edt_outputFolder->text().isEmpty());
}

// Takes a text only if acceptedFolder gives it back unchanged; anything else empties the whole
// edit instead of being corrected. The nested run cannot go on endlessly, since setting an empty
// text on an empty edit emits nothing.
void TClimaHeaderForm::edt_outputFolderChange() {
    const std::string text = PLATFORM::modelText(edt_outputFolder->text());
    if (ClimateFileExport::acceptedFolder(text) != text)
        edt_outputFolder->setText(QString());       // runs this handler once more with ""
    btn_ok->setEnabled(!edt_outputFolder->text().isEmpty());
}

void TClimaHeaderForm::rg_fileTypeClick() {
    // Disabling the group keeps its selected item, and SaveClimateFiles passes that item on for
    // the other file type too.
    rg_cyclic->setEnabled(rg_fileType->ItemIndex() == ClimateFileExport::Cli);
}

bool TClimaHeaderForm::SaveClimateFiles(const std::vector<int> & ids) {
    // The comment starts empty on each call, while folder, file type and usage keep what the
    // previous run left in the widgets.
    CommentMemo->clear();
    if (ids.empty())
        return false;
    // Just the first id is checked here, because its name supplies the start folder; the other ids
    // go to the export as they are.
    const Dim2DOutp * first = m_data.data2D(ids.front());
    if (first == nullptr)
        return false;
    try {
        const ZBL::Path name(first->name());
        // A name that is itself a directory is used directly, otherwise its parent: for a data set
        // named /results/run1/temp.out the dialog starts in /results/run1.
        m_startFolder = name.isDirectory() ? name : name.parentPath();
    } catch (const ZBL::Exception &) {
        m_startFolder.clear();      // a bare name: the dialog starts where it likes
    }
    if (m_runner.run(*this) != PLATFORM::mrOk)
        return false;

    // The directory is tested again after the form has closed, as it may have gone since the edit
    // took it.
    const ZBL::Path folder(PLATFORM::modelText(edt_outputFolder->text()));
    if (!folder.isDirectory()) {
        m_boxes.error("Error", "Please choose an existing folder for the climate files.");
        return false;
    }
    const ClimateFileExport::Result result = ClimateFileExport::write(
        m_data, ids, folder, rg_fileType->ItemIndex(), rg_cyclic->ItemIndex() == 0,
        PLATFORM::modelText(CommentMemo->toPlainText()));
    if (!result.errors.empty()) {
        std::string text;
        // A blank line separates the messages, and none precedes the first: "a" and "b" become
        // "a", an empty line, "b".
        for (const std::string & e : result.errors)
            text += (text.empty() ? "" : "\n\n") + e;
        m_boxes.error("Error", text);
    }
    // This message follows the error box even after failures. With three ids, two files written
    // and one error, the user sees the error, then the message for 2, and the caller gets false.
    PLATFORM::MessageBoxRequest saved;
    saved.type = PLATFORM::MsgDlgType::Information;
    saved.caption = "Save state";
    saved.text = ClimateFileExport::savedMessage(result.written.size());
    m_boxes.show(saved);
    // An export that wrote nothing counts as failed even if it reported no error.
    return result.errors.empty() && !result.written.empty();
}
