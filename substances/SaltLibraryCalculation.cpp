// Species set of a calculation, model inputs from the Pitzer tables, the Pitzer
// evaluation per element and the reaction rates of solid salts.

#include "substances/SaltLibrary.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "base/CheckedMath.h"
#include "base/Message.h"

namespace SALT_LIB {

namespace {

/*! Progress line of the preparation: type progress, no function id, passes every level. */
void progress(const std::string & text) {
    ZBL::message(text, ZBL::MSG_PROGRESS, "", -1);
}

/*! True when the white-space separated list holds the word: the whole word,
    so that "SO4" is not found in "HSO4 ". */
bool containsWord(const std::string & list, const std::string & word) {
    // Extraction skips any run of white space, so the trailing blank of lists built as "Na Cl "
    // gives no empty word, and an empty list simply returns false.
    std::istringstream in(list);
    std::string w;
    while (in >> w)
        if (w == word)
            return true;
    return false;
}

/*! Checks that every dissociation term of a solid names an ion of the ion
    text (whole IDs are compared). */
bool checkSolid(const Species & solid, const std::string & ionText, const std::string & cannotCrystallizeMsg,
                std::string & errmsg)
{
    const SaltBaseData * base;
    try {
        // saltBaseData() reports a missing record by throwing. The exception is turned into a
        // false return here, with its own text kept in front of the species message.
        base = solid.saltBaseData();
    }
    catch (std::exception & ex) {
        errmsg = std::string(ex.what()) + "\nMissing salt base data for solid species '" + solid.m_id + "' in salt database!";
        return false;
    }
    // A salt splits into at least two kinds of ions, so a shorter list means the formula was not
    // given or not resolved.
    if (base->m_dissociationRefs.size() < 2) {
        errmsg = "Missing dissociation information for solid species '" + solid.m_id + "' in salt database!";
        return false;
    }
    for (const dissociation_ref_t & ref : base->m_dissociationRefs) {
        // The null test must stay first, because the ID is read through the pointer. One foreign
        // ion is enough to reject the solid: a potassium salt fails against the ion text "Na Cl ".
        if (ref.species == nullptr || !containsWord(ionText, ref.species->m_id)) {
            errmsg = "Solid species '" + solid.m_id + cannotCrystallizeMsg;
            return false;
        }
    }
    return true;
}

/*! Water count of a solid: 0 when the record does not give one. */
inline double waterCount(const SaltBaseData & base) {
    // The marker for an undefined value must not enter the arithmetic on water counts, where it
    // would pass for a real number of molecules.
    return base.m_waterCount == UNDEFINED_VALUE ? 0.0 : base.m_waterCount;
}

/*! Smooth switch of an amount x [kg/m3]: 0 at 0, 1 from 1e-4 on. */
inline double rampSwitch(double x) {
    const double RAMP_WIDTH = 1e-4;
    // For x = 2.5e-5 the argument is 1 - 0.75 = 0.25. From x = 1e-4 on, max() holds the subtracted
    // part at zero, so the argument stays at 1.
    return ZBL::scale(1.0 - std::max(0.0, RAMP_WIDTH - x) / RAMP_WIDTH);
}

} // namespace


// Each step builds on the one before: the sorted species decide the model, the model fixes the
// order of m_calcSpecies, and molar masses, index map and hydrate lists all follow that order. A
// false return can come after speciesIds and some members have changed, so the calculation state
// counts only after true.
bool SaltLibrary::initCalculation(std::string & speciesIds, std::vector<const Species *> & calcSpecies,
                                  std::string & errmsg)
{
    // 1. classification
    std::vector<const Species *> ions, solutions, solids;
    std::string ionText, solutionText, solidText;
    {
        std::istringstream in(speciesIds);
        std::string id;
        while (in >> id) {
            const Species * s;
            try {
                // An unknown ID makes querySpecies() throw; the whole initialisation then ends,
                // rather than going on with a shorter species list.
                s = querySpecies(id);
            }
            catch (std::exception & ex) {
                errmsg = std::string(ex.what()) + "\nSalt species '" + id + "' not defined in data base species table!";
                return false;
            }
            // Each kind keeps its order from the input. That order later fixes the positions in
            // all vectors of the calculation, which is why the caller gets the rewritten list
            // back.
            switch (s->m_kind) {
                case Species::ION :
                    ions.push_back(s);
                    ionText += id + " ";
                    break;
                case Species::SALT :
                    solids.push_back(s);
                    solidText += id + " ";
                    break;
                case Species::SOLUTION :
                    solutions.push_back(s);
                    solutionText += id + " ";
                    break;
                default : ;     // other species take no part
            }
        }
    }

    // 2. rewrite the species list
    speciesIds = ionText + solutionText + solidText;

    // 3.
    progress("      .Specified solid species: " + (solidText.empty() ? std::string("None") : solidText) + "\n");
    progress("      .Specified solution species: " + (solutionText.empty() ? std::string("None") : solutionText) + "\n");
    progress("      .Specified ions: " + (ionText.empty() ? std::string("None") : ionText) + "\n");

    // 4. choose the model
    if (!solutions.empty() && !ions.empty()) {
        errmsg = "You cannot specify a 'salt solution' species and ion species at the same time!";
        return false;
    }
    if (solutions.size() > 1) {
        errmsg = "Single salt model: Only one dissolved salt allowed in 'single salt' model!";
        return false;
    }
    // Solids alone end here too: with neither a dissolved salt nor two ions there is no solution
    // they could form from.
    if (solutions.empty() && ions.size() < 2) {
        errmsg = "Need at least 2 ion species for mixture model calculations!";
        return false;
    }

    // After the checks above there is either one dissolved salt and no ion, or no dissolved salt
    // and at least two ions. The else branch can therefore rely on the mixture case.
    if (solutions.size() == 1) {
        // 5. single-salt model
        m_singleSaltModel = true;
        progress("      .Using Single-Salt-Model\n");
        const Species * solution = solutions.front();

        // From here on the ion text comes from the formula of the dissolved salt instead of the
        // input. The check of the solids and both model initialisations below work on it.
        ionText.clear();
        const SaltSolution * solData;
        try {
            solData = solution->solutionData();
        }
        catch (std::exception & ex) {
            errmsg = std::string(ex.what()) + "\nRequired solution data for species '" + solution->m_id + "' not available!";
            return false;
        }
        {
            std::istringstream in(solData->m_dissociation);
            in.imbue(std::locale::classic());
            int count;
            std::string ionId;
            // Counts are read only to step over them: "2 Na 1 SO4" becomes "Na SO4 ". Reading
            // stops at the first text that is not a number followed by a word.
            while (in >> count >> ionId)
                ionText += ionId + " ";
        }
        // This catches an empty dissociation string as well as one that does not start with a
        // count and an ion.
        if (ionText.empty()) {
            errmsg = "Required dissociation data for species '" + solution->m_id + "' not available!";
            return false;
        }

        {
            std::istringstream in(ionText);
            std::string ionId;
            while (in >> ionId) {
                try {
                    // The ions are looked up so that an unknown one fails early and so that they
                    // can be counted. They do not become species of the calculation in this model.
                    ions.push_back(querySpecies(ionId));
                }
                catch (std::exception & ex) {
                    errmsg = std::string(ex.what()) + "\nSalt species '" + ionId + "' not defined in data base species table!";
                    return false;
                }
            }
        }

        for (const Species * solid : solids)
            if (!checkSolid(*solid, ionText, "' cannot crystallize from the given solution!", errmsg))
                return false;

        // The dissolved salt takes index 0 and the solids follow from index 1. With two solids
        // there are three calculation species, and m_dissolvedCount = 1 is the offset of the first
        // solid, whatever the number of ions in the formula.
        m_ionCount = static_cast<int>(ions.size());
        m_solidCount = static_cast<int>(solids.size());
        m_calcSpeciesCount = m_solidCount + 1;
        m_dissolvedCount = 1;
        m_calcSpecies.clear();
        m_calcSpecies.push_back(solution);
        m_calcSpecies.insert(m_calcSpecies.end(), solids.begin(), solids.end());
    }
    else {
        // 6. mixture model
        m_singleSaltModel = false;
        progress("      .Mixture model, solution contains ions: " + ionText + "\n");

        for (const Species * solid : solids)
            if (!checkSolid(*solid, ionText,
                            "' cannot crystallize if only the ions given in the init string are considered in the solution!",
                            errmsg))
                return false;

        // Every ion is a species of its own here. Three ions and two solids give five species,
        // with the ions at 0 to 2 and the first solid at m_dissolvedCount = 3.
        m_ionCount = static_cast<int>(ions.size());
        m_solidCount = static_cast<int>(solids.size());
        m_calcSpeciesCount = m_ionCount + m_solidCount;
        m_dissolvedCount = m_ionCount;
        m_calcSpecies = ions;
        m_calcSpecies.insert(m_calcSpecies.end(), solids.begin(), solids.end());
    }

    // 7.
    calcSpecies = m_calcSpecies;

    // 8. molar masses in kg/mol
    m_molarMasses.resize(m_calcSpeciesCount);
    for (int i = 0; i < m_calcSpeciesCount; ++i) {
        const Species * s = m_calcSpecies[i];
        double M;
        // Ions have their molar mass in the Pitzer table. The dissolved salt of the single-salt
        // model takes it from its salt base data, just as the solids do.
        if (s->m_kind == Species::ION)
            M = s->pitzerIon()->m_molarMass;
        else
            M = s->saltBaseData()->m_molarMass;
        // every mass balance divides by the molar mass: it must be given
        if (M == UNDEFINED_VALUE || !(M > 0)) {
            // The test is written as !(M > 0) so that a NaN is refused along with zero and
            // negative values.
            errmsg = "Molar mass needed for species '" + s->m_id + "'!";
            return false;
        }
        // A table value of 58.44 g/mol becomes 0.05844 kg/mol, so that rates in mol turn directly
        // into kg.
        m_molarMasses[i] = M * 0.001;
    }

    // 9. map from database species to calculation species
    m_speciesIndices.assign(m_species.size(), -1);
    // Dissociation terms carry indices into m_species, and this map leads from there to the
    // positions in masses and q. Species outside the calculation keep -1, which in the single-salt
    // model includes the ions of the dissolved salt.
    for (int i = 0; i < m_calcSpeciesCount; ++i) {
        std::vector<Species>::const_iterator it =
            std::find_if(m_species.begin(), m_species.end(), is_species(m_calcSpecies[i]->m_id));
        if (it != m_species.end())
            m_speciesIndices[it - m_species.begin()] = i;
    }

    // 10. model initialisation strings
    const std::string sorvelString = ionText;
    // The density model needs only the ions. This model also gets the names of the solids, since
    // it has to deliver a saturation ratio and a ln K for each of them.
    const std::string tarnelString = ionText + solidText;

    // 11.
    progress("      .Initializing Sorvel library using init string: " + sorvelString + "\n");
    // The model's own message stays in front; the line added here only tells which of the two
    // libraries failed.
    if (!initSorvelModel(*m_sorvel, sorvelString, errmsg)) {
        errmsg += "\nError initializing Sorvel library!";
        return false;
    }

    // 12.
    progress("      .Initializing Tarnel library using init string: " + tarnelString + "\n");
    // Later code reads saturationRatios[j] and lnK[j] for the j-th solid of m_calcSpecies. The
    // salts of the model must therefore stand in the same order as the names in solidText.
    if (!initTarnelModel(*m_tarnel, tarnelString, errmsg)) {
        errmsg += "\nError initializing Tarnel library!";
        return false;
    }
    // Without salt names the model keeps every salt whose ions are present;
    // the per-solid vectors of the calculation have one entry per named solid,
    // so the model's salts must be exactly the named solids: none here.
    if (m_solidCount == 0) {
        // Both vectors are emptied together, because calculate() takes the number of salts from
        // the size of lnK.
        m_tarnel->salts.clear();
        m_tarnel->lnK.clear();
    }

    // 13. higher hydrates of every solid
    for (int i = 0; i < m_solidCount; ++i) {
        const Species * solid = m_calcSpecies[m_dissolvedCount + i];
        const SaltBaseData * basePtr = solid->saltBaseData();
        // The accessor gives read access only. The distance of its pointer from the start of
        // m_saltBaseData is the record's index, which leads to the same record for writing. This
        // relies on the pointer leading into that vector.
        SaltBaseData & base = m_saltBaseData[basePtr - m_saltBaseData.data()];
        // The lists stay in the library between calculations, so entries of an earlier species set
        // must go before the new ones are added.
        base.m_higherHydrates.clear();
        // Two empty names would compare as equal below, and unrelated salts would then be taken
        // for hydrates of each other.
        if (base.m_anhydrate.empty()) {
            errmsg = "Definition for solid species '" + solid->m_id + "' misses chemical name of anhydrate.";
            return false;
        }
        // With water counts 0, 1 and 7 of one anhydrate, the first solid lists two others, the
        // second one and the third none. Each pair is thus held once, at its lower member, and the
        // reaction rates book each transition once. The stored values are calculation indices, not
        // solid numbers.
        for (int j = 0; j < m_solidCount; ++j) {
            if (j == i)
                continue;
            const SaltBaseData * other = m_calcSpecies[m_dissolvedCount + j]->saltBaseData();
            // water counts that the records do not give count as 0, as in the
            // reaction rates: equal counts are not higher hydrates of each other
            if (other->m_anhydrate == base.m_anhydrate && waterCount(base) < waterCount(*other))
                base.m_higherHydrates.push_back(static_cast<unsigned int>(m_dissolvedCount + j));
        }
    }
    return true;
}


// Evaluates the Pitzer model at one temperature and composition and hands its ln K values to the
// caller. The output vector may be longer than the number of salts; the entries beyond stay as
// they were.
void SaltLibrary::calculate(double T, const std::vector<double> & molalities,
                            double * lnWaterActivity,
                            std::vector<double> & lnIonActivities,
                            std::vector<double> & saturationRatios,
                            std::vector<double> & lnK)
{
    // This is a reference, so the copy at the end takes what the model holds after the evaluation,
    // not before it.
    const std::vector<double> & modelLnK = m_tarnel->lnK;
    // The size is checked before anything is evaluated, because std::copy() does not check and
    // would write past the end of a short vector.
    if (lnK.size() < modelLnK.size()) {
        // std::to_string: the counts read the same whatever the process locale
        throw std::runtime_error("[SaltLibrary::calculate]  Vector for ln K holds " + std::to_string(lnK.size())
                                 + " values, but the Pitzer model has " + std::to_string(modelLnK.size()) + " salts!");
    }
    m_tarnel->calculate(T, molalities, lnWaterActivity, lnIonActivities, saturationRatios);
    std::copy(modelLnK.begin(), modelLnK.end(), lnK.begin());
}


// Copies the Pitzer tables record by record into the model's input types. Complete tables are
// handed over and the choice of species is left to init() with the init string; only salts without
// a base record are dropped here.
bool SaltLibrary::initTarnelModel(TARNEL::Tarnel & tarnel, const std::string & initString, std::string & errmsg) const {
    std::vector<TARNEL::Ion> ions;
    std::vector<TARNEL::IonPair> ionPairs;
    std::vector<TARNEL::IonPairSameKind> ionPairsSameKind;
    std::vector<TARNEL::IonTriple> ionTriples;
    std::vector<TARNEL::Salt> salts;

    for (const PitzerIon & r : m_pitzerIons) {
        TARNEL::Ion ion;
        ion.kind = static_cast<int>(r.m_chargeType);
        ion.name = r.m_name;
        ion.charge = r.m_charge;
        ions.push_back(ion);
    }
    for (const PitzerIonPair & r : m_pitzerIonPairs) {
        TARNEL::IonPair p;
        p.cationName = r.m_cation;
        p.anionName = r.m_anion;
        p.beta0 = r.m_beta0;
        p.beta1 = r.m_beta1;
        p.beta2 = r.m_beta2;
        p.beta3 = r.m_beta3;
        p.c = r.m_c;
        p.alpha1 = r.m_alpha1;
        p.alpha2 = r.m_alpha2;
        p.alpha3 = r.m_alpha3;
        ionPairs.push_back(p);
    }
    for (const PitzerIonPairSameKind & r : m_pitzerIonPairsSameKind) {
        TARNEL::IonPairSameKind p;
        p.ion1Name = r.m_ion1;
        p.ion2Name = r.m_ion2;
        p.theta = r.m_theta;
        ionPairsSameKind.push_back(p);
    }
    for (const PitzerIonTriple & r : m_pitzerIonTriples) {
        TARNEL::IonTriple t;
        t.ion1Name = r.m_ion1;
        t.ion2Name = r.m_ion2;
        t.ion3Name = r.m_ion3;
        t.psi = r.m_psi;
        ionTriples.push_back(t);
    }
    // The Pitzer table has the ln K coefficients of a salt but the formula stands in the salt base
    // data. The two are joined by comparing the salt's name with the record ID, and the first
    // match is used.
    for (const PitzerSalt & r : m_pitzerSalts) {
        const SaltBaseData * base = nullptr;
        for (const SaltBaseData & b : m_saltBaseData) {
            if (b.m_id == r.m_name) {
                base = &b;
                break;
            }
        }
        // Without a formula the model could not form the ion product, so the salt is left out
        // without a message.
        if (base == nullptr)
            continue;
        TARNEL::Salt salt;
        std::istringstream in(base->m_dissociation);
        in.imbue(std::locale::classic());
        int count;
        std::string word;
        // "2 Na 1 SO4 10 H2O" gives the names Na and SO4, the coefficients 2 and 1 and a water
        // count of 10. Names and coefficients are paired by position, so they must be added
        // together.
        while (in >> count >> word) {
            if (word == "H2O") {
                salt.waterCount = static_cast<unsigned int>(count);
            }
            else {
                salt.ionNames.push_back(word);
                salt.ionCoefficients.push_back(static_cast<unsigned int>(count));
            }
        }
        salt.name = r.m_name;
        salt.lnKCoefficients = r.m_lnKCoefficients;
        salts.push_back(salt);
    }
    return tarnel.init(initString, errmsg, ions, ionPairs, ionPairsSameKind, ionTriples, salts);
}


// Unlike initTarnelModel(), this passes on only ions that have density data, and the pairs bring
// their own density parameters and alpha values instead of those for activities.
bool SaltLibrary::initSorvelModel(SORVEL::Sorvel & sorvel, const std::string & initString, std::string & errmsg) const {
    std::vector<SORVEL::Ion> ions;
    std::vector<SORVEL::IonPair> ionPairs;
    for (const PitzerIon & r : m_pitzerIons) {
        if (r.m_molarMass == UNDEFINED_VALUE)
            continue;
        // The first coefficient stands for the whole set: if it is undefined, the ion has no
        // volume data and is not offered to the model.
        if (r.m_volumeCoefficients[0] == UNDEFINED_VALUE)
            continue;
        SORVEL::Ion ion;
        ion.kind = static_cast<int>(r.m_chargeType);
        ion.name = r.m_name;
        ion.charge = r.m_charge;
        ion.molarMass = r.m_molarMass;
        ion.volumeCoefficients = r.m_volumeCoefficients;
        ions.push_back(ion);
    }
    for (const PitzerIonPair & r : m_pitzerIonPairs) {
        SORVEL::IonPair p;
        p.cationName = r.m_cation;
        p.anionName = r.m_anion;
        p.parameterSets = r.m_densityParameterSets;
        p.alpha1 = r.m_densityAlpha1;
        p.alpha2 = r.m_densityAlpha2;
        ionPairs.push_back(p);
    }
    return sorvel.init(initString, errmsg, ions, ionPairs);
}


// Sums up mass rates for each calculation species in q and for water in qMoisture; positive values
// are gains. masses and q follow m_calcSpecies, while saturationRatios and lnK have one entry per
// solid, which is why the loops carry both i and j. Temperature acts only through the ratios and
// constants passed in.
void SaltLibrary::calculateReactionRates(double /*t*/, double /*T*/,
                                         const std::vector<double> & masses, double moistureMass,
                                         const std::vector<double> & saturationRatios,
                                         const std::vector<double> & lnK,
                                         double relHum, double thetaLiquid, double thetaGas,
                                         std::vector<double> & q, double & qMoisture) const
{
    const double HYDRATE_RATE_CONSTANT = 0.001;     // mol/(m3 s)
    const double MIN_CRYSTALLISATION_AMOUNT = 1e-6; // kg/m3
    const double RAMP_WIDTH = 1e-4;                 // kg/m3
    const double MOISTURE_LIMIT_HYDRATE = 0.001;    // kg/m3
    const double LIMIT_CUT_OFF = 1e-5;              // kg/m3
    const double BOOST_THRESHOLD = 10;
    const double MAX_LN_GROWTH = 69.0776;           // growth factor of the rate at most 1e30

    const std::size_t calcCount = static_cast<std::size_t>(m_calcSpeciesCount);
    const std::size_t solidCount = static_cast<std::size_t>(m_solidCount);
    // Everything below indexes these vectors without further checks. The test stands before the
    // first write, so q is unchanged when it throws.
    if (m_calcSpecies.size() != calcCount || m_molarMasses.size() != calcCount
        || masses.size() < calcCount || q.size() < calcCount
        || saturationRatios.size() < solidCount || lnK.size() < solidCount)
    {
        throw std::runtime_error("[SaltLibrary::calculateReactionRates]  Calculation not initialized or "
                                 "input vectors too short for the species of the calculation!");
    }

    // 0.
    std::fill(q.begin(), q.end(), 0.0);
    // Both loops only add to the results, so they have to start from zero.
    qMoisture = 0;
    // liquid and gas shares of the pore space; without pore space nothing reacts
    double liquidShare = 0, gasShare = 0;
    // Contents of 0.05 liquid and 0.15 gas give shares of 0.25 and 0.75. Hydrate transitions are
    // scaled by the gas share, dissolution and crystallisation by the liquid share. If both
    // contents are zero, the shares stay zero and no division takes place.
    if (thetaLiquid + thetaGas > 0) {
        liquidShare = thetaLiquid / (thetaLiquid + thetaGas);
        gasShare = 1.0 - liquidShare;
    }

    // 1. hydrate transitions
    for (std::size_t j = 0; j < solidCount; ++j) {
        const std::size_t i = m_dissolvedCount + j;
        const SaltBaseData & base = *m_calcSpecies[i]->saltBaseData();
        const double w_i = waterCount(base);
        for (unsigned int h : base.m_higherHydrates) {
            const SaltBaseData & hydrate = *m_calcSpecies[h]->saltBaseData();
            const double w_h = waterCount(hydrate);
            if (w_h == w_i)
                throw std::runtime_error("Invalid stoechiometry for water in species '" + m_calcSpecies[i]->m_id
                                         + "' and '" + m_calcSpecies[h]->m_id + "'.");
            // Moles of water taken up when one mole of the lower hydrate turns into the higher
            // one. It divides below, hence the check for equal counts.
            const double dw = w_h - w_i;
            // At this humidity both hydrates are in equilibrium with the same solution: the ion
            // product cancels and K_h / K_i = a^dw remains. With ln K of -3 and -1 and dw = 10,
            // a_eq = exp(-0.2) = 0.819, so a relative humidity of 0.9 gives a ratio of about 1.10
            // and hydration.
            const double a_eq = std::exp((lnK[h - m_dissolvedCount] - lnK[j]) / dw);
            const double ratio = relHum / a_eq;
            // Counted in moles of the lower hydrate formed. Hydration is negative and uses up both
            // the lower hydrate and moisture, so the scarcer of the two damps it. Dehydration is
            // positive and is damped only by the higher hydrate. At a ratio of 1 both formulas
            // give zero.
            double r;
            if (ratio > 1)
                r = -HYDRATE_RATE_CONSTANT * (ratio - 1) * std::min(rampSwitch(masses[i]), rampSwitch(moistureMass));
            else
                r = HYDRATE_RATE_CONSTANT * (1 - ratio) * rampSwitch(masses[h]);
            r *= gasShare;
            // For r = -1e-4 and dw = 10 the lower hydrate loses 1e-4 mol, the higher one gains
            // 1e-4 mol and the moisture loses 1e-3 mol of water.
            q[i] += r * m_molarMasses[i];
            q[h] -= r * m_molarMasses[h];
            qMoisture += r * dw * MOLAR_MASS_H2O;
        }
    }

    // 2. dissolution and crystallisation
    for (std::size_t j = 0; j < solidCount; ++j) {
        const std::size_t i = m_dissolvedCount + j;
        const Species & solid = *m_calcSpecies[i];
        const SaltBaseData & base = *solid.saltBaseData();
        const double w = waterCount(base);
        const double S = saturationRatios[j];
        const double M_i = m_molarMasses[i];
        double r = 0;

        // Solid dissolves only while some is left. The negated comparison also lets a NaN ratio
        // in, which would otherwise pass for equilibrium. At S = 1 neither this branch nor the
        // next one applies and r stays zero.
        if (!(S >= 1) && masses[i] > 0) {
            // Kinetics parameters are demanded only when the process really runs, so a salt
            // without them can still be part of a calculation.
            if (base.m_K_sol == UNDEFINED_VALUE || base.m_g_sol == UNDEFINED_VALUE)
                throw std::runtime_error("Solution kinetics parameters K_sol and g_sol missing for salt species '"
                                         + solid.m_id + "'.");
            // With S = 0.5 and an exponent of 2 the driving term is 0.25. Dividing by M_i makes it
            // a molar rate, as the balances below need for ions and water. The switch fades the
            // rate out as the solid runs low.
            r = -base.m_K_sol * std::pow(1 - S, base.m_g_sol) / M_i * rampSwitch(masses[i]);
        }

        if (S > 1) {
            bool permit = true;
            // L is the smallest amount that limits growth. The start value lies far above the ramp
            // width, so without a scarce reactant the rate is not damped.
            double L = 1000;
            for (const dissociation_ref_t & term : base.m_dissociationRefs) {
                // The map is as long as the species table was at initialisation; a reference
                // outside it does not belong to that table.
                if (term.index >= m_speciesIndices.size())
                    throw std::runtime_error("Invalid species index in dissociation vector for solid '" + solid.m_id + "'.");
                if (term.index == 0)
                    continue;   // water
                if (m_singleSaltModel) {
                    // In this model masses[0] is the dissolved salt. All terms see the same
                    // amount, so L may be assigned again on each pass; the moisture test below
                    // lowers it again where needed.
                    const double m0 = masses[0];
                    if (m0 < RAMP_WIDTH) {
                        if (m0 < MIN_CRYSTALLISATION_AMOUNT)
                            permit = false;
                        L = m0;
                    }
                }
                else {
                    // a nearly exhausted ion limits the crystallisation, as the
                    // dissolved salt does in the single-salt model
                    const int c = m_speciesIndices[term.index];
                    // Ions outside the calculation have no mass entry and cannot limit anything.
                    if (c >= 0) {
                        const double mc = masses[c];
                        if (mc < RAMP_WIDTH) {
                            if (mc < MIN_CRYSTALLISATION_AMOUNT)
                                permit = false;
                            L = std::min(L, mc);
                        }
                    }
                }
                // A hydrate also binds water. The factor 0.1 maps the limit of 0.001 onto the ramp
                // width of 1e-4, so damping sets in without a jump; moisture of 5e-4 gives L =
                // 5e-5, the middle of the ramp.
                if (w != 0 && moistureMass < MOISTURE_LIMIT_HYDRATE) {
                    if (moistureMass < MIN_CRYSTALLISATION_AMOUNT)
                        permit = false;
                    L = std::min(L, 0.1 * moistureMass);
                }
            }
            if (permit) {
                if (base.m_K_p == UNDEFINED_VALUE || base.m_g_p == UNDEFINED_VALUE)
                    throw std::runtime_error("Solution kinetics parameters K_p and g_p missing for salt species '"
                                             + solid.m_id + "'.");
                // Above the threshold the exponent grows with S: S = 12 and m_g_p = 1.5 give 3.5.
                // At S = 10 the extra part is zero, so the rate has no step there.
                const double e = (S > BOOST_THRESHOLD) ? base.m_g_p + (S - BOOST_THRESHOLD) : base.m_g_p;
                // (S - 1)^e grows beyond every double for large supersaturations
                // (the exponent grows with S): the factor is bounded, so that
                // the rate stays a number
                r = base.m_K_p * std::exp(std::min(e * std::log(S - 1), MAX_LN_GROWTH)) / M_i;
                // Below 1e-5 growth stops completely, although the linear part of the ramp would
                // still be at up to 0.1. Between 1e-5 and 1e-4 the ramp applies.
                const double f = (L < LIMIT_CUT_OFF) ? 0.0 : rampSwitch(L);
                r *= f;
            }
        }

        // Both processes need the solution, so a pore without liquid gets a rate of zero.
        r *= liquidShare;

        if (m_singleSaltModel) {
            if (w != 0)
                qMoisture -= w * r * MOLAR_MASS_H2O;
            // The dissolved salt is one species here and gives or takes whole formula units, while
            // the water of a hydrate goes to the moisture.
            q[0] -= r * m_molarMasses[0];
        }
        else {
            // the ions of the formula, and for a hydrate the moisture, take the other side
            for (const dissociation_ref_t & term : base.m_dissociationRefs) {
                // The check is repeated because the earlier one runs only for S > 1, while
                // dissolution arrives here without it.
                if (term.index >= m_speciesIndices.size())
                    throw std::runtime_error("Invalid species index in dissociation vector for solid '" + solid.m_id + "'.");
                // Terms without a place in the calculation are passed over; water is balanced
                // through w instead. For r = 2e-6, two Na, one SO4 and w = 10 the solution loses
                // 4e-6 mol Na, 2e-6 mol SO4 and 2e-5 mol water.
                const int c = m_speciesIndices[term.index];
                if (c >= 0)
                    q[c] -= r * term.count * m_molarMasses[c];
            }
            if (w != 0)
                qMoisture -= w * r * MOLAR_MASS_H2O;
        }
        // The amount is added because the first loop may already have booked a hydrate transition
        // for this solid. M_i cancels the division made when r was formed.
        q[i] += r * M_i;
    }
}

} // namespace SALT_LIB
