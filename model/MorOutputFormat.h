#ifndef MODEL_MOROUTPUTFORMAT_H
#define MODEL_MOROUTPUTFORMAT_H

#include <iosfwd>
#include <string>

#include "base/Unit.h"

namespace MORVENA {

/*! What a result file records and how: one field quantity of the elements
    or one flux quantity across sides, its reduction over space (single
    values, mean or integral over the file's elements or sides) and over time
    (values at the output times, mean or integral over the output step), the
    units of the time column and of the values, and the number layout of text
    result files or the binary form.

    One entry of the FORMATS sub-section of "[OUTPUTS]":

        [OUTPUT_FORMAT]
          NAME                     = rh
          TYPE                     = FIELD
          FIELD_TYPE               = RELHUM
          SPACE_TYPE               = MEAN
          TIME_TYPE                = NONE
          TIME_UNIT                = h
          VALUE_UNIT               = %
          PRECISION                = 9
          WIDTH                    = 12
          FORMAT                   = DEFAULT
          BINARY                   = no

    The quantity is a bare index: the type says whether it is a field_t or a
    flux_t value. "Not set" is -1 for the quantity and one past the last value
    for type, space type and time type. The class accepts every combination;
    isValid() tells whether a format can be used in a calculation.
    A plain copyable value.
*/
class MorOutputFormat {
public:
    /*! Kind of quantity; keywords of "MorOutputFormat::type_t". */
    enum type_t {
        FIELD,          ///< state variable or related quantity of the elements
        FLUX,           ///< flux between elements or boundary flux across sides
        NUM_T           ///< not set
    };

    /*! Field quantities; keywords of "MorOutputFormat::field_t". */
    enum field_t {
        F_TEMPER,
        F_ENERGY,
        F_MOISTURE,
        F_WATERMASS,
        F_VAPORMASS,
        F_THETAL,
        F_ULIQU,
        F_OVHWATCONT,
        F_OVHWATMASS,
        F_RELHUM,
        F_GASPRESS,
        F_GASPRESS_DIFF,
        F_LIQUIDPRESS,
        F_CAPILLARYPRESS,
        F_VAPPRESS,
        F_SALT,
        F_SALTMOLAL,
        F_SALTMOLNUM,
        F_SOLUTION,
        F_VOCG,
        F_VOCS,
        F_VOCPRESS,
        F_VOCDENSG,
        F_THERMAL_EXPANSION,
        F_HYGRIC_EXPANSION,
        F_TOTAL_EXPANSION,
        F_HEATSOURCE,
        F_MOISTSOURCE,
        F_VOCSOURCE,
        F_LOCALERROR_U,
        F_LOCALERROR_MWV,
        F_FREEZE_THAW,
        F_RHO_ICE,
        F_ICE_VOLUME_RATIO,
        F_HP_FLOW_TEMPERATURE,
        F_HP_RETURN_FLOW_TEMPERATURE,
        F_SATDEGREE,
        F_CONVECTIVE_MOISTURE_SOURCE,
        F_CONVECTIVE_AIR_FLOW,
        F_HEATFLUXMEAN,
        F_AIRFLUXMEAN,
        F_AIRFLUXMAX_X,
        F_AIRFLUXMAX_Y,
        F_AIRENTHALPYFLUX,
        F_AIRFLOWENTHALPY_IN,
        F_AIRFLOWENTHALPY_OUT,
        F_HP_HEAT_FLUX,
        F_DEW_POINT,
        NUM_F           ///< one past the last; also the quantity of the deprecated ICEPROB
    };

    /*! Flux quantities; keywords of "MorOutputFormat::flux_t". */
    enum flux_t {
        FX_HEATFLUX,
        FX_MOISTFLUX,
        FX_WATFLUX,
        FX_VAPDIFF,
        FX_VAPCONV,
        FX_AIRFLUX,
        FX_VOCFLUX,
        FX_VOCDIFF,
        FX_VOCCONV,
        FX_NORMRAIN,
        FX_SHWRAD,
        FX_LWRAD,
        FX_AIRENTH,
        FX_RAINRUNOFF,
        FX_RAINRUNOFFENTH,
        FX_WATENTH,
        NUM_FX
    };

    /*! Reduction over the file's elements or sides; keywords of
        "MorOutputFormat::space_type_t" (SINGLE, MEAN, INTEGRAL). */
    enum space_type_t {
        ST_SINGLE,
        ST_MEAN,
        ST_INTEGRAL,
        NUM_ST          ///< not set
    };

    /*! Reduction over time; keywords of "MorOutputFormat::time_type_t"
        (NONE, MEAN, INTEGRAL). */
    enum time_type_t {
        TT_NONE,
        TT_MEAN,
        TT_INTEGRAL,
        NUM_TT          ///< not set
    };

    /*! Notation of the values in a text result file (keyword FORMAT). */
    enum number_format_t {
        NF_FIXED,       ///< "FIXED": fixed-point notation
        NF_SCIENTIFIC,  ///< "SCIENTIFIC": scientific notation
        NF_DEFAULT      ///< "DEFAULT": general notation
    };

    /*! Default value units, one per field quantity and one per flux
        quantity; the output format dialog proposes them. */
    static const char * const DEFAULT_FIELD_UNITS[NUM_F];
    static const char * const DEFAULT_FLUX_UNITS[NUM_FX];

    /*! Nothing set: empty name, type NUM_T, quantity -1, space and time type
        not set, both units "undefined", precision 9, width 12, general
        notation, not binary. */
    MorOutputFormat();

    /*! A format with the five values given, the time unit "d" and everything
        else at its default. */
    MorOutputFormat(const std::string & name, int type, int quantity, int spaceType, int timeType);

    /*! True when type, quantity, space type and time type all hold values of
        their enumerations (quantity 0..47 for FIELD, 0..15 for FLUX). */
    bool isValid() const;

    /*! The default value unit of the format's quantity, or null when type
        and quantity do not name one. */
    const char * defaultValueUnit() const;

    /*! Reads the keyword lines of one entry (without the "[OUTPUT_FORMAT]"
        line; lines end with '\n'). Sets what the lines name; everything else
        keeps its value, so it is meant for a new object.
        A failing line is reported as an error (level -1) and
        ZBL::Exception "Error reading output format data!" is thrown at
        "[MorOutputFormat::read]"; lines before it have taken effect. */
    void read(const std::string & data);

    /*! Writes the entry, "[OUTPUT_FORMAT]" line and closing empty line
        included, at \a indent blanks.
        A format that is not valid is written too, with the values that are
        set (so that it is not lost and output files still find it), and a
        warning says that it cannot be used in a calculation. Errors are
        reported; the stream is then put into a failed state, so that the
        writer of the whole file sees that the entry is incomplete. Never
        throws. */
    void write(std::ostream & out, unsigned int indent) const;

    std::string     name;           ///< NAME: output files refer to the format by it.
    int             type;           ///< TYPE: a type_t value.
    int             quantity;       ///< FIELD_TYPE or FLUX_TYPE: a field_t or flux_t value, -1 when not set.
    int             spaceType;      ///< SPACE_TYPE: a space_type_t value.
    int             timeType;       ///< TIME_TYPE: a time_type_t value.
    ZBL::Unit       timeUnit;       ///< TIME_UNIT: unit of the time column.
    ZBL::Unit       valueUnit;      ///< VALUE_UNIT: unit of the values.
    int             precision;      ///< PRECISION: precision of the values of a text result file.
    int             width;          ///< WIDTH: field width kept for the editor (result files do not use it).
    number_format_t numberFormat;   ///< FORMAT: notation of the values of a text result file.
    bool            binary;         ///< BINARY: write a binary result file (single values only).
};

} // namespace MORVENA

#endif // MODEL_MOROUTPUTFORMAT_H
