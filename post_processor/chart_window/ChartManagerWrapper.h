#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTMANAGERWRAPPER_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTMANAGERWRAPPER_H

#include <memory>

#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ProgressBarWrap.h"

namespace PLATFORM {
class MessagePoster;
class SettingsStore;
}

namespace KX {

/*! Owns a chart window's chart manager and the progress window of its
    long reads and writes, and knows where the window wants the progress
    messages of data reads posted. */
class ChartManagerWrapper {
public:
    explicit ChartManagerWrapper(PLATFORM::SettingsStore & store);
    ~ChartManagerWrapper();
    ChartManagerWrapper(const ChartManagerWrapper &) = delete;
    ChartManagerWrapper & operator=(const ChartManagerWrapper &) = delete;

    ChartManager & GetChartManager() { return *m_manager; }
    ProgressBarWrap & Progress() { return *m_progress; }

    /*! Where the progress messages of reads go (not owned; null: nowhere). */
    void SetMessageWindow(PLATFORM::MessagePoster * window) { m_window = window; }
    PLATFORM::MessagePoster * GetMessageWindow() const { return m_window; }

private:
    std::unique_ptr<ChartManager>       m_manager;
    std::unique_ptr<ProgressBarWrap>    m_progress;
    PLATFORM::MessagePoster *           m_window = nullptr;
};

} // namespace KX

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTMANAGERWRAPPER_H
