/*
 * Recognises isopleth curves among a chart's line series by the two numbers kept as text in their
 * value sources. ParseIsoplethSeries() extracts and checks both, and FindIsoplethSeries() applies
 * it to the series in index order until both numbers match.
 */
#include "post_processor/chart_data/IsoplethSeries.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"

const char * const IsoplethSurfacePrefix = "Isopleth Surface: ";
const char * const IsoplethKindPrefix = "Isopleth Kind: ";

namespace {

/*! The integer behind \a prefix in \a text; -1 when the prefix is missing
    or no number follows it. */
int numberBehind(const std::string & text, const std::string & prefix) {
    const std::size_t at = text.find(prefix);
    if (at == std::string::npos)
        return -1;
    const std::string rest = text.substr(at + prefix.size());
    // strtol() would skip leading blanks, so the first character is tested here and an extra blank
    // gives -1.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '-' || rest[0] == '+'))
        return -1;
    char * end = nullptr;
    const long v = std::strtol(rest.c_str(), &end, 10);
    // Text behind the digits is ignored, so "12abc" gives 12. An overflowing number saturates in
    // strtol() and fails the upper limit.
    if (end == rest.c_str() || v < -1 || v > 1000000)
        return -1;
    return int(v);
}

} // namespace

bool ParseIsoplethSeries(const PLATFORM::ChartSeries & series, int & surface, int & kind) {
    if (series.className() != PLATFORM::LineSeries::ClassName)
        return false;
    const int s = numberBehind(series.xValueSource, IsoplethSurfacePrefix);
    const int k = numberBehind(series.yValueSource, IsoplethKindPrefix);
    if (s == -1 || k < 0 || k > 5)
        return false;
    // Assigned only after both checks, so a refused series leaves the caller's values alone.
    surface = s;
    kind = k;
    return true;
}

int FindIsoplethSeries(const PLATFORM::ChartModel & chart, int surface, int kind) {
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        int s = 0, k = 0;
        if (ParseIsoplethSeries(chart.series(i), s, k) && s == surface && k == kind)
            return int(i);
    }
    return -1;
}
