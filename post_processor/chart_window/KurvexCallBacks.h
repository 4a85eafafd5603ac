#ifndef POST_PROCESSOR_CHART_WINDOW_KURVEXCALLBACKS_H
#define POST_PROCESSOR_CHART_WINDOW_KURVEXCALLBACKS_H

namespace KX {

/*! What the host of a chart window hears about it: its user data and two
    callbacks, each called with the window's number and the user data, and
    only when both the user data and the callback are set. */
struct KurvexCallBacks {
    using Function = void (*)(int number, void * userData);

    void *      userData = nullptr;
    Function    closed = nullptr;           ///< the window closes
    Function    captionChanged = nullptr;   ///< the window's caption changed

    void callClosed(int number) const {
        if (userData != nullptr && closed != nullptr)
            closed(number, userData);
    }
    void callCaptionChanged(int number) const {
        if (userData != nullptr && captionChanged != nullptr)
            captionChanged(number, userData);
    }
};

} // namespace KX

#endif // POST_PROCESSOR_CHART_WINDOW_KURVEXCALLBACKS_H
