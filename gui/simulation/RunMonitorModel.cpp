/*
 * Turns the progress of a running solver into the contents of six charts and computes where the
 * monitor's panels go. RunSnapshot::of() copies the needed values out of the solver, and update()
 * works on that copy alone: it appends one point to the step and speed charts and replaces the
 * profile curves. start() has to run before the updates of a run, because it sets the profile
 * direction and resets series and axes; titleSaltSeries() follows once the species are known. Axis
 * limits carry over from update to update, so a fitted range widens but does not shrink during a
 * run.
 */
#include "gui/simulation/RunMonitorModel.h"

#include <algorithm>
#include <cmath>

#include "model/MorDisc.h"
#include "model/MorInit.h"
#include "solver/CvodeAdapter.h"
#include "solver/MorvenaCvodeSolver.h"
#include "substances/Species.h"

namespace MORVENA {

namespace {

// Also serves as the mark for "not fitted yet": widenTemperatureAxis() compares the limits with
// exactly this value, so start() must set the axis from the same constant.
const double TEMPERATURE_AXIS_START = 100;      ///< the axis runs from -100 to 100 until fitted
const double MOLNUMBER_AXIS_START = 362;

PLATFORM::LineSeries & addLine(PLATFORM::ChartModel & chart, const char * title,
                               PLATFORM::AxisKind vertical = PLATFORM::AxisKind::Left) {
    static const PLATFORM::TColor colors[] = { PLATFORM::clRed, PLATFORM::clBlue, PLATFORM::clGreen,
                                               PLATFORM::clFuchsia, PLATFORM::clTeal };
    PLATFORM::LineSeries & s = chart.addSeries(title);
    // The new series is already counted, so the first one gets index 0, red. A fifth and any later
    // series share the last colour.
    s.pen.color = colors[chart.seriesCount() - 1 < 5 ? chart.seriesCount() - 1 : 4];
    s.vertAxis = vertical;
    s.xOrder = PLATFORM::ValueOrder::None;
    return s;
}

void fixAxis(PLATFORM::ChartModel & chart, PLATFORM::AxisKind kind, double min, double max) {
    chart.axis(kind).setMinMax(min, max);
}

/*! Makes the series hold one point per coordinate (value 0 for new points). */
void shapeSeries(PLATFORM::ChartSeries & s, const std::vector<double> & x) {
    // Only the number of points is compared, not their coordinates.
    if (s.count() == x.size())
        return;
    s.clear();
    for (double xi : x)
        s.addXY(xi, 0);
}

/*! Sets the values of a series whose points match the coordinates. */
void setValues(PLATFORM::ChartSeries & s, const std::vector<double> & x, const std::vector<double> & y) {
    s.clear();
    // Stops at the shorter vector, so a value vector that was left empty in the snapshot simply
    // empties the curve.
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        s.addXY(x[i], y[i]);
}

double largest(const std::vector<double> & v) {
    // Infinite and NaN values are skipped. When nothing finite is left the result is minus
    // infinity, so a test such as "larger than the axis maximum" fails and the axis keeps its
    // range.
    double m = -HUGE_VAL;
    for (double d : v)
        if (std::isfinite(d))
            m = std::max(m, d);
    return m;
}

double smallest(const std::vector<double> & v) {
    double m = HUGE_VAL;
    for (double d : v)
        if (std::isfinite(d))
            m = std::min(m, d);
    return m;
}

} // namespace

// --- snapshot --------------------------------------------------------------------------

RunSnapshot RunSnapshot::of(const MORVENA_SOLVER_LIB::MorvenaCvodeSolver & solver, bool profileAlongX) {
    RunSnapshot s;
    s.t = solver.m_t;
    // Stays 0 when the integrator does not exist yet or cannot report its step; update() copes
    // with a step of 0.
    double step = 0;
    if (solver.m_cvodeMem != nullptr && MORVENA_SOLVER_LIB::CVodeGetCurrentStep(solver.m_cvodeMem, &step) == CV_SUCCESS)
        s.step = step;
    s.meanSpeed = solver.m_meanSpeed;
    s.currentSpeed = solver.m_currentSpeed;
    s.energy = solver.m_init.balanceEquations[MorInit::BE_ENERGY];
    s.moisture = solver.m_init.balanceEquations[MorInit::BE_MOISTURE];
    s.salt = solver.m_init.balanceEquations[MorInit::BE_SALT];
    const std::size_t n = solver.m_elements.size();
    s.coordinates.reserve(n);
    for (const MorElement & e : solver.m_elements)
        s.coordinates.push_back(profileAlongX ? e.xCenter : e.yCenter);
    // Takes the first n values, one per element. A solver vector with fewer leaves the target
    // empty, which update() and its helpers read as "no data" instead of drawing a partial
    // profile.
    auto copy = [n](const std::vector<double> & from, std::vector<double> & to) {
        if (from.size() >= n)
            to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
    };
    // Values are copied only for balance equations that are switched on; the vectors of the others
    // stay empty.
    if (s.energy)
        copy(solver.m_T, s.T);
    if (s.moisture) {
        copy(solver.m_thetal, s.thetal);
        copy(solver.m_rh, s.rh);
        copy(solver.m_pv, s.pv);
    }
    if (s.salt) {
        s.singleSalt = solver.m_singleSaltModel;
        s.solidCount = solver.m_solidSpeciesCount;
        // Dissolved species come first in the species order, so their count is the index of the
        // first solid.
        s.firstSolid = solver.m_dissolvedSpeciesCount;
        // Names and molar masses are appended in the same pass, so both lists have one entry per
        // species and share an index. A missing species gives an empty name and a missing molar
        // mass gives 0, which updateSalt() checks before dividing.
        for (std::size_t j = 0; j < solver.m_saltSpecies.size(); ++j) {
            s.speciesNames.push_back(solver.m_saltSpecies[j] != nullptr ? solver.m_saltSpecies[j]->m_id
                                                                        : std::string());
            s.molarMasses.push_back(j < solver.m_molarMasses.size() ? solver.m_molarMasses[j] * 1000 : 0);
        }
        copy(solver.m_waterMass, s.waterMass);
        copy(solver.m_molalSingleSalt, s.molality);
        if (solver.m_ms.size() >= n)
            s.speciesMass.assign(solver.m_ms.begin(), solver.m_ms.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return s;
}

// --- model -----------------------------------------------------------------------------

RunMonitorModel::RunMonitorModel() {
    using PLATFORM::AxisKind;
    timeSteps.axis(AxisKind::Left).title = "Time step [s]";
    timeSteps.axis(AxisKind::Left).logarithmic = true;
    timeSteps.axis(AxisKind::Bottom).title = "Time";
    timeSteps.axis(AxisKind::Bottom).visible = false;
    addLine(timeSteps, "Time step sizes");

    speed.axis(AxisKind::Left).title = "Speed [h/s]";
    speed.axis(AxisKind::Bottom).title = "Time";
    speed.axis(AxisKind::Bottom).visible = false;
    addLine(speed, "Mean speed");
    addLine(speed, "Current speed");

    temperature.axis(AxisKind::Bottom).title = "Location [m]";
    temperature.axis(AxisKind::Left).title = "Temperature [\xC2\xB0" "C]";
    temperature.axis(AxisKind::Left).labelMask = "##0.#";
    temperature.axis(AxisKind::Right).title = "Vapour pressure [Pa]";
    addLine(temperature, "Temperature");
    addLine(temperature, "Vapour pressure", AxisKind::Right);

    moisture.axis(AxisKind::Bottom).title = "Location [m]";
    moisture.axis(AxisKind::Left).title = "Moisture content [m3/m3]";
    moisture.axis(AxisKind::Left).labelMask = "0.##";
    moisture.axis(AxisKind::Right).title = "Relative humidity [%]";
    addLine(moisture, "Moisture content");
    addLine(moisture, "Relative humidity", AxisKind::Right);

    solution.axis(AxisKind::Bottom).title = "Location [m]";
    solution.axis(AxisKind::Left).title = "Mass density [kg/m3]";
    solution.axis(AxisKind::Right).title = "Molality [mol/kg]";
    solution.axis(AxisKind::Right).labelMask = "##.##";
    // The order of these calls and of the three for molNumber fixes the indices 0 to 6. start(),
    // titleSaltSeries() and updateSalt() use them as plain numbers, so a series inserted here
    // shifts all of them.
    saltSeries.push_back(&addLine(solution, "Solution"));
    saltSeries.push_back(&addLine(solution, "Dissolved salt"));
    saltSeries.push_back(&addLine(solution, "Water"));
    saltSeries.push_back(&addLine(solution, "Molality", AxisKind::Right));

    molNumber.axis(AxisKind::Bottom).title = "Location [m]";
    molNumber.axis(AxisKind::Left).title = "Mol number density [mol/m3]";
    molNumber.axis(AxisKind::Left).labelMask = "##0.##";
    saltSeries.push_back(&addLine(molNumber, "Dissolved salt"));
    saltSeries.push_back(&addLine(molNumber, "First solid"));
    saltSeries.push_back(&addLine(molNumber, "Second solid"));
}

void RunMonitorModel::start(const MorDisc & disc, bool energyOn, bool moistureOn) {
    using PLATFORM::AxisKind;
    const std::size_t columns = disc.xSteps.size();
    const std::size_t rows = disc.ySteps.size();
    oneDimensional = columns == 1 || rows == 1;
    // A single row means the profile runs along x. With 20 columns and 1 row it is along x, with 1
    // column and 20 rows along y; a single element counts as along x.
    profileAlongX = rows == 1;
    energyChart = energyOn;
    moistureChart = moistureOn;
    for (PLATFORM::ChartModel * c : { &timeSteps, &speed, &temperature, &moisture, &solution, &molNumber })
        for (std::size_t i = 0; i < c->seriesCount(); ++i) {
            c->series(i).clear();
            c->series(i).xOrder = PLATFORM::ValueOrder::None;
        }
    updateCount = 0;
    timeStepMax = 1500;
    timeStepMin = 1;
    // 0 marks the vapour pressure range as not fitted; the first update with pressures replaces
    // it.
    pvAxisMax = pvAxisMin = 0;
    fixAxis(timeSteps, AxisKind::Left, timeStepMin, timeStepMax);
    fixAxis(temperature, AxisKind::Left, -TEMPERATURE_AXIS_START, TEMPERATURE_AXIS_START);
    fixAxis(temperature, AxisKind::Right, 0, 1);
    fixAxis(moisture, AxisKind::Left, 0, 0.1);
    fixAxis(moisture, AxisKind::Right, 0, 105);
    fixAxis(solution, AxisKind::Left, 0, 10);
    fixAxis(solution, AxisKind::Right, 0, 0.05);
    fixAxis(molNumber, AxisKind::Left, 0, MOLNUMBER_AXIS_START);
    // The solids stay hidden until updateSalt() has values for them.
    saltSeries[5]->active = false;
    saltSeries[6]->active = false;
    for (PLATFORM::ChartModel * c : { &timeSteps, &speed, &temperature, &moisture, &solution, &molNumber })
        c->changed();
}

void RunMonitorModel::titleSaltSeries(const RunSnapshot & s) {
    if (!s.salt)
        return;
    // With several dissolved species the solids start at firstSolid. A single salt is held as one
    // dissolved species at index 0, with its solids from index 1, the same indices updateSalt()
    // reads.
    unsigned int solid = s.firstSolid;
    if (s.singleSalt) {
        saltSeries[4]->title = s.speciesNames.empty() ? std::string() : s.speciesNames[0];
        solid = 1;
    }
    else
        saltSeries[4]->title.clear();
    saltSeries[5]->title.clear();
    saltSeries[6]->title.clear();
    // Stops after two solids even if there are more, and before the end of the names; a series
    // without a solid keeps the empty title set above.
    for (unsigned int k = 0; k < 2 && k < s.solidCount && solid + k < s.speciesNames.size(); ++k)
        saltSeries[5 + k]->title = s.speciesNames[solid + k];
    solution.changed();
    molNumber.changed();
}

void RunMonitorModel::update(const RunSnapshot & s, bool profiles, bool saltProfiles) {
    using PLATFORM::AxisKind;
    timeSteps.series(0).addXY(s.t, s.step);
    // The margins keep the curve off the edges: a step of 2000 s raises the maximum to 3000, and
    // one of 0.4 s lowers the minimum to 0.3. The floor of 0.001 keeps the minimum positive even
    // for a step of 0, which the logarithmic axis needs.
    timeStepMax = std::max(timeStepMax, 1.5 * s.step);
    timeStepMin = std::max(0.001, std::min(timeStepMin, 0.75 * s.step));
    fixAxis(timeSteps, AxisKind::Left, timeStepMin, timeStepMax);
    // Each chart is redrawn once per update, with only its new values.
    timeSteps.valuesChanged();

    // The points are placed by update number, not by simulation time. Dividing by 3600 turns
    // simulated seconds per real second into hours per second, so 7200 is shown as 2.
    speed.series(0).addXY(updateCount, s.meanSpeed / 3600);
    speed.series(1).addXY(updateCount, s.currentSpeed / 3600);
    ++updateCount;
    speed.valuesChanged();

    if (oneDimensional && profiles) {
        const bool energy = s.energy && !s.T.empty();
        const bool moist = s.moisture && !s.thetal.empty();
        if (energy)
            updateTemperature(s);
        if (moist)
            updateMoisture(s);
        // The temperature chart also carries the vapour pressure curve, which updateMoisture()
        // sets, so it needs a redraw even when only moisture is calculated.
        if (energy || moist)
            temperature.valuesChanged();
        if (moist)
            moisture.valuesChanged();
    }
    // The salt curves assume one dissolved salt, so other salt models leave them empty.
    if (oneDimensional && saltProfiles && s.salt && s.singleSalt && s.firstSolid != 0)
        updateSalt(s);
}

void RunMonitorModel::widenTemperatureAxis(double lo, double hi, double & axisMin, double & axisMax) {
    const double range = hi - lo;
    // Values from 10 to 20 give a padding of 0.5 and limits of 9.5 and 20.5; a uniform 20 gives 19
    // and 21, so the axis never collapses to zero length.
    const double pad = range > 0 ? 0.05 * range : 1.0;
    const double ymin = lo - pad;
    const double ymax = hi + pad;
    // Each limit is handled on its own: a start value is replaced even though that narrows the
    // axis, a fitted one moves only outwards. A fitted minimum of 9.5 stays when the next lowest
    // value is 12.
    if (axisMin == -TEMPERATURE_AXIS_START || axisMin > ymin)
        axisMin = ymin;
    if (axisMax == TEMPERATURE_AXIS_START || axisMax < ymax)
        axisMax = ymax;
}

void RunMonitorModel::updateTemperature(const RunSnapshot & s) {
    using PLATFORM::AxisKind;
    std::vector<double> celsius(s.T.size());
    for (std::size_t i = 0; i < s.T.size(); ++i)
        celsius[i] = s.T[i] - 273.15;
    setValues(temperature.series(0), s.coordinates, celsius);
    PLATFORM::ChartAxis & axis = temperature.axis(AxisKind::Left);
    double lo = axis.minimum, hi = axis.maximum;
    const double cmin = smallest(celsius), cmax = largest(celsius);
    // Fails only when there is no finite temperature, since the two searches then return plus and
    // minus infinity; the axis keeps its limits.
    if (cmin <= cmax)
        widenTemperatureAxis(cmin, cmax, lo, hi);
    axis.setMinMax(lo, hi);
}

void RunMonitorModel::updateMoisture(const RunSnapshot & s) {
    using PLATFORM::AxisKind;
    shapeSeries(moisture.series(0), s.coordinates);
    std::vector<double> rh(s.rh.size());
    for (std::size_t i = 0; i < rh.size(); ++i)
        rh[i] = s.rh[i] * 100;
    setValues(moisture.series(0), s.coordinates, s.thetal);
    setValues(moisture.series(1), s.coordinates, rh);
    setValues(temperature.series(1), s.coordinates, s.pv);

    PLATFORM::ChartAxis & left = moisture.axis(AxisKind::Left);
    // The moisture axis starts at 0 to 0.1 and only its top grows: a largest content of 0.2 raises
    // it to 0.21.
    const double mmax = 1.05 * largest(s.thetal);
    if (mmax > left.maximum)
        left.setMinMax(left.minimum, mmax);

    if (!s.pv.empty()) {
        const double pmax = 1.05 * largest(s.pv);
        const double pmin = 0.95 * smallest(s.pv);
        // The first pressures set the range and later ones widen it. Pressures from 1000 to 2000
        // Pa give 950 to 2100.
        pvAxisMax = pvAxisMax == 0 ? pmax : std::max(pvAxisMax, pmax);
        pvAxisMin = pvAxisMin == 0 ? pmin : std::min(pvAxisMin, pmin);
        // When all pressures are 0 the maximum is still 0, and the fallback of 1 keeps the axis
        // from having equal limits.
        temperature.axis(AxisKind::Right).setMinMax(pvAxisMin, pvAxisMax == 0 ? 1 : pvAxisMax);
    }
}

void RunMonitorModel::updateSalt(const RunSnapshot & s) {
    using PLATFORM::AxisKind;
    const std::size_t n = s.coordinates.size();
    // Without a mass row for each element, or without the salt's molar mass, the curves of the
    // last update stay as they are.
    if (s.speciesMass.size() < n || s.molarMasses.empty())
        return;
    // Row k holds the values of saltSeries[k], so the two orders must change together.
    std::vector<std::vector<double>> values(7, std::vector<double>(n, 0.0));
    const double m0 = s.molarMasses[0];
    for (std::size_t i = 0; i < n; ++i) {
        const double water = i < s.waterMass.size() ? s.waterMass[i] : 0;
        const double dissolved = s.speciesMass[i].empty() ? 0 : s.speciesMass[i][0];
        values[0][i] = water + dissolved;
        values[1][i] = dissolved;
        values[2][i] = water;
        values[3][i] = i < s.molality.size() ? s.molality[i] : 0;
        // The molar mass is in g/mol and the factor 0.001 makes it kg/mol: 10 kg/m3 at 50 g/mol is
        // 200 mol/m3. An unknown molar mass of 0 gives 0 instead of a division by zero.
        values[4][i] = m0 > 0 ? dissolved / (0.001 * m0) : 0;
        for (unsigned int k = 0; k < 2 && k < s.solidCount; ++k) {
            const std::size_t j = 1 + k;
            const double mass = j < s.speciesMass[i].size() ? s.speciesMass[i][j] : 0;
            const double mm = j < s.molarMasses.size() ? s.molarMasses[j] : 0;
            values[5 + k][i] = mm > 0 ? mass / (0.001 * mm) : 0;
        }
    }
    for (std::size_t k = 0; k < 7; ++k) {
        // With one solid, index 6 is skipped and the second solid's series stays inactive.
        if (k >= 5 && k - 5 >= s.solidCount)
            continue;
        shapeSeries(*saltSeries[k], s.coordinates);
        setValues(*saltSeries[k], s.coordinates, values[k]);
        if (k >= 5)
            saltSeries[k]->active = true;
    }
    PLATFORM::ChartAxis & left = solution.axis(AxisKind::Left);
    PLATFORM::ChartAxis & right = solution.axis(AxisKind::Right);
    if (1.05 * largest(values[0]) > left.maximum)
        left.setMinMax(left.minimum, 1.05 * largest(values[0]));
    if (1.05 * largest(values[3]) > right.maximum)
        right.setMinMax(right.minimum, 1.05 * largest(values[3]));
    // One axis serves the dissolved salt and up to two solids, so the largest of all decides. It
    // grows only above its start value: 400 mol/m3 raises it to 420, while 300 leaves it at 362.
    double molMax = largest(values[4]);
    for (unsigned int k = 0; k < 2 && k < s.solidCount; ++k)
        molMax = std::max(molMax, largest(values[5 + k]));
    PLATFORM::ChartAxis & mol = molNumber.axis(AxisKind::Left);
    if (1.05 * molMax > mol.maximum)
        mol.setMinMax(mol.minimum, 1.05 * molMax);
    solution.valuesChanged();
    molNumber.valuesChanged();
}

PanelLayout RunMonitorModel::arrangePanels(int width, int height, int optionsHeight, int buttonHeight,
                                           bool statistics, bool profiles, bool saltProfiles) const {
    PanelLayout l;
    const bool showProfiles = profiles && oneDimensional;
    const bool showSalt = saltProfiles && oneDimensional;
    // The message row is always counted, so the division below never has a zero divisor.
    l.rows = 1 + (statistics ? 1 : 0) + (showProfiles ? 1 : 0) + (showSalt ? 1 : 0);
    // A height of 700 with options of 40, buttons of 30 and 4 rows leaves 604, or 151 per row. In
    // a window too small for its rows the height becomes 0, not negative.
    const int rowHeight = std::max(0, (height - optionsHeight - buttonHeight - 2 * l.rows - 18) / l.rows);
    const int half = (width - 18) / 2;
    l.options = { 8, 4, width - 16, optionsHeight, true };
    int top = optionsHeight + 8;
    // A hidden pair still gets a rectangle but does not advance top, so the next shown row takes
    // its place. The calls below therefore set the order from top to bottom.
    auto pair = [&](bool shown, PanelRect & left, PanelRect & right) {
        left = { 8, top, half, rowHeight, shown };
        right = { half + 10, top, half, rowHeight, shown };
        if (shown)
            top += rowHeight + 2;
    };
    pair(statistics, l.timeSteps, l.speed);
    pair(showProfiles, l.temperature, l.moisture);
    pair(showSalt, l.solution, l.molNumber);
    l.messages = { 8, top, width - 16, rowHeight, true };
    top += rowHeight + 2;
    l.buttonsTop = top + 2;
    return l;
}

} // namespace MORVENA
