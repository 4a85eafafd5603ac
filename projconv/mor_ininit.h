#ifndef PROJCONV_MOR_ININIT_H
#define PROJCONV_MOR_ININIT_H

// The initial settings of an old project (the INIT part): balance
// equations, transport-model switches, an optional salt description and the
// solver settings.

#include <string>
#include <vector>

#include "projconv/lib_keywords.h"
#include "projconv/lib_read.h"
#include "projconv/lib_spline.h"
#include "projconv/mor_remodo.h"

namespace projconv {

/*! The salt of an old project. */
struct Salt {
    std::string SaltName, ShortName, Formula;
    PARAMETER   h_diss, m_mol, r_cryst, cT_cryst, diss_k, diss_g, prec_k, prec_g, Ucmin, Ucmax, PrecWidth, Tr, Ea;
    SplinePtr   r_liq, cT_liq, csat, fd, fh, fs, Dsol;
    int         HydCount = 0;
    std::vector<int> HydSteps;          ///< HydCount + 1 entries, entry 0 is -1.
    int         HydTransCount = 0;
    std::vector<int> HydTransIndex;     ///< Transition records: their own index.
    std::vector<SplinePtr> HydTransCurves;  ///< One slot per transition (none).
};

/*! Codes of the combinations of balance equations. */
enum EquCouplCode {
    EQU_NONE = 0, EQU_MOISTURE = 1, EQU_AIR = 2, EQU_SALT = 3, EQU_ENERGY = 4, EQU_MOISTURE_SALT = 5,
    EQU_MOISTURE_ENERGY = 6, EQU_AIR_ENERGY = 7, EQU_MOISTURE_AIR_ENERGY = 8, EQU_MOISTURE_SALT_ENERGY = 9
};

struct INIT {
    KeywordPtr      GradModel;
    unsigned char   RetentionProc = 0;
    unsigned char   OverhygricCalc = 0;
    KeywordPtr      CoeffAverage;
    KeywordPtr      VapSatPress;
    int             EquSet = 0;         ///< Equation set; 2 after the driver's correction of code 8.
    int             MstEqu = 0, AirEqu = 0, SalEqu = 0, EneEqu = 0, Gravity = 0;
    std::unique_ptr<Salt> salt;
    int             NumBalEqu = 0;      ///< Number of balance switches that are on.
    int             EquCoupl = 0;       ///< Code of the combination (EquCouplCode); 0 unsupported.
    int             Equations[3] = { 0, 0, 0 };  ///< 1 moisture, 2 air, 3 salt, 4 energy; 0 none.
    KeywordPtr      Solver;
    double          HMAX = 0, HMIN = 0;
    long            MAXORD = 0, MXSTEP = 0;
    int             AccInp = 0;
    double          RTOL = 0, ATOL = 0;
};

/*! Reads the init file \a f (version \a version) into a new record. */
std::unique_ptr<INIT> InitInitData(InputFile & f, ProjectData & pd, int version);
/*! Sets NumBalEqu, EquCoupl and the equation numbers from the switches;
    unsupported combinations give warnings. */
void SetBalanceEquations(INIT & init);

} // namespace projconv

#endif // PROJCONV_MOR_ININIT_H
