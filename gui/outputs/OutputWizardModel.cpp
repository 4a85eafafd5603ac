#include "gui/outputs/OutputWizardModel.h"

#include <algorithm>
#include <set>

#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"
#include "model/MorProject.h"
#include "model/MorSelection.h"

namespace MORVENA {

namespace {

typedef MorOutputFormat F;

/*! The table of standard outputs: shown text, format name, field or flux,
    quantity, space type, value unit, binary, grid, and the file names for
    the whole construction, the left/top and the right/bottom side. */
struct Standard {
    const char *    text;
    const char *    name;
    bool            field;
    int             quantity;
    int             spaceType;
    const char *    unit;
    bool            binary;
    bool            daily;
    const char *    file;
    const char *    leftFile;
    const char *    rightFile;
};

const char * const FIELDS_DAILY = "Fields (daily)";
const char * const SINGLE_HOURLY = "Single values (hourly)";

const Standard STANDARDS[15] = {
    { "Temperature field", "Temperature field", true, F::F_TEMPER, F::ST_SINGLE, "C", true, true,
      "temperature_field.out", "surface_temperature_left.out", "surface_temperature_right.out" },
    { "Relative humidity field", "Relative humidity field", true, F::F_RELHUM, F::ST_SINGLE, "%", true, true,
      "RH_field.out", "surface_RH_left.out", "surface_RH_right.out" },
    { "Liquid water content field (Volume fraction)", "Liquid volume content field", true, F::F_THETAL, F::ST_SINGLE,
      "m3/m3", true, true, "liquid_content_field.out", nullptr, nullptr },
    { "Liquid water content field (Mass fraction)", "Liquid mass content field", true, F::F_ULIQU, F::ST_SINGLE,
      "kg/kg", true, true, "moisture_mass_field.out", nullptr, nullptr },
    { "Ice volume to pore volume ratio", "Ice volume field", true, F::F_ICE_VOLUME_RATIO, F::ST_SINGLE, "---", true,
      true, "ice_volume_rate_field.out", nullptr, nullptr },
    { "Temperature average value", "Mean temperature value", true, F::F_TEMPER, F::ST_MEAN, "C", false, false,
      "temperature_average.out", nullptr, nullptr },
    { "Relative humidity average value", "Mean relative humidity", true, F::F_RELHUM, F::ST_MEAN, "%", false, false,
      "relativeHumidity_average.out", nullptr, nullptr },
    { "Liquid water content average value (Mass fraction)", "Mean Liquid mass content", true, F::F_ULIQU, F::ST_MEAN,
      "kg/kg", false, false, "moisture_mass_average.out", nullptr, nullptr },
    { "Moisture mass integral value (liquid + vapor + ice)", "Moisture mass integral", true, F::F_MOISTURE,
      F::ST_INTEGRAL, "kg", false, false, "moisture_mass_integral.out", nullptr, nullptr },
    { "Overhygroscopic moisture mass integral value (condensation)", "Overhygroscopic moisture mass integral", true,
      F::F_OVHWATMASS, F::ST_INTEGRAL, "kg", false, false, "overhygroscopic_moisture_mass_integral.out", nullptr,
      nullptr },
    { "Ice mass integral value", "Ice mass integral", true, F::F_RHO_ICE, F::ST_INTEGRAL, "kg", false, false,
      "ice_mass_integral.out", nullptr, nullptr },
    { "Temperature average value", "Surface temperature", true, F::F_TEMPER, F::ST_MEAN, "C", false, false, "",
      "surface_temperature_left.out", "surface_temperature_right.out" },
    { "Relative humidity average value", "Surface relative humidity", true, F::F_RELHUM, F::ST_MEAN, "%", false,
      false, "", "surface_RH_left.out", "surface_RH_right.out" },
    { "Conductive heat flux (spatial average)", "Mean heat flux", false, F::FX_HEATFLUX, F::ST_MEAN, "W/m2", false,
      false, "", "surface_heat_flux_left.out", "surface_heat_flux_right.out" },
    { "Vapor diffusion flux (spatial average)", "Mean vapor flux", false, F::FX_VAPDIFF, F::ST_MEAN, "kg/m2s", false,
      false, "", "surface_vapor_flux_left.out", "surface_vapor_flux_right.out" },
};

const Standard & standard(int key) {
    if (key < 0 || key >= 15)
        throw std::out_of_range("[OutputWizardModel]  Unknown standard output " + std::to_string(key) + "!");
    return STANDARDS[key];
}

/*! Replaces the entry of \a list named like \a entry, else appends it. */
template <typename T>
void replaceOrAppend(std::vector<T> & list, const T & entry) {
    auto it = std::find_if(list.begin(), list.end(), [&entry](const T & e) { return e.name == entry.name; });
    if (it != list.end())
        *it = entry;
    else
        list.push_back(entry);
}

MorOutputGrid standardGrid(const char * name, double step, const char * stepUnit) {
    MorOutputGrid g;
    g.name = name;
    g.durations.push_back(ZBL::Parameter("", 0, "d"));
    g.stepSizes.push_back(ZBL::Parameter("", step, stepUnit));
    return g;
}

} // namespace

std::map<int, OutputNameDesc> OutputWizardModel::standardOutputs() {
    std::map<int, OutputNameDesc> map;
    for (int key = 0; key < 15; ++key) {
        const Standard & s = STANDARDS[key];
        OutputNameDesc & d = map[key];
        d.name = s.name;
        d.description = s.text;
        d.isField = s.field;
        d.fieldType = s.field ? s.quantity : F::NUM_F;
        d.fluxType = s.field ? F::NUM_FX : s.quantity;
        d.spaceType = s.spaceType;
    }
    return map;
}

std::vector<OutputWizardModel::Item> OutputWizardModel::items(List list,
                                                              const std::bitset<MorInit::NUM_BE> & balanceEquations) {
    const bool moisture = balanceEquations.test(MorInit::BE_MOISTURE);
    const bool ice = moisture && balanceEquations.test(MorInit::BE_ICE);
    std::vector<std::pair<int, bool>> keys;
    switch (list) {
        case FIELDS:
            keys.push_back({ 0, true });
            if (moisture)
                keys.insert(keys.end(), { { 1, true }, { 2, true }, { 3, false } });
            if (ice)
                keys.push_back({ 4, false });
            break;
        case INTEGRALS:
            keys.push_back({ 5, false });
            if (moisture)
                keys.insert(keys.end(), { { 6, false }, { 7, false }, { 8, true }, { 9, true } });
            if (ice)
                keys.push_back({ 10, false });
            break;
        default:
            keys.push_back({ 11, false });
            if (moisture)
                keys.push_back({ 12, false });
            keys.push_back({ 13, false });
            if (moisture)
                keys.push_back({ 14, false });
            break;
    }
    std::vector<Item> result;
    for (const auto & k : keys)
        result.push_back({ k.first, k.first == 11 ? STANDARDS[11].name : STANDARDS[k.first].text, k.second });
    return result;
}

std::string OutputWizardModel::balanceNote(const std::bitset<MorInit::NUM_BE> & balanceEquations) {
    const bool energy = balanceEquations.test(MorInit::BE_ENERGY);
    const bool moisture = balanceEquations.test(MorInit::BE_MOISTURE);
    std::string note;
    if (!energy && !moisture)
        note = "Neither the energy nor the moisture balance is switched on in this project: the temperatures keep "
               "their initial values, and only temperature outputs are offered.";
    else if (!moisture)
        note = "The moisture balance is switched off in this project: only temperature outputs are offered.";
    else if (!energy)
        note = "The energy balance is switched off in this project: the temperatures keep their initial values.";
    if (!note.empty())
        note += " The balance equations are switched on in \"Simulation > Modeling/Simulation settings...\".";
    return note;
}

std::string OutputWizardModel::fileName(int key, int side) {
    const Standard & s = standard(key);
    const char * name = side == 1 ? s.leftFile : side == 2 ? s.rightFile : s.file;
    return name == nullptr ? s.file : name;
}

std::string OutputWizardModel::gridName(int key) {
    return standard(key).daily ? FIELDS_DAILY : SINGLE_HOURLY;
}

void OutputWizardModel::createFormat(MorProject & project, int key) {
    const Standard & s = standard(key);
    MorOutputFormat f;
    f.type = s.field ? F::FIELD : F::FLUX;
    f.quantity = s.quantity;
    f.name = s.name;
    f.spaceType = s.spaceType;
    f.timeType = F::TT_NONE;
    f.timeUnit = ZBL::Unit("d");
    f.valueUnit = ZBL::Unit(s.unit);
    f.binary = s.binary;
    replaceOrAppend(project.outputs.formats, f);
}

void OutputWizardModel::createGrids(MorProject & project) {
    replaceOrAppend(project.outputs.grids, standardGrid(FIELDS_DAILY, 1, "d"));
    replaceOrAppend(project.outputs.grids, standardGrid(SINGLE_HOURLY, 1, "h"));
}

bool OutputWizardModel::createFileAndAssignment(MorProject & project, int key, int side) {
    const Standard & s = standard(key);
    const int nx = static_cast<int>(project.disc.xSteps.size());
    const int ny = static_cast<int>(project.disc.ySteps.size());

    MorOutputFile file;
    file.name = fileName(key, side);
    file.formatName = s.name;
    file.gridName = gridName(key);
    replaceOrAppend(project.outputs.files, file);

    MorSelection a(s.field ? MorSelection::FIELDOUTPUT : MorSelection::FLUXOUTPUT);
    a.name = file.name;
    if (side == 1) {
        a.location.set(nx != 1 ? MorSelection::LEFT : MorSelection::TOP);
        a.range = nx != 1 ? ZBL::rectangle<int>(0, 0, 0, ny - 1) : ZBL::rectangle<int>(0, 0, 0, 0);
    }
    else if (side == 2) {
        a.location.set(nx != 1 ? MorSelection::RIGHT : MorSelection::BOTTOM);
        a.range = nx != 1 ? ZBL::rectangle<int>(nx - 1, 0, nx - 1, ny - 1) : ZBL::rectangle<int>(0, ny - 1, 0, ny - 1);
    }
    else {
        a.location.set(MorSelection::ELEMENT);
        a.range = ZBL::rectangle<int>(0, 0, nx - 1, ny - 1);
    }
    MorAssignments & list = project.assignments;
    if (std::find(list.begin(), list.end(), a) == list.end())
        list.push_back(a);
    return true;
}

void OutputWizardModel::create(MorProject & project, const std::vector<int> (&ticked)[NUM_LISTS]) {
    std::set<int> keys;
    for (const auto & list : ticked)
        keys.insert(list.begin(), list.end());
    for (int key : keys)
        createFormat(project, key);
    createGrids(project);
    const int sides[NUM_LISTS] = { 0, 0, 1, 2 };
    for (int l = 0; l < NUM_LISTS; ++l)
        for (int key : ticked[l])
            createFileAndAssignment(project, key, sides[l]);
    project.setModified(true);
}

} // namespace MORVENA
