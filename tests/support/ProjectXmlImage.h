#ifndef TESTS_SUPPORT_PROJECTXMLIMAGE_H
#define TESTS_SUPPORT_PROJECTXMLIMAGE_H

// Everything the version-6 writer sees of a project, as one text: two
// images compare equal exactly when an export could not tell the projects
// apart (used to show that an operation left a project unchanged).

#include <string>

#include <tinyxml.h>

#include "model/MorProject.h"

namespace test_support {

inline std::string xmlImage(const MORVENA::MorProject & p) {
    TiXmlElement root("MorvenaProject");
    p.writeXMLRoot(&root);
    TiXmlPrinter printer;
    root.Accept(&printer);
    return printer.Str();
}

} // namespace test_support

#endif // TESTS_SUPPORT_PROJECTXMLIMAGE_H
