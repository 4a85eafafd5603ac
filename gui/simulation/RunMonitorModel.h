#ifndef GUI_RUNMONITORMODEL_H
#define GUI_RUNMONITORMODEL_H

#include <string>
#include <vector>

#include "platform/gui/ChartModel.h"

namespace MORVENA_SOLVER_LIB {
class MorvenaCvodeSolver;
}

namespace MORVENA {

class MorDisc;

/*! What the run monitor reads of a running solver at one progress point. */
struct RunSnapshot {
    double  t = 0;                  ///< simulation time, s
    double  step = 0;               ///< current step size, s
    double  meanSpeed = 0;          ///< simulated s per real s
    double  currentSpeed = 0;
    bool    energy = false;
    bool    moisture = false;
    bool    salt = false;
    std::vector<double> coordinates;    ///< element centres along the profile, m
    std::vector<double> T;              ///< K
    std::vector<double> thetal;         ///< m3/m3
    std::vector<double> rh;             ///< 0 ... 1
    std::vector<double> pv;             ///< Pa
    // salt
    bool                                singleSalt = false;
    unsigned int                        firstSolid = 0;     ///< index of the first solid species
    unsigned int                        solidCount = 0;
    std::vector<std::string>            speciesNames;
    std::vector<double>                 molarMasses;        ///< g/mol
    std::vector<double>                 waterMass;          ///< kg/m3 per element
    std::vector<double>                 molality;           ///< mol/kg per element
    std::vector<std::vector<double>>    speciesMass;        ///< per element: per species, kg/m3

    /*! The state of \a solver; element coordinates along x when
        \a profileAlongX, else along y. */
    static RunSnapshot of(const MORVENA_SOLVER_LIB::MorvenaCvodeSolver & solver, bool profileAlongX);
};

/*! A rectangle of the monitor's client area. */
struct PanelRect {
    int     left = 0;
    int     top = 0;
    int     width = 0;
    int     height = 0;
    bool    visible = false;
};

/*! Where the monitor's panels go. */
struct PanelLayout {
    PanelRect   options, timeSteps, speed, temperature, moisture, solution, molNumber, messages;
    int         buttonsTop = 0;     ///< top of Stop, Abort and Close
    int         rows = 1;
};

/*! The run monitor without widgets: its six charts with their series and
    axes, the chart arithmetic of one progress update on a snapshot of the
    solver, and the arrangement of the panels. */
class RunMonitorModel {
public:
    RunMonitorModel();

    /*! The charts: current time step, calculation speed, temperature and
        vapour pressure, moisture and relative humidity, solution
        composition, mol numbers. */
    PLATFORM::ChartModel timeSteps, speed, temperature, moisture, solution, molNumber;

    /*! Series in the order of the monitor's salt panels: "Solution",
        "Dissolved salt" (mass), "Water", "Molality", "Dissolved salt" (mol
        number), "First solid", "Second solid". */
    std::vector<PLATFORM::LineSeries *> saltSeries;

    bool    oneDimensional = false;
    bool    profileAlongX = false;
    bool    energyChart = true;     ///< temperature chart enabled (ENERGY on)
    bool    moistureChart = true;   ///< moisture chart enabled (MOISTURE on)
    int     updateCount = 0;
    double  timeStepMax = 1500;
    double  timeStepMin = 1;
    double  pvAxisMax = 0;
    double  pvAxisMin = 0;

    /*! The start of a run: the profile mode from the discretisation, the
        enabled profile charts from the balance equations, every series
        emptied, every axis at its start range, the solid series inactive. */
    void start(const MorDisc & disc, bool energyOn, bool moistureOn);

    /*! Titles of the salt series after the initialisation (at most two
        solids). */
    void titleSaltSeries(const RunSnapshot & s);

    /*! One progress update. \a profiles: "Temperature and moisture profiles"
        is checked; \a saltProfiles: salt is allowed and "Salt profiles" is
        checked. */
    void update(const RunSnapshot & s, bool profiles, bool saltProfiles);

    /*! The panels for a client area of \a width x \a height: rows for the
        checked statistics, profiles and salt profiles (the last two only
        for one-dimensional constructions) and the messages. */
    PanelLayout arrangePanels(int width, int height, int optionsHeight, int buttonHeight, bool statistics,
                              bool profiles, bool saltProfiles) const;

    /*! The range of a temperature axis after an update with the values
        [lo, hi] (°C): padded by 5 % of their range (1 K when they are all
        equal), and only widened once fitted (start: -100 ... 100). */
    static void widenTemperatureAxis(double lo, double hi, double & axisMin, double & axisMax);

private:
    void updateTemperature(const RunSnapshot & s);
    void updateMoisture(const RunSnapshot & s);
    void updateSalt(const RunSnapshot & s);
};

} // namespace MORVENA

#endif // GUI_RUNMONITORMODEL_H
