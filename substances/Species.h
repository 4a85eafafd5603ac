#ifndef SUBSTANCES_SPECIES_H
#define SUBSTANCES_SPECIES_H

#include <iosfwd>
#include <string>

namespace SALT_LIB {

class SaltSolution;
class SaltBaseData;
class PitzerSalt;
class PitzerIon;

/*! One species of the SPECIES table of the salt database: its ID, its kind and
    the cross references to the records of the other tables that describe it.
    The references point into the tables of the owning SaltLibrary and are set
    by SaltLibrary::updateReferences().
*/
class Species {
public:
    /*! Kind of a species; the keywords in the file are "ION", "SALT",
        "SOLUTION" and "OTHER". */
    enum kind_t {
        ION         = 0,
        SALT        = 1,
        SOLUTION    = 2,
        OTHER       = 3,
        UNDEFINED   = 4     ///< default; never accepted from a file
    };

    Species() = default;

    /*! Reads one species line: ID, kind keyword and description. On failure
        appends a message to errmsg and returns false; the species is then
        unchanged. Index and references are not touched. */
    bool read(const std::string & line, std::string & errmsg);

    /*! Salt solution record; throws std::runtime_error when not set. */
    const SaltSolution * solutionData() const;
    /*! Solid salt record; throws std::runtime_error when not set. */
    const SaltBaseData * saltBaseData() const;
    /*! Pitzer ion record; throws std::runtime_error when not set. */
    const PitzerIon * pitzerIon() const;

    /*! Sets all four cross references to null. */
    void resetReferences();

    int                     m_index = -1;               ///< position in the species table
    std::string             m_id;                       ///< species ID
    kind_t                  m_kind = UNDEFINED;
    std::string             m_description;
    const SaltSolution *    m_solutionData = nullptr;
    const SaltBaseData *    m_saltBaseData = nullptr;
    const PitzerSalt *      m_pitzerSalt = nullptr;
    const PitzerIon *       m_pitzerIon = nullptr;
};

/*! Reads one word and gives the kind of its keyword; any other word (or no
    word) gives UNDEFINED and sets the fail state of the stream. */
std::istream & operator>>(std::istream & in, Species::kind_t & kind);

/*! Predicate: true when a species' ID equals the given text exactly. */
struct is_species {
    explicit is_species(const std::string & id) : m_id(id) {}
    bool operator()(const Species * s) const { return s != nullptr && s->m_id == m_id; }
    bool operator()(const Species & s) const { return s.m_id == m_id; }
    std::string m_id;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_SPECIES_H
