/*
 * Assembles recurring pieces of the dialogs from Qt widgets and fills or reads them. Widgets the
 * caller has to work with come back as return values or through reference parameters, and stay
 * owned by their Qt parents. listDialog() builds a complete form around okCancelRow(), and
 * fillList() later keeps its rows and buttons in step with the caller's names.
 */
#include "gui/common/DialogParts.h"

#include <QHBoxLayout>
#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QPushButton>

#include "base/Path.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

// The buttons belong to the form, but the returned row has no parent until the caller adds it to a
// layout. The name in helpName is used only when a help button is wanted.
QHBoxLayout * DialogParts::okCancelRow(PLATFORM::ModalForm * form, bool help, const char * helpName) {
    auto * ok = new QPushButton("&Ok", form);
    ok->setObjectName("okBtn");
    ok->setDefault(true);
    auto * cancel = new QPushButton("&Cancel", form);
    cancel->setObjectName("cancelBtn");
    auto * row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    if (help) {
        auto * helpBtn = new QPushButton("&Help", form);
        helpBtn->setObjectName(helpName);
        row->addWidget(helpBtn);
        // The keyword is read from the form's property at the click, so it may be set after this
        // row is built.
        QObject::connect(helpBtn, &QPushButton::clicked, form, [form]() {
            PLATFORM::showApplicationHelpKeyword(PLATFORM::modelText(form->property("helpKeyword").toString()), form);
        });
    }
    QObject::connect(ok, &QPushButton::clicked, form, [form]() { form->closeWith(PLATFORM::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form, [form]() { form->closeWith(PLATFORM::mrCancel); });
    return row;
}

// The caller receives the new edit through nameEdit and must place the returned group in a layout
// itself.
QWidget * DialogParts::nameGroup(QWidget * parent, const char * caption, QLineEdit *& nameEdit) {
    auto * general = new QGroupBox("General", parent);
    auto * generalLayout = new QHBoxLayout(general);
    nameEdit = new QLineEdit(general);
    nameEdit->setObjectName("nameEdit");
    generalLayout->addWidget(new QLabel(caption, general));
    generalLayout->addWidget(nameEdit, 1);
    return general;
}

QWidget * DialogParts::withUnit(QWidget * parent, QWidget * edit, QWidget * unit) {
    auto * row = new QWidget(parent);
    // Adding the two widgets to this layout makes the row their parent, whatever parent they had
    // before. The zero margins keep the pair from being indented against plain edits.
    auto * l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edit, 1);
    l->addWidget(unit);
    return row;
}

// Installs the form's top-level layout, so the form must not have one already. Apart from the
// double click handled below, the three list buttons are left unconnected for the caller.
QListWidget * DialogParts::listDialog(PLATFORM::ModalForm * form, const char * title, const char * listName,
                                      QPushButton *& addBtn, QPushButton *& editBtn, QPushButton *& removeBtn) {
    auto * group = new QGroupBox(title, form);
    auto * groupLayout = new QHBoxLayout(group);
    auto * list = new QListWidget(group);
    list->setObjectName(listName);
    addBtn = new QPushButton("Add", group);
    editBtn = new QPushButton("Edit...", group);
    removeBtn = new QPushButton("Remove", group);
    auto * side = new QVBoxLayout;
    side->addWidget(addBtn);
    side->addWidget(editBtn);
    side->addWidget(removeBtn);
    side->addStretch();
    groupLayout->addWidget(list, 1);
    groupLayout->addLayout(side);
    auto * layout = new QVBoxLayout(form);
    layout->addWidget(group);
    layout->addLayout(okCancelRow(form, false));
    QPushButton * edit = editBtn;
    // Going through click() gives a double click the same effect as the button, and none while the
    // button is disabled, as it is when fillList() shows an empty list.
    QObject::connect(list, &QListWidget::itemDoubleClicked, edit, [edit]() { edit->click(); });
    return list;
}

void DialogParts::fillList(QListWidget * list, const std::vector<std::string> & names, int selectRow,
                           QPushButton * editBtn, QPushButton * removeBtn) {
    list->clear();
    for (const std::string & n : names)
        list->addItem(PLATFORM::qtText(n));
    // An empty list still shows one blank row, so the number of rows in the widget is not the
    // number of names.
    if (names.empty())
        list->addItem(QString());
    // The row is clamped into the list: 5 with three names selects row 2, and -1 selects row 0.
    // The blank row above guarantees that there is a row to select.
    list->setCurrentRow(std::max(0, std::min(selectRow, list->count() - 1)));
    editBtn->setEnabled(!names.empty());
    removeBtn->setEnabled(!names.empty());
}

bool DialogParts::browseDatabase(QLineEdit * edit, const std::string & title, const std::string & filter,
                                 const std::string & extension) {
    PLATFORM::FileDialogOptions request;
    request.title = title;
    request.filter = filter;
    request.defaultExt = extension;
    // the file-name part and the folder part of the text as it stands, split
    // at its last separator: "/" alone is the root folder with no file name,
    // "/data/" the folder "/data" (a root has no parent, so the path's own
    // parent would throw)
    std::string text = PLATFORM::modelText(edit->text());
    // Only this local copy is changed; the edit keeps its text unless a file is chosen.
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::size_t slash = text.rfind('/');
    request.fileName = slash == std::string::npos ? text : text.substr(slash + 1);
    // "C:\data\mat.db" opens in "C:/data" with "mat.db" proposed. A text without any separator is
    // all file name and leaves the folder empty.
    request.initialDir = slash == std::string::npos ? std::string() : text.substr(0, slash == 0 ? 1 : slash);
    const PLATFORM::FileDialogResult r = PLATFORM::GuiServices::fileDialogs().openFile(request);
    if (!r.accepted || r.file().empty())
        return false;
    // setText() emits textChanged but not textEdited, so handlers that should notice the chosen
    // file need the former.
    edit->setText(PLATFORM::qtText(r.file()));
    return true;
}

// The label starts hidden and takes up no room in an ordinary layout until showDatabaseNotice()
// gives it a text.
QLabel * DialogParts::databaseNoticeLabel(QWidget * parent) {
    auto * label = new QLabel(parent);
    label->setObjectName("lbl_databaseNotice");
    label->setStyleSheet("color: red");
    label->hide();
    return label;
}

void DialogParts::showDatabaseNotice(QLabel * label, const std::string & notice) {
    label->setText(PLATFORM::qtText(notice));
    // An empty notice hides the label again, so callers can pass the result of a check without
    // testing it first.
    label->setVisible(!notice.empty());
}

} // namespace MORVENA
