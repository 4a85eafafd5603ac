#ifndef GUI_CLIMATEFOLDERLISTING_H
#define GUI_CLIMATEFOLDERLISTING_H

#include <filesystem>
#include <string>
#include <vector>

namespace MORVENA {

/*! The entries of a folder as the climate tools walk them: sorted by name
    byte-wise, names starting with '.' hidden, and links to folders taken
    for files, so that a walk never leaves the tree and visits the same
    entries in the same order on every file system. */
class ClimateFolderListing {
public:
    struct Entry {
        std::string name;
        bool        folder;
    };

    /*! The visible entries of \a dir; none when it cannot be listed. */
    static std::vector<Entry> list(const std::filesystem::path & dir);

    /*! True when \a name ends in \a upperExtension (".CCD") in any case. */
    static bool hasExtension(const std::string & name, const char * upperExtension);
};

} // namespace MORVENA

#endif // GUI_CLIMATEFOLDERLISTING_H
