#ifndef GUI_SIMCOMMANDS_H
#define GUI_SIMCOMMANDS_H

namespace MORVENA {

class MorProject;

/*! The main window's commands of walls, solutions and the simulation
    dialogs: each copies its part of \a project into its dialog, shows it
    modally and, on OK, copies it back and marks the project modified.
    Each returns whether the project was changed; nothing happens without a
    project or a dialog. */
class SimCommands {
public:
    static bool editWalls(MorProject * project);
    static bool editSolutions(MorProject * project);
    static bool simulationSettings(MorProject * project);
    static bool solverSettings(MorProject * project);
    static bool pollutantOptions(MorProject * project);
    static bool saltOptions(MorProject * project);
    /*! Shows the start dialog; nothing while a run is going. */
    static void runSimulation(MorProject * project);
};

} // namespace MORVENA

#endif // GUI_SIMCOMMANDS_H
