#ifndef TESTS_GUI_PROGRAM_PICTURES_PROGRAMPICTURES_H
#define TESTS_GUI_PROGRAM_PICTURES_PROGRAMPICTURES_H

// The picture sets of the whole program under a virtual X server, one
// function each. Each takes the program's arguments without the set's name:
// examples folder, project file name (not for the material editor's set),
// folder of the pictures; it answers the exit code (0 when every picture of
// the set was written).

int constructionScreens(int argc, char ** argv);
int conditionsScreens(int argc, char ** argv);
int conditionScreens(int argc, char ** argv);
int outputScreens(int argc, char ** argv);
int outputsViewScreens(int argc, char ** argv);
int toolScreens(int argc, char ** argv);
int climateScreens(int argc, char ** argv);
int materialsViewScreens(int argc, char ** argv);
int packageScreens(int argc, char ** argv);
int materialScreens(int argc, char ** argv);
/*! Not pictures alone: the window arrangements under a window manager. */
int layoutScreens(int argc, char ** argv);
/*! Not pictures alone: where the run monitor stands under a window manager. */
int frameScreens(int argc, char ** argv);
/*! Not a picture set: checks pictures written by another program. */
int checkPictures(int argc, char ** argv);

#endif // TESTS_GUI_PROGRAM_PICTURES_PROGRAMPICTURES_H
