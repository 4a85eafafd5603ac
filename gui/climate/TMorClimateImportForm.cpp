/*
 * Runs a modal dialog that turns typed inside values and the climate files of a location picked in
 * a tree into conditions of the current project. formShow resets the controls and has the tree
 * filled from the configured climate directory and the user's own; each node carries its folder
 * and its origin as item data. When the current node changes, the outside conditions its files can
 * supply are offered for ticking. Both create buttons end in one handler, which checks the
 * location, gathers the inputs, has ClimateImport build the conditions and merges them into the
 * project. oneDimensional must be set before the dialog is shown, currentProject before a create
 * button is pressed.
 */
#include "gui/climate/TMorClimateImportForm.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/climate/TMorClimateAddForm.h"
#include "model/AssignmentRanges.h"
#include "model/DatabaseFolderNotice.h"
#include "model/MorProject.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

// Null until an instance is assigned to it.
TMorClimateImportForm * MorClimateImportForm = nullptr;

namespace {

// Data roles of the tree items, both stored on column 0, so they must differ; numbers from
// Qt::UserRole upward don't collide with the roles Qt uses for text or colour.
const int PATH_ROLE = Qt::UserRole;
const int USER_ROLE = Qt::UserRole + 1;

void errorBox(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

// Replaces the whole content of the list, so it can be called again for a list already filled.
// Every row starts unchecked, and its position is the index by which inputs() reads it.
void fillList(QListWidget * list, std::initializer_list<const char *> items) {
    list->clear();
    for (const char * text : items) {
        auto * item = new QListWidgetItem(text, list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

// The row must exist, since item() returns null for a row outside the list.
bool checked(const QListWidget * list, int row) {
    return list->item(row)->checkState() == Qt::Checked;
}

} // namespace

// Builds the widgets and wires the signals, but leaves the tree and the outside list empty;
// formShow fills them. Widgets have the form or a group box as Qt parent, which deletes them.
TMorClimateImportForm::TMorClimateImportForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorClimateImportForm");
    setWindowTitle("Import climatic data...");
    setMinimumSize(620, 520);

    auto * inside = new QGroupBox("Inside climate", this);
    inside->setObjectName("GroupBox2");
    auto * g2 = new QGridLayout(inside);
    ValueListEditorClimate = new QTableWidget(2, 2, inside);
    ValueListEditorClimate->setObjectName("ValueListEditorClimate");
    ValueListEditorClimate->setHorizontalHeaderLabels({ "Condition", "Value" });
    ValueListEditorClimate->verticalHeader()->setVisible(false);
    ValueListEditorClimate->horizontalHeader()->setStretchLastSection(true);
    const char * const rows[2][2] = { { "Temperature", "20 C" }, { "Relative humidity", "50 %" } };
    for (int r = 0; r < 2; ++r) {
        auto * key = new QTableWidgetItem(rows[r][0]);
        // Without the editable flag the condition names can't be changed; the value cells keep
        // Qt's default flags and stay editable.
        key->setFlags(Qt::ItemIsEnabled);
        ValueListEditorClimate->setItem(r, 0, key);
        // Both value cells are created here, which is why inputs() can read the items (0, 1) and
        // (1, 1) without a null test.
        ValueListEditorClimate->setItem(r, 1, new QTableWidgetItem(rows[r][1]));
    }
    // the condition names on one line each, in full
    ValueListEditorClimate->setWordWrap(false);
    // Comes after the texts are set and wrapping is off, because the width is taken from the
    // cells' contents at this moment.
    ValueListEditorClimate->resizeColumnToContents(0);
    ValueListEditorClimate->setMaximumHeight(90);
    CheckListBoxInside = new QListWidget(inside);
    CheckListBoxInside->setObjectName("CheckListBoxInside");
    // The order is fixed by inputs(): row 0 goes to inside[0] and row 1 to inside[1].
    fillList(CheckListBoxInside, { "Heat conduction", "Vapor diffusion" });
    CheckListBoxInside->setMaximumHeight(60);
    g2->addWidget(new QLabel("Inside conditions:", inside), 0, 0);
    g2->addWidget(ValueListEditorClimate, 1, 0);
    g2->addWidget(new QLabel("Boundary conditions:", inside), 0, 1);
    g2->addWidget(CheckListBoxInside, 1, 1);

    auto * outside = new QGroupBox("Outside climate", this);
    outside->setObjectName("GroupBox1");
    auto * g1 = new QGridLayout(outside);
    TreeView = new QTreeWidget(outside);
    TreeView->setObjectName("TreeView");
    TreeView->setHeaderHidden(true);
    refreshBtn = new QPushButton("Refresh tree view", outside);
    refreshBtn->setObjectName("refreshBtn");
    EditCCDir = new QLineEdit(outside);
    EditCCDir->setObjectName("EditCCDir");
    browseButton = new QPushButton(outside);
    browseButton->setObjectName("browseButton");
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    chklst_outsideClimate = new QListWidget(outside);
    chklst_outsideClimate->setObjectName("chklst_outsideClimate");
    // Stays disabled until treeViewClick finds climate files for the selected node.
    chklst_outsideClimate->setEnabled(false);
    g1->addWidget(new QLabel("Location:", outside), 0, 0);
    // Starts in row 1 and spans three rows, so the tree stands beside the condition list, the
    // directory label and the directory edit in rows 1 to 3.
    g1->addWidget(TreeView, 1, 0, 3, 1);
    g1->addWidget(new QLabel("Boundary conditions:", outside), 0, 1, 1, 2);
    g1->addWidget(chklst_outsideClimate, 1, 1, 1, 2);
    g1->addWidget(new QLabel("Climate Data Directory:", outside), 2, 1, 1, 2);
    g1->addWidget(EditCCDir, 3, 1);
    g1->addWidget(browseButton, 3, 2);
    g1->addWidget(refreshBtn, 4, 0);
    lbl_databaseNotice = DialogParts::databaseNoticeLabel(outside);
    g1->addWidget(lbl_databaseNotice, 5, 0, 1, 3);
    // Columns 0 and 1 share extra width equally; column 2, with the browse button, gets none of
    // it.
    g1->setColumnStretch(0, 1);
    g1->setColumnStretch(1, 1);

    auto * side = new QGroupBox("Select location of inside climate (for 1D constructions)", this);
    side->setObjectName("GroupBox3");
    auto * g3 = new QHBoxLayout(side);
    RadioButtonLeft = new QRadioButton("left or top side", side);
    RadioButtonLeft->setObjectName("RadioButtonLeft");
    RadioButtonRight = new QRadioButton("right or bottom side", side);
    RadioButtonRight->setObjectName("RadioButtonRight");
    g3->addWidget(RadioButtonLeft);
    g3->addWidget(RadioButtonRight);
    g3->addStretch(1);

    ButtonCreateAssign = new QPushButton("Create and assign conditions", this);
    ButtonCreateAssign->setObjectName("ButtonCreateAssign");
    ButtonCreate = new QPushButton("&Create conditions", this);
    ButtonCreate->setObjectName("ButtonCreate");
    ButtonCancel = new QPushButton("&Cancel", this);
    ButtonCancel->setObjectName("ButtonCancel");
    btn_addClimate = new QPushButton("Add Climate", this);
    btn_addClimate->setObjectName("btn_addClimate");
    auto * buttons = new QHBoxLayout;
    buttons->addWidget(btn_addClimate);
    buttons->addStretch(1);
    buttons->addWidget(ButtonCreateAssign);
    buttons->addWidget(ButtonCreate);
    buttons->addWidget(ButtonCancel);

    auto * layout = new QVBoxLayout(this);
    layout->addWidget(inside);
    layout->addWidget(outside, 1);
    layout->addWidget(side);
    layout->addLayout(buttons);

    // Tied to the change of the current item, not to a mouse click, so moving through the tree
    // with the keyboard updates the conditions too.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this]() { treeViewClick(); });
    connect(refreshBtn, &QPushButton::clicked, this, [this]() { fillTreeView(); });
    connect(browseButton, &QPushButton::clicked, this, [this]() { browseButtonClick(); });
    // The two create buttons differ only in this flag: true also assigns the new conditions, false
    // just adds them.
    connect(ButtonCreateAssign, &QPushButton::clicked, this, [this]() { buttonCreateAssignClick(true); });
    connect(ButtonCreate, &QPushButton::clicked, this, [this]() { buttonCreateAssignClick(false); });
    connect(btn_addClimate, &QPushButton::clicked, this, [this]() { btn_addClimateClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

// Puts the dialog back to its starting state at each show. The inside temperature and humidity are
// left out, so values typed earlier are still there when the same instance is shown again.
void TMorClimateImportForm::formShow() {
    // Qt refuses to uncheck the checked button of an auto-exclusive group. Taking the left button
    // out of the group for a moment lets both be cleared, so with oneDimensional false neither
    // side is selected.
    RadioButtonLeft->setAutoExclusive(false);
    RadioButtonLeft->setChecked(oneDimensional);
    RadioButtonRight->setChecked(false);
    RadioButtonLeft->setAutoExclusive(true);
    RadioButtonLeft->setEnabled(oneDimensional);
    RadioButtonRight->setEnabled(oneDimensional);
    // Assignment needs a side, and a side can be chosen only for a one-dimensional construction.
    ButtonCreateAssign->setEnabled(oneDimensional);
    for (int i = 0; i < CheckListBoxInside->count(); ++i)
        CheckListBoxInside->item(i)->setCheckState(Qt::Checked);
    fillTreeView();
    // Five rows, matching the five outside flags read by inputs(). The first two start checked,
    // until treeViewClick sets the ticks from the files of a selected location.
    fillList(chklst_outsideClimate, { ClimateImport::OUTSIDE_ITEMS[0], ClimateImport::OUTSIDE_ITEMS[1],
                                      ClimateImport::OUTSIDE_ITEMS[2], ClimateImport::OUTSIDE_ITEMS[3],
                                      ClimateImport::OUTSIDE_ITEMS[4] });
    chklst_outsideClimate->item(0)->setCheckState(Qt::Checked);
    chklst_outsideClimate->item(1)->setCheckState(Qt::Checked);
    EditCCDir->clear();
    PLATFORM::ModalForm::formShow();
}

// Adds the nodes depth first: a null parent makes top-level items, and each call hands its new
// item down as parent of the children. The recursion ends at nodes without children.
void TMorClimateImportForm::addNodes(QTreeWidgetItem * parent, const std::vector<ClimateTreeNode> & nodes) {
    for (const ClimateTreeNode & n : nodes) {
        auto * item = parent == nullptr ? new QTreeWidgetItem(TreeView) : new QTreeWidgetItem(parent);
        item->setText(0, PLATFORM::qtText(n.text));
        item->setData(0, PATH_ROLE, PLATFORM::qtText(n.location.str()));
        // Kept so that selectedLocation() can tell the user's own locations, shown in blue, from
        // those of the climate directory.
        item->setData(0, USER_ROLE, n.user);
        if (n.user)
            item->setForeground(0, QBrush(Qt::blue));
        addNodes(item, n.children);
    }
}

// Rebuilds the tree from the current configuration, so the former selection is lost and a location
// must be picked again.
void TMorClimateImportForm::fillTreeView() {
    MorConfig & config = SimServices::config();
    const ZBL::Path climateDir = config.climateDir();
    const ZBL::Path userDir = config.userClimateDir();
    TreeView->clear();
    // Cleared before the early return below, so that no notice from an earlier fill remains when
    // no directory is set.
    DialogParts::showDatabaseNotice(lbl_databaseNotice, std::string());
    if (climateDir.str().empty() && userDir.str().empty()) {
        errorBox("No directory set.\nPlease open the preferences dialog first and select a valid directory!\n"
                 "Either climate dir or user climate dir must be set");
        return;
    }
    // One directory is enough to get here, so this one may be empty; an empty path is passed on
    // without placeholder replacement.
    const ZBL::Path resolved =
        climateDir.str().empty() ? climateDir : climateDir.withReplacedPlaceholders(config.placeholderMap());
    std::vector<ClimateTreeNode> nodes = ClimateImport::scan(resolved, false);
    DialogParts::showDatabaseNotice(lbl_databaseNotice,
                                    DatabaseFolderNotice::text("climate", resolved, "climate data file (*.ccd)",
                                                               !nodes.empty()));
    // Scanned and appended only after the notice was decided, so the notice judges the climate
    // directory alone. With 0 nodes found there and 3 in the user's directory, the tree shows 3
    // nodes, yet the notice text is built for a directory without data.
    const std::vector<ClimateTreeNode> user = ClimateImport::scan(userDir, true);
    nodes.insert(nodes.end(), user.begin(), user.end());
    addNodes(nullptr, nodes);
    TreeView->expandAll();
}

// Returns the folder of the current node and whether it belongs to the climate directory, which is
// the stored user flag negated. Without a current node the path is empty and the flag true.
std::pair<ZBL::Path, bool> TMorClimateImportForm::selectedLocation() const {
    const QTreeWidgetItem * item = TreeView->currentItem();
    if (item == nullptr)
        return { ZBL::Path(), true };
    return { ZBL::Path(PLATFORM::modelText(item->data(0, PATH_ROLE).toString())), !item->data(0, USER_ROLE).toBool() };
}

void TMorClimateImportForm::treeViewClick() {
    // Disabled first, so each early return below leaves the conditions locked; they are unlocked
    // only once files are found.
    chklst_outsideClimate->setEnabled(false);
    if (TreeView->currentItem() == nullptr)
        return;
    const ZBL::Path folder = selectedLocation().first;
    if (folder.str().empty()) {
        EditCCDir->clear();
        return;
    }
    EditCCDir->setText(PLATFORM::qtText(folder.absolutePath().str()));
    const ClimateFileMap files = ClimateImport::conditionClimateMap(folder);
    if (files.empty())
        return;
    chklst_outsideClimate->setEnabled(true);
    // Indexed by list row, so it must hold at least as many entries as the list has rows.
    const std::vector<bool> offered = ClimateImport::outsideOffered(files);
    for (int i = 0; i < chklst_outsideClimate->count(); ++i) {
        QListWidgetItem * item = chklst_outsideClimate->item(i);
        const bool on = offered[static_cast<std::size_t>(i)];
        item->setFlags(on ? (item->flags() | Qt::ItemIsEnabled) : (item->flags() & ~Qt::ItemIsEnabled));
        // Every offered condition is ticked, replacing earlier choices. Rows not offered are
        // unticked as well as disabled, because inputs() looks only at the tick.
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QApplication::processEvents();
}

// Shows a message for the first check that fails and returns false with files empty; on true files
// holds at least one entry.
bool TMorClimateImportForm::checkLocation(ClimateFileMap & files) {
    files.clear();
    if (EditCCDir->text().isEmpty() || TreeView->currentItem() == nullptr) {
        errorBox("Please select a climate location!");
        TreeView->setFocus();
        return false;
    }
    const ZBL::Path folder = selectedLocation().first;
    std::error_code ec;
    // The error_code overload makes a failed file system query count as "no directory" instead of
    // throwing.
    if (folder.str().empty() || !std::filesystem::is_directory(folder.absolutePath().str(), ec)) {
        errorBox("Directory does not exist!");
        return false;
    }
    files = ClimateImport::conditionClimateMap(folder);
    if (files.empty()) {
        errorBox("No ccd climate files found for this climate data location!");
        return false;
    }
    return true;
}

// Takes the dialog's state as it stands, without checking it; the values go out as text with their
// unit, for example "20 C". Call it after checkLocation(), so that a location is selected.
ClimateImportInputs TMorClimateImportForm::inputs() const {
    ClimateImportInputs in;
    in.insideTemperature = PLATFORM::modelText(ValueListEditorClimate->item(0, 1)->text());
    in.insideHumidity = PLATFORM::modelText(ValueListEditorClimate->item(1, 1)->text());
    for (int i = 0; i < 2; ++i)
        in.inside[i] = checked(CheckListBoxInside, i);
    // The second bound covers a list not filled yet, whose item() would return null.
    for (int i = 0; i < 5 && i < chklst_outsideClimate->count(); ++i)
        in.outside[i] = checked(chklst_outsideClimate, i);
    if (const QTreeWidgetItem * item = TreeView->currentItem())
        in.locationName = PLATFORM::modelText(item->text(0));
    const std::pair<ZBL::Path, bool> location = selectedLocation();
    in.folder = location.first;
    in.inClimateDatabase = location.second;
    return in;
}

// Each failed step returns before merge() and leaves the dialog open, so the user can correct the
// input and try again.
void TMorClimateImportForm::buttonCreateAssignClick(bool assign) {
    if (currentProject == nullptr)
        return;
    ClimateFileMap files;
    if (!checkLocation(files))
        return;
    const ClimateImportInputs in = inputs();
    ClimateImportResult result;
    bool insideInvalid = false;
    if (!ClimateImport::createConditions(in, files, *currentProject, SimServices::config().pathPlaceholders(), result,
                                         &insideInvalid)) {
        // Leads the user back to the table when the inside values were the reason for the failure.
        if (insideInvalid)
            ValueListEditorClimate->setFocus();
        return;
    }
    // Built for both buttons, but handed to merge() only when assign is true; otherwise merge()
    // gets a null pointer and this list is dropped. The last argument is true for the left or top
    // side, false for the right or bottom side.
    const std::vector<MorSelection> assignments =
        ClimateImport::createAssignments(result.boundaryConditions, currentProject->disc.xSteps.size(),
                                         currentProject->disc.ySteps.size(), RadioButtonLeft->isChecked());
    ClimateImport::merge(*currentProject, result, assign ? &assignments : nullptr);
    PLATFORM::GuiServices::messageBoxes().messageDlg(ClimateImport::summary(in.locationName, result, assign),
                                                     PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    // Set only after the merge, so a cancelled or failed import doesn't mark the project as
    // modified here.
    currentProject->setModified(true);
    closeWith(PLATFORM::mrOk);
}

void TMorClimateImportForm::browseButtonClick() {
    PLATFORM::FileDialogOptions options;
    options.title = "Climate Data Selection";
    options.description = "Select Directory with Climate Data";
    options.initialDir = PLATFORM::modelText(EditCCDir->text());
    const PLATFORM::FileDialogResult chosen = PLATFORM::GuiServices::fileDialogs().browseForFolder(options);
    // A cancelled dialog or an empty choice leaves the edit as it was.
    if (chosen.accepted && !chosen.file().empty())
        EditCCDir->setText(PLATFORM::qtText(chosen.file()));
}

} // namespace MORVENA

namespace MORVENA {

// The tree is scanned again only after OK, so that a location added in the dialog can appear;
// after a cancel the tree and its selection stay.
void TMorClimateImportForm::btn_addClimateClick() {
    TMorClimateAddForm add;
    if (SimServices::runner().run(add) == PLATFORM::mrOk)
        fillTreeView();
}

} // namespace MORVENA
