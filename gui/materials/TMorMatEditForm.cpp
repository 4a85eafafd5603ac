/*
 * Builds and runs the modal material editor: a tree of one material's data on the left, a stack of
 * pages on the right, and a message log with the command buttons below. The model holds the
 * working copy, and the pages read and change it through that shared model. Selecting a tree node
 * fills and shows the matching page, an edit there reports back and updates the buttons, and the
 * modify button applies the page to the model and refreshes the tree. The model has to be loaded
 * before the window is run, because showing it reads caption and tree from there. While shown, the
 * window replaces the process-wide message handler, which has to be put back on every way out.
 */
#include "gui/materials/TMorMatEditForm.h"

#include <sstream>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/materials/TmaterialFunctionsCalculator.h"
#include "gui/materials/Tfrm_MaterialAdditionalViewer.h"
#include "gui/materials/Tfrm_materialEditFlags.h"
#include "gui/materials/Tfrm_materialEditFunctionsEdit.h"
#include "gui/materials/Tfrm_materialEditGeneralInfo.h"
#include "gui/materials/Tfrm_materialEditIdentInfo.h"
#include "gui/materials/Tfrm_materialEditInfoPage.h"
#include "gui/materials/Tfrm_materialEditParameterEdit.h"
#include "gui/materials/Tfrm_materialFunctionsKurvex.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

TMorMatEditForm * MorMatEditForm = nullptr;

namespace {

/*! Every message while the editor is shown goes to its inspector log,
    one line per line of the text. */
class MatEditFormMsgReceiver : public ZBL::MessageHandler {
public:
    explicit MatEditFormMsgReceiver(TMorMatEditForm & form) : m_form(form) {}
    ~MatEditFormMsgReceiver() override = default;
    // Message type, source and number are dropped; only the text reaches the log.
    void msg(const std::string & text, ZBL::msg_type_t, const char *, int) override { m_form.writeToInspectorLog(text); }
private:
    // Not owned. The form owns this receiver, so the reference stays valid for the receiver's
    // whole life.
    TMorMatEditForm & m_form;
};

// Data of the tree nodes: section (-1 root, 0..3) and, for entries, kind
// and index.
const int ROLE_SECTION = Qt::UserRole;
// Is -1 on section nodes and the model's entry kind below them; the root carries none.
const int ROLE_KIND = Qt::UserRole + 1;
// The entry's type index from the model. For flags it is the bit number, which
// treeSelectionChanged() turns into a mask.
const int ROLE_INDEX = Qt::UserRole + 2;
// Kept apart from the visible text so that modify() can hand a parameter's keyword to its page
// without parsing the node.
const int ROLE_KEYWORD = Qt::UserRole + 3;

// Draws a plain 12 by 12 square: 1 is green, 2 is light grey, and any other number falls through
// to blue. fillTreeView() uses 1 for a section with entries and 0 for an empty one.
QIcon imageIcon(int image) {
    QPixmap p(12, 12);
    p.fill(image == 1 ? QColor(0, 128, 0) : image == 2 ? QColor(192, 192, 192) : QColor(80, 80, 160));
    return QIcon(p);
}

} // namespace

TMorMatEditForm::TMorMatEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorMatEditForm");
    setWindowTitle("Edit Material");
    setProperty("helpKeyword", "Introduction");
    // done() tests this handle; zero means there is no help window to close.
    PLATFORM::helpWindowHandle = 0;
    m_receiver.reset(new MatEditFormMsgReceiver(*this));
    // Handed to each page as its way back to the form; it captures this, so the pages must not
    // call it once the form is gone. They are children of the page area and go with it.
    auto notify = [this](int code) { return frameChanged(code); };

    QHBoxLayout * top = new QHBoxLayout;
    QGroupBox * GroupBoxTreeView = new QGroupBox("Material data tree view", this);
    QVBoxLayout * tl = new QVBoxLayout(GroupBoxTreeView);
    TreeMatData = new QTreeWidget(GroupBoxTreeView);
    TreeMatData->setObjectName("TreeMatData");
    TreeMatData->setHeaderHidden(true);
    TreeMatData->setFont(QFont("Courier New"));
    TreeMatData->setMinimumWidth(380);
    CheckBoxShowAll = new QCheckBox("Show all material properties", GroupBoxTreeView);
    CheckBoxShowAll->setObjectName("CheckBoxShowAll");
    QPushButton * Button1 = new QPushButton("Refresh tree view", GroupBoxTreeView);
    tl->addWidget(TreeMatData, 1);
    QHBoxLayout * tb = new QHBoxLayout;
    tb->addWidget(CheckBoxShowAll);
    tb->addWidget(Button1);
    tl->addLayout(tb);
    top->addWidget(GroupBoxTreeView, 2);

    QWidget * pageArea = new QWidget(this);
    QVBoxLayout * pl = new QVBoxLayout(pageArea);
    pl->setContentsMargins(0, 0, 0, 0);
    frm_flags = new Tfrm_materialEditFlags(m_model, notify, pageArea);
    frm_ident = new Tfrm_materialEditIdentInfo(m_model, notify, pageArea);
    frm_general = new Tfrm_materialEditGeneralInfo(m_model, notify, pageArea);
    frm_parameterInfo = new Tfrm_materialEditInfoPage(Tfrm_materialEditInfoPage::PARAMETERS, m_model, notify, pageArea);
    frm_parameter = new Tfrm_materialEditParameterEdit(m_model, notify, pageArea);
    frm_functionsInfo = new Tfrm_materialEditInfoPage(Tfrm_materialEditInfoPage::FUNCTIONS, m_model, notify, pageArea);
    frm_functions = new Tfrm_materialEditFunctionsEdit(m_model, notify, pageArea);
    frm_flagsInfo = new Tfrm_materialEditInfoPage(Tfrm_materialEditInfoPage::FLAGS, m_model, notify, pageArea);
    // pages() reads the member pointers set just above, so all eight have to exist before this
    // loop. They share one layout, and showPage() swaps which of them is visible.
    for (Tfrm_materialEditFrameBase * p : pages())
        pl->addWidget(p);
    top->addWidget(pageArea, 3);

    QHBoxLayout * bottom = new QHBoxLayout;
    QGroupBox * GroupBoxInspect = new QGroupBox("Material inspector log...", this);
    QVBoxLayout * il = new QVBoxLayout(GroupBoxInspect);
    MemoMatInspectLog = new QPlainTextEdit(GroupBoxInspect);
    MemoMatInspectLog->setObjectName("MemoMatInspectLog");
    MemoMatInspectLog->setReadOnly(true);
    MemoMatInspectLog->setFont(QFont("Courier New"));
    MemoMatInspectLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With this policy Qt builds the context menu from the widget's own actions, so the delete
    // entry added below replaces the standard text menu.
    MemoMatInspectLog->setContextMenuPolicy(Qt::ActionsContextMenu);
    QAction * ItemDeleteLog = new QAction("Delete log messages", MemoMatInspectLog);
    MemoMatInspectLog->addAction(ItemDeleteLog);
    il->addWidget(MemoMatInspectLog);
    bottom->addWidget(GroupBoxInspect, 2);
    QGroupBox * GroupBoxMaterialStatus = new QGroupBox("Material modification", this);
    QVBoxLayout * sl = new QVBoxLayout(GroupBoxMaterialStatus);
    sl->addWidget(new QLabel("A copy of the material will be stored in the project file if you", this));
    sl->addWidget(new QLabel("are going to modify a material stored in the materials database.", this));
    btn_Modify = new QPushButton("Modify material", this);
    btn_ExternalEditor = new QPushButton("Additional View", this);
    btn_calculator = new QPushButton("Calculator", this);
    btn_functionKurvex = new QPushButton("Functions", this);
    btn_Modify->setObjectName("btn_Modify");
    QHBoxLayout * sb = new QHBoxLayout;
    for (QPushButton * b : {btn_Modify, btn_ExternalEditor, btn_calculator, btn_functionKurvex})
        sb->addWidget(b);
    sl->addLayout(sb);
    QCheckBox * CheckBoxStrictrangetest = new QCheckBox("Strict range test (No overshooting allowed)", this);
    CheckBoxStrictrangetest->setChecked(true);
    sl->addWidget(CheckBoxStrictrangetest);
    QHBoxLayout * bb = new QHBoxLayout;
    ButtonTestInit = new QPushButton("Test-initialize", this);
    QPushButton * ButtonHelp = new QPushButton("&Help", this);
    ButtonHelp->setObjectName("ButtonHelp");
    ButtonOk = new QPushButton("OK", this);
    ButtonCancel = new QPushButton("Cancel", this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonCancel->setObjectName("ButtonCancel");
    for (QPushButton * b : {ButtonTestInit, ButtonHelp, ButtonOk, ButtonCancel})
        bb->addWidget(b);
    sl->addLayout(bb);
    bottom->addWidget(GroupBoxMaterialStatus, 3);

    QVBoxLayout * main = new QVBoxLayout(this);
    main->addLayout(top, 3);
    main->addLayout(bottom, 1);
    resize(1200, 780);

    connect(CheckBoxShowAll, &QCheckBox::toggled, this, [this]() { fillTreeView(); });
    connect(Button1, &QPushButton::clicked, this, [this]() { fillTreeView(); });
    connect(TreeMatData, &QTreeWidget::currentItemChanged, this, [this]() { treeSelectionChanged(); });
    connect(btn_Modify, &QPushButton::clicked, this, [this]() { modify(); });
    connect(ButtonTestInit, &QPushButton::clicked, this, [this]() { testInitialise(); });
    connect(ItemDeleteLog, &QAction::triggered, MemoMatInspectLog, &QPlainTextEdit::clear);
    connect(btn_ExternalEditor, &QPushButton::clicked, this, [this]() { openViewer(); });
    connect(btn_calculator, &QPushButton::clicked, this, [this]() { openCalculator(); });
    connect(btn_functionKurvex, &QPushButton::clicked, this, [this]() { openExport(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    connect(ButtonHelp, &QPushButton::clicked, this,
            [this]() { PLATFORM::showApplicationHelpKeyword("Introduction", this); });
}

// The body runs before the members are destroyed, so the registry lets go of m_receiver while it
// still exists; otherwise it would keep a dangling pointer.
TMorMatEditForm::~TMorMatEditForm() {
    restoreHandler();
}

std::vector<Tfrm_materialEditFrameBase *> TMorMatEditForm::pages() const {
    return {frm_flags, frm_ident, frm_general, frm_parameterInfo, frm_parameter, frm_functionsInfo, frm_functions,
            frm_flagsInfo};
}

// The order matters: startShowing() loads the working copy, run() triggers formShow(), which
// displays it, and only then is the model asked for the answer. Anything but OK is passed on as
// false.
int TMorMatEditForm::showMaterial(const MaterialDescription & material, bool editAllowed) {
    m_model.startShowing(material, editAllowed);
    const int result = MaterialEditorServices::runner().run(*this);
    restoreHandler();
    return m_model.answer(result == PLATFORM::mrOk);
}

int TMorMatEditForm::showMaterialFile(const ZBL::Path & path, bool editAllowed) {
    // Checked before the file is touched, so without a project the model keeps what it held.
    if (currentProject == nullptr)
        return 0;
    // Reading goes into a local copy. When it returns false or throws, startShowing() has not been
    // reached and the previously shown material stays in the model.
    MaterialDescription copy = m_model.material;
    copy.setFilePath(path);
    if (!copy.readMaterialFile(MaterialEditorServices::config().placeholderMap(), m_model.language))
        return 4;
    m_model.startShowing(copy, editAllowed);
    const int result = MaterialEditorServices::runner().run(*this);
    restoreHandler();
    return m_model.answer(result == PLATFORM::mrOk);
}

void TMorMatEditForm::setChangeHandling(bool on) {
    for (Tfrm_materialEditFrameBase * p : pages())
        p->setChangesEnabled(on);
}

void TMorMatEditForm::formShow() {
    PLATFORM::ModalForm::formShow();
    ZBL::MessageHandlerRegistry & reg = ZBL::MessageHandlerRegistry::instance();
    // Without this test a second show in a row would save the receiver as its own predecessor, and
    // restoreHandler() could never get rid of it.
    if (reg.currentHandler != m_receiver.get()) {
        // The registry's default handler is remembered as null, and that null is what
        // restoreHandler() later passes to setMessageHandler().
        m_previousHandler = reg.currentHandler == &reg.defaultHandler ? nullptr : reg.currentHandler;
        reg.setMessageHandler(m_receiver.get());
    }
    // Filling the tree also fills the root's page. Change handling is off meanwhile so that
    // loading values does not count as an edit by the user.
    setChangeHandling(false);
    setWindowTitle(QString::fromStdString(m_model.caption()));
    MemoMatInspectLog->clear();
    if (m_model.editAllowed) {
        ButtonOk->setVisible(true);
        ButtonCancel->setText("Cancel");
    }
    fillTreeView();
    setChangeHandling(true);
    refreshButtons();
}

// Acts only while the receiver is the current handler. The calls from done(), the show methods and
// the destructor can therefore follow one another, and a handler that someone else installed in
// the meantime is left in place.
void TMorMatEditForm::restoreHandler() {
    ZBL::MessageHandlerRegistry & reg = ZBL::MessageHandlerRegistry::instance();
    if (reg.currentHandler == m_receiver.get())
        reg.setMessageHandler(m_previousHandler);
}

// Closing is never vetoed here. The model is told whether OK was chosen and whether a project is
// open, and gets the question service for anything it has to ask.
bool TMorMatEditForm::closeQuery(int result) {
    m_model.closeQuery(result == PLATFORM::mrOk, currentProject != nullptr, MaterialEditorServices::questions());
    return true;
}

void TMorMatEditForm::done(int code) {
    // The base class comes first because modalResult() is read right after it.
    PLATFORM::ModalForm::done(code);
    // the help opened from this window goes with it
    if (modalResult() != PLATFORM::mrNone && PLATFORM::helpWindowHandle != 0)
        PLATFORM::closeAllHelpWindows();
    restoreHandler();
}

void TMorMatEditForm::refreshButtons() {
    ButtonOk->setEnabled(m_model.okEnabled);
    btn_Modify->setEnabled(m_model.modifyEnabled);
}

// The buttons mirror flags in the model, so they are refreshed after the model has taken the code.
// The return value is a constant 0 and carries no information.
int TMorMatEditForm::frameChanged(int code) {
    m_model.frameChanged(code);
    refreshButtons();
    return 0;
}

void TMorMatEditForm::writeToInspectorLog(const std::string & text) {
    std::istringstream in(text);
    std::string line;
    // Splits at line feeds and strips a carriage return before them: "a\r\nb\n" gives the two
    // lines "a" and "b". Blank lines inside the text are kept, and an empty text adds nothing.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        MemoMatInspectLog->appendPlainText(QString::fromStdString(line));
    }
}

void TMorMatEditForm::fillTreeView() {
    // clear() and the insertions would otherwise emit currentItemChanged and run
    // treeSelectionChanged() on a half-built tree, with m_sections still pointing to deleted
    // items.
    const bool was = TreeMatData->blockSignals(true);
    TreeMatData->clear();
    QTreeWidgetItem * root = new QTreeWidgetItem(TreeMatData, {QString::fromStdString(m_model.material.name())});
    root->setData(0, ROLE_SECTION, -1);
    root->setIcon(0, imageIcon(1));
    // Slot 4 is the root and slots 0 to 3 are the sections, so the model's tree may have at most
    // four sections; a fifth would overwrite the root's slot in the loop below.
    m_sections[4] = root;
    const std::vector<MaterialEditModel::TreeSection> sections = m_model.tree(CheckBoxShowAll->isChecked());
    for (std::size_t s = 0; s < sections.size(); ++s) {
        QTreeWidgetItem * sec = new QTreeWidgetItem(root, {QString::fromStdString(sections[s].text)});
        sec->setData(0, ROLE_SECTION, static_cast<int>(s));
        sec->setData(0, ROLE_KIND, -1);
        m_sections[s] = sec;
        for (const auto & e : sections[s].entries) {
            QTreeWidgetItem * item = new QTreeWidgetItem(sec, {QString::fromStdString(e.text)});
            item->setData(0, ROLE_SECTION, static_cast<int>(s));
            item->setData(0, ROLE_KIND, e.kind);
            item->setData(0, ROLE_INDEX, e.typeIndex);
            item->setData(0, ROLE_KEYWORD, QString::fromStdString(e.keyword));
            item->setIcon(0, imageIcon(e.image));
        }
        sec->setIcon(0, imageIcon(sec->childCount() > 0 ? 1 : 0));
        sec->setExpanded(sec->childCount() > 0);
    }
    root->setExpanded(true);
    TreeMatData->blockSignals(was);
    TreeMatData->setCurrentItem(root);
    // Called directly as well, because setCurrentItem() emits nothing if the caller had already
    // blocked the signals. When the signal does come, the page is just filled a second time.
    treeSelectionChanged();
    // Filling a page is no edit, so there is nothing to apply yet.
    m_model.modifyEnabled = false;
    refreshButtons();
}

bool TMorMatEditForm::selectNode(const std::string & text) {
    const QList<QTreeWidgetItem *> found =
        TreeMatData->findItems(QString::fromStdString(text), Qt::MatchStartsWith | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    // The change of current item emits the signal that brings up the matching page.
    TreeMatData->setCurrentItem(found.front());
    return true;
}

void TMorMatEditForm::showPage(Tfrm_materialEditFrameBase * page) {
    // The page already shown is not hidden first, so selecting another entry of the same kind does
    // not make it flicker. Null hides the current page and leaves none.
    if (m_current != nullptr && m_current != page)
        m_current->hide();
    m_current = page;
    if (page != nullptr)
        page->show();
}

void TMorMatEditForm::treeSelectionChanged() {
    // A newly selected node has no pending change, whatever was typed for the previous one.
    m_model.modifyEnabled = false;
    refreshButtons();
    QTreeWidgetItem * item = TreeMatData->currentItem();
    if (item == nullptr)
        return;
    const int section = item->data(0, ROLE_SECTION).toInt();
    // True only for the direct children of the root. The root itself has no parent, and entries
    // have a section as theirs. The section number alone cannot tell, since entries carry the
    // number of their section too.
    const bool isSection = item->parent() == m_sections[4] && item->parent() != nullptr;
    PageFillGuard guard(*frm_general); // the fills below never notify
    // Section 0 has one page for both the section node and its entries, hence no isSection test
    // here.
    if (section == 0) {
        frm_ident->fill();
        showPage(frm_ident);
    }
    else if (section == 1 && isSection)
        showPage(frm_flagsInfo);
    else if (section == 2 && isSection)
        showPage(frm_parameterInfo);
    else if (section == 3 && isSection)
        showPage(frm_functionsInfo);
    else if (section == 1) {
        // Turns the bit number into a mask: index 3 gives 1 << 3, which is 8.
        frm_flags->fill(1 << item->data(0, ROLE_INDEX).toInt());
        showPage(frm_flags);
    }
    else if (section == 2) {
        // Only kind and index are stored in the node, so only these two are set for the page's
        // lookup.
        MaterialEditModel::TreeEntry e;
        e.kind = item->data(0, ROLE_KIND).toInt();
        e.typeIndex = item->data(0, ROLE_INDEX).toInt();
        frm_parameter->fill(e);
        showPage(frm_parameter);
    }
    else if (section == 3) {
        // Functions are identified by the node's visible text; modify() passes the same text back
        // when applying.
        frm_functions->showFunction(item->text(0).toStdString());
        showPage(frm_functions);
    }
    else {
        frm_general->fill();
        showPage(frm_general);
    }
    refreshButtons();
}

// Applies the shown page to the working copy, chosen by the section of the selected node just as
// in treeSelectionChanged(). If the page refuses, nothing after that runs: caption, tree and
// button stay as they are and the user can correct the input.
void TMorMatEditForm::modify() {
    if (!m_model.editAllowed)
        return;
    QTreeWidgetItem * item = TreeMatData->currentItem();
    if (item == nullptr)
        return;
    const int section = item->data(0, ROLE_SECTION).toInt();
    const bool isSection = item->parent() == m_sections[4] && item->parent() != nullptr;
    MaterialEditQuestions & q = MaterialEditorServices::questions();
    bool ok = false;
    // Set where the change can show in other nodes too, which calls for a new tree. Flags and
    // functions do without, so their node stays selected.
    bool refill = false;
    if (section == -1) {
        // the root and the name entries show the applied names
        ok = frm_general->apply(q);
        refill = ok;
    }
    else if (section == 0) {
        ok = frm_ident->apply();
        refill = ok;
    }
    else if (isSection)
        ok = false;
    else if (section == 1) {
        // A flag affects only its own line, so its text is replaced in place.
        ok = frm_flags->apply();
        if (ok)
            item->setText(0, QString::fromStdString(m_model.flagText(item->data(0, ROLE_INDEX).toInt())));
    }
    else if (section == 2) {
        // The keyword comes from the node's data, since the visible text may hold more than that.
        ok = frm_parameter->apply(item->data(0, ROLE_KEYWORD).toString().toStdString(), q);
        refill = ok;
    }
    else if (section == 3)
        ok = frm_functions->applyFunction(item->text(0).toStdString(), q);
    if (!ok)
        return;
    m_model.modified();
    setWindowTitle(QString::fromStdString(m_model.caption(true)));
    if (refill) {
        // Copied before the refill, because fillTreeView() deletes all items and leaves the item
        // pointer dangling.
        const std::string selected = item->text(0).toStdString();
        fillTreeView();
        if (section == 2) {
            // keep the parameter entry selected
            const std::string keyword = selected.substr(0, selected.find(' '));
            // Only the part before the first blank is searched for, as the rest of the text may
            // have changed with the edit: from "abc 12" the search uses "abc". Without a blank,
            // find() returns npos and substr() yields the whole text. The root stays selected if
            // nothing matches.
            selectNode(keyword);
        }
    }
    // Needed for flags and functions as well, where no refill has reset the button.
    m_model.modifyEnabled = false;
    refreshButtons();
}

void TMorMatEditForm::testInitialise() {
    // The model hands over its results line by line through the callback, so they go straight to
    // the log without passing the message handler.
    m_model.testInitialise([this](const std::string & line) { writeToInspectorLog(line); });
}

void TMorMatEditForm::openViewer() {
    Tfrm_MaterialAdditionalViewer viewer(this);
    viewer.setMaterial(&m_model.material);
    // The material is written back only after OK and a reported change; a cancelled viewer causes
    // no notification either.
    if (MaterialEditorServices::runner().run(viewer) == PLATFORM::mrOk && viewer.changed()) {
        viewer.writeBack(m_model.material);
        // No page took part in this change, so the form sends itself the notification a page would
        // send.
        frameChanged(3);
        m_model.modified();
        // frameChanged() refreshed the buttons before modified() ran, so they are brought up to
        // date once more.
        refreshButtons();
    }
}

void TMorMatEditForm::openCalculator() {
    // Lives on the stack, so the calculator is gone as soon as showCalculator() returns.
    TmaterialFunctionsCalculator calculator(m_model.material, this);
    calculator.showCalculator();
}

void TMorMatEditForm::openExport() {
    Tfrm_materialFunctionsKurvex dialog(this);
    // Gets a pointer to the working copy itself, which stays valid because the model outlives this
    // local dialog.
    dialog.setMaterialAndShow(&m_model.material);
}

} // namespace MORVENA
