#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHARTWINDOW_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHARTWINDOW_H

/*! What an interactive cut (CutChart) shows its current cut in: the window
    beside the chart while the cut runs. The cut owns it and lets it go
    through Dispose(), which a window that may be closing itself defers. */
class CutChartWindow {
public:
    virtual ~CutChartWindow() = default;

    /*! Shows the cut as it is now. */
    virtual void UpdateDisplay() = 0;
    /*! Ends the window's life; the default deletes it at once. */
    virtual void Dispose() { delete this; }
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHARTWINDOW_H
