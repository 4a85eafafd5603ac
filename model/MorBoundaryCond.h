#ifndef MODEL_MORBOUNDARYCOND_H
#define MODEL_MORBOUNDARYCOND_H

#include <bitset>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "base/Parameter.h"

#include "model/HeatPipeModel.h"
#include "model/MorClimateCond.h"

class TiXmlElement;

namespace MORVENA {

class MorWallData;
class MorSolutionDefinition;
class RoomInterface;

/*! A boundary condition: one exchange process at the surface of the
    construction (heat conduction, vapour diffusion, rain, radiation, water
    or solution contact, air pressure, VOC diffusion, room coupling). Its
    type names the exchanged quantity, its kind the flux model; parameters,
    flags and the names of wall data, solution and climate conditions
    complete the model.

    Entry form in the "[CONDITIONS]" section (written with indentation 4):

            [BOUND_COND]
              TYPE                     = HEATCOND
              NAME                     = Exterior surface
              KIND                     = EXCHANGE
              EXCOEFF                  = 25 W/m2K
              TEMPER                   = Outdoor temperature

    For a run, the calculation setup works on copies: checkParameters(),
    assignWallData(), assignClimateCond(), the element list and volume,
    prepareHeatPipe() and computeHeatPipeWeights(); the solver calls
    initActivePeriod() once and calculateModel() in every evaluation.
    The links are plain pointers into lists the caller keeps alive.
    Plain copyable value class.
*/
class MorBoundaryCond {
public:
    /*! Exchanged quantity; keyword list "MorBoundaryCond::condition_t". */
    enum condition_t {
        HEATCOND,   ///< Heat conduction
        VAPDIFF,    ///< Vapor diffusion
        RAIN,       ///< Rain
        SHWRAD,     ///< Short wave radiation
        LOWRAD,     ///< Long wave radiation
        WATCONTC,   ///< Water contact
        AIRPRESS,   ///< Air pressure
        VOCDIFF,    ///< VOC diffusion
        SOLCONTC,   ///< Solution contact
        ROOM,       ///< Room climate connection (internal only)
        NUM_BT      ///< Number of types; also "undefined"
    };

    /*! Flux model; keyword list "MorBoundaryCond::kind_t". */
    enum kind_t {
        SURFVAL,        ///< Surface value
        IMPFLUX,        ///< Imposed flux
        EXCHANGE,       ///< Exchange coefficient
        EXCHANGE_VEL,   ///< Boundary layer (variable air velocity)
        HEATPIPE,       ///< Heat pipe in wall
        STDRAIN,        ///< Standard rain model
        SUNRADM,        ///< Direct sun radiation model
        LRADCOMP,       ///< Long wave components
        SOLARCOLL,      ///< Solar collector
        BOLTZMAN,       ///< Boltzmann calculation
        HYDROSTATIC,    ///< Hydrostatic pressure profile
        DEFAULT,        ///< Default model
        FLOWCOEFF,      ///< Flow coefficient model
        NUM_BK          ///< Number of kinds; also "undefined"
    };

    /*! Parameters; keyword list "MorBoundaryCond::para_t". Values are held
        in base SI units. */
    enum para_t {
        EXCOEFF,                ///< Exchange coefficient for still air
        EXCH_SLOPE,             ///< Slope coefficient for moving air
        EXCH_EXP,               ///< Exponent for moving air
        EXPCOEFF,               ///< Rain exposure coefficient
        MINRTEMP,               ///< Minimum rain temperature
        MINRFLUX,               ///< Minimum rain intensity normal to the wall
        SURABSOR,               ///< Short wave absorption coefficient of the surface
        GRDREFLE,               ///< Short wave reflection coefficient of the ground
        SUREMISS,               ///< Long wave emission coefficient of the surface
        GRDEMISS,               ///< Long wave emission coefficient of the ground
        SOLAR_ETA0,             ///< Collector coefficient eta0
        SOLAR_K0,               ///< Collector coefficient k0
        SOLAR_K1,               ///< Collector coefficient k1
        SD_VALUE,               ///< sd-value of a surface coating
        HP_RADIUS,              ///< Heat pipe: radius
        HP_LENGTH,              ///< Heat pipe: length
        HP_CAPACITY,            ///< Heat pipe: fluid heat capacity
        HP_TRANSFER,            ///< Heat pipe: thermal transfer coefficient
        HP_SUPPTEMP,            ///< Heat pipe: initial supply temperature (kept only)
        HP_QTHERM_T0,           ///< Heat pump: thermal performance at T0 (kept only)
        HP_COP_T0,              ///< Heat pump: COP at T0 (kept only)
        HP_TMIN,                ///< Heat pump: minimum temperature (kept only)
        HP_COP_MIN,             ///< Heat pump: COP at TMIN (kept only)
        HP_TMAX,                ///< Heat pump: maximum temperature (kept only)
        HP_COP_MAX,             ///< Heat pump: COP at TMAX (kept only)
        HP_RELAX,               ///< Heat pump: relaxation factor (kept only)
        HP_TEMPER_UPPER_LIMIT,  ///< Heat pipe: mass flow off above this ambient temperature
        HP_TEMPER_UPPER_HYST,   ///< Heat pipe: hysteresis of the upper limit
        HP_TEMPER_LOWER_LIMIT,  ///< Heat pipe: mass flow off below this ambient temperature
        HP_TEMPER_LOWER_HYST,   ///< Heat pipe: hysteresis of the lower limit
        AP_FLOWCOEFF,           ///< Flow coefficient for air inlet and outlet
        NUM_BP
    };

    /*! Referenced names; keyword list "MorBoundaryCond::id_name_t". */
    enum id_name_t {
        ID_WALLDATA,    ///< Keyword WALLDATA: the wall data
        ID_SOLUTION,    ///< Keyword SOLUTION: the solution definition
        ID_ROOM,        ///< Keyword ROOM: the room
        NUM_ID
    };

    /*! Model switches; keyword list "MorBoundaryCond::flag_t". */
    enum flag_t {
        USE_VAPOR_PRESSURE, ///< Use vapor pressure
        INCLUDE_RH_CLOUD,   ///< Humidity and cloudiness act on the counter radiation
        INCLUDE_GROUND,     ///< Long wave exchange with the surrounding ground
        NUM_FLAGS
    };

    /*! Run-time state of the heat-pipe model (all values in base SI units). */
    class HeatPipeParams {
    public:
        double  heatFlow = 0;               ///< Heat given off to the construction in this step (W).
        double  transferCoefficient = 0;    ///< Copy of HP_TRANSFER (W/m2K).
        double  fluidHeatCapacity = 0;      ///< Copy of HP_CAPACITY (J/kgK).
        double  radius = 0;                 ///< Copy of HP_RADIUS (m).
        double  length = 0;                 ///< Copy of HP_LENGTH (m).
        double  supplyTemperature = 0;      ///< Fluid temperature at the inlet (K).
        double  ambientTemperature = 0;     ///< Weighted mean temperature of the assigned elements (K).
        double  crossSection = 0;           ///< 3.14 * radius^2 (m2).
        const MorClimateCond * massFlowCond = nullptr;     ///< Climate condition of MASSFLUXDENS.
        const MorClimateCond * heatFlowCond = nullptr;     ///< Climate condition of HEATFLOW.
        const MorClimateCond * supplyTempCond = nullptr;   ///< Climate condition of TEMPER.
        double  returnTemperature = -1000.0;    ///< Fluid temperature at the outlet (K).
        bool    upperLimitEnabled = false;      ///< HP_TEMPER_UPPER_LIMIT is given.
        bool    lowerLimitEnabled = false;      ///< HP_TEMPER_LOWER_LIMIT is given.
        double  upperLimit = 473.0;             ///< Mass flow off above this ambient temperature (K).
        double  upperHysteresis = 1.0;          ///< (K)
        double  lowerLimit = 73.0;              ///< Mass flow off below this ambient temperature (K).
        double  lowerHysteresis = 1.0;          ///< (K)
        bool    offByUpperLimit = false;        ///< The upper limit switched the flow off in the last step.
        bool    offByLowerLimit = false;        ///< The lower limit switched the flow off in the last step.
        std::map<int, double> weights;          ///< Element number -> share of the pipe's heat.
    };

    /*! A condition with the defaults of clear() and no assigned elements. */
    MorBoundaryCond();

    /*! Type and kind undefined; names, parameters, flags and links reset;
        used false; active period and volume 0; heat-pipe state new. The
        assigned-element list is left as it is. */
    void clear();

    /*! Reads an entry: its keyword lines without the "[BOUND_COND]" header,
        separated by '\n'. Blank lines are skipped. The detailed error is
        reported (error, level -1, "[MorBoundaryCond::read]"), then
        ZBL::Exception "Error reading boundary condition data!" is thrown. */
    void read(const std::string & text);

    /*! Writes the entry with \a indent blanks before its header; the NAME
        line is left out when the name is empty. Never throws. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Checks the parameters that the type and kind use. On the first
        failure its text is reported (error, "MorBoundaryCond::checkParameters")
        and the result is false. */
    bool checkParameters() const;

    /*! Links the wall data named WALLDATA (nothing when the name is empty).
        Throws ZBL::Exception "Error linking wall data to boundary condtions!"
        after reporting the cause. */
    void assignWallData(const std::vector<MorWallData> & wallData);

    /*! Links, for every named climate quantity, the first climate condition
        of that name; it must be of that quantity. Throws ZBL::Exception
        "Error linking climate conditions to boundary condtions!" after
        reporting the cause. */
    void assignClimateCond(const std::vector<MorClimateCond> & climateConds);

    /*! Active period: START_TIME (or 0) to END_TIME (or \a endTime + 10000 s). */
    void initActivePeriod(double endTime);

    /*! Appends an empty comment and the version-6 element
        "BoundaryCondition". Throws the converters' exceptions. */
    void writeXML(TiXmlElement * parent) const;

    /*! Version-6 names; each throws ZBL::Exception for a value without one.
        para2Q6String() gives an empty text for MINRFLUX, which is left out. */
    static std::string condition2Q6String(int type);
    static std::string kind2Q6String(int kind);
    static std::string flag2Q6String(int flag);
    static std::string para2Q6String(int para);

    // --- heat-pipe model (type HEATCOND, kind HEATPIPE; others pass unchanged) ---

    /*! True for type HEATCOND with kind HEATPIPE. */
    bool isHeatPipe() const { return type == HEATCOND && kind == HEATPIPE; }

    /*! Fills the pipe data, limits and start temperatures of the heat-pipe
        state from the parameters. */
    void prepareHeatPipe();

    /*! Computes the element weights of the heat-pipe state from the assigned
        elements (elementNumbers are positions in \a elements). The element
        type provides number, dx, dy, xCenter, yCenter and the neighbour
        queries leftNeighbour(), rightNeighbour() and topNeighbour(); the
        elements must be linked to their sides. */
    template <class ElementT>
    void computeHeatPipeWeights(const std::vector<ElementT> & elements) {
        if (!isHeatPipe())
            return;
        std::vector<HeatPipeElement> assigned;
        assigned.reserve(elementNumbers.size());
        for (unsigned int pos : elementNumbers) {
            const ElementT & e = elements.at(pos);
            assigned.push_back(HeatPipeElement{e.number, e.dx, e.dy, e.xCenter, e.yCenter,
                                               e.leftNeighbour() != nullptr, e.rightNeighbour() != nullptr,
                                               e.topNeighbour() != nullptr});
        }
        computeHeatPipeAngleWeights(assigned, heatPipe.weights);
    }

    /*! The model step of one right-hand-side evaluation: runs
        calculateHeatPipe() with the per-element temperatures \a T (K, by
        element number). The elements and moisture contents are not used
        by the heat-pipe model. */
    template <class ElementVector>
    void calculateModel(const ElementVector & /*elements*/, const std::vector<double> & /*moistureContents*/,
                        const std::vector<double> & T)
    {
        if (isHeatPipe())
            calculateHeatPipe(T);
    }

    /*! The heat-pipe model proper: mass flow, limits with hysteresis, heat
        flow and supply and return temperatures. Allocates nothing. Throws
        std::runtime_error (throwMissingClimateCond) for missing climate
        links. */
    void calculateHeatPipe(const std::vector<double> & T);

    /*! Throws std::runtime_error "Error in boundary condition '<name>' with
        type '<type>'.\nClimate condition of type '<quantity>' needs to be
        specified!". */
    [[noreturn]] void throwMissingClimateCond(int quantity) const;

    // --- data ---

    condition_t         type;                                   ///< Exchanged quantity.
    kind_t              kind;                                   ///< Flux model.
    std::string         name;                                   ///< Name; assignments refer to it.
    ZBL::Parameter      startTime;                              ///< START_TIME; given when named.
    ZBL::Parameter      endTime;                                ///< END_TIME; given when named.
    ZBL::Parameter      para[NUM_BP];                           ///< Parameters; given when named.
    std::string         idNames[NUM_ID];                        ///< Names of wall data, solution, room.
    std::bitset<NUM_FLAGS> flags;                               ///< Model switches.
    std::string         climateCondNames[MorClimateCond::NUM_CT];   ///< Climate condition per quantity.
    const MorClimateCond * climateConds[MorClimateCond::NUM_CT];    ///< Links set by assignClimateCond().
    const MorWallData * wallData;                               ///< Link set by assignWallData().
    MorSolutionDefinition * solution;                           ///< Linked by the solver for SOLCONTC.
    RoomInterface *     room;                                   ///< The room named by ROOM; set outside.
    double              activeBegin;                            ///< Start of the active period (s).
    double              activeEnd;                              ///< End of the active period (s).
    double              totalVolume;                            ///< Volume of the assigned elements (m3).
    HeatPipeParams      heatPipe;                               ///< Run-time state of the heat-pipe model.
    std::vector<unsigned int> elementNumbers;                   ///< Positions of the assigned elements.
    std::string         scheduleName;                           ///< Written only to the version-6 XML.
    bool                used;                                   ///< Referred to by an assignment; not stored.
};

} // namespace MORVENA

#endif // MODEL_MORBOUNDARYCOND_H
