/*
 * Reads the settings part of an old project from start to end into a new INIT record.
 * InitInitData() goes through the balance switches, the transport models, an optional salt section
 * and the solver settings, and the project version decides which entries are expected under which
 * names. SetBalanceEquations() turns the four switches into one combination code, so it has to run
 * after they are read. Unsupported settings give warnings and the conversion goes on, while a
 * missing salt curve or a salt count out of range ends it. HandleInitData() hands this reader to
 * handlePart(), which keeps the record in pd->init.
 */
#include "projconv/mor_ininit.h"

#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/mor_env.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_potfnc.h"

namespace projconv {

namespace {

const char * const INIT_CTX = "mor_ininit::InitInitData()";
const char * const HANDLE_CTX = "mor_ininit::HandleInitData()";
const char * const ENUMS = "mor_enums.h";

// These numbers select entries of ENVIRE::searchString() and searchKeys(). The solver section uses
// two of them: 7 for the progress line and 6 for the header that is searched.
const int SEARCH_TRANSPORT = 0;
const int SEARCH_EQUATIONS = 1;
const int SEARCH_SALT = 2;
const int SEARCH_SOLVER = 6;
const int SEARCH_SOLVER_NOTICE = 7;
const int SEARCH_OVERHYGRIC = 111;

void progress(Log log, const ENVIRE & env, int search) {
    fprintMessage(log, "      > %s %s\n", libMsg(20), env.searchString(search));
}

/*! A keyword entry of the first language, searched forward. */
KeywordPtr keyEntry(Log log, InputFile & f, const char * list, const char * keyword) {
    return readKeyWord(INIT_CTX, log, 7, ENUMS, list, nullptr, 6, &f, keyword, nullptr, false, false, 1, 0);
}

// The spline in place is moved into the reader and replaced by its result. A null result ends the
// conversion here, so readSalt() can use the curves it asked for without checks of its own.
void readSaltCurve(Log log, InputFile & f, SplinePtr & place, const char * title, const VectorSpec & x,
                   const VectorSpec & y)
{
    place = readSetupSpline(INIT_CTX, log, ENUMS, f, title, x, y, 0, std::move(place));
    if (!place)
        ProjectConvertError(INIT_CTX, title, libErr(21), f.path);
}

void readSaltValue(Log log, InputFile & f, const char * name, const char * unit, PARAMETER & p) {
    readParameter(INIT_CTX, log, 5, f, name, unit, 1, &p, 0, 0, 0, 0);
}

std::unique_ptr<Salt> readSalt(Log log, InputFile & f) {
    std::unique_ptr<Salt> s(new Salt);
    readLine(INIT_CTX, log, 5, f, "SaltName", s->SaltName, nullptr);
    readLine(INIT_CTX, log, 5, f, "ShortName", s->ShortName, nullptr);
    readLine(INIT_CTX, log, 5, f, "Formula", s->Formula, nullptr);
    readSaltValue(log, f, "h_diss", "J/mol", s->h_diss);
    readSaltValue(log, f, "m_mol", "kg/mol", s->m_mol);
    readSaltValue(log, f, "r_cryst", "kg/m3", s->r_cryst);
    readSaltValue(log, f, "cT_cryst", "J/kgK", s->cT_cryst);
    const VectorSpec cb{ "cb", "mol/kg_aqu", 5, 0.0, 0, 0.0 };
    const VectorSpec temperature{ "T", "K", 5, 0.0, 0, 0.0 };
    readSaltCurve(log, f, s->r_liq, "Liquid phase density r_liq(cb)", cb, { "r_liq(cb)", "kg/m3", 5, 0.0, 0, 0.0 });
    readSaltCurve(log, f, s->cT_liq, "Liquid phase heat capacity cT_liq(cb)", cb,
                  { "cT_liq(cb)", "J/kgK", 5, 0.0, 0, 0.0 });
    readSaltCurve(log, f, s->csat, "Saturation concentration csat(T)", temperature,
                  { "csat(T)", "mol/kg_aqu", 5, 0.0, 0, 0.0 });
    readInts(INIT_CTX, log, 5, f, "HydCount", 1, &s->HydCount);
    // The count is checked before it sizes HydSteps, so a negative or huge number in the file
    // cannot reach assign().
    if (s->HydCount < 0 || s->HydCount > 100)
        ProjectConvertError(INIT_CTX, nullptr, libErr(10), cfmt("HydCount=%d", s->HydCount));
    // One entry more than the count lets steps be addressed from 1. With HydCount = 3 the vector
    // has 4 entries: -1 in front, then the three numbers read through data() + 1.
    s->HydSteps.assign(static_cast<std::size_t>(s->HydCount + 1), 0);
    s->HydSteps[0] = -1;
    if (s->HydCount > 0)
        readInts(INIT_CTX, log, 5, f, "HydSteps", s->HydCount, s->HydSteps.data() + 1);
    readInts(INIT_CTX, log, 5, f, "HydTransCount", 1, &s->HydTransCount);
    if (s->HydTransCount < 0 || s->HydTransCount > 100)
        ProjectConvertError(INIT_CTX, nullptr, libErr(10), cfmt("HydTransCount=%d", s->HydTransCount));
    for (int i = 0; i < s->HydTransCount; ++i)
        s->HydTransIndex.push_back(i);
    // The slots stay null, because no curve is read for the transitions.
    s->HydTransCurves.resize(static_cast<std::size_t>(s->HydTransCount));
    std::string steps;
    readLine(INIT_CTX, log, 5, f, "HydTransSteps", steps, nullptr);
    // The three fraction curves share the limits 0 and 1. The keyword is null here and must be
    // filled in on each copy before it is used.
    const VectorSpec fraction{ nullptr, "---", 4, 0.0, 2, 1.0 };
    VectorSpec fd = fraction, fh = fraction, fs = fraction;
    fd.keyword = "fd(T)";
    fh.keyword = "fh(T)";
    fs.keyword = "fs(cb)";
    readSaltCurve(log, f, s->fd, "Deliquescence curve fd(T)", temperature, fd);
    // With fewer than two hydrates this curve is not expected in the file and s->fh stays null, so
    // users of the record must test it.
    if (s->HydCount >= 2)
        readSaltCurve(log, f, s->fh, "Hydratation curve fh(T)", temperature, fh);
    readSaltCurve(log, f, s->fs, "Salt Sorption curve fs(cb)", cb, fs);
    readSaltValue(log, f, "diss_k", "kg/m3s", s->diss_k);
    readSaltValue(log, f, "diss_g", "/", s->diss_g);
    readSaltValue(log, f, "prec_k", "kg/m3s", s->prec_k);
    readSaltValue(log, f, "prec_g", "/", s->prec_g);
    readSaltValue(log, f, "Ucmin", "/", s->Ucmin);
    readSaltValue(log, f, "Ucmax", "/", s->Ucmax);
    readSaltValue(log, f, "PrecWidth", "m", s->PrecWidth);
    readSaltCurve(log, f, s->Dsol, "Diffusion Coefficient Dsol(cb,T)", { "cb", "mol/kg_aqu", 4, 0.0, 0, 0.0 },
                  { "Drsol(cb)", "m2/s", 5, 0.0, 0, 0.0 });
    readSaltValue(log, f, "Tr", "K", s->Tr);
    readSaltValue(log, f, "Ea", "J/mol", s->Ea);
    return s;
}

// The tolerances have three layouts. Before version 27 they are called WAT_ATOL and ALL_RTOL,
// version 27 has just RTOL and gets a fixed ATOL of 1e-06, and later versions add AccInp in front
// of both.
void readSolver(Log log, InputFile & f, INIT & init, int version) {
    init.Solver = keyEntry(log, f, "Solvers", "Solver");
    if (version < 27) {
        readDoubles(INIT_CTX, log, 6, f, "WAT_ATOL", 1, &init.ATOL);
        readDoubles(INIT_CTX, log, 6, f, "ALL_RTOL", 1, &init.RTOL);
    }
    else if (version == 27) {
        init.ATOL = 1e-06;
        readDoubles(INIT_CTX, log, 6, f, "RTOL", 1, &init.RTOL);
    }
    else {
        readInts(INIT_CTX, log, 6, f, "AccInp", 1, &init.AccInp);
        readDoubles(INIT_CTX, log, 6, f, "ATOL", 1, &init.ATOL);
        readDoubles(INIT_CTX, log, 6, f, "RTOL", 1, &init.RTOL);
    }
    // readLongs() fills 32-bit integers while INIT holds long, whose size depends on the platform,
    // so the values pass through these two variables.
    std::int32_t order = 0, steps = 0;
    readLongs(INIT_CTX, log, 6, f, "MAXORD", 1, &order);
    readLongs(INIT_CTX, log, 6, f, "MXSTEP", 1, &steps);
    init.MAXORD = order;
    init.MXSTEP = steps;
    readDoubles(INIT_CTX, log, 6, f, "HMAX", 1, &init.HMAX);
    readDoubles(INIT_CTX, log, 6, f, "HMIN", 1, &init.HMIN);
}

} // namespace

void SetBalanceEquations(INIT & init) {
    // The comparison makes each switch count as 0 or 1. A switch value of 5 in the file still adds
    // one equation to NumBalEqu.
    const bool m = init.MstEqu != 0, a = init.AirEqu != 0, s = init.SalEqu != 0, e = init.EneEqu != 0;
    init.NumBalEqu = m + a + s + e;
    init.EquCoupl = EQU_NONE;
    switch (init.NumBalEqu) {
    case 0:
        ProjectConvertWarning(INIT_CTX, nullptr, libMsg(92), nullptr);
        break;
    case 1:
        init.EquCoupl = m ? EQU_MOISTURE : a ? EQU_AIR : s ? EQU_SALT : EQU_ENERGY;
        break;
    // Moisture with air, air with salt, and salt with energy have no code. They leave EquCoupl at
    // EQU_NONE and give a warning.
    case 2:
        if (m && s)
            init.EquCoupl = EQU_MOISTURE_SALT;
        else if (m && e)
            init.EquCoupl = EQU_MOISTURE_ENERGY;
        else if (a && e)
            init.EquCoupl = EQU_AIR_ENERGY;
        else
            ProjectConvertWarning(INIT_CTX, nullptr, libMsg(93), nullptr);
        break;
    case 3:
        if (m && a && e)
            init.EquCoupl = EQU_MOISTURE_AIR_ENERGY;
        else if (m && s && e)
            init.EquCoupl = EQU_MOISTURE_SALT_ENERGY;
        else
            ProjectConvertWarning(INIT_CTX, nullptr, libMsg(93), nullptr);
        break;
    // Four equations have no code either. EquCoupl stays EQU_NONE, and the checks below give the
    // warnings.
    default:
        break;
    }
    if (init.NumBalEqu == 0 || init.NumBalEqu == 4)
        ProjectConvertWarning(INIT_CTX, cfmt("NumBalEqu = %d", init.NumBalEqu), libErr(1), nullptr);
    // The rows are indexed by EquCoupl and must keep the order of EquCouplCode. Code 9, for
    // example, picks { 1, 3, 4 }: moisture, salt and energy.
    static const int equations[10][3] = {
        { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 },
        { 1, 3, 0 }, { 1, 4, 0 }, { 2, 4, 0 }, { 1, 2, 4 }, { 1, 3, 4 } };
    for (int i = 0; i < 3; ++i)
        init.Equations[i] = equations[init.EquCoupl][i];
    if (init.EquCoupl == EQU_NONE)
        ProjectConvertWarning(INIT_CTX, cfmt("EquCoupl=%d", init.EquCoupl), libErr(1), nullptr);
}

std::unique_ptr<INIT> InitInitData(InputFile & f, ProjectData & pd, int version) {
    Log log = pd.log;
    const ENVIRE & env = *HandleEnvire(INIT_CTX, &pd, 0, nullptr, 3);
    std::unique_ptr<INIT> init(new INIT);

    progress(log, env, SEARCH_EQUATIONS);
    findKeyWordM(INIT_CTX, log, 7, f, library().language, env.searchKeys(SEARCH_EQUATIONS), nullptr);
    readInts(INIT_CTX, log, 5, f, "MstEqu", 1, &init->MstEqu);
    readInts(INIT_CTX, log, 5, f, "AirEqu", 1, &init->AirEqu);
    readInts(INIT_CTX, log, 5, f, "SalEqu", 1, &init->SalEqu);
    readInts(INIT_CTX, log, 5, f, "EneEqu", 1, &init->EneEqu);
    readInts(INIT_CTX, log, 5, f, "Gravity", 1, &init->Gravity);

    progress(log, env, SEARCH_TRANSPORT);
    findKeyWordM(INIT_CTX, log, 7, f, library().language, env.searchKeys(SEARCH_TRANSPORT), nullptr);
    // Files before version 28 use other keywords for these two entries. The keyword records are
    // renamed, so both branches leave the same names behind.
    if (version < 28) {
        init->GradModel = keyEntry(log, f, "GradModels", "TranspModel");
        init->GradModel->name = "GradModel";
        init->CoeffAverage = keyEntry(log, f, "CoeffAverages", "FieldCoeffAvg");
        init->CoeffAverage->name = "CoeffAverage";
    }
    else {
        init->GradModel = keyEntry(log, f, "GradModels", "GradModel");
        init->CoeffAverage = keyEntry(log, f, "CoeffAverages", "CoeffAverage");
    }
    // Before version 38 no file is passed here: the keyword comes from the list alone and not from
    // an entry of the project.
    if (version < 38)
        init->VapSatPress = readKeyWordList(INIT_CTX, log, 7, ENUMS, "VapSatPressCurves", nullptr, "VapSatPress", 0,
                                            nullptr, 1, 0);
    else
        init->VapSatPress = keyEntry(log, f, "VapSatPressCurves", "VapSatPress");
    if (!init->VapSatPress || !selectSaturationPressure(init->VapSatPress->value))
        ProjectConvertWarning(INIT_CTX, cfmt("VapSatPress = %d", init->VapSatPress ? init->VapSatPress->value : -1),
                              libErr(1), nullptr);
    // Older versions keep RetentionProc at 0. ReadMaterial() copies the value into the materials,
    // so this part must be loaded before they are read.
    if (version > 40)
        readFlag(INIT_CTX, log, 5, f, "RetentionProc", 1, init->RetentionProc);

    // The result of the search is tested, so a project without a salt section goes on with
    // init->salt null.
    if (findKeyWordM(INIT_CTX, log, 3, f, library().language, env.searchKeys(SEARCH_SALT), nullptr))
        init->salt = readSalt(log, f);

    SetBalanceEquations(*init);

    progress(log, env, SEARCH_SOLVER_NOTICE);
    findKeyWordM(INIT_CTX, log, 7, f, library().language, env.searchKeys(SEARCH_SOLVER), nullptr);
    readSolver(log, f, *init, version);

    if (version > 42 && findKeyWordM(INIT_CTX, log, 3, f, library().language, env.searchKeys(SEARCH_OVERHYGRIC),
                                     nullptr))
        readFlag(INIT_CTX, log, 5, f, "OverhygricCalc", 1, init->OverhygricCalc);
    return init;
}

// pd is dereferenced for the arguments before handlePart() runs, so it must not be null.
INIT * HandleInitData(const std::string & ctx, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->init, task, PART_INIT, name, "init.txt", "INITDATA",
        [&](InputFile & f, std::unique_ptr<INIT> & place) {
            fprintMessage(pd->log, "%s \"%s\"\n", libMsg(20), f.path);
            place = InitInitData(f, *pd, partVersion(*pd, PART_INIT));
            // The file entry is dropped last, after InitInitData() has finished reading from it.
            pd->partFiles[PART_INIT].reset();
        });
}

} // namespace projconv
