#ifndef GUI_CLIMATEIMPORT_H
#define GUI_CLIMATEIMPORT_H

#include <map>
#include <string>
#include <vector>

#include "base/Path.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorSelection.h"
#include "model/MorWallData.h"
#include "model/PathPlaceholders.h"

namespace MORVENA {

class MorProject;

/*! One folder of the climate location tree. */
struct ClimateTreeNode {
    std::string                     text;       ///< display name
    ZBL::Path                       location;   ///< the folder when it holds climate files, else empty
    bool                            user = false;   ///< below the user climate directory (drawn blue)
    std::vector<ClimateTreeNode>    children;
};

/*! Climate quantity -> ".ccd" file of a location. */
typedef std::map<int, ZBL::Path> ClimateFileMap;

/*! What one import run reads from its dialog. */
struct ClimateImportInputs {
    std::string insideTemperature = "20 C";
    std::string insideHumidity = "50 %";
    bool        inside[2] = { true, true };     ///< "Heat conduction", "Vapor diffusion"
    bool        outside[5] = { true, true, false, false, false };   ///< heat, vapour, short wave, long wave, rain
    std::string locationName;                   ///< the selected node's text
    ZBL::Path   folder;                         ///< the location folder
    bool        inClimateDatabase = true;       ///< else the user climate directory
};

/*! The objects one import adds to the project. */
struct ClimateImportResult {
    std::vector<MorClimateCond>     climateConditions;
    std::vector<MorBoundaryCond>    boundaryConditions;
    std::vector<MorWallData>        walls;
};

/*! The climate import without widgets: the scan of the climate directories,
    the quantities of a location's files, the conditions an import creates,
    their assignments to a one-dimensional construction and the merge into
    the project. Folder listings are sorted by name byte-wise, names starting
    with '.' are hidden, and links to folders are not followed, so that the
    first and last file of a folder are the same on every file system.
    Messages and questions go through the program's message boxes. */
class ClimateImport {
public:
    /*! The items of the outside list, in list order. */
    static const char * const OUTSIDE_ITEMS[5];

    /*! "DE - Essen" -> "Essen": a name whose first '-' is its fourth
        character is shown from its sixth character on. */
    static std::string displayName(const std::string & folderName);

    /*! The folders below \a root that lead to climate data. A folder is a
        location when it directly holds a ".ccd" or ".cli" file; its listing
        stops at its first climate file. */
    static std::vector<ClimateTreeNode> scan(const ZBL::Path & root, bool user);

    /*! The tree of both roots (an empty root is skipped). */
    static std::vector<ClimateTreeNode> tree(const ZBL::Path & climateDir, const ZBL::Path & userClimateDir);

    /*! The quantity of every ".ccd" file directly in \a dir, read from its
        first data line; of two files of one quantity the last listed wins.
        Unknown quantities are reported as warnings and left out. */
    static ClimateFileMap conditionClimateMap(const ZBL::Path & dir);

    /*! Which outside items the location's files allow, in list order. */
    static std::vector<bool> outsideOffered(const ClimateFileMap & files);

    /*! Builds the conditions of one import into \a result (cleared first).
        False after an error message or a refused question; \a insideInvalid
        then tells whether an inside value was at fault. The climate
        conditions that the interior boundary conditions name are kept even
        when no exterior condition uses their type. */
    static bool createConditions(const ClimateImportInputs & in, const ClimateFileMap & files,
                                 const MorProject & project, const PathPlaceholders & placeholders,
                                 ClimateImportResult & result, bool * insideInvalid = nullptr);

    /*! One assignment per boundary condition on a construction of \a nx
        columns and \a ny rows: interior ones ("Inside:" in the name) on the
        left (top) side when \a insideLeft, exterior ones on the other. */
    static std::vector<MorSelection> createAssignments(const std::vector<MorBoundaryCond> & conditions, std::size_t nx,
                                                       std::size_t ny, bool insideLeft);

    /*! Puts the result into \a project: objects of an existing name replace
        that object in its place, others are appended; with \a assignments
        their records replace those of the same boundary condition. */
    static void merge(MorProject & project, const ClimateImportResult & result,
                      const std::vector<MorSelection> * assignments);

    /*! The summary box's text. */
    static std::string summary(const std::string & location, const ClimateImportResult & result, bool assigned);
};

} // namespace MORVENA

#endif // GUI_CLIMATEIMPORT_H
