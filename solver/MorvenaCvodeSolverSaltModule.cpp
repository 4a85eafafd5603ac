// Solver object: the salt module of a run. Set-up (salt database, species of
// the calculation, chemistry model, solutions used by the conditions, salt
// arrays, predefined salt output files) and the salt outputs (salt
// quantities of ordinary output files, records of the predefined files).
//
// The console solver is built without the salt module (MORVENA_NO_SALT); the
// stand-ins of that build are in MorvenaCvodeSolverSaltAbsent.cpp.

#ifndef MORVENA_NO_SALT

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <cmath>
#include <iomanip>
#include <locale>
#include <set>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"

#include "model/MorOutputs.h"
#include "model/MorProject.h"
#include "model/OutputReduction.h"

#include "results/Morvena5OutputData.h"

#include "solver/ResultFileContinuation.h"
#include "solver/SaltSolution.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA::MorBoundaryCond;
using MORVENA::MorInitialCond;
using MORVENA::MorOutputFormat;

namespace {

// Sets up the salt part of a run and writes its results. The set-up reads the salt database,
// settles species and model, sizes the arrays and ties conditions to the solutions they name; the
// predefined files are opened later by a separate call. The species list holds the dissolved
// species first and the solid ones after them, and the arrays follow this order. The predefined
// files are written by their position in the stream list, so they must be created and written in
// the same order. Ordinary output files use the species index found in the set-up.
const char * const INIT_SALT_ID = "[MorvenaCvodeSolver::initSaltModule]";
const char * const WRITE_SALT_ID = "[MorvenaCvodeSolver::writeSaltOutputs]";
const char * const PREDEFINED_ID = "[MorvenaCvodeSolver::writePredefinedSaltOutputs]";

void progress(const std::string & text) {
    ZBL::message(text, ZBL::MSG_PROGRESS, nullptr, -1);
}

// An error of the set-up that ends it with a false result: the exception's
// text goes out as an error message (by the set-up's own handler).
[[noreturn]] void abortSetup(const std::string & text) {
    // Relies on the try block of initSaltModule, which turns the exception into a false result.
    // Use it only in code that runs inside that block.
    throw std::runtime_error(text);
}

// Position of the species with ID \a id in \a species, or species.size().
std::size_t speciesPosition(const std::vector<const SALT_LIB::Species *> & species, const std::string & id) {
    // Callers compare the result with size() before they index, as no species is signalled by the
    // end position and not by an exception.
    return static_cast<std::size_t>(std::find_if(species.begin(), species.end(), SALT_LIB::is_species(id))
                                    - species.begin());
}

bool isSaltSolutionCondition(const MorInitialCond & ic) {
    return ic.type == MorInitialCond::SOLMASS || ic.type == MorInitialCond::SOLCONT;
}

// Value formats of the text records of the predefined salt output files.
struct ValueFormat {
    bool        scientific;
    int         precision;
    bool        left;
    int         width;      ///< 0: no field width
};

const ValueFormat ETA_FORMAT      = { false, 4, false, 7 };
const ValueFormat RHO_FORMAT      = { false, 2, false, 8 };
const ValueFormat AW_FORMAT       = { false, 5, false, 7 };
// The width is a minimum, not a limit: 1.5e-9 becomes 1.5000e-09, ten characters, and is padded on
// the right to 11. A longer number shifts the columns, and the blank written after each value
// still separates them.
const ValueFormat SPECIES_FORMAT  = { true,  4, true,  11 };
const ValueFormat SOLID_FORMAT    = { false, 5, false, 7 };
// A single value ends the record, so it needs no padding; ten decimals keep small changes of a
// total mass visible.
const ValueFormat INTEGRAL_FORMAT = { true, 10, true,  0 };
const ValueFormat PECLET_FORMAT   = { true,  2, false, 7 };
const ValueFormat CHARGE_FORMAT   = { false, 4, false, 7 };

void writeValue(std::ostream & out, double value, const ValueFormat & f) {
    // Notation, precision and adjustment stay set on a stream, and the time at the start of a
    // record uses other settings. They are therefore set anew for each value.
    out << (f.scientific ? std::scientific : std::fixed) << std::setprecision(f.precision)
        << (f.left ? std::left : std::right);
    // The width holds for the next output only, so it has to be set directly before the value.
    if (f.width > 0)
        out << std::setw(f.width);
    out << value;
}


/*! Species indices, molality, mass fraction and ions of the solution \a s of
    the run of \a solver (in the mixture model the ion mass fractions). */
void initSaltSolutionComposition(const MorvenaCvodeSolver & solver, SaltSolution & s) {
    const std::vector<double> & c = s.speciesConcentrations;
    const std::vector<std::string> & n = s.speciesNames;
    // Checked before anything else because the single-salt branch reads the first name and
    // concentration without a test of its own.
    if (n.empty() || c.empty())
        abortSetup("Solution '" + s.name + "' does not define any species or concentrations!");
    if (n.size() != c.size())
        abortSetup("Solution '" + s.name + "' defines a different number of species than concentrations!");
    // The lists below are filled by appending, so they are emptied first; a second pass over the
    // same solution would otherwise double its ions.
    s.m_speciesIndices.clear();
    s.m_ionNames.clear();
    s.m_ionMolalities.clear();
    s.m_ionMassFractions.clear();

    const auto notInList = [&s](const std::string & species) {
        abortSetup("The species '" + species + "' used to define the solution '" + s.name
                   + "' is not defined in the salt species list given for this simulation!");
    };

    if (solver.m_singleSaltModel) {
        if (n.size() > 1)
            ZBL::message("Only first species defined in solution '" + s.name
                             + "' is used and assumed to be the solution species.\n",
                         ZBL::MSG_WARNING, nullptr, -1);
        // The index found here is a position in the species list of the calculation, and
        // m_molarMasses is read with the same index.
        const std::size_t k = speciesPosition(solver.m_saltSpecies, n[0]);
        if (k == solver.m_saltSpecies.size())
            notInList(n[0]);
        if (solver.m_saltSpecies[k]->m_kind != SALT_LIB::Species::SOLUTION)
            abortSetup("The species '" + n[0] + "' used to define the solution '" + s.name
                       + "' is not a solution species as it is required for the single-salt model!");
        s.m_speciesIndices.push_back(static_cast<int>(k));
        const double M = solver.m_molarMasses[k];
        // Molality is moles per kg of water, so m * M is the kg of salt on 1 kg of water, with M
        // in kg/mol. For m = 2 and M = 0.05844 the mass fraction is 0.11688 / 1.11688 = 0.1046.
        if (s.concentrationType == MORVENA::MorSolutionDefinition::MOLALITY) {
            s.m_molality = c[0];
            s.m_massFraction = s.m_molality * M / (s.m_molality * M + 1);
        }
        else {
            // Any other concentration type is read as parts of salt per 100 parts of water, not as
            // a ready mass fraction: 25 gives 25 / 125 = 0.2.
            s.m_massFraction = c[0] / (c[0] + 100);
            // Inverse of the formula above, m = w / (M * (1 - w)). With w = 0.2 and M = 0.05844
            // this is 0.2 / 0.04675 = 4.278 mol/kg, the same as 0.25 / 0.05844.
            s.m_molality = s.m_massFraction / (M - s.m_massFraction * M);
        }
        try {
            // Each ion gets its count in the formula times the molality of the salt: at 1.5
            // mol/kg, a salt with one cation and two anions gives 1.5 and 3.0. Names and
            // molalities are pushed in pairs and stay aligned.
            for (const SALT_LIB::dissociation_ref_t & term : solver.m_saltSpecies[k]->solutionData()->m_dissociationRefs) {
                if (term.species == nullptr)
                    throw std::runtime_error("Unresolved ion in the dissociation of species '" + n[0] + "'!");
                s.m_ionNames.push_back(term.species->m_id);
                s.m_ionMolalities.push_back(term.count * s.m_molality);
            }
        }
        catch (std::exception & ex) {
            // The cause is reported here, since the exception thrown next carries only the name of
            // the solution.
            ZBL::message(ex.what(), ZBL::MSG_ERROR, INIT_SALT_ID, -1);
            throw std::runtime_error("Error initializing solution '" + s.name + "'.");
        }
    }
    else {
        // S adds up the kg of dissolved ions on 1 kg of water. The fractions need the complete
        // sum, which is why they are formed in a second loop.
        double S = 0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            s.m_ionNames.push_back(n[i]);
            const std::size_t k = speciesPosition(solver.m_saltSpecies, n[i]);
            if (k == solver.m_saltSpecies.size())
                notInList(n[i]);
            if (solver.m_saltSpecies[k]->m_kind != SALT_LIB::Species::ION)
                abortSetup("The species '" + n[i] + "' used to define the solution '" + s.name
                           + "' is not an ion species as it is required for the mixture model!");
            s.m_speciesIndices.push_back(static_cast<int>(k));
            // The given numbers are used as ion molalities as they stand, so a solution defined by
            // mass fractions cannot be taken over here.
            if (s.concentrationType == MORVENA::MorSolutionDefinition::MASSFRAC)
                abortSetup("The solution '" + s.name
                           + "' is defined via mass fractions, which is not supported for the mixture model!");
            s.m_ionMolalities.push_back(c[i]);
            S += solver.m_molarMasses[k] * c[i];
        }
        // The 1 in S + 1 is the kg of water. Two ions of 1 mol/kg with molar masses 0.023 and
        // 0.0355 give S = 0.0585 and the fractions 0.0217 and 0.0335; the rest up to 1 is water.
        // Here the ion lists carry the composition, and m_molality and m_massFraction are not set.
        for (std::size_t i = 0; i < n.size(); ++i)
            s.m_ionMassFractions.push_back(c[i] * solver.m_molarMasses[s.m_speciesIndices[i]] / (S + 1));
    }
}


/*! The predefined field files of a two-dimensional construction are binary. */
bool saltFieldOutputsBinary(const MorvenaCvodeSolver & solver) {
    // More than one step is needed in both directions: a grid of 10 by 1 writes text, one of 10 by
    // 5 writes binary. Header, open mode and records all ask this function, so they agree on the
    // format of a file.
    return solver.m_disc.xStepsInMetres().size() > 1 && solver.m_disc.yStepsInMetres().size() > 1;
}


/*! The header of a predefined salt output file (values per element with
    \a field, with its geometry, else one value per record). */
MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData saltOutputHeader(const MorvenaCvodeSolver & solver,
                                                                  const std::string & quantity,
                                                                  const std::string & unit, bool field)
{
    // The same header is built when a file is created and when a continued run compares an
    // existing file with what it expects. A change here thus makes files of earlier runs differ
    // from the expected header on restart.
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData header;
    header.m_type = MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData::OT_FIELD;
    header.m_projectFile = solver.m_projectFile;
    header.m_quantity = quantity;
    header.m_valueUnit = unit;
    header.m_timeUnit = "h";
    header.m_timeType = MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData::TT_NONE;
    header.m_spaceType = field ? MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData::ST_SINGLE
                               : MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData::ST_INTEGRAL;
    // An integral file stays text even when the field files of the construction are binary.
    header.m_binary = field && saltFieldOutputsBinary(solver);
    if (field) {
        MORVENA::MorOutputs::addGeometryTables(header, solver.m_disc, MORVENA::MorOutputs::outputMaterials(solver.m_materials),
                                               solver.m_elements, solver.m_sides, "[MorvenaCvodeSolver::addSaltOutput]");
        // Lists the element numbers in the order of m_elements, which is also the order in which
        // the records give their values.
        for (const MORVENA::MorElement & e : solver.m_elements)
            header.m_nums.push_back(e.number);
    }
    return header;
}


/*! Creates one predefined salt output file (values per element with \a field,
    else one value per record) and appends its stream. */
void addSaltOutput(MorvenaCvodeSolver & solver, const std::string & fileName, const std::string & quantity,
                   const std::string & unit, bool field)
{
    const char * const location = field ? "[MorvenaCvodeSolver::addSaltFieldOutput]"
                                        : "[MorvenaCvodeSolver::addSaltIntegralOutput]";
    const ZBL::Path path = solver.m_outputDir / fileName;
    const bool binary = field && saltFieldOutputsBinary(solver);
    // Binary mode matters on platforms that translate line ends: a byte of a double that looks
    // like a newline would be changed in text mode.
    const std::ios::openmode mode = binary ? std::ios::out | std::ios::binary : std::ios::out;

    if (solver.m_solverFlags.restart) {
        // a file emptied (by a full disk at its creation) has no header to append to
        std::ifstream probe(path.str().c_str(), std::ios::binary | std::ios::ate);
        // The probe opens at the end, so its position is the file size. Only a file with content
        // is continued; for a missing or empty one the code goes on below and writes a new file
        // with its header.
        if (path.exists() && probe && probe.tellg() > 0) {
            // a continued run appends to the file it began; its stream keeps
            // its position in the list
            std::unique_ptr<std::ofstream> out(new std::ofstream(path.str().c_str(), mode | std::ios::app));
            // Until release() the unique_ptr holds the stream, so a throw here closes it and
            // leaves no entry in the list.
            if (!*out)
                throw ZBL::Exception("Cannot open salt output file '" + path.str() + "' for appending!", location);
            // The classic locale fixes the decimal point and leaves out digit grouping, whatever
            // global locale the program has set.
            out->imbue(std::locale::classic());
            solver.m_saltOutputStreams.add(out.release());
            return;
        }
        ZBL::message("      .Output file '" + path.str() + "' does not exist. Creating new file...\n",
                     ZBL::MSG_PROGRESS, "[MorOutputs::initOutputFiles]", -1);
    }

    std::unique_ptr<std::ofstream> out(new std::ofstream(path.str().c_str(), mode | std::ios::trunc));
    if (!*out)
        throw ZBL::Exception("Cannot create salt output file '" + path.str() + "'!", location);
    out->imbue(std::locale::classic());
    // The reference stays usable after release(), which gives up ownership but does not move or
    // destroy the stream.
    std::ofstream & stream = *out;
    // The place in the list is given by the order of the calls, and writePredefinedSaltOutputs
    // counts on it.
    solver.m_saltOutputStreams.add(out.release());

    const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData header = saltOutputHeader(solver, quantity, unit, field);
    std::string err;
    if (!header.writeHeader(stream, field, err))
        throw ZBL::Exception("Error writing extra salt output header: " + err, location);
    // Brings the header to disk at once, so that a run stopped before its first record leaves a
    // file with a header behind.
    stream.flush();
}


/*! The Peclet number an element reports: the largest of its inner sides. */
double elementPecletNumber(const MorvenaCvodeSolver & solver, unsigned int e) {
    const MORVENA::MorElement & el = solver.m_elements[e];
    double pe = 0;
    // A side counts as inner when it has an element on both ends. Outer sides are left out, and an
    // element without any inner side reports 0.
    for (const MORVENA::MorSide * side : { el.leftSide, el.rightSide, el.topSide, el.bottomSide })
        if (side != nullptr && side->element1 != nullptr && side->element2 != nullptr)
            pe = std::max(pe, solver.m_pecletNumber[side->number]);
    return pe;
}


/*! What the predefined salt output file \a path keeps for a run continued
    from \a t (s): its whole records up to that time; one whose header is
    not \a expected (another construction's) is refused. Their times are hours
    (text: fixed with 5 decimals), compared exactly, the text ones with half
    their last digit (0.018 s) of margin. */
RecordCut saltRecordsAfter(const std::string & path, double t,
                           const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & expected)
{
    MORVENA::MorOutputFormat hours;
    // Describes the layout to recordsAfter: times in hours and one value per element or per
    // record.
    hours.timeUnit = ZBL::Unit("h");
    hours.spaceType = MORVENA::MorOutputFormat::ST_SINGLE;
    hours.binary = true;    // times as they stand, without the rounding of the project's text files
    std::ifstream in(path.c_str(), std::ios::binary);
    // One byte more than is read, and filled with zeros, so the text always ends. For a missing
    // file the read leaves zeros, no marker is found and the text branch is taken.
    char first[33] = {};
    in.read(first, 32);
    const bool binaryFile = std::string(first).find("Output file - binary") != std::string::npos;
    // The margin covers the rounding of text times. A restart at 1000 s was written as 0.27778 h,
    // which reads back as 1000.008 s; without the 0.018 s this valid record would lie after the
    // restart time and be cut. Binary times are full doubles, stored as t / 3600.
    return recordsAfter(path, hours, 2, binaryFile ? t : t + 0.018, &expected);
}


} // namespace


// ---------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------

bool MorvenaCvodeSolver::initSaltModule(const MORVENA::MorProject & project, std::string & errmsg) {
    // A run without the salt balance is a success, not an error, and leaves the salt arrays as
    // they are.
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_SALT])
        return true;
    // Cleared so that whatever stands in errmsg at the end comes from this set-up.
    errmsg.clear();
    progress("    .Setting up salt module\n");
    try {
        // database
        const MORVENA::MorSaltSettings & settings = project.init.saltSettings;
        // The stored path may begin with a placeholder: only an empty name is
        // refused here, the library reports a file it cannot open.
        if (settings.saltDatabase.str().empty()) {
            errmsg = "Missing salt database filename!";
            return false;
        }
        progress("      .Reading salt database '" + settings.saltDatabase.str() + "'\n");
        // Resolved only now because a stored path may start with a placeholder. The error below
        // names both the resolved path and the install directory, which shows when the placeholder
        // points to the wrong place.
        const ZBL::Path database = project.placeholders.resolve(settings.saltDatabase);
        if (!m_saltLib.readDatabase(database.str(), errmsg)) {
            errmsg += "\nError reading salt database file '" + database.str() + "'!";
            errmsg += "\nINSTALL_DIR = " + project.placeholders.installDir().str() + ".";
            return false;
        }
        progress(ZBL::FormatString("      .Salt database read with %1 species\n")
                     .arg(static_cast<unsigned int>(m_saltLib.m_species.size())).str());
        // The three library steps build on each other: read the records, prepare them, then select
        // the species of this calculation. The counts and molar masses copied further down are
        // valid only after the last one.
        if (!m_saltLib.initSpeciesData(errmsg)) {
            errmsg += "\nError preparing salt data base for calculation!";
            return false;
        }

        // species and model
        m_saltSpeciesIDs = settings.speciesDefinition;
        if (m_saltSpeciesIDs.empty()) {
            errmsg = "Missing salt species ID string!";
            return false;
        }
        if (!m_saltLib.initCalculation(m_saltSpeciesIDs, m_saltSpecies, errmsg)) {
            errmsg += "\nError initializing salt library for calculation!";
            return false;
        }
        // Model and counts are copied before the arrays are sized, as each width below depends on
        // them.
        m_singleSaltModel = m_saltLib.m_singleSaltModel;
        m_saltSpeciesCount = static_cast<unsigned int>(m_saltLib.m_calcSpeciesCount);
        m_solidSpeciesCount = static_cast<unsigned int>(m_saltLib.m_solidCount);
        m_dissolvedSpeciesCount = static_cast<unsigned int>(m_saltLib.m_dissolvedCount);
        m_ionCount = static_cast<unsigned int>(m_saltLib.m_ionCount);

        // arrays
        const std::size_t nE = static_cast<std::size_t>(m_nElements);
        const std::size_t nS = static_cast<std::size_t>(m_nSides);
        // Makes a table of n rows and k columns filled with zeros. assign replaces the old
        // content, so no values of an earlier set-up survive.
        const auto table = [](std::vector<std::vector<double> > & a, std::size_t n, std::size_t k) {
            a.assign(n, std::vector<double>(k, 0.0));
        };
        // Holds dissolved and solid species side by side: with 3 dissolved and 2 solid species,
        // columns 0 to 2 are dissolved and 3 to 4 solid. Tables sized by m_solidSpeciesCount count
        // the solids from 0 instead.
        table(m_ms, nE, m_saltSpeciesCount);
        table(m_saltSources, nE, m_saltSpeciesCount);
        table(m_molal, nE, m_ionCount);
        table(m_ionActivityResults, nE, m_ionCount);
        table(m_saturationRatio, nE, m_solidSpeciesCount);
        table(m_solidActivityResults, nE, m_solidSpeciesCount);
        table(m_saltConstants, nE, m_solidSpeciesCount);
        table(m_diffusionCoeff, nE, m_dissolvedSpeciesCount);
        for (std::vector<double> * a : { &m_virtualCharge, &m_dissolvedSaltDensity, &m_molalSingleSalt,
                                         &m_lnWaterActivity, &m_solutionMass, &m_solutionDensity })
            a->assign(nE, 0.0);
        // a neutral factor until the first decomposition sets it
        m_flowReductionFactor.assign(nE, 1.0);
        // Fluxes exist per side and for dissolved species only; solid salt has no transport
        // column.
        table(m_saltFlux, nS, m_dissolvedSpeciesCount);
        for (std::vector<double> * a : { &m_solutionMassFlux, &m_chargeFlux, &m_pecletNumber })
            a->assign(nS, 0.0);
        m_molarMasses = m_saltLib.m_molarMasses;

        // species of output files
        for (MORVENA::MorOutputFile & file : m_outputFiles) {
            // Only the three quantities that belong to one species need a name. Other files are
            // passed over, among them the solution output, which sums over all dissolved species.
            const MorOutputFormat & fmt = *file.fmt();
            if (fmt.type != MorOutputFormat::FIELD
                || (fmt.quantity != MorOutputFormat::F_SALT && fmt.quantity != MorOutputFormat::F_SALTMOLAL
                    && fmt.quantity != MorOutputFormat::F_SALTMOLNUM))
                continue;
            if (file.species.empty()) {
                errmsg = "Salt species name required in output format '" + fmt.name + "'!";
                return false;
            }
            const std::size_t k = speciesPosition(m_saltSpecies, file.species);
            if (k == m_saltSpecies.size()) {
                errmsg = "Unknown salt species '" + file.species + "' in output format!";
                return false;
            }
            // Keeps the position for writeSaltOutputs, which indexes m_ms, m_molal and
            // m_molarMasses with it and does no further search by name.
            file.speciesIndex = static_cast<std::int32_t>(k);
        }

        // solutions used by the conditions
        std::set<std::string> usedSolutionNames;
        // First pass over the conditions: it only collects names, and the set folds repeated use
        // of one solution into a single entry.
        for (const MorBoundaryCond & bc : m_boundaryConds) {
            if (bc.type != MorBoundaryCond::SOLCONTC)
                continue;
            const std::string & solution = bc.idNames[MorBoundaryCond::ID_SOLUTION];
            if (solution.empty())
                abortSetup("Solution contact boundary condition '" + bc.name + "' does not have a solution assigned!");
            usedSolutionNames.insert(solution);
        }
        for (const MorInitialCond & ic : m_initialConds) {
            if (!isSaltSolutionCondition(ic))
                continue;
            if (ic.referencedName.empty())
                abortSetup("Solution initial condition '" + ic.name + "' does not have a solution assigned!");
            usedSolutionNames.insert(ic.referencedName);
        }
        m_saltSolutions.clear();
        // Only solutions in use are built, so a definition that no condition refers to is not
        // checked and cannot stop the run.
        for (const MORVENA::MorSolutionDefinition & def : project.conditions.solutionDefinitions)
            if (usedSolutionNames.count(def.name) != 0)
                m_saltSolutions.push_back(std::make_shared<SaltSolution>(def));

        // Second pass, now that the solutions exist: each name is replaced by a pointer. A name
        // without a definition shows up here as a null result.
        for (MorBoundaryCond & bc : m_boundaryConds) {
            if (bc.type != MorBoundaryCond::SOLCONTC)
                continue;
            const std::string & solution = bc.idNames[MorBoundaryCond::ID_SOLUTION];
            SaltSolution * s = findSaltSolution(m_saltSolutions, solution);
            if (s == nullptr)
                abortSetup("Solution '" + solution + "' used in boundary condition '" + bc.name + "' is not defined!");
            // A plain pointer that does not own the solution. m_saltSolutions keeps the objects
            // alive, so clearing or rebuilding it requires this linking to be done again.
            // Conditions that name the same solution share one object.
            bc.solution = s;
        }
        for (MorInitialCond & ic : m_initialConds) {
            if (!isSaltSolutionCondition(ic))
                continue;
            SaltSolution * s = findSaltSolution(m_saltSolutions, ic.referencedName);
            if (s == nullptr)
                abortSetup("Solution '" + ic.referencedName + "' used in initial condition '" + ic.name
                           + "' is not defined!");
            ic.solution = s;
        }

        // Done after the linking, which is fine because the conditions point to the same objects
        // that are filled here. It needs the model, species list and molar masses set above.
        for (const std::shared_ptr<SaltSolution> & s : m_saltSolutions)
            initSaltSolutionComposition(*this, *s);

        return true;
    }
    catch (ZBL::Exception & ex) {
        // Such an exception carries a chain of messages, and each one is reported on its own so
        // that the cause is not lost behind the last text.
        for (const ZBL::Exception::MsgInfo & m : ex.messages())
            ZBL::message(m.text, ZBL::MSG_ERROR, INIT_SALT_ID, -1);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, INIT_SALT_ID, -1);
    }
    // Text left by a library call is kept, and the closing line is put below it.
    if (!errmsg.empty() && errmsg.back() != '\n')
        errmsg += "\n";
    errmsg += "Error initializing salt library!";
    return false;
}


// The predefined salt output files are created with the other result files,
// once every check of the set-up has passed (init()).
void MorvenaCvodeSolver::initSaltOutputFiles() {
    // With the extra output off no stream is created, and writePredefinedSaltOutputs then finds an
    // empty list and returns.
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_SALT] || !m_init.saltSettings.useExtraSaltOutput)
        return;
    struct SaltFile {
        std::string name, quantity, unit;
        bool field;
    };
    // The order of this list is a contract with writePredefinedSaltOutputs, which picks streams by
    // counting. A new file must be added at the same place in both. With 3 dissolved species and 1
    // solid in the mixture model there are 3 + 9 + 3 + 1 + 1 = 17 files.
    std::vector<SaltFile> files = {
        {"salt_eta.out", "Relative dynamic viscosity of solution versus pure water", "-", true},
        {"salt_rho.out", "Density of solution", "kg/m3", true},
        {"salt_aH2O.out", "Water activity", "-", true}};
    for (unsigned int k = 0; k < m_dissolvedSpeciesCount; ++k) {
        const std::string & id = m_saltSpecies[k]->m_id;
        files.push_back({"salt_Ds_" + id + ".out", "Diffusion coefficient", "m2/s", true});
        files.push_back({"salt_m_" + id + ".out", "Molality", "mol/kg", true});
        files.push_back({"salt_rhos_" + id + ".out", "Mass density", "kg/m3", true});
    }
    for (unsigned int j = 0; j < m_solidSpeciesCount; ++j) {
        // Solid species follow the dissolved ones in the list, so solid j sits at
        // m_dissolvedSpeciesCount + j: with 3 dissolved species the first solid is entry 3.
        const std::string & id = m_saltSpecies[m_dissolvedSpeciesCount + j]->m_id;
        files.push_back({"salt_U_" + id + ".out", "Saturation ratio", "-", true});
        files.push_back({"salt_rhop_" + id + ".out", "Mass density", "kg/m3", true});
        files.push_back({"salt_mass_integral_" + id + ".out", "Mass integral", "kg", false});
    }
    files.push_back({"salt_Pe.out", "Peclet number for first dissolved solution species", "-", true});
    // The charge file exists in the mixture model only, and it comes last. The writer makes the
    // same test, and both must change together.
    if (!m_singleSaltModel)
        files.push_back({"salt_charge.out", "Virtual 'Charge'", "-", true});

    // Deviation: a continued run appended to the predefined files as they
    // stood, so the records a stopped run wrote after its restart point (a
    // kill between the records and the restart point, a full disk in the
    // middle of the files) stayed, and the continued run wrote those times
    // again after them, behind a torn last line. As the project's result
    // files, each is cut back to its whole records up to the restart time;
    // one damaged before it is refused. All are checked before one is cut.
    if (m_solverFlags.restart) {
        std::vector<std::pair<std::string, RecordCut>> cuts;
        for (const SaltFile & f : files) {
            const std::string path = (m_outputDir / f.name).str();
            // The expected header is built as for a new file, so a file of another construction or
            // species set is noticed before anything is changed.
            cuts.emplace_back(path, saltRecordsAfter(path, m_t, saltOutputHeader(*this, f.quantity, f.unit, f.field)));
        }
        // The checks above have already run at this point, so a test of a restart still reports
        // damaged files but cuts none.
        if (m_solverFlags.testInit)
            return;
        for (const auto & cut : cuts) {
            if (!cut.second.damage.empty())
                ZBL::message("The predefined salt output file '" + cut.first + "' ends in a torn record: " +
                                 cut.second.damage + ". It is cut off.\n",
                             ZBL::MSG_WARNING, "[MorvenaCvodeSolver::initSaltOutputFiles]", -1);
            // Has to happen before addSaltOutput opens the files for appending, or new records
            // would follow the ones to be removed.
            applyRecordCut(cut.first, cut.second);
        }
    }
    if (m_solverFlags.testInit)
        return;     // a test of the start creates and changes no file
    progress("      .Creating pre-defined salt output files\n");
    for (const SaltFile & f : files)
        addSaltOutput(*this, f.name, f.quantity, f.unit, f.field);
}


// ---------------------------------------------------------------------------
// Predefined salt output files
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::addSaltFieldOutput(const std::string & fileName, const std::string & quantity,
                                            const std::string & unit)
{
    addSaltOutput(*this, fileName, quantity, unit, true);
}


void MorvenaCvodeSolver::addSaltIntegralOutput(const std::string & fileName, const std::string & quantity,
                                               const std::string & unit)
{
    addSaltOutput(*this, fileName, quantity, unit, false);
}


// Writes one record for time t to each predefined file. The sequence of calls below repeats the
// file order of initSaltOutputFiles, and each write moves the position on by one.
void MorvenaCvodeSolver::writePredefinedSaltOutputs(double t) {
    if (m_saltOutputStreams.empty())
        return;
    // Times are given in hours, as the header says: 5400 s is written as 1.5.
    const double hours = t / 3600;
    const bool binary = saltFieldOutputsBinary(*this);
    const unsigned int nE = static_cast<unsigned int>(m_nElements);
    const unsigned int ns = m_dissolvedSpeciesCount;
    std::size_t position = 0;

    // one record of a field file: the value of every element
    const auto field = [&](const ValueFormat & f, const std::function<double(unsigned int)> & value) {
        // at() throws when the calls outnumber the streams, so a mismatch of the two lists does
        // not read past the end.
        std::ofstream & out = *m_saltOutputStreams.at(position++);
        if (binary) {
            // A binary record is the time followed by one double per element, without separators:
            // 50 elements take 51 * 8 = 408 bytes. The bytes are those of the machine that runs
            // the solver.
            out.write(reinterpret_cast<const char *>(&hours), sizeof(double));
            for (unsigned int i = 0; i < nE; ++i) {
                const double v = value(i);
                out.write(reinterpret_cast<const char *>(&v), sizeof(double));
            }
        }
        else {
            // Five decimals of an hour resolve 0.036 s. saltRecordsAfter bases its margin on
            // exactly this format, so the two belong together.
            out << std::fixed << std::setprecision(5) << std::left << std::setw(10) << hours << "  ";
            for (unsigned int i = 0; i < nE; ++i) {
                writeValue(out, value(i), f);
                out << ' ';
            }
            out << '\n';
        }
        // Pushes the record out now. A failed write then shows in the state of the stream at the
        // check below, and a stopped run keeps the records written so far.
        out.flush();
    };

    field(ETA_FORMAT, [this](unsigned int i) { return m_flowReductionFactor[i]; });
    field(RHO_FORMAT, [this](unsigned int i) { return m_solutionDensity[i]; });
    // The solver keeps the logarithm, the file the activity itself: a stored -0.2877 is written as
    // 0.75.
    field(AW_FORMAT, [this](unsigned int i) { return std::exp(m_lnWaterActivity[i]); });
    for (unsigned int k = 0; k < ns; ++k) {
        field(SPECIES_FORMAT, [this, k](unsigned int i) { return m_diffusionCoeff[i][k]; });
        // The single-salt model has one molality per element and ignores k. In the mixture model k
        // runs over the dissolved species, so m_molal needs a column for each of them.
        field(SPECIES_FORMAT, [this, k](unsigned int i) {
            return m_singleSaltModel ? m_molalSingleSalt[i] : m_molal[i][k];
        });
        field(SPECIES_FORMAT, [this, k](unsigned int i) { return m_ms[i][k]; });
    }
    for (unsigned int j = 0; j < m_solidSpeciesCount; ++j) {
        field(SOLID_FORMAT, [this, j](unsigned int i) { return m_saturationRatio[i][j]; });
        // The saturation ratio counts solids from 0, while m_ms has the dissolved species in
        // front, hence the offset ns.
        field(SOLID_FORMAT, [this, j, ns](unsigned int i) { return m_ms[i][ns + j]; });
        // Density times volume, summed over the elements: 2 kg/m3 in 0.01 m3 and 3 kg/m3 in 0.02
        // m3 make 0.08 kg.
        double total = 0;
        for (unsigned int i = 0; i < nE; ++i)
            total += m_ms[i][ns + j] * m_elements[i].volume;
        // Written directly and not through field, because this file has one value per record and
        // is text even when the field files are binary.
        std::ofstream & out = *m_saltOutputStreams.at(position++);
        out << std::fixed << std::setprecision(5) << std::left << std::setw(10) << hours << "  ";
        writeValue(out, total, INTEGRAL_FORMAT);
        out << '\n';
        out.flush();
    }
    field(PECLET_FORMAT, [this](unsigned int i) { return elementPecletNumber(*this, i); });
    if (!m_singleSaltModel)
        field(CHARGE_FORMAT, [this](unsigned int i) { return m_virtualCharge[i]; });

    // a record that did not reach its file stops the run: the results would
    // silently miss it
    for (std::ofstream * out : m_saltOutputStreams)
        if (out == nullptr || !*out)
            throw ZBL::Exception("Error writing a predefined salt output file (disk full?)!", PREDEFINED_ID);
}


// ---------------------------------------------------------------------------
// Salt quantities of ordinary output files
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::writeSaltOutputs(double t, const MORVENA::MorOutputFile & file, std::ostream & out) {
    const MorOutputFormat & fmt = *file.fmt();
    const std::size_t nE = static_cast<std::size_t>(m_nElements);
    const int s = file.speciesIndex;
    const std::string prefix = std::string(WRITE_SALT_ID) + "  ";
    // Only the first row is tested, as the set-up gives all rows of m_ms the same length. A file
    // whose species was not resolved may hold a negative index, which is refused here.
    const bool speciesValid = !m_ms.empty() && s >= 0 && static_cast<std::size_t>(s) < m_ms.front().size();
    std::vector<double> values(nE, 0.0);

    switch (fmt.quantity) {
        case MorOutputFormat::F_SALT:
            if (!speciesValid)
                throw ZBL::Exception("Invalid input data, m_ms vector empty or species index out of range.",
                                     WRITE_SALT_ID);
            for (std::size_t i = 0; i < nE; ++i)
                values[i] = m_ms[i][s];
            break;
        case MorOutputFormat::F_SALTMOLAL:
            if (m_singleSaltModel) {
                // Only the dissolved salt has a molality in this model, and it is the first
                // species. A solid species chosen for this quantity ends in the error.
                if (s != 0)
                    throw ZBL::Exception("Invalid input data, solution species for molality output expected!",
                                         WRITE_SALT_ID);
                values = m_molalSingleSalt;
            }
            else {
                // m_molal has a column per ion and not per species, so an index that is valid for
                // m_ms can be too large here. With 3 ions and 2 solids, species 3 has a mass
                // density but no molality.
                if (m_molal.empty() || s < 0 || static_cast<std::size_t>(s) >= m_molal.front().size())
                    throw std::runtime_error(prefix + "Invalid input data, m_molal vector empty or species index "
                                                      "out of range.");
                for (std::size_t i = 0; i < nE; ++i)
                    values[i] = m_molal[i][s];
            }
            break;
        case MorOutputFormat::F_SALTMOLNUM: {
            if (!speciesValid)
                throw std::runtime_error(prefix + "Invalid input data, m_ms vector empty or species index out of "
                                                  "range.");
            const double M = m_molarMasses[s];
            // The negated test also stops NaN, and zero must not reach the division below.
            if (!(M > 0))
                throw std::runtime_error(prefix + "Invalid molar mass in salt database for salt species '"
                                         + m_saltSpecies[s]->m_id + "'!");
            for (std::size_t i = 0; i < nE; ++i)
                values[i] = m_ms[i][s] / M;
            break;
        }
        case MorOutputFormat::F_SOLUTION:
            if (m_ms.empty())
                throw std::runtime_error(prefix + "Invalid input data, m_ms vector empty!");
            if (m_ms.front().size() < m_dissolvedSpeciesCount)
                throw std::runtime_error(prefix + "Invalid input data, m_ms vector elements have invalid size.");
            for (std::size_t i = 0; i < nE; ++i) {
                // Takes the vapour out of the moisture mass, as it is no part of the solution, and
                // then adds the dissolved species. Solid salt stays out because the loop ends at
                // the dissolved count: 100 of moisture with 1 of vapour and 20 dissolved gives
                // 119.
                double v = m_wv[i] - m_vaporMass[i];
                for (unsigned int k = 0; k < m_dissolvedSpeciesCount; ++k)
                    v += m_ms[i][k];
                values[i] = v;
            }
            break;
        default:
            ZBL::message("This salt related output is not yet supported!", ZBL::MSG_WARNING, WRITE_SALT_ID, -1);
            // Leaves before the common write, so a file with such a quantity receives no record at
            // this time, and the run goes on.
            return;
    }
    // The cases above differ only in how they fill values. Time, format and any reduction to the
    // wanted region are left to the common routine.
    writeFieldValues(t, file, out, values);
}

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_NO_SALT
