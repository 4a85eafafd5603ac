/*
 * Fills the shared physical constants and the potential limits that follow from them.
 * InitPhysConst first gives each constant its built-in value, then reads PhysConst.ini over them
 * and finally turns four suction heights into rows of limits with functions from here and from the
 * potential module. Those functions read the same shared record, so constants must be settled
 * before limits are computed. A process-wide flag makes the first run take fixed values for the
 * driest and wettest limits.
 */
#include "projconv/mor_physconst.h"

#include <cmath>

#include "projconv/lib_print.h"
#include "projconv/mor_env.h"
#include "projconv/mor_potfnc.h"

namespace projconv {

const char * const PHYSCONST_FILE = "PhysConst.ini";

namespace {

const char * const PHYS_CTX = "mor_physconst::InitPhysConst()";

// The member pointer lets one table drive setting, reading and restoring, so a new constant needs
// a row here to get a value.
struct ConstantDef {
    const char *        name;
    double              value;
    const char *        unit;
    PARAMETER PhysConst::* member;
};

const ConstantDef CONSTANTS[] = {
    { "RVAP", 462.0, "J/kgK", &PhysConst::RVAP },
    { "RAIR", 287.1, "J/kgK", &PhysConst::RAIR },
    { "HVAP", 2256000.0, "J/kg", &PhysConst::HVAP },
    { "T0", 273.15, "K", &PhysConst::T0 },
    { "BOLTZM", 5.67e-08, "W/m2K", &PhysConst::BOLTZM },
    { "CWAT", 4180.0, "J/kgK", &PhysConst::CWAT },
    { "CVAP", 1617.0, "J/kgK", &PhysConst::CVAP },
    { "CAIR", 1000.0, "J/kgK", &PhysConst::CAIR },
    { "RHOW", 1000.0, "kg/m3", &PhysConst::RHOW },
    { "ALPL", 0.0, "1/K", &PhysConst::ALPL },
    { "BETL", 1e-10, "1/Pa", &PhysConst::BETL },
    { "GAML", 0.69, "/", &PhysConst::GAML },
    { "RHOP", 1600.0, "kg/m3", &PhysConst::RHOP },
    { "ASOL", 35.335, "/", &PhysConst::ASOL },
    { "BSOL", 0.2295, "1/K", &PhysConst::BSOL },
    { "DSOL", 0.0069, "1/K", &PhysConst::DSOL },
    { "RHINIT", 0.8, "---", &PhysConst::RHINIT },
    { "PGINIT", 101020.0, "Pa", &PhysConst::PGINIT },
    { "CSINIT", 0.0, "---", &PhysConst::CSINIT },
    { "TINIT", 283.15, "K", &PhysConst::TINIT },
    { "OLREF", 0.0, "m3/m3", &PhysConst::OLREF },
    { "PGREF", 101020.0, "Pa", &PhysConst::PGREF },
    { "CSREF", 0.0, "kg/kg", &PhysConst::CSREF },
    { "TREF", 293.15, "K", &PhysConst::TREF },
    { "MINH", 1000000.0, "m", &PhysConst::MINH },
    { "HYGH", 700.0, "m", &PhysConst::HYGH },
    { "CAPH", 0.0001, "m", &PhysConst::CAPH },
    { "MAXH", -100.0, "m", &PhysConst::MAXH },
};

const double MAXH_LIMIT = 5000000.0;

/*! One row of derived limits: four records from HYGH, CAPH, MINH, MAXH. */
struct LimitRow {
    const char *        names[4];
    const char *        unit;
    double            (*function)(double);
    // Used on the first run for indexes 2 and 3. "Min" means the driest height, so it can be the
    // larger number: pF has 8 against -1e20.
    double              fixedMin, fixedMax;
    PARAMETER PhysConst::* members[4];
};

double pFOf(double h) { return pF_h(h); }

// Position i in names and members belongs to heights[i] in InitPhysConst (HYGH, CAPH, MINH, MAXH);
// reorder all of them together.
const LimitRow LIMITS[] = {
    { { "HYGLR", "CAPLR", "MINLR", "MAXLR" }, "---", &LR_H, -10.829284, 1e+20,
      { &PhysConst::HYGLR, &PhysConst::CAPLR, &PhysConst::MINLR, &PhysConst::MAXLR } },
    { { "HYGF", "CAPF", "MINF", "MAXF" }, "---", &F_H, 3.488992e-32, 1.00727,
      { &PhysConst::HYGF, &PhysConst::CAPF, &PhysConst::MINF, &PhysConst::MAXF } },
    { { "HYGPG", "CAPPG", "MINPG", "MAXPG" }, "logm", &PG_H, 6.0, -2.004321,
      { &PhysConst::HYGPG, &PhysConst::CAPPG, &PhysConst::MINPG, &PhysConst::MAXPG } },
    { { "HYGPF", "CAPPF", "MINPF", "MAXPF" }, "logcm", &pFOf, 8.0, -1e+20,
      { &PhysConst::HYGPF, &PhysConst::CAPPF, &PhysConst::MINPF, &PhysConst::MAXPF } },
    { { "HYGP", "CAPP", "MINP", "MAXP" }, "Pa", &PC_H, -9810000000.0, 981000.0,
      { &PhysConst::HYGP, &PhysConst::CAPP, &PhysConst::MINP, &PhysConst::MAXP } },
};

bool & firstRun() {
    static bool first = true;
    return first;
}

/*! Reads every constant from \a f; false when one is missing or unreadable. */
bool readConstants(Log log, InputFile & f, PhysConst & c) {
    for (const ConstantDef & d : CONSTANTS) {
        PARAMETER & p = c.*d.member;
        const std::string name = d.name;
        int got = 0;
        if (name == "CAPH") {
            got = readParameter(PHYS_CTX, log, 3, f, "CAPH", d.unit, 1, &p, 0, 0, 0, 0);
            // The file may give this height under SATH instead; CAPH wins when both can be read.
            if (!got)
                got = readParameter(PHYS_CTX, log, 3, f, "SATH", d.unit, 1, &p, 0, 0, 0, 0);
        }
        else if (name == "MAXH")
            got = readParameter(PHYS_CTX, log, 3, f, name, d.unit, 1, &p, 0, 0, 2, MAXH_LIMIT);
        else
            got = readParameter(PHYS_CTX, log, 3, f, name, d.unit, 1, &p, 0, 0, 0, 0);
        // Constants read before the failure stay changed in c, so the caller has to restore the
        // built-in values.
        if (!got)
            return false;
    }
    return true;
}

} // namespace

PhysConst & physConst() {
    static PhysConst constants;
    return constants;
}

void resetPhysConstFirstRun() { firstRun() = true; }

// Quadratic in t: 293.15 K gives t = 20.15 and about 0.0727 N/m. Above roughly 603 K the result
// turns negative, which lr_h checks for before taking a logarithm.
double surfaceTension(double T) {
    const double t = T - 273;
    return 0.07562 - 0.000141 * t - 2.68e-7 * t * t;
}

double LR_H(double h) {
    const PhysConst & c = physConst();
    if (h > 0)
        return std::log10(2 * surfaceTension(c.TREF.value) / (h * c.RHOW.value * 9.81));
    return 1e+20;
}

int InitPhysConst(ProjectData & pd, const std::string & directory) {
    fprintMessage(pd.log, "      > %s %s\n", libMsg(20), pd.envire ? pd.envire->searchString(5) : std::string());
    PhysConst & c = physConst();
    for (const ConstantDef & d : CONSTANTS)
        setParameter(c.*d.member, d.name, d.value, d.unit, nullptr);
    FilePtr f = openFile(PHYS_CTX, pd.log, nullptr, directory, PHYSCONST_FILE, "t");
    bool complete = false;
    if (f) {
        complete = readConstants(pd.log, *f, c);
        closeFile(std::move(f));
    }
    // One unreadable constant discards the whole file, so built-in and file values are never
    // mixed. Only the values need restoring, since names and units come from the same table.
    if (!complete)
        for (const ConstantDef & d : CONSTANTS)
            (c.*d.member).value = d.value;
    const double heights[4] = { c.HYGH.value, c.CAPH.value, c.MINH.value, c.MAXH.value };
    for (const LimitRow & row : LIMITS)
        for (int i = 0; i < 4; ++i) {
            double v = 0;
            // pF_h answers MINH with the stored MINPF itself, so a first run must supply that
            // number; later runs then get it back. The other entries are computed each time: HYGPF
            // for 700 m is log10(70000), about 4.845.
            if (i >= 2 && firstRun())
                v = i == 2 ? row.fixedMin : row.fixedMax;
            else
                v = row.function(heights[i]);
            setParameter(c.*row.members[i], row.names[i], v, row.unit, nullptr);
        }
    // Cleared only after the loops, because every row tests the flag.
    firstRun() = false;
    return 1;
}

} // namespace projconv
