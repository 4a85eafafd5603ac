/*
 * Loads the salt database into one vector per table and joins the records by pointers.
 * readDatabase() cuts the text into table blocks and hands each to the reader for its id.
 * updateReferences() then looks up the records of each species by ID, and initSpeciesData() goes
 * on to prepare their functions. The links are plain addresses of vector elements, so a table must
 * not grow or be replaced while they are in use. resetLinks() drops them before readDatabase()
 * changes the tables, after which linking has to run again.
 */
#include "substances/SaltLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "base/StringUtils.h"

#include "substances/IdIndex.h"
#include "substances/SaltTableReader.h"

namespace SALT_LIB {

// Both models exist from the start, before a database is read.
SaltLibrary::SaltLibrary() :
    m_tarnel(new TARNEL::Tarnel),
    m_sorvel(new SORVEL::Sorvel)
{
}


SaltLibrary::~SaltLibrary() {
    // The explicit resets destroy the Pitzer model first; implicit destruction runs against the
    // declaration order and would begin with m_sorvel.
    m_tarnel.reset();
    m_sorvel.reset();
}


// The two model objects are kept; only table records and the species set go.
void SaltLibrary::clear() {
    m_species.clear();
    m_saltBaseData.clear();
    m_pitzerIons.clear();
    m_pitzerIonPairs.clear();
    m_pitzerIonPairsSameKind.clear();
    m_pitzerIonTriples.clear();
    m_pitzerSalts.clear();
    // The solution records hold pointers into the species table: they go, too.
    m_saltSolutions.clear();
    // The tables are empty by now, so the loops in there have nothing to visit and the call serves
    // to empty the calculation's species set.
    resetLinks();
}


// The records themselves stay; what goes is whatever refers to a table position or address. It has
// to run while the tables still hold the old records, before a reader replaces them.
void SaltLibrary::resetLinks() {
    for (Species & s : m_species)
        s.resetReferences();
    for (SaltBaseData & b : m_saltBaseData)
        b.m_dissociationRefs.clear();
    for (SaltSolution & s : m_saltSolutions)
        s.m_dissociationRefs.clear();
    m_calcSpecies.clear();
    m_molarMasses.clear();
    m_speciesIndices.clear();
    m_ionCount = 0;
    m_solidCount = 0;
    m_dissolvedCount = 0;
    m_calcSpeciesCount = 0;
}


// A file that cannot be opened or split leaves tables and links untouched. A failure in a later
// block does not roll back: blocks handled before it are already stored, and the links are gone. A
// table that the file does not contain keeps its earlier records.
bool SaltLibrary::readDatabase(const std::string & filename, std::string & errmsg) {
    const std::string FUNC_ID = "[SaltLibrary::readDatabase]  ";

    // 1. read the file; a folder counts as a file that cannot be opened
    std::string content;
    if (!SUBSTANCES::read_database_file(filename, content)) {
        errmsg = FUNC_ID + "Couldn't open salt database '" + filename + "'!";
        return false;
    }

    // 2.
    errmsg.clear();

    // 3. classify the lines and collect the table blocks
    std::vector<std::string> tableIds;
    std::vector<std::string> tableTexts;
    if (!SUBSTANCES::split_database_tables(content, tableIds, tableTexts, FUNC_ID, errmsg))
        return false;

    // Without table blocks nothing changes, so the existing links remain valid and are kept.
    if (tableIds.empty())
        return true;

    // Tables are about to change: every pointer into them becomes invalid.
    resetLinks();

    // 4. hand every block to its reader
    for (std::size_t i = 0; i < tableIds.size(); ++i) {
        const std::string & id = tableIds[i];
        const std::string & text = tableTexts[i];
        bool ok;
        if (id == TABLE_ID_SPECIES)
            ok = readSpeciesTable(text, errmsg);
        else if (id == TABLE_ID_SALT_BASE_DATA)
            ok = read_table(text, m_saltBaseData, TABLE_ID_SALT_BASE_DATA, errmsg);
        else if (id == TABLE_ID_PITZER_ION_DATA || id == TABLE_ID_PITZER_IONPAIR_DATA
                 || id == TABLE_ID_PITZER_IONPAIRSAMEKIND_DATA || id == TABLE_ID_PITZER_IONTRIPLE_DATA
                 || id == TABLE_ID_PITZER_SALT_DATA)
            ok = readPitzerTable(id, text, errmsg);
        else if (id == TABLE_ID_SALT_SOLUTION_DATA)
            ok = read_table(text, m_saltSolutions, TABLE_ID_SALT_SOLUTION_DATA, errmsg);
        else {
            errmsg = FUNC_ID + "Invalid or misspelled table id '" + id + "'!\n";
            return false;
        }
        if (!ok)
            return false;
    }
    return true;
}


// Takes one species per line, with no entry keyword. The old table is emptied first, so a bad line
// leaves just the species read before it.
bool SaltLibrary::readSpeciesTable(const std::string & text, std::string & errmsg) {
    m_species.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        Species s;
        if (!s.read(line, errmsg)) {
            errmsg += "[SaltLibrary::readSpeciesTable]  Error in species table.\n";
            return false;
        }
        // Taken before push_back, the size is the position the species is about to get: the third
        // line stores 2.
        s.m_index = static_cast<int>(m_species.size());
        m_species.push_back(s);
    }
    return true;
}


namespace {

/*! Reads an entry table of Pitzer records; the table keeps its records when
    the text does not begin with an entry. */
template <typename T>
bool readPitzerEntries(const std::string & text, std::vector<T> & table,
                       const std::string & tableName, std::string & errmsg)
{
    std::string failedEntry;
    switch (SUBSTANCES::read_entry_table(text, table, ENTITY_KEYWORD, false, errmsg, failedEntry)) {
        case SUBSTANCES::ETR_MISSING_KEYWORD :
            errmsg += "[SaltLibrary::readPitzerTable]  Error in " + tableName + ", missing keyword '"
                    + ENTITY_KEYWORD + "'.\n";
            return false;
        case SUBSTANCES::ETR_BAD_ENTRY :
            errmsg += "[SaltLibrary::readPitzerTable]  " + tableName + " table.\n";
            return false;
        default :
            return true;
    }
}

} // namespace


bool SaltLibrary::readPitzerTable(const std::string & tableId, const std::string & text, std::string & errmsg) {
    if (tableId == TABLE_ID_PITZER_ION_DATA)
        return readPitzerEntries(text, m_pitzerIons, "Pitzer ion data table", errmsg);
    if (tableId == TABLE_ID_PITZER_IONPAIR_DATA)
        return readPitzerEntries(text, m_pitzerIonPairs, "Pitzer ion pair data table", errmsg);
    if (tableId == TABLE_ID_PITZER_IONPAIRSAMEKIND_DATA)
        return readPitzerEntries(text, m_pitzerIonPairsSameKind, "Pitzer ion pair (same kind) data table", errmsg);
    if (tableId == TABLE_ID_PITZER_IONTRIPLE_DATA)
        return readPitzerEntries(text, m_pitzerIonTriples, "Pitzer ion triples data table", errmsg);
    // Unlike the four tables above, this one has a record on each line and no ENTITY keyword. It
    // is emptied before reading, so an error leaves the records that came before the bad line.
    if (tableId == TABLE_ID_PITZER_SALT_DATA) {
        m_pitzerSalts.clear();
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            PitzerSalt salt;
            if (!salt.read(line, errmsg)) {
                errmsg += "[SaltLibrary::readPitzerTable]  Error in Pitzer salt data table.\n";
                return false;
            }
            m_pitzerSalts.push_back(salt);
        }
        return true;
    }
    // Reached for an id other than the five above; readDatabase() passes none of those.
    return false;
}


// Searches from the front, so the first of several equal IDs wins, as in updateReferences(). The
// returned pointer refers to an element of m_species and ends with the next change of that table.
const Species * SaltLibrary::querySpecies(const std::string & id) const {
    std::vector<Species>::const_iterator it = std::find_if(m_species.begin(), m_species.end(), is_species(id));
    if (it == m_species.end())
        throw std::runtime_error("[SaltLibrary::querySpecies]  Species ID '" + id + "' unknown in database!");
    return &*it;
}


namespace {

/*! First record of \a table whose ID equals \a id (\a index is the
    IdIndex of \a table), or null. */
template <typename T>
T * findRecord(std::vector<T> & table, const IdIndex & index, const std::string & id) {
    // A position at or beyond the table's size stands for an unknown ID. The index must have been
    // built from this same table in its present state.
    const std::size_t i = index.find(id);
    return i < table.size() ? &table[i] : nullptr;
}

} // namespace


// Run this once the tables are complete. A species without a matching record is not an error; only
// a dissociation string that cannot be resolved stops the linking, and the species after it then
// stay unlinked.
bool SaltLibrary::updateReferences(std::string & errmsg) {
    errmsg.clear();
    // References from an earlier linking may point to records that no longer
    // exist: start from scratch.
    for (Species & s : m_species)
        s.resetReferences();

    // Every lookup finds the first record of its ID, as a search from the
    // front does; the indexes keep linking a large database linear in time.
    const IdIndex speciesIndex = speciesIdIndex(m_species);
    // The lambdas name their return type because a deduced one would drop the reference and copy
    // the ID string.
    const IdIndex ionIndex(m_pitzerIons, [](const PitzerIon & r) -> const std::string & { return r.m_name; });
    const IdIndex baseIndex(m_saltBaseData, [](const SaltBaseData & r) -> const std::string & { return r.m_id; });
    const IdIndex saltIndex(m_pitzerSalts, [](const PitzerSalt & r) -> const std::string & { return r.m_name; });
    const IdIndex solutionIndex(m_saltSolutions,
                                [](const SaltSolution & r) -> const std::string & { return r.m_id; });

    for (Species & s : m_species) {
        switch (s.m_kind) {
            case Species::ION : {
                s.m_pitzerIon = findRecord(m_pitzerIons, ionIndex, s.m_id);
            } break;

            case Species::SALT : {
                SaltBaseData * base = findRecord(m_saltBaseData, baseIndex, s.m_id);
                if (base != nullptr) {
                    s.m_saltBaseData = base;
                    // Done inside the null check: a salt species may lack base data and still get
                    // its Pitzer record below.
                    if (!base->updateReferences(m_species, speciesIndex, errmsg))
                        return false;
                }
                s.m_pitzerSalt = findRecord(m_pitzerSalts, saltIndex, s.m_id);
            } break;

            case Species::SOLUTION : {
                SaltSolution * sol = findRecord(m_saltSolutions, solutionIndex, s.m_id);
                if (sol != nullptr) {
                    s.m_solutionData = sol;
                    if (!sol->updateReferences(m_species, speciesIndex, errmsg))
                        return false;
                    // A solution borrows the base data of the first solid in its
                    // whitespace-separated list: "NaCl KCl" links the record of NaCl. An empty
                    // list skips the lookup, and an ID without a record gives null.
                    std::istringstream in(sol->m_solidSpeciesIDs);
                    std::string firstSolid;
                    in >> firstSolid;
                    if (!firstSolid.empty())
                        s.m_saltBaseData = findRecord(m_saltBaseData, baseIndex, firstSolid);
                }
            } break;

            default : ;
        }
    }
    return true;
}


// Linking comes first because the loop reaches the records through the pointers it sets. Records
// that no species refers to are not prepared.
bool SaltLibrary::initSpeciesData(std::string & errmsg) {
    if (!updateReferences(errmsg))
        return false;
    for (Species & s : m_species) {
        if (s.m_kind == Species::SALT && s.m_saltBaseData != nullptr) {
            // Subtracting the start of the table turns the pointer into an index, e.g. 2 for the
            // third record, and the record is then reached through the library's own table. This
            // holds because no table has changed since updateReferences() set the pointer.
            SaltBaseData & base = m_saltBaseData[s.m_saltBaseData - m_saltBaseData.data()];
            if (!base.init(errmsg)) {
                errmsg += "\nCould not initialize base data of species '" + s.m_id + "'!";
                return false;
            }
        }
        else if (s.m_kind == Species::SOLUTION && s.m_solutionData != nullptr) {
            SaltSolution & sol = m_saltSolutions[s.m_solutionData - m_saltSolutions.data()];
            if (!sol.init(errmsg)) {
                errmsg += "\nCould not initialize solution data of species '" + s.m_id + "'!";
                return false;
            }
        }
    }
    return true;
}

} // namespace SALT_LIB
