#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTWINDOWMESSAGES_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTWINDOWMESSAGES_H

#include <functional>

#include "platform/gui/PostedMessage.h"

class ProgressBarWrap;

/*! The messages a chart window takes: the progress of data reads and
    writes, and approximations shown on or taken off the current chart.
    Each message is handled on its own; nothing else is taken out of the
    queue. */
class ChartWindowMessages {
public:
    static constexpr unsigned int LoadingStarted = 0x8000 + 600;
    static constexpr unsigned int LoadingProgress = 0x8000 + 601;   ///< LParam in tenths of a percent
    static constexpr unsigned int WritingStarted = 0x8000 + 602;
    static constexpr unsigned int WritingProgress = 0x8000 + 603;   ///< LParam in tenths of a percent
    static constexpr unsigned int ProgressDone = 0x8000 + 604;
    static constexpr unsigned int ShowApproximation = 0x8000 + 901; ///< WParam (low 16 bits): data set id
    static constexpr unsigned int HideApproximation = 0x8000 + 902; ///< WParam: data set id

    /*! What the window does for the approximation messages. */
    struct Approximations {
        std::function<void(int id)> show;
        std::function<void(int id)> hide;
    };

    /*! Handles \a message; true when it is one of the window's. */
    static bool Handle(const PLATFORM::PostedMessage & message, ProgressBarWrap & progress,
                       const Approximations & approximations);
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTWINDOWMESSAGES_H
