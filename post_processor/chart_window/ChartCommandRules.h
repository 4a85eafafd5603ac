#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTCOMMANDRULES_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTCOMMANDRULES_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "platform/gui/DrawingSurface.h"

class QTimer;
struct OptionsStruct;
namespace kx_lib { class DataManager; }

/*! The rules of the chart window's file, output and chart-management
    commands that need no window: the chart file's extension, the picture
    formats of Export, the page rectangle of Print, the names Export
    proposes, the grouping of time series by unit and the timers the
    options set. Stateless. */
class ChartCommandRules {
public:
    /*! Picture formats of Export. */
    enum class ExportFormat { None, Bmp, Jpg, Emf, Wmf, Pcx, Gif };

    /*! \a path with the extension "cht" (compared exactly, so "x.CHT"
        becomes "x.cht"); an empty path stays empty. */
    static ZBL::Path NormalisedChartPath(const ZBL::Path & path);

    /*! The format of a file name's extension, compared without case;
        None for any other (and for none). */
    static ExportFormat ExportFormatOf(const std::string & fileName);
    /*! The extension of \a format ("bmp", ...; "" for None). */
    static std::string ExtensionOf(ExportFormat format);

    /*! Where Print draws a picture of \a pictureWidth x \a pictureHeight
        on a page of \a pageWidth x \a pageHeight: from (10, 100), 20
        narrower than the page, the height in proportion; when that does
        not fit (page height below height + 100) the picture is 110 less
        than the page high and its width follows in proportion. */
    static PLATFORM::SurfaceRect PrintRect(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight);

    /*! The file name Export proposes: the chart file's name without
        extension, or without a chart file the same of \a seriesTitle (the
        title of the current chart's first data series; empty without). */
    static std::string ExportFileName(const ZBL::Path & chartFile, const std::string & seriesTitle);
    /*! The folder the Add Chart, Open Chart and Export dialogs start in:
        the chart file's folder, or the chart file path itself when it has
        none. */
    static ZBL::Path StartFolder(const ZBL::Path & chartFile);

    /*! The time series among \a ids in groups of one unit each, the larger
        unit index first, in the order of \a ids within a group; ids
        without data set and of other kinds are left out. */
    static std::vector<std::vector<int>> TimeSeriesByUnit(const std::vector<int> & ids,
                                                          const kx_lib::DataManager & data);

    /*! The options' intervals into the two timers of a chart window: a
        timer whose interval changes keeps running or stopped as it was;
        the update-check timer then runs as CheckUpdate says. */
    static void ApplyTimerOptions(const OptionsStruct & options, QTimer & updateCheckTimer, QTimer & liveUpdateTimer);
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTCOMMANDRULES_H
