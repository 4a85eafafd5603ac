/*
 * Loads the pollutant database and answers property queries by VOC and material index.
 * readDatabase() must come first, then an init(), which turns the chosen names into pointers to
 * the loaded records; the indices of later queries are positions in those name lists. m_vocRefs
 * and m_vocMaterialMatrix point into m_vocData and m_vocMaterialData, so those vectors must not
 * change while the pointers are in use. Reading and init() report most errors by returning false,
 * whereas the queries throw.
 */
#include "substances/PollutantLibrary.h"

#include <iostream>
#include <stdexcept>

#include "base/Exception.h"
#include "base/Message.h"
#include "base/Parameter.h"
#include "base/StringUtils.h"

#include "substances/DatabaseTables.h"
#include "substances/PollutantTableReader.h"

namespace POLLUTANT_LIB {

namespace {

/*! The molar gas constant in J/(mol K). */
const double MOLAR_GAS_CONSTANT = 8.314472;

// Table ids are compared exactly, including case.
const char * const TABLE_VOC_DATA = "VOC_DATA";
const char * const TABLE_VOC_MATERIAL_DATA = "VOC_MATERIAL_DATA";

// Joins the two texts without a separator, so funcId has to bring its own trailing blanks.
[[noreturn]] void throwOutOfBounds(const char * funcId, const char * what) {
    throw std::runtime_error(std::string(funcId) + what);
}

} // namespace


// Records and the pointers to them are dropped together; keeping m_vocRefs or the matrix would
// leave them pointing at destroyed records.
void PollutantLibrary::clear() {
    m_vocData.clear();
    m_vocMaterialData.clear();
    m_referencedMaterials.clear();
    m_vocNames.clear();
    m_materialNames.clear();
    m_mu.clear();
    m_openPorosity.clear();
    m_vocRefs.clear();
    m_vocMaterialMatrix.clear();
}


bool PollutantLibrary::readDatabase(const ZBL::Path & filename, std::string & errmsg) {
    const std::string FUNC_ID = "[PollutantLibrary::readDatabase]  ";

    // 1. a file that cannot be opened leaves the library as it is
    std::string content;
    if (!SUBSTANCES::read_database_file(filename.str(), content)) {
        errmsg = FUNC_ID + "Couldn't open database '" + filename.str() + "'!";
        return false;
    }

    // 2.
    clear();
    // Wipes text from an earlier call, so a message left at the end comes from this one.
    errmsg.clear();

    // 3. the tables of the file
    std::vector<std::string> tableIds;
    std::vector<std::string> tableTexts;
    if (!SUBSTANCES::split_database_tables(content, tableIds, tableTexts, FUNC_ID, errmsg))
        return false;

    // 4. every table by its id, in file order
    for (std::size_t i = 0; i < tableIds.size(); ++i) {
        const std::string & id = tableIds[i];
        // Stays true for an unknown table, which is only reported on the error stream and does not
        // stop the reading.
        bool ok = true;
        if (id == TABLE_VOC_DATA)
            ok = read_table(tableTexts[i], m_vocData, TABLE_VOC_DATA, errmsg);
        else if (id == TABLE_VOC_MATERIAL_DATA)
            ok = read_table(tableTexts[i], m_vocMaterialData, TABLE_VOC_MATERIAL_DATA, errmsg);
        else
            std::cerr << "Unknown table id '" << id << "'! Ignoring table..." << std::endl;
        // The library has been cleared by now and keeps what was read so far, but
        // m_referencedMaterials is still empty, so init() refuses every material until a later
        // read succeeds.
        if (!ok)
            return false;
    }

    // 5. the materials that the database knows
    for (const VocMaterialData & d : m_vocMaterialData)
        m_referencedMaterials.insert(ZBL::string_tolower(d.materialName));
    return true;
}


bool PollutantLibrary::init(const std::vector<std::string> & vocNames, const std::vector<std::string> & materialNames,
                            const std::vector<double> & mu, const std::vector<double> & openPorosity,
                            std::string & errmsg)
{
    // Stored before the sizes are compared, so the values are replaced even when the call fails.
    // The second overload does not touch them.
    m_mu = mu;
    m_openPorosity = openPorosity;
    if (materialNames.size() != mu.size() || materialNames.size() != openPorosity.size()) {
        errmsg = "[PollutantLibrary::init]  Invalid input, different sizes of material related vectors!";
        return false;
    }
    return init(vocNames, materialNames, true, errmsg);
}


// Resolves names to records in three steps: VOCs, material names, then the matrix of pairs. With
// strict, a missing pair is an error and the values of each pair are checked, which can throw;
// without it, a missing pair is stored as a null pointer and matters only when queried. A failure
// part way leaves the names and pointers set up to that point.
bool PollutantLibrary::init(const std::vector<std::string> & vocNames, const std::vector<std::string> & materialNames,
                            bool strict, std::string & errmsg)
{
    const std::string FUNC_ID = "[PollutantLibrary::init]  ";
    if (vocNames.empty() || materialNames.empty()) {
        errmsg = FUNC_ID + "Invalid input (vector is empty)!";
        return false;
    }
    m_vocNames = vocNames;
    m_materialNames = materialNames;
    m_vocRefs.clear();

    for (const std::string & name : m_vocNames) {
        // Not const, because prepareSplines() is called through it. VOC names must match exactly,
        // and the first record with the name wins.
        VocData * found = nullptr;
        for (VocData & d : m_vocData) {
            if (d.name == name) {
                found = &d;
                break;
            }
        }
        if (found == nullptr) {
            errmsg = FUNC_ID + "VOCData '" + name + "' not in database!";
            return false;
        }
        found->prepareSplines();
        m_vocRefs.push_back(found);
    }

    // Material names are compared in lower case, unlike VOC names. Converting the requested ones
    // once here saves doing so again for every pair and record.
    std::vector<std::string> lowerMaterials;
    lowerMaterials.reserve(m_materialNames.size());
    for (const std::string & name : m_materialNames) {
        lowerMaterials.push_back(ZBL::string_tolower(name));
        if (m_referencedMaterials.count(lowerMaterials.back()) == 0) {
            errmsg = FUNC_ID + "Material '" + name + "' unknown/not referenced in database!";
            return false;
        }
    }

    m_vocMaterialMatrix.resize(static_cast<unsigned int>(m_vocNames.size()),
                               static_cast<unsigned int>(m_materialNames.size()));
    for (unsigned int i = 0; i < m_vocNames.size(); ++i) {
        for (unsigned int j = 0; j < m_materialNames.size(); ++j) {
            // A linear search for each pair, in which the first matching record wins over later
            // duplicates.
            const VocMaterialData * found = nullptr;
            for (const VocMaterialData & d : m_vocMaterialData) {
                if (d.vocName == m_vocNames[i] && ZBL::string_tolower(d.materialName) == lowerMaterials[j]) {
                    found = &d;
                    break;
                }
            }
            if (strict && found == nullptr) {
                errmsg = FUNC_ID + "Data missing in DB for combination of VOC '" + m_vocNames[i]
                       + "' and material '" + m_materialNames[j] + "'!";
                return false;
            }
            // Must come before checkParameters(), which reads this very cell through partC() and
            // muFactor().
            m_vocMaterialMatrix.at(i, j) = found;
            if (strict)
                checkParameters(i, j);
        }
    }
    return true;
}


// Wraps both values of a pair as named parameters and tests them against the bounds 1 and 0. The
// matrix cell must be filled already.
void PollutantLibrary::checkParameters(unsigned int voc, unsigned int mat) {
    const char * const FUNC_ID = "[PollutantLibrary::checkParameters]";
    try {
        const ZBL::Parameter partCoeff("partCoeff", partC(voc, mat), "---");
        const ZBL::Parameter factor("muFactor", muFactor(voc, mat), "---");
        partCoeff.checkIfValueIsUpperBound(ZBL::Parameter("partCoeff", 1, "---"), true);
        factor.checkIfValueIsUpperBound(ZBL::Parameter("muFactor", 0, "---"), false);
    }
    catch (std::exception & ex) {
        // The detailed reason goes to the message log; the new exception names the VOC and
        // material instead, so the user can find the entry. It passes through init() uncaught.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "PollutantLibrary::checkParameters", -1);
        throw ZBL::Exception("Error in TABLE VOC_MATERIAL_DATA of PollutantLibrary, ENTITY = "
                             + m_vocNames.at(voc) + ", " + m_materialNames.at(mat), FUNC_ID);
    }
}


// m_vocRefs is empty until init() has run, so an early call throws here as well.
double PollutantLibrary::rhoSat(unsigned int voc, double T) const {
    if (voc >= m_vocRefs.size())
        throwOutOfBounds("[PollutantLibrary::rhoSat]  ", "Index out of bounds");
    return m_vocRefs[voc]->rhosat(T);
}


double PollutantLibrary::Rv(unsigned int voc) const {
    if (voc >= m_vocRefs.size())
        throwOutOfBounds("[PollutantLibrary::Rv]  ", "Index out of bounds");
    // Specific gas constant of the vapour: a molarMass of 0.1 gives 8.314472 / 0.1 = 83.14472.
    return MOLAR_GAS_CONSTANT / m_vocRefs[voc]->molarMass;
}


double PollutantLibrary::logKVOC(unsigned int voc, unsigned int mat, double T, double theta) const {
    const char * const FUNC_ID = "[PollutantLibrary::logKVOC]  ";
    // Checks voc as well, which the direct access to m_vocRefs[voc] below relies on.
    const VocMaterialData & d = pairData(voc, mat, FUNC_ID);
    // the material values come from the strict init only: an index beyond
    // them means they were never given for this material
    if (mat >= m_openPorosity.size())
        throwOutOfBounds(FUNC_ID, "Opor-vector not initialized");
    if (mat >= m_mu.size())
        throwOutOfBounds(FUNC_ID, "mu-vector not initialized");
    const double opor = m_openPorosity[mat];
    // No logarithm is taken. The diffusion term is scaled by the share of open pores not filled by
    // theta: with opor 0.4 and theta 0.1 the factor is 0.3 / 0.4 = 0.75, and it reaches 0 when
    // theta equals opor.
    return m_vocRefs[voc]->Dair(T) / (m_mu[mat] * d.muFactor * Rv(voc) * T) * (opor - theta) / opor;
}


double PollutantLibrary::partC(unsigned int voc, unsigned int mat) const {
    return pairData(voc, mat, "[PollutantLibrary::partC]  ").partCoeff;
}


double PollutantLibrary::muFactor(unsigned int voc, unsigned int mat) const {
    return pairData(voc, mat, "[PollutantLibrary::muFactor]  ").muFactor;
}


// Common lookup behind partC(), muFactor() and logKVOC(); funcId puts the caller's name into the
// message.
const VocMaterialData & PollutantLibrary::pairData(unsigned int voc, unsigned int mat, const char * funcId) const {
    if (voc >= m_vocRefs.size())
        throwOutOfBounds(funcId, "VOC index out of bounds");
    if (mat >= m_vocMaterialMatrix.rows())
        throwOutOfBounds(funcId, "Material index out of bounds");
    // Null here is a pair that a non-strict init() did not find in the database.
    const VocMaterialData * d = m_vocMaterialMatrix.at(voc, mat);
    if (d == nullptr) {
        // after a failed init() the name lists may be shorter than the matrix
        auto nameOf = [](const std::vector<std::string> & names, unsigned int i) {
            // Falls back to the index, for example "#3", so that building the message cannot
            // itself read past the list.
            return i < names.size() ? names[i] : "#" + std::to_string(i);
        };
        throw std::runtime_error(std::string(funcId) + "No VOC-material data for VOC '" + nameOf(m_vocNames, voc)
                                 + "' and material '" + nameOf(m_materialNames, mat) + "'");
    }
    return *d;
}

} // namespace POLLUTANT_LIB
