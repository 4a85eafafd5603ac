/*
 * Carries the steps fit dialogs have in common, from checking the chart to showing the fitted
 * curve. chartedSeries() records the source id, buildCopy() derives the working copy from it, and
 * addFromCopy() and rate() then read that copy. Data sets are held by id and looked up in the data
 * manager at each use. A derived model calls setParameters() before addFromCopy(), which passes on
 * whatever parameters are stored.
 */
#include "post_processor/analysis/dialogs/FitDialogModel.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "platform/NumberText.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"

FitDialogModel::FitDialogModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes, int modelNumber) :
    m_window(window), m_boxes(boxes), m_modelNumber(modelNumber)
{
    approximationParameters(m_parameters, modelNumber);
}

FitDialogModel::~FitDialogModel() = default;

DimDataManager & FitDialogModel::dataManager() const {
    return m_window.GetDataManager();
}

void FitDialogModel::cancel() {
    // The id is -1 until a first approximation exists, and then there is nothing to take off.
    if (m_approximationId >= 0)
        send(REMOVE_APPROXIMATION, m_approximationId);
}

bool FitDialogModel::readNumber(const std::string & text, double & value) {
    std::istringstream in(text);
    // The classic locale fixes the decimal point: "1.5" is read whatever the user's settings,
    // while "1,5" stops at the comma and is refused below.
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v) || !std::isfinite(v))
        return false;
    in >> std::ws;
    // Only the end of the text may follow the number, so "2.5 " passes and "2.5x" does not.
    // Testing eof() matters, since skipping blanks at the end may set the fail bit. The caller's
    // value stays untouched on refusal.
    if (!in.eof())
        return false;
    value = v;
    return true;
}

std::string FitDialogModel::numberText(double value) {
    return PLATFORM::FloatToStr(value);
}

const std::string & FitDialogModel::AcceptedNumber::accept(const std::string & edited) {
    double v = 0;
    // The typed form is kept: "1e3" stays as text while the value becomes 1000.
    if (readNumber(edited, v))
        set(v, edited);
    else
        text = numberText(value);
    return text;
}

bool FitDialogModel::readNumbers(const std::vector<std::pair<std::string, double *>> & edits) const {
    // Numbers are stored as they are read, so those before a bad text have already been
    // overwritten when false is returned.
    for (const auto & edit : edits)
        if (!readNumber(edit.first, *edit.second)) {
            error("'" + edit.first + "' is not a valid floating point value.");
            return false;
        }
    return true;
}

Dim2DOutp * FitDialogModel::chartedSeries(PLATFORM::ChartModel * chart, bool anyTimeSeries, std::size_t seriesCount) {
    if (chart == nullptr || ChartSeriesHelpers::GetChartKind(*chart) != SeriesEnums::stLine
        || ChartSeriesHelpers::GetDataSeriesCount(*chart) != seriesCount)
        return nullptr;
    DimOutp * data = nullptr;
    try {
        data = dataManager().GetDataOfSeries(chart, ChartSeriesHelpers::GetDataSeries(*chart, 0));
    }
    catch (std::exception &) {
        // A lookup that throws counts as an unsuitable chart and is answered with null, without a
        // box.
        return nullptr;
    }
    Dim2DOutp * series = dynamic_cast<Dim2DOutp *>(data);
    if (series == nullptr || (!anyTimeSeries && series->outputType() != 1))
        return nullptr;
    // Set only once all checks have passed, so a refused chart keeps the earlier source id.
    m_sourceId = series->id();
    return series;
}

Dim2DOutp * FitDialogModel::source() const {
    return dynamic_cast<Dim2DOutp *>(dataManager().data(m_sourceId));
}

Dim2DOutp * FitDialogModel::copy() const {
    return m_copyId >= 0 ? dataManager().data2D(m_copyId) : nullptr;
}

bool FitDialogModel::buildCopy(regression_frame::TimeDomain domain) {
    Dim2DOutp * series = source();
    if (series == nullptr)
        return false;
    std::string text;
    // The copy's id ends up in m_copyId, where copy() finds it.
    if (!regression_frame::buildWorkingCopy(dataManager(), *series, domain, m_copyId, text)) {
        error(text);
        return false;
    }
    return true;
}

void FitDialogModel::send(unsigned int message, int id) {
    if (message == SHOW_APPROXIMATION)
        m_window.ShowApproximationInChart(id);
    else if (message == REMOVE_APPROXIMATION)
        m_window.RemoveApproximationFromChart(id);
}

void FitDialogModel::setParameters(const std::vector<double> & values) {
    m_parameters = regression_frame::namedParameters(m_modelNumber, values);
}

int FitDialogModel::addFromCopy(const std::vector<double> & weights, const std::string & suffix,
                                bool requireExistingFile)
{
    Dim2DOutp * points = copy();
    Dim2DOutp * series = source();
    if (points == nullptr || series == nullptr)
        return -1;
    DimDataManager & data = dataManager();
    // Replaces the id of the previous approximation, so removeLastFromChart() has to run before
    // this; afterwards the old curve can no longer be addressed from here.
    m_approximationId = data.addApproximation(*points, m_modelNumber, m_parameters, weights);
    // Named before it is sent to the chart, so the curve is shown under its final name.
    regression_frame::nameApproximation(*data.data(m_approximationId),
                                        regression_frame::approximationName(*series, suffix, requireExistingFile));
    send(SHOW_APPROXIMATION, m_approximationId);
    return m_approximationId;
}

void FitDialogModel::rate(const std::function<double(double x)> & model) {
    const Dim2DOutp * points = copy();
    if (points == nullptr)
        return;
    // Measured and model values are paired by index, both taken at the copy's points, so points
    // left out of the copy do not affect the rating.
    std::vector<double> y, f;
    for (std::uint32_t i = 0; i < points->size(); ++i) {
        y.push_back(points->valueAsDouble(i));
        f.push_back(model(points->xValueAsDouble(i)));
    }
    const regression_frame::FitQuality quality = regression_frame::fitQuality(y, f);
    m_regKoeffText = regression_frame::determinationText(quality);
    m_maxDistText = regression_frame::maxDistanceText(quality);
}

void FitDialogModel::error(const std::string & text) const {
    m_boxes.error("Error", text);
}
