/*
 * Translates a window message into a progress bar call or an approximation callback, and reports
 * whether the id was known.
 */
#include "post_processor/chart_window/ChartWindowMessages.h"

#include "post_processor/chart_model/ProgressBarWrap.h"

bool ChartWindowMessages::Handle(const PLATFORM::PostedMessage & message, ProgressBarWrap & progress,
                                 const Approximations & approximations) {
    switch (message.message) {
    case LoadingStarted:
        progress.SetText("Loading ", true, 0);
        return true;
    case LoadingProgress:
        // Keeps the fraction: an lParam of 455 gives 45.5.
        progress.SetPosition(message.lParam * 0.1);
        return true;
    case WritingStarted:
        progress.SetText("Write file", true, 0);
        return true;
    case WritingProgress:
        // The integer division comes before the cast, so 455 gives 45.
        progress.SetPosition(static_cast<double>(message.lParam / 10));
        return true;
    case ProgressDone:
        progress.Hide();
        return true;
    case ShowApproximation:
        // Calling an empty std::function would throw; without a callback the message still counts
        // as handled.
        if (approximations.show)
            approximations.show(static_cast<int>(message.wParam & 0xFFFFu));
        return true;
    case HideApproximation:
        if (approximations.hide)
            approximations.hide(static_cast<int>(message.wParam));
        return true;
    default:
        return false;
    }
}
