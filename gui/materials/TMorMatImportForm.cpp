/*
 * Runs a modal dialog that lists material files in a tree and hands back the paths of the chosen
 * ones. refresh() loads the list from the two configured folders, updateTreeView() turns it into
 * tree items, and selectionChanged() copies the data of a single selected entry into the path
 * field, labels and buttons. Tree items hold only an index into list.entries, so the tree has to
 * be rebuilt whenever the list is reloaded. editClicked() opens the selected entry in the editor
 * form and reloads after a save, while closeQuery() fills selectedFiles on OK.
 */
#include "gui/materials/TMorMatImportForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/common/MorConfig.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/common/MorGuiHelpers.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

TMorMatImportForm * MorMatImportForm = nullptr;

namespace {

// Item data role for the index into list.entries; a negative value marks a node that has no
// material file of its own.
const int ROLE_ENTRY = Qt::UserRole;

void error(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

// Appends the nodes depth first in the given order. A null parent puts them at the top level; each
// recursion passes the new item as parent, so the tree widget ends up owning all items. The
// recursion stops at nodes without children.
void addNodes(QTreeWidgetItem * parent, QTreeWidget * tree, const std::vector<MaterialImportList::Node> & nodes,
              const MaterialImportList & list)
{
    for (const auto & n : nodes) {
        QTreeWidgetItem * item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromStdString(n.label));
        item->setData(0, ROLE_ENTRY, n.entry);
        // The sign test has to come first: an entry of -1 would turn into a huge index through the
        // cast. Entries of the user database are written in blue.
        if (n.entry >= 0 && list.entries[static_cast<std::size_t>(n.entry)].user)
            item->setForeground(0, QColor(0, 0, 192));
        addNodes(item, tree, n.children, list);
    }
}

} // namespace

TMorMatImportForm::TMorMatImportForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorMatImportForm");
    setWindowTitle("Import material data");
    setProperty("helpKeyword", "DlgMorMatImportForm");
    ComboBoxCategory = new QComboBox(this);
    ComboBoxCategory->addItems({"Alphabetically Sorted List", "ZBL Laboratory"});
    // updateTreeView() passes the index, not the text, to list.tree(), so the items cannot be
    // reordered here alone.
    ComboBoxCategory->setCurrentIndex(1);
    ComboBoxMatDB = new QComboBox(this);
    // The position in this box is the database choice given to list.refresh(): 0 for all, 1 for
    // program, 2 for user.
    ComboBoxMatDB->addItems({"All Material Databases", "Program Material Database", "Personal User Material Database"});
    QPushButton * ButtonRefresh = new QPushButton("&Refresh material list...", this);
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    TreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbl_producerL = new QLabel("Producer:", this);
    lbl_producerS = new QLabel(this);
    lbl_productIdL = new QLabel("Product id:", this);
    lbl_productIdS = new QLabel(this);
    EditMatFile = new QLineEdit(this);
    EditMatFile->setObjectName("EditMatFile");
    ButtonBrowse = new QPushButton("...", this);
    ButtonBrowse->setObjectName("ButtonBrowse");
    ButtonEdit = new QPushButton("&Edit material...", this);
    ButtonEdit->setObjectName("ButtonEdit");
    ButtonTextEdit = new QPushButton("&Text-edit material...", this);
    ButtonTextEdit->setObjectName("ButtonTextEdit");
    QPushButton * ok = new QPushButton("&Ok", this);
    ok->setDefault(true);
    QPushButton * cancel = new QPushButton("&Cancel", this);
    QPushButton * help = new QPushButton("&Help", this);
    help->setObjectName("helpButton");
    connect(help, &QPushButton::clicked, this,
            [this]() { PLATFORM::showApplicationHelpKeyword("DlgMorMatImportForm", this); });
    QGroupBox * info = new QGroupBox("Material Data Info", this);
    QVBoxLayout * il = new QVBoxLayout(info);
    QLabel * infoText = new QLabel("The data of the program material database were measured by the laboratory that "
                                   "maintains the database; ask it for data sheets and further materials.", info);
    infoText->setWordWrap(true);
    il->addWidget(infoText);

    QFormLayout * top = new QFormLayout;
    top->addRow("Categorization:", ComboBoxCategory);
    top->addRow("Material DB:", ComboBoxMatDB);
    QFormLayout * details = new QFormLayout;
    details->addRow(lbl_producerL, lbl_producerS);
    details->addRow(lbl_productIdL, lbl_productIdS);
    QHBoxLayout * file = new QHBoxLayout;
    file->addWidget(new QLabel("Material file:", this));
    file->addWidget(EditMatFile, 1);
    file->addWidget(ButtonBrowse);
    QHBoxLayout * buttons = new QHBoxLayout;
    for (QPushButton * b : {ButtonRefresh, ButtonEdit, ButtonTextEdit})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton * b : {ok, cancel, help})
        buttons->addWidget(b);
    QVBoxLayout * main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(TreeView, 1);
    main->addLayout(details);
    main->addLayout(file);
    main->addWidget(info);
    main->addLayout(buttons);
    resize(700, 640);
    // Nothing is selected yet; selectionChanged() shows each pair once an entry has a text for it.
    lbl_producerL->hide();
    lbl_producerS->hide();
    lbl_productIdL->hide();
    lbl_productIdS->hide();

    // activated() fires on a choice by the user, not on setCurrentIndex() in code. A new
    // categorization only regroups the loaded entries, while another database needs the folders
    // read again.
    connect(ComboBoxCategory, QOverload<int>::of(&QComboBox::activated), this, [this]() { updateTreeView(); });
    connect(ComboBoxMatDB, QOverload<int>::of(&QComboBox::activated), this, [this]() { refresh(); });
    connect(ButtonRefresh, &QPushButton::clicked, this, [this]() { refresh(); });
    connect(TreeView, &QTreeWidget::itemSelectionChanged, this, [this]() { selectionChanged(); });
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this]() { editClicked(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this]() { editClicked(); });
    connect(ButtonBrowse, &QPushButton::clicked, this, [this]() { ButtonBrowseClick(); });
    // Takes the path from the field, which selectionChanged() fills. The exception is caught here
    // because it must not pass out of a slot into Qt's event loop.
    connect(ButtonTextEdit, &QPushButton::clicked, this, [this]() {
        if (EditMatFile->text().trimmed().isEmpty()) {
            error("Please select material file!");
            return;
        }
        try {
            sendFile2TextEdit(ZBL::Path(EditMatFile->text().toStdString()));
        }
        catch (ZBL::Exception & ex) {
            error(ex.what());
        }
    });
    connect(ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

void TMorMatImportForm::formShow() {
    PLATFORM::ModalForm::formShow();
    // A list that is already loaded is kept for later shows; an empty one is read again each time
    // the form opens.
    if (list.entries.empty())
        refresh();
    // From here on the path comes from the tree selection and cannot be typed.
    EditMatFile->setReadOnly(true);
    EditMatFile->setStyleSheet("background: palette(button)");
    ButtonBrowse->setEnabled(false);
}

void TMorMatImportForm::ButtonBrowseClick() {
    PLATFORM::FileDialogOptions options;
    options.title = "Select Material File";
    options.filter = "Morvena Material Files (*.mat)|*.mat|All Files|*.*";
    options.defaultExt = "mat";   // the form names it "*.mat"; the dialogs take the extension alone
    // the folder part of the path field, with its separator ("" without one)
    const std::string path = EditMatFile->text().toStdString();
    // Both kinds of slash count. For "C:/mat/steel.mat" the last one is at 6, so the first 7
    // characters, "C:/mat/", become the start folder.
    const std::string::size_type slash = path.find_last_of("/\\");
    options.initialDir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const PLATFORM::FileDialogResult chosen = PLATFORM::GuiServices::fileDialogs().openFile(options);
    if (chosen.accepted && !chosen.file().empty())
        EditMatFile->setText(QString::fromStdString(chosen.file()));
}

// The order matters: the old items index the old entries, so the tree is rebuilt directly after
// the list is read. selectionChanged() then empties the details, since the new tree starts without
// a selection.
void TMorMatImportForm::refresh() {
    MorConfig & config = MaterialEditorServices::config();
    list.refresh(ComboBoxMatDB->currentIndex(), config.materialsDir().str(), config.userMaterialsDir().str());
    updateTreeView();
    selectionChanged();
}

void TMorMatImportForm::updateTreeView() {
    TreeView->clear();
    // Only the grouped view, choice 1, draws expanders beside its top-level nodes.
    TreeView->setRootIsDecorated(ComboBoxCategory->currentIndex() == 1);
    addNodes(nullptr, TreeView, list.tree(ComboBoxCategory->currentIndex()), list);
    TreeView->expandAll();
}

// Gives -1 for a null item, and the stored index may be negative too, so callers test the sign
// before they index list.entries.
int TMorMatImportForm::entryOf(const QTreeWidgetItem * item) const {
    return item != nullptr ? item->data(0, ROLE_ENTRY).toInt() : -1;
}

void TMorMatImportForm::selectionChanged() {
    const QList<QTreeWidgetItem *> selected = TreeView->selectedItems();
    // Details need exactly one selected entry. With none, several, or a node without a file, d
    // stays null, which empties the fields and disables both edit buttons.
    const int e = selected.size() == 1 ? entryOf(selected.front()) : -1;
    const MaterialImportList::MatData * d = e >= 0 ? &list.entries[static_cast<std::size_t>(e)] : nullptr;
    ButtonEdit->setEnabled(d != nullptr);
    // A program entry can be viewed but not opened as text.
    ButtonTextEdit->setEnabled(d != nullptr && d->user);
    EditMatFile->setText(d != nullptr ? QString::fromStdString(d->path) : QString());
    if (d != nullptr)
        ButtonEdit->setText(d->user ? "Edit material..." : "View material...");
    lbl_producerS->setText(d != nullptr ? QString::fromStdString(d->producer) : QString());
    lbl_productIdS->setText(d != nullptr ? QString::fromStdString(d->productId) : QString());
    lbl_producerL->setVisible(d != nullptr && !d->producer.empty());
    lbl_producerS->setVisible(d != nullptr && !d->producer.empty());
    lbl_productIdL->setVisible(d != nullptr && !d->productId.empty());
    lbl_productIdS->setVisible(d != nullptr && !d->productId.empty());
}

void TMorMatImportForm::editClicked() {
    const QList<QTreeWidgetItem *> selected = TreeView->selectedItems();
    if (selected.size() != 1) {
        error("Please select material file!");
        return;
    }
    const int e = entryOf(selected.front());
    // A double click on a node without a file ends here without a message.
    if (e < 0 || MorMatEditForm == nullptr)
        return;
    // A copy, because refresh() below reloads list.entries while the catch block may still need
    // the path.
    const MaterialImportList::MatData d = list.entries[static_cast<std::size_t>(e)];
    try {
        const int answer = MorMatEditForm->showMaterialFile(ZBL::Path(d.path), d.user);
        // Answer 4 reports a file that could not be read. After 0 nothing is saved; other answers
        // lead to the question, and only for user entries.
        if (answer == 4) {
            error("Error reading material file '" + d.path + "'!");
            return;
        }
        if (answer != 0 && d.user &&
            MaterialEditorServices::questions().confirm("Save the changes into the material file '" + d.path + "'?")) {
            // The edited material goes back to the file it was opened from; the reload then makes
            // the list show what that file now holds.
            MM::Material m = MorMatEditForm->editedMaterial().constMaterial();
            m.write(ZBL::Path(d.path));
            refresh();
        }
    }
    catch (std::exception &) {
        error("Error reading material file '" + d.path + " '!");
    }
}

bool TMorMatImportForm::closeQuery(int result) {
    // Closing without OK is never held up and leaves selectedFiles as an earlier OK filled it.
    if (result != PLATFORM::mrOk)
        return true;
    selectedFiles.clear();
    const QList<QTreeWidgetItem *> selected = TreeView->selectedItems();
    // Returning false keeps the dialog open so that the user can still select something.
    if (selected.isEmpty()) {
        error("Please select material file!");
        return false;
    }
    for (const QTreeWidgetItem * item : selected) {
        const int e = entryOf(item);
        // Nodes without a file are skipped; their children are not added in their place.
        if (e >= 0)
            selectedFiles.push_back(list.entries[static_cast<std::size_t>(e)].path);
    }
    return true;
}

} // namespace MORVENA
