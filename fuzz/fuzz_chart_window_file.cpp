// Fuzz target: whole chart files as the chart window opens them (ChartFile):
// the chart blocks with their flags, stream magic and version, palettes,
// records and margins; the window block with geometry, fonts, pens and
// options; the title blocks; the current chart and live-update flag; the
// chart data section; the trailing path; and the refill of every chart from
// its data sets. What was read is then written again as the window saves it.
//
// The first byte chooses how the file is read: even, opened into an empty
// window; odd, added to a window that holds a chart of its own already (a
// failed add must leave that window as it was).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/chart_window/ChartFile.h"
#include "post_processor/data/DimOutp.h"

namespace {

/*! Answers every box without showing it: "Yes" to the question whether a
    very old file is read on. */
class SilentBoxes : public PLATFORM::MessageBoxes {
public:
    int show(const PLATFORM::MessageBoxRequest & request) override {
        return (request.buttons & PLATFORM::mbYes) != 0 ? PLATFORM::mrYes : PLATFORM::mrOk;
    }
};

/// The settings a read changes, as they were at start: each input starts
/// from them.
CChartFonts * g_fonts = nullptr;
OptionsStruct * g_options = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::startGuiApplication();
    single::KurvexGlobals & settings = *single::KurvexGlobals::instance();
    g_fonts = new CChartFonts(settings.chartFonts());
    g_options = new OptionsStruct(settings.options());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    const fuzz::Input input(data, size);
    single::KurvexGlobals & settings = *single::KurvexGlobals::instance();
    settings.chartFonts() = *g_fonts;
    settings.options() = *g_options;
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), fuzz::scratchFolder());
    CAxisInformation::ResetLegacyLayout();
    ChartManager charts(store);
    DimDataManager manager(&charts);
    SilentBoxes boxes;
    manager.SetMessageBoxes(&boxes);
    ChartFile file(charts, manager, boxes);
    const bool adding = (input.selector & 1) != 0;
    if (adding)
        charts.AddChart("there before", 1);
    const ZBL::Path path(fuzz::scratchFolder() + "/window.cht");
    try {
        const ChartFile::ReadResult read = file.LoadChartBytes(input.rest, path, adding);
        if (read.version == 0) {
            // a failed add leaves the window's own chart and nothing else
            if (adding && (charts.GetChartCount() != 1 || !manager.dataIds().empty()))
                std::abort();
            return 0;
        }
        for (int id : manager.dataIds())
            manager.data(id)->updateStatus();
        ChartFileWindowState window;
        window.liveUpdate = read.window.liveUpdate;
        file.WriteBytes(path, window);
    }
    catch (const std::exception &) {
        // a refused input
    }
    return 0;
}
