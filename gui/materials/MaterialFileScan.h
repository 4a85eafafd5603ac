#ifndef GUI_MATERIALS_MATERIALFILESCAN_H
#define GUI_MATERIALS_MATERIALFILESCAN_H

#include <functional>
#include <string>

namespace MORVENA {

/*! The search for material files below a database folder, shared by the
    database browser and the import dialog: every file with the extension
    ".mat", ".q6m" or ".m6" (case-sensitive) in the folder and its
    sub-folders at any depth. Folders whose name begins with '.' are not
    searched, links to folders are not followed (a link to a parent would
    never end), and a hidden file (a name beginning with '.') is left out
    unless it is also read-only. */
class MaterialFileScan {
public:
    /*! Calls \a found with the path of every material file, in the order
        of a sorted walk (names compared byte-wise). False when \a folder
        is not an existing folder. */
    static bool scan(const std::string & folder, const std::function<void(const std::string & path)> & found);
    /*! True for the extensions ".mat", ".q6m" and ".m6". */
    static bool isMaterialFileName(const std::string & name);
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALFILESCAN_H
