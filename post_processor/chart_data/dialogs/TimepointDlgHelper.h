#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTDLGHELPER_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTDLGHELPER_H

class ChartWindowServices;
class DimDataManager;
class DimOutp;
class TTimePointForm;

namespace KX {

/*! The time point dialog of one chart window: made when first asked for,
    refreshed or closed by the window, forgotten when it closes. */
class TimepointDlgHelper {
public:
    TimepointDlgHelper(DimDataManager * data, ChartWindowServices & window);
    /*! Deletes the dialog when one exists. */
    ~TimepointDlgHelper();
    TimepointDlgHelper(const TimepointDlgHelper &) = delete;
    TimepointDlgHelper & operator=(const TimepointDlgHelper &) = delete;

    /*! The dialog, made without owner on first use. */
    TTimePointForm * GetDialog();
    /*! A dialog exists and is visible. */
    bool IsShowing() const;
    void ShowForField(DimOutp & field);
    void ShowForProfile(DimOutp & profile, int cutKind, int startIndex, int returnIndex);
    /*! Lets a showing dialog read its data set again. */
    void Refresh();
    /*! Closes the dialog (and deletes it) when one exists. */
    void Close();

private:
    static void ClearDialog(void * helper);

    DimDataManager *        m_data;
    ChartWindowServices &   m_window;
    TTimePointForm *        m_dialog = nullptr;
};

} // namespace KX

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTDLGHELPER_H
