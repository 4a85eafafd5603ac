#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CLOSECALLBACK_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CLOSECALLBACK_H

namespace KX {

/*! What a non-modal dialog calls when it closes: a function and the
    pointer it is called with. */
struct CloseCallback {
    using Function = void (*)(void * user);

    Function    function = nullptr;
    void *      user = nullptr;

    /*! Calls the function with the user pointer, when one is set. */
    void Call() const {
        if (function != nullptr)
            function(user);
    }
};

} // namespace KX

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CLOSECALLBACK_H
