/*
 * Reads the materials of an old project and derives the values their models need. HandleMatData()
 * starts InitMaterials(), which makes one MATERIAL after another, lets ReadMaterial() fill it,
 * gives it a unique name and appends it to the list. Within a material, readProperties() sends
 * each block to its reader; the model blocks share readModel(), and most kind readers end in a
 * Set...Para() function that builds splines and coefficients. Limits and derived values rest on
 * what was read before, so the basic parameters must precede the retention curve, and that curve
 * the transport models that evaluate it. The version of the material part decides which entries
 * are expected and what replaces absent ones.
 */
#include "projconv/mor_inmat.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>

#include "projconv/lib_integral.h"
#include "projconv/lib_print.h"
#include "projconv/lib_text.h"
#include "projconv/mor_env.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_potfnc.h"
#include "projconv/mor_tcoeff.h"

namespace projconv {

// Name of the report in the project directory that readWatDiffKind() extends when it changes a
// given Aw by more than a tenth.
const char * const MAT_ERR_LOG = "MatErr.log";

namespace {

const char * const ENUMS = "mor_enums.h";
const char * const READ_CTX = "mor_inmat::ReadMaterial()";
const char * const SET_CTX = "mor_inmat::SetMaterialPara()";
const char * const HANDLE_CTX = "mor_inmat::HandleMatData()";

// These numbers select entries of ENVIRE::searchString() and searchKeys(), as in the reader of the
// initial settings.
const int SEARCH_MATERIALS = 13;
const int SEARCH_MATERIAL = 14;
const int SEARCH_MATERIAL_NAME = 15;
const int SEARCH_MOISTURE_HANDLING = 16;

/*! Largest count of modes, pore classes or Gauss terms read from a file. */
const int MAX_TERMS = 100;

const double NOT_BOUNDED = 0;

/*! The twelve model kinds of a material: field, list and key. */
struct KindDef {
    // The pointer to member lets one loop in NewMaterial() fill all these fields. A kind added to
    // MATERIAL needs a row in KINDS, or its keyword stays null until its block is read.
    KeywordPtr MATERIAL::* field;
    const char * list;
    const char * key;
};

const KindDef KINDS[] = {
    { &MATERIAL::MstRetC, "MstRetCTypes", "MstRetC" }, { &MATERIAL::MstCond, "MstCondTypes", "MstCond" },
    { &MATERIAL::WatCond, "WatCondTypes", "WatCond" }, { &MATERIAL::WatDiff, "WatDiffTypes", "WatDiff" },
    { &MATERIAL::VapDiff, "VapDiffTypes", "VapDiff" }, { &MATERIAL::PhasDiv, "PhasDivTypes", "PhasDiv" },
    { &MATERIAL::NetwMod, "NetwModTypes", "NetwMod" }, { &MATERIAL::AirPerm, "AirPermTypes", "AirPerm" },
    { &MATERIAL::SalTort, "SalTortTypes", "SalTort" }, { &MATERIAL::SalDifP, "SalDifPTypes", "SalDifP" },
    { &MATERIAL::SalDisp, "SalDispTypes", "SalDisp" }, { &MATERIAL::TheCond, "TheCondTypes", "TheCond" },
};

const PhysConst & pc() { return physConst(); }

/*! The state of reading one material. */
struct Reader {
    // The references are borrowed from ReadMaterial(), so a Reader must not outlive that call.
    // Copying one would still change the same material and file position.
    Log             log;
    InputFile &     f;
    // Version of the material part, on which the choice of entries and names in the readers
    // depends.
    int             v;
    const MAT &     mat;
    MATERIAL &      m;
    // Comes from INIT::OverhygricCalc, or is 0 without an INIT record; SetHygroscopicRefs() uses
    // it to choose how O95 is found.
    int             overhygric;

    /*! "bound": the open porosity when given, else 1. */
    double bound() const { return m.O_por.given ? m.O_por.value : 1.0; }

    /*! Reads the next entry "<name>= value unit" into \a p with its checks. */
    void para(const char * name, const char * unit, PARAMETER & p, int lowKind = 0, double low = 0,
              int highKind = 0, double high = 0) const
    {
        readParameter(READ_CTX, log, 5, f, name, unit, 1, &p, lowKind, low, highKind, high);
    }
    // Several callers drop the result. Those calls move past entries such as PhaseSep that have no
    // place in MATERIAL.
    int integer(const char * name) const {
        int value = 0;
        readInts(READ_CTX, log, 5, f, name, 1, &value);
        return value;
    }
    /*! A table of the material, named after property \a code. */
    SplinePtr table(int code, const VectorSpec & x, const VectorSpec & y) const {
        // A table that cannot be read ends the conversion, so callers get a spline that is not
        // null.
        SplinePtr sp = readSpline(READ_CTX, log, ENUMS, f, mat.propName(code), x, y);
        if (!sp)
            ProjectConvertError(READ_CTX, mat.propName(code), libErr(21), f.path);
        return sp;
    }
    /*! A count of terms read under \a name, bounded to 1 .. MAX_TERMS. */
    int count(const char * name) const {
        // The result sizes the parameter vectors of modes, pore classes and Gauss terms. The check
        // therefore comes before any of them is allocated, and 0 is refused as well as 101.
        const int n = integer(name);
        if (n < 1 || n > MAX_TERMS)
            ProjectConvertError(READ_CTX, cfmt("%s.%s", m.Name.c_str(), name), libErr(10),
                                cfmt("%s=%d (1 .. %d)", name, n, MAX_TERMS));
        return n;
    }
};

/*! The saturated value of the retention models. */
double saturated(int v, const MATERIAL & m) { return v < 41 ? m.O_cap.value : m.O_eff.value; }

// Just the value 1 gives the warning. The conversion goes on, and the liquid transport then
// depends on the conductivity and diffusivity blocks.
void warnTranspCoeff(const Reader & r, int value) {
    if (value == 1)
        ProjectConvertWarning(READ_CTX,
            "Generated model for liquid water transport is not longer supported -> "
            "Please specify Water Conductivity or Water Diffusivity instead.",
            "Material name = ", r.m.Name);
}

// Maps 0 to 2, 1 to 3 and anything else to 0. SetMaterialTightness() looks at the water
// conductivity for 2 and at the water diffusivity for 3, so the two functions must agree on these
// codes.
int primSetFromLiqDrivF(int liqDrivF) {
    return liqDrivF == 0 ? 2 : (liqDrivF == 1 ? 3 : 0);
}

// Does not return, which lets the default branches of the switches end here without a result
// value.
[[noreturn]] void switchError(const MATERIAL & m, const std::string & prop, int kind, int errorText = 1) {
    ProjectConvertError(SET_CTX, nullptr, libErr(errorText), cfmt("%s.%s.Switch=%d", m.Name.c_str(), prop.c_str(), kind));
}

/*! Reads words up to one that ends with ':' (returned without it) or "}". */
int NextSubKeyWord(const std::string & ctx, Log log, InputFile & f, std::string & word) {
    // Words without a final colon are passed over, so "UNIMOD:" gives "UNIMOD" while a number or a
    // lone ":" is skipped. The result 0 stands for both "}" and the end of the file, and callers
    // cannot tell them apart.
    while (readWordBounded(ctx, log, f, word)) {
        if (word == "}")
            return 0;
        if (word.size() > 1 && word.back() == ':') {
            word.pop_back();
            return 1;
        }
    }
    return 0;
}

/*! The common pattern of the model readers: the selected kind word, "{",
    then the kinds of the block, each read by \a readKind (with the code and
    the word as written). \a afterBrace runs after "{", \a afterBlock after
    "}". 0 when the kind word cannot be read. */
int readModel(Reader & r, int prop, KeywordPtr MATERIAL::* field, const char * list,
              const std::function<void(int, const std::string &)> & readKind,
              const std::function<void()> & afterBrace = {}, const std::function<void()> & afterBlock = {})
{
    const std::string & name = r.mat.propName(prop);
    fprintMessage(r.log, "              %s\n", name);
    KeywordPtr & kind = r.m.*field;
    // The keyword already holds the list loaded by NewMaterial(), and it is moved in and out
    // again. When the word cannot be read the field is left null, which is why later code tests
    // the model keywords before using them.
    kind = readKeyWord(READ_CTX, r.log, 7, ENUMS, list, std::move(kind), 0, &r.f, name, nullptr, false, false, 1,
                       library().language);
    if (!kind)
        return 0;
    // The marks are rebuilt for this block: at first the selected kind is marked, and the loop
    // below adds each kind that has data of its own.
    for (ListNode<KeyDef> * p = kind->list->list->Head; p != nullptr; p = p->Next)
        p->Data->used = p->Data->words[0] == kind->word ? 1 : 0;
    // The first entry of the list is marked whether or not the block mentions it, so
    // AnyMatModelAvail() counts at least one after a block was read.
    kind->list->list->Head->Data->used = 1;
    kind->read = 1;
    findKeyWord(READ_CTX, r.log, 5, r.f, "{", nullptr);
    if (afterBrace)
        afterBrace();
    int current = 0;
    bool found = false;
    std::string word;
    while (NextSubKeyWord(READ_CTX, r.log, r.f, word)) {
        // Keeps the spelling of the file, because word is replaced by the current name when an old
        // word matches. readRetentionKind() needs the original to tell "UNIMOD" from the general
        // form.
        const std::string written = word;
        int code = -1;
        for (ListNode<KeyDef> * p = kind->list->list->Head; p != nullptr; p = p->Next) {
            KeyDef & def = *p->Data;
            if (def.words[0] == written || (def.hasOldWords && def.oldWords[0] == written)) {
                // The code is the position in the list plus the list's offset, the same sum that
                // modelInUse() compares with the keyword's value. Both must change together.
                code = p->Nr + kind->list->offset;
                word = def.words[0];
                def.used = 1;
            }
        }
        // An unknown word is skipped as long as no kind with a code other than 0 has been met.
        // After that it is taken for a misspelt kind and ends the conversion.
        if (code < 0) {
            if (current == 0)
                continue;
            // The valid words go to the log first, because the error call below does not come
            // back.
            logText(r.log, "Valid keywords are:\n");
            for (ListNode<KeyDef> * p = kind->list->list->Head; p != nullptr; p = p->Next)
                logText(r.log, cfmt("  %s\n", p->Data->words[0].c_str()));
            ProjectConvertError(READ_CTX,
                cfmt("%s %s\nValid keywords -> See %s-terminal window", libErr(49).c_str(), r.m.Name.c_str(),
                     "Projconv"),
                libErr(1), cfmt("%s.KeyWord=%s", name.c_str(), written.c_str()));
        }
        current = code;
        if (word == kind->word)
            found = true;
        if (current != 0)
            readKind(current, written);
    }
    // A selected kind must have its own section in the block, otherwise its parameters would be
    // missing. Value 0 is exempt, since it has nothing to read.
    if (kind->value != 0 && !found)
        ProjectConvertError(READ_CTX,
            cfmt("KeyWord %s: %s %s %s.%s", kind->word.c_str(), libMsg(2).c_str(), libMsg(11).c_str(),
                 r.m.Name.c_str(), name.c_str()),
            libErr(1), cfmt("%s= %s", name.c_str(), kind->word.c_str()));
    // Runs after the check above, so the retention curve is complete when InitMstRetC() takes its
    // reference values from it.
    if (afterBlock)
        afterBlock();
    return 1;
}

/*! Opens a block of scalar entries: log line and "{". */
void openBlock(const Reader & r, int prop) {
    fprintMessage(r.log, "              %s\n", r.mat.propName(prop));
    findKeyWord(READ_CTX, r.log, 5, r.f, "{", nullptr);
}

/*! Passes over the rest of a block up to its "}". */
void closeBlock(const Reader & r) {
    findKeyWord(READ_CTX, r.log, 6, r.f, "}", "{");
}

// --- base parameters -------------------------------------------------------

void InitStorage(Reader & r) {
    MATERIAL & m = r.m;
    openBlock(r, PROP_STORAGE);
    if (r.v <= 32) {
        r.para("rho", "kg/m3", m.Rho, 5, 0);
        r.para("ce", "J/kgK", m.CeT, 5, 0);
        // Old files write these names in another form. They are set to the present ones, so both
        // branches leave the same parameter names.
        m.Rho.name = "Rho";
        m.CeT.name = "CeT";
    }
    else {
        r.para("Rho", "kg/m3", m.Rho, 5, 0);
        r.para("CeT", "J/kgK", m.CeT, 5, 0);
    }
    r.para("Opor", "m3/m3", m.O_por, 4, 0, 2, 1);
    // These files give no saturation here, so nine tenths of the porosity stand in: Opor = 0.4
    // gives 0.36 for both values. InitMstRetC() later reads Osat into O_cap for the same versions.
    if (r.v < 16) {
        setParameter(m.O_cap, "Ocap", 0.9 * m.O_por.value, "m3/m3", nullptr);
        setParameter(m.O_eff, "Oeff", 0.9 * m.O_por.value, "m3/m3", nullptr);
    }
    else if (r.v < 28) {
        r.para("Osat", "m3/m3", m.O_cap, 5, 0, 1, r.bound());
        m.O_cap.name = "Ocap";
        // The copy takes over the name too, so the name must be set again after each such
        // assignment.
        m.O_eff = m.O_cap;
        m.O_eff.name = "Oeff";
    }
    else if (r.v <= 40) {
        r.para("Ocap", "m3/m3", m.O_cap, 5, 0, 1, r.bound());
        m.O_eff = m.O_cap;
        m.O_eff.name = "Oeff";
    }
    else {
        r.para("Oeff", "m3/m3", m.O_eff, 5, 0, 1, r.bound());
        r.para("Ocap", "m3/m3", m.O_cap, 5, 0, 1, r.bound());
    }
    // This is one of three places for LiqDrivF. Versions 16 to 18 have it in the retention block,
    // and InitPrimSet() reads it from a block of its own. The entries are read in file order, the
    // first two without being stored.
    if (r.v > 18 && r.v <= 50) {
        warnTranspCoeff(r, r.integer("TranspCoeff"));
        r.integer("PhaseSep");
        m.LiqDrivF = r.integer(r.v < 28 ? "TranspMod" : "GradMod");
    }
    m.BasParaComplete = m.Rho.given && m.CeT.given && m.O_por.given && m.O_eff.given;
    closeBlock(r);
}

void SetBasPara(MATERIAL & m) {
    // Asks for more than InitStorage() does: the vapour resistance and heat conductivity must be
    // given as well, and at least one of Keff and Aw.
    m.BasParaComplete = m.O_por.given && m.O_eff.given && m.Rho.given && m.CeT.given && m.Mew.given
                        && m.Lbd.given && (m.Keff.given || m.Aw.given);
}

void InitBasPara(Reader & r) {
    MATERIAL & m = r.m;
    openBlock(r, PROP_BASE);
    r.para("Opor", "m3/m3", m.O_por, 4, 0, 2, 1);
    if (r.v <= 40) {
        r.para("Ocap", "m3/m3", m.O_cap, 5, 0, 1, r.bound());
        m.O_eff = m.O_cap;
        m.O_eff.name = "Oeff";
    }
    else {
        r.para("Oeff", "m3/m3", m.O_eff, 0, 0, 1, r.bound());
        r.para("Ocap", "m3/m3", m.O_cap, 5, 0, 1, r.bound());
        // Oeff is not allowed to stay below Ocap. Values of 0.30 and 0.32 end with 0.32 for both,
        // which is why the comparison waits until both are read.
        if (m.O_eff.value < m.O_cap.value)
            m.O_eff.value = m.O_cap.value;
    }
    r.para("Rho", "kg/m3", m.Rho, 5, 0);
    r.para("CeT", "J/kgK", m.CeT, 5, 0);
    r.para("Mew", "/", m.Mew, 5, 0);
    r.para(r.v <= 40 ? "Kcap" : "Keff", "s", m.Keff, 4, 0);
    m.Keff.name = "Keff";
    r.para("Aw", "kg/m2s05", m.Aw, 4, 0);
    r.para("Lbd", "W/mK", m.Lbd, 4, 0);
    // Read to move past the entry; the value is not stored.
    if (r.v <= 50)
        r.integer("UseEngineering");
    // The flag looks at the given marks, so it is set after the last parameter of the block.
    SetBasPara(m);
    closeBlock(r);
}

void InitPrimSet(Reader & r) {
    openBlock(r, PROP_PRIMSET);
    if (r.v <= 50) {
        warnTranspCoeff(r, r.integer("TranspCoeff"));
        r.integer("PhaseSep");
    }
    // PrimSet is derived at once, so SetMaterialTightness() finds a matching pair even when no
    // retention block follows.
    r.m.LiqDrivF = r.integer("LiqDrivF");
    r.m.PrimSet = primSetFromLiqDrivF(r.m.LiqDrivF);
    closeBlock(r);
}

// --- moisture retention ----------------------------------------------------

const char * potentialUnit(const std::string & potential) {
    // A null result marks an unknown word and must be tested before use. prepareTables() accepts
    // the same four words, so a new potential has to be added in both places.
    if (potential == "pF") return "logcm";
    if (potential == "pG") return "logm";
    if (potential == "h") return "m";
    if (potential == "pc") return "Pa";
    return nullptr;
}

[[noreturn]] void unknownPotential(const std::string & potential) {
    ProjectConvertError(READ_CTX, "Unknown Potential", libErr(1), potential);
}

void readRetentionTables(Reader & r) {
    MATERIAL & m = r.m;
    const PhysConst & c = pc();
    // The three flags tell which tables the block holds: the derivative, Ol(f) and Ol over the
    // potential. Files of versions 35 to 48 give them, and for the others the last two tables are
    // expected.
    if (r.v < 35 || r.v >= 49) {
        m.MrcData[0] = 0;
        m.MrcData[1] = m.MrcData[2] = 1;
    }
    if (m.MrcData[0])
        m.dOlDlrSpline = r.table(PROP_DOLDLR_TABLE, { "lr", "/" }, { "dOl_dlr(lr)", "/", 4, 0.0 });
    // Without this table a single point, moisture content 0 at MINF, takes its place.
    // SetMstRetCPara() needs both splines and would otherwise do nothing for this kind.
    if (m.MrcData[1])
        m.OlfSpline = r.table(PROP_OLF_TABLE, { "f", "---" }, { "Ol(f)", "m3/m3", 5, 0.0 });
    else
        m.OlfSpline = onePointSpline(READ_CTX, r.log, r.mat.propName(PROP_OLF_TABLE), "f", c.MINF.value, "---",
                                     "Ol(f)", 0.0, "m3/m3");
    const char * unit = potentialUnit(m.Potential);
    if (unit == nullptr)
        unknownPotential(m.Potential);
    const std::string yName = "Ol(" + m.Potential + ")";
    if (m.MrcData[2]) {
        m.OlPotSpline = r.table(PROP_POT_TABLE, { m.Potential.c_str(), unit }, { yName.c_str(), "m3/m3", 5, 0.0 });
    }
    else {
        // the capillary saturation expressed in the table's own potential
        const double x = m.Potential == "pF" ? c.CAPPF.value : m.Potential == "pG" ? c.CAPPG.value
                       : m.Potential == "h" ? c.CAPH.value : c.CAPP.value;
        m.OlPotSpline = onePointSpline(READ_CTX, r.log, r.mat.propName(PROP_POT_TABLE), m.Potential, x, unit, yName,
                                       saturated(r.v, m), "m3/m3");
    }
    // Called here because readRetentionKind() returns early for the tables and does not reach its
    // own call.
    SetMstRetCPara(r.v, m, 1);
    // Both splines exist by now, either read or made from one point, so the flags are set to the
    // state of a material with both tables.
    m.MrcData[0] = 0;
    m.MrcData[1] = m.MrcData[2] = 1;
}

void readRetentionKind(Reader & r, int kind, const std::string & written) {
    MATERIAL & m = r.m;
    // A saturation that was not given leaves 1 as the limit, so the check does not compare with an
    // unset value.
    const double oCapBound = m.O_cap.given ? m.O_cap.value : 1.0;
    const double oEffBound = m.O_eff.given ? m.O_eff.value : 1.0;
    switch (kind) {
    case 1:
        readRetentionTables(r);
        return;
    case 2:
        r.para("fhyg", "---", m.f_hyg, 5, 0, 1, 1);
        // Before version 9 this value stands at the top of the block, and InitMstRetC() has
        // already read it there.
        if (r.v >= 41)
            r.para("Ohyg", "m3/m3", m.O_hyg, 5, 0, 1, oEffBound);
        else if (r.v >= 9)
            r.para("Ohyg", "m3/m3", m.O_hyg, 5, 0, 1, oCapBound);
        break;
    case 3:
        // The one-mode form has no count, weight or residual content. It is stored as the general
        // form with N = 1, k1 = 1 and Ores = 0, and its entries "a" and "n" are renamed a1 and n1,
        // so later code handles a single layout.
        if (written == "UNIMOD") {
            m.NMod = 1;
            setParameter(m.O_res, "Ores", 0.0, "m3/m3", nullptr);
            m.ModK.assign(1, PARAMETER());
            m.ModA.assign(1, PARAMETER());
            m.ModN.assign(1, PARAMETER());
            setParameter(m.ModK[0], "k1", 1.0, "/", nullptr);
            r.para("a", "1/m", m.ModA[0], 5, 0);
            r.para("n", "/", m.ModN[0], 5, 1);
            m.ModA[0].name = "a1";
            m.ModN[0].name = "n1";
        }
        else {
            if (r.v >= 41)
                r.para("Ores", "m3/m3", m.O_res, 4, 0, 1, oEffBound);
            else if (r.v >= 16)
                r.para("Ores", "m3/m3", m.O_res, 4, 0, 1, oCapBound);
            else
                setParameter(m.O_res, "Ores", 0.0, "m3/m3", nullptr);
            m.NMod = r.count("N");
            m.ModK.assign(static_cast<std::size_t>(m.NMod), PARAMETER());
            m.ModA.assign(static_cast<std::size_t>(m.NMod), PARAMETER());
            m.ModN.assign(static_cast<std::size_t>(m.NMod), PARAMETER());
            double sum = 0;
            for (int i = 0; i < m.NMod; ++i) {
                r.para(cfmt("k%1d", i + 1).c_str(), "/", m.ModK[i], 4, 0, 2, 1);
                r.para(cfmt("a%1d", i + 1).c_str(), "1/m", m.ModA[i], 5, 0);
                r.para(cfmt("n%1d", i + 1).c_str(), "/", m.ModN[i], 5, 1);
                sum += m.ModK[i].value;
            }
            // The weights must add up to 1 almost exactly: 0.3 and 0.7 pass, while three times
            // 0.33 gives 0.99 and ends the conversion.
            if (std::fabs(sum - 1) > 1e-10)
                ProjectConvertError(READ_CTX, nullptr, libErr(1), cfmt("Sum k[i] %s = 1", libMsg(1).c_str()));
        }
        break;
    case 4: {
        m.NPoreCl = r.count("N");
        // The classes must fill the saturated content. With O = 0.3, classes of 0.1 and 0.2 pass.
        // O depends on the version, so the basic parameters must be read before this block.
        const double O = saturated(r.v, m);
        m.PoreClOl.assign(static_cast<std::size_t>(m.NPoreCl), PARAMETER());
        m.PoreClR.assign(static_cast<std::size_t>(m.NPoreCl), PARAMETER());
        double sum = 0;
        for (int i = 0; i < m.NPoreCl; ++i) {
            r.para(cfmt("Ol%1d", i + 1).c_str(), "m3/m3", m.PoreClOl[i], 5, 0, 2, O);
            r.para(cfmt("R%1d", i + 1).c_str(), "m", m.PoreClR[i], 5, 0);
            sum += m.PoreClOl[i].value;
        }
        if (std::fabs(sum - O) > 1e-10)
            ProjectConvertError(READ_CTX, nullptr, libErr(1),
                                cfmt("Sum Ol[i] %s = Oeff (Oeff=%lf m3/m3)", libMsg(1).c_str(), O));
        break;
    }
    case 5: {
        m.NGauss = r.count("N");
        m.GaussW.assign(static_cast<std::size_t>(m.NGauss), PARAMETER());
        m.GaussR.assign(static_cast<std::size_t>(m.NGauss), PARAMETER());
        m.GaussS.assign(static_cast<std::size_t>(m.NGauss), PARAMETER());
        double sum = 0;
        for (int i = 0; i < m.NGauss; ++i) {
            // Older files give each term as a moisture content, which is divided by Ocap to get a
            // weight. O1 = 0.12 with Ocap = 0.30 becomes W1 = 0.4. Ocap must be known and not 0 at
            // this point.
            if (r.v < 38) {
                r.para(cfmt("O%1d", i + 1).c_str(), "/", m.GaussW[i], 5, 0, 2, 1);
                m.GaussW[i].name = cfmt("W%1d", i + 1);
                m.GaussW[i].value /= m.O_cap.value;
            }
            else
                r.para(cfmt("W%1d", i + 1).c_str(), "/", m.GaussW[i], 5, 0, 2, 1);
            r.para(cfmt("R%1d", i + 1).c_str(), "m", m.GaussR[i], 5, 0);
            r.para(cfmt("S%1d", i + 1).c_str(), "/", m.GaussS[i], 5, 0);
            sum += m.GaussW[i].value;
        }
        // The tolerance is wider than for the modes and pore classes: a sum of 0.999995 still
        // passes here.
        if (std::fabs(1 - sum) > 0.00001)
            ProjectConvertError(READ_CTX, nullptr, libErr(1),
                                cfmt("Sum W[i] %s = 1 in Gauss function, but is %f ", libMsg(1).c_str(), sum));
        break;
    }
    default:
        break;
    }
    // Derives the values of this kind as soon as its entries are complete, also for kinds that the
    // file describes but does not select.
    SetMstRetCPara(r.v, m, kind);
}

void InitMstRetC(Reader & r) {
    MATERIAL & m = r.m;
    // Reads what stands between "{" and the first kind. The order of the tests follows the order
    // of the entries in the file, so they must not be exchanged.
    auto afterBrace = [&]() {
        if (r.v < 16) {
            r.para("Osat", "m3/m3", m.O_cap, 5, 0, 1, r.bound());
            m.O_cap.name = "Ocap";
        }
        // Osat was read just before for these versions and serves as the upper limit.
        if (r.v < 9)
            r.para("Ohyg", "m3/m3", m.O_hyg, 5, 0, 1, m.O_cap.given ? m.O_cap.value : 1.0);
        // Up to version 5 the potential is fixed, from 6 to 22 it is an index into four names, and
        // from 23 on it is a word. The index is checked before it is used on the array.
        if (r.v < 6)
            m.Potential = "pF";
        else if (r.v < 23) {
            static const char * const potentials[] = { "pF", "pG", "h", "pc" };
            const int p = r.integer("Potential");
            if (p < 0 || p > 3)
                ProjectConvertError(READ_CTX, "Unknown Potential", libErr(1),
                                    cfmt("Potential=%d (must be 0-3)", p));
            m.Potential = potentials[p];
        }
        m.DrawingPot = m.Potential;
        if (r.v >= 23) {
            // Sets a value first, so that neither name is empty if an entry leaves its variable
            // unchanged.
            m.Potential = m.DrawingPot = "pF";
            readWords(READ_CTX, r.log, 5, r.f, "Potential", 1, &m.Potential);
            readWords(READ_CTX, r.log, 5, r.f, "DrawingPot", 1, &m.DrawingPot);
            if (r.v >= 35 && r.v < 49)
                readInts(READ_CTX, r.log, 5, r.f, "mrcData", 3, m.MrcData);
        }
        // For these files PrimSet comes from the moisture handling keyword in ReadMaterial(), so
        // the mapping runs the other way round: 2 gives 0 and 3 gives 1. The -1 for 0 leads back
        // to 0 in primSetFromLiqDrivF().
        if (r.v < 16) {
            switch (m.PrimSet) {
            case 0: m.LiqDrivF = -1; break;
            case 2: m.LiqDrivF = 0; break;
            case 3: m.LiqDrivF = 1; break;
            case 1: ProjectConvertError(READ_CTX, "Moisture Conductivity is not supported", libErr(1), m.Potential);
            case 4: ProjectConvertError(READ_CTX, "Pore Model is not supported", libErr(1), m.Potential);
            default: break;
            }
        }
        else if (r.v < 19) {
            warnTranspCoeff(r, r.integer("TranspCoeff"));
            r.integer("PhaseSep");
            m.LiqDrivF = r.integer("TranspMod");
        }
        // Kind -1 sets the slope above saturation and PrimSet. It must come after LiqDrivF is
        // known and before the kinds are read, since they evaluate the finished curve.
        SetMstRetCPara(r.v, m, -1);
    };
    // The reference values are taken after the whole block, when all kinds are read and the
    // selected kind is back in MstRetC.
    readModel(r, PROP_MSTRETC, &MATERIAL::MstRetC, "MstRetCTypes",
              [&](int kind, const std::string & written) { readRetentionKind(r, kind, written); },
              afterBrace, [&]() { SetHygroscopicRefs(m, r.overhygric); });
}

// --- liquid and vapour transport -------------------------------------------

const double KL_PER_KL_MPS = 0.10193679918450560136;

void readWatCondKind(Reader & r, int kind) {
    MATERIAL & m = r.m;
    // Before version 18 the header of the second vector decides its unit, so the spline is put
    // together by hand instead of through table().
    if (kind == 1 && r.v < 18) {
        SplinePtr sp = allocSpline(READ_CTX, r.log, r.mat.propName(PROP_WATCOND));
        sp->Type = readKeyWord(READ_CTX, r.log, 7, ENUMS, "SplineTypes", nullptr, 5, &r.f, "SplineType", nullptr,
                               false, false, NUM_LANGUAGES, library().language);
        if (sp->Type->value < 0)
            sp->Type->value = 0;
        sp->SrcX = readVector(READ_CTX, r.log, 5, r.f, "Ol", 0, nullptr, "m3/m3", 4, 0.0, 3,
                              m.O_cap.value);
        std::string form;
        // The case of the first letter matters: "Kl(Ol)=" holds seconds and "kl(Ol)=" metres per
        // second. The word is taken from the file here, and the vector is then read from behind
        // it.
        readWords(READ_CTX, r.log, 0, r.f, std::string(), 1, &form);
        if (form == "Kl(Ol)=")
            sp->SrcY = readVector(READ_CTX, r.log, 0, r.f, "Kl(Ol)", 0, nullptr, "s", 4, 0.0, 5, 0.0);
        else if (form == "kl(Ol)=") {
            sp->SrcY = readVector(READ_CTX, r.log, 0, r.f, "kl(Ol)", 0, nullptr, "m/s", 4, 0.0, 5, 0.0);
            // The factor equals 1 / 9.81, so 1e-6 m/s becomes about 1.02e-7 s. Name and unit
            // change along with the numbers, and the rest of the code sees one form.
            mapVector(READ_CTX, r.log, [](double x, double, double) { return x * KL_PER_KL_MPS; }, 0, 0,
                      *sp->SrcY, "Kl(Ol)", "s");
        }
        else
            ProjectConvertError(READ_CTX, cfmt("%s\nkl(Ol)= (m/s)  Kl(Ol)= (s)", libMsg(96).c_str()), libErr(49),
                                cfmt("%s: %s", m.Name.c_str(), form.c_str()));
        m.KlSpline = std::move(sp);
    }
    else if (kind == 1)
        m.KlSpline = r.table(PROP_WATCOND, { "Ol", "m3/m3" }, { "Kl(Ol)", "s", 4, 0.0, 5, 0.0 });
    else if (kind == 2 && r.v > 40)
        m.KlSpline2 = r.table(PROP_WATCOND, { "Ol", "m3/m3" }, { "Kl(Ol)", "s", 4, 0.0, 5, 0.0 });
    // For the second kind in versions up to 40 no table was read, and this call then ends the
    // conversion with the missing-table error.
    SetWatCondPara(r.mat, m, kind);
}

// Opened for appending, so the lines of several materials collect in one file, and a later
// conversion into the same directory adds to it. Binary mode keeps the line ends as written.
void appendMatErrLog(const std::string & directory, const std::string & line) {
    std::string path = joinPath(directory, MAT_ERR_LOG);
    replaceChar(path, '\\', '/');
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line;   // a failure to write the report is not reported
}

void readWatDiffKind(Reader & r, int kind) {
    MATERIAL & m = r.m;
    const PhysConst & c = pc();
    if (kind == 1)
        m.DlSpline = r.table(PROP_WATDIFF, { "Ol", "m3/m3" }, { "Dl(Ol)", "m2/s", 4, 0.0, 5, 0.0 });
    else if (kind == 2 && r.v <= 30) {
        r.para("kDlhyg", "/", m.Dl_k1, 5, 0);
        r.para("kDlcap", "/", m.Dl_k2, 5, 0);
        r.para("shift", "/", m.Dl_sh, 4, 0, 2, 1);
        m.Dl_k1.name = "k1";
        m.Dl_k2.name = "k2";
        m.Dl_sh.name = "sh";
        // Evaluates the retention curve, so the retention block must have been read before this
        // one.
        setParameter(m.Dl_Olim, "Olim", Ol_f(m, c.HYGF.value, c.TREF.value), "m3/m3", nullptr);
        r.para("Dlsat", "m2/s", m.Dl_cap, 4, 0);
        m.Dl_cap.name = "Dlcap";
        const double k2 = m.Dl_k2.value;
        // Takes Aw from the diffusivity at saturation. With a water density of 1000, Ocap = 0.3,
        // Dlcap = 1e-6 and k2 = 1, the root is 0.001 and Aw becomes 0.3.
        setParameter(m.Aw, "Aw", c.RHOW.value * m.O_cap.value * std::sqrt(2 * m.Dl_cap.value * k2 / (k2 + 1)),
                     "kg/m2s05", nullptr);
    }
    else if (kind == 2 && r.v <= 46) {
        r.para("k1", "/", m.Dl_k1, 5, 0);
        r.para("k2", "/", m.Dl_k2, 5, 0);
        r.para("sh", "/", m.Dl_sh, 4, 0, 2, 1);
        const PARAMETER & limit = r.v < 41 ? m.O_cap : m.O_eff;
        r.para("Olim", "m3/m3", m.Dl_Olim, 4, 0, 1, limit.given ? limit.value : 1.0);
        r.para("Dlcap", "m2/s", m.Dl_cap, 4, 0);
        const double k2 = m.Dl_k2.value;
        const double awNew = std::sqrt(2 * m.Dl_cap.value * k2 / (k2 + 1)) * c.RHOW.value * m.O_cap.value;
        // The value that fits the diffusivity wins over a given Aw. A change of more than a tenth
        // is also reported: 0.30 to 0.36 is logged, 0.30 to 0.32 is replaced without a message.
        if (!m.Aw.given)
            setParameter(m.Aw, "Aw", awNew, "kg/m2s05", nullptr);
        else if (m.Aw.value != awNew) {
            if (std::fabs((awNew - m.Aw.value) / m.Aw.value) > 0.1) {
                ProjectConvertWarning(READ_CTX, "Parameter from WatDiff (STAND) differs from Aw (" + m.Name + ")",
                                      "Aw will be corrected", std::string("Changes written in \"") + MAT_ERR_LOG + "\"");
                std::ostringstream line;
                // The classic locale writes a decimal point and no digit grouping, whatever locale
                // the program has set.
                line.imbue(std::locale::classic());
                line << "Material: " << m.Name << ":  Aw_old= " << m.Aw.value << " -> Aw_new= " << awNew << "\n";
                appendMatErrLog(r.mat.ProjectDirectory, line.str());
            }
            m.Aw.value = awNew;
        }
    }
    else if (kind == 2) {
        // From version 47 on the block gives k2 and the other shape values are constants. The
        // direction is reversed: Dlcap follows from Aw, so Aw = 0.3, Ocap = 0.3 and k2 = 1 give
        // 1e-6.
        r.para("k2", "/", m.Dl_k2, 5, 0);
        setParameter(m.Dl_k1, "k1", 2.0, "/", nullptr);
        setParameter(m.Dl_sh, "sh", 0.5, "/", nullptr);
        setParameter(m.Dl_Olim, "Olim", Ol_f(m, 0.93, c.TREF.value), "m3/m3", nullptr);
        const double k2 = m.Dl_k2.value, ocap = m.O_cap.value;
        // k2 and Ocap stand in the divisor, so both must be above 0. Otherwise Dlcap becomes 0,
        // and SetWatDiffPara() then sets the model of this material to 0.
        if (m.Aw.given && k2 > 0 && ocap > 0)
            setParameter(m.Dl_cap, "Dlcap", m.Aw.value * m.Aw.value * (k2 + 1) / (2 * k2 * ocap * ocap * 1000000),
                         "m2/s", nullptr);
        else {
            ProjectConvertWarning(READ_CTX, "Aw is not valid for (" + m.Name + ")", "Aw is set to 0.0", "");
            setParameter(m.Dl_cap, "Dlcap", 0.0, "m2/s", nullptr);
        }
    }
    SetWatDiffPara(r.v, r.mat, m, kind);
}

void readVapDiffKind(Reader & r, int kind) {
    MATERIAL & m = r.m;
    // The upper limit for Otran follows the version, like saturated(), but falls back to 1 when
    // the value was not given.
    const double tranBound = (r.v < 41 ? m.O_cap : m.O_eff).given ? (r.v < 41 ? m.O_cap : m.O_eff).value : 1.0;
    switch (kind) {
    case 1:
        m.DvnSpline = r.table(PROP_VAPDIFF, { "Ol", "m3/m3" }, { "Dvn(Ol)", "m2/s", 4, 0.0, 5, 0.0 });
        break;
    case 2:
    case 3:
        // Later versions have no resistance factor in this block, so Mew must come from the basic
        // parameters read by InitBasPara().
        if (r.v <= 34) {
            r.para(r.v < 22 ? "my" : "myDry", "/", m.Mew, 5, 0);
            m.Mew.name = "Mew";
        }
        break;
    case 5:
        if (r.v > 34)
            m.MewSpline = r.table(PROP_VAPDIFF, { "f", "---" }, { "Mew(f)", "/", 5, 0.0, 5, 0.0 });
        else {
            m.MewSpline = r.table(PROP_VAPDIFF, { "f", "---" }, { "my(f)", "/", 5, 0.0, 5, 0.0 });
            m.MewSpline->SrcY->Name = "Mew(f)";
        }
        break;
    case 6:
        // DvPara tells which of four linked values the file gives: 0 for ftran, 1 for Otran, 2 for
        // p and 3 for pdf(Otran). Files before version 37 have no such entry, so the code is set
        // to match what was read or assumed, and SetVapDiffPara() finds the other three.
        if (r.v < 22) {
            r.para("my", "/", m.Mew, 5, 0);
            setParameter(m.O_tran, "Otran", Ol_f(m, 0.95, pc().TREF.value), "m3/m3", nullptr);
            m.DvPara = 1;
        }
        else if (r.v <= 27) {
            r.para("myDry", "/", m.Mew, 5, 0);
            r.para("Ocrit", "m3/m3", m.O_tran, 4, 0, 1, m.O_cap.given ? m.O_cap.value : 1.0);
            m.O_tran.name = "Otran";
            m.DvPara = 1;
        }
        else if (r.v <= 33) {
            r.para("my", "/", m.Mew, 5, 0);
            r.para("Otran", "m3/m3", m.O_tran, 4, 0, 1, m.O_cap.given ? m.O_cap.value : 1.0);
            m.DvPara = 1;
        }
        else if (r.v <= 36) {
            if (r.v == 34)
                r.para("my", "/", m.Mew, 5, 0);
            // Versions 34 to 36 give no transition value. One half is assumed for pdf(Otran), and
            // code 3 makes SetVapDiffPara() search the moisture content that belongs to it.
            setParameter(m.pdf_tran, "pdf(Otran)", 0.5, "/", nullptr);
            m.DvPara = 3;
        }
        else {
            m.DvPara = r.integer("DvPara");
            switch (m.DvPara) {
            case 0: r.para("ftran", "---", m.f_tran, 5, 0, 1, 1); break;
            case 1: r.para("Otran", "m3/m3", m.O_tran, 5, 0, 1, tranBound); break;
            case 2: r.para("p", "/", m.p_tran, 5, 0); break;
            case 3: r.para("pdf(Otran)", "/", m.pdf_tran, 5, 0, 1, 1); break;
            default: break;
            }
        }
        m.Mew.name = "Mew";
        break;
    default:
        break;
    }
    SetVapDiffPara(r.v, r.mat, m, kind);
}

// --- air, salt and heat transport ------------------------------------------

void readAirPermKind(Reader & r, int kind) {
    MATERIAL & m = r.m;
    if (kind == 1) {
        m.KgSpline = r.table(PROP_AIRPERM, { "Ol", "m3/m3" }, { "Kg(Ol)", "s", 4, 0.0, 4, 0.0 });
        // These files lack the three entries, so fixed values are set in their place and nothing
        // is read.
        if (r.v < 16) {
            m.TakeDPFact = 0;
            setParameter(m.Kgka, "Kgka", 8e-17, "/", nullptr);
            setParameter(m.Kga, "Kga", 6e-17, "Pa", nullptr);
        }
        else {
            m.TakeDPFact = r.integer("TakeDPFact");
            r.para("Kgka", "/", m.Kgka, 4, 0);
            r.para("Kga", "Pa", m.Kga, 4, 0);
        }
    }
    else if (kind == 2)
        r.para("KgDry", "s", m.KgDry, 4, 0);
    SetAirPermPara(r.mat, m, kind);
}

// For tables that are used as they stand: the source vectors stay unchanged, and the working
// copies are what gets set up. Liquid transport tables go through workingFromZero() instead.
void setUpTable(const std::string & ctx, SPLINE & sp) {
    copyToWorking(ctx, nullptr, sp);
    setupSpline(ctx, nullptr, 0, &sp);
}

void readSalTortKind(Reader & r, int kind) {
    MATERIAL & m = r.m;
    // Salt models have no Set...Para() function, so the table is set up here, and unknown kinds
    // are refused here as well.
    if (kind == 1) {
        m.TsSpline = r.table(PROP_SALTORT, { "Ol", "m3/m3" }, { "Ts(Ol)", "/", 4, 0.0, 2, 1.0 });
        setUpTable(SET_CTX, *m.TsSpline);
    }
    else if (kind == 2)
        r.para("tau", "/", m.tau, 5, 0);
    else if (kind == 3) {
        r.para("tau", "/", m.tau, 5, 0);
        r.para("n", "/", m.n_tort);
    }
    else
        switchError(m, r.mat.propName(PROP_SALTORT), kind);
}

void readSaltTableKind(Reader & r, int prop, int kind, SplinePtr & table, PARAMETER & constant, const char * yName,
                       const char * name, const char * unit)
{
    // One reader serves both the diffusion and the dispersion block, as the two differ in names,
    // unit and target fields. Kind 1 fills the table and kind 2 the constant; the other stays as
    // it was.
    if (kind == 1) {
        table = r.table(prop, { "Ol", "m3/m3" }, { yName, unit, 4, 0.0, 5, 0.0 });
        setUpTable(SET_CTX, *table);
    }
    else if (kind == 2)
        r.para(name, unit, constant, 4, 0);
    else
        switchError(r.m, r.mat.propName(prop), kind);
}

void readTheCondKind(Reader & r, int kind) {
    MATERIAL & m = r.m;
    const bool old = r.v < 22;
    // Up to version 34 the dry conductivity stands at the top of each of these sections and is
    // read before their own entries. Later files leave it to the basic parameters.
    if (kind >= 2 && kind <= 7 && r.v <= 34) {
        r.para(old ? "lbdD" : "lbdDry", "W/mK", m.Lbd, 4, 0);
        m.Lbd.name = "Lbd";
    }
    switch (kind) {
    case 1:
        m.LbdSpline = r.table(PROP_THECOND, { "Ol", "m3/m3" }, { "lbd(Ol)", "W/mK", 4, 0.0, 5, 0.0 });
        break;
    case 2:
        return;
    case 3:
        r.para(old ? "lbdT" : "klbdT", "W/mK2", m.klbdT, 4, 0);
        // Set after both spellings, so the record has the same parameter name for all versions.
        // The cases below do this for the same reason.
        m.klbdT.name = "klbdT";
        break;
    case 4:
        r.para(old ? "lbdM" : "klbdM", "W/mK", m.klbdM, 4, 0);
        m.klbdM.name = "klbdM";
        break;
    case 5:
        r.para("klbdT", "W/mK2", m.klbdT, 4, 0);
        r.para("klbdM", "W/mK", m.klbdM, 4, 0);
        break;
    case 6:
        r.para(old ? "lbdS" : "lbdSat", "W/mK", m.lbdSat, 4, 0);
        r.para(old ? "klbd" : "klbdP", "/", m.klbdP, 4, 0);
        m.lbdSat.name = "lbdSat";
        m.klbdP.name = "klbdP";
        break;
    case 7:
        r.para(old ? "lbdS" : "lbdSol", "W/mK", m.lbdSol, 4, 0);
        r.para(old ? "lbdG" : "lbdGas", "W/mK", m.lbdGas, 4, 0);
        m.lbdSol.name = "lbdSol";
        m.lbdGas.name = "lbdGas";
        break;
    default:
        break;
    }
    SetTheCondPara(r.v, r.mat, m, kind);
}

// --- comment, old network model, unknown properties ------------------------

void InitComment(Reader & r) {
    MATERIAL & m = r.m;
    openBlock(r, PROP_COMMENT);
    m.Comment.clear();
    std::string text;
    bool failed = false;
    std::size_t total = 0;
    // At most 50 lines and about 10000 characters are kept, which bounds the work on a comment
    // that is not closed.
    while (m.Comment.size() < 50) {
        std::string line;
        int c = EOF;
        bool closed = false;
        while ((c = r.f.get()) != EOF) {
            ++total;
            if (c == '\n' || c == '\r') {
                line += '\n';
                break;
            }
            line += static_cast<char>(c);
            if (c == '}') {
                closed = true;
                break;
            }
            if (total >= 10000)
                break;
        }
        text += line;
        // The line with the closing brace is not stored, so words in front of "}" on that line are
        // dropped. The brace has been consumed, and closeBlock() must not run again.
        if (closed)
            return;
        // "END" inside the comment stops the collection too, as a sign that the brace may be
        // missing. The search is for the letters, so a word like "EXTENDED" has the same effect.
        if (c == EOF || total >= 10000 || text.find("END") != std::string::npos) {
            failed = true;
            break;
        }
        // Drops empty lines at the start; those between lines of text are kept as empty strings.
        if (m.Comment.empty() && (line.empty() || line == "\n"))
            continue;
        const std::size_t nl = line.find('\n');
        if (nl != std::string::npos)
            line.erase(nl);
        m.Comment.push_back(line);
    }
    (void)failed;
    closeBlock(r);
}

void readOldNetworkModel(Reader & r) {
    MATERIAL & m = r.m;
    // Up to version 50 the block starts with a model keyword, and before version 35 it also holds
    // Mew and Keff under old names. The loop at the end passes over whatever follows, up to the
    // closing brace.
    if (r.v <= 50) {
        m.NetwMod = readKeyWord(READ_CTX, r.log, 7, ENUMS, "NetwModTypes", std::move(m.NetwMod), 0, &r.f,
                                r.mat.propName(PROP_NETWMOD), nullptr, false, false, 1, library().language);
        findKeyWord(READ_CTX, r.log, 5, r.f, "{", nullptr);
        if (r.v < 35) {
            r.para("myDry", "/", m.Mew, 5, 0);
            r.para("Kcsat", "s", m.Keff, 5, 0);
            m.Mew.name = "Mew";
            m.Keff.name = "Keff";
        }
    }
    std::string word;
    while (NextSubKeyWord(READ_CTX, r.log, r.f, word)) {
    }
}

void skipProperty(Reader & r, const std::string & word) {
    if (word != "SalRetC" && word != "SalzRetC") {
        // A word with "=" is an entry where a property name should stand, so there is no block to
        // step over and the conversion ends.
        if (word.find('=') != std::string::npos)
            ProjectConvertError(READ_CTX, cfmt("%s is not an allowed material property\n", word.c_str()), libErr(20),
                                word);
        ProjectConvertWarning(READ_CTX, cfmt("%s is an unknown material property\n", word.c_str()), libErr(1), word);
    }
    // Goes to the opening brace first and then to the closing one, so reading resumes at the next
    // property. SalRetC and SalzRetC take this way without a warning.
    findKeyWord(READ_CTX, r.log, 6, r.f, "{", "}");
    findKeyWord(READ_CTX, r.log, 6, r.f, "}", "{");
}

/*! Reads the properties between "BEGIN" and the end of the list. */
void readProperties(Reader & r) {
    MATERIAL & m = r.m;
    // The blocks are handled in the order of the file and nothing is sorted. Since later blocks
    // use values of earlier ones, the file must give the basic parameters and the retention curve
    // before the models built on them.
    for (;;) {
        KeywordPtr prop = readKeyWord(READ_CTX, r.log, 7, ENUMS, "MatProps", nullptr, 0, &r.f, "MatProp", nullptr,
                                      false, true, NUM_LANGUAGES, library().language);
        if (!prop) {
            // The old program closed every property list with "END"; one
            // that runs into the end of the file was cut short, and the
            // properties that followed are missing from the material.
            if (std::string(r.f.rest()).find_first_not_of(" \t\r\n") == std::string::npos)
                ProjectConvertWarning(READ_CTX, "Material '" + m.Name + "' of '" + r.f.path +
                                      "' reaches the end of the file without END",
                                      "The file may be cut short: check the properties of the converted material.",
                                      nullptr);
            return;
        }
        switch (prop->value) {
        case PROP_END: return;
        case PROP_STORAGE: InitStorage(r); break;
        case PROP_BASE: InitBasPara(r); break;
        case PROP_PRIMSET: InitPrimSet(r); break;
        case PROP_MSTRETC: InitMstRetC(r); break;
        case PROP_NETWMOD: readOldNetworkModel(r); break;
        case PROP_WATCOND:
            readModel(r, PROP_WATCOND, &MATERIAL::WatCond, "WatCondTypes",
                      [&](int k, const std::string &) { readWatCondKind(r, k); });
            break;
        case PROP_WATDIFF:
            readModel(r, PROP_WATDIFF, &MATERIAL::WatDiff, "WatDiffTypes",
                      [&](int k, const std::string &) { readWatDiffKind(r, k); });
            break;
        case PROP_VAPDIFF:
            readModel(r, PROP_VAPDIFF, &MATERIAL::VapDiff, "VapDiffTypes",
                      [&](int k, const std::string &) { readVapDiffKind(r, k); });
            break;
        case PROP_AIRPERM:
            readModel(r, PROP_AIRPERM, &MATERIAL::AirPerm, "AirPermTypes",
                      [&](int k, const std::string &) { readAirPermKind(r, k); });
            break;
        case PROP_SALTORT:
            readModel(r, PROP_SALTORT, &MATERIAL::SalTort, "SalTortTypes",
                      [&](int k, const std::string &) { readSalTortKind(r, k); });
            break;
        case PROP_SALDIFP:
            readModel(r, PROP_SALDIFP, &MATERIAL::SalDifP, "SalDifPTypes", [&](int k, const std::string &) {
                readSaltTableKind(r, PROP_SALDIFP, k, m.DspSpline, m.Dsp, "Dsp(Ol)", "Dsp", "m2/s");
            });
            break;
        case PROP_SALDISP:
            readModel(r, PROP_SALDISP, &MATERIAL::SalDisp, "SalDispTypes", [&](int k, const std::string &) {
                readSaltTableKind(r, PROP_SALDISP, k, m.DsdSpline, m.Dsd, "Dsd(Ol)", "Dsd", "kg/m2");
            });
            break;
        case PROP_THECOND:
            readModel(r, PROP_THECOND, &MATERIAL::TheCond, "TheCondTypes",
                      [&](int k, const std::string &) { readTheCondKind(r, k); });
            break;
        case PROP_COMMENT: InitComment(r); break;
        default: skipProperty(r, prop->word); break;
        }
    }
}

/*! Reads the next material of the file; false when no further header follows. */
bool ReadMaterial(Log log, InputFile & f, ProjectData & pd, const MAT & mat, MATERIAL & m, int number) {
    const ENVIRE & env = *HandleEnvire(READ_CTX, &pd, 0, nullptr, 3);
    const int v = partVersion(pd, PART_MAT);
    Keys headers;
    // The header carries the material number, so a search word K gives "[K3]" for the third
    // material. All spellings are offered in one search.
    for (const std::string & word : env.searchKeys(SEARCH_MATERIAL))
        headers.push_back(cfmt("[%s%d]", word.c_str(), number));
    // The materials must be numbered without a gap: the first number not found ends the loop in
    // InitMaterials().
    if (!findKeyWordM(READ_CTX, log, 2, f, library().language, headers, nullptr))
        return false;
    if (v > 34) {
        readLine(READ_CTX, log, 5, f, "Category", m.Category, nullptr);
        readLine(READ_CTX, log, 5, f, "Source", m.Source, nullptr);
        readLine(READ_CTX, log, 5, f, "Name", m.Name, nullptr);
        if (v > 50) {
            readLine(READ_CTX, log, 5, f, "German_Name", m.German_Name, nullptr);
            readLine(READ_CTX, log, 5, f, "Producer", m.Producer, nullptr);
        }
        readLine(READ_CTX, log, 5, f, "ProdID", m.ProdID, nullptr);
    }
    else
        readLineM(READ_CTX, log, 5, f, library().language, env.searchKeys(SEARCH_MATERIAL_NAME), m.Name, nullptr);
    fprintMessage(log, "        ... %s\n", m.Name);
    if (v < 16) {
        KeywordPtr handling = readKeyWordM(READ_CTX, log, 7, ENUMS, "MstHandlingTypes", nullptr, 6, &f,
                                           env.searchKeys(SEARCH_MOISTURE_HANDLING), nullptr, false, false, 1, 0);
        m.PrimSet = handling ? handling->value : 0;
    }
    if (findWord(f, "BEGIN", "END")) {
        // The INIT record may be absent, and both switches are then 0. To have an effect it must
        // be loaded before the materials.
        const INIT * init = pd.init.get();
        // Must be set before the properties are read, because SetMstRetCPara() uses it to choose
        // the saturation for OverCapSlope.
        m.RetentionProc = init != nullptr ? init->RetentionProc : 0;
        Reader r{ log, f, v, mat, m, init != nullptr ? init->OverhygricCalc : 0 };
        readProperties(r);
    }
    // Comes last, because the Set...Para() functions may still set a model to 0 when its
    // parameters are not usable.
    SetMaterialTightness(m);
    return true;
}

/*! The duplicate-name rule: the name of the first earlier material with
    the same name, followed by its count, made unique. */
void makeNameUnique(List<MATERIAL> & list, MATERIAL & m) {
    // The new material must not be in the list yet, or it would be compared with itself.
    // InitMaterials() therefore calls this function before makeNode().
    auto taken = [&](const std::string & name) {
        for (ListNode<MATERIAL> * p = list.Head; p != nullptr; p = p->Next)
            if (p->Data->Name == name)
                return true;
        return false;
    };
    for (ListNode<MATERIAL> * p = list.Head; p != nullptr; p = p->Next) {
        MATERIAL & first = *p->Data;
        if (first.Name != m.Name)
            continue;
        // a generated name is checked again until no material holds it
        std::string name;
        // The count is kept in the first holder of the name, so the search goes on where it
        // stopped. Counting from 0, three materials "Brick" become "Brick", "Brick1" and "Brick2",
        // and a number already in use is passed over.
        do
            name = cfmt("%s%d", first.Name.c_str(), ++first.NameCount);
        while (taken(name));
        m.Name = name;
        return;
    }
}

} // namespace

// The language is looked up at each call. The reference points into this MAT and is valid as long
// as its names are not changed.
const std::string & MAT::propName(int code) const {
    return PropNames[code].names[library().language];
}

// Returns the number of marked kinds, not just yes or no. A null key or a key without a list gives
// 0.
int AnyMatModelAvail(const KEYWORD * key) {
    if (key == nullptr || !key->list || !key->list->list)
        return 0;
    int n = 0;
    for (const ListNode<KeyDef> * p = key->list->list->Head; p != nullptr; p = p->Next)
        n += p->Data->used ? 1 : 0;
    return n;
}

// Looks up the value the key has now. When a Set...Para() function has changed the model after
// reading, the answer is for the changed value and not for the word in the file.
bool modelInUse(const KEYWORD * key) {
    if (key == nullptr || !key->read || !key->list || !key->list->list)
        return false;
    for (const ListNode<KeyDef> * p = key->list->list->Head; p != nullptr; p = p->Next)
        if (p->Nr + key->list->offset == key->value)
            return p->Data->used != 0;
    return false;
}

// f must be above 0 because of the logarithm, and f = 1 gives 0. With a gas constant of 462 J/kgK
// and T = 293, f = 0.5 gives about 9560 m.
double SuctionHeight(double f, double T) { return -std::log(f) * pc().RVAP.value * T / 9.81; }

// The derivative of SuctionHeight(), with f held between MINF and CAPF. When MINF is not above 0,
// a large negative number is returned instead of dividing by it.
double dSuctionHeight_df(double f, double T) {
    const PhysConst & c = pc();
    if (f > c.CAPF.value)
        f = c.CAPF.value;
    if (f <= c.MINF.value) {
        if (c.MINF.value <= 0)
            return -1e20;
        f = c.MINF.value;
    }
    return -c.RVAP.value * T / (9.81 * f);
}

// Names are given here, so a parameter missing from the file still has one. The keywords get their
// lists, and readModel() later selects within them.
std::unique_ptr<MATERIAL> NewMaterial(Log log) {
    std::unique_ptr<MATERIAL> m(new MATERIAL);
    m->Category = m->Source = m->ProdID = m->German_Name = m->Producer = "not specified";
    m->O_por.name = "Opor";
    m->O_eff.name = "Oeff";
    m->O_cap.name = "Ocap";
    m->Rho.name = "Rho";
    m->CeT.name = "CeT";
    m->Mew.name = "Mew";
    m->Keff.name = "Keff";
    m->Aw.name = "Aw";
    m->Lbd.name = "Lbd";
    // the list of each kind is read once per material
    for (const KindDef & k : KINDS)
        (*m).*k.field = readKeyWordList(READ_CTX, log, 7, ENUMS, k.list, nullptr, k.key, 0, nullptr, 1, 0);
    return m;
}

void SetMaterialTightness(MATERIAL & m) {
    // A model keyword may be null after a block that could not be read; it then counts as 0, which
    // means no transport.
    auto code = [](const KeywordPtr & k) { return k ? k->value : 0; };
    // Starts with a tight material, and each active transport model takes a mark away. For PrimSet
    // values other than 2 and 3 the water mark stays set, whatever the two liquid models say.
    m.WaterTight = m.VapourTight = m.AirTight = 1;
    if (m.PrimSet == 2 && code(m.WatCond) != 0)
        m.WaterTight = 0;
    if (m.PrimSet == 3 && code(m.WatDiff) != 0)
        m.WaterTight = 0;
    // vapour diffusion counts also without liquid transport: such a material
    // keeps its resistance factor
    if (code(m.VapDiff) != 0)
        m.VapourTight = 0;
    if (code(m.AirPerm) != 0)
        m.AirTight = 0;
    // Air is left out of the combined mark: a material that lets just air through still counts as
    // tight.
    m.Tight = m.WaterTight && m.VapourTight;
}

namespace {

/*! Adds to the spline in \a place (made when there is none) a reverse
    function: \a n + 1 values of \a arg over [lo, hi] and the moisture
    content \a ol of each. The spline is changed in place: the storage
    functions may read its forward function meanwhile. */
void reverseTable(SplinePtr & place, const char * name, const char * argName, int n, double lo, double hi,
                  const std::function<double(double)> & ol)
{
    if (!place) {
        place = allocSpline(SET_CTX, nullptr, name);
        place->Type = splineType(0);
    }
    std::vector<double> args(static_cast<std::size_t>(n + 1)), ols(static_cast<std::size_t>(n + 1));
    // Both ends belong to the table. With n = 20 over 0 to 0.25 the step is 0.0125, and 21 pairs
    // result.
    for (int i = 0; i <= n; ++i) {
        args[i] = lo + i * (hi - lo) / n;
        ols[i] = ol(args[i]);
    }
    place->Type->value = 0;
    // The reverse vectors are replaced after all values are calculated, because ol() may be
    // reading this same spline.
    place->RevX = makeVector(SET_CTX, nullptr, argName, 0, n + 1, args.data(), "");
    place->RevY = makeVector(SET_CTX, nullptr, "Ol", 0, n + 1, ols.data(), "m3/m3");
    setupSpline(SET_CTX, nullptr, 1, place.get());
}

void SetRevSorpIso(const MATERIAL & m, SplinePtr & place, double fmax) {
    // An empty range would give a table of equal arguments, so it ends the conversion.
    if (fmax <= 0)
        ProjectConvertError(SET_CTX, nullptr, libErr(1), "range<=0");
    const double T = pc().TREF.value;
    reverseTable(place, "SorpIso", "f(Ol)", 20, 0.0, fmax, [&](double f) { return Ol_f(m, f, T); });
}

void SetRevWatRetC(const MATERIAL & m, SplinePtr & place, double pFmax) {
    const double capPF = pc().CAPPF.value;
    if (pFmax <= capPF)
        ProjectConvertError(SET_CTX, nullptr, libErr(1), "range<=0");
    const double T = pc().TREF.value;
    reverseTable(place, "WatRetC", "pF(Ol)", 100, capPF, pFmax, [&](double pF) { return Ol_pF(m, pF, T); });
}

/*! Kind 1: the tables joined into one retention curve Ol(pF). */
void prepareTables(int v, MATERIAL & m) {
    const PhysConst & c = pc();
    const double T = c.TREF.value;
    const char * ctx = SET_CTX;
    // Works on copies, so the tables read from the file stay in their own units. Both are brought
    // to the suction height, joined, sorted and turned into pF.
    VectorPtr hf = copyVector(ctx, nullptr, *m.OlfSpline->SrcX, "h");
    VectorPtr olf = copyVector(ctx, nullptr, *m.OlfSpline->SrcY, "Ol(pF)");
    VectorPtr hp = copyVector(ctx, nullptr, *m.OlPotSpline->SrcX, "h");
    VectorPtr olp = copyVector(ctx, nullptr, *m.OlPotSpline->SrcY, "Ol(pF)");
    mapVector(ctx, nullptr, [T](double f, double, double) { return SuctionHeight(f, T); }, 0, 0, *hf, "h", "m");
    std::function<double(double)> toHeight;
    if (m.Potential == "pF")
        toHeight = [](double x) { return h_pF(x); };
    else if (m.Potential == "pG")
        toHeight = [](double x) { return h_pG(x); };
    else if (m.Potential == "h")
        toHeight = [](double x) { return x; };
    else if (m.Potential == "pc")
        toHeight = [](double x) { return h_pc(x); };
    else
        unknownPotential(m.Potential);
    mapVector(ctx, nullptr, [&](double x, double, double) { return toHeight(x); }, 0, 0, *hp, "h", "m");
    olf->SI_Unit = olp->SI_Unit = "m3/m3";
    VectorPtr h = AddVector(ctx, nullptr, hf.get(), hp.get(), nullptr, "h");
    VectorPtr ol = AddVector(ctx, nullptr, olf.get(), olp.get(), nullptr, "Ol(pF)");
    // Sorts the two vectors together, so each moisture content stays with its height. The
    // conversion to pF follows once the pairs are in order.
    sortVectorPair(ctx, nullptr, 12, *h, *ol);
    mapVector(ctx, nullptr, [](double x, double, double) { return pF_h(x); }, 0, 0, *h, "pF", "logcm");
    // Adds the dry end with moisture content 0 in front and the saturated content behind. The same
    // two steps are made on both vectors, otherwise the pairs would no longer match.
    h = appendValue(ctx, nullptr, c.CAPPF.value, prependValue(ctx, nullptr, c.MINPF.value, std::move(h)));
    ol = appendValue(ctx, nullptr, saturated(v, m), prependValue(ctx, nullptr, 0.0, std::move(ol)));
    // The joined curve goes into the working vectors of OlfSpline, while its source vectors keep
    // the measured Ol(f) table.
    m.OlfSpline->OrgX = std::move(h);
    m.OlfSpline->OrgY = std::move(ol);
    setupSpline(ctx, nullptr, 0, m.OlfSpline.get());

    sortVectorPair(ctx, nullptr, 0, *m.OlfSpline->SrcX, *m.OlfSpline->SrcY);
    m.f1 = c.MINF.value;
    m.Ol1 = 0;
    const DVECTOR & fs = *m.OlfSpline->SrcX;
    // Takes the first pair with f above 0 from the sorted table. If there is none, the values set
    // above remain, MINF and 0.
    for (int i = fs.s; i < fs.s + fs.n; ++i)
        if (fs.x[i] > 0) {
            m.f1 = fs.x[i];
            m.Ol1 = m.OlfSpline->SrcY->x[i];
            break;
        }
    const double h1 = SuctionHeight(m.f1, T);
    // Slope of Ol over f by the chain rule: dOl/dpF from the spline, times dpF/dh, times dh/df.
    const double s = SplineValue(ctx, nullptr, m.OlfSpline.get(), 0, 1, pF_h(h1)) * dpF_dh(h1)
                   * dSuctionHeight_df(m.f1, T);
    // With these values a1*f*f + b1*f starts at 0 and meets the point (f1, Ol1) with slope s. For
    // f1 = 0.2, Ol1 = 0.01 and s = 0.08, a1 is 0.15 and b1 is 0.02: 0.006 + 0.004 gives 0.01
    // again.
    m.a1 = (s * m.f1 - m.Ol1) / (m.f1 * m.f1);
    m.b1 = s - 2 * (s * m.f1 - m.Ol1) / m.f1;
    // The reverse tables sample the forward curve, so they come after everything that defines it.
    SetRevSorpIso(m, m.RevSorpIso1, m.f1);
    SetRevWatRetC(m, m.RevWatRetC1, pF_h(h1));
}

/*! Kind 5: the Gauss retention curves by integration over pF. */
void prepareGauss(int v, MATERIAL & m) {
    const PhysConst & c = pc();
    const double T = c.TREF.value;
    const double O = saturated(v, m);
    m.GaussLR.assign(static_cast<std::size_t>(m.NGauss), 0.0);
    m.GaussO.assign(static_cast<std::size_t>(m.NGauss), 0.0);
    for (int i = 0; i < m.NGauss; ++i) {
        // The logarithm of the radius and the share of the saturated content are stored once. A
        // weight of 0.4 with O = 0.3 gives 0.12. The integration below evaluates the slope of the
        // curve, so these must be ready first.
        m.GaussLR[i] = std::log10(m.GaussR[i].value);
        m.GaussO[i] = m.GaussW[i].value * O;
    }
    const Integrand slope = [&](double pF) { return dOl_dpF(m, pF, T); };
    IntegralPtr desorption = MakeIntegral(SET_CTX, nullptr, "inMstRetC_Gauss", INTEGRAND_WITH_INTS, slope, 50,
                                          c.CAPPF.value, c.MINPF.value, 0.01, nullptr);
    IntegralPtr adsorption = MakeIntegral(SET_CTX, nullptr, "spAdsorptMstRetC_Gauss", INTEGRAND_WITH_INTS, slope, 50,
                                          c.CAPPF.value, c.MINPF.value, 0.01, nullptr);
    // The integral begins with 0 at capillary saturation, so adding O turns the changes into
    // moisture contents.
    for (double & y : desorption->y)
        y += O;
    // Shifts by Oeff and scales to Ocap, so this curve starts at Ocap. With Oeff = 0.4 and Ocap =
    // 0.3, a change of -0.1 gives 0.3 * 0.75 = 0.225.
    for (double & y : adsorption->y)
        y = (y + m.O_eff.value) * m.O_cap.value / m.O_eff.value;
    m.GaussSpline = IntegralSpline(SET_CTX, nullptr, *desorption, std::move(m.GaussSpline), "spMstRetC_Gauss");
    m.GaussAdsorptSpline = IntegralSpline(SET_CTX, nullptr, *adsorption, std::move(m.GaussAdsorptSpline),
                                          "spAdsorptMstRetC_Gauss");
    // The reverse tables are made through Ol_pF(), which is given just the material. RetentionProc
    // is therefore set to 0 for the first curve and to 1 for the second, and the material's own
    // value is put back at the end.
    const unsigned char proc = m.RetentionProc;
    m.RetentionProc = 0;
    SetRevWatRetC(m, m.GaussSpline, c.MINPF.value);
    m.RetentionProc = 1;
    SetRevWatRetC(m, m.GaussAdsorptSpline, c.MINPF.value);
    m.RetentionProc = proc;
}

} // namespace

int SetMstRetCPara(int v, MATERIAL & m, int kind) {
    // Without porosity and Oeff no curve can be derived. The model is set back to the first code
    // of its list, and the result is still 1.
    if (!m.O_por.given || !m.O_eff.given) {
        if (m.MstRetC)
            m.MstRetC->value = m.MstRetC->list ? m.MstRetC->list->offset : 0;
        return 1;
    }
    const PhysConst & c = pc();
    const double T = c.TREF.value;
    // The functions called below receive the material and not the kind, so the kind goes through
    // MstRetC->value while its data are prepared. The selected value returns at the end.
    const int saved = m.MstRetC ? m.MstRetC->value : 0;
    if (kind >= 1 && m.MstRetC)
        m.MstRetC->value = kind;
    int result = 1;
    switch (kind) {
    case -1: {
        // The straight rise from saturation S at CAPH to the porosity at MAXH. RetentionProc
        // decides whether S is Ocap or Oeff.
        const double S = m.RetentionProc ? m.O_cap.value : m.O_eff.value;
        m.OverCapSlope = (m.O_por.value - S) / (c.MAXH.value - c.CAPH.value);
        m.PrimSet = primSetFromLiqDrivF(m.LiqDrivF);
        break;
    }
    case 1:
        if (m.OlfSpline && m.OlPotSpline)
            prepareTables(v, m);
        else
            result = 0;
        break;
    case 2:
        // Scales the curve so that it reaches Ohyg at fhyg. With fhyg = 0.75 the root is 0.5, so
        // Ohyg = 0.02 gives C2 = 0.04.
        m.C2 = m.O_hyg.value / (1 - std::sqrt(1 - m.f_hyg.value));
        break;
    case 3: {
        // The second exponent follows from the first: n = 2 gives 0.5. It must be filled before
        // Ol_f() is called for this kind.
        m.ModM.assign(static_cast<std::size_t>(m.NMod), 0.0);
        for (int i = 0; i < m.NMod; ++i)
            m.ModM[i] = 1 - 1 / m.ModN[i].value;
        // The same parabola from the origin as for the tables, but joined at the fixed value f =
        // 0.25.
        m.f3 = 0.25;
        m.Ol3 = Ol_f(m, 0.25, T);
        const double s = dOl_df(m, 0.25, T);
        m.A3 = (s * 0.25 - m.Ol3) / (0.25 * 0.25);
        m.B3 = s - 2 * (s * 0.25 - m.Ol3) / 0.25;
        SetRevSorpIso(m, m.RevSorpIso3, 0.25);
        SetRevWatRetC(m, m.RevWatRetC3, pF_h(SuctionHeight(0.25, T)));
        break;
    }
    case 4:
        // This kind keeps the join value and the reverse tables but no parabola coefficients.
        m.f4 = 0.25;
        m.Ol4 = Ol_f(m, 0.25, T);
        SetRevSorpIso(m, m.RevSorpIso4, 0.25);
        SetRevWatRetC(m, m.RevWatRetC4, pF_h(SuctionHeight(0.25, T)));
        break;
    case 5:
        prepareGauss(v, m);
        break;
    case 6:
        break;
    default:
        ProjectConvertError(SET_CTX, nullptr, libErr(1), cfmt("%s.%s.Switch=%d", m.Name.c_str(), "MstRetC", kind));
    }
    if (kind >= 1 && m.MstRetC)
        m.MstRetC->value = saved;
    return result;
}

void SetHygroscopicRefs(MATERIAL & m, int overhygricCalc) {
    m.O80 = Ol_f(m, 0.8, 293);
    m.O95 = overhygricCalc ? Ol_f(m, 0.95, 293) : 0.95 * 1.25 * m.O80;
}

namespace {

/*! Working copies of the source vectors with (0, 0) in front. A table
    that gives its own value at Ol = 0 keeps it: the point in front would
    take the place of that pair (of pairs with one x the spline keeps the
    first), and a table of lg Dl rising from -10 at Ol = 0 would run from
    -30 instead, ten decades too low across the hygroscopic range. */
void workingFromZero(SPLINE & sp) {
    copyToWorking(SET_CTX, nullptr, sp);
    const DVECTOR & x = *sp.OrgX;
    // The vector starts at index x.s, not necessarily at 0. An exact 0 at any place keeps the
    // table as it is.
    for (int i = 0; i < x.n; ++i)
        if (x.x[x.s + i] == 0.0)
            return;
    sp.OrgX = prependValue(SET_CTX, nullptr, 0.0, std::move(sp.OrgX));
    sp.OrgY = prependValue(SET_CTX, nullptr, 0.0, std::move(sp.OrgY));
}

void toLogarithm(DVECTOR & y) {
    // The small offset keeps the logarithm finite: 0 becomes -30 and 1e-10 stays at -10. It must
    // equal the value stored in KlLogOffset and DlLogOffset.
    mapVector(SET_CTX, nullptr, [](double v, double, double) { return std::log10(v + 1e-30); }, 0, 0, y,
              y.Name, y.Unit);
}

} // namespace

int SetWatCondPara(const MAT & mat, MATERIAL & m, int kind) {
    switch (kind) {
    case 1: {
        if (!m.KlSpline)
            switchError(m, mat.propName(PROP_WATCOND), kind, 21);
        // The copy is made before the logarithm, since KlSpline ends up holding lg values and
        // KlLinSpline the plain ones.
        m.KlLinSpline = copySpline(SET_CTX, nullptr, *m.KlSpline);
        workingFromZero(*m.KlSpline);
        workingFromZero(*m.KlLinSpline);
        // Decides once whether the table holds absolute values (1) or values relative to Keff (2).
        // A value of exactly 1 at saturation means relative. A table that starts at Oeff runs from
        // wet to dry, so its first value is tested, otherwise the last.
        if (m.KlKind == 0) {
            const DVECTOR & x = *m.KlSpline->OrgX;
            const DVECTOR & y = *m.KlSpline->OrgY;
            const double atSaturation = x.x[x.s] == m.O_eff.value ? y.x[y.s] : y.x[y.s + y.n - 1];
            m.KlKind = atSaturation == 1.0 ? 2 : 1;
        }
        m.KlLogOffset = 1e-30;
        // Must follow the test above, because the logarithm would turn the 1 that marks a relative
        // table into 0.
        toLogarithm(*m.KlSpline->OrgY);
        // Just the linear copy is scaled to absolute values: 0.5 with Keff = 2e-9 becomes 1e-9.
        // KlSpline stays relative, so its users have to look at KlKind.
        if (m.KlKind == 2) {
            const double keff = m.Keff.value;
            mapVector(SET_CTX, nullptr, [keff](double v, double, double) { return v * keff; }, 0, 0,
                      *m.KlLinSpline->OrgY, m.KlLinSpline->OrgY->Name, m.KlLinSpline->OrgY->Unit);
        }
        setupSpline(SET_CTX, nullptr, 0, m.KlSpline.get());
        setupSpline(SET_CTX, nullptr, 0, m.KlLinSpline.get());
        break;
    }
    case 2:
        if (!m.KlSpline2)
            switchError(m, mat.propName(PROP_WATCOND), kind, 21);
        // The second table is kept as logarithms without a linear copy.
        workingFromZero(*m.KlSpline2);
        toLogarithm(*m.KlSpline2->OrgY);
        m.KlLogOffset = 1e-30;
        setupSpline(SET_CTX, nullptr, 0, m.KlSpline2.get());
        break;
    case 3:
    case -1:
        break;
    default:
        switchError(m, mat.propName(PROP_WATCOND), kind);
    }
    return 1;
}

int SetWatDiffPara(int v, const MAT & mat, MATERIAL & m, int kind) {
    switch (kind) {
    case 1:
        if (m.DlSpline) {
            m.DlLinSpline = copySpline(SET_CTX, nullptr, *m.DlSpline);
            workingFromZero(*m.DlSpline);
            workingFromZero(*m.DlLinSpline);
            m.DlLogOffset = 1e-30;
            toLogarithm(*m.DlSpline->OrgY);
            setupSpline(SET_CTX, nullptr, 0, m.DlSpline.get());
            setupSpline(SET_CTX, nullptr, 0, m.DlLinSpline.get());
        }
        break;
    case 2: {
        // Written as a negated comparison, so a value that is not a number also sets the model to
        // 0. The rest of the case still runs.
        if (!(m.Dl_cap.value > 0) && m.WatDiff)
            m.WatDiff->value = 0;
        const double sh = m.Dl_sh.value, Olim = m.Dl_Olim.value, k2 = m.Dl_k2.value;
        // Both conditions keep the argument of the logarithm from becoming 0. When Olim equals the
        // saturated content the argument is 1, x is 0 and DlLim equals Dlcap.
        if (Olim > 0 && sh != 1) {
            const double O = saturated(v, m);
            const double x = std::log((1 - sh) * Olim / (O - sh * Olim)) / k2;
            m.DlLim = m.Dl_cap.value * ((k2 + 1) * GuardedExp(SET_CTX, nullptr, x)
                                        - k2 * GuardedExp(SET_CTX, nullptr, 2 * x));
        }
        else
            m.DlLim = 0;
        break;
    }
    case 3:
        // Needs O80 from SetHygroscopicRefs(). With Aw = 0.25, a density of 1000 and Ocap - O80 =
        // 0.25, e is 0.001 and the coefficient is e * e * 4 * 0.5 / 9, about 2.2e-7. Without a
        // positive Aw the model is set to 0.
        if (m.Aw.given && m.Aw.value > 0) {
            const double n = 3.0;
            m.Dl3Exp = n;
            const double e = m.Aw.value / pc().RHOW.value / (m.O_cap.value - m.O80);
            m.Dl3Coeff = e * e * (n + 1) * 0.5 / n / n;
        }
        else if (m.WatDiff)
            m.WatDiff->value = 0;
        break;
    case 4:
    case -1:
        break;
    default:
        switchError(m, mat.propName(PROP_WATDIFF), kind);
    }
    return 1;
}

double PoreTransitionP(const MATERIAL & m) {
    const double d = m.O_tran.value - m.O25;
    const double P = m.O_por.value;
    return (P - d) * (P - d) / ((P - d) * (P - d) + P * P);
}

int SetVapDiffPara(int v, const MAT & mat, MATERIAL & m, int kind) {
    const PhysConst & c = pc();
    const double T = c.TREF.value;
    // A missing factor or one of 1e20 and more means no vapour flow. The model is then set to 0
    // and DeltaV is left alone.
    auto noResistance = [&]() { return !m.Mew.given || m.Mew.value >= 1e20; };
    switch (kind) {
    case 1:
        setUpTable(SET_CTX, *m.DvnSpline);
        // The permeability of the dry material, from the table's value at moisture content 0. The
        // table of kind 5 is used the same way with its resistance factor.
        m.DeltaV = SplineValue(SET_CTX, nullptr, m.DvnSpline.get(), 0, 0, 0.0) / (c.RVAP.value * T);
        return 1;
    case 2:
    case 3:
        if (noResistance()) {
            m.VapDiff->value = 0;
            return 1;
        }
        break;
    case 4:
    case -1:
        return 1;
    case 5:
        setUpTable(SET_CTX, *m.MewSpline);
        m.DeltaV = D(T) / (SplineValue(SET_CTX, nullptr, m.MewSpline.get(), 0, 0, 0.0) * c.RVAP.value * T);
        return 1;
    case 6: {
        // Set ahead of the Mew check, so O25 is available even when the model is set to 0.
        // PoreTransitionP() depends on it.
        m.O25 = Ol_f(m, 0.25, T);
        if (noResistance()) {
            m.VapDiff->value = 0;
            return 1;
        }
        const double O = v <= 40 ? m.O_cap.value : m.O_eff.value;
        switch (m.DvPara) {
        case 0:
        case 1:
            if (m.DvPara == 0)
                setParameter(m.O_tran, "Otran", Ol_f(m, m.f_tran.value, T), "m3/m3", nullptr);
            else
                setParameter(m.f_tran, "ftran", f_Ol(m, m.O_tran.value, T), "---", nullptr);
            setParameter(m.p_tran, "p", PoreTransitionP(m), "/", nullptr);
            setParameter(m.pdf_tran, "pdf(Otran)", __pdf(m, m.O_tran.value, T), "/", nullptr);
            break;
        case 2: {
            const double p = m.p_tran.value;
            // Turns p into a share of the saturated content: p = 0.2 gives a root of 0.5 and so
            // half of O, while p = 0.5 gives 0. p must be below 1.
            setParameter(m.O_tran, "Otran", (1 - std::sqrt(p / (1 - p))) * O, "m3/m3", nullptr);
            setParameter(m.f_tran, "ftran", f_Ol(m, m.O_tran.value, T), "---", nullptr);
            setParameter(m.pdf_tran, "pdf(Otran)", __pdf(m, m.O_tran.value, T), "/", nullptr);
            break;
        }
        case 3:
            // Starting values for the search: p = 0.5 makes the root 1 and Otran 0. They remain in
            // force when the test below fails.
            setParameter(m.p_tran, "p", 0.5, "/", nullptr);
            setParameter(m.O_tran, "Otran", (1 - std::sqrt(0.5 / 0.5)) * O, "m3/m3", nullptr);
            setParameter(m.f_tran, "ftran", f_Ol(m, 0.0, T), "---", nullptr);
            // The search needs a function that runs from 0 at the dry end to 1 at the porosity.
            // Otherwise pdf_tran might have no solution in the range.
            if (std::fabs(__pdf(m, 0.0, T)) < 1e-10 && std::fabs(__pdf(m, m.O_por.value, T) - 1) < 1e-10) {
                // Each round repeats the search after f_tran and p_tran were renewed from the last
                // result, so the three values are brought into line with each other.
                for (int round = 0; round < 3; ++round) {
                    m.O_tran.value = FindXForY(SET_CTX, nullptr, [&](double ol) { return __pdf(m, ol, T); },
                                               m.pdf_tran.value, 0.0, m.O_por.value, 1e-10, 1e-6);
                    m.f_tran.value = f_Ol(m, m.O_tran.value, T);
                    m.p_tran.value = PoreTransitionP(m);
                }
            }
            break;
        default:
            break;
        }
        break;
    }
    default:
        switchError(m, mat.propName(PROP_VAPDIFF), kind);
    }
    // Reached by kinds 2, 3 and 6 after the Mew check, so the divisor holds a given factor below
    // 1e20.
    m.DeltaV = D(T) / (m.Mew.value * c.RVAP.value * T);
    return 1;
}

int SetAirPermPara(const MAT & mat, MATERIAL & m, int kind) {
    switch (kind) {
    case 1:
        setUpTable(SET_CTX, *m.KgSpline);
        break;
    case 2:
        // A dry permeability of 0 means no air flow, and setting the model to 0 lets
        // SetMaterialTightness() leave the air mark on.
        if (m.KgDry.value == 0 && m.AirPerm)
            m.AirPerm->value = 0;
        break;
    case -1:
        break;
    default:
        switchError(m, mat.propName(PROP_AIRPERM), kind);
    }
    return 1;
}

int SetTheCondPara(int v, const MAT & mat, MATERIAL & m, int kind) {
    switch (kind) {
    case 1:
        setUpTable(SET_CTX, *m.LbdSpline);
        // The ends of the table give the dry and the wet value; the wet one is taken at the
        // version's saturated content.
        m.LbdDry = SplineValue(SET_CTX, nullptr, m.LbdSpline.get(), 0, 0, 0.0);
        m.LbdWet = SplineValue(SET_CTX, nullptr, m.LbdSpline.get(), 0, 0, saturated(v, m));
        break;
    case 2: case 3: case 4: case 5: case 6:
        // These models start from the dry conductivity and are set to 0 without it.
        if (!m.Lbd.given && m.TheCond)
            m.TheCond->value = 0;
        break;
    case 7: {
        if (!m.Lbd.given) {
            if (m.TheCond)
                m.TheCond->value = 0;
            break;
        }
        const double s = m.lbdSol.value, g = m.lbdGas.value, P = m.O_por.value, L = m.Lbd.value;
        // albd places the dry conductivity between two layouts of solid and gas. With s = 2, g = 1
        // and P = 0.5, the parallel mean L = 1.5 gives 0 and the serial mean L = 1.333 gives 1. An
        // L outside these two falls outside 0 to 1 and is refused below.
        m.albd = s * (g * ((P - 1) * s + L - P * g)) / (P * L * (g - s) * (g - s) * (P - 1));
        // a division by zero gives no number: refused like a value outside 0 to 1
        if (!std::isfinite(m.albd) || m.albd < 0 || m.albd > 1) {
            std::string kindWord;
            // The kind word is fetched for the message alone, and it stays empty when there is no
            // keyword or list.
            if (m.TheCond && m.TheCond->list)
                kindWord = getNodeData(SET_CTX, nullptr, m.TheCond->list->list.get(), 7)->words[0];
            ProjectConvertError(SET_CTX, cfmt("albd=%f", m.albd), libErr(1),
                cfmt("albd<0 %s albd>1 %s %s %s.%s=%s", libMsg(13).c_str(), libMsg(1).c_str(), libMsg(9).c_str(),
                     m.Name.c_str(), mat.propName(PROP_THECOND).c_str(), kindWord.c_str()));
        }
        break;
    }
    case -1:
        break;
    default:
        switchError(m, mat.propName(PROP_THECOND), kind);
    }
    return 1;
}

std::unique_ptr<MAT> InitMaterials(Log log, ProjectData & pd, InputFile * f) {
    std::unique_ptr<MAT> mat(new MAT);
    mat->ProjectDirectory = pd.projectDirectory;
    if (pd.envire)
        fprintMessage(log, "      > %s [%s]\n", libMsg(20), pd.envire->searchString(SEARCH_MATERIALS));
    std::unique_ptr<KeyList> props = readKeyWordDefs(HANDLE_CTX, log, 6, ENUMS, "MatProps", NUM_LANGUAGES, true);
    // The count is compared first, because the loop below uses the position of each entry as an
    // index into PropNames.
    if (!props || props->list->Num != NUM_MAT_PROPS)
        ProjectConvertError(HANDLE_CTX, "MatProps", libErr(17),
                            cfmt("Num=%d (%d)", props ? props->list->Num : 0, NUM_MAT_PROPS));
    for (ListNode<KeyDef> * p = props->list->Head; p != nullptr; p = p->Next) {
        for (int l = 0; l < NUM_LANGUAGES; ++l)
            mat->PropNames[p->Nr].names[l] = p->Data->words[l];
        mat->PropNames[p->Nr].unit = p->Data->unit;
    }
    mat->Materials = makeList<MATERIAL>("Materials", nullptr, &pd);
    // Without a file the result has the property names and an empty list, which is enough for
    // materials added by other code.
    if (f == nullptr)
        return mat;
    for (int number = 1;; ++number) {
        // The material is made before it is known whether another header follows. After the last
        // one, the unused record is dropped on leaving the loop.
        std::unique_ptr<MATERIAL> m = NewMaterial(log);
        if (!ReadMaterial(log, *f, pd, *mat, *m, number))
            break;
        m->Number = mat->Materials->Num + 1;
        makeNameUnique(*mat->Materials, *m);
        // The list takes over the material, and m is empty afterwards. Number and name must be set
        // before this line.
        makeNode(HANDLE_CTX, log, mat->Materials.get(), 0, std::shared_ptr<MATERIAL>(std::move(m)));
    }
    return mat;
}

// pd must not be null, as it is dereferenced for the arguments. The entry in partFiles is released
// after the last material has been read from it.
MAT * HandleMatData(const std::string & ctx, Log log, ProjectData * pd, int task, const char * name) {
    return handlePart(ctx, pd, pd->mat, task, PART_MAT, name, "mat.txt", "Materials",
        [&](InputFile & f, std::unique_ptr<MAT> & place) {
            fprintMessage(log, "%s \"%s\"\n", libMsg(20), f.path);
            place = InitMaterials(log, *pd, &f);
            pd->partFiles[PART_MAT].reset();
        });
}

} // namespace projconv
