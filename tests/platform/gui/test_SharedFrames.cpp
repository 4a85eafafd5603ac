// The helpers and frames that both programs share, driven offscreen: unit
// lists and physical values in edits, number input with its messages,
// controls, the folder dialog, directory listings, help, and the
// validating number edit, combo list and path selection frames.

#include <cstdint>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/Color.h"
#include "base/HelpViewer.h"
#include "base/Parameter.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/Tfrm_ComboList.h"
#include "platform/gui/Tfrm_pathSelection.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using test_support::TempFolder;

namespace {

/*! Installs scripted boxes and dialogs for one test. */
class Services : public ::testing::Test {
protected:
    // The base members boxes and dialogs are already built when this body runs, so the addresses
    // handed to GuiServices refer to complete objects. googletest makes a new fixture for each
    // test, so recorded calls start empty.
    Services() {
        GuiServices::setMessageBoxes(&boxes);
        GuiServices::setFileDialogs(&dialogs);
    }
    // The body runs before the members are destroyed. Resetting to nullptr here keeps GuiServices
    // from holding pointers to boxes and dialogs after they are gone.
    ~Services() override {
        GuiServices::setMessageBoxes(nullptr);
        GuiServices::setFileDialogs(nullptr);
    }
    // Returns the texts in the order the boxes were requested. The log is not cleared within a
    // test, so a later check must compare the whole history or take back().
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> t;
        for (const MessageBoxRequest & r : boxes.calls)
            t.push_back(r.text);
        return t;
    }
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
};

// The one-argument color() uses the palette's current group, which for a widget follows its
// enabled and active state.
QColor baseColour(const QLineEdit * e) { return e->palette().color(QPalette::Base); }
// The Active group is named on purpose: a disabled widget would otherwise yield its Disabled
// group. The grey expected after setEnabled(false) must therefore be stored in the Active group
// itself.
QColor textColour(const QLineEdit * e) { return e->palette().color(QPalette::Active, QPalette::Text); }

// Copies the entries in index order, so a comparison checks order and count as well as content.
QStringList items(const QComboBox & c) {
    QStringList l;
    for (int i = 0; i < c.count(); ++i)
        l << c.itemText(i);
    return l;
}

} // namespace

using HelperInput = Services;

TEST_F(HelperInput, ReadDoubleMessages) {
    double v = 0;
    EXPECT_TRUE(readDouble("1.5", v));
    EXPECT_EQ(1.5, v);
    // A decimal comma is accepted here, unlike in the validating edit frame further down, which
    // rejects "0,5".
    EXPECT_TRUE(readDouble("1,5", v));
    EXPECT_EQ(1.5, v);
    // Answers are queued before the calls that open the boxes, one for each of the two failures
    // below.
    boxes.answer(mrOk);
    boxes.answer(mrOk);
    EXPECT_FALSE(readDouble("abc", v));
    EXPECT_FALSE(readDouble("", v));
    EXPECT_EQ((std::vector<std::string>{ "'abc' is not a valid number. Please enter a numeric value!",
                                         "Please enter a value!" }),
              boxTexts());
    EXPECT_EQ(MsgDlgType::Error, boxes.calls[0].type);
}

// hasFocus() is only true inside the active window, so the form has to be shown and activated
// first. The form is the parent of both edits and deletes them.
TEST_F(HelperInput, PositiveValuesAndFocus) {
    QWidget form;
    QLineEdit * edit = new QLineEdit(&form);
    QLineEdit * other = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus starts on the other edit, so that finding it on edit later proves that the failed read
    // moved it there.
    other->setFocus();
    double v = 0;
    edit->setText("0");
    // The last argument decides about zero: with false, 0 passes; with true, the same text is
    // refused with a message.
    EXPECT_TRUE(readEditPositiveDouble(edit, v, false));
    boxes.answer(mrOk);
    EXPECT_FALSE(readEditPositiveDouble(edit, v, true));
    EXPECT_EQ(std::vector<std::string>{ "Please enter a positive value!" }, boxTexts());
    EXPECT_TRUE(edit->hasFocus());
    // Focus is taken away again, otherwise the next hasFocus() check would pass on the result of
    // the previous failure.
    other->setFocus();
    edit->setText("-1");
    boxes.answer(mrOk);
    // A negative number is refused even with false, which lets only zero through.
    EXPECT_FALSE(readEditPositiveDouble(edit, v, false));
    EXPECT_TRUE(edit->hasFocus());
    edit->setText("x");
    other->setFocus();
    boxes.answer(mrOk);
    EXPECT_FALSE(readEditDouble(edit, v));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ("'x' is not a valid number. Please enter a numeric value!", boxTexts().back());
}

TEST(HelperUnits, UnitListsAndParameterEdits) {
    QStringList list{ "keep" };
    // An unknown unit adds nothing: the count is 0 and the entry already in the list survives.
    EXPECT_EQ(0, fillUnitList("no-such-unit", list));
    EXPECT_EQ(QStringList{ "keep" }, list);
    const int n = fillUnitList("C", list);
    // Only a lower bound is checked, so further temperature units can be added without breaking
    // the test.
    EXPECT_GE(n, 2);
    EXPECT_TRUE(list.contains("K"));
    EXPECT_TRUE(list.contains("C"));

    QComboBox combo;
    // For a unit without a known list, the combo offers just that unit's own text, so it is not
    // left empty.
    fillUnitCombo("no-such-unit", &combo);
    EXPECT_EQ(QStringList{ "no-such-unit" }, items(combo));

    // 20 C with kelvin as the only unit offered: the edit shows kelvin, so
    // that reading the edit back with the combo's unit keeps the value
    QLabel label;
    QLineEdit edit;
    const ZBL::Parameter t("TEMPERATURE", 20, "C");
    // With true, "K" becomes the sole entry and the value is converted to match: 20 + 273.15 =
    // 293.15.
    fillEditLine("Temperature", t, &label, &edit, &combo, "K", true);
    EXPECT_EQ(QStringList{ "K" }, items(combo));
    EXPECT_EQ(0, combo.currentIndex());
    EXPECT_EQ("293.15", edit.text());
    EXPECT_EQ("Temperature", label.text());

    // With false, the parameter's own unit is selected and its number stays unconverted, although
    // "K" is passed again. A null label is accepted.
    fillEditLine("Temperature", t, nullptr, &edit, &combo, "K", false);
    EXPECT_EQ("20", edit.text());
    EXPECT_EQ("C", combo.currentText());
    EXPECT_THROW(fillEditLine("x", t, nullptr, &edit, &combo, "no-such-unit", true), std::exception);

    QComboBox lengths;
    lengths.addItems({ "m", "mm" });
    // The combo must already hold the units; the call selects the parameter's unit among them,
    // here index 1, and shows 20 unconverted.
    EXPECT_TRUE(showParameterInEdit(ZBL::Parameter("THICKNESS", 20, "mm"), &edit, &lengths));
    EXPECT_EQ("20", edit.text());
    EXPECT_EQ("mm", lengths.currentText());
    // "C" is not among "m" and "mm", so the call reports failure, empties the edit and moves the
    // combo from index 1 back to 0.
    EXPECT_FALSE(showParameterInEdit(ZBL::Parameter("T", 20, "C"), &edit, &lengths));
    EXPECT_EQ("", edit.text());
    EXPECT_EQ(0, lengths.currentIndex());
}

TEST(HelperControls, ColoursTextsMemoMarginsAnchors) {
    // The first colour component lands in the lowest byte and the third in the highest used one,
    // giving 0x332211; the fourth, 0x44, is dropped.
    EXPECT_EQ(0x00332211u, toTColor(ZBL::Color(0x11, 0x22, 0x33, 0x44)));
    EXPECT_EQ("\xE4", utf8ToAnsi("\xC3\xA4"));
    EXPECT_EQ("\xC3\xA4", ansiToUtf8("\xE4"));

    QComboBox combo;
    combo.addItems({ "a", "b" });
    EXPECT_TRUE(selectComboItem(&combo, "b"));
    EXPECT_EQ(1, combo.currentIndex());
    // The match is case-sensitive, and a failed search leaves the current selection alone.
    EXPECT_FALSE(selectComboItem(&combo, "B"));
    EXPECT_EQ(1, combo.currentIndex());

    int start = -1, length = -1;
    // Lines count from 0 and each line break counts as two characters: (3 + 2) + (5 + 2) = 12 is
    // where the third line starts, and 7 is its own length.
    EXPECT_TRUE(memoSelection({ "abc", "defgh", "ijklmno" }, 2, 2, start, length));
    EXPECT_EQ(12, start);
    EXPECT_EQ(7, length);
    EXPECT_FALSE(memoSelection({ "abc" }, 1, 2, start, length));
    QPlainTextEdit memo;
    memo.setPlainText("abc\ndefgh\nijklmno");
    selectMemoLine(&memo, 2);
    EXPECT_EQ("ijklmno", memo.textCursor().selectedText());
    // Index 3 is past the last line; the last line remains selected.
    selectMemoLine(&memo, 3);
    EXPECT_EQ("ijklmno", memo.textCursor().selectedText());

    QWidget w;
    w.setProperty("controlMargins", QVariant::fromValue(QMargins(1, 2, 3, 4)));
    // With 7 only left and right change, to 9; top 2 and bottom 4 are kept.
    setDialogControlMargins(&w, 7);
    EXPECT_EQ(QMargins(9, 2, 9, 4), w.property("controlMargins").value<QMargins>());
    EXPECT_TRUE(w.property("alignWithMargins").toBool());
    // With 1 the top becomes 18. The sides are 9 from the call before, so the top is the only
    // visible change.
    setDialogControlMargins(&w, 1);
    EXPECT_EQ(QMargins(9, 18, 9, 4), w.property("controlMargins").value<QMargins>());
    setDialogControlAnchors(&w, 5);
    EXPECT_EQ(akLeft | akRight | akBottom, w.property("anchors").toInt());
    // After 9 the property still reads the same as after 5.
    setDialogControlAnchors(&w, 9);
    EXPECT_EQ(akLeft | akRight | akBottom, w.property("anchors").toInt());
}

TEST(HelperFiles, ListDirectory) {
    TempFolder tmp("listdir");
    tmp.write("x.f6", "");
    tmp.write("y.F6", "");
    tmp.write("z.txt", "");
    std::filesystem::create_directory(tmp.path() / "sub.f6");
    std::vector<ZBL::Path> entries{ ZBL::Path("kept") };
    // Mode 1 lists files only, so the folder sub.f6 is left out although its name matches. y.F6 is
    // missing because the extension is compared case-sensitively. Results are appended after
    // "kept", as bare names without the folder.
    EXPECT_EQ(0, listDirectory(ZBL::Path(tmp.str()), entries, "f6", 1));
    EXPECT_EQ((std::vector<ZBL::Path>{ ZBL::Path("kept"), ZBL::Path("x.f6") }), entries);
    entries.clear();
    // Extensions are separated by semicolons, and mode 3 returns folders and files together.
    EXPECT_EQ(0, listDirectory(ZBL::Path(tmp.str()), entries, "f6;txt", 3));
    EXPECT_EQ((std::vector<ZBL::Path>{ ZBL::Path("sub.f6"), ZBL::Path("x.f6"), ZBL::Path("z.txt") }), entries);
    entries.clear();
    // Mode 2 lists folders only.
    EXPECT_EQ(0, listDirectory(ZBL::Path(tmp.str()), entries, "", 2));
    EXPECT_EQ(std::vector<ZBL::Path>{ ZBL::Path("sub.f6") }, entries);
    // The return code tells the failures apart: 1 for a path that is a file, 3 for one that does
    // not exist.
    EXPECT_EQ(1, listDirectory(ZBL::Path(tmp.file("x.f6")), entries, "", 3));
    EXPECT_EQ(3, listDirectory(ZBL::Path(tmp.file("missing")), entries, "", 3));
}

using HelperDialogs = Services;

TEST_F(HelperDialogs, BrowseForFolderAndHelp) {
    ZBL::Path folder("stale");
    dialogs.cancel();
    // Cancelling also clears the output, so the old "stale" path cannot be mistaken for a choice.
    EXPECT_FALSE(browseForFolder(nullptr, "Choose", ZBL::Path("/tmp"), folder));
    EXPECT_FALSE(folder.isValid());
    dialogs.choose({ "/data/climate" });
    EXPECT_TRUE(browseForFolder(nullptr, "Choose", ZBL::Path("/tmp"), folder));
    EXPECT_EQ(ZBL::Path("/data/climate"), folder);
    // The cancelled call is recorded too, which is why the successful one has index 1.
    ASSERT_EQ(2u, dialogs.calls.size());
    EXPECT_EQ(FileDialogs::Kind::BrowseForFolder, dialogs.calls[1].first);
    EXPECT_EQ("Choose", dialogs.calls[1].second.title);
    EXPECT_EQ("/tmp", dialogs.calls[1].second.initialDir);

    // the help: keyword of the focused control, else of the form
    std::vector<std::pair<std::string, unsigned int>> shown;
    // The lambda refers to the local list shown, so the viewer must be replaced before that list
    // goes out of scope; the empty function set further down does this.
    ZBL::HtmlHelpA::setViewer([&](void *, const std::string & file, unsigned int command, std::uintptr_t) {
        shown.emplace_back(file, command);
        return std::intptr_t(7);
    });
    QWidget form;
    form.setProperty("helpKeyword", "DlgForm");
    QLineEdit * edit = new QLineEdit(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    edit->setFocus();
    bool callHelp = true;
    std::intptr_t handle = 0;
    // The focused edit has no keyword yet, so the form's is used. The call also resets callHelp
    // and stores the viewer's return value, 7, in handle.
    EXPECT_TRUE(showFormHelp(0, callHelp, handle, "/help", &form, true));
    EXPECT_FALSE(callHelp);
    EXPECT_EQ(7, handle);
    edit->setProperty("helpKeyword", "EdtValue");
    EXPECT_TRUE(showFormHelp(0, callHelp, handle, "/help", &form, true));
    EXPECT_TRUE(showFormHelp(1, callHelp, handle, "/help", &form, true));     // nothing for contents + keyword
    // An empty keyword still reaches the viewer, but with command 1 instead of a topic page.
    EXPECT_TRUE(showHelpKeyword("", handle, "/help", &form, true));
    // Four calls give three entries, since the one with command 1 returned true without reaching
    // the viewer.
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ("/help/DlgForm.htm", shown[0].first);
    EXPECT_EQ("/help/EdtValue.htm", shown[1].first);
    EXPECT_EQ(1u, shown[2].second);

    // With no viewer installed, opening fails: handle drops from 7 to 0 and a box names the help
    // folder, not the topic. The call still returns true.
    ZBL::HtmlHelpA::setViewer(ZBL::HtmlHelpA::ViewerFunction());
    boxes.answer(mrOk);
    EXPECT_TRUE(showHelpKeyword("Topic", handle, "/help", &form, true));
    EXPECT_EQ(0, handle);
    EXPECT_EQ(std::vector<std::string>{ "Unable to open help file '/help'!" }, boxTexts());
}

TEST(ValidatingDoubleEdit, HintsColoursAndValue) {
    Tfrm_validatingDoubleEdit frame;
    QLineEdit * edit = frame.findChild<QLineEdit *>("edt_1");
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ("0", edit->text());
    EXPECT_TRUE(frame.isValid());
    frame.validHint = "A thickness";
    frame.setMinValue(0, BoundedValueCheck::Inclusive, "");
    frame.setMaxValue(1, BoundedValueCheck::Inclusive, "");
    // The callbacks are attached after the limits are set, so both lists hold only what the edits
    // below cause.
    std::vector<std::string> invalid, changed;
    frame.OnInvalid = [&](Tfrm_validatingDoubleEdit &, const std::string & m) { invalid.push_back(m); };
    frame.OnTextChanged = [&](Tfrm_validatingDoubleEdit &, const std::string & t) { changed.push_back(t); };

    edit->setText("1.5");
    EXPECT_FALSE(frame.isValid());
    EXPECT_EQ("Value must be lower or equal than 1", frame.hint());
    EXPECT_EQ(QColor(255, 119, 119), baseColour(edit));
    // A number outside the limits is still stored; validity and value are tracked separately.
    EXPECT_EQ(1.5, frame.value());
    edit->setText("-0.5");
    EXPECT_EQ("Value must be higher or equal than 0", frame.hint());
    edit->setText("0.25");
    EXPECT_TRUE(frame.isValid());
    EXPECT_EQ("A thickness", frame.hint());
    EXPECT_EQ(QColor(255, 255, 255), baseColour(edit));
    edit->setText("0,5");
    EXPECT_FALSE(frame.isValid());
    EXPECT_EQ("Content doesn't represent a valid number.", frame.hint());
    // Text that cannot be parsed leaves the last parsed number, 0.25, in place.
    EXPECT_EQ(0.25, frame.value());
    EXPECT_EQ((std::vector<std::string>{ "Value must be lower or equal than 1", "Value must be higher or equal than 0",
                                         "Content doesn't represent a valid number." }),
              invalid);
    EXPECT_EQ((std::vector<std::string>{ "1.5", "-0.5", "0.25", "0,5" }), changed);

    // the stored value again: the invalid text and its colour stay
    EXPECT_TRUE(frame.setValue(0.25));
    EXPECT_TRUE(frame.isValid());
    EXPECT_EQ("0,5", edit->text());
    EXPECT_EQ(QColor(255, 119, 119), baseColour(edit));
    // a new value is shown and checked as text
    EXPECT_FALSE(frame.setValue(2));
    EXPECT_EQ("2", edit->text());
    EXPECT_EQ(QColor(255, 119, 119), baseColour(edit));

    // An exclusive limit refuses the limit itself, so 100 fails here where an inclusive maximum
    // would accept it.
    frame.setMaxValue(100, BoundedValueCheck::Exclusive, "");
    edit->setText("100");
    EXPECT_EQ("Value must be lower than 100", frame.hint());

    // The message is filled in on success too, but it becomes the hint only when the callback
    // returns false, as for 3.
    frame.OnValidate = [](Tfrm_validatingDoubleEdit &, double v, std::string & m) {
        m = "even numbers only";
        return static_cast<int>(v) % 2 == 0;
    };
    edit->setText("3");
    EXPECT_EQ("even numbers only", frame.hint());
    // -4 lies below the minimum of 0 and still passes: once OnValidate is set, it decides instead
    // of the limits.
    edit->setText("-4");
    EXPECT_TRUE(frame.isValid());

    frame.setEnabled(false);
    EXPECT_EQ(QColor(128, 128, 128), textColour(edit));
    frame.setEnabled(true);
    EXPECT_EQ(QColor(0, 0, 0), textColour(edit));
}

TEST(ValidatingDoubleEdit, EditingDoneOnEnterAndFocusLoss) {
    QWidget form;
    Tfrm_validatingDoubleEdit * frame = new Tfrm_validatingDoubleEdit(&form);
    QLineEdit * other = new QLineEdit(&form);
    other->move(0, 40);
    form.show();
    QApplication::setActiveWindow(&form);
    int done = 0;
    frame->OnEditingDone = [&](Tfrm_validatingDoubleEdit &) { ++done; };
    QLineEdit * edit = frame->edit();
    edit->setFocus();
    // Return reports the end of editing while the focus stays in the edit.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(1, done);
    // Leaving the edit reports once more, although the text has not changed since Return.
    other->setFocus();
    EXPECT_EQ(2, done);
    // The flag silences both triggers, so the count stays at 2.
    frame->editingDoneDisabled = true;
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    other->setFocus();
    EXPECT_EQ(2, done);
}

TEST(ComboListFrame, ModelTexts) {
    Tfrm_ComboList frame;
    ASSERT_NE(nullptr, frame.findChild<QComboBox *>("cbb_1"));
    // A std::string is taken as UTF-8, so the two bytes become one character; the QString overload
    // needs no conversion.
    frame.addItem(std::string("W\xC3\xA4rme"));
    frame.addItem(QString("Cold"));
    frame.setItemIndex(0);
    EXPECT_EQ("W\xC3\xA4rme", frame.utf8Text());
    EXPECT_EQ(QString::fromUtf8("W\xC3\xA4rme"), frame.text());
    EXPECT_EQ(1, frame.indexOf("Cold"));
    // The search is case-sensitive and gives -1 when nothing matches.
    EXPECT_EQ(-1, frame.indexOf("cold"));
    frame.clear();
    EXPECT_EQ(-1, frame.itemIndex());
}

using PathSelectionFrame = Services;

TEST_F(PathSelectionFrame, ColoursAndFolderDialog) {
    TempFolder tmp("pathsel");
    const std::string file = tmp.write("a.txt", "");
    Tfrm_pathSelection frame;
    int changes = 0;
    frame.OnPathChanged = [&](Tfrm_pathSelection &) { ++changes; };
    // The file exists but is not a folder, so the text turns red; the path is taken over and
    // reported all the same.
    frame.setPath(ZBL::Path(file));
    EXPECT_EQ(QColor(255, 0, 0), textColour(frame.edit()));
    EXPECT_EQ(1, changes);
    frame.setPath(ZBL::Path(tmp.str()));
    EXPECT_EQ(QColor(0, 0, 0), textColour(frame.edit()));
    EXPECT_EQ(ZBL::Path(tmp.str()), frame.path());
    frame.setEnabled(false);
    EXPECT_EQ(QColor(128, 128, 128), textColour(frame.edit()));
    // The frame must be enabled again before the clicks below, because click() does nothing on a
    // disabled button.
    frame.setEnabled(true);

    frame.setTitle("Results folder");
    // The choice is queued first because the dialog runs inside click().
    dialogs.choose({ "/somewhere/else" });
    frame.button()->click();
    EXPECT_EQ(ZBL::Path("/somewhere/else"), frame.path());
    EXPECT_EQ("/somewhere/else", frame.edit()->text().toStdString());
    // The chosen folder does not exist; it is accepted but shown in red.
    EXPECT_EQ(QColor(255, 0, 0), textColour(frame.edit()));
    EXPECT_EQ("Results folder", dialogs.calls.back().second.title);
    // The dialog opened at the path the frame held before the click.
    EXPECT_EQ(tmp.str(), dialogs.calls.back().second.initialDir);
    dialogs.cancel();
    frame.button()->click();
    // Cancelling keeps the frame's path, whereas browseForFolder itself clears its output.
    EXPECT_EQ(ZBL::Path("/somewhere/else"), frame.path());
}
