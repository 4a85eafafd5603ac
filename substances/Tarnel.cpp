/*
 * Computes water activity, ion activities and salt saturation ratios of an electrolyte solution
 * with Pitzer's ion-interaction equations. init() copies the parameter lists, and selectSpecies()
 * narrows them to the wanted ions and salts and turns names into ion indices. calculate() relies
 * on those indices and on the orders fixed there: molalities and ion activities follow the ions,
 * saturation ratios the salts. It evaluates the coefficients at T, then the osmotic sum for the
 * water, then the activity coefficients and last the saturation ratios. Intermediate values are
 * kept in the members, so calls on one object must not overlap.
 */
#include "substances/Tarnel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "substances/TarnelMath.h"

namespace TARNEL {

const char * const VERSION = "1.5.2";

namespace {

const double UPPER_TEMPERATURE_LIMIT = 375.15;  // K, inclusive
const double LOWER_TEMPERATURE_LIMIT = 225.0;   // K, exclusive (pole of the temperature function)
const double MOLALITY_LIMIT = 30.0;             // mol/kg, inclusive
// Used in both the osmotic term T1 and in F. The two are forms of one Debye-Hückel expression and
// must share the same value to stay consistent.
const double DEBYE_HUECKEL_B = 1.2;
const double MOLAR_MASS_WATER = 0.01801534;     // kg/mol
const double LN_ZERO = 1e50;                    // subtracted for ions of zero molality
/*! Ionic strength below which the higher-order electrostatic mixing terms are
    left out. Their share of ln gamma vanishes with the ionic strength (about
    I ln I, below 1e-90 here), but their formula divides by I^2, which
    overflows for I below about 1e-154 and turned every result into
    not-a-number. */
const double MIN_IONIC_STRENGTH_MIXING = 1e-100;

/*! Position of the first ion named \a name in \a ions, -1 when there is none. */
int findIon(const std::vector<Ion> & ions, const std::string & name) {
    for (std::size_t i = 0; i < ions.size(); ++i)
        if (ions[i].name == name)
            return static_cast<int>(i);
    return -1;
}

/*! String stream for message texts, independent of the global locale. */
struct MessageStream : public std::ostringstream {
    MessageStream() { imbue(std::locale::classic()); }
};

} // namespace


bool Tarnel::init(const std::string & initString, std::string & errmsg,
                  const std::vector<Ion> & ionVec,
                  const std::vector<IonPair> & ionPairVec,
                  const std::vector<IonPairSameKind> & ionPairSameKindVec,
                  const std::vector<IonTriple> & ionTripleVec,
                  const std::vector<Salt> & saltVec)
{
    ions = ionVec;
    ionPairs = ionPairVec;
    ionPairsSameKind = ionPairSameKindVec;
    ionTriples = ionTripleVec;
    salts = saltVec;
    return selectSpecies(initString, errmsg);
}


// Narrows the lists as they stand, so species dropped by one call come back only through init().
// An empty string keeps all ions and every salt whose ions are present; a string of blanks is an
// error.
bool Tarnel::selectSpecies(const std::string & initString, std::string & errmsg) {
    std::vector<std::string> saltNames;

    // 1. ions named in the init string, in its order
    if (!initString.empty()) {
        std::istringstream in(initString);
        std::vector<Ion> selection;
        std::string name;
        while (in >> name) {
            // Ions are looked up first, so a name found in both lists counts as an ion. Salt names
            // are only collected here, because their ions can be checked only once the ion list is
            // final.
            int idx = findIon(ions, name);
            if (idx != -1) {
                if (findIon(selection, name) != -1) {
                    errmsg = "Ion '" + name + "' defined twice!";
                    return false;
                }
                selection.push_back(ions[idx]);
            }
            else {
                bool isSalt = false;
                for (const Salt & s : salts) {
                    if (s.name == name) {
                        isSalt = true;
                        break;
                    }
                }
                if (!isSalt) {
                    errmsg = "No parameterisation data for '" + name + "' available!";
                    return false;
                }
                saltNames.push_back(name);
            }
        }
        // From here on the position in the init string is the ion's index, which the steps below
        // store and calculate() uses for the molalities.
        ions.swap(selection);
        if (ions.empty()) {
            errmsg = "Empty or invalid initialisation string!";
            return false;
        }
    }

    // 2. cation-anion pairs whose ions are both present
    {
        std::vector<IonPair> kept;
        for (const IonPair & p : ionPairs) {
            int c = findIon(ions, p.cationName);
            int a = findIon(ions, p.anionName);
            if (c != -1 && a != -1) {
                kept.push_back(p);
                kept.back().cationIndex = c;
                kept.back().anionIndex = a;
            }
        }
        ionPairs.swap(kept);
    }

    // 3. pairs of ions of the same sign
    {
        std::vector<IonPairSameKind> kept;
        for (const IonPairSameKind & p : ionPairsSameKind) {
            int i1 = findIon(ions, p.ion1Name);
            int i2 = findIon(ions, p.ion2Name);
            if (i1 != -1 && i2 != -1) {
                kept.push_back(p);
                kept.back().ion1Index = i1;
                kept.back().ion2Index = i2;
                // calculate() uses this to decide which triples belong to the pair. The kind of
                // the first ion stands for both, so the data must not mix signs in one entry.
                kept.back().kind = ions[i1].kind;
            }
        }
        ionPairsSameKind.swap(kept);
    }

    // 4. ion triples
    {
        std::vector<IonTriple> kept;
        for (const IonTriple & t : ionTriples) {
            int i1 = findIon(ions, t.ion1Name);
            int i2 = findIon(ions, t.ion2Name);
            int i3 = findIon(ions, t.ion3Name);
            if (i1 != -1 && i2 != -1 && i3 != -1) {
                kept.push_back(t);
                kept.back().ion1Index = i1;
                kept.back().ion2Index = i2;
                kept.back().ion3Index = i3;
                // The middle ion is part of the like-signed pair in both layouts: ions 1 and 2 for
                // kind 0, ions 2 and 3 otherwise. Its kind therefore tells which layout the triple
                // has.
                kept.back().kind = ions[i2].kind;
            }
        }
        ionTriples.swap(kept);
    }

    // 5. salts whose ions are all present
    {
        std::vector<Salt> candidates;
        for (Salt & s : salts) {
            // Keeps the indices parallel to ionNames. A name that is not found leaves its slot
            // unset and marks the salt as incomplete.
            s.ionIndices.resize(s.ionNames.size(), 0);
            bool complete = true;
            for (std::size_t k = 0; k < s.ionNames.size(); ++k) {
                int idx = findIon(ions, s.ionNames[k]);
                if (idx != -1)
                    s.ionIndices[k] = static_cast<unsigned int>(idx);
                else
                    complete = false;
            }
            // Once salts are named, "Ice" is accepted whatever ions it lists, so it can be
            // requested with any ion selection. Without named salts it has to pass the same test
            // as the others.
            if (!saltNames.empty() && s.name == "Ice")
                complete = true;
            if (complete)
                candidates.push_back(s);
        }
        // Without salt names all candidates stay in table order. With names, the salts follow the
        // order of the init string, which is then also the order of lnK and the saturation ratios.
        if (saltNames.empty()) {
            salts.swap(candidates);
        }
        else {
            salts.clear();
            for (const std::string & name : saltNames) {
                const Salt * candidate = nullptr;
                for (const Salt & s : candidates) {
                    if (s.name == name) {
                        candidate = &s;
                        break;
                    }
                }
                // Reached when a named salt exists in the table but one of its ions is not among
                // the selected ones.
                if (candidate == nullptr) {
                    errmsg = "Tarnel Init Error (programming bug)!";
                    return false;
                }
                for (const Salt & s : salts) {
                    if (s.name == name) {
                        errmsg = "Salt '" + name + "' defined twice!";
                        return false;
                    }
                }
                salts.push_back(*candidate);
            }
        }
    }

    // 6. one ln K per salt
    lnK.resize(salts.size(), 0.0);
    return true;
}


void Tarnel::calculate(double T, const std::vector<double> & molalities,
                       double * lnWaterActivity,
                       std::vector<double> & lnIonActivities,
                       std::vector<double> & saturationRatios)
{
    const char * const FUNC_ID = "[Tarnel::calculate]  ";
    const std::size_t ionCount = ions.size();

    // argument checks
    if (ionCount == 0)
        throw std::runtime_error(std::string(FUNC_ID) + "Ions data vector is empty! Library not initialized?\n");
    // The output vectors are not resized here: the caller must give them one element per ion and
    // one per salt beforehand.
    if (molalities.size() != ionCount || lnIonActivities.size() != ionCount
        || saturationRatios.size() != salts.size())
    {
        MessageStream msg;
        msg << FUNC_ID << "Input parameter size mismatch!\n"
            << "[Tarnel::calculate]    ions = " << ionCount << "\n"
            << "[Tarnel::calculate]    salts = " << salts.size() << "\n";
        throw std::runtime_error(msg.str());
    }
    // Written as a negated range test so that not-a-number, for which every comparison is false,
    // is rejected as well. The molality test below does the same.
    if (!(T > LOWER_TEMPERATURE_LIMIT && T <= UPPER_TEMPERATURE_LIMIT)) {
        MessageStream msg;
        msg << FUNC_ID << "Input temperature T=" << T << "K out of range!";
        throw std::runtime_error(msg.str());
    }
    for (std::size_t i = 0; i < ionCount; ++i) {
        const double m = molalities[i];
        if (!(m >= 0)) {
            MessageStream msg;
            msg << FUNC_ID << "Input molality for ion (index=" << i << ") negative (m=" << m << " mol/kg)!";
            throw std::runtime_error(msg.str());
        }
        if (m > MOLALITY_LIMIT) {
            MessageStream msg;
            msg << "[Tarnel]  Ion molality out of range. Input parameters were: T = " << T << " K";
            for (std::size_t j = 0; j < ionCount; ++j)
                msg << ", molal[" << j << "] = " << molalities[j] << " mol/kg";
            throw std::runtime_error(msg.str());
        }
    }

    // the temperature terms, once for all coefficient sets
    const TemperatureTerms terms(T);

    // ln K of every salt
    for (std::size_t s = 0; s < salts.size(); ++s)
        lnK[s] = temperatureFunction(salts[s].lnKCoefficients, terms);

    // ionic strength, total molality and Z
    double I = 0, Z = 0, sumM = 0;
    // For 1 mol/kg of dissolved Na2SO4 (2 Na, 1 SO4) the sums are I = 0.5 * (2 * 1 + 1 * 4) = 3, Z
    // = 2 * 1 + 1 * 2 = 4 and sumM = 3.
    for (std::size_t i = 0; i < ionCount; ++i) {
        const double z = ions[i].charge;
        const double m = molalities[i];
        I += z * z * m;
        Z += std::fabs(z) * m;
        sumM += m;
    }
    I *= 0.5;

    // Has to be handled before the general path, whose pair terms divide by I.
    if (I == 0.0) {
        // No charged species in solution: the ideal solution limit. Water activity
        // from the molality sum (zero for pure water), ion activities as for
        // zero molality, no salt can be saturated.
        *lnWaterActivity = -MOLAR_MASS_WATER * sumM;
        for (std::size_t i = 0; i < ionCount; ++i) {
            const double m = molalities[i];
            lnIonActivities[i] = (m > 0) ? std::log(m) : -LN_ZERO;
        }
        for (std::size_t s = 0; s < saturationRatios.size(); ++s)
            saturationRatios[s] = 0.0;
        return;
    }

    const double sqrtI = std::sqrt(I);
    const double Aphi = debyeHueckelAphi(T);
    const double b = DEBYE_HUECKEL_B;

    // cation-anion pairs
    for (IonPair & p : ionPairs) {
        const double beta0 = temperatureFunction(p.beta0, terms);
        const double beta1 = temperatureFunction(p.beta1, terms);
        const double beta2 = temperatureFunction(p.beta2, terms);
        const double beta3 = temperatureFunction(p.beta3, terms);
        const double x1 = p.alpha1 * sqrtI;
        const double x2 = p.alpha2 * sqrtI;
        const double x3 = p.alpha3 * sqrtI;
        const double e1 = std::exp(-x1);
        const double e2 = std::exp(-x2);
        const double e3 = std::exp(-x3);
        p.cValue = temperatureFunction(p.c, terms);
        // Three forms of the same coefficients: bPhi goes into the osmotic sum, bValue into the
        // activity coefficient of each partner and bPrime into F, which all ions share.
        p.bPhi = beta0 + beta1 * e1 + beta2 * e2 + beta3 * e3;
        p.bValue = beta0 + beta1 * pitzerG(x1, e1) + beta2 * pitzerG(x2, e2) + beta3 * pitzerG(x3, e3);
        p.bPrime = (beta1 * pitzerGPrime(x1, e1) + beta2 * pitzerGPrime(x2, e2) + beta3 * pitzerGPrime(x3, e3)) / I;
    }

    // triples
    for (IonTriple & t : ionTriples)
        t.psiValue = temperatureFunction(t.psi, terms);

    // pairs of the same sign, with the unsymmetrical mixing terms
    for (IonPairSameKind & p : ionPairsSameKind) {
        const double theta = temperatureFunction(p.theta, terms);
        const double zi = ions[p.ion1Index].charge;
        const double zj = ions[p.ion2Index].charge;
        double Etheta = 0, EthetaPrime = 0;
        // With equal charges the three arguments below are equal and the J terms cancel (J - 0.5 J
        // - 0.5 J = 0), so the work is skipped. For charges 1 and 2 the arguments stand in the
        // ratio 2 : 1 : 4 and a remainder is left.
        if (zi != zj && I > MIN_IONIC_STRENGTH_MIXING) {
            const double xij = 6.0 * zi * zj * Aphi * sqrtI;
            const double xii = 6.0 * zi * zi * Aphi * sqrtI;
            const double xjj = 6.0 * zj * zj * Aphi * sqrtI;
            // The order ij, ii, jj must match the unpacking of J and Jp below.
            const double x[3] = { xij, xii, xjj };
            double J[3], Jp[3];
            electrostaticJ3(x, J, Jp);
            const double Jij = J[0], Jii = J[1], Jjj = J[2];
            const double Jpij = Jp[0], Jpii = Jp[1], Jpjj = Jp[2];
            Etheta = zi * zj / (4.0 * I) * (Jij - 0.5 * Jii - 0.5 * Jjj);
            EthetaPrime = zi * zj / (8.0 * I * I) * (xij * Jpij - 0.5 * xii * Jpii - 0.5 * xjj * Jpjj)
                        - Etheta / I;
        }
        // phiPhi enters the osmotic sum, phiValue and phiPrime the activity coefficients. For
        // equal charges phiPhi and phiValue are both just theta.
        p.phiPhi = theta + Etheta + I * EthetaPrime;
        p.phiValue = theta + Etheta;
        p.phiPrime = EthetaPrime;
    }

    // osmotic sum
    const double T1 = -Aphi * I * sqrtI / (1.0 + b * sqrtI);
    // T2 collects the cation-anion pairs, T3 the like-signed pairs of kind 0 and T4 the other
    // like-signed pairs.
    double T2 = 0;
    for (const IonPair & p : ionPairs)
        T2 += molalities[p.cationIndex] * molalities[p.anionIndex] * (p.bPhi + Z * p.cValue);
    double T3 = 0, T4 = 0;
    for (const IonPairSameKind & p : ionPairsSameKind) {
        const int i1 = p.ion1Index;
        const int i2 = p.ion2Index;
        double S = 0;
        if (p.kind == 0) {
            for (const IonTriple & t : ionTriples) {
                if (t.kind != 0)
                    continue;
                // The pair may be listed in either order. A triple enters the osmotic sum only
                // through its like-signed pair, while the activity coefficients take each triple
                // directly, so the data need a pair entry for every triple to keep both in step.
                if ((t.ion1Index == i1 && t.ion2Index == i2) || (t.ion1Index == i2 && t.ion2Index == i1))
                    S += molalities[t.ion3Index] * t.psiValue;
            }
            T3 += molalities[i1] * molalities[i2] * (p.phiPhi + S);
        }
        else {
            for (const IonTriple & t : ionTriples) {
                if (t.kind == 0)
                    continue;
                if ((t.ion2Index == i1 && t.ion3Index == i2) || (t.ion2Index == i2 && t.ion3Index == i1))
                    S += molalities[t.ion1Index] * t.psiValue;
            }
            T4 += molalities[i1] * molalities[i2] * (p.phiPhi + S);
        }
    }
    // G is sumM times (osmotic coefficient - 1). The water activity below therefore uses sumM + G
    // and needs no division by sumM.
    const double G = 2.0 * (T1 + T2 + T3 + T4);

    // water activity
    const double lnAw = -MOLAR_MASS_WATER * (sumM + G);
    *lnWaterActivity = lnAw;
    // A water activity above 1 is refused, as the solutes should lower it. *lnWaterActivity has
    // been written by then, but the ion activities and saturation ratios have not.
    if (lnAw > 0) {
        MessageStream msg;
        msg << "[Tarnel]  Calculated water activity out of range. Invalid input parameters: T = " << T << " K, ";
        for (std::size_t j = 0; j < ionCount; ++j)
            msg << "molal[" << j << "] = " << molalities[j] << " mol/kg, ";
        msg << "cannot continue with calculation!";
        throw std::runtime_error(msg.str());
    }

    // F function
    double F = -Aphi * (sqrtI / (1.0 + b * sqrtI) + (2.0 / b) * std::log(1.0 + b * sqrtI));
    for (const IonPair & p : ionPairs)
        F += molalities[p.cationIndex] * molalities[p.anionIndex] * p.bPrime;
    for (const IonPairSameKind & p : ionPairsSameKind)
        F += molalities[p.ion1Index] * molalities[p.ion2Index] * p.phiPrime;

    // activity coefficients
    for (std::size_t i = 0; i < ionCount; ++i) {
        const double z = ions[i].charge;
        // Assigns instead of adding, which discards what the caller's vector held; this loop must
        // come before the additions below. Until the logarithm of the molality is added further
        // down, the vector holds ln gamma.
        lnIonActivities[i] = z * z * F;
    }
    double sumC = 0;
    for (const IonPair & p : ionPairs) {
        const double mM = molalities[p.cationIndex];
        const double mX = molalities[p.anionIndex];
        // The factor is the same for both partners; each one is weighted with the molality of the
        // other.
        const double f = 2.0 * p.bValue + Z * p.cValue;
        lnIonActivities[p.cationIndex] += f * mX;
        lnIonActivities[p.anionIndex] += f * mM;
        // This part of the C terms acts on every ion in proportion to its absolute charge, so it
        // is summed first and applied once after the loop.
        sumC += mM * mX * p.cValue;
    }
    for (std::size_t i = 0; i < ionCount; ++i)
        lnIonActivities[i] += std::abs(ions[i].charge) * sumC;
    // Only the pair part is added here. The psi contributions follow in the loop over the triples,
    // so each triple counts once per ion.
    for (const IonPairSameKind & p : ionPairsSameKind) {
        lnIonActivities[p.ion1Index] += 2.0 * molalities[p.ion2Index] * p.phiValue;
        lnIonActivities[p.ion2Index] += 2.0 * molalities[p.ion1Index] * p.phiValue;
    }
    // Each ion gets the product of the other two molalities times psi, which is the derivative of
    // mp * mq * mr * psi with respect to its own molality.
    for (const IonTriple & t : ionTriples) {
        const double mp = molalities[t.ion1Index];
        const double mq = molalities[t.ion2Index];
        const double mr = molalities[t.ion3Index];
        lnIonActivities[t.ion1Index] += mq * mr * t.psiValue;
        lnIonActivities[t.ion2Index] += mp * mr * t.psiValue;
        lnIonActivities[t.ion3Index] += mp * mq * t.psiValue;
    }

    // ion activities
    for (std::size_t i = 0; i < ionCount; ++i) {
        // A zero molality gets a huge but finite negative value instead of minus infinity. A zero
        // coefficient in the sum below then still gives 0, where 0 times infinity would be
        // not-a-number.
        const double m = molalities[i];
        if (m > 0)
            lnIonActivities[i] += std::log(m);
        else
            lnIonActivities[i] -= LN_ZERO;
    }

    // saturation ratios
    for (std::size_t s = 0; s < salts.size(); ++s) {
        const Salt & salt = salts[s];
        // The ion activity product is built as a sum of logarithms, starting with the crystal
        // water of the salt. This keeps large exponents from overflowing before ln K is
        // subtracted.
        double lnIAP = salt.waterCount * lnAw;
        // The two lists are separate data and may differ in length; only entries that have both an
        // index and a coefficient count.
        const std::size_t n = std::min(salt.ionIndices.size(), salt.ionCoefficients.size());
        for (std::size_t k = 0; k < n; ++k)
            lnIAP += salt.ionCoefficients[k] * lnIonActivities[salt.ionIndices[k]];
        // The ratio is 1 when the activity product equals K. A difference of 0.69 in the
        // logarithms gives about 2, and a salt with a positive coefficient for an absent ion ends
        // at 0.
        saturationRatios[s] = std::exp(lnIAP - lnK[s]);
    }
}

} // namespace TARNEL
