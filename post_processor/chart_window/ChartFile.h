#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTFILE_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTFILE_H

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "base/Path.h"

namespace PLATFORM { class ChartModel; class MessageBoxes; }
namespace clib { class NotificationSink; }
class ChartManager;
class DimDataManager;
class ProgressBarWrap;

/*! What a chart file keeps of its window beyond the charts. */
struct ChartFileWindowState {
    int     top = 0;
    int     left = 0;
    int     width = 0;
    int     height = 0;
    bool    liveUpdate = false;
};

/*! The chart file (".cht") of a chart window: every chart with its series,
    palette, record, margins and titles, the window's geometry and default
    fonts, pens and options, and the data sets with their links to series.
    Little-endian, in this order:

        int32 N; N chart blocks (flag View3D, flag legend visible, the chart
        stream, the palette of the first data series for field charts, the
        chart record, int32 margins top, left, right, bottom); the window
        block (int32 top, left, width, height, five font records, six pen
        styles, the options block); N title blocks (text list of the title
        lines, flag title visible, counted text name); int32 current chart,
        flag live update; the data block; counted text: the path written.

    Written through a temporary file, so a failed save keeps the old file.
    Files of older versions are read by the version of their chart streams
    (see readChart() and the thresholds in the source). The window's own
    concerns (closing it after a failed load, showing the geometry read)
    stay with the window: this class works on the chart manager, the data
    manager and the post-processor's settings, and reports through message
    boxes. */
class ChartFile {
public:
    static constexpr std::uint16_t Version = 0x1400;
    /*! More charts than this in one file are refused. */
    static constexpr std::int32_t MaxCharts = 1000;
    /*! More text fields than this in one chart of an old file are refused. */
    static constexpr std::int32_t MaxOldTextFields = 1000;

    /*! What the last read found beyond the charts. */
    struct ReadResult {
        std::uint16_t           version = 0;        ///< 0: the read failed
        int                     firstChart = 0;     ///< index of the first chart read
        bool                    geometryRead = false;
        ChartFileWindowState    window;             ///< geometry (when read) and live-update flag
        std::string             error;              ///< the text shown when the read failed
    };

    /*! Works on \a charts, \a data and \a boxes (kept, not owned). */
    ChartFile(ChartManager & charts, DimDataManager & data, PLATFORM::MessageBoxes & boxes);

    /*! Progress window and receiver of the data sets' messages (null: none). */
    void SetProgress(ProgressBarWrap * progress) { m_progress = progress; }
    void SetNotificationSink(clib::NotificationSink * sink) { m_sink = sink; }

    /*! Makes a new chart for one read (name, chart type; its index); by
        default the chart manager's AddChart. A window sets its own, which
        also makes the chart's view. */
    std::function<int(const std::string & name, int chartType)> addChart;
    /*! Told of every chart a failed add takes away again, before it goes. */
    std::function<void(PLATFORM::ChartModel * chart)> beforeRemoveChart;

    /*! Writes every chart of the window to \a path, which becomes the chart
        file path; data sets read from files keep their paths relative to
        the file's folder. Throws ZBL::Exception when the file cannot be
        written (the old file then stays as it was). */
    void SaveChartFile(const ZBL::Path & path, const ChartFileWindowState & window);
    /*! Writes chart \a index alone (with the data sets it shows) to
        \a path; the chart file path stays. False, writing nothing, for an
        index out of range; throws like SaveChartFile(). */
    bool SaveSingleChart(const ZBL::Path & path, int index, const ChartFileWindowState & window);

    /*! The bytes SaveChartFile() writes for the chart file \a path (which
        gives the relative data-set paths; it becomes the chart file path);
        \a only >= 0: those of SaveSingleChart(). */
    std::string WriteBytes(const ZBL::Path & path, const ChartFileWindowState & window, int only = -1);

    /*! Reads the chart file \a path into the window: with \a adding its
        charts follow the window's, else they replace them (the data sets
        already held stay). On failure the reason is shown in a box and the
        result's version is 0; a failed add removes the charts and data sets
        it appended and restores the fonts and pens it took, so the window
        stays as it was. */
    ReadResult LoadChartFile(const ZBL::Path & path, bool adding);
    /*! The same from bytes held in memory (\a path only names the file). */
    ReadResult LoadChartBytes(const std::string & bytes, const ZBL::Path & path, bool adding);

private:
    struct Failure {
        std::string caption;
        std::string text;
        bool        warning = false;
    };

    void writeChartBlock(std::ostream & out, int index);
    void writeWindowBlock(std::ostream & out, const ChartFileWindowState & window);
    void writeTitleBlock(std::ostream & out, int index);

    void read(std::istream & in, bool adding, ReadResult & result);
    void readChartBlock(std::istream & in, int i, std::uint16_t & version);
    void readTitleBlock(std::istream & in, int index, std::uint16_t version);
    /*! One warning naming the text objects of the charts from \a firstChart
        on whose documents, of the former text engine, were read only as
        plain text, in part or not at all. */
    void reportFormerTexts(int firstChart, const ZBL::Path & path);

    ChartManager &              m_charts;
    DimDataManager &            m_data;
    PLATFORM::MessageBoxes &    m_boxes;
    ProgressBarWrap *           m_progress = nullptr;
    clib::NotificationSink *    m_sink = nullptr;
    ZBL::Path                   m_readPath;     ///< the chart file being read
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTFILE_H
