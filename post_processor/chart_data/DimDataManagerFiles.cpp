// The chart-data section of chart files: writing and reading the data sets
// and the connection list, and the repairs run after reading.

#include "post_processor/chart_data/DimDataManager.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "base/Exception.h"
#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_data/DimOutpStream.h"
#include "post_processor/chart_data/StreamNumbers.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/data/Creator2DFromArray.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimOutpNotification.h"
#include "post_processor/data/FileCreatorBase.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;

namespace {

const unsigned ApproximationVersion = 0x160;
const unsigned IdVersion = 0x1160;
const unsigned ConnectionVersion = 0x1200;

/*! The kinds of the four sections in file order. */
const int SectionKinds[4] = { 1, 5, 2, 3 };

const char * sectionSaveText(int kind) {
    switch (kind) {
    case 1: return "Saving 2D-Data";
    case 5: return "Saving Approximation-Data";
    case 2: return "Saving 3D-Data";
    default: return "Saving 4D-Data";
    }
}

/*! The texts of a section: progress, a record that cannot be read, an
    exception while reading. */
struct SectionTexts {
    const char * loading;
    const char * recordError;
    const char * exceptionError;
};

SectionTexts sectionTexts(int kind) {
    switch (kind) {
    case 1:
        return { "Loading 2D-Data", "Error while loading Dim2DOutp data No. ", "Error while loading Dim2DOutp data\n" };
    case 5:
        return { "Loading Approximation-Data", "Error while loading ApproxiOutp data No. ",
                 "Error while loading approximation output \n" };
    case 2:
        return { "Loading 3D-Data", "Error while loading Dim3DOutp data No. ", "Error while loading Dim3DOutp data\n" };
    default:
        return { "Loading 4D-Data", "Error while loading Dim4DOutp data No. ", "Error while loading Dim4DOutp data\n" };
    }
}

/*! Puts a data set's chart-index list back as it was when it leaves the
    scope (a one-chart save writes {0} into the file only). */
class ChartIndexRestore {
public:
    explicit ChartIndexRestore(DimOutp & data) : m_data(data) {
        for (std::uint32_t i = 0; i < data.chartIndexCount(); ++i)
            m_indices.push_back(data.chartIndex(i));
        m_inChart = data.inChart();
    }
    ~ChartIndexRestore() {
        m_data.clearChartIndices();
        for (std::int32_t i : m_indices)
            m_data.addChartIndex(i);
        m_data.setInChart(m_inChart);
    }
    ChartIndexRestore(const ChartIndexRestore &) = delete;
    ChartIndexRestore & operator=(const ChartIndexRestore &) = delete;

private:
    DimOutp &                   m_data;
    std::vector<std::int32_t>   m_indices;
    bool                        m_inChart = false;
};

/*! Adds \a series of \a chart to \a connection of \a shown. A profile cut
    takes its link parameters again, which the file keeps in the series'
    Y value source (cut kind and index) only, so that refills cut it again. */
void addSeriesOf(ChartDataConnection & connection, const DimOutp * shown, ChartModel * chart, ChartSeries * series) {
    int cutKind = 0;
    int cutIndex = 0;
    if (shown != nullptr && shown->outputType() == 2 && dynamic_cast<PLATFORM::LineSeries *>(series) != nullptr
        && ChartSeriesHelpers::StringToIntPair(series->yValueSource, cutKind, cutIndex)
        && (cutKind == 1 || cutKind == 2) && cutIndex >= 0)
        connection.AddSeries(chart, series, cutKind, cutIndex, 0);
    else
        connection.AddSeries(chart, series);
}

} // namespace

// --- writing ---

void DimDataManager::Save(std::ostream & out, ProgressBarWrap * progress, clib::NotificationSink * sink,
                          const ChartModel * chart) {
    SaveData(out, progress, sink, m_charts != nullptr ? m_charts->GetChartFilePath() : ZBL::Path(), chart);
    std::vector<const ChartDataConnection *> chosen;
    for (const ChartDataConnection & c : m_connections)
        if (chart == nullptr || c.HasChart(chart))
            chosen.push_back(&c);
    StreamNumbers::WriteU32(out, static_cast<std::uint32_t>(chosen.size()));
    for (const ChartDataConnection * c : chosen)
        c->Write(out, *m_charts);
    if (!out)
        throw ZBL::Exception("Error while writing the chart data.", "[DimDataManager::Save]");
}

void DimDataManager::SaveData(std::ostream & out, ProgressBarWrap * progress, clib::NotificationSink * sink,
                              const ZBL::Path & chartFile, const ChartModel * chart) {
    std::vector<int> ids;
    if (chart != nullptr && !m_connections.empty()) {
        for (const ChartDataConnection & c : m_connections)
            if (c.HasChart(chart) && data(c.GetDataId()) != nullptr)
                ids.push_back(c.GetDataId());
    } else {
        ids = dataIds(0);
    }
    // the chart file itself may not exist yet: it is written through a
    // temporary file and appears only once complete
    if (chartFile.isValid() && (chartFile.exists() || chartFile.parentPath().isDirectory())) {
        const ZBL::Path folder = chartFile.isDirectory() ? chartFile : chartFile.parentPath();
        for (int id : ids) {
            auto * fileCreator = dynamic_cast<morvena_data::FileCreatorBase *>(data(id)->creator());
            if (fileCreator == nullptr || fileCreator->creatorKind() != 1)
                continue;
            std::string name = fileCreator->fileName();
            try {
                name = ZBL::Path(name).relativePath(folder).str();
            }
            catch (const ZBL::Exception &) {
            }
            fileCreator->setRelativeFileName(name);
        }
    }
    DimOutpNotification notification(sink, false);
    for (int kind : SectionKinds) {
        std::vector<DimOutp *> section;
        for (int id : ids)
            if (DimOutp * d = data(id); d != nullptr && d->outputType() == kind)
                section.push_back(d);
        StreamNumbers::WriteU32(out, static_cast<std::uint32_t>(section.size()));
        if (section.empty())
            continue;
        if (progress != nullptr)
            progress->SetText(sectionSaveText(kind), true, 0);
        for (std::size_t i = 0; i < section.size(); ++i) {
            DimOutp * d = section[i];
            // a field keeps the profile of its current time step in its
            // form; built on demand, it may be stale until asked for
            if (auto * field = dynamic_cast<Dim4DOutp *>(d))
                field->current3D();
            bool written = false;
            {
                ChartIndexRestore restore(*d);
                if (chart != nullptr) {
                    d->clearChartIndices();
                    d->addChartIndex(0);
                }
                written = DimOutpStream::WriteDimOutpToStream(out, *d, &notification);
            }
            if (!written)
                throw ZBL::Exception("Error while saving data set '" + d->name() + "'.", "[DimDataManager::SaveData]");
            StreamNumbers::WriteI32(out, d->id());
            // the bar moves with the data sets written, as it does when they
            // are read (a field moves it with its time steps itself)
            if (progress != nullptr && kind != 3)
                progress->SetPosition(100.0 * static_cast<double>(i + 1) / static_cast<double>(section.size()));
        }
    }
}

// --- reading ---

bool DimDataManager::LoadData(std::istream & in, ProgressBarWrap * progress, int chartOffset, bool append,
                              unsigned version, clib::NotificationSink * sink, std::string & errorText) {
    errorText.clear();
    if (!append)
        ClearConnections();
    m_heldTwins.clear();
    IdMap ids;
    if (!Load2DData(in, progress, append, chartOffset, version, ids, errorText))
        return false;
    if (version >= ApproximationVersion &&
        !LoadApproximationData(in, progress, append, chartOffset, version, ids, errorText))
        return false;
    if (!Load3DData(in, progress, append, chartOffset, version, sink, ids, errorText))
        return false;
    if (!Load4DData(in, progress, append, chartOffset, version, sink, ids, errorText))
        return false;
    if (!RelinkOrRefuseParentCycles(ids, errorText))
        return false;
    if (version >= ConnectionVersion) {
        if (!ReadConnections(in, chartOffset, ids)) {
            errorText = "Error while loading the connections of data and series\n";
            return false;
        }
    } else {
        RebuildConnections(append, chartOffset, version, ids);
    }
    return true;
}

bool DimDataManager::RelinkOrRefuseParentCycles(const IdMap & ids, std::string & errorText) {
    // the data sets held before keep their parents: their parent ids are
    // ids of this run, which the file's stored ids may equal
    std::vector<int> cycle;
    relinkParents(ids, &cycle, true);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (std::find(cycle.begin(), cycle.end(), ids[k].second) == cycle.end())
            continue;
        // the first record of the cycle, numbered within its section
        const int kind = data(ids[k].second)->outputType();
        std::size_t index = 0;
        for (std::size_t j = 0; j < k; ++j)
            if (const DimOutp * d = data(ids[j].second); d != nullptr && d->outputType() == kind)
                ++index;
        errorText = std::string(sectionTexts(kind).recordError) + std::to_string(index) + "\n";
        for (auto it = ids.rbegin(); it != ids.rend(); ++it)
            if (std::find(m_heldTwins.begin(), m_heldTwins.end(), it->second) == m_heldTwins.end())
                RemoveData(it->second);
        return false;
    }
    return true;
}

bool DimDataManager::Load2DData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset,
                                unsigned version, IdMap & ids, std::string & errorText) {
    return LoadSection(in, progress, append, chartOffset, version, 1, nullptr, ids, errorText);
}

bool DimDataManager::LoadApproximationData(std::istream & in, ProgressBarWrap * progress, bool append,
                                           int chartOffset, unsigned version, IdMap & ids, std::string & errorText) {
    return LoadSection(in, progress, append, chartOffset, version, 5, nullptr, ids, errorText);
}

bool DimDataManager::Load3DData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset,
                                unsigned version, clib::NotificationSink * sink, IdMap & ids, std::string & errorText) {
    return LoadSection(in, progress, append, chartOffset, version, 2, sink, ids, errorText);
}

bool DimDataManager::Load4DData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset,
                                unsigned version, clib::NotificationSink * sink, IdMap & ids, std::string & errorText) {
    return LoadSection(in, progress, append, chartOffset, version, 3, sink, ids, errorText);
}

bool DimDataManager::LoadSection(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset,
                                 unsigned version, int kind, clib::NotificationSink * sink, IdMap & ids,
                                 std::string & errorText) {
    std::uint32_t count = 0;
    const SectionTexts texts = sectionTexts(kind);
    if (!StreamNumbers::ReadU32(in, count)) {
        errorText = std::string(texts.recordError) + "0\n";
        return false;
    }
    if (count == 0)
        return true;
    if (progress != nullptr)
        progress->SetText(texts.loading, true, 0);
    ZBL::Path chartFolder;
    if (m_charts != nullptr && m_charts->GetChartFilePath().isValid())
        chartFolder = m_charts->GetChartFilePath().parentPath();
    std::unique_ptr<DimOutpNotification> notification;
    if (kind == 2 || kind == 3)
        notification.reset(new DimOutpNotification(sink, true));
    for (std::uint32_t i = 0; i < count; ++i) {
        if (progress != nullptr && (kind == 1 || kind == 5))
            progress->SetPosition(100.0 * i / count);
        int id = -1;
        switch (kind) {
        case 1: id = addEmpty2D(0); break;
        case 5: id = addEmptyApproximation(); break;
        case 2: id = addEmpty3D(); break;
        default: id = addEmpty4D(); break;
        }
        DimOutp * d = data(id);
        if (d == nullptr) {
            errorText = std::string(texts.recordError) + std::to_string(i) + "\n";
            return false;
        }
        if (notification)
            notification->progress(0);
        bool read = false;
        try {
            read = DimOutpStream::ReadDimOutpFromStream(in, *d, version, notification.get());
        }
        catch (const std::exception & e) {
            // any reader's error: the data set half read goes again
            errorText = std::string(texts.exceptionError) + e.what();
            RemoveData(id);
            return false;
        }
        if (!read) {
            errorText = std::string(texts.recordError) + std::to_string(i) + "\n";
            RemoveData(id);
            return false;
        }
        std::int32_t storedId = -1;
        if (version >= IdVersion && !StreamNumbers::ReadI32(in, storedId)) {
            errorText = std::string(texts.recordError) + std::to_string(i) + "\n";
            RemoveData(id);
            return false;
        }
        if (append)
            d->shiftChartIndices(chartOffset);
        d->header().unitsFromParameters();
        // a file beside the chart file under its relative name comes first,
        // so that a folder of charts and data may move; else the stored name
        if (auto * fileCreator = dynamic_cast<morvena_data::FileCreatorBase *>(d->creator());
            fileCreator != nullptr && chartFolder.isValid())
            fileCreator->locateIn(chartFolder);
        // A data set the window holds already (a chart file opened again)
        // is not held twice: the links of the file go to the one held, and
        // the chart file keeps its size however often it is opened and saved.
        if (DimOutp * held = heldTwin(*d, ids)) {
            if (!append)
                held->clearChartIndices();
            for (std::uint32_t k = 0; k < d->chartIndexCount(); ++k)
                held->addChartIndex(d->chartIndex(k));
            RemoveData(id);
            id = held->id();
            m_heldTwins.push_back(id);
        }
        ids.emplace_back(storedId, id);
    }
    return true;
}

DimOutp * DimDataManager::heldTwin(DimOutp & read, const IdMap & ids) {
    for (int heldId : dataIds(0)) {
        if (heldId == read.id())
            continue;
        const bool readNow = std::any_of(ids.begin(), ids.end(), [heldId](const auto & p) { return p.second == heldId; });
        DimOutp * held = data(heldId);
        if (readNow || held == nullptr)
            continue;
        // derived data sets are left as read: their parents are linked by
        // the ids of the file
        const auto derived = [](const DimOutp & d) { return d.creator() != nullptr && d.creator()->creatorKind() == 3; };
        if (held->outputType() == read.outputType() && held->fileName() == read.fileName() && !derived(*held)
            && !derived(read) && held->isEqual(read) && storedForm(*held) == storedForm(read))
            return held;
    }
    return nullptr;
}

std::string DimDataManager::storedForm(DimOutp & d) {
    // Equal values do not make equal data sets: a header, a selection or a
    // source changed since the chart file was saved keeps the stored data
    // set apart, and so does a creator of another kind. Which charts show
    // it, whether it is marked as changed since it was read, and how its
    // creator names the file (relative to the chart file or not; the file
    // names are compared already) are no part of the data.
    std::vector<std::int32_t> charts;
    for (std::uint32_t k = 0; k < d.chartIndexCount(); ++k)
        charts.push_back(d.chartIndex(k));
    const bool modified = d.isModified();
    d.clearChartIndices();
    d.setModified(false);
    std::ostringstream out;
    d.serialize(out);
    for (std::int32_t c : charts)
        d.addChartIndex(c);
    d.setModified(modified);
    // the creator's binary form ends the data set's: only its kinds (the
    // four bytes it starts with) are kept
    std::string form = out.str();
    std::string creator;
    if (d.creator() != nullptr)
        d.creator()->serialize(creator);
    if (creator.size() <= form.size() && form.compare(form.size() - creator.size(), creator.size(), creator) == 0)
        form.resize(form.size() - creator.size());
    return form + creator.substr(0, 4);
}

bool DimDataManager::ReadConnections(std::istream & in, int chartOffset, const IdMap & ids) {
    auto translate = [&ids](std::int32_t stored) {
        for (const auto & pair : ids)
            if (pair.first == stored)
                return pair.second;
        return static_cast<int>(stored);
    };
    // Everything is read before anything is bound, so that a damaged list
    // leaves no series bound and no tag changed.
    std::vector<ChartDataConnection> read;
    std::vector<std::pair<ChartSeries *, int>> tags;
    std::uint32_t count = 0;
    if (!StreamNumbers::ReadU32(in, count) || count > StreamNumbers::Remaining(in) / 8)
        return false;
    for (std::uint32_t c = 0; c < count; ++c) {
        std::int32_t stored = 0;
        std::uint32_t links = 0;
        if (!StreamNumbers::ReadI32(in, stored) || !StreamNumbers::ReadU32(in, links) ||
            links > StreamNumbers::Remaining(in) / 8)
            return false;
        ChartDataConnection connection(translate(stored));
        for (std::uint32_t l = 0; l < links; ++l) {
            std::int32_t chartIndex = 0;
            std::uint32_t seriesCount = 0;
            if (!StreamNumbers::ReadI32(in, chartIndex) || !StreamNumbers::ReadU32(in, seriesCount) ||
                seriesCount > StreamNumbers::Remaining(in) / 4)
                return false;
            // the file numbers its own charts; read into a window that holds
            // charts already, they stand behind those
            ChartModel * chart =
                m_charts != nullptr && chartIndex >= 0 ? m_charts->GetChart(chartIndex + chartOffset) : nullptr;
            for (std::uint32_t s = 0; s < seriesCount; ++s) {
                std::int32_t seriesIndex = 0;
                if (!StreamNumbers::ReadI32(in, seriesIndex))
                    return false;
                if (chart == nullptr || seriesIndex < 0 ||
                    static_cast<std::size_t>(seriesIndex) >= chart->seriesCount())
                    continue;
                ChartSeries * series = &chart->series(static_cast<std::size_t>(seriesIndex));
                tags.emplace_back(series, connection.GetDataId());
                addSeriesOf(connection, data(connection.GetDataId()), chart, series);
            }
        }
        if (connection.IsValid())
            read.push_back(connection);
    }
    for (const auto & tag : tags)
        tag.first->tag = tag.second;
    for (const ChartDataConnection & connection : read)
        AddConnection(connection);
    return true;
}

void DimDataManager::AddConnection(const ChartDataConnection & connection) {
    // A data set the window shows already (the file's data set was its
    // twin) keeps one connection: a second one would claim its series twice.
    const int held = FindConnection(connection.GetDataId());
    if (held < 0) {
        m_connections.push_back(connection);
        return;
    }
    ChartDataConnection & into = m_connections[static_cast<std::size_t>(held)];
    for (std::size_t l = 0; l < connection.GetLinkCount(); ++l) {
        const ChartSeriesConnection & link = connection.GetLink(l);
        for (const ChartSeriesWrapper & w : link.GetWrappers())
            into.AddSeries(link.GetChart(), w.Series(), w.Kind(), w.Value(), w.Index());
    }
}

void DimDataManager::RebuildConnections(bool append, int chartOffset, unsigned version, const IdMap & ids) {
    for (DimOutp * d : dataSets()) {
        // added to a window, the file's data sets are bound to the file's
        // charts alone; those the window held before keep their links
        const bool read =
            std::any_of(ids.begin(), ids.end(), [d](const auto & pair) { return pair.second == d->id(); });
        if (append && !read)
            continue;
        bool hasStoredId = false;
        int storedId = -1;
        if (version >= IdVersion)
            for (const auto & pair : ids)
                if (pair.second == d->id()) {
                    hasStoredId = true;
                    storedId = pair.first;
                    break;
                }
        ChartDataConnection connection(d->id());
        for (std::uint32_t k = 0; k < d->chartIndexCount(); ++k) {
            if (append && d->chartIndex(k) < chartOffset)
                continue;
            ChartModel * chart = m_charts != nullptr ? m_charts->GetChart(d->chartIndex(k)) : nullptr;
            if (chart == nullptr)
                continue;
            for (std::size_t s = 0; s < chart->seriesCount(); ++s) {
                ChartSeries & series = chart->series(s);
                const bool match = hasStoredId ? series.tag == storedId : series.xValueSource == d->name();
                if (!match)
                    continue;
                addSeriesOf(connection, d, chart, &series);
                series.tag = d->id();
            }
        }
        if (connection.IsValid())
            AddConnection(connection);
    }
}

// --- repairs after reading ---

void DimDataManager::RebuildChartIndices() {
    clearChartIndices();
    if (m_charts == nullptr)
        return;
    for (std::size_t i = 0; i < m_charts->GetChartCount(); ++i) {
        ChartModel * chart = m_charts->GetChart(static_cast<int>(i));
        for (std::size_t s = 0; s < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++s)
            if (DimOutp * d = GetDataOfSeries(chart, ChartSeriesHelpers::GetDataSeries(*chart, s)))
                d->addChartIndex(static_cast<std::int32_t>(i));
    }
}

int DimDataManager::CreateDataFromSeries(ChartModel & chart, ChartSeries * series) {
    if (series == nullptr)
        return -1;
    if (const DimOutp * shown = GetDataOfSeries(&chart, series))
        return shown->id();
    const int id = addEmpty2D(0);
    Dim2DOutp * d = data2D(id);
    if (d == nullptr)
        return -1;
    ZBL::UnitVector x(series->xValues().begin(), series->xValues().end(), ZBL::Unit());
    ZBL::UnitVector y(series->yValues().begin(), series->yValues().end(), ZBL::Unit());
    d->setFromUnitVectors(x, y);
    d->setCreator(new morvena_data::Creator2DFromArray(d, x, y, "Data from ChartSeries"));
    d->setName(series->xValueSource);
    d->setSourceText(series->xValueSource);
    DimHeader & header = d->header();
    header.setXUnit(ZBL::Unit());
    header.setValueUnit(ZBL::Unit());
    header.setZUnit(ZBL::Unit());
    header.setTUnit(ZBL::Unit());
    const char * keywords[11] = { "Data from ChartSeries", nullptr, "D1X", "2D", "SCALAR", "XLINE", "CURR", "",
                                  "INTG", "", "" };
    for (int k = 0; k < 11; ++k)
        header.setParameter(k + 1, k == 1 ? series->xValueSource : keywords[k], false);
    series->tag = id;
    return id;
}

int DimDataManager::CreateDataOfChartSeries(int chartIndex) {
    ChartModel * chart = m_charts != nullptr ? m_charts->GetChart(chartIndex) : nullptr;
    if (chart == nullptr)
        return -1;
    int made = 0;
    for (std::size_t s = 0; s < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++s) {
        ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, s);
        if (ChartSeriesHelpers::GetSeriesKind(series) != SeriesEnums::stLine || GetDataOfSeries(chart, series) != nullptr)
            continue;
        const int id = CreateDataFromSeries(*chart, series);
        if (id < 0)
            continue;
        DimOutp * d = data(id);
        d->header().setParameter(10, chart->axis(PLATFORM::AxisKind::Bottom).title, false);
        d->header().setParameter(11, chart->axis(PLATFORM::AxisKind::Left).title, false);
        d->addChartIndex(chartIndex);
        // bound to the series it was made for, or the next rebuild of the
        // chart indices would lose it again
        Connect(id, chart, series, 0, 0, 0);
        ++made;
    }
    return made;
}

bool DimDataManager::CheckLineData() {
    int made = 0;
    if (m_charts != nullptr)
        for (std::size_t i = 0; i < m_charts->GetChartCount(); ++i) {
            const int n = CreateDataOfChartSeries(static_cast<int>(i));
            if (n > 0)
                made += n;
        }
    RebuildChartIndices();
    return made > 0;
}
