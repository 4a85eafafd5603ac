#include "post_processor/chart_window/TChart2DForm.h"

#include <chrono>
#include <set>

#include <QAction>
#include <QMetaObject>
#include <QTimer>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeries.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/FileCreatorBase.h"

// Live update: the worker reads time series of files again into private
// copies; this thread swaps the new points in, refills the series and hands
// the worker the copies of the next pass. Data sets of other kinds, and
// series computed from others, are updated here when their pass comes
// back. The worker never touches a data set, a series or a chart of the
// window, so deleting them during a pass is safe: a finished pass only
// touches data sets that still exist.

void TChart2DForm::CheckUpdateMainItemClick() {
    liveUpdate = !liveUpdate;
    chartManagerWrapper.Progress().SetQuiet(liveUpdate);
    if (QAction * item = Command("CheckUpdateMainItem"))
        item->setChecked(liveUpdate);
    if (liveUpdate) {
        StartLiveUpdateWorker();
        SetStatusText(2, "Live Update");
    }
    else {
        LiveUpdateTimer->stop();
        StopLiveUpdateWorker();
        if (PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
            ShowUpdateState(dataManager.GetChartUpdateState(*chart));
    }
}

void TChart2DForm::StartLiveUpdateWorker() {
    StopLiveUpdateWorker();
    const unsigned generation = ++m_liveUpdateGeneration;
    const int interval = single::KurvexGlobals::instance()->options().LiveUpdateTime;
    updateThread.reset(new LiveUpdateWorker(
        std::chrono::milliseconds(interval > 0 ? interval : 0),
        [this, generation](std::shared_ptr<LiveUpdateWorker::Jobs> & finished) {
            std::shared_ptr<LiveUpdateWorker::Jobs> jobs = std::move(finished);
            // queued: the worker never waits for this thread
            QMetaObject::invokeMethod(
                this, [this, generation, jobs]() { ApplyLiveUpdate(*jobs, generation); }, Qt::QueuedConnection);
        }));
    updateThread->supply(LiveUpdateJobs());
}

void TChart2DForm::StopLiveUpdateWorker() {
    ++m_liveUpdateGeneration;
    if (!updateThread)
        return;
    updateThread->stop();
    updateThread.reset();
}

LiveUpdateWorker::Jobs TChart2DForm::LiveUpdateJobs() {
    LiveUpdateWorker::Jobs jobs;
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return jobs;
    std::set<int> taken;
    const std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    for (std::size_t i = 0; i < n; ++i) {
        const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, i);
        if (series == nullptr || dataManager.GetSeriesUpdateState(series) == 0)
            continue;
        LiveUpdateWorker::Job job;
        const DimOutp * data = dataManager.GetDataOfSeriesOnly(series);
        if (data == nullptr) {
            job.message = "No data connected to series";
            jobs.push_back(std::move(job));
            continue;
        }
        if (!taken.insert(data->id()).second)
            continue;
        job.dataId = data->id();
        const Dim2DOutp * timeSeries = dataManager.data2D(data->id());
        const auto * own =
            timeSeries != nullptr ? dynamic_cast<const morvena_data::FileCreatorBase *>(timeSeries->creator()) : nullptr;
        if (own != nullptr) {
            job.copy.reset(new Dim2DOutp(*timeSeries));
            // a copy's creator stamps the file as it is now: it must read
            // what changed since the shown data were read
            if (auto * copied = dynamic_cast<morvena_data::FileCreatorBase *>(job.copy->creator()))
                copied->takeStampOf(*own);
            else
                job.copy.reset();
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void TChart2DForm::ApplyLiveUpdate(LiveUpdateWorker::Jobs & jobs, unsigned generation) {
    if (generation != m_liveUpdateGeneration || !updateThread)
        return;
    if (!liveUpdate) {
        StopLiveUpdateWorker();
        return;
    }
    liveUpdateErrorText.clear();
    if (GetChartManager().GetCurrentChart() == nullptr)
        liveUpdateErrorText = "No chart";
    for (LiveUpdateWorker::Job & job : jobs) {
        if (job.dataId < 0) {
            if (!liveUpdateErrorText.empty())
                liveUpdateErrorText += "\n";
            liveUpdateErrorText += job.message;
            continue;
        }
        DimOutp * data = dataManager.data(job.dataId);
        if (data == nullptr)
            continue;       // gone during the pass
        bool result = false;
        try {
            Dim2DOutp * timeSeries = dataManager.data2D(job.dataId);
            if (job.copy && timeSeries != nullptr) {
                if (job.result) {
                    timeSeries->takePointsOf(*job.copy);
                    auto * own = dynamic_cast<morvena_data::FileCreatorBase *>(timeSeries->creator());
                    auto * read = dynamic_cast<const morvena_data::FileCreatorBase *>(job.copy->creator());
                    if (own != nullptr && read != nullptr)
                        own->takeStampOf(*read);
                    result = dataManager.UpdateSeries(job.dataId);
                }
            }
            else {
                std::string message;
                result = dataManager.updateData(job.dataId, message, nullptr) && dataManager.UpdateSeries(job.dataId);
            }
        }
        catch (...) {
            result = false;     // the pass ends; the next one starts after the pause
            break;
        }
        if (result)
            ++liveUpdateRefills;
    }
    jobs.clear();
    if (updateThread)
        updateThread->supply(LiveUpdateJobs());
}

void TChart2DForm::LiveUpdateTimerTimer() {
    StopLiveUpdateWorker();
    LiveUpdateTimer->stop();
    if (QAction * item = Command("CheckUpdateMainItem"))
        item->setChecked(false);
    SetStatusText(2, morvena_data::updateStatusText(0));
    liveUpdate = false;
}

void TChart2DForm::UpdateCheckTimerTimer() {
    if (PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
        ShowUpdateState(dataManager.GetChartUpdateState(*chart));
}
