#ifndef TESTS_GUI_MATERIALS_MATERIALFIXTURES_H
#define TESTS_GUI_MATERIALS_MATERIALFIXTURES_H

// Example materials of the repository, read as the editor gets them.

#include <string>

#include "base/Path.h"
#include "model/MaterialDescription.h"

namespace test_materials {

inline std::string examplePath(const std::string & file) {
    return std::string(MORVENA_SOURCE_DIR) + "/examples/materials/" + file;
}

/*! An example material file read into a project material named \a name. */
inline MORVENA::MaterialDescription example(const std::string & file, const std::string & name = "Brick") {
    MORVENA::MaterialDescription d;
    d.read(ZBL::Path(examplePath(file)));
    d.setName(name);
    return d;
}

} // namespace test_materials

#endif // TESTS_GUI_MATERIALS_MATERIALFIXTURES_H
