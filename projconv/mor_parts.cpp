// What the part handlers share: the version of a part file.

#include "projconv/mor_parts.h"


namespace projconv {

int partVersion(const ProjectData & pd, PartKind part) {
    const KEYWORD * v = pd.versions[part].get();
    return v != nullptr ? v->value : NEWEST_VERSION;
}

} // namespace projconv
