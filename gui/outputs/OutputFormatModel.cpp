/*
 * Holds the rules behind the output format dialog as functions without state: which quantities and
 * time types it lists, how the value unit follows from the choices, and which entries are refused.
 * The quantity lists supply the values that quantityTexts() turns into combo texts, position by
 * position. valueUnit() starts from a quantity's default unit and applies space integration before
 * time integration. refusal() relies on readInteger() for the numeric fields.
 */
#include "gui/outputs/OutputFormatModel.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/StringUtils.h"
#include "model/KeywordList.h"
#include "model/MorOutputFormat.h"

namespace MORVENA {

namespace {

typedef MorOutputFormat F;

/*! The units a time integral turns a rate into. */
const char * const TIME_INTEGRALS[][2] = {
    { "kg/m2s", "kg/m2" }, { "J/m2s", "J/m2" }, { "W/m2", "J/m2" }, { "mol/m2s", "mol/m2" }, { "kg/s", "kg" },
    { "J/s", "J" },        { "W", "J" },        { "mol/s", "mol" }, { "mg/s", "mg" },         { "mg/m2s", "mg/m2" },
};

/*! Removes the area or volume of \a unit after the integration over it:
    "/m3" at the end goes, "m3" after the slash goes when more follows. */
bool integrateOver(std::string & unit, const std::string & per) {
    // With "/m3", "J/m3" ends in the match and becomes "J". With "/m2", "kg/m2s" has more behind
    // it, so the slash stays and the result is "kg/s". A unit without the match is left unchanged.
    const std::size_t pos = unit.find(per);
    if (pos == std::string::npos)
        return false;
    if (pos + per.size() == unit.size())
        unit.erase(pos);
    else
        unit.erase(pos + 1, per.size() - 1);
    return true;
}

} // namespace

std::vector<int> OutputFormatModel::fieldQuantities(bool saltOption) {
    std::vector<int> q = { F::F_TEMPER,         F::F_ENERGY,        F::F_MOISTURE,      F::F_WATERMASS,
                           F::F_VAPORMASS,      F::F_THETAL,        F::F_SATDEGREE,     F::F_ULIQU,
                           F::F_OVHWATCONT,     F::F_OVHWATMASS,    F::F_RELHUM,        F::F_DEW_POINT,
                           F::F_VAPPRESS,       F::F_GASPRESS,      F::F_GASPRESS_DIFF, F::F_LIQUIDPRESS,
                           F::F_CAPILLARYPRESS, F::F_VOCG,          F::F_VOCS,          F::F_VOCPRESS,
                           F::F_VOCDENSG };
    // The salt quantities go in the middle of the list, so every later entry moves down by four. A
    // combo position therefore has to be translated through this list and is not itself a quantity
    // value.
    if (saltOption)
        q.insert(q.end(), { F::F_SALT, F::F_SALTMOLAL, F::F_SALTMOLNUM, F::F_SOLUTION });
    q.insert(q.end(), { F::F_THERMAL_EXPANSION, F::F_HYGRIC_EXPANSION, F::F_TOTAL_EXPANSION, F::F_HEATSOURCE,
                        F::F_MOISTSOURCE, F::F_VOCSOURCE, F::F_LOCALERROR_U, F::F_LOCALERROR_MWV,
                        F::F_FREEZE_THAW, F::F_RHO_ICE, F::F_ICE_VOLUME_RATIO, F::F_HP_FLOW_TEMPERATURE,
                        F::F_HP_RETURN_FLOW_TEMPERATURE, F::F_HP_HEAT_FLUX, F::F_CONVECTIVE_MOISTURE_SOURCE,
                        F::F_CONVECTIVE_AIR_FLOW, F::F_HEATFLUXMEAN, F::F_AIRFLUXMEAN, F::F_AIRFLUXMAX_X,
                        F::F_AIRFLUXMAX_Y, F::F_AIRENTHALPYFLUX, F::F_AIRFLOWENTHALPY_IN,
                        F::F_AIRFLOWENTHALPY_OUT });
    return q;
}

std::vector<int> OutputFormatModel::fluxQuantities() {
    return { F::FX_HEATFLUX,   F::FX_MOISTFLUX,  F::FX_WATFLUX,        F::FX_WATENTH, F::FX_VAPDIFF, F::FX_VAPCONV,
             F::FX_AIRFLUX,    F::FX_AIRENTH,    F::FX_NORMRAIN,       F::FX_RAINRUNOFF, F::FX_RAINRUNOFFENTH,
             F::FX_SHWRAD,     F::FX_LWRAD,      F::FX_VOCFLUX,        F::FX_VOCDIFF, F::FX_VOCCONV };
}

std::vector<std::string> OutputFormatModel::quantityTexts(int type, const std::vector<int> & quantities) {
    // KeywordList is addressed by the enumeration's name as text, so these strings have to change
    // along with it.
    const char * enumType = type == F::FLUX ? "MorOutputFormat::flux_t" : "MorOutputFormat::field_t";
    std::vector<std::string> texts;
    for (int q : quantities) {
        const std::string d = KeywordList::Description(enumType, q);
        // Each quantity gives exactly one text, even without a description, so text i belongs to
        // quantities[i].
        texts.push_back(d.empty() ? "[" + std::string(KeywordList::Keyword(enumType, q)) + "]" : d);
    }
    return texts;
}

std::vector<int> OutputFormatModel::timeTypes(int type, bool typeChanged) {
    if (type == F::FLUX)
        return { F::TT_NONE, F::TT_MEAN, F::TT_INTEGRAL };
    if (typeChanged)
        return { F::TT_NONE, F::TT_MEAN };
    return { F::TT_NONE };
}

OutputFormatModel::DerivedUnit OutputFormatModel::valueUnit(int type, int quantity, int spaceType, int timeType) {
    DerivedUnit d;
    const bool flux = type == F::FLUX;
    // The quantity indexes the default unit tables directly, so values outside them, such as -1
    // for no selection, throw first.
    if (quantity < 0 || quantity >= (flux ? int(F::NUM_FX) : int(F::NUM_F)))
        throw std::runtime_error("Invalid selection in quantity combo!");
    d.unit = flux ? F::DEFAULT_FLUX_UNITS[quantity] : F::DEFAULT_FIELD_UNITS[quantity];
    // When the unit has no area or volume to remove it stays as it is, and resetSpace tells the
    // caller to take the choice back. Time integration is still tried afterwards.
    if (spaceType == F::ST_INTEGRAL && !integrateOver(d.unit, flux ? "/m2" : "/m3")) {
        d.info = "Space integration is not allowed for this output quantity.";
        d.resetSpace = true;
    }
    // The table is matched against the unit left by the space step, so the order matters: a flux
    // in "kg/m2s" integrated over both becomes "kg/s" and then "kg". If both steps fail, both
    // reset flags are set and info holds the time message.
    if (timeType == F::TT_INTEGRAL) {
        const auto * end = std::end(TIME_INTEGRALS);
        // The whole unit has to match a row: "W/m2" gives "J/m2", while a unit such as "K" finds
        // none and is refused.
        const auto * row = std::find_if(std::begin(TIME_INTEGRALS), end,
                                        [&d](const char * const (&r)[2]) { return d.unit == r[0]; });
        if (row != end) {
            d.unit = (*row)[1];
        }
        else {
            d.info = "Time integration is not allowed for this output quantity.";
            d.resetTime = true;
        }
    }
    return d;
}

bool OutputFormatModel::readInteger(const std::string & text, int & value) {
    const std::string t = ZBL::trim_copy(text, " \t\r\n");
    // Refused here because strtol would read nothing, stop at the terminator and look like a valid
    // 0.
    if (t.empty())
        return false;
    char * end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an older error would otherwise be
    // taken for one of this call.
    errno = 0;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Parsing has to reach the end of the text, so "12a" fails at the "a". The explicit limits
    // keep the cast to int in range where long is wider. The caller's value is written only on
    // success.
    if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    value = static_cast<int>(v);
    return true;
}

std::string OutputFormatModel::refusal(const std::string & name, const std::string & currentName,
                                       const std::vector<std::string> & existingNames, bool layoutChecked,
                                       const std::string & widthText, const std::string & precisionText,
                                       std::string & focus) {
    const std::string trimmed = ZBL::trim_copy(name, " \t\r\n");
    // Set ahead of each group of checks, so an early return already names the right control.
    // Callers should judge by the returned text: when the layout is not checked, focus still says
    // "nameEdit" on success.
    focus = "nameEdit";
    if (trimmed.empty())
        return "Every output format needs a unique identification name!";
    // Keeping the current name is allowed, since existingNames may contain the format being
    // edited.
    if (trimmed != currentName && std::find(existingNames.begin(), existingNames.end(), trimmed) != existingNames.end())
        return "An output format with the name '" + trimmed
               + "' does exist already. Please choose another name for this output format!";
    if (!layoutChecked)
        return "";
    int width = 0;
    int precision = 0;
    focus = "EditFieldWidth";
    if (!readInteger(widthText, width))
        return "Invalid integer value for field width.";
    if (width < 0)
        return "Field width must be a positive number.";
    focus = "EditPrecision";
    if (!readInteger(precisionText, precision))
        return "Invalid integer value for number precision.";
    // Equal values pass: width 8 takes precision 8 but not 9.
    if (precision > width)
        return "Precision cannot be larger than field width.";
    focus.clear();
    return "";
}

// Inverse of numberFormatOfEntry() for the three listed formats, so both switches have to change
// together; an unknown format shows as entry 0.
int OutputFormatModel::numberFormatEntry(int numberFormat) {
    switch (numberFormat) {
        case F::NF_FIXED:
            return 1;
        case F::NF_SCIENTIFIC:
            return 2;
        default:
            return 0;
    }
}

int OutputFormatModel::numberFormatOfEntry(int entry) {
    switch (entry) {
        case 1:
            return F::NF_FIXED;
        case 2:
            return F::NF_SCIENTIFIC;
        // Also catches entries outside the list, such as -1 for no selection.
        default:
            return F::NF_DEFAULT;
    }
}

} // namespace MORVENA
