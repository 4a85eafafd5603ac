#ifndef TESTS_SUPPORT_RESULTFILECHARTS_H
#define TESTS_SUPPORT_RESULTFILECHARTS_H

// For the picture programs: the chart window's managers over the shared
// fixture's result files, and the brick wall's climate series read from them. The test target defines MORVENA_SOURCE_DIR (see
// ResultFileFixture.h).

#include <string>
#include <vector>

#include <QTemporaryDir>

#include "platform/gui/IniSettingsStore.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileFixture.h"

namespace test_support {

/*! A temporary folder with the shared fixture's result files and the
    post-processor's settings, the chart manager over those settings and
    the data manager of its charts. Throws when the result files cannot be
    written. */
struct ResultFileCharts {
    ResultFileCharts() : files(path()), store(kurvexRegistryKey(), path()), charts(store), data(&charts) {}

    /*! The temporary folder's path. */
    std::string path() const { return folder.path().toStdString(); }

    QTemporaryDir              folder;
    const ResultFileFixture    files;
    PLATFORM::IniSettingsStore store;
    ChartManager               charts;
    DimDataManager             data;
};

/*! A chart window that makes no charts. */
class NoChartWindow : public ChartWindowServices {
public:
    void CreateChartFromDataIds(const std::vector<int> &) override {}
    PLATFORM::ChartModel * CreateChartFromDataId(int, int) override { return nullptr; }
    void CreateChartsFromSelection(const std::vector<int> &) override {}
    void CreateProfileCutLines(const TCut3DInfoStruct &) override {}
    void CreateProfileCutChart(const TCut3DInfoStruct &) override {}
    void CreateApproChart(int) override {}
    void SetCommandsEnabled(bool) override {}
};

/*! A temporary folder with the shared fixture's result files and the
    brick wall's temperature and relative humidity series read from them.
    Throws when the files cannot be written or read. */
struct ClimateResults {
    ClimateResults()
        : files(folder.path().toStdString()), temperature(read(files.temperatureSeries)),
          humidity(read(files.humiditySeries)) {}

    QTemporaryDir           folder;
    const ResultFileFixture files;
    kx_lib::DataManager     data;
    Dim2DOutp &             temperature;
    Dim2DOutp &             humidity;

private:
    Dim2DOutp & read(const std::string & file) { return *data.data2D(addResultFile(data, file)); }
};

} // namespace test_support

#endif // TESTS_SUPPORT_RESULTFILECHARTS_H
