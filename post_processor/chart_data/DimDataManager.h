#ifndef POST_PROCESSOR_CHART_DATA_DIMDATAMANAGER_H
#define POST_PROCESSOR_CHART_DATA_DIMDATAMANAGER_H

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Path.h"
#include "post_processor/chart_data/ChartDataConnection.h"
#include "post_processor/chart_data/ChartDataErrors.h"
#include "post_processor/chart_model/ChartDataLinks.h"
#include "post_processor/data/DataManager.h"

class ChartManager;
class ProgressBarWrap;
class DimOutp;
class Dim2DOutp;
class Dim3DOutp;
class ApproxiOutp;
class XY_UnitConv;
class XYZ_UnitConv;
class DimValue;

namespace clib {
class Notification;
class NotificationSink;
}

namespace PLATFORM {
class ChartModel;
class ChartSeries;
class LineSeries;
class PaletteSeries;
class MessageBoxes;
}

/*! The data layer of one chart window: its store of data sets and the
    record of which series of which chart shows which data set.

    Binding: a list of ChartDataConnection, one per shown data set, in the
    order the data sets were first connected; every look-up walks it from
    the front. A series is linked to at most one data set and carries that
    data set's id in its tag. Construction-line series (y value source
    "Line") are never data series.

    Charts are addressed by their index in the window's ChartManager (not
    owned, given at construction). Neither charts nor series are owned;
    DisconnectChart compares pointers only, so it may be given a chart that
    is already gone.

    Chart data section of a chart file (little-endian): per kind, in the
    order time series (1), approximations (5), profiles (2), fields (3): a
    u32 count and that many data-set records (DimOutpStream), each followed
    by its int32 id; then the connection list (u32 count and the
    connections' records). Files below version 0x160 have no approximation
    section, below 0x1160 no ids behind the records, below 0x1200 no
    connection list (the links are rebuilt from the data sets' chart
    indices).

    GUI thread only. */
class DimDataManager : public kx_lib::DataManager, public ChartDataLinks {
public:
    /*! Value sources of the two series of an approximation. */
    static const char * const OriginalSource;
    static const char * const CalculatedSource;

    /*! Hands itself to the chart manager's records as their data layer. */
    explicit DimDataManager(ChartManager * charts);
    /*! Drops the connections and leaves the chart records, then the base
        deletes the data sets. */
    ~DimDataManager() override;

    ChartManager * GetChartManager() const { return m_charts; }
    /*! Where questions and errors go (null: nowhere); not owned. */
    void SetMessageBoxes(PLATFORM::MessageBoxes * boxes) { m_boxes = boxes; }
    PLATFORM::MessageBoxes * GetMessageBoxes() const { return m_boxes; }

    // --- look-ups ---

    DimOutp * GetDataOfChart(const PLATFORM::ChartModel * chart) const;
    /*! The data set whose link for \a chart holds \a series; null. Throws
        connection_error "Two chart series pairs found" (code 4, id -1) when
        two connections hold the pair. */
    DimOutp * GetDataOfSeries(const PLATFORM::ChartModel * chart,
                              const PLATFORM::ChartSeries * series) const override;
    /*! The same for \a series in any chart. */
    DimOutp * GetDataOfSeriesOnly(const PLATFORM::ChartSeries * series) const override;
    DimOutp * GetDataSet(int id) const override { return data(id); }
    PLATFORM::ChartModel * GetChartOfSeries(const PLATFORM::ChartSeries * series) const;
    std::vector<PLATFORM::ChartModel *> GetChartsOfData(int dataId) const;
    std::vector<PLATFORM::ChartSeries *> GetSeriesOfData(const PLATFORM::ChartModel * chart, int dataId) const;
    bool HasChart(const PLATFORM::ChartModel * chart) const override;
    bool HasConnection(int dataId) const;
    bool IsDataInChart(const DimOutp * data, const PLATFORM::ChartModel * chart) const;
    const std::vector<ChartDataConnection> & GetConnections() const { return m_connections; }

    // --- binding ---

    /*! 0 linked (or linked to this data set already: nothing changes),
        2 the series shows another data set and \a dataId has no connection,
        3 it shows another one and \a dataId has a connection. */
    int Connect(int dataId, PLATFORM::ChartModel * chart, PLATFORM::ChartSeries * series, int kind,
                std::intptr_t value, int index);
    /*! Lets \a series show data set \a dataId instead of the one it shows
        (whose whole link for the chart goes); Connect's code. */
    int Reconnect(int dataId, PLATFORM::ChartModel * chart, PLATFORM::ChartSeries * series, int kind,
                  std::intptr_t value, int index);
    void DisconnectData(int dataId);
    void DisconnectDataFromChart(int dataId, const PLATFORM::ChartModel * chart);
    void DisconnectDataFromSeries(int dataId, const PLATFORM::ChartModel * chart, const PLATFORM::ChartSeries * series);
    void DisconnectChart(const PLATFORM::ChartModel * chart);
    /*! Removes \a series from every connection; emptied links and emptied
        connections go. */
    void DisconnectSeries(const PLATFORM::ChartSeries * series);
    void ClearConnections() { m_connections.clear(); }

    // --- removal ---

    void RemoveData(int dataId);
    void RemoveLineSeries(PLATFORM::ChartModel & chart);
    void RemoveDataSeries(PLATFORM::ChartModel & chart);
    void RemoveSeriesAt(PLATFORM::ChartModel & chart, std::size_t index);
    /*! Takes \a series off its chart, disconnects and destroys it; false
        (on any failure too) when it has no chart. */
    bool RemoveSeries(PLATFORM::ChartSeries * series);
    /*! 0 not used, 1 shown in a chart, 2 a data set derived from it is used. */
    int IsDataUsed(const DimOutp * data) const;
    std::vector<DimOutp *> GetDisposableData() const;
    void RemoveDisposableData();
    /*! Removes the series of every approximation and the approximations. */
    void RemoveApproximations();

    // --- queries ---

    int GetChartUpdateState(const PLATFORM::ChartModel & chart) const;
    int GetSeriesUpdateState(const PLATFORM::ChartSeries * series) const;
    int GetChartDataKind(const PLATFORM::ChartModel & chart) const;
    bool IsRangeSelected(const PLATFORM::ChartModel & chart) const;

    // --- time series and approximations in line series ---

    /*! Adds time series \a dataId as a new line series of chart
        \a chartIndex (the other data series go unless \a keepSeries); its
        position among the data series, or -1 with \a errorText. */
    int Add2DDataToChart(int chartIndex, int dataId, bool keepSeries, bool leftAxis, std::string & errorText);
    /*! Adds approximation \a dataId as a points series and a curve series;
        the position of the second among the data series, or -1. */
    int AddApproximationToChart(int chartIndex, int dataId, const std::string & title, bool keepSeries,
                                bool showPoints);
    /*! Tags \a series with \a dataId and adds the selected points of the
        time series, converted into the axes' units (chart index -1: as they
        are). */
    bool AddDim2DToLineSer(PLATFORM::ChartSeries & series, int dataId, int chartIndex, std::string & errorText);
    bool AddXYToLineSer(PLATFORM::ChartSeries & series, const DimValue & x, const DimValue & y,
                        const XY_UnitConv & conversion, std::string & errorText);
    void AddXYToLineSerRaw(PLATFORM::ChartSeries & series, const DimValue & x, const DimValue & y);
    bool FillApproximationPoints(PLATFORM::ChartSeries & series, const ApproxiOutp & data, int chartIndex);
    bool FillApproximationCurve(PLATFORM::ChartSeries & series, const ApproxiOutp & data, int chartIndex);
    bool Refill2DSeries(PLATFORM::ChartModel & chart, int dataId);
    /*! Refills the first data series of \a chart with time series
        \a dataId and lets its axes scale automatically; false when the data
        set is no time series, the series no line series or the fill fails. */
    bool RefillFirstLineSeries(PLATFORM::ChartModel & chart, int dataId);
    bool RefillApproximationSeries(PLATFORM::ChartModel & chart, int dataId);
    /*! Refills the series of \a chart that show \a data, by its kind. */
    bool RefillSeriesData(PLATFORM::ChartModel & chart, const DimOutp & data);
    /*! Refills every series of data set \a dataId in every chart and sets
        the axes up from it. A profile of more than 2000 values along a
        coordinate is thinned out to 2000 when the user agrees; otherwise
        nothing is refilled and the answer is false. */
    bool UpdateSeries(int dataId);
    /*! Has the creator of \a dataId read its data again, then UpdateSeries;
        false with "data set not used." when no chart shows it. */
    bool UpdateData(int dataId, std::string & errorText, clib::Notification * notification);
    /*! Has the creator of the data set of data series \a seriesIndex of
        chart \a chartIndex read its data again: in a line chart without
        refilling the series (the caller does), in other charts with
        UpdateData. False with "No data referenced to given chart and/or
        series." when the series shows none; chart_series_error for a series
        of a line chart that is no line series. */
    bool UpdateChartSeries(int chartIndex, int seriesIndex, std::string & errorText,
                           clib::Notification * notification);
    /*! Refills every data series of every chart; false when one failed. */
    bool RefillAllCharts();
    /*! Lets \a series show data set \a dataId (of the same kind); a refused
        change leaves the series as it was. */
    bool ChangeSeriesData(int dataId, PLATFORM::ChartSeries * series, const std::string & title) override;

    // --- profile cuts and isopleths in line series ---

    /*! Adds a cut through profile \a profileId (\a cutKind 1: at index
        \a cutIndex of the first coordinate, over the second; 2: the other
        way round) as a new line series of chart \a chartIndex (the other
        data series go unless \a keepSeries); its position among the data
        series, or -1 with \a errorText and the chart as it was. */
    int Add3DDataToChart(int chartIndex, int profileId, bool keepSeries, int cutKind, int cutIndex,
                         std::string & errorText);
    /*! Fills \a series with a cut through profile \a profileId, converted
        into the axes' units; the temporary time series of the cut is gone
        afterwards in every case. */
    bool Create2DProfile(PLATFORM::ChartSeries & series, int profileId, int chartIndex, int cutKind, int cutIndex,
                         std::string & errorText);
    /*! Cuts every line series of \a chart that shows \a profileId again at
        the given place. */
    bool RefillProfileCuts(PLATFORM::ChartModel & chart, int profileId, int cutKind, int cutIndex);
    /*! Adds the built-in isopleth curve \a kind of \a surface to isopleth
        chart \a chartIndex; its position among the data series, or -1. */
    int AddIsoplethData(int chartIndex, int surface, int kind, std::string & errorText);

    // --- profiles and fields in palette series ---

    /*! Whether axis record \a record (0 left, 1 right, 2 bottom, 3 top,
        4 depth) of \a chart shows a data set (CAxisInformation::HasData:
        the axis is visible and a series with a data set is drawn on it,
        every series for the depth axis); false for a chart the chart
        manager does not hold. The line and the palette fills convert into
        the units of exactly these axes; a unit on an axis without data
        converts nothing. */
    bool AxisShowsData(const PLATFORM::ChartModel & chart, std::size_t record) const;
    /*! True when the depth axis of \a chart carries the second coordinate
        of its profile or field (its values then stand on the left axis):
        the depth axis shows data and the chart is no flat surface. */
    bool DepthShowsSecondCoordinate(const PLATFORM::ChartModel & chart) const;
    /*! Shows profile \a profileId in chart \a chartIndex as a series of
        \a seriesType (4 surface, 5 contour, 6 colour map) in place of the
        chart's data series; the new series' position among the data
        series, or -1 with the chart unchanged for a refused request. */
    int Dim3DTo3DSerie(int chartIndex, int profileId, const std::string & title, int seriesType);
    /*! The same for the last time step of field \a fieldId (a surface as
        wire frame, a colour map without node modes). */
    int Dim3DTo3DSerie(int chartIndex, int fieldId, int seriesType);
    /*! Fills a palette series from the selection of profile \a profileId,
        converted into the axes' units; false when a point fails (the
        points before stay). */
    bool FillProfileSeries(PLATFORM::ChartSeries & series, int profileId);
    /*! The same from the current time step of field \a fieldId; throws
        chart_series_error "Wrong series type !" for a series that is no
        palette series. */
    bool Fill3DSeries(PLATFORM::ChartSeries & series, int fieldId, int chartIndex);
    /*! Adds the grid point (k, i) with (AddXYZToSer) and without conversion:
        a valid value as it is, an invalid one as a null point in the first
        row or column of the data, else not at all. Throws
        chart_series_error "Cannot add series point" for invalid
        coordinates. */
    void AddXYZToSer(PLATFORM::PaletteSeries & series, DimValue first, DimValue second, DimValue value,
                     std::uint32_t k, std::uint32_t i, const XYZ_UnitConv & conversion);
    void AddXYZToSerRaw(PLATFORM::PaletteSeries & series, const DimValue & first, const DimValue & second,
                        const DimValue & value, std::uint32_t k, std::uint32_t i);
    /*! Fills the palette series of \a chart that show field \a fieldId
        again, keeping their colour palettes. */
    bool Refill3DSeries(PLATFORM::ChartModel & chart, int fieldId);
    /*! Fills the first series of \a chart that shows profile \a profileId
        again: a palette series keeping its colour palette, a profile cut at
        the place its link keeps. */
    bool RefillProfileSeries(PLATFORM::ChartModel & chart, int profileId);
    /*! Cuts profile \a profileId again into line \a series of \a chart, at
        the place the series shows (its Y value source; else the place its
        link keeps), in the units of the chart's axes. */
    bool RecutProfileLine(PLATFORM::ChartModel & chart, int profileId, PLATFORM::ChartSeries & series);
    /*! Lets palette series \a series show profile or field \a dataId. */
    bool Change3DSeriesData(int dataId, PLATFORM::ChartSeries * series) override;

    // --- chart files ---

    /*! Writes the chart data section (\a chart: only what it shows). Throws
        on a data set that cannot be written; the stream then holds a partial
        section and the caller must not keep the file. */
    void Save(std::ostream & out, ProgressBarWrap * progress, clib::NotificationSink * sink,
              const PLATFORM::ChartModel * chart);
    void SaveData(std::ostream & out, ProgressBarWrap * progress, clib::NotificationSink * sink,
                  const ZBL::Path & chartFile, const PLATFORM::ChartModel * chart);
    /*! Reads a chart data section of chart-file \a version; false with
        \a errorText for a damaged one (the data sets read before stay, no
        series is bound to a data set that was not read). Parent links that
        form a cycle refuse the whole section: none of its data sets stays. */
    bool LoadData(std::istream & in, ProgressBarWrap * progress, int chartOffset, bool append, unsigned version,
                  clib::NotificationSink * sink, std::string & errorText);
    using IdMap = std::vector<std::pair<int, int>>;
    /*! A data set held before this load (not one of \a ids) of the kind,
        source file, values and whole stored form of \a read; null when
        there is none. */
    DimOutp * heldTwin(DimOutp & read, const IdMap & ids);
    /*! The binary form of \a d without the charts that show it. */
    static std::string storedForm(DimOutp & d);
    bool Load2DData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset, unsigned version,
                    IdMap & ids, std::string & errorText);
    bool LoadApproximationData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset,
                               unsigned version, IdMap & ids, std::string & errorText);
    bool Load3DData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset, unsigned version,
                    clib::NotificationSink * sink, IdMap & ids, std::string & errorText);
    bool Load4DData(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset, unsigned version,
                    clib::NotificationSink * sink, IdMap & ids, std::string & errorText);
    void RebuildChartIndices();
    int CreateDataFromSeries(PLATFORM::ChartModel & chart, PLATFORM::ChartSeries * series);
    int CreateDataOfChartSeries(int chartIndex);
    bool CheckLineData();

private:
    /*! Index of the first connection of \a dataId at or after \a from; -1. */
    int FindConnection(int dataId, std::size_t from = 0) const;
    /*! The single connection that holds \a series (in \a chart's link, or
        any link for a null chart); -1; connection_error for two. */
    int FindUniqueSeriesConnection(const PLATFORM::ChartModel * chart, const PLATFORM::ChartSeries * series) const;
    void RemoveSeriesAtIndex(PLATFORM::ChartModel & chart, std::size_t index);
    int ChartIndexOf(const PLATFORM::ChartModel & chart) const;
    /*! One section of a chart file of data sets of \a kind. */
    bool LoadSection(std::istream & in, ProgressBarWrap * progress, bool append, int chartOffset, unsigned version,
                     int kind, clib::NotificationSink * sink, IdMap & ids, std::string & errorText);
    /*! Binds the parents of the data sets read (\a ids) again, and of
        those alone. When a link
        would make a data set its own ancestor (relinkParents() refuses it),
        removes every data set read and answers false with the error text
        of the first record of the cycle. */
    bool RelinkOrRefuseParentCycles(const IdMap & ids, std::string & errorText);
    /*! Reads the connection list, whose chart indices count from
        \a chartOffset in the window; false, binding nothing, when it is
        damaged. */
    bool ReadConnections(std::istream & in, int chartOffset, const IdMap & ids);
    /*! Binds the series of a file without connection list by their tags
        or names; added to a window (\a append), only the data sets read
        (\a ids) and the charts from \a chartOffset on. */
    void RebuildConnections(bool append, int chartOffset, unsigned version, const IdMap & ids);
    /*! Adds \a connection, merged into the connection of its data set
        when there is one. */
    void AddConnection(const ChartDataConnection & connection);
    /*! Clears and fills with \a fill every line series of \a chart's link
        to data set \a dataId; false without a link, when a fill fails or
        throws. */
    bool RefillLineSeries(PLATFORM::ChartModel & chart, int dataId,
                          const std::function<bool(PLATFORM::ChartSeries &)> & fill);
    /*! Adds the selected points of \a points (in the units of \a units'
        header) to \a series, converted into the units of those axes of
        chart \a chartIndex that show data (-1: as they are); with
        \a setUnit axis records without a unit take the data's units first. */
    bool FillLineSeries(PLATFORM::ChartSeries & series, const Dim2DOutp & points, const DimOutp & units,
                        int chartIndex, bool setUnit, std::string & errorText);

    /*! Asks whether \a profile, longer than 2000 values along a
        coordinate, may be thinned out to 2000, and does so; false when the
        user does not agree (or nobody can be asked). */
    bool ThinOutLargeProfile(Dim3DOutp & profile);

    ChartManager *                      m_charts;
    PLATFORM::MessageBoxes *            m_boxes = nullptr;
    std::vector<ChartDataConnection>    m_connections;
    std::vector<int>                    m_heldTwins;    ///< held data sets the last load linked to instead of its own
};

#endif // POST_PROCESSOR_CHART_DATA_DIMDATAMANAGER_H
