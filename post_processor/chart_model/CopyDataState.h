#ifndef POST_PROCESSOR_CHART_MODEL_COPYDATASTATE_H
#define POST_PROCESSOR_CHART_MODEL_COPYDATASTATE_H

#include <string>

class ChartManager;
namespace kx_lib { class DataManager; }
namespace PLATFORM { class Clipboard; }

/*! A chart window's record of the data set it took from the clipboard:
    pasted once, then held by id until forgotten. */
class CopyDataState {
public:
    /*! \a manager and \a clipboard (not owned) may be null: then nothing is
        pasted. */
    CopyDataState(kx_lib::DataManager * manager, PLATFORM::Clipboard * clipboard)
        : m_manager(manager), m_clipboard(clipboard) {}

    void SetDataManager(kx_lib::DataManager * manager) { m_manager = manager; }
    /*! The window's chart manager (not owned, may be null), which reads the
        construction lines of a pasted data set. */
    void SetChartManager(ChartManager * charts) { m_charts = charts; }
    int Id() const { return m_id; }
    bool HoldsData() const { return m_id >= 0; }
    void Forget() { m_id = -1; }

    /*! Kind of the held data set, 0 without one. */
    int DataKind() const;
    /*! Name of the held data set, empty without one. */
    std::string DataName() const;

    /*! Pastes the clipboard's data set into the manager unless one is held
        already (true). False when nothing could be pasted or the data set
        is neither a time series (1) nor an approximation (5); such a data
        set stays in the manager but is not held. */
    bool PasteData();

    /*! Options the chart window copies in; not used here. */
    bool AskBeforePaste = false;
    bool AutoLink = true;

private:
    kx_lib::DataManager *   m_manager = nullptr;
    PLATFORM::Clipboard *   m_clipboard = nullptr;
    ChartManager *          m_charts = nullptr;
    int                     m_id = -1;
};

#endif // POST_PROCESSOR_CHART_MODEL_COPYDATASTATE_H
