#ifndef RESULTCONV_PROGRESSVIEW_H
#define RESULTCONV_PROGRESSVIEW_H

#include <string>

namespace RESULTCONV {

/*! The progress window of the conversion runs, as the converter sees it:
    a log of lines, shown while a run goes on and modally at its end. */
class ProgressView {
public:
    virtual ~ProgressView() = default;

    /*! True while the window is shown. */
    virtual bool isShown() const = 0;
    /*! Shows the window without making it modal. */
    virtual void showNonModal() = 0;
    /*! Hides the window and shows it again modally; returns when the user
        has closed it. */
    virtual void showModal() = 0;
    /*! Empties the log. */
    virtual void clear() = 0;
    /*! Adds one line to the log. */
    virtual void addLine(const std::string & line) = 0;
    /*! Lets the windows repaint and take input during a run. */
    virtual void processEvents() = 0;
};

} // namespace RESULTCONV

#endif // RESULTCONV_PROGRESSVIEW_H
