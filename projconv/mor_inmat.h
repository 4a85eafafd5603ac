#ifndef PROJCONV_MOR_INMAT_H
#define PROJCONV_MOR_INMAT_H

// The materials of an old project (the MAT part): the material record with
// its base parameters and the prepared storage and transport models, and
// the reader of the material part file.

#include <memory>
#include <string>
#include <vector>

#include "projconv/lib_keywords.h"
#include "projconv/lib_lists.h"
#include "projconv/lib_read.h"
#include "projconv/lib_spline.h"
#include "projconv/mor_remodo.h"

namespace projconv {

/*! Codes of the list "MatProps". */
enum MatPropCode {
    PROP_END = 0, PROP_STORAGE = 1, PROP_BASE = 2, PROP_PRIMSET = 3, PROP_MSTRETC = 4,
    PROP_DOLDLR_TABLE = 5, PROP_OLF_TABLE = 6, PROP_POT_TABLE = 7, PROP_NETWMOD = 9,
    PROP_WATCOND = 13, PROP_WATDIFF = 14, PROP_VAPDIFF = 15, PROP_AIRPERM = 16, PROP_SALTORT = 17,
    PROP_SALDIFP = 18, PROP_SALDISP = 19, PROP_THECOND = 20, PROP_COMMENT = 21, NUM_MAT_PROPS = 22
};

struct MATERIAL {
    int         Number = 0;         ///< Position in the list, from 1.
    int         NameCount = 0;      ///< Later materials that had this name.
    std::string Category, Source, Name, ProdID, German_Name, Producer;
    int         Tight = 0, WaterTight = 0, VapourTight = 0, AirTight = 0;
    int         BasParaComplete = 0;
    PARAMETER   O_por, O_cap, O_eff, Rho, CeT, Mew, Keff, Aw, Lbd;
    int         PrimSet = 0;        ///< 0 none, 1 moisture conductivity, 2 water conductivity, 3 water diffusivity, 4 pore model.
    int         LiqDrivF = -1;      ///< -1 none, 0 water pressure gradient, 1 water content gradient.

    // moisture retention
    KeywordPtr  MstRetC;            ///< 1 tables, 2 square root, 3 van Genuchten, 4 pore classes, 5 Gauss, 6 air layer.
    unsigned char RetentionProc = 0;
    int         MrcData[3] = { 0, 1, 1 };
    std::string Potential, DrawingPot;
    int         NGauss = 0;
    std::vector<PARAMETER> GaussW, GaussR, GaussS;
    std::vector<double>    GaussLR, GaussO;
    SplinePtr   GaussSpline, GaussAdsorptSpline;
    SplinePtr   dOlDlrSpline, OlfSpline, OlPotSpline, RevSorpIso1, RevWatRetC1;
    double      f1 = 0, Ol1 = 0, a1 = 0, b1 = 0;
    PARAMETER   f_hyg, O_hyg, O_res;
    int         NMod = 0;
    std::vector<PARAMETER> ModK, ModA, ModN;
    std::vector<double>    ModM;
    double      f3 = 0, Ol3 = 0, A3 = 0, B3 = 0;
    SplinePtr   RevSorpIso3, RevWatRetC3;
    int         NPoreCl = 0;
    std::vector<PARAMETER> PoreClOl, PoreClR;
    SplinePtr   RevSorpIso4, RevWatRetC4;
    double      f4 = 0, Ol4 = 0;
    double      OverCapSlope = 0, C2 = 0, O80 = 0, O95 = 0;
    KeywordPtr  PhasDiv, NetwMod, MstCond;
    double      DeltaV = 0;

    // liquid and vapour transport
    KeywordPtr  WatCond;            ///< 1 table, 2 second table.
    mutable int KlKind = 0;         ///< 0 not known, 1 absolute table, 2 table relative to Keff.
    SplinePtr   KlSpline, KlSpline2, KlLinSpline;
    double      KlLogOffset = 0;
    KeywordPtr  WatDiff;            ///< 1 table, 2 standard model, 3 from Aw.
    SplinePtr   DlSpline, DlLinSpline;
    PARAMETER   Dl_sh, Dl_k1, Dl_Olim, Dl_k2, Dl_cap;
    double      DlLim = 0, DlLogOffset = 0, Dl3Coeff = 0, Dl3Exp = 0;
    KeywordPtr  VapDiff;            ///< 1 Dvn table, 2 and 3 constant factor, 4, 5 Mew(f) table, 6 pore structure.
    SplinePtr   DvnSpline, MewSpline;
    int         DvPara = 0;
    PARAMETER   f_tran, O_tran, p_tran, pdf_tran;
    double      O25 = 0;

    // air, salt and heat transport
    KeywordPtr  AirPerm;            ///< 1 table, 2 constant.
    SplinePtr   KgSpline;
    PARAMETER   KgDry;
    int         TakeDPFact = 0;
    PARAMETER   Kgka, Kga;
    KeywordPtr  SalTort;
    SplinePtr   TsSpline;
    PARAMETER   tau, n_tort;
    KeywordPtr  SalDifP;
    SplinePtr   DspSpline;
    PARAMETER   Dsp;
    KeywordPtr  SalDisp;
    SplinePtr   DsdSpline;
    PARAMETER   Dsd;
    KeywordPtr  TheCond;            ///< 1 table, 2 constant, 3 to 7 models.
    SplinePtr   LbdSpline;
    PARAMETER   lbdSat, lbdSol, lbdGas;
    double      LbdDry = 0, LbdWet = 0;
    PARAMETER   klbdM, klbdT, klbdP;
    double      albd = 0;

    std::vector<std::string> Comment;
};

/*! The materials of a project with the names of the material properties. */
struct MAT {
    ListPtr<MATERIAL>   Materials;
    ConstantRecord      PropNames[NUM_MAT_PROPS];
    std::string         ProjectDirectory;   ///< Folder of "MatErr.log".

    /*! The name of property \a code in the current language. */
    const std::string & propName(int code) const;
};
using MATDATA = MAT;

/*! Number of list entries whose used flag is set (0: the property was never read). */
int AnyMatModelAvail(const KEYWORD * key);
/*! Whether the model of \a key is in use: the record was read and the entry
    of its code carries the used flag. */
bool modelInUse(const KEYWORD * key);

/*! Reads all materials of the open part file \a f (none: only the
    property names) into a new record. */
std::unique_ptr<MAT> InitMaterials(Log log, ProjectData & pd, InputFile * f);
/*! A material with its defaults: identification "not specified", parameter
    names, the twelve model kinds at code 0. */
std::unique_ptr<MATERIAL> NewMaterial(Log log);
void SetMaterialTightness(MATERIAL & m);

/*! The relative humidity's suction height h = -ln(f) RVAP T / 9.81. */
double SuctionHeight(double f, double T);
double dSuctionHeight_df(double f, double T);

// Preparation of the models (also used by the tests).
int SetMstRetCPara(int version, MATERIAL & m, int kind);
void SetHygroscopicRefs(MATERIAL & m, int overhygricCalc);
int SetWatCondPara(const MAT & mat, MATERIAL & m, int kind);
int SetWatDiffPara(int version, const MAT & mat, MATERIAL & m, int kind);
int SetVapDiffPara(int version, const MAT & mat, MATERIAL & m, int kind);
int SetAirPermPara(const MAT & mat, MATERIAL & m, int kind);
int SetTheCondPara(int version, const MAT & mat, MATERIAL & m, int kind);
double PoreTransitionP(const MATERIAL & m);

/*! Name of the report of the Aw corrections, written into the project folder. */
extern const char * const MAT_ERR_LOG;

} // namespace projconv

#endif // PROJCONV_MOR_INMAT_H
