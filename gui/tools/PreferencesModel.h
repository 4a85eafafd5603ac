#ifndef GUI_PREFERENCESMODEL_H
#define GUI_PREFERENCESMODEL_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class MorConfig;
class MorProject;
class MorvenaGUIMsgReceiver;

/*! What the preferences dialog edits: the six database directories of the
    settings and of the open project, the text editor, the indoor-climate
    spreadsheet, the verbosity level and the data check before a solver
    start. Loaded from the settings and the project, checked and applied at
    the end; nothing changes before apply(). */
class PreferencesModel {
public:
    /*! One kind of database directory, in the order of checking and
        applying. */
    struct Kind {
        int             placeholder;    ///< PathPlaceholders index
        const char *    page;           ///< page of the dialog
        const char *    group;          ///< group caption
        const char *    globalTitle;    ///< folder dialog title of the global frame
        const char *    projectTitle;   ///< folder dialog title of the project frame
        const char *    question;       ///< asked when the global folder does not exist
    };
    static const int NUM_KINDS = 6;
    static const std::vector<Kind> & kinds();

    /*! Takes the values of \a config and, when not null, \a project. */
    void load(const MorConfig & config, const MorProject * project);

    /*! Whether the copy button of \a kind shows: global and project path
        texts differ. */
    bool copyButtonVisible(int kind) const;
    /*! The copy button: the global path of \a kind becomes the project's. */
    void copyGlobalToProject(int kind);

    /*! The questions about missing global folders, in kind order; the kind
        whose question was not answered Yes (the dialog shows it), or -1
        when all were. */
    int confirm(PLATFORM::MessageBoxes & boxes) const;

    /*! Applies everything to \a config and, when not null, \a project (its
        changed directories mark it modified) and the running message
        receiver \a receiver (verbosity level). */
    void apply(MorConfig & config, MorProject * project, MorvenaGUIMsgReceiver * receiver) const;

    /*! \a level limited to 1 ... 6. */
    static int boundedVerbosity(int level);

    ZBL::Path   global[NUM_KINDS];
    ZBL::Path   project[NUM_KINDS];
    bool        projectOpen = false;
    bool        useSystemEditor = true; ///< the program registered for ".txt" files
    std::string textEditor;
    std::string indoorClimateExcel;
    int         verbosityLevel = 1;
    bool        checkDataAtSolverStart = true;
};

} // namespace MORVENA

#endif // GUI_PREFERENCESMODEL_H
