/*
 * Finds plug-in libraries in a folder, turns the keyword text each one supplies into an argument
 * vector and calls it. scan() fills the list that caption() and run() address by index, so an
 * index holds only until the next scan() or clear(). In a run the keywords go through
 * buildArgumentVector() and pointers() to the plug-in's show().
 */
#include "gui/tools/PluginManager.h"

#include <exception>
#include <sstream>

#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

// The pointers lead into texts, so they are valid only while this object lives and its texts stay
// unchanged.
std::vector<const char *> PluginArguments::pointers() const {
    std::vector<const char *> p(MAX_ARGUMENTS, nullptr);
    for (int i = 0; i < count && i < MAX_ARGUMENTS; ++i)
        if (present[static_cast<std::size_t>(i)])
            p[static_cast<std::size_t>(i)] = texts[static_cast<std::size_t>(i)].c_str();
    return p;
}

PluginArguments buildArgumentVector(const std::string & argumentInfo, const PluginContext & context) {
    PluginArguments args;
    std::istringstream in(argumentInfo);
    std::string word;
    // The count is tested before reading, so an eleventh word is never taken. An empty text leaves
    // count at 0.
    while (args.count < PluginArguments::MAX_ARGUMENTS && in >> word) {
        std::string value;
        bool present = true;
        if (word == "INSTALL_DIR")
            value = context.installDir.absolutePath().str();
        else if (word == "PROJECT_DIR" && context.project != nullptr)
            value = context.projectDir.absolutePath().str();
        else if (word == "PROJECT_OUTPUT_DIR" && context.project != nullptr)
            value = context.project->outputs.outputFolder.withReplacedPlaceholders(context.placeholders).str();
        else if (word == "SALT_DB_FILE" && context.project != nullptr)
            value = context.project->init.saltSettings.saltDatabase.withReplacedPlaceholders(context.placeholders).str();
        else
            present = false;
        // Both lists grow even for a keyword without value, so position i belongs to the i-th
        // word: "INSTALL_DIR FOO" gives count 2, with a path at 0 and null at 1.
        args.texts.push_back(value);
        args.present.push_back(present);
        ++args.count;
    }
    return args;
}

PluginManager::~PluginManager() {
    clear();
}

void PluginManager::clear() {
    m_plugins.clear();      // each binding frees its library
}

void PluginManager::scan(const std::string & folder) {
    // Clearing before the folder is listed means an unreadable folder leaves an empty list, not
    // the old one.
    clear();
    std::vector<ZBL::Path> names;
    const ZBL::Path dir(folder);
    if (PLATFORM::listDirectory(dir, names, "so", 1) != 0)
        return;
    for (const ZBL::Path & name : names) {
        std::unique_ptr<PluginData> plugin(new PluginData((dir / name).absolutePath().str()));
        // Asking for the version triggers the loading, and it is empty too when an export is
        // missing, so one test covers both. A rejected library's object is destroyed at the end of
        // this pass.
        if (!plugin->version().empty())
            m_plugins.push_back(std::move(plugin));
    }
}

std::string PluginManager::caption(std::size_t index) {
    PluginData & p = plugin(index);
    std::string text = p.pluginName();
    if (text.empty())
        text = "<unnamed plugin>";
    const std::string version = p.version();
    if (!version.empty())
        text += " (" + version + ")";
    return text;
}

void PluginManager::run(std::size_t index, const PluginContext & context, PLATFORM::MessageBoxes & boxes) {
    if (index >= m_plugins.size())
        return;
    const std::string title = caption(index);
    try {
        const PluginArguments args = buildArgumentVector(plugin(index).argumentInfo(), context);
        // args must stay a named local: its strings back argv until show() returns.
        std::vector<const char *> argv = args.pointers();
        if (!plugin(index).show(args.count, argv.data()))
            boxes.messageDlg("Error starting/running plugin '" + title + "'!", PLATFORM::MsgDlgType::Error,
                             PLATFORM::mbOK);
    }
    catch (const std::exception & e) {
        boxes.messageDlg("Error starting/running plugin '" + title + "'!\n" + e.what(), PLATFORM::MsgDlgType::Error,
                         PLATFORM::mbOK);
    }
}

} // namespace MORVENA
