#ifndef GUI_CONSOLESINK_H
#define GUI_CONSOLESINK_H

#include <string>

namespace MORVENA {

/*! The console view as the program's message receiver sees it. */
class ConsoleSink {
public:
    virtual ~ConsoleSink() = default;
    /*! Appends one line. */
    virtual void addLine(const std::string & line) = 0;
    virtual bool isShown() const = 0;
    /*! Shows the console view (with everything that goes with it: the menu
        check mark, the shorter construction view). */
    virtual void showConsole() = 0;
};

} // namespace MORVENA

#endif // GUI_CONSOLESINK_H
