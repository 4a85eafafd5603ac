#ifndef TESTS_POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTFIXTURE_H
#define TESTS_POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTFIXTURE_H

// A chart window for the tests of the time point dialog: its chart
// manager and data manager, fields and profiles charted in it, and a fake
// of the window's services that writes a small marker file per picture
// (or fails to, when told).

#include <fstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/TempFolder.h"

namespace timepoint_test {

/*! The window's services; pictures are files holding the chart's first
    title line and the format. */
class FakeChartWindow : public ChartWindowServices {
public:
    struct Picture { std::string path; PLATFORM::ChartPictureFormat format; std::string title; };
    std::vector<Picture> pictures;
    bool failPictures = false;

    void CreateChartFromDataIds(const std::vector<int> &) override {}
    PLATFORM::ChartModel * CreateChartFromDataId(int, int) override { return nullptr; }
    void CreateChartsFromSelection(const std::vector<int> &) override {}
    void CreateProfileCutLines(const TCut3DInfoStruct &) override {}
    void CreateProfileCutChart(const TCut3DInfoStruct &) override {}
    void CreateApproChart(int) override {}
    void SetCommandsEnabled(bool) override {}
    void SaveChartPicture(const PLATFORM::ChartModel & chart, const std::string & path,
                          PLATFORM::ChartPictureFormat format) override {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (failPictures || !out)
            throw ZBL::Exception("Cannot write the picture file '" + path + "'.", "[FakeChartWindow]");
        const std::string title = chart.title.text.empty() ? std::string() : chart.title.text[0];
        out << title;
        pictures.push_back({ path, format, title });
    }
};

/*! A chart window with its managers and seams. */
class ChartWindowFixture {
public:
    test_support::TempFolder    folder{"timepoint"};
    PLATFORM::IniSettingsStore  store{kurvexRegistryKey(), folder.str()};
    ChartManager                charts{store};
    DimDataManager              data{&charts};
    PLATFORM::ScriptedMessageBoxes  boxes;
    PLATFORM::ScriptedFileDialogs   files;
    FakeChartWindow             window;
    OptionsStruct               options;

    /*! A 4 x 3 field over \a times (s) with the time title \a timeTitle;
        value(k, i, j) = 100 k + 10 i + j. */
    int addField(const std::vector<double> & times, const std::string & timeTitle = "Time [h]",
                 const std::string & name = "/r/wall/field.out") {
        auto * f = new Dim4DOutp();
        data_files_test::fillField(*f, 4, 3, times);
        f->header().setParameter(DimHeader::T_TITLE, timeTitle, false);
        f->header().setXUnit(ZBL::Unit("m"));
        f->header().setValueUnit(ZBL::Unit("m"));
        f->header().setZUnit(ZBL::Unit("C"));
        f->selectWhole();
        f->setName(name);
        return data.add(f);
    }
    /*! A chart titled \a title showing field \a id as a surface, made current. */
    PLATFORM::ChartModel & chartOfField(int id, const std::vector<std::string> & title = { "Wall" }) {
        const int c = charts.AddChart("Field", 0);
        if (data.Dim3DTo3DSerie(c, id, 4) != 0)
            throw std::runtime_error("the field cannot be charted");
        PLATFORM::ChartModel & chart = *charts.GetChart(c);
        chart.title.text = title;
        charts.SetCurrentChart(&chart);
        return chart;
    }
    /*! A profile over the times \a times (s) and two locations; the value
        at time index i and location j is 10 i + j. */
    int addProfile(const std::vector<double> & times) {
        auto * p = new Dim3DOutp(0, 0);
        std::vector<DimValue> values;
        for (std::size_t i = 0; i < times.size(); ++i)
            for (int j = 0; j < 2; ++j)
                values.emplace_back(10.0 * double(i) + j);
        data_files_test::fillProfile(*p, times, { 0.1, 0.2 }, values);
        p->header().unitsFromParameters();
        p->setName("/r/wall/profile.out");
        return data.add(p);
    }
    /*! A chart of the cut through profile \a id at time index \a index. */
    PLATFORM::ChartModel & chartOfProfileCut(int id, int index) {
        const int c = charts.AddChart("Cut", 0);
        std::string error;
        if (data.Add3DDataToChart(c, id, false, 1, index, error) != 0)
            throw std::runtime_error(error);
        PLATFORM::ChartModel & chart = *charts.GetChart(c);
        chart.title.text = { "Profile" };
        charts.SetCurrentChart(&chart);
        return chart;
    }
    /*! The time step a field chart shows: its first value is 100 k. */
    static int shownStep(PLATFORM::ChartModel & chart) {
        return int(ChartSeriesHelpers::GetDataSeries(chart, 0)->y(0) / 100.0);
    }
};

} // namespace timepoint_test

#endif // TESTS_POST_PROCESSOR_CHART_DATA_DIALOGS_TIMEPOINTFIXTURE_H
