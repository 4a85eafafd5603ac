/*
 * Ties data sets, known by id, to the charts and series that show them, through a list with one
 * connection per connected data set. Connect and Reconnect fill the list, the Disconnect methods
 * take bindings out, and the look-ups scan it in either direction, from data to chart or from
 * series to data. The Remove methods go further: they also take series out of charts or delete
 * data sets, and they keep the list in step while doing so. The use and update queries combine
 * these look-ups with the state of the data sets.
 */
#include "post_processor/chart_data/DimDataManager.h"

#include <memory>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/DimOutp.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;

const char * const DimDataManager::OriginalSource = "Original";
const char * const DimDataManager::CalculatedSource = "Calculated";

DimDataManager::DimDataManager(ChartManager * charts) : m_charts(charts) {
    if (m_charts != nullptr)
        m_charts->SetDataManager(this);
}

DimDataManager::~DimDataManager() {
    ClearConnections();
    // Resets the chart manager's back pointer only while it still names this object, so that
    // another data manager installed since then stays in place.
    if (m_charts != nullptr && m_charts->GetDataManager() == this)
        m_charts->SetDataManager(nullptr);
}

// --- look-ups ---

int DimDataManager::FindConnection(int dataId, std::size_t from) const {
    for (std::size_t i = from; i < m_connections.size(); ++i)
        if (m_connections[i].GetDataId() == dataId)
            return static_cast<int>(i);
    return -1;
}

// Searches the pair of chart and series, or the series in whichever chart when the chart is null.
// The search goes on after a hit to make sure that no second data set holds it too, in which case
// it throws with code 4. One data set holding the series in two charts counts as a single hit.
int DimDataManager::FindUniqueSeriesConnection(const ChartModel * chart, const ChartSeries * series) const {
    auto holds = [chart, series](const ChartDataConnection & c) {
        return chart != nullptr ? c.HasChartSeries(chart, series) : c.HasSeries(series);
    };
    int found = -1;
    for (std::size_t i = 0; i < m_connections.size(); ++i) {
        if (!holds(m_connections[i]))
            continue;
        if (found >= 0)
            throw connection_error("Two chart series pairs found", 4, -1);
        found = static_cast<int>(i);
    }
    return found;
}

DimOutp * DimDataManager::GetDataOfChart(const ChartModel * chart) const {
    // The first connection with a link to the chart decides, even if that link holds no series.
    for (const ChartDataConnection & c : m_connections)
        if (c.HasChart(chart))
            return data(c.GetDataId());
    return nullptr;
}

DimOutp * DimDataManager::GetDataOfSeries(const ChartModel * chart, const ChartSeries * series) const {
    if (chart == nullptr || series == nullptr)
        return nullptr;
    const int i = FindUniqueSeriesConnection(chart, series);
    return i < 0 ? nullptr : data(m_connections[static_cast<std::size_t>(i)].GetDataId());
}

DimOutp * DimDataManager::GetDataOfSeriesOnly(const ChartSeries * series) const {
    if (series == nullptr)
        return nullptr;
    const int i = FindUniqueSeriesConnection(nullptr, series);
    return i < 0 ? nullptr : data(m_connections[static_cast<std::size_t>(i)].GetDataId());
}

ChartModel * DimDataManager::GetChartOfSeries(const ChartSeries * series) const {
    if (series == nullptr)
        return nullptr;
    const int i = FindUniqueSeriesConnection(nullptr, series);
    if (i < 0)
        return nullptr;
    // The link cannot be null here: the connection was found because this same search succeeded in
    // it.
    return m_connections[static_cast<std::size_t>(i)].GetSeriesConnectionOfSeries(series)->GetChart();
}

std::vector<ChartModel *> DimDataManager::GetChartsOfData(int dataId) const {
    const int i = FindConnection(dataId);
    return i < 0 ? std::vector<ChartModel *>() : m_connections[static_cast<std::size_t>(i)].GetCharts();
}

std::vector<ChartSeries *> DimDataManager::GetSeriesOfData(const ChartModel * chart, int dataId) const {
    std::vector<ChartSeries *> result;
    for (const ChartDataConnection & c : m_connections) {
        if (c.GetDataId() != dataId)
            continue;
        // Visits each link of the chart in turn, continuing behind the last one found.
        for (int k = c.IndexOfChart(chart, 0); k >= 0; k = c.IndexOfChart(chart, k + 1)) {
            const ChartSeriesConnection & link = c.GetLink(static_cast<std::size_t>(k));
            for (std::size_t s = 0; s < link.GetSeriesCount(); ++s)
                result.push_back(link.GetSeries(s));
        }
    }
    return result;
}

bool DimDataManager::HasChart(const ChartModel * chart) const {
    if (chart == nullptr)
        return false;
    for (const ChartDataConnection & c : m_connections)
        if (c.HasChart(chart))
            return true;
    return false;
}

bool DimDataManager::HasConnection(int dataId) const {
    return FindConnection(dataId) >= 0;
}

bool DimDataManager::IsDataInChart(const DimOutp * dataSet, const ChartModel * chart) const {
    if (dataSet == nullptr)
        return false;
    // Asks for a link that holds a series; unlike in HasChart, an empty link is not enough.
    for (const ChartDataConnection & c : m_connections)
        if (c.GetDataId() == dataSet->id() && c.HasValidChart(chart))
            return true;
    return false;
}

// --- binding ---

int DimDataManager::Connect(int dataId, ChartModel * chart, ChartSeries * series, int kind, std::intptr_t value,
                            int index) {
    const int own = FindConnection(dataId);
    int holder = -1;
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        if (m_connections[i].HasChartSeries(chart, series)) {
            holder = static_cast<int>(i);
            break;
        }
    if (holder < 0) {
        if (own < 0) {
            ChartDataConnection connection(dataId);
            connection.AddSeries(chart, series, kind, value, index);
            m_connections.push_back(connection);
        } else {
            m_connections[static_cast<std::size_t>(own)].AddSeries(chart, series, kind, value, index);
        }
        return 0;
    }
    if (own < 0)
        return 2;
    // Starts at the first holder, as no earlier connection has the pair.
    for (std::size_t i = static_cast<std::size_t>(holder); i < m_connections.size(); ++i)
        if (m_connections[i].HasChartSeries(chart, series) && m_connections[i].GetDataId() == dataId)
            return 0;
    return 3;
}

// Releases the pair from the data set that holds it, then connects it to dataId, which Connect
// would otherwise refuse with 2 or 3. When the pair is already bound to dataId it returns 0 and
// leaves the link parameters as they were.
int DimDataManager::Reconnect(int dataId, ChartModel * chart, ChartSeries * series, int kind, std::intptr_t value,
                              int index) {
    const int i = chart != nullptr && series != nullptr ? FindUniqueSeriesConnection(chart, series) : -1;
    if (i >= 0) {
        const int shownId = m_connections[static_cast<std::size_t>(i)].GetDataId();
        if (shownId == dataId)
            return 0;
        DisconnectDataFromSeries(shownId, chart, series);
    }
    return Connect(dataId, chart, series, kind, value, index);
}

void DimDataManager::DisconnectData(int dataId) {
    const int i = FindConnection(dataId);
    // Erasing moves the later connections down, so positions obtained from FindConnection before
    // this call no longer hold.
    if (i >= 0)
        m_connections.erase(m_connections.begin() + i);
}

// The connection stays in the list even when its last link goes, so HasConnection remains true and
// a later Connect reuses it.
void DimDataManager::DisconnectDataFromChart(int dataId, const ChartModel * chart) {
    const int i = FindConnection(dataId);
    if (i >= 0)
        m_connections[static_cast<std::size_t>(i)].RemoveChart(chart);
}

// Drops the data set's whole link to the chart, with its other series there; DisconnectSeries is
// the one that takes out a single series.
void DimDataManager::DisconnectDataFromSeries(int dataId, const ChartModel * chart, const ChartSeries * series) {
    const int i = FindConnection(dataId);
    if (i >= 0)
        m_connections[static_cast<std::size_t>(i)].RemoveSeries(chart, series);
}

void DimDataManager::DisconnectChart(const ChartModel * chart) {
    for (ChartDataConnection & c : m_connections)
        if (c.HasChart(chart))
            c.RemoveChart(chart);
}

// Takes one series out of all connections and clears up behind it: a link left empty is removed,
// and so is a connection in which no link holds a series.
void DimDataManager::DisconnectSeries(const ChartSeries * series) {
    std::size_t i = 0;
    while (i < m_connections.size()) {
        ChartDataConnection & c = m_connections[i];
        if (!c.HasSeries(series)) {
            ++i;
            continue;
        }
        // Each pass takes the series out of one link, so the loop ends once no link of this
        // connection holds it.
        while (ChartSeriesConnection * link = c.GetSeriesConnectionOfSeries(series)) {
            link->RemoveSeries(series);
            // After RemoveChart the link pointer is dangling; the loop fetches a new one before
            // going on.
            if (!link->IsValid())
                c.RemoveChart(link->GetChart());
        }
        // After an erase the next connection has moved to position i, so i advances only when
        // nothing was erased.
        if (!c.IsValid())
            m_connections.erase(m_connections.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// --- removal ---

void DimDataManager::RemoveData(int dataId) {
    // The bindings go first, so that no connection is left with the id of a deleted data set. The
    // series themselves stay in their charts.
    DisconnectData(dataId);
    removeById(dataId);
}

void DimDataManager::RemoveSeriesAtIndex(ChartModel & chart, std::size_t index) {
    // The chart gives up ownership here, and the local pointer keeps the series alive until its
    // bindings are gone; it is destroyed on return.
    std::unique_ptr<ChartSeries> series = chart.takeSeries(index);
    if (series)
        DisconnectSeries(series.get());
}

void DimDataManager::RemoveLineSeries(ChartModel & chart) {
    // Runs from the last series to the first, because a removal shifts only the positions behind
    // it, which have been visited already.
    for (std::size_t i = chart.seriesCount(); i-- > 0;)
        if (ChartSeriesHelpers::IsLineSeries(chart.series(i)))
            RemoveSeriesAtIndex(chart, i);
}

void DimDataManager::RemoveDataSeries(ChartModel & chart) {
    for (std::size_t i = chart.seriesCount(); i-- > 0;)
        if (!ChartSeriesHelpers::IsLineSeries(chart.series(i)))
            RemoveSeriesAtIndex(chart, i);
}

void DimDataManager::RemoveSeriesAt(ChartModel & chart, std::size_t index) {
    if (index < chart.seriesCount())
        RemoveSeriesAtIndex(chart, index);
}

// True only when the series was found through its binding and taken out of its chart. A series
// held by two data sets makes the look-up throw, which also ends as false, with nothing removed.
bool DimDataManager::RemoveSeries(ChartSeries * series) {
    try {
        ChartModel * chart = GetChartOfSeries(series);
        if (chart == nullptr)
            return false;
        const int index = chart->indexOf(series);
        // The binding outlived the series' place in the chart: the binding is dropped, but the
        // answer is false since the chart lost nothing.
        if (index < 0) {
            DisconnectSeries(series);
            return false;
        }
        RemoveSeriesAtIndex(*chart, static_cast<std::size_t>(index));
        return true;
    }
    catch (...) {
        return false;
    }
}

// Returns 1 when the data set is shown by a series itself, 2 when only data derived from it are in
// use, and 0 otherwise. If B is derived from A, C from B, and only C is shown, then C gives 1 and
// both B and A give 2.
int DimDataManager::IsDataUsed(const DimOutp * dataSet) const {
    // Without connections no data set is shown, so none can be in use through derived data either.
    if (dataSet == nullptr || m_connections.empty())
        return 0;
    for (const ChartDataConnection & c : m_connections)
        if (c.GetDataId() == dataSet->id() && c.IsValid())
            return 1;
    const morvena_data::CreatorBase * creator = dataSet->creator();
    if (creator == nullptr)
        return 0;
    // Dependents are creators, not data sets, so the data sets made by each of them are searched
    // for and asked in turn.
    for (const morvena_data::CreatorBase * dependent : creator->dependents())
        for (const DimOutp * derived : dataSets())
            if (derived != dataSet && derived->creator() == dependent && IsDataUsed(derived) != 0)
                return 2;
    return 0;
}

std::vector<DimOutp *> DimDataManager::GetDisposableData() const {
    std::vector<DimOutp *> result;
    for (DimOutp * d : dataSets())
        if (IsDataUsed(d) == 0)
            result.push_back(d);
    return result;
}

void DimDataManager::RemoveDisposableData() {
    // Ids are collected before the first removal, so that no pointer from the list is used after
    // its data set may have been deleted.
    std::vector<int> ids;
    for (const DimOutp * d : GetDisposableData())
        ids.push_back(d->id());
    for (int id : ids)
        RemoveData(id);
}

void DimDataManager::RemoveApproximations() {
    for (int id : dataIds(5)) {
        const int i = FindConnection(id);
        if (i >= 0) {
            // A copy, because removing series below also removes links from the connection, or the
            // connection itself.
            const std::vector<ChartModel *> charts = m_connections[static_cast<std::size_t>(i)].GetCharts();
            for (ChartModel * chart : charts) {
                // Charts that the chart manager does not list are left untouched; only their
                // binding goes, with RemoveData below.
                if (m_charts == nullptr || m_charts->FindChart(chart) < 0)
                    continue;
                for (ChartSeries * series : GetSeriesOfData(chart, id)) {
                    // Looked up anew for each series, since the removal before it may have shifted
                    // the positions.
                    const int index = chart->indexOf(series);
                    if (index >= 0)
                        RemoveSeriesAtIndex(*chart, static_cast<std::size_t>(index));
                }
                chart->changed();
            }
        }
        RemoveData(id);
    }
}

// --- queries ---

int DimDataManager::GetChartUpdateState(const ChartModel & chart) const {
    // The answer when no data series has a data set. Otherwise a status of 1 wins at once, and
    // without one the status of the last connected series counts: 2, 1, 3 gives 1, while 2, 3
    // gives 3.
    int state = 4;
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(chart); ++i) {
        const DimOutp * d = GetDataOfSeries(&chart, ChartSeriesHelpers::GetDataSeries(chart, i));
        if (d == nullptr)
            continue;
        state = d->updateStatus();
        if (state == 1)
            return 1;
    }
    return state;
}

int DimDataManager::GetSeriesUpdateState(const ChartSeries * series) const {
    const DimOutp * d = GetDataOfSeriesOnly(series);
    return d != nullptr ? d->updateStatus() : 4;
}

int DimDataManager::GetChartDataKind(const ChartModel & chart) const {
    // The first data series speaks for the whole chart; 0 means there is none or it has no data
    // set.
    const ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    if (first == nullptr)
        return 0;
    const DimOutp * d = GetDataOfSeries(&chart, first);
    return d != nullptr ? d->outputType() : 0;
}

bool DimDataManager::IsRangeSelected(const ChartModel & chart) const {
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(chart); ++i) {
        const DimOutp * d = GetDataOfSeries(&chart, ChartSeriesHelpers::GetDataSeries(chart, i));
        // A data series without a data set ends the search with false, whereas GetChartUpdateState
        // skips it.
        if (d == nullptr)
            return false;
        if (!d->isAllSelected())
            return true;
    }
    return false;
}

int DimDataManager::ChartIndexOf(const ChartModel & chart) const {
    return m_charts != nullptr ? m_charts->FindChart(&chart) : -1;
}
