#ifndef GUI_EXAMPLECATALOG_H
#define GUI_EXAMPLECATALOG_H

#include <functional>
#include <string>
#include <vector>

#include "base/Path.h"

namespace MORVENA {

/*! One entry of the examples tree: a folder with entries below it, or a
    project file. */
struct ExampleEntry {
    bool                        folder = false;
    std::string                 caption;    ///< display name
    std::string                 hint;       ///< "This is a great example." for a readable project
    std::string                 path;       ///< absolute path of a project file ('/' separators)
    std::vector<ExampleEntry>   children;   ///< of a folder, never empty
};

/*! The example projects of a folder as the "Examples" menu and the
    new-project dialog show them: one entry per sub-folder that holds a
    project file somewhere below it, one per file with the extension ".qpj"
    (exactly; hidden files are skipped). Entries come in name order. */
class ExampleCatalog {
public:
    /*! How the reading of one example ended: a message for the error box of
        an example that throws. */
    typedef std::function<void(const std::string & message)> ErrorReport;

    /*! The display name of a folder: a numbering prefix ending in the first
        '_' at index 2 or 3 is dropped ("01_Basic_walls" gives "Basic walls",
        "1_Walls" and "0001_A" keep theirs), every further '_' becomes a
        blank. */
    static std::string caption(const std::string & folderName);

    /*! The tree below \a folder (empty when it is missing). With
        \a readProjects every project is read: an unreadable one is captioned
        "<name> (?)", one whose reading throws gets an empty caption after
        \a report got "This example creats an error while reading.\n" and the
        error's text. \a programPath is handed to the reader. Without it the
        captions are the file names. */
    static std::vector<ExampleEntry> scan(const ZBL::Path & folder, bool readProjects,
                                          const std::string & programPath = std::string(),
                                          const ErrorReport & report = ErrorReport());
};

} // namespace MORVENA

#endif // GUI_EXAMPLECATALOG_H
