#ifndef SUBSTANCES_SALTLIBRARY_H
#define SUBSTANCES_SALTLIBRARY_H

#include <memory>
#include <string>
#include <vector>

#include "substances/PitzerIon.h"
#include "substances/PitzerIonPair.h"
#include "substances/PitzerIonPairSameKind.h"
#include "substances/PitzerIonTriple.h"
#include "substances/PitzerSalt.h"
#include "substances/SaltBaseData.h"
#include "substances/SaltConstants.h"
#include "substances/SaltSolution.h"
#include "substances/Species.h"
#include "substances/Sorvel.h"
#include "substances/Tarnel.h"

/*! The salt library: salt database, species sets of calculations, activity
    and density models and reaction rates of solid salts. */
namespace SALT_LIB {

/*! The salt database in memory, owner of one Pitzer model (Tarnel) and one
    ion-interaction model (Sorvel), and holder of the species set of one
    calculation.

    Calling order: construct; readDatabase(); updateReferences() (or
    initSpeciesData()) before any use of the cross references; initCalculation()
    before the model calculations. After every readDatabase() the reference
    step and initCalculation() must run again.

    Readers and preparations return bool and append their messages to an
    error text; lookups, accessors, calculate() and calculateReactionRates()
    throw std::runtime_error.
*/
class SaltLibrary {
public:
    SaltLibrary();
    ~SaltLibrary();
    SaltLibrary(const SaltLibrary &) = delete;
    SaltLibrary & operator=(const SaltLibrary &) = delete;

    /*! Empties all tables and the species set of the calculation. */
    void clear();

    /*! Reads a salt database file into the tables. On failure returns false
        with the messages in errmsg. */
    bool readDatabase(const std::string & filename, std::string & errmsg);

    /*! Replaces the species table by the species of a SPECIES block. */
    bool readSpeciesTable(const std::string & text, std::string & errmsg);

    /*! Reads one of the five Pitzer tables. */
    bool readPitzerTable(const std::string & tableId, const std::string & text, std::string & errmsg);

    /*! The first species with the given ID; throws std::runtime_error when
        there is none. */
    const Species * querySpecies(const std::string & id) const;

    /*! Sets the cross references of every species and resolves the
        dissociation strings of the referenced records. */
    bool updateReferences(std::string & errmsg);

    /*! updateReferences() and preparation of the records' functions. */
    bool initSpeciesData(std::string & errmsg);

    /*! Prepares the species set of a calculation from the species IDs in
        speciesIds (rewritten in the order ions, solutions, solids), chooses
        the single-salt or mixture model and initialises both models. The
        salts of the Pitzer model are then exactly the named solids, in their
        order (none when no solid is named). */
    bool initCalculation(std::string & speciesIds, std::vector<const Species *> & calcSpecies,
                         std::string & errmsg);

    /*! Evaluates the Pitzer model for one element and copies ln K of every
        salt of the model into lnK, which must hold at least as many entries
        as the model has salts. Throws std::runtime_error. */
    void calculate(double T, const std::vector<double> & molalities,
                   double * lnWaterActivity,
                   std::vector<double> & lnIonActivities,
                   std::vector<double> & saturationRatios,
                   std::vector<double> & lnK);

    /*! Initialises a Pitzer model from the Pitzer tables. */
    bool initTarnelModel(TARNEL::Tarnel & tarnel, const std::string & initString, std::string & errmsg) const;

    /*! Initialises an ion-interaction model from the Pitzer ion and pair tables. */
    bool initSorvelModel(SORVEL::Sorvel & sorvel, const std::string & initString, std::string & errmsg) const;

    /*! Mass sources [kg/(m3 s)] of dissolution, crystallisation and hydrate
        transitions of the solids of one element.
        \param t        time [s] (not used)
        \param T        temperature [K] (not used)
        \param masses   masses of the calculation species [kg/m3]
        \param moistureMass moisture mass [kg/m3]
        \param saturationRatios saturation ratio of every solid, in solid order
        \param lnK      ln K of every solid, in solid order
        \param relHum   relative humidity [-]
        \param thetaLiquid liquid volume fraction [m3/m3]
        \param thetaGas gas volume fraction [m3/m3]
        \param q        receives the source of every calculation species
        \param qMoisture receives the moisture source
        Throws std::runtime_error on incomplete solid salt data. */
    void calculateReactionRates(double t, double T,
                                const std::vector<double> & masses, double moistureMass,
                                const std::vector<double> & saturationRatios,
                                const std::vector<double> & lnK,
                                double relHum, double thetaLiquid, double thetaGas,
                                std::vector<double> & q, double & qMoisture) const;

    // database tables
    std::vector<Species>                m_species;
    std::vector<SaltBaseData>           m_saltBaseData;
    std::vector<PitzerIon>              m_pitzerIons;
    std::vector<PitzerIonPair>          m_pitzerIonPairs;
    std::vector<PitzerIonPairSameKind>  m_pitzerIonPairsSameKind;
    std::vector<PitzerIonTriple>        m_pitzerIonTriples;
    std::vector<PitzerSalt>             m_pitzerSalts;
    std::vector<SaltSolution>           m_saltSolutions;

    // models
    std::unique_ptr<TARNEL::Tarnel>     m_tarnel;
    std::unique_ptr<SORVEL::Sorvel>     m_sorvel;

    // species set of the calculation
    bool    m_singleSaltModel = false;
    int     m_ionCount = 0;
    int     m_solidCount = 0;
    int     m_dissolvedCount = 0;
    int     m_calcSpeciesCount = 0;
    std::vector<double>             m_molarMasses;      ///< kg/mol, per calculation species
    std::vector<const Species *>    m_calcSpecies;      ///< dissolved species first, then solids
    std::vector<int>                m_speciesIndices;   ///< per database species: calculation index or -1

private:
    /*! Drops every pointer into the tables: cross references of the species,
        resolved dissociation terms of the records and the species set of the
        calculation. */
    void resetLinks();
};

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTLIBRARY_H
