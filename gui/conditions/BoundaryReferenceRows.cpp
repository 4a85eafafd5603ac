/*
 * Keeps the climate rows of the boundary condition dialog in one constant table and answers
 * questions about them by row position. storeOrder() returns such positions and enabledRows()
 * returns one flag per position, so a caller can use the first to index the second. Which rows a
 * type and kind need comes from the shared climateDependencyTable, filled on demand; the option
 * check marks then narrow that choice. Apart from that table, no changeable state is kept between
 * calls.
 */
#include "gui/conditions/BoundaryReferenceRows.h"

#include <cstring>

#include "model/ClimateDependency.h"

namespace MORVENA {

namespace {

typedef MorClimateCond C;
typedef BoundaryReferenceRows R;

} // namespace

const std::vector<BoundaryReferenceRows::Row> & BoundaryReferenceRows::rows() {
    // Built on the first call and never changed afterwards, so positions and references into it
    // stay valid. Inserting or moving a line shifts the positions that rowIndex(), storeOrder()
    // and enabledRows() hand out. A quantity may occur in several groups (TEMPER has a row in all
    // five), so only group and quantity together identify a row.
    static const std::vector<Row> table = {
        { HAM, "Temperature", "ccTemperCombo", "ccTemperBtn", C::TEMPER, ALWAYS },
        { HAM, "Relative Humidity", "ccRHCombo", "ccRHBtn", C::RELHUM, ALWAYS },
        { HAM, "Vapour Pressure", "ccVapPressCombo", "ccVapPressBtn", C::VAPPRESS, ALWAYS },
        { HAM, "Heat Flux Density", "ComboBoxHeatFlux", "ButtonHeatFlux", C::HEATFLUXDENS, ALWAYS },
        { HAM, "Gas Pressure", "ccGasPressCombo", "ccGasPressBtn", C::GASPRESS, ALWAYS },
        { HAM, "VOC-Density", "ComboBoxVOCDens", "ButtonVOCDens", C::VOCDENSG, ALWAYS },
        { HAM, "Wind Velocity", "ComboBoxWindVelocity", "ButtonWindVelocity", C::WINDVEL, ALWAYS },
        { HAM, "Mass Flux Density", "ComboBoxMassFlux", "ButtonMassFlux", C::MASSFLUXDENS, ALWAYS },
        { HAM, "Heat Flow", "ComboBoxHeatFlow", "ButtonHeatFlow", C::HEATFLOW, ALWAYS },
        { RAIN, "Normal Rain", "ComboBoxNorRain", "ButtonNorRain", C::NORRAIN, ALWAYS },
        { RAIN, "Horizontal Rain", "ComboBoxHorRain", "ButtonHorRain", C::HORRAIN, ALWAYS },
        { RAIN, "Wind Direction", "ComboBoxWindDir", "ButtonWindDir", C::WINDDIR, ALWAYS },
        { RAIN, "Wind Velocity", "ComboBoxWindVel", "ButtonWindVel", C::WINDVEL, ALWAYS },
        { RAIN, "Relative Humidity", "ComboBoxRainRelHum", "ButtonRainRelHum", C::RELHUM, ALWAYS },
        { RAIN, "Air Temperature", "ComboBoxRainTemp", "ButtonRainTemp", C::TEMPER, ALWAYS },
        { SHORTWAVE, "Short Wave Rad", "ComboBoxShortWaveRad", "ButtonShortWaveRad", C::SHWRAD, ALWAYS },
        { SHORTWAVE, "Direct Sun Rad", "ComboBoxDirectSunRad", "ButtonDirectSunRad", C::DIRRAD, ALWAYS },
        { SHORTWAVE, "Diffuse Sun Rad", "ComboBoxDiffuseSunRad", "ButtonDiffuseSunRad", C::DIFRAD, ALWAYS },
        { SHORTWAVE, "Temperature", "ComboBoxRadTemper", "ButtonRadTemper", C::TEMPER, ALWAYS },
        { LONGWAVE, "Long Wave Radiation", "ComboBoxLongWaveRad", "ButtonLongWaveRad", C::LOWRAD, ALWAYS },
        { LONGWAVE, "Sky Emission", "ComboBoxSkyEmiss", "ButtonSkyEmiss", C::SKYEMISS, ALWAYS },
        { LONGWAVE, "Ground Emission", "ComboBoxGrndEmiss", "ButtonGrndEmiss", C::GRNDEMISS, GROUND_BOX },
        { LONGWAVE, "Air Temperature", "ComboBoxRadTemp", "ButtonRadTemp", C::TEMPER, HUMIDITY_BOX },
        { LONGWAVE, "Relative Humidity", "ComboBoxRadRelHum", "ButtonRadRelHum", C::RELHUM, HUMIDITY_BOX },
        { LONGWAVE, "Cloud Covering", "ComboBoxCloudCov", "ButtonCloudCov", C::CLOUDCOV, HUMIDITY_BOX },
        { LONGWAVE, "Sky Temperature", "ComboBoxSkyTemp", "ButtonSkyTemp", C::SKYTEMP, ALWAYS },
        { LONGWAVE, "Ground Temperature", "ComboBoxGrndTemp", "ButtonGrndTemp", C::GRNDTEMP, GROUND_BOX },
        { CONTACT, "Pressure Head", "ComboBoxWCPresshead", "ButtonWCPresshead", C::PREHEAD, ALWAYS },
        { CONTACT, "Water Flux Density", "ComboBoxWCWatflux", "ButtonWCWatflux", C::WATFLUXDENS, ALWAYS },
        { CONTACT, "Water Temperature", "ComboBoxWCTemp", "ButtonWCTemp", C::TEMPER, ALWAYS },
    };
    return table;
}

int BoundaryReferenceRows::rowIndex(const char * listName) {
    const std::vector<Row> & all = rows();
    // Compares the characters, not the pointers, so a name built at run time matches too. The name
    // must not be null, since strcmp would read through it.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (std::strcmp(all[i].listName, listName) == 0)
            return static_cast<int>(i);
    return -1;
}

const char * BoundaryReferenceRows::groupName(Group g) {
    // Indexed by the Group value, so the names must stay in the order of the enum. NUM_GROUPS
    // itself is not a valid argument.
    static const char * const names[NUM_GROUPS] = { "GroupBoxHAMConditions", "GroupBoxRainConditions",
                                                    "GroupBoxShWRadConditions", "GroupBoxLoWRadConditions",
                                                    "GroupBoxWCConditions" };
    return names[g];
}

const char * BoundaryReferenceRows::groupCaption(Group g, bool solution) {
    static const char * const captions[NUM_GROUPS] = { "Heat, vapor and air climate conditions",
                                                       "Rain climate conditions",
                                                       "Short wave radiation climate conditions",
                                                       "Long wave radiation climate conditions",
                                                       "Water contact conditions" };
    // The solution flag matters for the contact group only; other groups keep their caption
    // whatever is passed.
    if (g == CONTACT && solution)
        return "Solution contact conditions";
    return captions[g];
}

BoundaryReferenceRows::Group BoundaryReferenceRows::groupOfType(int type) {
    switch (type) {
    case MorBoundaryCond::RAIN:     return RAIN;
    case MorBoundaryCond::SHWRAD:   return SHORTWAVE;
    case MorBoundaryCond::LOWRAD:   return LONGWAVE;
    case MorBoundaryCond::WATCONTC:
    case MorBoundaryCond::SOLCONTC: return CONTACT;
    // Vapour diffusion and every other type not listed above, even a value outside the type range,
    // falls back to the heat, vapour and air group.
    default:                        return HAM;
    }
}

std::vector<int> BoundaryReferenceRows::storeOrder(Group g) {
    // One list per group, in enum order. A row whose quantity is absent from its group's list
    // would not appear in the result.
    static const std::vector<C::condition_t> orders[NUM_GROUPS] = {
        { C::TEMPER, C::RELHUM, C::VAPPRESS, C::WINDVEL, C::GASPRESS, C::HEATFLUXDENS, C::MASSFLUXDENS,
          C::HEATFLOW, C::VOCDENSG },
        { C::NORRAIN, C::HORRAIN, C::WINDDIR, C::WINDVEL, C::TEMPER, C::RELHUM },
        { C::SHWRAD, C::DIRRAD, C::DIFRAD, C::TEMPER },
        { C::LOWRAD, C::SKYEMISS, C::SKYTEMP, C::TEMPER, C::RELHUM, C::CLOUDCOV, C::GRNDEMISS, C::GRNDTEMP },
        { C::PREHEAD, C::WATFLUXDENS, C::TEMPER },
    };
    std::vector<int> order;
    const std::vector<Row> & all = rows();
    // The quantities form the outer loop, so the result follows the store list and not the screen
    // order. For HAM this gives 0, 1, 2, 6, 4, 3, 7, 8, 5: WINDVEL is fourth in the list but sits
    // at position 6 in the table.
    for (C::condition_t q : orders[g])
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].group == g && all[i].quantity == q)
                order.push_back(static_cast<int>(i));
    return order;
}

std::vector<bool> BoundaryReferenceRows::enabledRows(int type, int kind, const Options & options) {
    const std::vector<Row> & all = rows();
    std::vector<bool> enabled(all.size(), false);
    // Both values index the dependency table below, so anything out of range, including the "no
    // kind selected" value NUM_BK, returns with every row disabled.
    if (kind < 0 || kind >= MorBoundaryCond::NUM_BK || type < 0 || type >= MorBoundaryCond::NUM_BT)
        return enabled;
    // The table must be filled before the lookup, which would otherwise index an empty container.
    if (climateDependencyTable.empty())
        initClimateDependencies();
    const auto & deps = climateDependencyTable[static_cast<std::size_t>(type)][static_cast<std::size_t>(kind)];
    // Only the vapour pressure flag of this result is used here; the ground and humidity rows go
    // by the check marks passed in.
    const Options active = enabledOptions(type, kind);
    for (const ClimateDependency & d : deps)
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The group is deliberately not compared: a needed TEMPER enables the temperature rows
            // of the other groups as well, except the long-wave one while the humidity box is
            // unchecked.
            if (all[i].quantity != d.quantity)
                continue;
            if (all[i].condition == GROUND_BOX && !options.ground)
                continue;
            if (all[i].condition == HUMIDITY_BOX && !options.humidity)
                continue;
            enabled[i] = true;
        }
    // Runs after the dependency loop because it overwrites what that loop set for these two HAM
    // rows, so exactly one of them ends up enabled. With the box unchecked, VAPPRESS gives true ==
    // false, hence off, and RELHUM gives false == false, hence on. RELHUM rows of other groups
    // keep their flags.
    if (active.vapourPressure) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].group == HAM && (all[i].quantity == C::VAPPRESS || all[i].quantity == C::RELHUM))
                enabled[i] = (all[i].quantity == C::VAPPRESS) == options.vapourPressure;
    }
    return enabled;
}

BoundaryReferenceRows::Options BoundaryReferenceRows::enabledOptions(int type, int kind) {
    Options o;
    o.vapourPressure = type == MorBoundaryCond::VAPDIFF;
    // A kind is looked at for long-wave radiation only. LRADCOMP yields the ground box alone,
    // BOLTZMAN both ground and humidity, and other kinds leave all boxes disabled.
    if (type == MorBoundaryCond::LOWRAD) {
        o.ground = kind == MorBoundaryCond::LRADCOMP || kind == MorBoundaryCond::BOLTZMAN;
        o.humidity = kind == MorBoundaryCond::BOLTZMAN;
    }
    return o;
}

bool BoundaryReferenceRows::needsWallData(int type) {
    return type == MorBoundaryCond::RAIN || type == MorBoundaryCond::SHWRAD || type == MorBoundaryCond::LOWRAD;
}

} // namespace MORVENA
