/*
 * Computes what the chart window's commands need from the arguments alone; no state is kept
 * between calls, so the functions can be called in any order. ApplyTimerOptions is the one that
 * changes something, the two timers passed to it. Path handling and grouping are left to ZBL::Path
 * and LineChartGrouping, with the special cases decided here.
 */
#include "post_processor/chart_window/ChartCommandRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QTimer>

#include "base/Exception.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/chart_window/LineChartGrouping.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

ZBL::Path ChartCommandRules::NormalisedChartPath(const ZBL::Path & path) {
    if (path.str().empty() || path.extension() == "cht")
        return path;
    ZBL::Path normal = path.withoutExtension();
    normal.addExtension("cht");
    return normal;
}

ChartCommandRules::ExportFormat ChartCommandRules::ExportFormatOf(const std::string & fileName) {
    std::string ext = ZBL::Path(fileName).extension();
    // tolower is undefined for negative values, hence the unsigned char for letters beyond ASCII.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Compares with ExtensionOf so that both directions share one table; a new format has to be
    // added to this list as well.
    for (ExportFormat f : { ExportFormat::Bmp, ExportFormat::Jpg, ExportFormat::Emf, ExportFormat::Wmf,
                            ExportFormat::Pcx, ExportFormat::Gif })
        if (ext == ExtensionOf(f))
            return f;
    return ExportFormat::None;
}

std::string ChartCommandRules::ExtensionOf(ExportFormat format) {
    switch (format) {
    case ExportFormat::Bmp: return "bmp";
    case ExportFormat::Jpg: return "jpg";
    case ExportFormat::Emf: return "emf";
    case ExportFormat::Wmf: return "wmf";
    case ExportFormat::Pcx: return "pcx";
    case ExportFormat::Gif: return "gif";
    default: return std::string();
    }
}

PLATFORM::SurfaceRect ChartCommandRules::PrintRect(int pageWidth, int pageHeight, int pictureWidth,
                                                   int pictureHeight) {
    int w = pageWidth - 20;
    int h = 0;
    // A picture without width or height skips the division and leaves a rectangle of height 0. A
    // picture of 400 x 200 on a page of 1000 x 800 gets w = 980 and h = 490, which fits since 590
    // is below 800.
    if (pictureWidth > 0 && pictureHeight > 0) {
        const double r = static_cast<double>(w) / pictureWidth;
        h = static_cast<int>(std::trunc(pictureHeight * r));
        if (pageHeight < h + 100) {
            // too high for the page: as high as fits, the width in the
            // picture's proportion
            h = pageHeight - 110;
            // A picture of 400 x 400 on a page of 1000 x 800 would be 980 high; it becomes 690 x
            // 690 and ends at 790.
            w = static_cast<int>(std::trunc(static_cast<double>(pictureWidth) * h / pictureHeight));
        }
    }
    PLATFORM::SurfaceRect rect;
    rect.left = 10;
    rect.top = 100;
    rect.right = w + 10;
    rect.bottom = h + 100;
    return rect;
}

std::string ChartCommandRules::ExportFileName(const ZBL::Path & chartFile, const std::string & seriesTitle) {
    const ZBL::Path source = chartFile.str().empty() ? ZBL::Path(seriesTitle) : chartFile;
    if (source.str().empty())
        return std::string();
    return source.filename().withoutExtension().str();
}

ZBL::Path ChartCommandRules::StartFolder(const ZBL::Path & chartFile) {
    try {
        return chartFile.parentPath();
    }
    catch (const ZBL::Exception &) {
        return chartFile;
    }
}

std::vector<std::vector<int>> ChartCommandRules::TimeSeriesByUnit(const std::vector<int> & ids,
                                                                 const kx_lib::DataManager & data) {
    // only time series take part, grouped by their own unit (not only its
    // base unit as the charts of loaded files are)
    return LineChartGrouping::Groups(ids, [&data](int id, unsigned int & unit, unsigned int & base) {
        const Dim2DOutp * series = data.data2D(id);
        if (series == nullptr)
            return false;
        unit = base = series->header().valueUnit().id();
        return true;
    });
}

void ChartCommandRules::ApplyTimerOptions(const OptionsStruct & options, QTimer & updateCheckTimer,
                                          QTimer & liveUpdateTimer) {
    auto setInterval = [](QTimer & timer, int interval) {
        // An unchanged interval must not restart a running timer, or its current period would
        // begin again.
        if (timer.interval() == interval)
            return;
        const bool running = timer.isActive();
        timer.stop();
        timer.setInterval(interval);
        if (running)
            timer.start();
    };
    setInterval(updateCheckTimer, options.CheckUpdateTime);
    setInterval(liveUpdateTimer, options.LiveUpdateTime);
    // Starting a running QTimer begins its period anew. The live update timer gets just its
    // interval here; whether it runs is left alone.
    if (options.CheckUpdate)
        updateCheckTimer.start();
    else
        updateCheckTimer.stop();
}
