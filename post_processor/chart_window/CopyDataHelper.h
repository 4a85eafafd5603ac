#ifndef POST_PROCESSOR_CHART_WINDOW_COPYDATAHELPER_H
#define POST_PROCESSOR_CHART_WINDOW_COPYDATAHELPER_H

#include "post_processor/chart_model/CopyDataState.h"

class TChart2DForm;

/*! A chart window's holder of the data set copied for pasting: the data
    set taken over from the clipboard ("DIMData") is held by id until the
    next Copy Data clears it. The link mode ("Automatic Link" or "Copy
    without Link") and "Ask Before Paste" come from the options. */
class CopyDataHelper : public CopyDataState {
public:
    /*! \a manager and \a clipboard are not owned (see CopyDataState). */
    CopyDataHelper(kx_lib::DataManager * manager, PLATFORM::Clipboard * clipboard) : CopyDataState(manager, clipboard) {
        AskBeforePaste = false;
        AutoLink = true;
    }

    TChart2DForm * Window() const { return m_window; }
    void SetWindow(TChart2DForm * window) { m_window = window; }
    void SetAskBeforePaste(bool on) { AskBeforePaste = on; }
    void SetAutoLink(bool on) { AutoLink = on; }

    /*! Takes a time series or an approximation over from the clipboard
        unless one is held; true when one is held afterwards. */
    bool TakeFromClipboard() { return PasteData() && HoldsData(); }
    /*! Whether a paste of data is possible: with text on the clipboard
        only a held data set counts, otherwise the clipboard is taken over. */
    bool CanPaste(bool clipboardHoldsText) { return clipboardHoldsText ? HoldsData() : TakeFromClipboard(); }

private:
    TChart2DForm * m_window = nullptr;
};

#endif // POST_PROCESSOR_CHART_WINDOW_COPYDATAHELPER_H
