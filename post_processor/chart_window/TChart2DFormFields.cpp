// Field charts of profiles and fields: the chart type, the size limit,
// the palette series and its look, and the construction lines.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QLabel>

#include "base/Exception.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/PathConversions.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartLineSeries.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/ConstructionLinesHandler.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TColorPaletteSelection.h"
#include "post_processor/chart_window/Chart3DFieldError.h"

// Largest x or y count a field chart takes; exactly 2000 still passes. CreateProfileChart offers
// to thin larger data, CreateFieldChart throws. The message texts spell out 2000 themselves and
// must be changed along with this value.
const unsigned int TChart2DForm::MaxFieldValues = 2000;

namespace {

// Data without a file name leaves the remembered directory as it is.
void rememberFolderOf(const DimOutp & data) {
    const std::string file = data.fileName();
    if (!file.empty())
        single::KurvexGlobals::instance()->setLastDataDirectory(ZBL::Path(file));
}

// Gives the last part of the path for use as a series title. If the name cannot be handled as a
// path, the raw name is used, so a title never fails the chart.
std::string fileNameOf(const DimOutp & data) {
    try {
        return ZBL::Path(data.fileName()).filename().str();
    }
    catch (const ZBL::Exception &) {
        return data.fileName();
    }
}

} // namespace

// Returns the chosen chart type, or 0 when the dialog is cancelled; callers test for 0 before they
// create a chart. The dialog starts from type 4, the surface.
int TChart2DForm::ChooseFieldChartType(const DimOutp & data, int dataKind) {
    TChartTypeSelection dialog(this);
    dialog.setWindowTitle(QString::fromStdString(PathToANSI(ZBL::Path(data.fileName()))));
    dialog.ParamLabel->setText(QString::fromStdString(data.header().quantity()));
    int type = 4;
    if (!dialog.Execute(type, dataKind, m_modalRunner))
        return 0;
    return type;
}

// Only asks; the caller does the thinning. Any answer other than Yes counts as a refusal.
bool TChart2DForm::AskToThin(const char * direction, std::uint32_t count) {
    PLATFORM::MessageBoxRequest box;
    box.type = PLATFORM::MsgDlgType::Warning;
    box.caption = "3D field too big";
    box.text = "Field has " + std::to_string(count) + " " + direction + "-Values.\nThe maximum number is 2000.\n"
               "Do you want to rduce the " + direction + "-values to 2000?";
    box.buttons = PLATFORM::mbYes | PLATFORM::mbNo;
    return m_boxes->show(box) == PLATFORM::mrYes;
}

// Makes one chart per id, in order, and stops at the first failure. The result is 0 when all
// succeed, 19 when a chart was refused or cancelled, and for an exception 17 with profiles or 4
// with fields. Charts made for earlier ids are not taken back here.
int TChart2DForm::CreateFieldCharts(const std::vector<int> & ids, int dataKind) {
    const bool profiles = dataKind == 2;
    for (int id : ids) {
        // Both branches are cast to the shared base because the conditional operator needs one
        // common type.
        DimOutp * data = profiles ? static_cast<DimOutp *>(dataManager.data3D(id))
                                  : static_cast<DimOutp *>(dataManager.data4D(id));
        // Thrown outside the try block, so a wrong id reaches the caller as an exception and not
        // as a result code.
        if (data == nullptr)
            throw std::logic_error(profiles ? "Type mismatch in TChart2DForm::Creat3DCharts"
                                            : "Type mismatch in TChart2DForm::Create4DCharts");
        // Has to come before the chart is made, since CreateFieldChart asks the chart manager for
        // the construction lines.
        GetChartManager().AddConstructionLines(data);
        data->setInChart(true);
        try {
            if (!(profiles ? CreateProfileChart(id) : CreateFieldChart(id)))
                return 19;
        }
        catch (const std::exception & e) {
            m_boxes->error("Error", "Exception Chart3DFieldError \n" + std::string(e.what()));
            return profiles ? 17 : 4;
        }
    }
    return 0;
}

// The kind 2 makes CreateFieldCharts look the ids up as Dim3DOutp; Create4DCharts passes 3 for
// Dim4DOutp.
int TChart2DForm::Creat3DCharts(const std::vector<int> & ids) {
    return CreateFieldCharts(ids, 2);
}

int TChart2DForm::Create4DCharts(const std::vector<int> & ids) {
    return CreateFieldCharts(ids, 3);
}

// Binds the data to a series of the chart and returns whether that worked. On failure the chart is
// deleted here, so after false the caller must not touch its chart pointer or record again.
bool TChart2DForm::ConnectFieldData(int chartIndex, int id, const std::string & name, int chartType) {
    std::string errorText;
    bool connected = false;
    try {
        // The id itself decides the overload: if it is known as 3D data the name goes along,
        // otherwise it is taken as a 4D field. A negative result means failure in both cases.
        if (dataManager.data3D(id) != nullptr)
            connected = dataManager.Dim3DTo3DSerie(chartIndex, id, name, chartType) >= 0;
        else
            connected = dataManager.Dim3DTo3DSerie(chartIndex, id, chartType) >= 0;
    }
    catch (const std::exception & e) {
        errorText = e.what();
    }
    if (connected)
        return true;
    // A negative result without an exception leaves the text empty, and then no reason is shown.
    if (!errorText.empty())
        m_boxes->messageDlg(errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    if (!DeleteChart(GetChartManager().GetChart(chartIndex)))
        m_boxes->messageDlg("Cannot delete current chart!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    return false;
}

// Sets up the first data series as the chosen type demands: 4 needs a surface, 5 a contour and any
// other value a colour map. False means the series is of another class; both callers then close
// the window.
bool TChart2DForm::StyleFieldSeries(PLATFORM::ChartModel & chart, const DimOutp & data, int type, double minimum,
                                    double maximum) {
    PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    const std::string title = fileNameOf(data);
    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    if (type == 4) {
        // The cast also yields null when there is no series at all, so one test covers a missing
        // and a mismatched series.
        auto * surface = dynamic_cast<PLATFORM::SurfaceSeries *>(first);
        if (surface == nullptr)
            return false;
        ChartSeriesHelpers::InitSurfaceSeries(chart, *surface, title, ChartSeriesHelpers::lmInitial);
    }
    else if (type == 5) {
        auto * contour = dynamic_cast<PLATFORM::ContourSeries *>(first);
        if (contour == nullptr)
            return false;
        ChartSeriesHelpers::InitContourSeries(chart, *contour, title, ChartSeriesHelpers::lmInitial, false);
    }
    else {
        auto * map = dynamic_cast<CMyColorGrid *>(first);
        if (map == nullptr)
            return false;
        TColorPaletteSelection chooser(this, *m_modalRunner);
        ChartSeriesHelpers::InitColorMapSeries(chart, *map, title, ChartSeriesHelpers::lmInitial,
                                               data.header().zUnit(), false, options.ColorPaletteDlg, &chooser);
        // The only use of the value range: the palette entries are spread over it when the option
        // asks for that.
        if (options.IntPaletteEntries)
            SpreadPaletteValues(*map, minimum, maximum);
    }
    chart.legend.visible = false;
    return true;
}

// Profiles report the range of their selected values, fields their global range. For any other
// data the result is false and the outputs stay untouched, which is why callers start them at 0.
bool TChart2DForm::ValueRangeOf(DimOutp & data, double & smallest, double & largest) {
    if (auto * profile = dynamic_cast<Dim3DOutp *>(&data)) {
        smallest = profile->selectedMinValue().value();
        largest = profile->selectedMaxValue().value();
        return true;
    }
    if (auto * field = dynamic_cast<Dim4DOutp *>(&data)) {
        smallest = field->globalMinValue().value();
        largest = field->globalMaxValue().value();
        return true;
    }
    return false;
}

// Does nothing for a map that does not use its palette.
void TChart2DForm::SpreadPaletteValues(CMyColorGrid & map, double smallest, double largest) {
    if (!map.usePalette)
        return;
    calculatePaletteValues(map.palette, smallest, largest);
    // Read after the calculation, so the step count matches the final palette: 12 entries give 12
    // steps.
    map.paletteSteps = static_cast<int>(map.palette.size());
}

// Asks for the type, thins the data if needed, then builds either a line chart (type 7) or a field
// chart. The questions come before AddNewChart, so cancelling leaves no empty chart behind.
bool TChart2DForm::CreateProfileChart(int id) {
    Dim3DOutp * data = dataManager.data3D(id);
    if (data == nullptr)
        return false;
    rememberFolderOf(*data);
    const int type = ChooseFieldChartType(*data, 2);
    if (type == 0)
        return false;
    // Only types 4 to 6 are limited; the line chart of type 7 takes the data at full size. With
    // 5000 x values and 1500 y values the user is asked once, for x.
    if (type >= 4 && type <= 6) {
        if (data->xCount() > MaxFieldValues) {
            if (!AskToThin("x", data->xCount()))
                return false;
            data->thinOutX(MaxFieldValues);
        }
        if (data->yCount() > MaxFieldValues) {
            if (!AskToThin("y", data->yCount()))
                return false;
            data->thinOutY(MaxFieldValues);
        }
    }
    const int index = AddNewChart(PathToANSI(ZBL::Path(data->fileName())), 1);
    PLATFORM::ChartModel * chart = GetChartManager().GetChart(index);
    ChartInfos & record = GetChartManager().GetChartInfos(index);
    if (type == 7) {
        std::string errorText;
        // The count is cast before 1 is subtracted, so an unsigned count of 0 gives -1 and does
        // not wrap round to a huge number.
        if (dataManager.Add3DDataToChart(index, id, false, 1, static_cast<int>(data->xCount()) - 1, errorText) < 0) {
            m_boxes->messageDlg("Cannot create profile chart!\n" + errorText, PLATFORM::MsgDlgType::Error,
                                PLATFORM::mbOK);
            if (!DeleteChart(chart))
                m_boxes->messageDlg("Cannot delete current chart!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
            return false;
        }
        SetChartTitle(data->sourceText(), *chart);
        SetupLegend(*chart, false);
        auto * line = dynamic_cast<PLATFORM::LineSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0));
        if (line == nullptr) {
            close();
            return false;
        }
        ChartSeriesHelpers::InitLineSeries(*line, seriesColor(0), ChartSeriesHelpers::lmInitial);
        AxisSetup::SetLeftAxisFromData(*data, record, true);
        AxisSetup::SetBottomAxisFromData(*data, record, true);
    }
    else {
        // No clean-up is needed here because ConnectFieldData has already reported the failure and
        // deleted the chart.
        if (!ConnectFieldData(index, id, data->name(), type))
            return false;
        SetChartTitle(data->sourceText(), *chart);
        SetupLegend(*chart, false);
        double minimum = 0;
        double maximum = 0;
        ValueRangeOf(*data, minimum, maximum);
        if (!StyleFieldSeries(*chart, *data, type, minimum, maximum)) {
            close();
            return false;
        }
        AxisSetup::Set3DAxesFromData(*data, record);
    }
    // Shared end of both branches, reached only on success, so a failed chart neither becomes
    // current here nor marks the document as modified.
    ApplyPenStyles(*chart);
    SetCurrentChart(chart);
    SetModified();
    return true;
}

// Counterpart of CreateProfileChart for 4D data, with stricter rules: cancelling the type dialog
// closes the window, and data that is too large is refused, not thinned.
bool TChart2DForm::CreateFieldChart(int id) {
    Dim4DOutp * data = dataManager.data4D(id);
    if (data == nullptr)
        return false;
    rememberFolderOf(*data);
    const int type = ChooseFieldChartType(*data, 3);
    if (type == 0) {
        close();
        return false;
    }
    // CreateFieldCharts catches this, shows the text and returns 4. Thrown before AddNewChart, it
    // leaves no half-built chart.
    if (data->xCount() > MaxFieldValues)
        throw Chart3DFieldError("4D-field too big (x>2000)");
    if (data->yCount() > MaxFieldValues)
        throw Chart3DFieldError("4D-field too big (y>2000)");
    const int index = AddNewChart(PathToANSI(ZBL::Path(data->fileName())), 1);
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetChart(index);
    // Here the new chart is made current in the manager before its data is connected, whereas a
    // profile chart becomes current only at the end.
    charts.SetCurrentChart(chart);
    ChartInfos & record = charts.GetChartInfos(index);
    if (!ConnectFieldData(index, id, data->name(), type))
        return false;
    SetChartTitle(data->sourceText(), *chart);
    SetupLegend(*chart, false);
    double minimum = 0;
    double maximum = 0;
    ValueRangeOf(*data, minimum, maximum);
    if (!StyleFieldSeries(*chart, *data, type, minimum, maximum)) {
        close();
        return false;
    }
    AxisSetup::Set3DAxesFromData(*data, record);

    // The construction lines of the field's geometry, in its units.
    try {
        ConstructionLinesHandler handler;
        const ZBL::Path file = ConstructionLinesHandler::GetConstructionFilePath(data);
        // An empty path means the field has no construction file. The lines are then skipped
        // without a message, as they are when the manager has none for that file.
        if (!file.str().empty() && charts.GetConstructionLines(file.absolutePath(), handler)) {
            // The handler is given the field's x unit and value unit so that the lines fit the
            // chart's axes.
            std::vector<KX::Chart2DLine> lines = handler.GetLines(data->header().xUnit(), data->header().valueUnit());
            std::vector<KX::Chart2DLine> & chartLines = record.GetLines();
            // Appended, so lines already in the record are kept.
            chartLines.insert(chartLines.end(), lines.begin(), lines.end());
        }
    }
    catch (const ZBL::Exception &) {
        // Lines that cannot be placed leave the field without them.
    }
    ApplyPenStyles(*chart);
    SetCurrentChart(chart);
    // Must follow the insertion above, because the line series are built from the record's lines
    // as they stand now.
    ChartLineSeries::ResetLineSeries(*chart, record.GetLines());
    SetModified();
    return true;
}
