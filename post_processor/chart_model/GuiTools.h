#ifndef POST_PROCESSOR_CHART_MODEL_GUITOOLS_H
#define POST_PROCESSOR_CHART_MODEL_GUITOOLS_H

#include <sstream>
#include <string>

#include "base/Path.h"
#include "platform/TColor.h"
#include "platform/gui/DrawingSurface.h"

/*! Small tools that the post-processor's windows share. The number text of
    tables is PLATFORM::formatValue and the folder dialog
    PLATFORM::browseForFolder; both serve the whole program. */

/*! Kinds of message dialogs, as the windows pass them. */
enum MsgDialogType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

/*! The default colour of chart series number \a n: a table of 50 colours,
    one fixed colour (112, 128, 144) from 50 on. */
PLATFORM::TColor seriesColor(unsigned int n);

/*! True when left <= x <= right and top <= y <= bottom. */
bool pointInRect(int x, int y, const PLATFORM::SurfaceRect & rect);

/*! Takes the first word off \a text and returns it: words are separated by
    white space; word and rest are trimmed; a blank text gives "" and "". */
std::string splitFirstWord(std::string & text);

/*! The folder of an existing file; any other path (empty, no file name,
    no existing file) is returned as it is. */
ZBL::Path folderOfPath(const ZBL::Path & path);

/*! A modal message box with an OK button (through GuiServices). */
void messageDialog(const std::string & caption, const std::string & text, int dialogType);
/*! Buttons "Yes" and "No"; returns mrYes or mrNo (0 when no box could be shown). */
int yesNoDialog(const std::string & caption, const std::string & text, int dialogType);
/*! Buttons "Yes", "No" and "Cancel"; mrYes, mrNo or mrCancel (0 when no box could be shown). */
int yesNoCancelDialog(const std::string & caption, const std::string & text, int dialogType);

/*! Appends the resource \a resourceName (a Qt resource path such as
    ":/palettes/Default.pal", or a name below \a module, e.g. module ":/kurvex"
    and name "Default.pal") to \a target and returns true. A missing
    resource appends "Cannot find Ressource in: " + \a moduleName +
    "\nbecause: " + the reason to \a errorText; one that cannot be read
    "Cannot load Ressource from: " likewise; an empty one gives false
    without text. Never throws. */
bool loadResourceText(std::ostringstream & target, const std::string & module, const std::string & moduleName,
                      const std::string & resourceName, std::string & errorText);

#endif // POST_PROCESSOR_CHART_MODEL_GUITOOLS_H
