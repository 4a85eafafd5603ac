#ifndef PLATFORM_GUI_APPLICATIONHELP_H
#define PLATFORM_GUI_APPLICATIONHELP_H

#include <functional>
#include <string>

class QWidget;

/*! The application's help: the help folder a program sets at start (the
    application property "helpFile", which a plug-in's window may replace
    while it runs), the folder of a help beside the program, and the F1 key
    of the program's windows. The pages are opened through showFormHelp()
    and showHelpKeyword() (GuiHelpers.h). GUI thread only. */
namespace PLATFORM {

/*! The application's help folder; empty while none is set. */
std::string applicationHelpFile();

/*! Makes \a folder the application's help folder (empty: none). */
void setApplicationHelpFile(const std::string & folder);

/*! The folder \a name beside the running program (absolute). */
std::string programHelpFolder(const std::string & name);

/*! The help of a form on F1: the topic of the help keyword of its focused
    control or of the form, else the contents, of the application's help
    folder (showFormHelp(); its error box when no page opens). */
void showApplicationFormHelp(QWidget * form);

/*! The help of a "Help" button: the topic \a keyword (the contents for an
    empty one) of the application's help folder (showHelpKeyword(); its
    error box when no page opens). */
void showApplicationHelpKeyword(const std::string & keyword, QWidget * form);

/*! Binds F1 within the window \a window (and its controls) to \a handler. */
void bindHelpKey(QWidget * window, const std::function<void()> & handler);

} // namespace PLATFORM

#endif // PLATFORM_GUI_APPLICATIONHELP_H
