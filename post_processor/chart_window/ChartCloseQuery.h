#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTCLOSEQUERY_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTCLOSEQUERY_H

#include <functional>

#include "base/Path.h"

namespace PLATFORM { class MessageBoxes; }

/*! Whether a chart window whose charts may differ from their chart file
    may close: asks to save a changed chart and saves it.
    Yes writes the chart file when its path was confirmed in a file dialog
    (an extension other than "cht" becomes "cht" first), else runs Save As;
    the window closes on No, or on Yes once the chart was saved. Cancel,
    and a cancelled Save As, keep it open. */
class ChartCloseQuery {
public:
    /*! The window's side of the question. */
    struct Window {
        bool        modified = false;
        ZBL::Path   chartFilePath;
        bool        fileConfirmed = false;
        /*! Stores a new chart file path. */
        std::function<void(const ZBL::Path & path)> setChartFilePath;
        /*! Writes the chart file to the path; false when it was not written. */
        std::function<bool(const ZBL::Path & path)> writeChartFile;
        /*! Runs Save As; true when the chart was saved. */
        std::function<bool()> saveAs;
    };

    /*! The question's text for a chart file \a path (may be empty). */
    static std::string QuestionText(const ZBL::Path & path);

    /*! True when the window may close. */
    static bool CanClose(PLATFORM::MessageBoxes & boxes, const Window & window);
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTCLOSEQUERY_H
