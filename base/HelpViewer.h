#ifndef BASE_HELPVIEWER_H
#define BASE_HELPVIEWER_H

#include <cstdint>
#include <functional>
#include <string>

#include "base/Path.h"

namespace ZBL {

/*! The process-wide binding of the help viewer.

    The help is a folder of HTML pages, one "<topic>.htm" per topic. The GUI
    registers the function that shows a page (setViewer()); until it does,
    nothing is bound and show() and call() answer 0 without showing anything.
*/
class HtmlHelpA {
public:
    /*! Help commands of show() and call(). */
    enum Command {
        HH_DISPLAY_TOPIC  = 0,  ///< a topic page
        HH_DISPLAY_TOC    = 1,  ///< the table of contents
        HH_DISPLAY_INDEX  = 2,  ///< the index
        HH_DISPLAY_SEARCH = 3   ///< the search page
    };

    /*! The search record passed as data with the contents and search commands. */
    struct SearchQuery {
        int             structSize = 32;
        bool            unicodeStrings = false;
        const char *    searchQuery = "";
        long            proximity = -1;     ///< default proximity
        bool            stemmedSearch = false;
        bool            titleOnly = false;
        bool            execute = false;
        const char *    windowName = nullptr;
    };

    /*! The viewer: window handle, page or help folder, command, data; returns
        the viewer window's handle as an integer, 0 when nothing is shown. */
    typedef std::function<std::intptr_t(void * window, const std::string & file,
                                        unsigned int command, std::uintptr_t data)> ViewerFunction;

    /*! The process-wide binding; binds the registered viewer while none is
        bound yet. */
    static HtmlHelpA & instance();

    /*! Registers the viewer (an empty function removes it) and rebinds the
        process-wide instance. Called by the GUI. */
    static void setViewer(const ViewerFunction & viewer);

    /*! Unbinds, then binds the registered viewer; false when there is none. */
    bool load();
    /*! Unbinds the viewer. */
    void unload();
    /*! True while a viewer is bound. */
    bool isLoaded() const { return moduleHandle; }

    /*! Forwards the four values to the viewer; 0 when none is bound. */
    std::intptr_t call(void * window, const std::string & file, unsigned int command, std::uintptr_t data);

    /*! Why the viewer's last call showed nothing, as the viewer told it
        (reportFailure()); empty when it told nothing or showed the page. */
    const std::string & failureReason() const { return m_failureReason; }
    /*! Called by a viewer during a call that shows nothing: the reason
        (such as the missing program that opens pages) for the caller's
        message. */
    static void reportFailure(const std::string & reason);

    /*! Shows a part of the help in \a helpFolder: command 0 the page
        "<helpFolder>/<topic>.htm" (".htm" is always appended), 1 the contents,
        2 the index, 3 the search page. Returns the viewer's answer; 0 when no
        viewer is bound or the command is unknown. */
    std::intptr_t show(int command, const Path & helpFolder, const std::string & topic, void * window);

private:
    HtmlHelpA() = default;
    HtmlHelpA(const HtmlHelpA &) = delete;
    HtmlHelpA & operator=(const HtmlHelpA &) = delete;

    static ViewerFunction & registeredViewer();

    bool            moduleHandle = false;   ///< A viewer is bound.
    ViewerFunction  htmlHelpFunction;       ///< The bound viewer.
    std::string     m_failureReason;        ///< What the viewer told of its last call.
};

} // namespace ZBL

#endif // BASE_HELPVIEWER_H
