/*
 * Binds a plug-in library on demand: each request for a text or a run first passes usable(), which
 * loads the library if needed and lets an export be called only when every pointer is set.
 */
#include "gui/tools/PluginData.h"

namespace MORVENA {

namespace {

// A std::string must not be built from a null pointer, so a null text reads as empty.
std::string copyOf(const char * text) {
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

PluginData::PluginData(const std::string & path) :
    DllHandler(path)
{
}

bool PluginData::load() {
    if (!DllHandler::load())
        return false;
    m_name = reinterpret_cast<TextFunction>(symbol("_get_plugin_name"));
    if (m_name == nullptr)
        return false;
    m_argumentInfo = reinterpret_cast<TextFunction>(symbol("_get_argument_info"));
    if (m_argumentInfo == nullptr)
        return false;
    m_show = reinterpret_cast<ShowFunction>(symbol("_show_plugin"));
    return m_show != nullptr;
}

bool PluginData::usable() {
    // The result of load() is not needed, because the pointers tested below decide.
    if (!isLoaded())
        load();
    return getVersionFunction != nullptr && m_name != nullptr && m_argumentInfo != nullptr && m_show != nullptr;
}

std::string PluginData::version() {
    return usable() ? copyOf(getVersionFunction()) : std::string();
}

std::string PluginData::pluginName() {
    return usable() ? copyOf(m_name()) : std::string();
}

std::string PluginData::argumentInfo() {
    return usable() ? copyOf(m_argumentInfo()) : std::string();
}

bool PluginData::show(int argc, const char ** argv) {
    return usable() && m_show(argc, argv);
}

} // namespace MORVENA
