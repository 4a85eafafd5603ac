#ifndef GUI_PLUGINDATA_H
#define GUI_PLUGINDATA_H

#include <string>

#include "base/DllHandler.h"

namespace MORVENA {

/*! One plug-in library of the installation's plug-in folder, bound by its
    full file name through its four exports "_get_version",
    "_get_plugin_name", "_get_argument_info" and "_show_plugin". */
class PluginData : public ZBL::DllHandler {
public:
    typedef const char * (*TextFunction)();
    typedef bool (*ShowFunction)(int argc, const char ** argv);

    explicit PluginData(const std::string & path);

    /*! Loads the library (once) and binds the four exports in order; false
        at the first that is missing. */
    bool load() override;
    /*! The texts of the exports; "" when the library is not usable. */
    std::string version();
    std::string pluginName();
    std::string argumentInfo();
    /*! Runs the plug-in; false when it reports failure or is not usable. */
    bool show(int argc, const char ** argv);

    const std::string & path() const { return libraryFileName; }

private:
    bool usable();

    TextFunction    m_name = nullptr;
    TextFunction    m_argumentInfo = nullptr;
    ShowFunction    m_show = nullptr;
};

} // namespace MORVENA

#endif // GUI_PLUGINDATA_H
