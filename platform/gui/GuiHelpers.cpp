/*
 * Connects dialog widgets with units, parameters, typed numbers, folders and help pages. Parameter
 * values pass through unit lookup into an edit and a combo, and typed text comes back through
 * readDouble(), on which the other number readers build. Failures the user can correct are shown
 * in a modal box and returned as false, while a combo that cannot show a unit throws. Boxes and
 * folder dialogs come from GuiServices, and both help entry points end in openHelp().
 */
#include "platform/gui/GuiHelpers.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

#include "base/Color.h"
#include "base/Encoding.h"
#include "base/HelpViewer.h"
#include "base/Parameter.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "platform/ValueText.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

std::intptr_t helpWindowHandle = 0;

namespace {

void errorBox(const std::string & text) {
    GuiServices::messageBoxes().messageDlg(text, MsgDlgType::Error, mbOK);
}

void focus(QWidget * control) {
    if (control != nullptr)
        control->setFocus();
}

} // namespace

// --- units and physical values ----------------------------------------------

int fillUnitList(const std::string & unitName, QStringList & list) {
    std::vector<ZBL::Unit> units;
    // Both the construction of the unit and the lookup may throw for an unknown name. The list is
    // cleared only after they succeed, which is what leaves it unchanged on failure.
    try {
        const ZBL::Unit unit(unitName);
        ZBL::UnitList::instance().relatedUnits(unit, units, false);
    }
    catch (...) {
        return 0;
    }
    list.clear();
    for (const ZBL::Unit & u : units)
        list << qtText(u.name());
    return static_cast<int>(units.size());
}

void fillUnitCombo(const std::string & unitName, QComboBox * combo) {
    QStringList list;
    if (fillUnitList(unitName, list) == 0)
        list = QStringList{ qtText(unitName) };
    // Read before clear(), which resets the index to -1. The old position is then limited to the
    // new entries: index 4 with three entries becomes 2, and -1 stays -1. The position is kept,
    // not the text, so another unit may end up selected.
    const int index = combo->currentIndex();
    combo->clear();
    combo->addItems(list);
    combo->setCurrentIndex(std::min(index, combo->count() - 1));
}

void fillEditLine(const std::string & labelText, const ZBL::Parameter & p, QLabel * label, QLineEdit * edit,
                  QComboBox * combo, const char * defaultUnit, bool baseUnitOnly) {
    const std::string d = defaultUnit != nullptr ? defaultUnit : "";
    if (label != nullptr) {
        label->setVisible(true);
        label->setText(qtText(labelText));
    }
    edit->setVisible(true);
    combo->setVisible(true);
    if (baseUnitOnly) {
        // Evaluated before the edit's text and the combo's entries are touched, so a throw leaves
        // both as they were; the label and the visibility have already changed.
        const ZBL::Unit base = ZBL::Unit(d).baseUnit();     // throws for a name that is no unit
        // An unnamed parameter counts as having no value, and the edit then keeps the text it had.
        if (!p.name.empty())
            edit->setText(qtText(generalFormat(p.get_value(base))));
        combo->clear();
        combo->addItem(qtText(base.name()));
        combo->setCurrentIndex(0);
        return;
    }
    // The value is converted to the same unit that is looked up in the combo below, so number and
    // selected unit belong together. If the selection falls back to the default unit, the number
    // is still in the parameter's own unit.
    if (!p.name.empty())
        edit->setText(qtText(generalFormat(p.get_value(p.IO_unit))));
    QStringList list;
    // A name that is no unit becomes the sole entry, so the second lookup below finds it. The
    // exception is left for a unit whose group list does not contain the name as spelled in d.
    if (fillUnitList(d, list) == 0)
        list = QStringList{ qtText(d) };
    combo->clear();
    combo->addItems(list);
    int index = combo->findText(qtText(p.IO_unit.name()));
    if (index < 0)
        index = combo->findText(qtText(d));
    if (index < 0)
        throw std::runtime_error("[fillEditLine]  Error filling the unit list combo: got default unit '" + d + "'!");
    combo->setCurrentIndex(index);
}

bool showParameterInEdit(const ZBL::Parameter & p, QLineEdit * edit, QComboBox * combo) {
    edit->setEnabled(true);
    combo->setEnabled(true);
    // Unit id 0 is treated as no unit. The combo is not filled here, so its entries must already
    // be in place; a unit it lacks leads to the emptied state below.
    if (!p.name.empty() && p.IO_unit.id() != 0) {
        const int index = combo->findText(qtText(p.IO_unit.name()));
        if (index >= 0) {
            edit->setText(qtText(generalFormat(p.get_IO_value())));
            combo->setCurrentIndex(index);
            return true;
        }
    }
    edit->clear();
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    return false;
}

// --- numbers typed by the user ----------------------------------------------

bool readDouble(const std::string & text, double & value) {
    if (text.empty()) {
        errorBox("Please enter a value!");
        return false;
    }
    // The decimal point is tried first and the comma only when that fails, so both ways of writing
    // a fraction are accepted whatever the locale.
    if (!textToFloat(text, '.', value) && !textToFloat(text, ',', value)) {
        errorBox("'" + text + "' is not a valid number. Please enter a numeric value!");
        return false;
    }
    return true;
}

bool readEditDouble(QLineEdit * edit, double & value) {
    if (readDouble(modelText(edit->text()), value))
        return true;
    focus(edit);
    return false;
}

bool readEditPositiveDouble(QLineEdit * edit, double & value, bool strictlyPositive) {
    if (!readDouble(modelText(edit->text()), value)) {
        focus(edit);
        return false;
    }
    // The number is already in the caller's variable at this point, so after a false return it may
    // hold the rejected value and must not be used.
    if (value < 0 || (strictlyPositive && value == 0)) {
        focus(edit);
        errorBox("Please enter a positive value!");
        return false;
    }
    return true;
}

// --- texts, colours and controls --------------------------------------------

TColor toTColor(const ZBL::Color & color) {
    return rgbColor(color.red, color.green, color.blue);
}

std::string utf8ToAnsi(const std::string & text) {
    return ZBL::WstringToANSI(ZBL::UTF8ToWstring(text), false);
}

std::string ansiToUtf8(const std::string & text) {
    return ZBL::WstringToUTF8(ZBL::ANSIToWstring(text, false));
}

bool selectComboItem(QComboBox * combo, const QString & text) {
    // An exact, case-sensitive match: "MM" does not select an entry "mm".
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    return true;
}

// Adds up the lengths of the preceding lines plus one break for each. For the lines "ab" and
// "cde", index 1 gives start 3 with a break length of 1 and start 4 with 2; the length is 3 both
// times. The outputs are untouched when the index is out of range.
bool memoSelection(const QStringList & lines, int index, int lineBreakLength, int & start, int & length) {
    if (index < 0 || index >= lines.size())
        return false;
    start = 0;
    for (int i = 0; i < index; ++i)
        start += static_cast<int>(lines[i].size()) + lineBreakLength;
    length = static_cast<int>(lines[index].size());
    return true;
}

void selectMemoLine(QPlainTextEdit * memo, int index) {
    int start = 0;
    int length = 0;
    // Qt counts a line break as one character
    if (!memoSelection(memo->toPlainText().split('\n'), index, 1, start, length))
        return;
    QTextCursor cursor = memo->textCursor();
    // The first call moves cursor and anchor together to the line's start; the second leaves the
    // anchor there, which creates the selection.
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

void setDialogControlMargins(QWidget * control, int style) {
    // A control without the property yields zero margins, so an unknown style then leaves top and
    // bottom at 0.
    QMargins m = control->property("controlMargins").value<QMargins>();
    m.setLeft(9);
    m.setRight(9);
    // Indexed by style, each pair being top and bottom; the range check below must match the
    // number of rows.
    static const int TOP_BOTTOM[5][2] = { { 18, 9 }, { 18, 4 }, { 4, 4 }, { 4, 9 }, { 6, 6 } };
    if (style >= 0 && style < 5) {
        m.setTop(TOP_BOTTOM[style][0]);
        m.setBottom(TOP_BOTTOM[style][1]);
    }
    control->setProperty("alignWithMargins", true);
    control->setProperty("controlMargins", QVariant::fromValue(m));
}

void setDialogControlAnchors(QWidget * control, int style) {
    static const int ANCHORS[6] = { akLeft | akTop, akRight | akTop, akLeft | akBottom, akRight | akBottom,
                                    akLeft | akRight | akTop, akLeft | akRight | akBottom };
    if (style >= 0 && style < 6)
        control->setProperty("anchors", ANCHORS[style]);
}

// --- operating system ---------------------------------------------------------

bool browseForFolder(QWidget * /*owner*/, const std::string & title, const ZBL::Path & startFolder,
                     ZBL::Path & folder) {
    // Emptied before startFolder is read, so the two arguments must not be the same object.
    folder.clear();
    FileDialogOptions options;
    options.title = title;
    if (startFolder.isValid())
        options.initialDir = startFolder.absolutePath().str();
    const FileDialogResult result = GuiServices::fileDialogs().browseForFolder(options);
    if (!result.accepted || result.file().empty())
        return false;
    folder = ZBL::Path(result.file());
    return folder.isValid();
}

int listDirectory(const ZBL::Path & directory, std::vector<ZBL::Path> & entries, const std::string & extensions,
                  int kinds) {
    // Tested first so that an existing file is told apart (1) from a path that is missing or no
    // directory (3).
    if (directory.isFile())
        return 1;
    if (!directory.isDirectory())
        return 3;
    std::vector<std::string> exts;
    if (!extensions.empty())
        ZBL::explode(extensions, exts, ';');
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(directory.str(), ec);
    if (ec)
        return 3;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            return 3;
        // Has its own error code so that one entry whose type cannot be read does not end the
        // listing. Such an entry counts as not a folder and is listed when kinds has bit 1.
        std::error_code typeError;
        const bool isDir = it->is_directory(typeError);
        if (!((isDir && (kinds & 2)) || (!isDir && (kinds & 1))))
            continue;
        const std::string name = it->path().filename().string();
        if (name.empty())
            continue;
        if (!exts.empty()) {
            // Only the part after the last dot counts: "a.tar.gz" has the extension "gz", and a
            // name without a dot has an empty one. The filter applies to folders as well as files.
            const std::string::size_type dot = name.rfind('.');
            const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
            if (std::find(exts.begin(), exts.end(), ext) == exts.end())
                continue;
        }
        names.push_back(name);
    }
    // The iteration order of a directory is unspecified, hence the sort. It compares bytes, so "B"
    // comes before "a". Only the new names are sorted; entries already in the caller's vector stay
    // in front, and the names are added without the directory.
    std::sort(names.begin(), names.end());
    for (const std::string & n : names)
        entries.push_back(ZBL::Path(n));
    return 0;
}

// --- help ------------------------------------------------------------------------

namespace {

std::string helpKeywordOf(const QWidget * w) {
    return w != nullptr ? modelText(w->property("helpKeyword").toString()) : std::string();
}

/*! Opens the topic (or, for an empty keyword, the contents) and reports a
    help file that no viewer opened. */
void openHelp(const std::string & keyword, std::intptr_t & handle, const std::string & helpFile, QWidget * owner) {
    // Converted from exactly QWidget *, because the viewer receives a void pointer and casts it
    // back to that type.
    void * window = owner;
    // The caller's handle is overwritten even on failure, when it becomes 0.
    handle = keyword.empty()
             ? ZBL::HtmlHelpA::instance().show(ZBL::HtmlHelpA::HH_DISPLAY_TOC, ZBL::Path(helpFile), "", window)
             : ZBL::HtmlHelpA::instance().show(ZBL::HtmlHelpA::HH_DISPLAY_TOPIC, ZBL::Path(helpFile), keyword,
                                               window);
    if (handle == 0)
        errorBox("Unable to open help file '" + helpFile + "'!");
}

} // namespace

bool showFormHelp(unsigned short command, bool & callHelp, std::intptr_t & handle, const std::string & helpFile,
                  QWidget * form, bool ownedByForm) {
    callHelp = false;
    std::string keyword;
    if (form != nullptr) {
        // The focused control may be null or have no keyword; both give an empty string, and the
        // form's own keyword is tried next.
        keyword = helpKeywordOf(form->focusWidget());
        if (keyword.empty())
            keyword = helpKeywordOf(form);
    }
    // Returns before openHelp(), so the handle keeps its earlier value.
    if (!keyword.empty() && command == ZBL::HtmlHelpA::HH_DISPLAY_TOC)
        return true;
    openHelp(keyword, handle, helpFile, ownedByForm ? form : nullptr);
    return true;
}

bool showHelpKeyword(const std::string & keyword, std::intptr_t & handle, const std::string & helpFile,
                     QWidget * form, bool ownedByForm) {
    openHelp(keyword, handle, helpFile, ownedByForm ? form : nullptr);
    return true;
}

void closeAllHelpWindows() {
    ZBL::HtmlHelpA::instance().call(nullptr, std::string(), 18, 0);
}

} // namespace PLATFORM
