#ifndef GUI_MATERIALS_MATERIALFUNCTIONSEXPORT_H
#define GUI_MATERIALS_MATERIALFUNCTIONSEXPORT_H

#include <set>
#include <string>
#include <vector>

#include "base/Path.h"
#include "gui/materials/MaterialFunctionCurves.h"
#include "post_processor/data/DataManager.h"

namespace MORVENA {

class MaterialDescription;

/*! Writes sampled function curves of one material as version-5 result files,
    one per function ("<key>.out"), into the folder of the material inside
    "<project>.materials" beside the project file, through a data manager of
    its own (one time series per written curve). */
class MaterialFunctionsExport {
public:
    /*! Key of a function and the start of its failure message, in the
        order in which the export visits them. */
    struct ExportKey {
        const char * key;
        const char * failure;
    };
    static const std::vector<ExportKey> & exportOrder();

    /*! What create() did. */
    struct Result {
        bool        stopped = false;    ///< nothing was written: no material, no project or a path error
        std::string materialFolder;     ///< absolute folder of the files
        int         written = 0;
        std::vector<std::string> failures;  ///< one message per function that could not be written
    };

    /*! Stores the material (not owned), prepares it and samples its curves,
        the storage curves scaled to THETA_EFF. False (and no material) when
        the preparation fails. */
    bool setMaterial(MaterialDescription * material);
    const MaterialDescription * material() const { return m_material; }
    /*! False for a function the material does not take part in (its box is
        disabled). */
    bool enabled(const std::string & key) const { return m_enabled.count(key) != 0; }

    /*! Writes the functions of \a checked (keys) for the project file
        \a projectFile. Every message goes to the message handler as an
        error. Without material or project, and when the project's folder
        or name cannot be found or the export folder cannot be made, nothing
        is written (stopped). */
    Result create(const ZBL::Path & projectFile, const std::set<std::string> & checked);

    /*! Writes one curve; false with the reason in \a errorText. */
    bool writeFunctionFile(const std::string & key, const ZBL::Path & materialFolder, const std::string & projectName,
                           std::string & errorText);

    /*! The folder name of a display name: characters other than letters,
        digits, '_' and code 20 become '_'; tabs, blanks and '_' are
        removed from both ends. */
    static std::string safeFolderName(const std::string & name);

    /*! The box text of a finished export. */
    static std::string resultText(const Result & result, std::size_t checkedCount);

    MaterialFunctionCurves::CurveMap curves;
    kx_lib::DataManager dataManager;

private:
    MaterialDescription *   m_material = nullptr;
    std::set<std::string>   m_enabled;
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALFUNCTIONSEXPORT_H
