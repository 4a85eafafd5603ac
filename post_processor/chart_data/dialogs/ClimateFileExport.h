#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CLIMATEFILEEXPORT_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CLIMATEFILEEXPORT_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace kx_lib {
class DataManager;
}

/*! Writes time series of a chart window as climate files into one folder:
    the version-4 form (".cli", file type 0, with its usage) or the
    version-5 form (".ccd", file type 1), each named after its data set.
    Widget-free; the climate-file dialog (TClimaHeaderForm) asks for
    folder, type, usage and comment. */
class ClimateFileExport {
public:
    enum FileType { Cli = 0, Ccd = 1 };

    /*! What one write of several files did. */
    struct Result {
        std::vector<std::string> written;   ///< files written, in order
        std::vector<std::string> errors;    ///< one text per series that failed
    };

    /*! \a text when it names an existing folder, else "". */
    static std::string acceptedFolder(const std::string & text);

    /*! The file of the series named \a name in \a folder: the name's last
        part with its extension replaced by "cli" or "ccd". */
    static ZBL::Path targetFile(const ZBL::Path & folder, const std::string & name, int fileType);

    /*! "<n> file saved." */
    static std::string savedMessage(std::size_t count);

    /*! Writes every time series of \a ids found in \a store into
        \a folder (which must exist). A series that was written loses its
        "modified" mark; one that failed keeps it and its error text names
        the file. Ids of no time series are left out. */
    static Result write(kx_lib::DataManager & store, const std::vector<int> & ids, const ZBL::Path & folder,
                        int fileType, bool cyclic, const std::string & comment);
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CLIMATEFILEEXPORT_H
