/*
 * Parsing steps shared by the records of the salt tables. read_entry_head() and
 * read_spline_block() each take two lines from the caller's stream, so they must be called in the
 * order of the lines in the entry. resolve_dissociation() works later on the stored string and
 * needs an index built from the same species vector, as speciesIdIndex() makes it. Failures append
 * to errmsg and return false.
 */
#include "substances/SaltTableReader.h"

#include <locale>
#include <sstream>

#include "base/StringUtils.h"

#include "substances/Species.h"

namespace SALT_LIB {

bool explode_entries(const std::string & text, std::vector<std::string> & entries, const std::string & keyword) {
    return SUBSTANCES::explode_entries(text, entries, keyword, false);
}


bool read_entry_head(std::istream & in, const std::string & funcId, std::string & id,
                     std::string & dissociation, std::string & errmsg)
{
    std::string line;
    // With no text left the line stays empty and fails at the keyword search, so the read needs no
    // test of its own.
    std::getline(in, line);
    std::string::size_type pos = line.find(ENTITY_KEYWORD);
    if (pos == std::string::npos) {
        errmsg += funcId + "Expected keyword '" + ENTITY_KEYWORD + "' in line '" + line + "'.\n";
        return false;
    }
    id = ZBL::trim_copy(line.substr(pos + std::string(ENTITY_KEYWORD).size()), " \t\r");

    if (!std::getline(in, line)) {
        errmsg += funcId + "Missing dissociation information in entry '" + id + "'.\n";
        return false;
    }
    dissociation = ZBL::trim_copy(line, " \t\r");
    return true;
}


bool read_spline_block(std::istream & in, const std::string & funcId, ZBL::LinearSpline & spline,
                       std::string & errmsg)
{
    std::string xdata, ydata;
    // A missing line counts as empty data, which leaves the verdict and the message to the spline
    // reader.
    if (!std::getline(in, xdata))
        xdata.clear();
    if (!std::getline(in, ydata))
        ydata.clear();
    std::string splineErr;
    if (!spline.read(xdata, ydata, &splineErr)) {
        errmsg += splineErr + "\n" + funcId + "Expected linear spline function data!\n";
        return false;
    }
    return true;
}


bool resolve_dissociation(const std::string & dissociation, const std::string & id,
                          const std::vector<Species> & species, const IdIndex & speciesIndex,
                          const std::string & funcId, bool ionsOnly,
                          double * waterCount, std::vector<dissociation_ref_t> & refs, std::string & errmsg)
{
    // Linking again replaces the old terms instead of doubling them. After a failure the list may
    // hold the terms found before it.
    refs.clear();
    std::istringstream in(dissociation);
    in.imbue(std::locale::classic());
    int count;
    std::string word;
    while (in >> count >> word) {
        // Water goes to the separate count only if the caller asks for it. Without an H2O term the
        // caller's value is not touched, so a marker set before the call survives.
        if (waterCount != nullptr && word == "H2O") {
            *waterCount = count;
            continue;
        }
        // the first species of that ID, as a search from the front finds it
        const std::size_t i = speciesIndex.find(word);
        // The size test guards the access below against an index that was built from a longer
        // table.
        if (i == IdIndex::NPOS || i >= species.size()) {
            errmsg += funcId + "Ion species '" + word + "' in dissoziation string is unknown in database!\n";
            return false;
        }
        if (ionsOnly && species[i].m_kind != Species::ION) {
            errmsg += funcId + "Species '" + word + "' in dissoziation string is not defined as ion!\n";
            return false;
        }
        dissociation_ref_t ref;
        // The pointer holds only while the vector does not reallocate. The index is kept beside it
        // for arrays that run parallel to the species table.
        ref.species = &species[i];
        ref.index = static_cast<std::uint32_t>(i);
        ref.count = count;
        refs.push_back(ref);
    }
    // Terms are counted, not ions: "2 Na 1 SO4" has two and passes, "2 Na" has one and fails.
    // Water split off above does not count.
    if (refs.size() < 2) {
        errmsg += funcId + "Invalid dissoziation information for solution species '" + id + "'!\n";
        return false;
    }
    return true;
}

IdIndex speciesIdIndex(const std::vector<Species> & species) {
    // The return type is spelled out because a lambda would otherwise deduce a plain string and
    // copy the ID on each call.
    return IdIndex(species, [](const Species & s) -> const std::string & { return s.m_id; });
}

} // namespace SALT_LIB
