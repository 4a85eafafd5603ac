/*
 * Binds the converter library's three functions on demand and passes calls on to them;
 * versionText, convert and errorMessage go through usable first and give an empty text or false
 * when a binding is missing.
 */
#include "gui/tools/TProjconv.h"

namespace MORVENA_PROJCONV {

namespace {

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string copyOf(const char * text) {
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

TProjconv::TProjconv(const std::string & fileName) :
    m_fileName(fileName.empty() ? std::string("Projconv.dll") : fileName),
    m_library(m_fileName)
{
}

bool TProjconv::load() {
    if (!m_library.loadLibrary())
        return false;
    m_getVersion = reinterpret_cast<TextFunction>(m_library.symbol("_get_version"));
    if (m_getVersion == nullptr)
        return false;
    m_convert = reinterpret_cast<ConvertFunction>(m_library.symbol("_convert_project"));
    if (m_convert == nullptr)
        return false;
    m_getErrorMsg = reinterpret_cast<TextFunction>(m_library.symbol("_get_error_msg"));
    return m_getErrorMsg != nullptr;
}

// A load that stops halfway can leave earlier pointers set, so all three are tested, not just
// whether the library is loaded.
bool TProjconv::usable() {
    if (!m_library.isLoaded())
        load();
    return m_getVersion != nullptr && m_convert != nullptr && m_getErrorMsg != nullptr;
}

std::string TProjconv::versionText() {
    return usable() ? copyOf(m_getVersion()) : std::string();
}

bool TProjconv::convert(const std::string & dataFolder, const std::string & projectFile) {
    return usable() && m_convert(dataFolder.c_str(), projectFile.c_str());
}

std::string TProjconv::errorMessage() {
    return usable() ? copyOf(m_getErrorMsg()) : std::string();
}

} // namespace MORVENA_PROJCONV
