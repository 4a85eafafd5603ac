/*
 * Adds the output converter's window function to the version function of the base class and calls
 * either only after usable has found both bound.
 */
#include "gui/tools/TResultconv.h"

namespace RESULTCONV {

TResultconv::TResultconv(const std::string & fileName) :
    DllHandler(fileName.empty() ? std::string("Resultconv.dll") : fileName)
{
}

bool TResultconv::load() {
    if (!DllHandler::load())
        return false;
    m_show = reinterpret_cast<ShowOutputConverterFunction>(symbol("_show_outputConverter"));
    return m_show != nullptr;
}

// Both pointers are tested because a library can be loaded and still lack an export.
bool TResultconv::usable() {
    if (!isLoaded())
        load();
    return getVersionFunction != nullptr && m_show != nullptr;
}

const char * TResultconv::versionText() {
    if (!usable())
        return "";
    return DllHandler::versionText();
}

int TResultconv::show(const std::string & folder) {
    if (!usable())
        return 0;
    return m_show(folder.c_str());
}

} // namespace RESULTCONV
