/*
 * Provides the steps around a fit: preparing its input points, naming its result, rating it and
 * formatting its numbers. The working copy is built from the source before fitting, and its time
 * check spares the fits powers of x that are undefined. After a fit, the measured and modelled
 * values go through fitQuality, whose structure the label functions turn into text. The parameter
 * list and the names are built separately and do not depend on the quality.
 */
#include "post_processor/analysis/RegressionFrame.h"

#include <cmath>

#include "base/Exception.h"
#include "base/Path.h"
#include "platform/NumberText.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/FileNames.h"

namespace regression_frame {

const char * const NOT_POSSIBLE = "Calculation not possible \n";

bool buildWorkingCopy(kx_lib::DataManager & manager, Dim2DOutp & source, TimeDomain domain, int & copyId,
                      std::string & errorText)
{
    const ZBL::Unit own;
    // The points are collected before the manager is touched, so a refusal leaves an existing copy
    // as it was.
    std::vector<std::pair<DimValue, DimValue>> points;
    bool negative = false, zero = false;
    for (std::uint32_t i = 0; i < source.size(); ++i) {
        DimValue t, v;
        source.point(i, t, v, own);
        // The negated comparison counts a not-a-number time as negative. Times are checked even
        // where the value is missing, so such a point can still refuse the whole series.
        if (t.isValid() && !(t.value() >= 0))
            negative = true;
        if (t.isValid() && t.value() == 0)
            zero = true;
        if (t.isValid() && !std::isnan(t.value()) && v.isValid())
            points.emplace_back(t, v);
    }
    // A negative time is named as such in either domain; a time of 0 only
    // matters where the powers of x are not defined there.
    if (negative || (zero && domain == TIMES_POSITIVE)) {
        errorText = std::string(NOT_POSSIBLE) + (negative ? "One or more x-values < 0" : "One or more x-values <= 0");
        return false;
    }
    Dim2DOutp * copy = manager.data2D(copyId);
    const std::uint32_t n = static_cast<std::uint32_t>(points.size());
    if (copy != nullptr)
        copy->resize(n);
    else {
        // An id that no longer leads to a time series ends up here and is replaced by the new one.
        copyId = manager.addEmpty2D(n);
        copy = manager.data2D(copyId);
    }
    copy->header().assign(source.header());
    for (std::uint32_t i = 0; i < n; ++i)
        copy->setPoint(i, points[i].first, points[i].second, own);
    copy->updateUnitsDefined();
    copy->makeSICopy();
    copy->resetSelection();
    return true;
}

std::string approximationName(const DimOutp & source, const std::string & suffix, bool requireExistingFile) {
    std::string name;
    try {
        name = ZBL::Path(source.fileName()).absolutePath().str();
    }
    catch (ZBL::Exception &) {
        name.clear();
    }
    // A path that could not be resolved was cleared above and falls back to the data set's name
    // here.
    if (name.empty() || (requireExistingFile && !ZBL::Path(name).isFile()))
        name = source.name();
    if (requireExistingFile)
        name = ZBL::Path(name).str();
    return insertBeforeExtension(name, suffix);
}

void nameApproximation(DimOutp & approximation, const std::string & name) {
    approximation.setName(name);
    approximation.setHeaderFileName(ZBL::Path(name));
    approximation.setModified(true);
}

FitQuality fitQuality(const std::vector<double> & y, const std::vector<double> & model) {
    FitQuality q;
    // Surplus entries of the longer vector are ignored; with no pairs the defaults stay, which
    // means no valid determination.
    const std::size_t n = std::min(y.size(), model.size());
    if (n == 0)
        return q;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += y[i];
    const double mean = sum / static_cast<double>(n);
    double ssRes = 0, ssTot = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ssRes += (y[i] - model[i]) * (y[i] - model[i]);
        ssTot += (y[i] - mean) * (y[i] - mean);
        if (y[i] != 0)
            q.maxDistance = std::max(q.maxDistance, std::fabs(y[i] - model[i]) / y[i]);
    }
    if (ssTot > 0) {
        // For y = 1, 2, 3 and model = 1, 2, 2 the mean is 2, ssRes 1 and ssTot 2, so the
        // determination is 0.5 and maxDistance 1/3. A model worse than the plain mean gives a
        // negative determination.
        q.determination = 1 - ssRes / ssTot;
        q.determinationValid = true;
    }
    return q;
}

std::string determinationText(const FitQuality & quality) {
    if (!quality.determinationValid)
        return "NaN";
    return PLATFORM::FloatToStrF(quality.determination, PLATFORM::ffGeneral, 6, 4);
}

std::string maxDistanceText(const FitQuality & quality) {
    return PLATFORM::FloatToStrF(quality.maxDistance, PLATFORM::ffGeneral, 6, 2);
}

std::string fixedParameterText(double value) {
    // The absolute value is compared, so large negative parameters switch to the exponent format
    // as well.
    if (std::fabs(value) >= 1e10)
        return PLATFORM::FloatToStrF(value, PLATFORM::ffExponent, 8, 2);
    return PLATFORM::FloatToStrF(value, PLATFORM::ffFixed, 18, 7);
}

std::string generalParameterText(double value) {
    return PLATFORM::FloatToStrF(value, PLATFORM::ffGeneral, 10, 4);
}

ApproximationParameterList namedParameters(int model, const std::vector<double> & values) {
    ApproximationParameterList list;
    approximationParameters(list, model);
    // A model for which no names were filled in gets numbered ones: the values 1.5 and 2 become
    // "p0=" and "p1=".
    if (list.empty())
        for (std::size_t i = 0; i < values.size(); ++i)
            list.push_back({"p" + std::to_string(i) + "=", 0.0});
    // Stops at the shorter side: surplus values are dropped, and parameters without a value keep
    // what the list already held.
    for (std::size_t i = 0; i < list.size() && i < values.size(); ++i)
        list[i].value = values[i];
    return list;
}

} // namespace regression_frame
