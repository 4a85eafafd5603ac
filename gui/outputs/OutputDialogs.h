#ifndef GUI_OUTPUTDIALOGS_H
#define GUI_OUTPUTDIALOGS_H

#include <cstddef>
#include <string>

namespace MORVENA {

class MorOutputFile;
class MorOutputFormat;
class MorOutputGrid;

/*! The dialogs the outputs view opens. The file, new-format and new-grid
    dialogs work on the caller's working copy and return true on OK (the
    copy then holding the result); they leave the project's lists of the
    definition alone (the file dialog may add formats and grids of its own).
    The edits of a project format or grid write it in place. The program's
    forms serve until tests install fakes. */
class OutputDialogs {
public:
    virtual ~OutputDialogs() = default;

    /*! The output file dialog on \a file; \a keepFileName for an existing
        definition (its name does not follow the chosen format). */
    virtual bool editOutputFile(MorOutputFile & file, bool keepFileName) = 0;
    /*! The format dialog on a new \a format. */
    virtual bool newFormat(MorOutputFormat & format) = 0;
    /*! The format dialog on the project's format at \a index, written back
        on OK; false only when the user declined carrying a new name into
        the output files. */
    virtual bool editFormat(std::size_t index) = 0;
    /*! The grid dialog on a new \a grid. */
    virtual bool newGrid(MorOutputGrid & grid) = 0;
    /*! As editFormat() for the grid at \a index. */
    virtual bool editGrid(std::size_t index) = 0;
    /*! The output wizard. */
    virtual void runWizard() = 0;
    /*! The global time-unit dialog, which sets the unit of every format on
        OK; \a unit is then the chosen unit's name. */
    virtual bool selectTimeUnit(std::string & unit) = 0;

    /*! The installed dialogs; until some are installed, the program's. */
    static OutputDialogs & instance();
    /*! Installs \a dialogs (not owned; null restores the program's). */
    static void setInstance(OutputDialogs * dialogs);
};

} // namespace MORVENA

#endif // GUI_OUTPUTDIALOGS_H
