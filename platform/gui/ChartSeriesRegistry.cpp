/*
 * Keeps one map from class name to factory, which the registry's methods all reach through
 * classes(), so a registration shows in the next lookup, creation or listing.
 */
#include "platform/gui/ChartSeriesRegistry.h"

#include <map>

#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/SurfaceSeries.h"

namespace PLATFORM {

namespace {

// Built on the first call, so registering from another file's static initialiser works, and the
// built-in kinds are in before a caller's own entry.
std::map<std::string, ChartSeriesRegistry::Factory> & classes() {
    static std::map<std::string, ChartSeriesRegistry::Factory> map = []() {
        std::map<std::string, ChartSeriesRegistry::Factory> m;
        m[LineSeries::ClassName] = []() { return std::unique_ptr<ChartSeries>(new LineSeries()); };
        m[SurfaceSeries::ClassName] = []() { return std::unique_ptr<ChartSeries>(new SurfaceSeries()); };
        m[ContourSeries::ClassName] = []() { return std::unique_ptr<ChartSeries>(new ContourSeries()); };
        m[ColorGridSeries::ClassName] = []() { return std::unique_ptr<ChartSeries>(new ColorGridSeries()); };
        return m;
    }();
    return map;
}

} // namespace

void ChartSeriesRegistry::registerClass(const std::string & className, const Factory & factory) {
    // Overwrites an existing entry: registering LineSeries::ClassName again makes later create()
    // calls use the new factory.
    classes()[className] = factory;
}

bool ChartSeriesRegistry::isRegistered(const std::string & className) {
    return classes().count(className) != 0;
}

std::unique_ptr<ChartSeries> ChartSeriesRegistry::create(const std::string & className) {
    // find() rather than operator[], which would insert an empty factory for an unknown name and
    // make isRegistered() true for it.
    const auto it = classes().find(className);
    return it == classes().end() ? nullptr : it->second();
}

std::vector<std::string> ChartSeriesRegistry::classNames() {
    std::vector<std::string> names;
    // The map iterates in key order, so the names need no sorting.
    for (const auto & c : classes())
        names.push_back(c.first);
    return names;
}

} // namespace PLATFORM
