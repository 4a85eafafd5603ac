/*
 * Builds a file name in three steps: a base name looked up from the format's quantity and space
 * type, a number in brackets if that base is already used, and the extension. The overload without
 * a file list takes the files from the global current project and passes them on to the other one.
 */
#include "gui/common/DefaultOutputFileName.h"

#include <algorithm>

#include "gui/commands/MorGlobals.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorProject.h"

namespace MORVENA {

namespace {

// Indexed directly by the format's quantity, so the order must follow the numbering of the field
// quantities. The array is sized by NUM_F: if that grew without a new name here, the last entries
// would be null pointers, from which no std::string can be built.
const char * const FIELD_NAMES[MorOutputFormat::NUM_F] = {
    "temperature", "energy", "moist_mass", "water_mass", "vapor_mass", "liqu_cont", "liqu_cont_byMass",
    "ovh_wat_cont", "ovh_wat_mass", "relhum", "gas_press_absolute", "gas_press_offset", "liquid_press",
    "capillary_press", "vap_press", "salt_mass", "molality", "mol_number", "solution_mass", "VOC_mass_G",
    "VOC_mass_S", "VOC_press", "VOC_density_gas", "thermal_expansion", "hygric_expansion", "total_expansion",
    "heat_source", "moisture_source", "pollutant_source", "loc_energy_error", "loc_moisture_error",
    "freeze_thaw_cycles", "ice_mass", "ice volume ratio", "heat pipe model supply flow temperature)",
    "heat pipe model return flow temperature", "sat_degree", "moisture_source_wta", "volume_air_flow_wta",
    "heat_flux_mean", "air_flux_mean", "air_flux_maxX", "air_flux_maxY", "air_enthalpy_flux_mean",
    "airflow_enthalpy_in", "airflow_enthalpy_out", "heat pipe heat flux", "dew_point_temperature"
};

// Indexed by the quantity of a flux format in the same way, with NUM_FX as its size.
const char * const FLUX_NAMES[MorOutputFormat::NUM_FX] = {
    "heat_flux", "moist_flux", "water_flux", "vapdiff_flux", "vapconv_flux", "air_flux", "VOC_flux",
    "VOCdiff_flux", "VOCconv_flux", "normal_rain_flux", "shortwave_rad_flux", "longwave_rad_flux",
    "air_flux_enthalpy", "rain_runoff_flux", "rain_runoff_flux_enthalpy", "moist_flux_enthalpy"
};

} // namespace

std::string defaultOutputBaseName(const MorOutputFormat & format) {
    const int q = format.quantity;
    if (format.type == MorOutputFormat::FIELD) {
        // The range test keeps a negative or too large quantity from reading outside the table.
        // The suffix is still added to the fallback, so an unknown quantity with ST_MEAN gives
        // "field_output_average".
        std::string base = q >= 0 && q < MorOutputFormat::NUM_F ? FIELD_NAMES[q] : "field_output";
        switch (format.spaceType) {
            case MorOutputFormat::ST_SINGLE: return base + "_field";
            case MorOutputFormat::ST_MEAN: return base + "_average";
            case MorOutputFormat::ST_INTEGRAL: return base + "_integral";
            default: return base;
        }
    }
    if (format.type == MorOutputFormat::FLUX) {
        std::string base = q >= 0 && q < MorOutputFormat::NUM_FX ? FLUX_NAMES[q] : "flux_output";
        switch (format.spaceType) {
            case MorOutputFormat::ST_MEAN: return base + "_average";
            case MorOutputFormat::ST_INTEGRAL: return base + "_integral";
            // ST_SINGLE ends here too: a flux with quantity 0 and that space type is plain
            // "heat_flux", while a field would get "_field".
            default: return base;
        }
    }
    return "new_output";
}

std::string makeUniqueName(const std::string & wanted, const std::vector<std::string> & taken) {
    if (taken.empty())
        return wanted;
    std::string base = wanted;
    // Cutting an earlier number keeps numbers from piling up: "flow [2]" with "flow" and "flow
    // [2]" taken becomes "flow [3]", not "flow [2] [2]".
    const std::string::size_type bracket = base.rfind('[');
    if (bracket != std::string::npos) {
        base.erase(bracket);
        while (!base.empty() && base.back() == ' ')
            base.pop_back();
        if (base.empty())   // "[x]": the whole name is the base, a copy never gets an empty name
            base = wanted;
    }
    const auto isTaken = [&taken](const std::string & name) {
        return std::find(taken.begin(), taken.end(), name) != taken.end();
    };
    if (!isTaken(base))
        return base;
    // Ends because the taken names are finite: with k of them, one being the base itself, a free
    // number is found at k + 1 at the latest.
    for (unsigned long n = 2;; ++n) {
        const std::string candidate = base + " [" + std::to_string(n) + "]";
        if (!isTaken(candidate))
            return candidate;
    }
}

std::string defaultOutputFileName(const MorOutputFormat & format, const std::vector<MorOutputFile> & files) {
    std::vector<std::string> taken;
    for (const MorOutputFile & f : files) {
        // Only the last extension is cut, so "a.b.out" counts as "a.b". Files that differ in the
        // extension alone block the same base name.
        const std::string::size_type dot = f.name.rfind('.');
        taken.push_back(dot == std::string::npos ? f.name : f.name.substr(0, dot));
    }
    return makeUniqueName(defaultOutputBaseName(format), taken) + ".out";
}

std::string defaultOutputFileName(const MorOutputFormat & format) {
    // A named empty list lets both branches below yield a reference, so the project's files are
    // not copied. With no project open the base name is used without a number.
    static const std::vector<MorOutputFile> none;
    return defaultOutputFileName(format, currentProject != nullptr ? currentProject->outputs.files : none);
}

} // namespace MORVENA
