#ifndef GUI_CLIMATEEDITRULES_H
#define GUI_CLIMATEEDITRULES_H

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "base/Path.h"
#include "model/MorClimateCond.h"
#include "model/PathPlaceholders.h"

namespace MORVENA {

/*! A course over time for the chart window: time points in seconds from 0,
    values in \a unit. */
struct ClimateSeries {
    std::vector<double> timePoints;
    std::vector<double> values;
    std::string         unit;
};

/*! The rules of the climate condition dialog that need no widgets: the
    offered types with their default units, captions, the path mode of a
    stored file name, the preview series and the hourly rows of the
    clipboard export. */
class ClimateEditRules {
public:
    /*! How a climate data file name is stored. */
    enum PathMode {
        ABSOLUTE_PATH,      ///< as typed
        PROJECT_PATH,       ///< behind PROJECT_DIR
        CLIMATE_DB,         ///< behind CLIMATE_DIR
        USER_CLIMATE_DB     ///< behind USER_CLIMATE_DIR
    };

    /*! At most this many points in a preview of the sine kinds; a longer
        course gets a coarser step. */
    static const std::size_t MAX_PREVIEW_POINTS;

    /*! The types of the "Type" box in box order. */
    static const std::vector<MorClimateCond::condition_t> & offeredTypes();
    /*! Box position of \a type, -1 when it is not offered. */
    static int typePosition(int type);
    /*! The default unit of an offered type, "" for any other value. */
    static const char * defaultUnit(int type);
    /*! True when the base unit of the type's default unit is K. */
    static bool isTemperature(int type);

    /*! The keyword list's description of a value, "[" + keyword + "]" when
        it has none. */
    static std::string typeText(int type);
    static std::string kindText(int kind);
    static std::string paraCaption(int para);

    /*! The path mode a stored file name opens with: by its placeholder,
        ABSOLUTE_PATH without one or for any other placeholder. */
    static PathMode pathModeOf(const ZBL::Path & path);
    /*! The placeholder index of a mode (NUM_DD for ABSOLUTE_PATH). */
    static int placeholderOfMode(PathMode mode);

    /*! The preview of a sine kind: \a cond is prepared for calculation with
        \a placeholders and sampled over three periods of its (longer)
        period, at 600 points per period for one wave and twenty points per
        shorter period for two, the step widened so that no more than
        MAX_PREVIEW_POINTS result. Values are in MEANVALUE's unit. Throws the
        calculation's errors (ZBL::Exception) and std::runtime_error for a
        period that is not positive. */
    static ClimateSeries sineSeries(MorClimateCond & cond, const PathPlaceholders & placeholders);

    /*! Adds \a shift (held in the base unit of \a unit) to every value
        (given in \a unit), forming the sum in the base unit. */
    static void addShift(std::vector<double> & values, const std::string & unit, const ZBL::Parameter & shift);

    /*! One clipboard row: "    10  5:00:00     10.2083  3.5\n". */
    static std::string hourlyRow(int day, int hour, double value);

    /*! The clipboard text of a climate file read from \a in: data lines as
        hourly rows, gaps filled with the value after them, other lines
        copied. False when a time point is not on a full hour, or lies
        outside the range of a million hours from the previous one or from
        day 0 (a gap that could not be filled); \a error then holds the
        message naming the line, and \a text is left alone. */
    static bool hourlyRows(std::istream & in, std::string & text, std::string & error);
};

} // namespace MORVENA

#endif // GUI_CLIMATEEDITRULES_H
