#ifndef PROJCONV_MOR_PHYSCONST_H
#define PROJCONV_MOR_PHYSCONST_H

// The physical constants of the converter, their optional file
// "PhysConst.ini" and the limits of the moisture potentials derived from
// them (the driest, hygroscopic, capillary and wettest suction heights as
// pore radius, relative humidity, pG, pF and capillary pressure).

#include <string>

#include "projconv/lib_read.h"
#include "projconv/mor_remodo.h"

namespace projconv {

extern const char * const PHYSCONST_FILE;

/*! The constants of a conversion; every value in the unit of its record. */
struct PhysConst {
    PARAMETER RVAP, RAIR, HVAP, T0, BOLTZM, CWAT, CVAP, CAIR, RHOW, ALPL, BETL, GAML, RHOP, ASOL, BSOL, DSOL,
              RHINIT, PGINIT, CSINIT, TINIT, OLREF, PGREF, CSREF, TREF, MINH, HYGH, CAPH, MAXH;
    // limits derived from HYGH, CAPH, MINH and MAXH
    PARAMETER HYGLR, CAPLR, MINLR, MAXLR;
    PARAMETER HYGF, CAPF, MINF, MAXF;
    PARAMETER HYGPG, CAPPG, MINPG, MAXPG;
    PARAMETER HYGPF, CAPPF, MINPF, MAXPF;
    PARAMETER HYGP, CAPP, MINP, MAXP;
};

/*! The constants of the library (set by InitPhysConst). */
PhysConst & physConst();

/*! Sets the physical constants for a conversion; \a directory is the folder
    of "PhysConst.ini" (empty: the working folder). Returns 1. */
int InitPhysConst(ProjectData & pd, const std::string & directory);

/*! Marks the next InitPhysConst as the first of the process (its MIN and
    MAX limits then take their fixed values). For tests. */
void resetPhysConstFirstRun();

/*! Surface tension of water in N/m at \a T in K (with 273, not 273.15). */
double surfaceTension(double T);
/*! log10 of the equivalent pore radius at TREF for the suction height
    \a h in m; 1e20 for h <= 0. */
double LR_H(double h);

} // namespace projconv

#endif // PROJCONV_MOR_PHYSCONST_H
