/*
 * Translates between keywords and enumeration values and supplies descriptions and units. Constant
 * entry tables are gathered in TYPES; at the first look-up one Tables object is built from them,
 * holding first words, value maps and a hash index. A call goes from type name to type index to
 * entry index, and from there to the entry's text or value. Both indices are positions in the
 * tables, while the value is the enumeration number. Unknown types and values end in an exception;
 * KeywordExists() answers an unknown keyword with false.
 */
#include "materials/KeywordList.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/KeywordIndex.h"

namespace MM {

namespace {

/*! One value of an enumeration type. The keyword text holds the keyword and
    its synonyms separated by white space; a null description means that the
    entry has none. */
struct Entry {
    // The enumeration number, not the position: WATER_RETENTION has value 8 at position 3 of its
    // table. It must not be negative, since entryIndex() rejects negative numbers.
    int          value;
    // The first word is what Keyword() returns; the others are synonyms, which Enumeration()
    // reports as deprecated. A keyword can therefore hold no blank: "LABORATORY SOURCE" is the
    // keyword LABORATORY with the synonym SOURCE.
    const char * keywordText;
    // When null, Description() falls back to the whole keywordText, synonyms included.
    const char * description;
    // Set in every entry of the tables below, so Unit() returns it without a null check.
    const char * unit;
};

/*! One enumeration type with its entries in ascending value order. */
struct TypeTable {
    // The text callers pass as enumtype. The compiler cannot check it, so a misspelt type shows up
    // only as an exception at run time.
    const char *  name;
    // Largest value of the type, written by hand in TYPES. An entry added with a higher value
    // needs it raised too, or callers that count up to MaxIndex() would miss it.
    int           maxIndex;
    const Entry * entries;
    // Taken from the array size by MM_TABLE, so a new entry is counted without further change.
    std::size_t   count;
};

// Supplies two initialisers at once, entries and count. It works only on the arrays themselves:
// for a pointer, sizeof would give the pointer's size and so a wrong count.
#define MM_TABLE(var) var, sizeof(var) / sizeof(Entry)

// Value 0 matches AirTransport::F_KG_THETA_L, the index into that class's tables. The synonym
// Kg(Ol) leads to the same value, while Keyword() gives Kg(Theta_l) for it.
const Entry AirTransport_Functions[] = {
    {0, "Kg(Theta_l) Kg(Ol)", nullptr, ""},
};

// Foils::read() switches on these values and handles COMMENT in its default branch, so a new entry
// would end up in the comment as well unless it gets a case there.
const Entry Foils_Ident[] = {
    {0, "NAME",     "Foil name", ""},
    {1, "ID_PLUS",  "Material ID for sd-value and/or sd+(rh)", ""},
    {2, "ID_MINUS", "Material ID for sd-(rh)", ""},
    {3, "COMMENT",  "Some comments and explanations.", ""},
};

// Values 0 to 8 follow the order of the pointer array in Foils::param(). Moving or inserting an
// entry without changing that array sends numbers to the wrong members.
const Entry Foils_Param[] = {
    {0, "SD_VALUE",          "sd-value", "m"},
    {1, "WEIGHT_FACTOR_POS", "Weighting factor for adaptive foil model positive direction", "-"},
    {2, "WEIGHT_FACTOR_NEG", "Weighting factor for adaptive foil model negative direction", "-"},
    {3, "SCALING_A_POS",     "Parameter a for square scaling function for adaptive foil model positive direction", "-"},
    {4, "SCALING_B_POS",     "Parameter b for square scaling function for adaptive foil model positive direction", "-"},
    {5, "SCALING_C_POS",     "Parameter c for square scaling function for adaptive foil model positive direction", "-"},
    {6, "SCALING_A_NEG",     "Parameter a for square scaling function for adaptive foil model negative direction", "-"},
    {7, "SCALING_B_NEG",     "Parameter b for square scaling function for adaptive foil model negative direction", "-"},
    {8, "SCALING_C_NEG",     "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
};

// The values index Foils::functions, so 0 must stay the positive and 1 the negative flow
// direction.
const Entry Foils_Functions[] = {
    {0, "sd+(rh)", nullptr, ""},
    {1, "sd-(rh)", nullptr, ""},
};

// The look-up index is built from the spellings given here, AQUISITION_ID included, so a changed
// spelling changes which keywords are recognised. SOURCE and COLOR are synonyms only: Keyword()
// gives LABORATORY for 4 and COLOUR for 11.
const Entry MaterialIdentification_Ident[] = {
    {0,  "NAME", nullptr, ""},
    {1,  "PRODUCER", nullptr, ""},
    {2,  "PRODUCT_ID", nullptr, ""},
    {3,  "INVESTIGATOR", nullptr, ""},
    {4,  "LABORATORY SOURCE", nullptr, ""},
    {5,  "DATE", nullptr, ""},
    {6,  "SAMPLING_DATE", nullptr, ""},
    {7,  "PRODUCTION_DATE", nullptr, ""},
    {8,  "SAMPLE_ID", nullptr, ""},
    {9,  "SAMPLING_METHOD", nullptr, ""},
    {10, "COUNTRY", nullptr, ""},
    {11, "COLOUR COLOR", nullptr, ""},
    {12, "FLAGS", nullptr, ""},
    {13, "USE_INSTEAD", nullptr, ""},
    {14, "COPYRIGHT", nullptr, ""},
    {15, "CATEGORY", nullptr, ""},
    {16, "COMMENTS", nullptr, ""},
    {17, "U_DIRECTION", nullptr, ""},
    {18, "V_DIRECTION", nullptr, ""},
    {19, "W_DIRECTION", nullptr, ""},
    {20, "DBTYPE", nullptr, ""},
    {21, "SIGNATURE_SOURCE", nullptr, ""},
    {22, "QUALITY_FLAGS", nullptr, ""},
    {23, "DATA_SHEET_SOURCE", nullptr, ""},
    {24, "HATCHING", nullptr, ""},
    {25, "AQUISITION_ID", nullptr, ""},
};

// Values are single bits, so that several flags fit in one number: AIR with AIR_TIGHT is 1 + 2 =
// 3. Such a sum has no entry and makes Keyword() throw; each bit has to be looked up alone.
const Entry MaterialIdentification_Flags[] = {
    {1,  "AIR",         "Material is air.", ""},
    {2,  "AIR_TIGHT",   "No gas transport through the material possible.", ""},
    {4,  "VAPOR_TIGHT", "No water vapor transport through the material.", ""},
    {8,  "WATER_TIGHT", "No liquid water transport through the materials.", ""},
    {16, "WOOD",        "Material is wood (timber)", ""},
    {32, "WOOD_BASED",  "Material is based on wood (e.g. wood fiber board)", ""},
    {64, "FOILS",       "Material is a foil or vapor retarder. See in comments for additional informations.", ""},
};

// Counting starts at 1, so 0 has no entry and Keyword() throws for it.
const Entry MaterialIdentification_SamplingMethods[] = {
    {1, "S_CAST_CUT_PRODUCER", "casted and cutted by producer", ""},
    {2, "S_CAST_PRODUCER",     "casted by producer", ""},
    {3, "S_CAST_CUT_ZBL",      "casted and cutted by ZBL", ""},
    {4, "S_CAST_ZBL",          "casted by ZBL", ""},
};

// Running numbers, unlike the bits of MaterialIdentification::Flags. Up to WOODBASED the number is
// the bit position there (3 gives 1 << 3 = 8, WATER_TIGHT), but 6 would give 64, which is FOILS
// and not ONLY_HYGROSCOPIC.
const Entry MaterialIdentification_FlagsPreV6[] = {
    {0, "AIR", nullptr, ""},
    {1, "AIRTIGHT", nullptr, ""},
    {2, "VAPORTIGHT", nullptr, ""},
    {3, "WATERTIGHT", nullptr, ""},
    {4, "WOOD", nullptr, ""},
    {5, "WOODBASED", nullptr, ""},
    {6, "ONLY_HYGROSCOPIC", nullptr, ""},
};

// Value 13, None, is a regular entry and can be looked up like the others. It has no description,
// so Description() returns its keyword and sets no_description.
const Entry MaterialIdentification_HatchingType[] = {
    {0,  "Ground",                "code according DIN ISO 128-50 no, DIN 1356-1 8.1", ""},
    {1,  "Gravel",                "code according DIN ISO 128-50 SN4", ""},
    {2,  "Sand",                  "code according DIN ISO 128-50 SN5", ""},
    {3,  "ConcreteNotReinforced", "code according DIN ISO 128-50 SN47", ""},
    {4,  "ConcreteReinforced",    "code according DIN ISO 128-50 SN46", ""},
    {5,  "Masonry",               "code according DIN ISO 128-50 SN41", ""},
    {6,  "WoodTransverseToFibre", "code according DIN ISO 128-50 SN21", ""},
    {7,  "WoodLongitudinal",      "code according DIN ISO 128-50 SN22", ""},
    {8,  "Metal",                 "code according DIN ISO 128-50 SM", ""},
    {9,  "MortarPlaster",         "code according DIN ISO 128-50 no, DIN 1356-1 8.10", ""},
    {10, "Insulation",            "code according DIN ISO 128-50 SN55", ""},
    {11, "SealingFoil",           "code according DIN ISO 128-50 SN59", ""},
    {12, "Sealant",               "code according DIN ISO 128-50 SN24", ""},
    {13, "None",                  nullptr, ""},
};

// The direction sections lie 3 apart: MOISTURE_TRANSPORT is 6, its _V form 9 and its _W form 12;
// HEAT_TRANSPORT follows with 7, 10, 13 and AIR_TRANSPORT with 8, 11, 14.
const Entry Material_Sections[] = {
    {0,  "IDENTIFICATION", nullptr, ""},
    {1,  "STORAGE_BASE_PARAMETERS", nullptr, ""},
    {2,  "TRANSPORT_BASE_PARAMETERS", nullptr, ""},
    {3,  "MECHANICAL_BASE_PARAMETERS", nullptr, ""},
    {4,  "THERMAL_STORAGE", nullptr, ""},
    {5,  "MOISTURE_STORAGE", nullptr, ""},
    {6,  "MOISTURE_TRANSPORT", nullptr, ""},
    {7,  "HEAT_TRANSPORT", nullptr, ""},
    {8,  "AIR_TRANSPORT", nullptr, ""},
    {9,  "MOISTURE_TRANSPORT_V", nullptr, ""},
    {10, "HEAT_TRANSPORT_V", nullptr, ""},
    {11, "AIR_TRANSPORT_V", nullptr, ""},
    {12, "MOISTURE_TRANSPORT_W", nullptr, ""},
    {13, "HEAT_TRANSPORT_W", nullptr, ""},
    {14, "AIR_TRANSPORT_W", nullptr, ""},
    {15, "MEASURED_DATA", nullptr, ""},
    {16, "VAPOR_CONTACT_RESISTANCE", nullptr, ""},
};

// Numbers are not interchangeable with Material::Sections: IDENTIFICATION is 1 here and 0 there,
// so a value has a meaning only together with its type.
const Entry Material_SectionsPreV6[] = {
    {0, "MATERIAL", nullptr, ""},
    {1, "IDENTIFICATION", nullptr, ""},
    {2, "GENERAL", nullptr, ""},
    {3, "MRC", nullptr, ""},
    {4, "MOISTTRANS", nullptr, ""},
    {5, "HEATTRANS", nullptr, ""},
    {6, "AIRTRANS", nullptr, ""},
    {7, "PARAMETER", nullptr, ""},
    {8, "PCMMATERIAL", nullptr, ""},
};

// Forms such as OPOR and OEFF are synonyms: Enumeration() maps both THETA_POR and OPOR to 2, and
// Keyword() gives THETA_POR for it.
const Entry Material_ParaStorage[] = {
    {0, "RHO",           "Bulk density of dry material", "kg/m3"},
    {1, "CE CET",        "Specific heat capacity of dry material", "J/kgK"},
    {2, "THETA_POR OPOR", "Open porosity", "m3/m3"},
    {3, "THETA_EFF OEFF", "Effective saturation (long term process)", "m3/m3"},
    {4, "THETA_CAP OCAP", "Capillary saturation content (short term process)", "m3/m3"},
    {5, "THETA_LIM_HYG", "Maxiumum moisture content allowed (material must not get wet)", "m3/m3"},
    {6, "THETA_80 O80",  "Hygroscopic sorption value at RH=80%", "m3/m3"},
};

// The first seven values repeat for the other directions, 7 higher for v and 14 higher for w: KG
// is 6, KG_V 13 and KG_W 20. LAMBDA_DESIGN at 21 stands outside this pattern. Only KLEFF and KG
// have synonyms, and their _V and _W forms have none.
const Entry Material_ParaTransport[] = {
    {0,  "LAMBDA",        "Thermal conductivity (dry)", "W/mK"},
    {1,  "AW",            "Water uptake coefficient", "kg/m2s05"},
    {2,  "MEW",           "Water vapor diffusion resistance factor", "-"},
    {3,  "SD",            "Diffusiun equivalent air layer thickness", "m"},
    {4,  "KLEFF KLSAT",   "Liquid water conductivity at effective saturation", "s"},
    {5,  "DLEFF",         "Liquid water diffusivity at effective saturation", "m2/s"},
    {6,  "KG KGDRY",      "Air permeability", "s"},
    {7,  "LAMBDA_V",      "Thermal conductivity (dry) in material direction v", "W/mK"},
    {8,  "AW_V",          "Water uptake coefficient in material direction v", "kg/m2s05"},
    {9,  "MEW_V",         "Water vapor diffusion resistance factor in material direction v", "-"},
    {10, "SD_V",          "Diffusiun equivalent air layer thickness in material direction v", "m"},
    {11, "KLEFF_V",       "Liquid water conductivity at effective saturation in material direction v", "s"},
    {12, "DLEFF_V",       "Liquid water diffusivity at effective saturation in material direction v", "m2/s"},
    {13, "KG_V",          "Air permeability in material direction v", "s"},
    {14, "LAMBDA_W",      "Thermal conductivity (dry) in material direction w", "W/mK"},
    {15, "AW_W",          "Water uptake coefficient in material direction w", "kg/m2s05"},
    {16, "MEW_W",         "Water vapor diffusion resistance factor in material direction w", "-"},
    {17, "SD_W",          "Diffusiun equivalent air layer thickness in material direction w", "m"},
    {18, "KLEFF_W",       "Liquid water conductivity at effective saturation in material direction w", "s"},
    {19, "DLEFF_W",       "Liquid water diffusivity at effective saturation in material direction w", "m2/s"},
    {20, "KG_W",          "Air permeability in material direction w", "s"},
    {21, "LAMBDA_DESIGN", "Design value of thermal conductivity", "W/mK"},
};

// Three values per direction: ALPHA is 0, ALPHA_V 3 and ALPHA_W 6. An entry added in the middle
// would shift the later ones and break this step.
const Entry Material_ParaMechanical[] = {
    {0, "ALPHA",           "Thermal expansion coefficient", "mm/mK"},
    {1, "BETA_THETA_L",    "Hygric expansion coefficient (volumetric moisture content)", "m3m/m3m"},
    {2, "BETA_THETA_L2",   "Fiber saturation point (wood)", "m3/m3"},
    {3, "ALPHA_V",         "Thermal expansion coefficient in material direction v", "mm/mK"},
    {4, "BETA_THETA_L_V",  "Hygric expansion coefficient (volumetric moisture content) in material direction v", "m3m/m3m"},
    {5, "BETA_THETA_L2_V", "Fiber saturation point (wood) in material direction v", "m3/m3"},
    {6, "ALPHA_W",         "Thermal expansion coefficient in material direction w", "mm/mK"},
    {7, "BETA_THETA_L_W",  "Hygric expansion coefficient (volumetric moisture content) in material direction w", "m3m/m3m"},
    {8, "BETA_THETA_L2_W", "Fiber saturation point (wood) in material direction w", "m3/m3"},
};

// INVALID is an entry like the others, so looking up 0 or its keyword succeeds and does not throw.
// FOILS is 12 as a category but 64 in MaterialIdentification::Flags.
const Entry MaterialCategory_CategoryID[] = {
    {0,  "INVALID",           "Invalid Category", ""},
    {1,  "COATING",           "Coating", ""},
    {2,  "PLASTER",           "Plaster and mortar", ""},
    {3,  "BRICK",             "Building brick", ""},
    {4,  "NATURAL_STONES",    "Natural stones", ""},
    {5,  "CONCRETE",          "Concrete containing building materials", ""},
    {6,  "INSULATION",        "Insulation materials", ""},
    {7,  "BUILDING_BOARDS",   "Building boards", ""},
    {8,  "TIMBER",            "Timber", ""},
    {9,  "NATURAL_MATERIALS", "Natural materials", ""},
    {10, "SOIL",              "Soil", ""},
    {11, "CLADDING",          "Cladding panels and ceramic tiles", ""},
    {12, "FOILS",             "Foils and waterproofing products", ""},
    {13, "MISC",              "Miscellaneous", ""},
};

const Entry MeasuredData_Sections[] = {
    {0, "GEOMETRY", nullptr, ""},
    {1, "EXPERIMENTS", nullptr, ""},
};

// STD_DEVIATION, MINIMUM and MAXIMUM recur in the next two lists, partly with other units: MINIMUM
// is in m3/m3 here, "-" for vapour permeability and s for conductivity. The result of Unit()
// therefore depends on the type passed.
const Entry MeasuredData_WaterRetentionValues[] = {
    {0, "NON_LOG_PC",    nullptr, "Pa"},
    {1, "TEMPERATURE",   nullptr, "K"},
    {2, "THETA_L",       nullptr, "m3/m3"},
    {3, "STD_DEVIATION", nullptr, "-"},
    {4, "MINIMUM",       nullptr, "m3/m3"},
    {5, "MAXIMUM",       nullptr, "m3/m3"},
};

const Entry MeasuredData_WaterVapourPermeabilityValues[] = {
    {0, "PHI_INSIDE",    nullptr, "%"},
    {1, "PHI_OUTSIDE",   nullptr, "%"},
    {2, "MEW",           nullptr, "-"},
    {3, "STD_DEVIATION", nullptr, "-"},
    {4, "MINIMUM",       nullptr, "-"},
    {5, "MAXIMUM",       nullptr, "-"},
};

// The shared names have other numbers here: MINIMUM is 1, not 4 as in the two lists before.
const Entry MeasuredData_LiquidWaterConductivityValues[] = {
    {0, "STD_DEVIATION", nullptr, "-"},
    {1, "MINIMUM",       nullptr, "s"},
    {2, "MAXIMUM",       nullptr, "s"},
};

const Entry MeasuredData_WaterUptakeValues[] = {
    {0, "MASS", "Mass", "Kg"},
};

const Entry MeasuredData_DryingValues0[] = {
    {0, "WEIGHT",   nullptr, "m"},
    {1, "WIDTH_0",  nullptr, "m"},
    {2, "LENGTH_0", nullptr, "m"},
    {3, "HEIGHT_0", nullptr, "m"},
    {4, "WIDTH_1",  nullptr, "m"},
    {5, "LENGTH_1", nullptr, "m"},
    {6, "HEIGHT_1", nullptr, "m"},
};

const Entry MeasuredData_DryingValues1[] = {
    {0, "BC_TEMPERATURE_0",     "Boundary Temperature", "K"},
    {1, "BC_RH_0",              "Boundary Relative Humidity", "%"},
    {2, "BC_TEMPERATURE_1",     "Boundary Temperature", "K"},
    {3, "BC_RH_1",              "Boundary  Relative Humidity", "%"},
    {4, "SAMPLE_TEMPERATURE_0", "Sample Temperature", "K"},
    {5, "SAMPLE_TEMPERATURE_1", "Sample Temperature", "K"},
    {6, "SAMPLE_TEMPERATURE_2", "Sample Temperature", "K"},
    {7, "SAMPLE_TEMPERATURE_3", "Sample Temperature", "K"},
    {8, "SAMPLE_TEMPERATURE_4", "Sample Temperature", "K"},
    {9, "SAMPLE_TEMPERATURE_5", "Sample Temperature", "K"},
};

// Each dimension has four numbered keys in a row: WIDTH_0 starts at 2, LENGTH_0 at 6 and HEIGHT_0
// at 10, so LENGTH_2 is 6 + 2 = 8.
const Entry MeasuredData_GeometryKeys[] = {
    {0,  "SPECIMEN", nullptr, ""},
    {1,  "CYLINDRIC", nullptr, ""},
    {2,  "WIDTH_0", nullptr, ""},
    {3,  "WIDTH_1", nullptr, ""},
    {4,  "WIDTH_2", nullptr, ""},
    {5,  "WIDTH_3", nullptr, ""},
    {6,  "LENGTH_0", nullptr, ""},
    {7,  "LENGTH_1", nullptr, ""},
    {8,  "LENGTH_2", nullptr, ""},
    {9,  "LENGTH_3", nullptr, ""},
    {10, "HEIGHT_0", nullptr, ""},
    {11, "HEIGHT_1", nullptr, ""},
    {12, "HEIGHT_2", nullptr, ""},
    {13, "HEIGHT_3", nullptr, ""},
};

// Contains both drying lists at an offset: the value of a key in DryingValues0 plus 12, or in
// DryingValues1 plus 20, is its value here. BC_RH_1 is 3 there and 3 + 20 = 23 here; DATE_BC at 19
// lies between the two groups.
const Entry MeasuredData_ExperimentKeys[] = {
    {0,  "SPECIMEN",             nullptr, ""},
    {1,  "EXPERIMENT",           nullptr, ""},
    {2,  "X_VALUES",             nullptr, ""},
    {3,  "NON_LOG_PC",           nullptr, "Pa"},
    {4,  "TEMPERATURE",          nullptr, "K"},
    {5,  "THETA_L",              nullptr, "m3/m3"},
    {6,  "PHI_INSIDE",           nullptr, "%"},
    {7,  "PHI_OUTSIDE",          nullptr, "%"},
    {8,  "MEW",                  nullptr, "-"},
    {9,  "MINIMUM",              nullptr, "-"},
    {10, "MAXIMUM",              nullptr, "-"},
    {11, "STD_DEVIATION",        nullptr, "-"},
    {12, "WEIGHT",               nullptr, "m"},
    {13, "WIDTH_0",              nullptr, "m"},
    {14, "LENGTH_0",             nullptr, "m"},
    {15, "HEIGHT_0",             nullptr, "m"},
    {16, "WIDTH_1",              nullptr, "m"},
    {17, "LENGTH_1",             nullptr, "m"},
    {18, "HEIGHT_1",             nullptr, "m"},
    {19, "DATE_BC",              nullptr, "s"},
    {20, "BC_TEMPERATURE_0",     nullptr, "K"},
    {21, "BC_RH_0",              nullptr, "%"},
    {22, "BC_TEMPERATURE_1",     nullptr, "K"},
    {23, "BC_RH_1",              nullptr, "%"},
    {24, "SAMPLE_TEMPERATURE_0", nullptr, "K"},
    {25, "SAMPLE_TEMPERATURE_1", nullptr, "K"},
    {26, "SAMPLE_TEMPERATURE_2", nullptr, "K"},
    {27, "SAMPLE_TEMPERATURE_3", nullptr, "K"},
    {28, "SAMPLE_TEMPERATURE_4", nullptr, "K"},
    {29, "SAMPLE_TEMPERATURE_5", nullptr, "K"},
};

// Single bits again, so a set of experiments fits in one number: DRY_CUP and WATER_UPTAKE give 4 +
// 32 = 36. The maximum index is 128 although there are only eight entries.
const Entry MeasuredData_Experiments[] = {
    {1,   "WET_CUP",           "K_l(Thetal)", ""},
    {2,   "MED_CUP",           "K_l(Thetal)", ""},
    {4,   "DRY_CUP",           "K_l(Thetal)", ""},
    {8,   "WATER_RETENTION",   nullptr, ""},
    {16,  "SORPTION_ISOTHERM", nullptr, ""},
    {32,  "WATER_UPTAKE",      nullptr, ""},
    {64,  "DRYING_0",          nullptr, ""},
    {128, "DRYING_1",          nullptr, ""},
};

// SERIAL_PARALLEL is 1 here and 0 in MoistureTransport::ModelTypes, while GAUSS is 0 both here and
// in MoistureStorage::ModelTypes. Values must not be carried from one type to another.
const Entry ModelHandler_ModelIdentifier[] = {
    {0, "GAUSS", nullptr, ""},
    {1, "SERIAL_PARALLEL", nullptr, ""},
};

// Entry 2 has two synonyms, Theta_l(RH)_de and Ol(RH). Two blanks between words do not affect the
// keyword, as the constructor of Tables ends it at the first blank.
const Entry MoistureStorage_Functions[] = {
    {0, "Theta_l(pC)_de  Ol(pC)", nullptr, ""},
    {1, "pC(Theta_l)_de  pC(Ol)", nullptr, ""},
    {2, "Theta_l(RH)  Theta_l(RH)_de Ol(RH)", nullptr, ""},
    {3, "Theta_l(pC)_ad", nullptr, ""},
    {4, "pC(Theta_l)_ad", nullptr, ""},
    {5, "mwu(T)", nullptr, ""},
};

const Entry MoistureStorage_ModelTypes[] = {
    {0, "GAUSS",         "Gauss MRC-Model", ""},
    {1, "VAN_GENUCHTEN", "van Genuchten MRC-Model", ""},
};

// Each entry has one synonym: My(Phi) leads to value 3, and Keyword() turns that value into
// mew(RH).
const Entry MoistureTransport_Functions[] = {
    {0, "lgKl(Theta_l) lgKl(Ol)", nullptr, ""},
    {1, "lgDl(Theta_l) lgDl(Ol)", nullptr, ""},
    {2, "lgKv(Theta_l) lgKv(Ol)", nullptr, ""},
    {3, "mew(RH) My(Phi)", nullptr, ""},
};

const Entry MoistureTransport_ModelTypes[] = {
    {0, "SERIAL_PARALLEL SP_MODEL", "Serial Parallel vapor transport model", ""},
};

const Entry ThermalStorage_Functions[] = {
    {0, "u(T)", nullptr, ""},
};

const Entry ThermalTransport_Functions[] = {
    {0, "lambda(Theta_l) lambda(Ol)", nullptr, ""},
    {1, "lambda(T)", nullptr, ""},
};

// The names of Foils::Param without SD_VALUE, so each value is one lower: SCALING_A_POS is 2 here
// and 3 there.
const Entry VaporContactResistanceModel_Param[] = {
    {0, "WEIGHT_FACTOR_POS", "Weighting factor for adaptive foil model positive direction", "-"},
    {1, "WEIGHT_FACTOR_NEG", "Weighting factor for adaptive foil model negative direction", "-"},
    {2, "SCALING_A_POS",     "Parameter a for square scaling function for adaptive foil model positive direction", "-"},
    {3, "SCALING_B_POS",     "Parameter b for square scaling function for adaptive foil model positive direction", "-"},
    {4, "SCALING_C_POS",     "Parameter c for square scaling function for adaptive foil model positive direction", "-"},
    {5, "SCALING_A_NEG",     "Parameter a for square scaling function for adaptive foil model negative direction", "-"},
    {6, "SCALING_B_NEG",     "Parameter b for square scaling function for adaptive foil model negative direction", "-"},
    {7, "SCALING_C_NEG",     "Parameter c for square scaling function for adaptive foil model negative direction", "-"},
};

const Entry VaporContactResistanceModel_Functions[] = {
    {0, "sd+(rh)", nullptr, ""},
    {1, "sd-(rh)", nullptr, ""},
};

// The position in this array is the type index used by the look-ups, for TYPES itself as well as
// for the vectors in Tables. The order of the lines is free, but each name has to be unique: a
// second table under the same name would be left unread.
const TypeTable TYPES[] = {
    {"AirTransport::Functions",                     0,   MM_TABLE(AirTransport_Functions)},
    {"Foils::Ident",                                3,   MM_TABLE(Foils_Ident)},
    {"Foils::Param",                                8,   MM_TABLE(Foils_Param)},
    {"Foils::Functions",                            1,   MM_TABLE(Foils_Functions)},
    {"MaterialIdentification::Ident",               25,  MM_TABLE(MaterialIdentification_Ident)},
    {"MaterialIdentification::Flags",               64,  MM_TABLE(MaterialIdentification_Flags)},
    {"MaterialIdentification::SamplingMethods",     4,   MM_TABLE(MaterialIdentification_SamplingMethods)},
    {"MaterialIdentification::FlagsPreV6",          6,   MM_TABLE(MaterialIdentification_FlagsPreV6)},
    {"MaterialIdentification::HatchingType",        13,  MM_TABLE(MaterialIdentification_HatchingType)},
    {"Material::Sections",                          16,  MM_TABLE(Material_Sections)},
    {"Material::SectionsPreV6",                     8,   MM_TABLE(Material_SectionsPreV6)},
    {"Material::ParaStorage",                       6,   MM_TABLE(Material_ParaStorage)},
    {"Material::ParaTransport",                     21,  MM_TABLE(Material_ParaTransport)},
    {"Material::ParaMechanical",                    8,   MM_TABLE(Material_ParaMechanical)},
    {"MaterialCategory::CategoryID",                13,  MM_TABLE(MaterialCategory_CategoryID)},
    {"MeasuredData::Sections",                      1,   MM_TABLE(MeasuredData_Sections)},
    {"MeasuredData::WaterRetentionValues",          5,   MM_TABLE(MeasuredData_WaterRetentionValues)},
    {"MeasuredData::WaterVapourPermeabilityValues", 5,   MM_TABLE(MeasuredData_WaterVapourPermeabilityValues)},
    {"MeasuredData::LiquidWaterConductivityValues", 2,   MM_TABLE(MeasuredData_LiquidWaterConductivityValues)},
    {"MeasuredData::WaterUptakeValues",             0,   MM_TABLE(MeasuredData_WaterUptakeValues)},
    {"MeasuredData::DryingValues0",                 6,   MM_TABLE(MeasuredData_DryingValues0)},
    {"MeasuredData::DryingValues1",                 9,   MM_TABLE(MeasuredData_DryingValues1)},
    {"MeasuredData::GeometryKeys",                  13,  MM_TABLE(MeasuredData_GeometryKeys)},
    {"MeasuredData::ExperimentKeys",                29,  MM_TABLE(MeasuredData_ExperimentKeys)},
    {"MeasuredData::Experiments",                   128, MM_TABLE(MeasuredData_Experiments)},
    {"ModelHandler::ModelIdentifier",               1,   MM_TABLE(ModelHandler_ModelIdentifier)},
    {"MoistureStorage::Functions",                  5,   MM_TABLE(MoistureStorage_Functions)},
    {"MoistureStorage::ModelTypes",                 1,   MM_TABLE(MoistureStorage_ModelTypes)},
    {"MoistureTransport::Functions",                3,   MM_TABLE(MoistureTransport_Functions)},
    {"MoistureTransport::ModelTypes",               0,   MM_TABLE(MoistureTransport_ModelTypes)},
    {"ThermalStorage::Functions",                   0,   MM_TABLE(ThermalStorage_Functions)},
    {"ThermalTransport::Functions",                 1,   MM_TABLE(ThermalTransport_Functions)},
    {"VaporContactResistanceModel::Param",          7,   MM_TABLE(VaporContactResistanceModel_Param)},
    {"VaporContactResistanceModel::Functions",      1,   MM_TABLE(VaporContactResistanceModel_Functions)},
};

#undef MM_TABLE

const std::size_t TYPE_COUNT = sizeof(TYPES) / sizeof(TypeTable);

bool isBlank(char c) {
    // Only space and tab separate words; any other character, a line break too, would become part
    // of the keyword.
    return c == ' ' || c == '\t';
}

/*! The look-up tables, built once: the keyword (first word) of every entry,
    the entry of every value, and a hash index of type names and of every
    word of the keyword texts, so that Keyword() can return pointers into
    constant storage and no look-up splits a text again. */
struct Tables {
    // Kept as separate strings because Keyword() returns a null-terminated text, while the first
    // word inside keywordText may be followed by synonyms.
    std::vector<std::vector<std::string>>       keywords;   ///< Per type and entry.
    // Needed since values can have gaps or start at 1: in MaterialIdentification::Flags the value
    // 64 leads to entry 6.
    std::vector<std::unordered_map<int, int>>   entries;    ///< Per type: value -> entry.
    ZBL::KeywordIndex                           index;      ///< Type names and words.

    // Both vectors get their full length at once, so they keep the positions of TYPES even where a
    // repeated name leaves an element empty.
    Tables() : keywords(TYPE_COUNT), entries(TYPE_COUNT) {
        for (std::size_t i = 0; i < TYPE_COUNT; ++i) {
            // a name listed twice means its first table
            if (index.addType(TYPES[i].name) != static_cast<int>(i))
                continue;
            for (std::size_t j = 0; j < TYPES[i].count; ++j) {
                const char * text = TYPES[i].entries[j].keywordText;
                const char * b = text;
                // Cuts out the first word: for "CE CET" b stays at the first C and e stops at the
                // blank, which gives CE. A text of one word ends at its terminating 0.
                while (isBlank(*b))
                    ++b;
                const char * e = b;
                while (*e != 0 && !isBlank(*e))
                    ++e;
                keywords[i].emplace_back(b, e);
                // emplace() leaves an existing key alone, so of two entries with the same value
                // the first one counts.
                entries[i].emplace(TYPES[i].entries[j].value, static_cast<int>(j));
                // Gets the whole text and not just the first word, so that synonyms are found too.
                index.addEntry(static_cast<int>(i), static_cast<int>(j), text);
            }
        }
    }
};

const Tables & tables() {
    // Built at the first call; since C++11 other threads wait until it is complete. Building on
    // demand also lets initialisers of static objects in other source files use the look-ups.
    static const Tables t;
    return t;
}

const std::vector<std::vector<std::string>> & keywords() {
    return tables().keywords;
}

/*! Index of the type in TYPES, or -1 when the name is not known. */
int typeIndex(const char * enumtype) {
    return tables().index.typeIndex(enumtype);
}

/*! Index of the entry with value t within the type (the first such entry),
    or -1. */
int entryIndex(int type, int t) {
    // Lets callers pass the result of typeIndex() unchecked; -1 cast to std::size_t would index
    // far outside the vector.
    if (type < 0 || t < 0)
        return -1;
    const std::unordered_map<int, int> & entries = tables().entries[static_cast<std::size_t>(type)];
    auto it = entries.find(t);
    return it == entries.end() ? -1 : it->second;
}

const char * safeName(const char * enumtype) {
    // Used for the error texts, which need a string even when the type name is null.
    return enumtype == nullptr ? "" : enumtype;
}

} // namespace


const char * KeywordList::Keyword(const char * enumtype, int t) {
    int type = typeIndex(enumtype);
    int entry = entryIndex(type, t);
    // Covers an unknown type and an unknown value alike, as a type index of -1 makes entryIndex()
    // return -1. Value 3 of MaterialIdentification::Flags ends here, since 3 is no single flag.
    if (entry < 0)
        throw ZBL::Exception(ZBL::FormatString("Cannot determine keyword for enumeration type '%1' and index '%2'.")
                             .arg(safeName(enumtype)).arg(t), "[KeywordList::Keyword]");
    // Points into the static Tables object, whose strings do not change after the build. The
    // caller does not own the text and must not free it.
    return keywords()[type][entry].c_str();
}


const char * KeywordList::Description(const char * enumtype, int t, bool * no_description) {
    // Cleared before the look-up, so it is false also when the call throws.
    if (no_description != nullptr)
        *no_description = false;
    int type = typeIndex(enumtype);
    int entry = entryIndex(type, t);
    if (entry < 0)
        throw ZBL::Exception(ZBL::FormatString("Cannot determine description for enumeration type '%1' and index '%2'.")
                             .arg(safeName(enumtype)).arg(t), "[KeywordList::Description]");
    const Entry & e = TYPES[type].entries[entry];
    if (e.description == nullptr) {
        // The flag tells the caller that the text is no real description: for value 0 of
        // AirTransport::Functions the result is "Kg(Theta_l) Kg(Ol)" with the flag set.
        if (no_description != nullptr)
            *no_description = true;
        return e.keywordText;
    }
    return e.description;
}


const char * KeywordList::Unit(const char * enumtype, int t) {
    int type = typeIndex(enumtype);
    int entry = entryIndex(type, t);
    if (entry < 0)
        throw ZBL::Exception(ZBL::FormatString("Cannot determine default unit for enumeration type '%1' and index '%2'.")
                             .arg(safeName(enumtype)).arg(t), "[KeywordList::Unit]");
    return TYPES[type].entries[entry].unit;
}


int KeywordList::MaxIndex(const char * enumtype) {
    int type = typeIndex(enumtype);
    if (type < 0)
        throw ZBL::Exception(ZBL::FormatString("Invalid enumeration type '%1'.").arg(safeName(enumtype)),
                             "[KeywordList::MaxIndex]");
    // The largest value, not the number of entries: 64 for the seven entries of
    // MaterialIdentification::Flags. Numbers below it may have no entry, so a caller counting up
    // to it can see Keyword() throw.
    return TYPES[type].maxIndex;
}


namespace {

/*! Searches the values of the type in ascending order for kw. Returns the
    entry index or -1; synonym tells whether kw is not the first word of the
    entry's text. */
int findKeyword(int type, const std::string & kw, bool & synonym) {
    // entries are stored in ascending value order, so the first match is the
    // one with the smallest value
    int entry = -1;
    // On a hit the index fills entry and synonym; entry is a position in the type's table and not
    // yet the enumeration value.
    if (!tables().index.find(type, kw, entry, synonym))
        return -1;
    return entry;
}

} // namespace


bool KeywordList::KeywordExists(const char * enumtype, const std::string & kw) {
    MaxIndex(enumtype); // throws for an unknown type
    bool synonym = false;
    // A synonym counts as existing: KGDRY gives true for Material::ParaTransport. Foils::read()
    // asks here first, so that an unknown keyword can be passed over instead of making
    // Enumeration() throw.
    return findKeyword(typeIndex(enumtype), kw, synonym) >= 0;
}


int KeywordList::Enumeration(const char * enumtype, const std::string & kw, bool * deprecated) {
    MaxIndex(enumtype); // throws for an unknown type
    int type = typeIndex(enumtype);
    bool synonym = false;
    int entry = findKeyword(type, kw, synonym);
    if (entry < 0)
        throw ZBL::Exception(ZBL::FormatString("Cannot determine enumeration value for enumeration type '%1' and keyword '%2'.")
                             .arg(safeName(enumtype)).arg(kw), "[KeywordList::Enumeration]");
    // Written only after a hit; when the look-up throws, the caller's variable keeps its old
    // value. For KGDRY it becomes true, for KG false.
    if (deprecated != nullptr)
        *deprecated = synonym;
    // Turns the position into the enumeration value: WATER_RETENTION is entry 3 of
    // MeasuredData::Experiments and returns 8.
    return TYPES[type].entries[entry].value;
}

} // namespace MM
