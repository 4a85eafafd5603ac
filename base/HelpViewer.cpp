#include "base/HelpViewer.h"

namespace ZBL {

HtmlHelpA::ViewerFunction & HtmlHelpA::registeredViewer() {
    static ViewerFunction viewer;
    return viewer;
}

HtmlHelpA & HtmlHelpA::instance() {
    static HtmlHelpA helpBinding;
    if (!helpBinding.moduleHandle)
        helpBinding.load();
    return helpBinding;
}

void HtmlHelpA::setViewer(const ViewerFunction & viewer) {
    registeredViewer() = viewer;
    HtmlHelpA & binding = instance();
    if (viewer)
        binding.load();
    else
        binding.unload();
}

bool HtmlHelpA::load() {
    unload();
    if (!registeredViewer())
        return false;
    htmlHelpFunction = registeredViewer();
    moduleHandle = true;
    return true;
}

void HtmlHelpA::unload() {
    htmlHelpFunction = ViewerFunction();
    moduleHandle = false;
}

void HtmlHelpA::reportFailure(const std::string & reason) {
    instance().m_failureReason = reason;
}

std::intptr_t HtmlHelpA::call(void * window, const std::string & file, unsigned int command, std::uintptr_t data) {
    m_failureReason.clear();
    if (!moduleHandle || !htmlHelpFunction)
        return 0;
    const std::intptr_t shown = htmlHelpFunction(window, file, command, data);
    if (shown != 0)
        m_failureReason.clear();
    return shown;
}

std::intptr_t HtmlHelpA::show(int command, const Path & helpFolder, const std::string & topic, void * window) {
    m_failureReason.clear();
    if (!moduleHandle || !htmlHelpFunction)
        return 0;
    SearchQuery query;
    switch (command) {
        case HH_DISPLAY_TOPIC:
            return call(window, (helpFolder / (topic + ".htm")).str(), HH_DISPLAY_TOPIC, 0);
        case HH_DISPLAY_TOC:
            return call(window, helpFolder.str(), HH_DISPLAY_TOC, reinterpret_cast<std::uintptr_t>(&query));
        case HH_DISPLAY_INDEX:
            return call(window, helpFolder.str(), HH_DISPLAY_INDEX, 0);
        case HH_DISPLAY_SEARCH:
            return call(window, helpFolder.str(), HH_DISPLAY_SEARCH, reinterpret_cast<std::uintptr_t>(&query));
        default:
            return 0;
    }
}

} // namespace ZBL
