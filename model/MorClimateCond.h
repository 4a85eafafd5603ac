#ifndef MODEL_MORCLIMATECOND_H
#define MODEL_MORCLIMATECOND_H

#include <iosfwd>
#include <string>

#include "base/LinearSpline.h"
#include "base/Parameter.h"
#include "base/Path.h"
#include "base/Unit.h"

#include "model/PathPlaceholders.h"

class TiXmlElement;

namespace MORVENA {

/*! A climate condition: a named scalar quantity over time (air temperature,
    relative humidity, rain, radiation, an imposed flux ...) that boundary
    and field conditions draw on by quantity and name.

    Its course in time is a constant, one sine wave, the sum of two sine
    waves, or values tabulated in a climate data file (CCD or CLI).

    Entry form in the "[CONDITIONS]" section (indentation n, keys at n + 2):

        [CLIMATE_COND]
          TYPE                     = TEMPER
          NAME                     = Outdoor temperature
          KIND                     = DATLINEAR
          FILENAME                 = climate/outdoor.ccd
          USE_INTERPOLATION        = yes
          EXTEND_DATA              = yes
          CYCLIC_DATA              = yes

    Calling order for a run: prepareCalculation() once, then
    calcCurrentValue() for every time point, reading currentValue after each
    call. Plain copyable value class.
*/
class MorClimateCond {
public:
    /*! The climate quantities; keyword list "MorClimateCond::condition_t". */
    enum condition_t {
        TEMPER,         ///< Temperature
        RELHUM,         ///< Relative humidity
        VAPPRESS,       ///< Water vapor pressure
        NORRAIN,        ///< Rain flux density normal to the wall surface
        HORRAIN,        ///< Rain flux density on a horizontal plane
        WINDDIR,        ///< Wind direction
        WINDVEL,        ///< Wind velocity
        SHWRAD,         ///< Short wave radiation (global)
        DIRRAD,         ///< Direct sun radiation
        DIFRAD,         ///< Diffuse sun radiation
        LOWRAD,         ///< Long wave radiation (balance)
        SKYEMISS,       ///< Atmospheric counter radiation
        SKYTEMP,        ///< Sky temperature
        CLOUDCOV,       ///< Cloud covering
        GRNDEMISS,      ///< Heat emission from surrounding ground
        GRNDTEMP,       ///< Surrounding ground temperature
        PREHEAD,        ///< Pressure head
        WATFLUXDENS,    ///< Imposed moisture flux density
        HEATFLUXDENS,   ///< Imposed heat flux density
        MASSFLUXDENS,   ///< Mass flux density
        HEATFLOW,       ///< Heat flow
        GASPRESS,       ///< Gas (air) pressure
        VOCDENSG,       ///< VOC density in gas phase
        WATSOURCE,      ///< Liquid water production rate
        ENESOURCE,      ///< Energy production rate
        VOCSOURCE,      ///< Pollutant production rate
        AIRFLOWRATE,    ///< Air/gas flow rate
        AIRCHANGERATE,  ///< Air/gas change rate
        VOLFLUIDFLUX,   ///< Volumetric fluid flux rate
        FLUIDVELOCITY,  ///< Fluid flux velocity
        PERCENTAGE,     ///< A percentage that scales parameters
        NUM_CT          ///< Number of quantities; also "undefined"
    };

    /*! The time course; keyword list "MorClimateCond::kind_t". */
    enum kind_t {
        CONSTANT,       ///< Constant value (CONSTVALUE)
        SINUS,          ///< One sine wave
        DOUBLESINUS,    ///< Sum of two sine waves (keyword "2SINUS")
        DATLINEAR,      ///< Values tabulated in a climate data file
        NUM_CK          ///< Number of kinds; also "undefined"
    };

    /*! The parameters; keyword list "MorClimateCond::para_t". Values are
        held in base SI units. */
    enum para_t {
        CP_CONSTVALUE,  ///< Constant value
        CP_MEANVALUE,   ///< Mean value of the sine kinds
        CP_AMPLITUDE1,  ///< Amplitude of the first wave
        CP_OSCPERIOD1,  ///< Period of the first wave (s)
        CP_PHASESHIFT1, ///< Shift of the time axis of the first wave (s)
        CP_AMPLITUDE2,  ///< Amplitude of the second wave
        CP_OSCPERIOD2,  ///< Period of the second wave (s)
        CP_PHASESHIFT2, ///< Shift of the time axis of the second wave (s)
        CP_SHIFTVALUE,  ///< Added to every tabulated value
        NUM_CP
    };

    /*! One year of 365 days in seconds: the period cyclic data repeat with. */
    static const double SECONDS_PER_YEAR;

    /*! Placeholders with syntax 0, then clear(). */
    MorClimateCond();

    /*! Type and kind undefined; name, species and file name empty; all
        parameters cleared; data unit undefined; the three flags true; data
        emptied; used false; every placeholder directory cleared. */
    void clear();

    /*! Reads an entry: its keyword lines without the "[CLIMATE_COND]" header,
        separated by '\n'. Blank lines are skipped. The detailed error is
        sent to the message handler (error, level -1, "[MorClimateCond::read]"),
        then ZBL::Exception "Error reading climate condition data!" is thrown.
        Members set by earlier lines stay set. */
    void read(const std::string & text);

    /*! Writes the entry with \a indent blanks before its header. The NAME
        line is left out when the name is empty (an empty value could not be
        read back). Never throws: errors are reported and the call returns. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends an empty comment and the version-6 element "ClimateCondition"
        to \a parent. Throws ZBL::Exception for an undefined type or kind. */
    void writeXML(TiXmlElement * parent) const;

    /*! Loads the climate data file \a file (placeholders are resolved
        from this condition's placeholders) into data; values are converted
        into the base unit of the file's unit. \a quantity and \a unit receive
        the quantity keyword and the unit of the file, unchecked.
        Throws ZBL::Exception "Error reading climate data file '<file>'!"
        (after reporting the cause), and std::runtime_error when the time
        points cannot form a spline. */
    void readClimateData(const ZBL::Path & file, std::string & quantity, ZBL::Unit & unit);

    /*! Copies \a placeholders, checks the parameters of the kind, computes
        the angular frequencies, loads tabulated data (with shift and range
        checks). Throws ZBL::Exception. */
    void prepareCalculation(const PathPlaceholders & placeholders);

    /*! Sets currentValue for the time point \a t (s, on the time axis of the
        climate data). Throws ZBL::Exception for tabulated data without data
        points or, with extendData off, outside the data's range. Allocates
        nothing on its normal path. */
    void calcCurrentValue(double t);

    /*! Version-6 names of quantities, kinds and parameters; throw
        ZBL::Exception for values without one. */
    static std::string condition2Q6String(int type);
    static std::string kind2Q6String(int kind);
    static std::string para2Q6String(int para);

    /*! True when a data file of quantity \a fileType may feed a condition of
        quantity \a condType: equal quantities, two of TEMPER, SKYTEMP and
        GRNDTEMP, or NORRAIN and HORRAIN. False for undefined quantities. */
    static bool conditionTypesCompatible(int fileType, int condType);

    condition_t         type;               ///< The climate quantity.
    std::string         name;               ///< Name (UTF-8); with the type it identifies the condition.
    kind_t              kind;               ///< The time course.
    ZBL::Parameter      para[NUM_CP];       ///< Parameters; given when their name is not empty.
    ZBL::Path           filename;           ///< Climate data file; may begin with a placeholder.
    ZBL::Unit           dataUnit;           ///< Unit of the file's values; set by prepareCalculation().
    std::string         species;            ///< Keyword SPECIES; stored and written only.
    bool                useInterpolation;   ///< Tabulated values are interpolated linearly (else steps).
    bool                extendData;         ///< Time points outside the data's range are allowed.
    bool                cyclicData;         ///< Time points are folded into one year.
    ZBL::LinearSpline   data;               ///< Time points (s) -> values in the base unit.
    double              currentValue;       ///< Value at the last time point asked for (base unit).
    PathPlaceholders    placeholders;       ///< Used to resolve the file name.
    bool                used;               ///< Referred to by a condition of the run; not stored.
    double              omega1;             ///< 2 pi / OSCPERIOD1 (rad/s), set by prepareCalculation().
    double              omega2;             ///< 2 pi / OSCPERIOD2 (rad/s), set by prepareCalculation().
};

} // namespace MORVENA

#endif // MODEL_MORCLIMATECOND_H
