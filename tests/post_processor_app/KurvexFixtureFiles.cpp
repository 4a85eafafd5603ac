// Writes the files the Kurvex picture runs open: the shared fixture's
// result files and a chart file "wall.cht" saved from two of them.
// Usage: kurvex_fixture_files <folder> [resave]. With "resave" the chart
// file is read and saved again to the same path instead (in a process of
// its own, as the data sets' ids are the program's); the file must stay
// equal byte for byte.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <QApplication>
#include <QDir>

#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "tests/support/ResultFileFixture.h"

namespace {

std::string contentOf(const std::string & file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char ** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kurvex_fixture_files <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    QDir().mkpath(QString::fromStdString(folder));
    const std::string settingsFolder = folder + "/settings";
    QDir().mkpath(QString::fromStdString(settingsFolder));
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), settingsFolder);
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    PLATFORM::ScriptedModalRunner runner;
    ChartWindowSeams seams;
    seams.boxes = &boxes;
    seams.fileDialogs = &dialogs;
    seams.modalRunner = &runner;
    seams.settings = &store;
    int code = 0;
    try {
        const std::string chart = folder + "/wall.cht";
        if (argc > 2 && std::string(argv[2]) == "resave") {
            const std::string before = contentOf(chart);
            TChart2DForm window(nullptr, seams);
            if (window.LoadChartFile(ZBL::Path(chart), false) == 0)
                throw std::runtime_error("the saved chart file cannot be read");
            window.SaveChartFile(ZBL::Path(chart));
            if (before.empty() || contentOf(chart) != before)
                throw std::runtime_error("the chart file saved again differs from the one read");
        }
        else {
            test_support::ResultFileFixture files(folder);
            TChart2DForm window(nullptr, seams);
            if (window.LoadDataFiles({ZBL::Path(files.temperatureSeries), ZBL::Path(files.humiditySeries)}) != 0)
                throw std::runtime_error("the fixture's time series made no chart");
            // a window the screen holds: a stored size larger than the work
            // area is brought onto it when the file is read again
            window.resize(640, 480);
            window.SaveChartFile(ZBL::Path(chart));
        }
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    for (const auto & box : boxes.unscripted)
        std::fprintf(stderr, "unexpected box: %s\n", box.text.c_str());
    single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    return code != 0 || !boxes.unscripted.empty() ? 1 : 0;
}
