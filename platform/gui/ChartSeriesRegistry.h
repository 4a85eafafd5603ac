#ifndef PLATFORM_GUI_CHARTSERIESREGISTRY_H
#define PLATFORM_GUI_CHARTSERIESREGISTRY_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

/*! The series classes by name, so that stored charts create their series
    again: the kit's kinds ("TLineSeries", "TSurfaceSeries",
    "TContourSeries", "TColorGridSeries") are always there; programs
    register their own kinds. GUI thread only. */
class ChartSeriesRegistry {
public:
    typedef std::function<std::unique_ptr<ChartSeries>()> Factory;

    /*! Registers (or replaces) the class \a className. */
    static void registerClass(const std::string & className, const Factory & factory);
    /*! Registers \a T under its ClassName. */
    template <class T>
    static void registerClass() {
        registerClass(T::ClassName, []() { return std::unique_ptr<ChartSeries>(new T()); });
    }
    static bool isRegistered(const std::string & className);
    /*! A new series of the class; null for an unknown class. */
    static std::unique_ptr<ChartSeries> create(const std::string & className);
    /*! The registered names, sorted. */
    static std::vector<std::string> classNames();
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTSERIESREGISTRY_H
