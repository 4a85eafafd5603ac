#ifndef GUI_CLIMATEADDRULES_H
#define GUI_CLIMATEADDRULES_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "climate/ClimateConfig.h"

namespace MORVENA {

/*! The rules of adding a foreign climate file to the user climate
    database, without widgets: which configuration reads a file, the columns
    it reads, and the folder the converted files go to. */
class ClimateAddRules {
public:
    /*! The configuration for a file of \a extension: the first one with that
        extension, except for "dat" (shared by several formats), where, as
        for an extension no configuration has, the one named \a selectedName
        is taken. Null when there is none. */
    static const CCONF::ClimateConfig * chooseConfig(const std::vector<CCONF::ClimateConfig> & configs,
                                                     const std::string & extension, const std::string & selectedName);

    /*! The configuration named \a name, null for none. */
    static const CCONF::ClimateConfig * configNamed(const std::vector<CCONF::ClimateConfig> & configs,
                                                    const std::string & name);

    /*! One line per used column: its name padded to two more than the
        longest used name, then its unit. */
    static std::vector<std::string> columnLines(const CCONF::ClimateConfig & config);

    /*! The proposed output folder: \a root / "Converted" / the name of the
        configuration \a kind (when there is one), absolute. */
    static ZBL::Path proposedOutputDir(const ZBL::Path & root, const std::vector<CCONF::ClimateConfig> & configs,
                                       const std::string & kind);

    /*! The folder the files go to: \a outputDir / \a country / \a location,
        an empty text adding nothing. Country and location are names of one
        folder each: a separator, "." or ".." in them is refused (false,
        \a error says why), so that a name taken from a foreign file never
        leads out of the output folder. */
    static bool targetFolder(const ZBL::Path & outputDir, const std::string & country, const std::string & location,
                             ZBL::Path & target, std::string & error);
};

} // namespace MORVENA

#endif // GUI_CLIMATEADDRULES_H
