#ifndef GUI_OUTPUTBOX_H
#define GUI_OUTPUTBOX_H

#include <string>

#include "platform/TColor.h"

namespace MORVENA {

/*! The rich-text output box of the run monitor as the run's message
    receiver sees it: lines, and the attributes of the text added next. */
class OutputBox {
public:
    virtual ~OutputBox() = default;
    virtual int lineCount() const = 0;
    /*! The last line; "" when there is none. */
    virtual std::string lastLine() const = 0;
    virtual void replaceLastLine(const std::string & line) = 0;
    virtual void addLine(const std::string & line) = 0;
    /*! Colour and bold style of the text added next. */
    virtual void setSelectionColor(PLATFORM::TColor color) = 0;
    virtual void setSelectionBold(bool bold) = 0;
};

} // namespace MORVENA

#endif // GUI_OUTPUTBOX_H
