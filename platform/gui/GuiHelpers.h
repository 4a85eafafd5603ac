#ifndef PLATFORM_GUI_GUIHELPERS_H
#define PLATFORM_GUI_GUIHELPERS_H

#include <cstdint>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/Path.h"
#include "platform/TColor.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ZBL {
class Color;
class Parameter;
}

/*! Helpers that the dialogs and views of both programs share: unit lists and
    physical values in edits, numbers typed by the user, texts, colours,
    margins and anchors of controls, the folder dialog, directory listings
    and the help. Error messages are modal error boxes of
    GuiServices::messageBoxes(). GUI thread only. */
namespace PLATFORM {

// --- units and physical values ----------------------------------------------

/*! Replaces \a list by the names of all units of the group of \a unitName
    (the unit itself included, in the order of the unit list) and returns
    their number; 0 (list unchanged) for a name that is no unit. */
int fillUnitList(const std::string & unitName, QStringList & list);

/*! fillUnitList() into the combo's entries; for a name that is no unit the
    entries become that one name. The selection is not changed. */
void fillUnitCombo(const std::string & unitName, QComboBox * combo);

/*! Shows a parameter for editing: the label (when given) shows
    \a labelText; a named parameter's value appears in the edit; the combo
    offers the units of \a defaultUnit's group and selects the parameter's
    unit (else \a defaultUnit; std::runtime_error "[fillEditLine]  Error
    filling the unit list combo: got default unit '<d>'!" when that is
    missing too). With \a baseUnitOnly the combo offers only the base unit
    of \a defaultUnit and the edit shows the value in that unit, so that
    reading it back with the combo's unit keeps the value. A default unit
    that is no unit throws ZBL::Exception. */
void fillEditLine(const std::string & labelText, const ZBL::Parameter & p, QLabel * label, QLineEdit * edit,
                  QComboBox * combo, const char * defaultUnit, bool baseUnitOnly);

/*! Enables edit and combo; shows a named parameter with a defined unit
    that the combo offers in its own unit (true); otherwise empties the edit
    and selects the combo's first entry (false). */
bool showParameterInEdit(const ZBL::Parameter & p, QLineEdit * edit, QComboBox * combo);

// --- numbers typed by the user ----------------------------------------------

/*! An empty text: "Please enter a value!"; a text that is no number with
    either separator: "'<text>' is not a valid number. Please enter a
    numeric value!"; false after either message. */
bool readDouble(const std::string & text, double & value);

/*! readDouble() on the edit's text; the edit gets the focus on failure. */
bool readEditDouble(QLineEdit * edit, double & value);

/*! readDouble() on the edit's text; a number below 0 (or 0 with
    \a strictlyPositive) gives "Please enter a positive value!". The edit
    gets the focus on failure. */
bool readEditPositiveDouble(QLineEdit * edit, double & value, bool strictlyPositive);

// --- texts, colours and controls --------------------------------------------

/*! The colour's 0x00BBGGRR value. */
TColor toTColor(const ZBL::Color & color);

/*! UTF-8 text to the ANSI code page (Windows-1252) and back; a text that
    cannot be converted throws ZBL::Exception. */
std::string utf8ToAnsi(const std::string & text);
std::string ansiToUtf8(const std::string & text);

/*! Selects the entry equal to \a text; false (selection unchanged) when
    there is none. */
bool selectComboItem(QComboBox * combo, const QString & text);

/*! Start and length of line \a index in a text of \a lines, each line
    break counting \a lineBreakLength characters; false when there is no
    such line. */
bool memoSelection(const QStringList & lines, int index, int lineBreakLength, int & start, int & length);

/*! Selects line \a index of the memo; nothing when it has no such line. */
void selectMemoLine(QPlainTextEdit * memo, int index);

/*! Margins of a dialog control (the property "controlMargins", a QMargins,
    and "alignWithMargins" true): left and right 9; top and bottom by
    style: 0: 18/9, 1: 18/4, 2: 4/4, 3: 4/9, 4: 6/6, other: unchanged. */
void setDialogControlMargins(QWidget * control, int style);

/*! Anchor bits of controls (the property "anchors"). */
enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

/*! Anchors of a dialog control: 0 left-top, 1 right-top, 2 left-bottom,
    3 right-bottom, 4 left-right-top, 5 left-right-bottom, other: unchanged. */
void setDialogControlAnchors(QWidget * control, int style);

// --- operating system ---------------------------------------------------------

/*! The folder dialog with \a title, starting at \a startFolder; true with
    the chosen folder in \a folder, false (folder emptied) when cancelled. */
bool browseForFolder(QWidget * owner, const std::string & title, const ZBL::Path & startFolder, ZBL::Path & folder);

/*! Appends the names in \a directory to \a entries: files (kinds bit 1),
    folders (bit 2); with a non-empty \a extensions (";"-separated, without
    dots) only names whose extension is one of them (case matters). Names
    in ascending order. Returns 0; 1 when \a directory is a file, 3 when it
    does not exist or cannot be read. */
int listDirectory(const ZBL::Path & directory, std::vector<ZBL::Path> & entries, const std::string & extensions,
                  int kinds);

// --- help ------------------------------------------------------------------------

/*! The handle of the last help window (0: none). */
extern std::intptr_t helpWindowHandle;

/*! The help of a form (F1): the help keyword (widget property
    "helpKeyword") of the focused control, else of the form. Without a
    keyword the contents of \a helpFile open; with one and \a command 1
    nothing happens; otherwise its topic page. "Unable to open help file
    '<file>'!" when no viewer answers. \a callHelp becomes false. True. */
bool showFormHelp(unsigned short command, bool & callHelp, std::intptr_t & handle, const std::string & helpFile,
                  QWidget * form, bool ownedByForm);

/*! The help of a "Help" button: the contents for an empty keyword, else the
    keyword's topic; the same error box. True. */
bool showHelpKeyword(const std::string & keyword, std::intptr_t & handle, const std::string & helpFile,
                     QWidget * form, bool ownedByForm);

/*! Asks the help viewer to close its windows. */
void closeAllHelpWindows();

} // namespace PLATFORM

#endif // PLATFORM_GUI_GUIHELPERS_H
