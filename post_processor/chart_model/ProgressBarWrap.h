#ifndef POST_PROCESSOR_CHART_MODEL_PROGRESSBARWRAP_H
#define POST_PROCESSOR_CHART_MODEL_PROGRESSBARWRAP_H

#include <memory>
#include <string>

#include "post_processor/chart_model/ProgressWindow.h"

/*! Owns a hidden progress window and shows it while work goes on; a quiet
    wrapper never shows it. */
class ProgressBarWrap {
public:
    /*! Creates the window, hidden, with \a caption. */
    ProgressBarWrap(bool quiet, const std::string & caption);
    ~ProgressBarWrap();
    ProgressBarWrap(const ProgressBarWrap &) = delete;
    ProgressBarWrap & operator=(const ProgressBarWrap &) = delete;

    /*! Shows the window when not quiet and not visible; the bar goes to
        \a percent, truncated. */
    void SetPosition(double percent);
    /*! Sets the caption; with \a withPosition and not quiet, SetPosition(percent). */
    void SetText(const std::string & caption, bool withPosition, double percent);
    void Hide();
    /*! Clearing quiet hides the window (it shows again at the next position). */
    void SetQuiet(bool quiet);
    bool quiet() const { return m_quiet; }

    ProgressWindow & window() { return *m_form; }

private:
    bool                            m_quiet;
    std::unique_ptr<ProgressWindow> m_form;
};

#endif // POST_PROCESSOR_CHART_MODEL_PROGRESSBARWRAP_H
