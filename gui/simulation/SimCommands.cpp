/*
 * Runs the modal dialogs that edit a project, with the form objects holding the working copy. Each
 * editing command loads its form from the project just before showing it and writes back only
 * after mrOk, so a cancelled dialog leaves the project as it was. Loading each time matters
 * because the forms are shared objects reached through global pointers and could still hold values
 * of an earlier call. The write-back comes before setModified().
 */
#include "gui/simulation/SimCommands.h"

#include "gui/common/SimServices.h"
#include "gui/simulation/TMorPollutantOptionsForm.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "gui/simulation/TMorSaltOptionsForm.h"
#include "gui/simulation/TMorSaltSolutionsForm.h"
#include "gui/simulation/TMorSimSetupForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "gui/simulation/TMorSolverSetupForm.h"
#include "gui/simulation/TMorWallsForm.h"
#include "model/MorProject.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

bool SimCommands::editWalls(MorProject * project) {
    if (project == nullptr || MorWallsForm == nullptr)
        return false;
    // The form's walls member does the transfer both ways: load() fills it from the conditions,
    // apply() writes the result into them.
    MorWallsForm->walls.load(project->conditions);
    if (SimServices::runner().run(*MorWallsForm) != PLATFORM::mrOk)
        return false;
    MorWallsForm->walls.apply(project->conditions);
    project->setModified(true);
    return true;
}

bool SimCommands::editSolutions(MorProject * project) {
    if (project == nullptr || MorSaltSolutionsForm == nullptr)
        return false;
    // Only the solution definitions travel, so the other conditions cannot change here.
    MorSaltSolutionsForm->definitions = project->conditions.solutionDefinitions;
    if (SimServices::runner().run(*MorSaltSolutionsForm) != PLATFORM::mrOk)
        return false;
    project->conditions.solutionDefinitions = MorSaltSolutionsForm->definitions;
    project->setModified(true);
    return true;
}

bool SimCommands::simulationSettings(MorProject * project) {
    if (project == nullptr || MorSimSetupForm == nullptr)
        return false;
    // This dialog edits two parts of the project; both must be loaded and both taken back, or the
    // edits of one would be lost.
    MorSimSetupForm->initSettings = project->init;
    MorSimSetupForm->conditions = project->conditions;
    if (SimServices::runner().run(*MorSimSetupForm) != PLATFORM::mrOk)
        return false;
    project->init = MorSimSetupForm->initSettings;
    project->conditions = MorSimSetupForm->conditions;
    project->setModified(true);
    return true;
}

bool SimCommands::solverSettings(MorProject * project) {
    if (project == nullptr || MorSolverSetupForm == nullptr)
        return false;
    MorSolverSetupForm->initSettings = project->init;
    if (SimServices::runner().run(*MorSolverSetupForm) != PLATFORM::mrOk)
        return false;
    // Replaces the whole init, including the salt settings that saltOptions() edits. A working
    // copy not freshly loaded would overwrite them with old values.
    project->init = MorSolverSetupForm->initSettings;
    project->setModified(true);
    return true;
}

bool SimCommands::pollutantOptions(MorProject * project) {
    if (project == nullptr || MorPollutantOptionsForm == nullptr)
        return false;
    // execute() takes the settings and returns the modal result itself, so the runner is not
    // called here; init() then hands out the edited settings.
    if (MorPollutantOptionsForm->execute(project->init) != PLATFORM::mrOk)
        return false;
    project->init = MorPollutantOptionsForm->init();
    project->setModified(true);
    return true;
}

bool SimCommands::saltOptions(MorProject * project) {
    if (project == nullptr || MorSaltOptionsForm == nullptr)
        return false;
    MorSaltOptionsForm->settings = project->init.saltSettings;
    if (SimServices::runner().run(*MorSaltOptionsForm) != PLATFORM::mrOk)
        return false;
    // Writes back the salt settings alone and leaves the rest of init untouched.
    project->init.saltSettings = MorSaltOptionsForm->settings;
    project->setModified(true);
    return true;
}

void SimCommands::runSimulation(MorProject * project) {
    // An existing run monitor form counts as a run in progress and blocks a second start. The
    // project is only tested for null, not handed to the dialog here.
    if (project == nullptr || MorSimStartForm == nullptr || MorRunMonitorForm != nullptr)
        return;
    SimServices::runner().run(*MorSimStartForm);
}

} // namespace MORVENA
