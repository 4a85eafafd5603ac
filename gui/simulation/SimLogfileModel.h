#ifndef GUI_SIMLOGFILEMODEL_H
#define GUI_SIMLOGFILEMODEL_H

#include <string>

#include "base/Path.h"

namespace MORVENA {

/*! Which log files the log viewer shows, without widgets. */
class SimLogfileModel {
public:
    enum log_t { SCREEN_OUTPUT, CVODE_MONITORS };

    /*! The text shown for a missing file. */
    static const char * const NOT_AVAILABLE;

    /*! The log of a run of the project \a projectFile: the whole path with
        ".output" or ".cvode_monitors" appended, as the runs write them. */
    static ZBL::Path runLogFile(const ZBL::Path & projectFile, log_t kind);

    /*! The lines of \a file joined with line feeds (line ends CR LF taken as
        LF); false when it cannot be read. */
    static bool readText(const ZBL::Path & file, std::string & text);
};

} // namespace MORVENA

#endif // GUI_SIMLOGFILEMODEL_H
