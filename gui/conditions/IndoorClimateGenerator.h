#ifndef GUI_INDOORCLIMATEGENERATOR_H
#define GUI_INDOORCLIMATEGENERATOR_H

#include <functional>
#include <string>

#include "base/Path.h"

namespace MORVENA {

class MorProject;
class UndoListManager;
class UndoListViewHooks;

/*! The indoor climate from the outside generator library ("Aerogen.dll" of
    the installation folder, "libAerogen.so" here): the library shows its
    dialog and writes a temperature and a humidity file; they become two
    climate conditions and two boundary conditions (heat and vapour transfer
    to the indoor climate), each appended with its own undo step. Errors go
    to the message handler with the function id of the view's command. */
class IndoorClimateGenerator {
public:
    /*! \a listHooks are handed to the undo actions; \a undo may be null. */
    IndoorClimateGenerator(UndoListViewHooks & listHooks, UndoListManager * undo);

    /*! Runs the library of \a installDir with the climate folder
        \a climateFolder and turns its files into conditions of \a project.
        \a setEnabled switches the command off for the time of the run.
        True when the conditions were created. */
    bool run(MorProject & project, const ZBL::Path & installDir, const ZBL::Path & climateFolder,
             const std::function<void(bool)> & setEnabled);

    /*! The four conditions from the two files (both exist); the project is
        marked modified once. */
    void createConditions(MorProject & project, const ZBL::Path & temperatureFile, const ZBL::Path & humidityFile);

    /*! The error text for missing files, empty when both exist. */
    static std::string missingFilesText(const ZBL::Path & temperatureFile, const ZBL::Path & humidityFile);

    static const char * const FUNCTION_ID;  ///< "TMorConditionsForm::act_createIndoorClimateExecute"

private:
    UndoListViewHooks & m_listHooks;
    UndoListManager *   m_undo;
};

} // namespace MORVENA

#endif // GUI_INDOORCLIMATEGENERATOR_H
