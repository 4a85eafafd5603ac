#ifndef PLATFORM_GUI_BROWSERHELPVIEWER_H
#define PLATFORM_GUI_BROWSERHELPVIEWER_H

#include <cstdint>
#include <string>

namespace PLATFORM {

class Browser;

/*! The help viewer behind ZBL::HtmlHelpA: the help is a folder of HTML
    pages, shown in the desktop's browser. A topic opens its page, the
    contents, index and search commands open "index.htm" of the folder (the
    folder itself when it has none). Only existing local files are opened. */
class BrowserHelpViewer {
public:
    explicit BrowserHelpViewer(Browser & browser) : m_browser(browser) {}
    /*! Unbinds itself from ZBL::HtmlHelpA when it is the bound viewer. */
    ~BrowserHelpViewer();

    /*! Binds this viewer as ZBL::HtmlHelpA's viewer. */
    void install();

    /*! Answers a help command (ZBL::HtmlHelpA::Command) for \a file; 1 when
        a page was opened, 0 otherwise. */
    std::intptr_t show(const std::string & file, unsigned int command);

private:
    Browser &   m_browser;
    bool        m_installed = false;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_BROWSERHELPVIEWER_H
