/*
 * Turns the keyword lines of one output format into a MorOutputFormat object and back, and judges
 * whether the result can be used. read() looks the enumeration words up through KeywordList and
 * stores plain integers, and write() makes the reverse lookup under the same enumeration names, so
 * a set value survives a round trip. The quantity has a meaning just together with the type, which
 * is why isValid(), defaultValueUnit() and write() look at the type first. Reading accepts
 * incomplete entries, so isValid() has to be asked before a format is used.
 */
#include "model/MorOutputFormat.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

// Names under which KeywordList finds the words of each enumeration. read() and write() share
// them, so a changed name affects both directions at once.
const char * const TYPE_T = "MorOutputFormat::type_t";
const char * const FIELD_T = "MorOutputFormat::field_t";
const char * const FLUX_T = "MorOutputFormat::flux_t";
const char * const SPACE_TYPE_T = "MorOutputFormat::space_type_t";
const char * const TIME_TYPE_T = "MorOutputFormat::time_type_t";

// Gives the words that read() compares in its FORMAT branch, so a change of spelling has to be
// made in both places. A value outside the enumeration is written as "DEFAULT".
const char * numberFormatKeyword(MorOutputFormat::number_format_t f) {
    switch (f) {
        case MorOutputFormat::NF_FIXED:      return "FIXED";
        case MorOutputFormat::NF_SCIENTIFIC: return "SCIENTIFIC";
        default:                             return "DEFAULT";
    }
}

} // namespace


// Indexed by field_t, so the order must follow that enumeration: F_RELHUM is 9 and finds "%". An
// entry missing at the end would still compile and leave a null pointer there, so a new quantity
// needs its line here at the same position.
const char * const MorOutputFormat::DEFAULT_FIELD_UNITS[MorOutputFormat::NUM_F] = {
    "C",        // TEMPER
    "J/m3",     // ENERGY
    "kg/m3",    // MOISTURE
    "kg/m3",    // WATERMASS
    "kg/m3",    // VAPORMASS
    "m3/m3",    // THETAL
    "kg/kg",    // ULIQU
    "m3/m3",    // OVHWATCONT
    "kg/m3",    // OVHWATMASS
    "%",        // RELHUM
    "Pa",       // GASPRESS
    "Pa",       // GASPRESS_DIFF
    "Pa",       // LIQUIDPRESS
    "Pa",       // CAPILLARYPRESS
    "Pa",       // VAPPRESS
    "kg/m3",    // SALT
    "mol/kg",   // SALTMOLAL
    "mol/m3",   // SALTMOLNUM
    "kg/m3",    // SOLUTION
    "mg/m3",    // VOCG
    "mg/m3",    // VOCS
    "Pa",       // VOCPRESS
    "mg/m3",    // VOCDENSG
    "mm/m",     // THERMAL_EXPANSION
    "mm/m",     // HYGRIC_EXPANSION
    "mm/m",     // TOTAL_EXPANSION
    "J/m3s",    // HEATSOURCE
    "kg/m3s",   // MOISTSOURCE
    "mg/m3s",   // VOCSOURCE
    "J/m3",     // LOCALERROR_U
    "kg/m3",    // LOCALERROR_MWV
    "---",      // FREEZE_THAW
    "kg/m3",    // RHO_ICE
    "---",      // ICE_VOLUME_RATIO
    "C",        // HP_FLOW_TEMPERATURE
    "C",        // HP_RETURN_FLOW_TEMPERATURE
    "---",      // SATDEGREE
    "kg/m3s",   // CONVECTIVE_MOISTURE_SOURCE
    "m3/m2s",   // CONVECTIVE_AIR_FLOW
    "W/m2",     // HEATFLUXMEAN
    "kg/m2s",   // AIRFLUXMEAN
    "kg/m2s",   // AIRFLUXMAX_X
    "kg/m2s",   // AIRFLUXMAX_Y
    "W/m2",     // AIRENTHALPYFLUX
    "W/m2",     // AIRFLOWENTHALPY_IN
    "W/m2",     // AIRFLOWENTHALPY_OUT
    "W",        // HP_HEAT_FLUX
    "C"         // DEW_POINT
};

// Indexed by flux_t in the same way. MorOutputs::headerValueUnit() compares unit names as whole
// texts, so a unit spelled differently here, for example "W/m^2", would no longer be relabelled
// for integrals.
const char * const MorOutputFormat::DEFAULT_FLUX_UNITS[MorOutputFormat::NUM_FX] = {
    "W/m2",     // HEATFLUX
    "kg/m2s",   // MOISTFLUX
    "kg/m2s",   // WATFLUX
    "kg/m2s",   // VAPDIFF
    "kg/m2s",   // VAPCONV
    "kg/m2s",   // AIRFLUX
    "mg/m2s",   // VOCFLUX
    "mg/m2s",   // VOCDIFF
    "mg/m2s",   // VOCCONV
    "kg/m2s",   // NORMRAIN
    "W/m2",     // SHWRAD
    "W/m2",     // LWRAD
    "W/m2",     // AIRENTH
    "kg/m2s",   // RAINRUNOFF
    "W/m2",     // RAINRUNOFFENTH
    "W/m2"      // WATENTH
};


// The one-past-the-end values and the quantity -1 make isValid() fail until type, quantity, space
// type and time type have all been set.
MorOutputFormat::MorOutputFormat()
    : type(NUM_T),
      quantity(-1),
      spaceType(NUM_ST),
      timeType(NUM_TT),
      precision(9),
      width(12),
      numberFormat(NF_DEFAULT),
      binary(false)
{
}


// The numbers are stored unchecked, so isValid() is still needed afterwards. The value unit is not
// derived from the quantity; a caller can take a proposal from defaultValueUnit().
MorOutputFormat::MorOutputFormat(const std::string & name_, int type_, int quantity_, int spaceType_,
                                 int timeType_)
    : name(name_),
      type(type_),
      quantity(quantity_),
      spaceType(spaceType_),
      timeType(timeType_),
      timeUnit("d"),
      precision(9),
      width(12),
      numberFormat(NF_DEFAULT),
      binary(false)
{
}


// The limit of the quantity depends on the type: 20 is valid for FIELD with its 48 values, but not
// for FLUX with its 16. Units, precision and name play no part.
bool MorOutputFormat::isValid() const {
    if (type == FIELD) {
        if (quantity < 0 || quantity >= NUM_F)
            return false;
    }
    else if (type == FLUX) {
        if (quantity < 0 || quantity >= NUM_FX)
            return false;
    }
    else
        return false;
    // The lower bounds matter because the members are plain integers and can hold negative values;
    // NUM_ST and NUM_TT themselves mean "not set".
    return spaceType >= 0 && spaceType < NUM_ST && timeType >= 0 && timeType < NUM_TT;
}


// The same index means different things in the two tables: quantity 0 gives "C" for FIELD and
// "W/m2" for FLUX. The range is tested here again because the method may be called on a format
// that is not valid.
const char * MorOutputFormat::defaultValueUnit() const {
    if (type == FIELD && quantity >= 0 && quantity < NUM_F)
        return DEFAULT_FIELD_UNITS[quantity];
    if (type == FLUX && quantity >= 0 && quantity < NUM_FX)
        return DEFAULT_FLUX_UNITS[quantity];
    return nullptr;
}


// Works line by line and stores each value at once, without undoing anything on failure.
// FIELD_TYPE and FLUX_TYPE set the same member, so the later of the two lines decides.
void MorOutputFormat::read(const std::string & data) {
    const char * const FUNC_ID = "[MorOutputFormat::read]";
    std::istringstream in(data);
    std::string line;
    try {
        while (std::getline(in, line)) {
            std::string keyword, value;
            splitKeywordLine(line, keyword, value, FUNC_ID);

            if (keyword == "NAME") {
                name = value;
            }
            else if (keyword == "TYPE") {
                type = readEnumeration(TYPE_T, value, "Error reading output format type!", FUNC_ID);
            }
            else if (keyword == "FIELD_TYPE" && value.find("ICEPROB") != std::string::npos) {
                // This branch has to stand before the general FIELD_TYPE branch, so that the old
                // word does not reach the keyword lookup there.
                ZBL::message(ZBL::FormatString("Deprecated keyword '%1' found").arg(line),
                             ZBL::MSG_WARNING, FUNC_ID, -1);
                // NUM_F lies outside the valid range: the entry can be read, but isValid() rejects
                // it as a FIELD format and write() leaves out its FIELD_TYPE line.
                quantity = NUM_F;
            }
            else if (keyword == "FIELD_TYPE" || keyword == "FLUX_TYPE" || keyword == "SPACE_TYPE" ||
                     keyword == "TIME_TYPE" || keyword == "TIME_UNIT" || keyword == "VALUE_UNIT" ||
                     keyword == "PRECISION" || keyword == "WIDTH")
            {
                // A failed conversion is first reported with its own text, then replaced by an
                // error naming value and keyword. The outer handler reports that one too and
                // throws the general error.
                try {
                    // The final branch takes whatever is left, which is WIDTH. A keyword added to
                    // the condition above without a branch of its own here would be stored as the
                    // width.
                    if (keyword == "FIELD_TYPE")
                        quantity = KeywordList::Enumeration(FIELD_T, value);
                    else if (keyword == "FLUX_TYPE")
                        quantity = KeywordList::Enumeration(FLUX_T, value);
                    else if (keyword == "SPACE_TYPE")
                        spaceType = KeywordList::Enumeration(SPACE_TYPE_T, value);
                    else if (keyword == "TIME_TYPE")
                        timeType = KeywordList::Enumeration(TIME_TYPE_T, value);
                    else if (keyword == "TIME_UNIT")
                        timeUnit = ZBL::Unit(value);
                    else if (keyword == "VALUE_UNIT")
                        valueUnit = ZBL::Unit(value);
                    else if (keyword == "PRECISION")
                        precision = ZBL::string2val<int>(value);
                    else
                        width = ZBL::string2val<int>(value);
                }
                catch (std::exception & ex) {
                    ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
                    throw invalidValueError(value, keyword, FUNC_ID);
                }
            }
            else if (keyword == "FORMAT") {
                if (value == "FIXED")
                    numberFormat = NF_FIXED;
                else if (value == "SCIENTIFIC")
                    numberFormat = NF_SCIENTIFIC;
                else if (value == "DEFAULT")
                    numberFormat = NF_DEFAULT;
                else {
                    // Unlike the other enumerated values, an unknown notation does not stop
                    // reading, because general notation is a usable substitute.
                    ZBL::message(ZBL::FormatString("Invalid number format '%1', using default format!\n").arg(value),
                                 ZBL::MSG_WARNING, FUNC_ID, -1);
                    numberFormat = NF_DEFAULT;
                }
            }
            else if (keyword == "BINARY") {
                // Exactly "yes" switches the binary form on; other texts, "YES" included, mean no
                // and give no warning.
                binary = (value == "yes");
            }
            else {
                warnUnknownKeyword(keyword, FUNC_ID);
            }
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading output format data!", FUNC_ID);
    }
}


void MorOutputFormat::write(std::ostream & out, unsigned int indent) const {
    try {
        if (!isValid()) {
            // An incomplete format is still written with what it holds: dropping
            // it would lose the user's settings and leave the output files that
            // name it without their format.
            ZBL::message(ZBL::FormatString("Output format '%1' is incomplete and cannot be used in a calculation.")
                             .arg(name), ZBL::MSG_WARNING, "[MorOutputFormat::write]", 1);
        }
        // Keyword lines stand two blanks deeper than the header: with indent 4 the header starts
        // after 4 blanks and the keywords after 6.
        const unsigned int ind = indent + 2;
        writeSubsectionHeader(out, indent, "OUTPUT_FORMAT");
        // An empty value could not be read back ("Missing value"), so an
        // unnamed format is written without its NAME line.
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        // A type that is not set has no keyword to look up, so its line is omitted and read()
        // later leaves the type unset.
        if (type == FIELD || type == FLUX)
            writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(TYPE_T, type));
        // The range test keeps -1 and NUM_F away from the keyword lookup, so such a format still
        // gets its remaining lines.
        if (type == FIELD && quantity >= 0 && quantity < NUM_F)
            writeKeywordLine(out, ind, "FIELD_TYPE", KeywordList::Keyword(FIELD_T, quantity));
        else if (type == FLUX && quantity >= 0 && quantity < NUM_FX)
            writeKeywordLine(out, ind, "FLUX_TYPE", KeywordList::Keyword(FLUX_T, quantity));
        if (spaceType >= 0 && spaceType < NUM_ST)
            writeKeywordLine(out, ind, "SPACE_TYPE", KeywordList::Keyword(SPACE_TYPE_T, spaceType));
        if (timeType >= 0 && timeType < NUM_TT)
            writeKeywordLine(out, ind, "TIME_TYPE", KeywordList::Keyword(TIME_TYPE_T, timeType));
        writeKeywordLine(out, ind, "TIME_UNIT", timeUnit.name());
        writeKeywordLine(out, ind, "VALUE_UNIT", valueUnit.name());
        writeKeywordLine(out, ind, "PRECISION", precision);
        writeKeywordLine(out, ind, "WIDTH", width);
        writeKeywordLine(out, ind, "FORMAT", numberFormatKeyword(numberFormat));
        writeKeywordLine(out, ind, "BINARY", yesNo(binary));
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_PROGRESS, nullptr, -1);
        // The exception ends here, so the failed state is the sign by which MorOutputs::write()
        // notices the incomplete entry.
        out.setstate(std::ios::failbit);
    }
}

} // namespace MORVENA
