#ifndef GUI_MATERIALS_MATERIALIMPORTLIST_H
#define GUI_MATERIALS_MATERIALIMPORTLIST_H

#include <string>
#include <vector>

namespace MORVENA {

/*! The entries of the material import dialog: the hygrothermal, current
    materials with an English name found in the two database folders, and
    their ordering as a tree (alphabetical, or by category). */
class MaterialImportList {
public:
    /*! One listed material file. */
    struct MatData {
        std::string path;
        std::string name;
        std::string category;
        std::string producer;
        std::string productId;
        bool        user = false;
    };
    /*! One tree node: an entry (index into entries) or a category (-1)
        with its children. */
    struct Node {
        std::string         label;
        int                 entry = -1;
        std::vector<Node>   children;
    };

    std::vector<MatData> entries;

    /*! Empties the list and scans the program folder (database choice 0 or
        1) and the user folder (choice 0 or 2). */
    void refresh(int databaseChoice, const std::string & programFolder, const std::string & userFolder);
    /*! Appends the usable material files below \a folder; unreadable files
        are skipped silently. */
    void scanDirectory(const std::string & folder, bool user);
    /*! The tree of ordering 0 (alphabetical, byte-wise and stable, no
        categories) or 1 (by category, all levels sorted); empty otherwise. */
    std::vector<Node> tree(int ordering) const;
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALIMPORTLIST_H
