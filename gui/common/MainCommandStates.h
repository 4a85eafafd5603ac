#ifndef GUI_MAINCOMMANDSTATES_H
#define GUI_MAINCOMMANDSTATES_H

#include <map>
#include <string>
#include <vector>

namespace MORVENA {

class MorProject;
class UndoListManager;

/*! The main window's caption and the enabled state and hints of the commands
    that depend on the open project and the undo lists. Commands are named by
    their action names ("ActionFileSave"). */
class MainCommandStates {
public:
    /*! The program name of the captions. */
    static const char * const PROGRAM_TITLE;

    /*! The states for \a project (null: none open) and \a undo (null: no
        undo list). */
    static MainCommandStates of(const MorProject * project, const UndoListManager * undo);

    /*! "Morvena 5 - [no project loaded]", "Morvena 5 - [New project]" or
        "Morvena 5 - [<absolute path>]" with " *" for a modified project with
        a file. */
    static std::string titleFor(const MorProject * project);

    /*! The commands that are enabled exactly when a project is open. */
    static const std::vector<std::string> & projectCommands();
    /*! The ten View commands among them. */
    static const std::vector<std::string> & viewCommands();

    /*! Enabled state of \a action; false for a command not handled here. */
    bool isEnabled(const std::string & action) const;

    std::string                 caption;
    std::map<std::string, bool> enabled;    ///< every command handled here
    std::string                 undoHint;   ///< "Undo: '<description>'" or ""
    std::string                 redoHint;   ///< "Redo: '<description>'" or ""
};

} // namespace MORVENA

#endif // GUI_MAINCOMMANDSTATES_H
