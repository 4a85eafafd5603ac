/*
 * Computes the density of a salt solution from the masses and volumes of water and dissolved ions,
 * using the built-in texts or given lists. The init() overloads fill the ion and pair lists and
 * end in selectIons(), which cuts both down to the named ions and sets the two counts. The order
 * of names in the selection becomes the order of the ions, and density() expects its molalities in
 * that same order. density() works from the ions and the counts alone, so a selection must have
 * succeeded first. Reading and selecting fail with false and errmsg overwritten; density() throws.
 */
#include "substances/Sorvel.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace SORVEL {

// A const at namespace scope is private to its source file unless declared extern before. The
// declarations in Sorvel.h, included above, let other files link to this string and the two
// parameter texts.
const char * const VERSION = "1.3.1";

// Built-in parameters of seven ions: charge, molar mass [g/mol] and the six
// coefficients of the molar volume function V(T) [cm3/mol].
const char * const BUILTIN_ION_TEXT =
    "Cation Na   1 22.990 1.795907472 -294.0785093 0.0 0.0 0.0000117223 0.0;\n"
    "Cation K 1 39.098 0.0 -285.5088948 2407.799062 0.016274295 0.0 0.0;\n"
    "Cation Mg 2 24.305 18.1556345 -483.659603 0.0 -0.110720855 0.0 0.0;\n"
    "Cation Ca 2 40.078 4.79700693 -429.486853 0.0 -0.0568315647 0.0 0.0;\n"
    "Anion Cl -1 35.453 26750.45747 -124.737509 -543048.678 16.16147585 -0.008767696 -5080.861763;\n"
    "Anion NO3 -1 62.005 59.04666181 -868.2679975 0.0 -0.06030591 0.0 0.0;\n"
    "Anion SO4 -2 96.064 409.4060315 -618.1208309 -56791.12672 -0.65897533 0.0 0.0;\n";


// Built-in cation-anion pairs: names; parameter sets 1 to 4; alpha1 alpha2.
const char * const BUILTIN_ION_PAIR_TEXT =
    "CApar Na Cl;\n"
    "  -0.000323607 0.016348755 0.009960859 4.20156E-07 6.68534E-10 0.0;\n"
    "  0.0 0.04841709 0.0 -1.98078E-06 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  -1.36236E-05 -0.000759292 0.001922454 8.2612E-08 -1.45621E-10 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Na NO3;\n"
    "  -0.000247969 0.011344144 0.057640507 0.0 0.0 0.0;\n"
    "  0.069044794 0.555081093 -14.84288211 -8.89834E-05 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  4.71741E-06 -0.000576152 0.0 0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Na SO4;\n"
    "  0.0 0.036471047 0.0 0.0 0.0 0.0;\n"
    "  -0.014576946 0.518790783 0.0 0.000030478 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.0 -0.001637924 0.0 0.0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar K Cl;\n"
    "  0.0 0.017872511 -0.037154406 0.0 0.0 0.0;\n"
    "  0.0 0.058262608 -0.374067528 2.02988E-06 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  7.77531E-06 -0.001011602 0.0 0.0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar K NO3;\n"
    "  0.000235611 0.024791932 -0.151131205 0.0 0.0 0.0;\n"
    "  0.090541766 0.590235 -18.61767314 -0.000119787 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar K SO4;\n"
    "  -0.003256265 0.0 0.908817954 0.0 0.0 0.0;\n"
    "  0.027131287 0.834770967 -10.3541047 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.000213516 0.0 0.0 0.0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Mg Cl;\n"
    "  0.0 0.012542049 0.0 0.0 0.0 0.0;\n"
    "  0.003516938 0.247521245 -2.207991 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.000109086 0.0 -0.021031426 -1.48425E-07 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Mg NO3;\n"
    "  0.0 0.008242982 0.0 0.0 0.0 0.0;\n"
    "  0.240450638 1.571629354 -48.89004102 -0.000330557 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.0 0.0 -0.000159602 0.0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Mg SO4;\n"
    "  0.007161283 -0.121252929 0.0 -1.68146E-05 0.0 0.0;\n"
    "  -0.033053913 1.112144946 0.0 6.55237E-05 0.0 0.0;\n"
    "  1.833496606 31.39120508 -631.2967767 0.0 0 0.0;\n"
    "  0 0.022618432 -0.161780451 7.87084E-07 0.0 0.0;\n"
    "  1.4 12.0;\n"
    "CApar Ca Cl;\n"
    "  0 1.59E-02 -2.51E-02 0.0 0.0 0.0;\n"
    "  0 1.47E-01 -6.66E-01 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0 -4.88E-04 1.63E-03 0.0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Ca NO3;\n"
    "  -0.000270031 0.012513721 0.075262594 0.0 0.0 0.0;\n"
    "  0.203609674 1.453133855 -42.86201358 -0.000266491 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  1.75913E-06 -0.000296044 0.0 0 0.0 0.0;\n"
    "  2.0 0.0;\n"
    "CApar Ca SO4;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  0.0 0.0 0.0 0.0 0.0 0.0;\n"
    "  1.4 12.0;\n";

namespace {

/*! True when the text holds a character other than blank, tab and line feed. */
bool hasContent(const std::string & text) {
    // A separator at the end of a text leaves an empty or blank last piece; the readers use this
    // test to skip it instead of failing on it.
    return text.find_first_not_of(" \t\n") != std::string::npos;
}

} // namespace


bool Ion::read(const std::string & entry) {
    std::istringstream in(entry);
    // The texts use a decimal point. Under a global locale with a decimal comma, 22.990 could
    // otherwise be read as 22.
    in.imbue(std::locale::classic());
    std::string keyword, ionName;
    int z;
    double M;
    std::array<double, 6> c;
    in >> keyword >> ionName >> z >> M;
    for (double & v : c)
        in >> v;
    // One test is enough for all ten fields: after the first failed extraction the stream stays
    // failed and the rest are skipped. The locals have no starting values, so they must not be
    // used before this point.
    if (!in)
        return false;
    // Members are assigned from here on. An unknown keyword returns before any of them changes, so
    // a failed read leaves the ion as it was.
    if (keyword == "Cation")
        kind = 0;
    else if (keyword == "Anion")
        kind = 1;
    else
        return false;
    name = ionName;
    charge = z;
    molarMass = M;
    volumeCoefficients = c;
    return true;
}


// Expects the text behind the "CApar" keyword with semicolons already blanked, as readIonPairs()
// prepares it. A ";" left in would stick to the anion name ("Cl;") and stop the number parsing.
// The numbers fill the sets row by row, so the seventh one lands in parameterSets[1][0]; the
// indices are left to selectIons().
bool IonPair::read(const std::string & entry) {
    std::istringstream in(entry);
    in.imbue(std::locale::classic());
    std::string cation, anion;
    std::array<std::array<double, 6>, 4> sets;
    double a1, a2;
    in >> cation >> anion;
    for (std::array<double, 6> & s : sets)
        for (double & v : s)
            in >> v;
    in >> a1 >> a2;
    if (!in)
        return false;
    cationName = cation;
    anionName = anion;
    parameterSets = sets;
    alpha1 = a1;
    alpha2 = a2;
    return true;
}


bool Sorvel::init(const std::string & selection, std::string & errmsg) {
    // The readers append, so both lists are emptied first; a repeated init() would otherwise add
    // the built-in ions to what the last selection left.
    ions.clear();
    ionPairs.clear();
    if (!readIons(BUILTIN_ION_TEXT, errmsg))
        return false;
    if (!readIonPairs(BUILTIN_ION_PAIR_TEXT, errmsg))
        return false;
    return selectIons(selection, errmsg);
}


bool Sorvel::init(const std::string & selection, std::string & errmsg,
                  const std::vector<Ion> & ionVec, const std::vector<IonPair> & ionPairVec)
{
    ions = ionVec;
    ionPairs = ionPairVec;
    return selectIons(selection, errmsg);
}


bool Sorvel::readIons(const std::string & text, std::string & errmsg) {
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type pos = text.find(';', start);
        // The piece excludes the ";". With no ";" left it is the rest of the text, so the last
        // entry needs no separator.
        std::string entry = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (hasContent(entry)) {
            Ion ion;
            if (!ion.read(entry)) {
                // The number counts the ions already stored, not the blank pieces: a failure with
                // two ions in the list reports #3. Those two stay in the list.
                errmsg = "Error reading ion definition #" + std::to_string(ions.size() + 1) + "!";
                return false;
            }
            ions.push_back(ion);
        }
        if (pos == std::string::npos)
            break;
        start = pos + 1;
    }
    return true;
}


bool Sorvel::readIonPairs(const std::string & text, std::string & errmsg) {
    const std::string keyword = "CApar";
    std::string::size_type start = 0;
    while (true) {
        std::string::size_type pos = text.find(keyword, start);
        // Here the keyword stands in front of an entry, so the first piece is whatever precedes
        // the first "CApar" and is skipped when blank. Each later piece runs to the next keyword
        // or to the end.
        std::string entry = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        for (char & ch : entry)
            if (ch == ';')
                ch = ' ';
        if (hasContent(entry)) {
            IonPair pair;
            if (!pair.read(entry)) {
                errmsg = "Error reading ion pair definition #" + std::to_string(ionPairs.size() + 1) + "!";
                return false;
            }
            ionPairs.push_back(pair);
        }
        if (pos == std::string::npos)
            break;
        start = pos + keyword.size();
    }
    return true;
}


// Works on the lists as they stand, so ions dropped by one selection come back only when the lists
// are filled again. An empty selection is valid: it leaves no ions and no pairs, and density()
// then gives the value of pure water.
bool Sorvel::selectIons(const std::string & selection, std::string & errmsg) {
    cationCount = 0;
    anionCount = 0;
    std::vector<Ion> selected;
    std::istringstream in(selection);
    std::string name;
    while (in >> name) {
        const Ion * found = nullptr;
        for (const Ion & ion : ions) {
            if (ion.name == name) {
                found = &ion;
                break;
            }
        }
        if (found == nullptr) {
            errmsg = "Couldn't find ion definition for '" + name + "'!";
            return false;
        }
        selected.push_back(*found);
        if (found->kind == 0)
            ++cationCount;
        else
            ++anionCount;
    }
    // Swapped in only after every name was found, so an unknown name leaves both lists unchanged.
    // The pairs follow, as their indices refer to the new ion order.
    ions.swap(selected);

    std::vector<IonPair> kept;
    for (const IonPair & p : ionPairs) {
        int c = -1, a = -1;
        for (std::size_t i = 0; i < ions.size(); ++i) {
            // The test for -1 keeps the first match. The selection "Na Cl" gives the pair Na-Cl
            // the indices 0 and 1, "Cl Na" gives 1 and 0; with "Na K" the pair is dropped.
            if (c == -1 && ions[i].name == p.cationName)
                c = static_cast<int>(i);
            if (a == -1 && ions[i].name == p.anionName)
                a = static_cast<int>(i);
        }
        if (c != -1 && a != -1) {
            kept.push_back(p);
            kept.back().cationIndex = c;
            kept.back().anionIndex = a;
        }
    }
    ionPairs.swap(kept);
    return true;
}


double Sorvel::molarVolume(const Ion & ion, double T) {
    const std::array<double, 6> & c = ion.volumeCoefficients;
    // T must not be 225, where the second term has its pole. The result can be negative: Na at
    // 298.15 K gives 1.796 - 294.08 / 73.15 + 1.172e-5 * 298.15^2, about -1.18 cm3/mol.
    return c[0] + c[1] / (T - 225.0) + c[2] / T + c[3] * T + c[4] * T * T + c[5] * std::log(T);
}


double Sorvel::waterDensity(double theta) {
    // The powers feed a fifth-degree polynomial that is divided by a linear term, which reaches
    // zero near -59.2 C. At 25 C the quotient is 1417.798 / 1421.996 = 0.99705.
    const double t2 = theta * theta;
    const double t3 = t2 * theta;
    return (999.84252 + 16.945227 * theta - 0.0079870641 * t2 - 4.61706e-5 * t3
            + 1.0556334e-7 * t2 * t2 - 2.8054337e-10 * t2 * t3)
           / (1000.0 + 16.87985 * theta);
}


double Sorvel::density(double T, const std::vector<double> & molalities) const {
    // Equals ions.size() after a successful selection. The loop below tests both limits, so its
    // index stays inside both vectors.
    const std::size_t n = static_cast<std::size_t>(cationCount + anionCount);
    if (molalities.size() < n) {
        // a density is stored and divided by: a failure must never pass as one
        // std::to_string: the counts read the same whatever the process locale
        throw std::runtime_error("[Sorvel::density]  Input parameter size mismatch: " + std::to_string(molalities.size())
                                 + " molalities given, but the model has " + std::to_string(n) + " ions!");
    }
    double mass = 0;    // g of ions per kg of water
    double volume = 0;  // cm3 of ions per kg of water
    for (std::size_t i = 0; i < n && i < ions.size(); ++i) {
        mass += molalities[i] * ions[i].molarMass;
        volume += molalities[i] * molarVolume(ions[i], T);
    }
    const double waterVolume = 1000.0 / waterDensity(T - 273.15);   // cm3 per kg of water
    // One kg of water plus the ion mass, turned from g to kg, over the volume in cm3; 1e6 turns
    // kg/cm3 into kg/m3. Without ions at 273.15 K this is 1 / 1000.16 * 1e6 = 999.84.
    return (1.0 + 0.001 * mass) / (waterVolume + volume) * 1e6;
}

} // namespace SORVEL
