#ifndef GUI_SMALLDIALOGRULES_H
#define GUI_SMALLDIALOGRULES_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace MORVENA {

class MorConfig;
class MorProject;

/*! What the small application dialogs decide, without their widgets: the
    new-version text, the splash picture, the global output time unit, the
    notices that can be switched off and the update-check choice. */
class SmallDialogRules {
public:
    /*! The lines of the new-version information: "Thanks for
        installing/upgrading Morvena 5, version 5.9.6", as many '-' as that
        line is long, an empty line; then the lines of "upgrade_info.txt" of
        \a installDir and, when "new_features_5.9.6.txt" is there, an empty
        line and its lines (both read as 8-bit text; a missing file is
        skipped). */
    static std::vector<std::string> newVersionLines(const ZBL::Path & installDir);

    /*! The splash picture for a random number: "KEVRA_SPLASHPICTURE" when
        its remainder by 50 is 1, else "MORVENA_SPLASHPICTURE". */
    static const char * splashPicture(int random);
    /*! "Version 5.9.6". */
    static std::string splashVersionText();

    /*! The units of the time-unit dialog, "d" being the one selected at first. */
    static const std::vector<std::string> & timeUnits();
    /*! Gives every output format of \a project the time unit \a unitName;
        false (nothing changed) without a project or for a name that is no
        unit. */
    static bool applyTimeUnit(MorProject * project, const std::string & unitName);

    /*! The text of notice \a index (0 to 2); "" for another index. */
    static const char * noticeText(int index);
    /*! Whether notice \a index is still shown. */
    static bool noticeShown(const MorConfig & config, int index);
    /*! The notice was closed with "Do not show this info again" checked or not. */
    static void noticeClosed(MorConfig & config, int index, bool hideChecked);

    /*! The start state of "Automatically check for updates every month":
        checked for 0 and 1, unchecked for 2, \a current for other values. */
    static bool updateCheckBoxState(int automaticUpdateChecks, bool current);
    /*! The setting after the dialog: 1 when the box is checked, else 2. */
    static int automaticUpdateChecksAfter(bool checked);
};

} // namespace MORVENA

#endif // GUI_SMALLDIALOGRULES_H
