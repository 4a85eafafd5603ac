/*
 * Collects readable material files from up to two folders and arranges them as a tree for display.
 * refresh() fills entries through scanDirectory(), and tree() builds nodes that refer back to
 * entries by index. A tree therefore fits only the entries it was built from and has to be built
 * again after a refresh.
 */
#include "gui/materials/MaterialImportList.h"

#include <algorithm>

#include "base/Exception.h"
#include "gui/materials/MaterialFileScan.h"
#include "materials/Material.h"

namespace MORVENA {

void MaterialImportList::refresh(int databaseChoice, const std::string & programFolder,
                                 const std::string & userFolder)
{
    entries.clear();
    if (databaseChoice == 0 || databaseChoice == 1)
        scanDirectory(programFolder, false);
    // The user folder comes second, so for equal names the stable sorting in tree() keeps program
    // materials ahead of user ones.
    if (databaseChoice == 0 || databaseChoice == 2)
        scanDirectory(userFolder, true);
}

void MaterialImportList::scanDirectory(const std::string & folder, bool user) {
    MaterialFileScan::scan(folder, [&](const std::string & path) {
        MM::Material m;
        try {
            m.read(ZBL::Path(path));
        }
        catch (ZBL::Exception &) {
            return;
        }
        const std::string name = m.m_identification.name.string("en", false);
        // A readable file is still dropped if its material refers to another one to use instead,
        // or has no English name to serve as tree label.
        if (!m.usableForHygrothermal() || m.m_identification.useInstead != 0 || name.empty())
            return;
        MatData d;
        d.path = path;
        d.name = name;
        d.category = m.m_identification.category.ids[0] == 0 ? std::string("Additional Materials")
                                                             : m.m_identification.category.name("en");
        d.producer = m.m_identification.producer.string("en", false);
        d.productId = m.m_identification.productId.string("en", false);
        d.user = user;
        entries.push_back(d);
    });
}

namespace {

// Sorts this level, then the children of each node; a leaf ends the recursion with its empty list.
void sortNodes(std::vector<MaterialImportList::Node> & nodes) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const MaterialImportList::Node & a, const MaterialImportList::Node & b) {
                         return a.label < b.label;
                     });
    for (MaterialImportList::Node & n : nodes)
        sortNodes(n.children);
}

} // namespace

std::vector<MaterialImportList::Node> MaterialImportList::tree(int ordering) const {
    std::vector<Node> nodes;
    if (ordering == 0) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            nodes.push_back(Node{entries[i].name, static_cast<int>(i), {}});
        std::stable_sort(nodes.begin(), nodes.end(), [](const Node & a, const Node & b) { return a.label < b.label; });
    }
    else if (ordering == 1) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto cat = std::find_if(nodes.begin(), nodes.end(),
                                    [&](const Node & n) { return n.label == entries[i].category; });
            if (cat == nodes.end()) {
                nodes.push_back(Node{entries[i].category, -1, {}});
                // push_back may move the nodes and invalidate cat, so it is set to the new last
                // node before use.
                cat = nodes.end() - 1;
            }
            cat->children.push_back(Node{entries[i].name, static_cast<int>(i), {}});
        }
        sortNodes(nodes);
    }
    return nodes;
}

} // namespace MORVENA
