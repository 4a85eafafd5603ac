/*
 * Lets the user choose a starting point from a tree, along with a file name and directory for the
 * new project. formShow() rebuilds the tree and m_templateFiles together: a file node stores its
 * index in that vector under NODE_ROLE, while roots, folders and the empty project store fixed
 * numbers from NewProjectValidation. On OK, closeQuery() passes the two texts and the selected
 * number to NewProjectValidation::check() and follows its outcome. Afterwards selectedNode(),
 * templateFiles() and projectDirectory() give the choice.
 */
#include "gui/tools/TMorNewProjectForm.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/common/MorConfig.h"
#include "gui/tools/NewProjectValidation.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorNewProjectForm * MorNewProjectForm = nullptr;

// Qt leaves the roles from Qt::UserRole upwards to applications, so this one cannot clash with
// those for text or background.
const int TMorNewProjectForm::NODE_ROLE = Qt::UserRole + 1;

namespace {

const char * const TEMPLATES_ROOT = "Pre-defined project templates (from 'templates' folder";
// colourNodes() recognises the node by this exact caption.
const char * const EMPTY_PROJECT = "Empty project (completely empty, you have to create everything from scratch)";
const char * const EXAMPLES_ROOT = "Example projects";

// No item is treated like a folder. An item without the role would read as 0, which is a valid
// file index, so nodes have to be made by addNode().
int nodeNumber(const QTreeWidgetItem * item) {
    return item != nullptr ? item->data(0, TMorNewProjectForm::NODE_ROLE).toInt() : NewProjectValidation::EXAMPLE_FOLDER;
}

} // namespace

TMorNewProjectForm::TMorNewProjectForm(QWidget * parent, MorConfig * config) :
    PLATFORM::ModalForm(parent),
    TreeViewTemplates(new QTreeWidget(this)),
    filenameEdit(new QLineEdit(this)),
    edt_directory(new QLineEdit(this)),
    btn_directory(new QToolButton(this)),
    okButton(new QPushButton("&Ok", this)),
    cancelButton(new QPushButton("&Cancel", this)),
    helpButton(new QPushButton("&Help", this)),
    m_config(config)
{
    setObjectName("MorNewProjectForm");
    setWindowTitle("Create new project...");
    setProperty("helpKeyword", "DlgMorNewProjectDialog");
    setMinimumSize(615, 615);
    TreeViewTemplates->setObjectName("TreeViewTemplates");
    TreeViewTemplates->setHeaderHidden(true);
    filenameEdit->setObjectName("filenameEdit");
    edt_directory->setObjectName("edt_directory");
    // The directory is proposed once, here. formShow() leaves the field alone, so a directory
    // entered earlier is still there at the next show.
    edt_directory->setText(PLATFORM::qtText(ZBL::Path::current().str()));
    btn_directory->setObjectName("btn_directory");
    btn_directory->setText("...");
    okButton->setDefault(true);

    QGroupBox * templates = new QGroupBox("Project template", this);
    QVBoxLayout * tl = new QVBoxLayout(templates);
    tl->addWidget(TreeViewTemplates);
    QGroupBox * file = new QGroupBox("Project file", this);
    QGridLayout * fl = new QGridLayout(file);
    fl->addWidget(new QLabel("File name:", file), 0, 0);
    fl->addWidget(filenameEdit, 0, 1, 1, 2);
    fl->addWidget(new QLabel("Directory:", file), 1, 0);
    fl->addWidget(edt_directory, 1, 1);
    fl->addWidget(btn_directory, 1, 2);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(templates, 1);
    layout->addWidget(file);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    connect(btn_directory, &QToolButton::clicked, this, [this]() {
        // Used only when the folder dialog returns true; after a cancel the field keeps its text.
        ZBL::Path folder;
        if (PLATFORM::browseForFolder(this, "Directory for new project", ZBL::Path::current(), folder))
            edt_directory->setText(PLATFORM::qtText(folder.str()));
    });
    connect(helpButton, &QPushButton::clicked, this, [this]() {
        // The config() calls need "this->", because the constructor's parameter of the same name
        // hides the method.
        PLATFORM::showHelpKeyword("DlgMorNewProjectDialog", PLATFORM::helpWindowHandle,
                                  (this->config().installDir() / "Morvena5_manual").str(), this,
                                  this->config().helpOwnedByForm);
    });
}

// Looked up on each call, so setConfig() takes effect at once. A configuration passed in must
// outlive its use by the dialog.
MorConfig & TMorNewProjectForm::config() const {
    return m_config != nullptr ? *m_config : MorConfig::instance();
}

// Constructing the item under its parent also appends it there and hands over ownership; the tree
// deletes it on clear().
QTreeWidgetItem * TMorNewProjectForm::addNode(QTreeWidgetItem * parent, const std::string & caption, int number) {
    QTreeWidgetItem * item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeViewTemplates);
    item->setText(0, PLATFORM::qtText(caption));
    item->setData(0, NODE_ROLE, number);
    // File indices start at 0 and the empty project is -1, so a lower number marks a heading,
    // which can be opened but not selected.
    if (number < NewProjectValidation::EMPTY_PROJECT)
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    return item;
}

// Descends into folders recursively and keeps the order of the entries. Folders get a node but no
// place in m_templateFiles.
void TMorNewProjectForm::addExampleEntries(QTreeWidgetItem * parent, const std::vector<ExampleEntry> & entries) {
    for (const ExampleEntry & e : entries) {
        if (e.folder) {
            addExampleEntries(addNode(parent, e.caption, NewProjectValidation::EXAMPLE_FOLDER), e.children);
        }
        else {
            // The number is the size before the path is appended, and so the index the path is
            // about to get: after two templates, the first example gets 2. Swapping the two steps
            // would make each number point one past its file.
            addNode(parent, e.caption, static_cast<int>(m_templateFiles.size()));
            m_templateFiles.push_back(ZBL::Path(e.path));
        }
    }
}

void TMorNewProjectForm::formShow() {
    filenameEdit->setText("New project.qpj");
    filenameEdit->selectAll();     // a proposed name: typing replaces it
    // Tree and vector are emptied together, because old node numbers would point into the new
    // vector.
    TreeViewTemplates->clear();
    m_templateFiles.clear();

    QTreeWidgetItem * templates = addNode(nullptr, TEMPLATES_ROOT, NewProjectValidation::TEMPLATES_ROOT);
    QTreeWidgetItem * empty = addNode(templates, EMPTY_PROJECT, NewProjectValidation::EMPTY_PROJECT);
    std::vector<std::string> names;
    std::error_code ec;
    const ZBL::Path folder = (config().installDir() / "templates").absolutePath();
    // With the error code, a folder that is missing or cannot be read does not throw: the loop
    // ends and the names found so far are used.
    for (std::filesystem::directory_iterator it(std::filesystem::u8path(folder.str()), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().u8string();
        // The length test comes first because size() - 4 would wrap around for shorter names.
        // "a.qpj" has 5 characters and is compared from position 1; a file named just ".qpj" is
        // left out, and so is "a.QPJ", as case matters.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".qpj") == 0)
            names.push_back(name);
    }
    // The file system promises no order. This one goes by byte values, so "Zoo.qpj" comes before
    // "attic.qpj".
    std::sort(names.begin(), names.end());
    for (const std::string & name : names) {
        addNode(templates, name, static_cast<int>(m_templateFiles.size()));
        m_templateFiles.push_back(folder / name);
    }
    QTreeWidgetItem * examples = addNode(nullptr, EXAMPLES_ROOT, NewProjectValidation::EXAMPLE_FOLDER);
    addExampleEntries(examples, ExampleCatalog::scan(config().examplesDir(), false));

    templates->setExpanded(true);
    examples->setExpanded(true);
    // Needs the finished tree, since the colour of a file depends on the root above it.
    colourNodes();
    TreeViewTemplates->setCurrentItem(empty);
    TreeViewTemplates->scrollToItem(templates);
    filenameEdit->setFocus();
    PLATFORM::ModalForm::formShow();
}

// Visits the whole tree with a stack of its own. The visiting order is of no importance, as each
// node is coloured independently of the others.
void TMorNewProjectForm::colourNodes() {
    std::vector<QTreeWidgetItem *> stack;
    for (int i = 0; i < TreeViewTemplates->topLevelItemCount(); ++i)
        stack.push_back(TreeViewTemplates->topLevelItem(i));
    while (!stack.empty()) {
        QTreeWidgetItem * item = stack.back();
        stack.pop_back();
        for (int i = 0; i < item->childCount(); ++i)
            stack.push_back(item->child(i));
        // Climbs to the top-level ancestor, whose number tells templates from examples; a
        // top-level node is its own root.
        QTreeWidgetItem * top = item;
        while (top->parent() != nullptr)
            top = top->parent();
        const QString caption = item->text(0);
        if (caption.contains(".qpj")) {
            const int root = nodeNumber(top);
            if (root == NewProjectValidation::TEMPLATES_ROOT)
                item->setBackground(0, QColor(216, 211, 255));
            else if (root == NewProjectValidation::EXAMPLE_FOLDER)
                item->setBackground(0, QColor(255, 206, 206));
        }
        else if (caption == EMPTY_PROJECT) {
            item->setBackground(0, QColor(208, 255, 226));
        }
    }
}

// Searches all levels, but only the first match counts: when that one cannot be selected, the
// result is false even if a later node has the same caption.
bool TMorNewProjectForm::selectNode(const QString & caption) {
    const QList<QTreeWidgetItem *> found = TreeViewTemplates->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty() || !(found.front()->flags() & Qt::ItemIsSelectable))
        return false;
    TreeViewTemplates->setCurrentItem(found.front());
    return true;
}

// Goes by the current item, which can be a folder although folders are not selectable, so the
// result may be a number that stands for no file.
int TMorNewProjectForm::selectedNode() const {
    return nodeNumber(TreeViewTemplates->currentItem());
}

ZBL::Path TMorNewProjectForm::projectDirectory() const {
    return ZBL::Path(edt_directory->text().toStdString());
}

bool TMorNewProjectForm::closeQuery(int result) {
    // The input is checked for OK alone; other results are left to the base class.
    if (result != PLATFORM::mrOk)
        return PLATFORM::ModalForm::closeQuery(result);
    NewProjectValidation::Input input;
    input.fileName = filenameEdit->text().toStdString();
    input.directory = edt_directory->text().toStdString();
    input.node = selectedNode();
    const NewProjectValidation::Outcome out = NewProjectValidation::check(input, PLATFORM::GuiServices::messageBoxes());
    // The name from the outcome replaces the typed one, even when the dialog then stays open.
    filenameEdit->setText(PLATFORM::qtText(out.fileName));
    switch (out.focus) {
    case NewProjectValidation::Focus::FileName: filenameEdit->setFocus(); break;
    case NewProjectValidation::Focus::Directory: edt_directory->setFocus(); break;
    case NewProjectValidation::Focus::Tree: TreeViewTemplates->setFocus(); break;
    case NewProjectValidation::Focus::None: break;
    }
    // The checks can turn OK into a cancel. A new close with mrCancel is started, and false
    // refuses the OK that is under way.
    if (out.result == PLATFORM::mrCancel) {
        closeWith(PLATFORM::mrCancel);
        return false;
    }
    return out.result == PLATFORM::mrOk;
}

} // namespace MORVENA
