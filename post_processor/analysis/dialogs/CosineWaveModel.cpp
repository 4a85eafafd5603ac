#include "post_processor/analysis/dialogs/CosineWaveModel.h"

#include <exception>

#include "platform/gui/ChartModel.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/analysis/NonlinearFits.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/ApproxiOutp.h"

CosineWaveModel::CosineWaveModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    FitDialogModel(window, boxes, 7)
{}

bool CosineWaveModel::start(PLATFORM::ChartModel * chart) {
    const ApproxiOutp * shown = nullptr;
    if (chart != nullptr && ChartSeriesHelpers::GetDataSeriesCount(*chart) == 3) {
        try {
            shown = dynamic_cast<const ApproxiOutp *>(
                dataManager().GetDataOfSeries(chart, ChartSeriesHelpers::GetDataSeries(*chart, 1)));
        }
        catch (std::exception &) {
            shown = nullptr;
        }
        if (shown != nullptr && (shown->outputType() != 5 || shown->modelKind() != modelNumber()
                                 || shown->parameters().size() < 4))
            shown = nullptr;
    }
    m_refit = shown != nullptr;
    if (chartedSeries(chart, false, m_refit ? 3 : 1) == nullptr || !buildCopy(regression_frame::TIMES_NOT_NEGATIVE))
        return false;
    const Dim2DOutp & points = *copy();
    stepText = "1";
    if (m_refit) {
        const ApproxiOutp::ParameterDeque & p = shown->parameters();
        durationText = numberText(p[2].value);
        taStartText = numberText(p[3].value);
        taText = numberText(p[3].value);
        mean.set(p[0].value, numberText(p[0].value));
        amplitude.set(p[1].value, numberText(p[1].value));
        std::vector<double> y, f;
        for (std::uint32_t i = 0; i < shown->size(); ++i) {
            DimValue t, v, model;
            shown->approximationPoint(i, t, v, model);
            y.push_back(v.value());
            f.push_back(model.value());
        }
        const regression_frame::FitQuality quality = regression_frame::fitQuality(y, f);
        m_regKoeffText = regression_frame::determinationText(quality);
        m_maxDistText = regression_frame::maxDistanceText(quality);
        return true;
    }
    const double largest = points.maxValue().value(), smallest = points.minValue().value();
    durationText = numberText(points.maxX().value());
    taStartText = "0";
    taText = "0";
    mean.set((largest + smallest) / 2, numberText((largest + smallest) / 2));
    amplitude.set((largest - smallest) / 2, numberText((largest - smallest) / 2));
    m_regKoeffText = "0";
    m_maxDistText = "0";
    return true;
}

void CosineWaveModel::calculate(const std::string & taStart, const std::string & h, const std::string & duration) {
    const Dim2DOutp * points = copy();
    if (points == nullptr)
        return;
    double ta0 = 0, step = 0, period = 0;
    if (!readNumbers({{taStart, &ta0}, {h, &step}}))
        return;
    if (!readNumber(duration, period))
        period = points->maxX().value();
    LibMatrix::Vector result(4);
    std::string text;
    try {
        if (!nonlinear_fits::fitCosineWave(points->toXYVector(), period, ta0, step, result, text)) {
            error(text);
            return;
        }
    }
    catch (std::exception & e) {
        error(e.what());
        return;
    }
    try {
        mean.set(result.data[0], regression_frame::generalParameterText(result.data[0]));
        amplitude.set(result.data[1], regression_frame::generalParameterText(result.data[1]));
        durationText = regression_frame::generalParameterText(result.data[2]);
        taText = regression_frame::generalParameterText(result.data[3]);
        setParameters({result.data[0], result.data[1], result.data[2], result.data[3]});
        if (m_approximationId >= 0) {
            send(REMOVE_APPROXIMATION, m_approximationId);
            dataManager().RemoveData(m_approximationId);
            m_approximationId = -1;
        }
        addFromCopy(std::vector<double>(points->size(), 1.0), "_Cosine", false);
        const ApproxiOutp * made = dataManager().dataApproximation(m_approximationId);
        rate([made](double x) { return made->modelValue(x); });
    }
    catch (std::exception & e) {
        boxes().error("Error while Calculation.", e.what());
    }
}
