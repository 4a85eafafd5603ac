#ifndef GUI_PLUGINMANAGER_H
#define GUI_PLUGINMANAGER_H

#include <memory>
#include <string>
#include <vector>

#include "base/Path.h"
#include "gui/tools/PluginData.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class MorProject;

/*! What the argument keywords of a plug-in name. */
struct PluginContext {
    ZBL::Path                   installDir;     ///< INSTALL_DIR
    ZBL::Path                   projectDir;     ///< PROJECT_DIR of the settings
    const MorProject *          project = nullptr;  ///< the open project; null: none
    ZBL::Path::PlaceholderMap   placeholders;   ///< the settings' named directories
};

/*! The argument vector of one plug-in call: at most ten entries, one per
    keyword; a keyword without value (unknown, or needing a project while
    none is open) is a null pointer that still counts. */
struct PluginArguments {
    static const int MAX_ARGUMENTS = 10;
    int                         count = 0;
    std::vector<std::string>    texts;      ///< the values (kept alive for the call)
    std::vector<bool>           present;    ///< false: null pointer
    /*! The ten pointers (null beyond count). */
    std::vector<const char *> pointers() const;
};

/*! The values of the keywords INSTALL_DIR, PROJECT_DIR, PROJECT_OUTPUT_DIR
    and SALT_DB_FILE, for the words of \a argumentInfo (separated by white
    space; the first ten). */
PluginArguments buildArgumentVector(const std::string & argumentInfo, const PluginContext & context);

/*! The plug-ins found in the installation's plug-in folder ("*.so"), in
    the order of the menu; the libraries stay loaded until clear(). */
class PluginManager {
public:
    PluginManager() = default;
    ~PluginManager();
    PluginManager(const PluginManager &) = delete;
    PluginManager & operator=(const PluginManager &) = delete;

    /*! clear(), then loads every library of \a folder and keeps those with a
        non-empty version and all four exports. */
    void scan(const std::string & folder);
    void clear();
    std::size_t count() const { return m_plugins.size(); }
    PluginData & plugin(std::size_t index) { return *m_plugins.at(index); }

    /*! The menu caption: the name ("<unnamed plugin>" when empty) and, with
        a version, " (" + version + ")". */
    std::string caption(std::size_t index);

    /*! The menu click: builds the arguments from the plug-in's keywords and
        runs it; a failure or a standard exception is shown as "Error
        starting/running plugin '<caption>'!" (with the exception's text on a
        line of its own). Nothing for an index beyond the list. */
    void run(std::size_t index, const PluginContext & context, PLATFORM::MessageBoxes & boxes);

private:
    std::vector<std::unique_ptr<PluginData>> m_plugins;
};

} // namespace MORVENA

#endif // GUI_PLUGINMANAGER_H
