#ifndef POST_PROCESSOR_CHART_MODEL_CHARTMANAGER_H
#define POST_PROCESSOR_CHART_MODEL_CHARTMANAGER_H

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Path.h"
#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/CNumberFormat.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartPenStyles.h"
#include "post_processor/chart_model/ConstructionLinesHandler.h"

namespace PLATFORM { class SettingsStore; }
class CAxisInformation;

/*! The model behind a chart window: the window's charts with one record
    each in display order, the current chart, the defaults new charts take
    (zoom and panning, kept in section "ChartProperties" of the settings
    store), one axis number format per axis position, the axis pen styles
    and the path of the chart file. The manager owns the charts. */
class ChartManager {
public:
    /*! Reads the zoom and panning defaults from \a store (kept, not owned;
        it must outlive the manager). */
    explicit ChartManager(PLATFORM::SettingsStore & store);
    /*! Writes the zoom and panning defaults back (those the store does not
        hold already). */
    ~ChartManager();
    ChartManager(const ChartManager &) = delete;
    ChartManager & operator=(const ChartManager &) = delete;

    void ReadProperties();
    void WriteProperties();
    bool GetAllowZoom() const { return m_allowZoom; }
    void SetAllowZoom(bool on) { m_allowZoom = on; }
    unsigned char GetAllowPanning() const { return m_allowPanning; }
    void SetAllowPanning(unsigned char mode) { m_allowPanning = mode; }

    /*! Creates a chart and its record and returns the record's index. An
        empty \a name gives the record name "Chart"; a name already taken
        gets "_0", "_1", ... A named chart gets the component name "Chart2D"
        and the count, with "N" appended while that name is taken. The
        current chart stays. */
    int AddChart(const std::string & name, int chartType);
    /*! Deletes \a chart and its record and sets \a chart to null; false
        (nothing changed) for a chart not held. */
    bool RemoveChart(PLATFORM::ChartModel *& chart);
    /*! Deletes every chart; no chart is current afterwards. */
    void RemoveAllCharts();
    /*! Puts at position i the record that was at position order[i]. False,
        with nothing changed, when \a order is not a permutation of the
        record indices. */
    bool ReorderCharts(const std::vector<int> & order);

    /*! The data layer of the window, handed to every chart record (not
        owned; null: none). */
    void SetDataManager(ChartDataLinks * dataLinks);
    ChartDataLinks * GetDataManager() const { return m_dataLinks; }

    std::size_t GetChartCount() const { return m_records.size(); }
    bool HasCharts() const { return !m_records.empty(); }
    bool HasCurrentChart() const {
        return m_current >= 0 && static_cast<std::size_t>(m_current) < m_records.size();
    }
    /*! Index of the record of \a chart, -1 when not held. */
    int FindChart(const PLATFORM::ChartModel * chart) const;
    bool ContainsChart(const PLATFORM::ChartModel * chart) const { return FindChart(chart) >= 0; }
    /*! Makes \a chart current (-1 for a chart not held); returns the index. */
    int SetCurrentChart(const PLATFORM::ChartModel * chart);
    int GetCurrentChartIndex() const { return m_current; }
    bool NextChart();
    bool PreviousChart();

    /*! Null for an index out of range. */
    PLATFORM::ChartModel * GetChart(int index) const;
    /*! Null without charts or current chart. */
    PLATFORM::ChartModel * GetCurrentChart() const;
    /*! The record at \a index; std::out_of_range beyond. */
    ChartInfos & GetChartInfos(int index);
    ChartInfos & GetChartInfosOf(const PLATFORM::ChartModel * chart) { return GetChartInfos(FindChart(chart)); }
    /*! The current record, or the last one when no chart is current;
        std::out_of_range without records. */
    ChartInfos & GetCurrentChartInfos();

    /*! Keeps the number format of \a axis as the default of its axis
        position (kinds 1 to 5). */
    void StoreAxisNumberFormat(const CAxisInformation & axis);
    /*! The default format of axis position \a axisKind; every kind beyond
        1..5 has the unchanged "other" format. */
    CNumberFormat GetAxisNumberFormat(int axisKind) const;

    /*! Reads the construction lines of \a data (its "constr.txt" or
        version-6 geometry) into the handler kept under that file's absolute
        path; data sets of one results folder share one handler. Nothing
        when the data set has no construction file. */
    void AddConstructionLines(const DimOutp * data);
    /*! Copies the handler kept under \a path into \a handler; false (and
        \a handler untouched) when none is kept for it. */
    bool GetConstructionLines(const ZBL::Path & path, ConstructionLinesHandler & handler) const;

    ChartPenStyles & GetPenStyles() { return m_penStyles; }
    const ZBL::Path & GetChartFilePath() const { return m_chartFilePath; }
    void SetChartFilePath(const ZBL::Path & path) { m_chartFilePath = path; }

private:
    static std::size_t formatSlot(int axisKind);

    PLATFORM::SettingsStore &                           m_store;
    ChartDataLinks *                                    m_dataLinks = nullptr;
    CNumberFormat                                       m_formats[6];
    ChartPenStyles                                      m_penStyles;
    int                                                 m_current = -1;
    std::vector<ChartInfos>                             m_records;
    std::vector<std::unique_ptr<PLATFORM::ChartModel>>  m_charts;
    bool                                                m_allowZoom = false;
    unsigned char                                       m_allowPanning = 0;
    ZBL::Path                                           m_chartFilePath;
    std::map<std::string, ConstructionLinesHandler>     m_constructionLines;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTMANAGER_H
