/*
 * Fills a modal dialog from outputFile and the open project's output grids, and writes the
 * accepted entries back into outputFile. formShow loads the widgets, EditFileNameExit applies the
 * extension rule when the name edit loses focus, on Return and before Ok, and closeQuery checks
 * the entries and stores them when nothing is refused. The grid combo starts with a prompt as
 * entry 0, so the grid at index i is entry i + 1, and lastGridIndex is such a combo position.
 */
#include "gui/construction/TMorCreateAssignOutputForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/commands/MorGlobals.h"
#include "gui/common/NewOutputFileRules.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorCreateAssignOutputForm * MorCreateAssignOutputForm = nullptr;

namespace {

// Without an open project the static empty list stands in, so callers can loop over the reference
// without a null check. Otherwise it refers to the project's own list and must not be kept beyond
// the project.
const std::vector<MorOutputGrid> & projectGrids() {
    static const std::vector<MorOutputGrid> none;
    return currentProject != nullptr ? currentProject->outputs.grids : none;
}

} // namespace

TMorCreateAssignOutputForm::TMorCreateAssignOutputForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorCreateAssignOutputForm");
    setWindowTitle("Create and Assign new Output File");

    QGroupBox * group = new QGroupBox("Output File Specification", this);
    EditFileName = new QLineEdit(group);
    EditFileName->setObjectName("EditFileName");
    EditFileName->installEventFilter(this);
    EditFormat = new QLineEdit(group);
    EditFormat->setObjectName("EditFormat");
    EditFormat->setReadOnly(true);
    ComboBoxGrids = new QComboBox(group);
    ComboBoxGrids->setObjectName("ComboBoxGrids");
    QFormLayout * fields = new QFormLayout(group);
    fields->addRow("Filename:", EditFileName);
    fields->addRow("Format:", EditFormat);
    fields->addRow("Output grid:", ComboBoxGrids);

    ButtonAssign = new QPushButton("Create and Assign...", this);
    ButtonAssign->setObjectName("ButtonAssign");
    ButtonAssign->setDefault(true);
    ButtonCancel = new QPushButton("&Cancel", this);
    ButtonCancel->setObjectName("ButtonCancel");
    // The extension rule runs before closing because a button can be triggered without the edit
    // losing focus, and closeQuery reads the name as it stands in the edit.
    connect(ButtonAssign, &QPushButton::clicked, this, [this]() {
        EditFileNameExit();
        closeWith(PLATFORM::mrOk);
    });
    connect(ButtonCancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonAssign);
    buttons->addWidget(ButtonCancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

bool TMorCreateAssignOutputForm::eventFilter(QObject * watched, QEvent * event) {
    if (watched == EditFileName) {
        if (event->type() == QEvent::FocusOut)
            EditFileNameExit();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true consumes the key: Return in the file name only applies the extension
            // rule and does not go on to trigger the default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EditFileNameExit();
                return true;
            }
        }
    }
    return PLATFORM::ModalForm::eventFilter(watched, event);
}

MorOutputGrid TMorCreateAssignOutputForm::defaultOutputGrid() const {
    const std::vector<MorOutputGrid> & grids = projectGrids();
    const int i = NewOutputFileRules::defaultGrid(grids);
    // A negative index means that no grid qualifies; the caller then gets a default-constructed
    // grid instead of an access outside the list.
    return i >= 0 ? grids[static_cast<std::size_t>(i)] : MorOutputGrid();
}

void TMorCreateAssignOutputForm::formShow() {
    const std::vector<MorOutputGrid> & grids = projectGrids();
    ComboBoxGrids->clear();
    ComboBoxGrids->addItem("<select output grid>");
    for (const MorOutputGrid & g : grids)
        ComboBoxGrids->addItem(PLATFORM::qtText(g.name));
    // Falls back to the last grid: with three grids entry 3 is the third one, and with none entry
    // 0 is the prompt.
    int entry = static_cast<int>(grids.size());
    // A choice remembered from an earlier Ok wins over the proposed default; -1 means there is
    // none yet.
    if (lastGridIndex != -1) {
        entry = lastGridIndex;
    }
    else if (NewOutputFileRules::defaultGrid(grids) >= 0) {
        const std::string name = defaultOutputGrid().name;
        for (std::size_t i = 0; i < grids.size(); ++i)
            if (grids[i].name == name) {
                // One is added for the prompt, so a default grid at index 1 selects entry 2. The
                // first grid of that name is taken.
                entry = static_cast<int>(i) + 1;
                break;
            }
    }
    // A remembered entry the shorter list of another project lacks selects
    // nothing.
    ComboBoxGrids->setCurrentIndex(entry < ComboBoxGrids->count() ? entry : -1);
    EditFileName->setText(PLATFORM::qtText(outputFile.name));
    EditFormat->setText(PLATFORM::qtText(outputFile.formatName));
    EditFileName->setFocus();
    PLATFORM::ModalForm::formShow();
}

void TMorCreateAssignOutputForm::EditFileNameExit() {
    const std::string name = PLATFORM::modelText(EditFileName->text());
    const std::string fixed = NewOutputFileRules::withOutExtension(name);
    // The text is set only when the rule changed it, since setText also moves the cursor and
    // clears the edit's undo history.
    if (fixed != name)
        EditFileName->setText(PLATFORM::qtText(fixed));
}

// Only Ok is checked. Any other result goes straight to the base class and leaves outputFile and
// lastGridIndex as they were.
bool TMorCreateAssignOutputForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return PLATFORM::ModalForm::closeQuery(result);
    static const std::vector<MorOutputFile> none;
    const std::string name = PLATFORM::modelText(EditFileName->text());
    bool focusGrid = false;
    // The last count leaves out the prompt: with two grids the combo has three entries and 2 is
    // passed. focusGrid is filled by the call and decides which widget gets the focus after a
    // refusal.
    const std::string refusal =
        NewOutputFileRules::refusal(name, currentProject != nullptr ? currentProject->outputs.files : none,
                                    ComboBoxGrids->currentIndex(), ComboBoxGrids->count() - 1, focusGrid);
    if (!refusal.empty()) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(refusal, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        (focusGrid ? static_cast<QWidget *>(ComboBoxGrids) : EditFileName)->setFocus();
        // Refusing to close keeps the dialog open with the user's entries intact.
        return false;
    }
    outputFile.name = name;
    outputFile.gridName = PLATFORM::modelText(ComboBoxGrids->currentText());
    lastGridIndex = ComboBoxGrids->currentIndex();
    return PLATFORM::ModalForm::closeQuery(result);
}

} // namespace MORVENA
