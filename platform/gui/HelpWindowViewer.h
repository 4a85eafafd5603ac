#ifndef PLATFORM_GUI_HELPWINDOWVIEWER_H
#define PLATFORM_GUI_HELPWINDOWVIEWER_H

#include <cstdint>
#include <string>

#include <QPointer>

#include "platform/gui/HelpWindow.h"

namespace PLATFORM {

/*! The help viewer behind ZBL::HtmlHelpA that shows the help in the
    program's own help window (HelpWindow). The help is a folder of HTML
    pages: a topic opens its page, the contents, index and search commands
    open the folder's "index.htm", the close command (18) closes the window.

    The window belongs to the form that asked for the help, so that it can
    be used while that form runs modally, and goes with it; the next request
    makes a new one. GUI thread only. */
class HelpWindowViewer {
public:
    /*! The help command that closes the viewer's windows. */
    static const unsigned int CLOSE_ALL = 18;

    HelpWindowViewer() = default;
    /*! Unbinds itself from ZBL::HtmlHelpA when it is the bound viewer and
        closes its window. */
    ~HelpWindowViewer();
    HelpWindowViewer(const HelpWindowViewer &) = delete;
    HelpWindowViewer & operator=(const HelpWindowViewer &) = delete;

    /*! Binds this viewer as ZBL::HtmlHelpA's viewer. */
    void install();

    /*! Answers a help command (ZBL::HtmlHelpA::Command or CLOSE_ALL) for
        \a file, a page or the help folder, on behalf of \a owner (a QWidget,
        or null for none): a handle of the window that shows it, 0 when
        nothing is shown (no such page; always for CLOSE_ALL). */
    std::intptr_t show(void * owner, const std::string & file, unsigned int command);

    /*! The help window, null while there is none. */
    HelpWindow * window() const { return m_window.data(); }

private:
    QPointer<HelpWindow>    m_window;
    bool                    m_installed = false;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_HELPWINDOWVIEWER_H
