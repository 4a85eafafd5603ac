#include "gui/common/KeywordText.h"

#include "model/KeywordList.h"

namespace MORVENA {

std::string KeywordText::describe(const char * enumName, int value) {
    bool noDescription = false;
    const std::string d = KeywordList::Description(enumName, value, &noDescription);
    if (noDescription || d.empty())
        return std::string("[") + KeywordList::Keyword(enumName, value) + "]";
    return d;
}

} // namespace MORVENA
