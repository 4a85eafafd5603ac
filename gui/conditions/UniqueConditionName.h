#ifndef GUI_UNIQUECONDITIONNAME_H
#define GUI_UNIQUECONDITIONNAME_H

#include <string>
#include <vector>

#include "gui/common/DefaultOutputFileName.h"

namespace MORVENA {

/*! The name a new condition or climate condition starts from. */
constexpr const char * NEW_CONDITION_NAME = "<specify name>";

/*! A name that no element of [first, last) carries (elements with a
    member name: conditions, climate conditions, wall data): \a name itself
    over an empty range, else the first free one of its base and
    "base [2]", "base [3]", ... (see makeUniqueName()). Case-sensitive. */
template <class Iterator>
std::string makeUniqueName(const std::string & name, Iterator first, Iterator last) {
    std::vector<std::string> taken;
    for (; first != last; ++first)
        taken.push_back(first->name);
    return makeUniqueName(name, taken);
}

} // namespace MORVENA

#endif // GUI_UNIQUECONDITIONNAME_H
