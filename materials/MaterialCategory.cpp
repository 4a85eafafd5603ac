/*
 * Turns the value of a material's category entry into up to three ids, and the ids back into
 * keywords or display names. Parsing keeps the raw value next to the ids, so that naming and
 * output can fall back on it when there is no first id. The keyword list serves every direction:
 * word to id when reading, id to word when writing, and id to description for the name table.
 */
#include "materials/MaterialCategory.h"

#include <cctype>
#include <map>
#include <ostream>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MultiLanguageString.h"
#include "base/StringUtils.h"

#include "materials/KeywordList.h"

namespace MM {

namespace {

const char * const SET_LOCATION = "[MaterialCategory::set]  ";
const char * const CATEGORY_ENUM = "MaterialCategory::CategoryID";

/*! Per category id: language id -> display name. Holds English only. */
const std::vector<std::map<std::string, std::string> > & nameTable() {
    // Built once, on the first call, so the keyword list is not needed during static
    // initialisation. The vector index is the category id, which is why id 0 has an entry too.
    static const std::vector<std::map<std::string, std::string> > table = [] {
        std::vector<std::map<std::string, std::string> > t;
        for (int id = 0; id < MaterialCategory::NUM_CATEGORIES; ++id) {
            std::map<std::string, std::string> names;
            names["en"] = KeywordList::Description(CATEGORY_ENUM, id);
            t.push_back(names);
        }
        return t;
    }();
    return table;
}

} // namespace


MaterialCategory::MaterialCategory(int first, int second, int third) :
    language("de")
{
    ids[0] = first;
    ids[1] = second;
    ids[2] = third;
}


void MaterialCategory::clear() {
    *this = MaterialCategory();
}


void MaterialCategory::set(const std::string & value) {
    text = value;
    std::vector<std::string> parts;
    bool dashFound = false;
    try {
        // A value without a comma comes back as one part and is split again at blanks, so "A B"
        // and "A,B" both give two parts.
        if (ZBL::explode(value, parts, ',', true) == 1)
            ZBL::explode(value, parts, ' ', true);
        ids[0] = ids[1] = ids[2] = 0;
        // Numbers are taken first, each at its own position: a word followed by 5 gives the ids 0,
        // 5, 0 here, and the keyword lookups below fill only positions that are still 0.
        for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
            if (!parts[i].empty() && std::isdigit(static_cast<unsigned char>(parts[i][0]))) {
                int id = ZBL::string2val<int>(parts[i]);
                // an id without keyword would make the text form unwritable
                if (id < 0 || id >= NUM_CATEGORIES)
                    throw ZBL::Exception(ZBL::FormatString("Invalid category id %1.").arg(id), SET_LOCATION);
                ids[i] = id;
            }
        }
        for (std::string & p : parts) {
            p = ZBL::string_toupper(p);
            if (p == "-")
                dashFound = true;
        }
        if (ids[0] == 0)
            ids[0] = KeywordList::Enumeration(CATEGORY_ENUM, parts.empty() ? std::string() : parts[0]);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, SET_LOCATION, 1);
        throw ZBL::Exception(ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                             .arg(value).arg("CATEGORY"), SET_LOCATION);
    }
    // Returning here keeps "-" itself from being looked up as a keyword and reported as a warning.
    if (dashFound)
        return;
    if (parts.size() >= 2 && ids[1] == 0) {
        try {
            ids[1] = KeywordList::Enumeration(CATEGORY_ENUM, parts[1]);
        }
        catch (ZBL::Exception & ex) {
            // Unlike the first category, an unknown word here costs only a warning; the id stays 0
            // and the material remains readable.
            ZBL::message(ZBL::FormatString("Couldn't parse 2nd category. %1").arg(ex.what()),
                         ZBL::MSG_WARNING, SET_LOCATION, -1);
            ids[1] = 0;
        }
    }
    if (parts.size() >= 3 && ids[2] == 0) {
        try {
            ids[2] = KeywordList::Enumeration(CATEGORY_ENUM, parts[2]);
        }
        catch (ZBL::Exception & ex) {
            ZBL::message(ZBL::FormatString("Couldn't parse 3rd category. %1").arg(ex.what()),
                         ZBL::MSG_WARNING, SET_LOCATION, -1);
            ids[2] = 0;
        }
    }
}


std::string MaterialCategory::name(const std::string & lang) const {
    if (ids[0] < 1) {
        std::map<std::string, std::string> texts;
        ZBL::MultiLanguageString::parse(text, texts);
        auto it = texts.find(ZBL::string_tolower(lang));
        if (it != texts.end())
            return it->second;
        return text;
    }
    return categoryName(ids[0], lang);
}


std::string MaterialCategory::categoryName(int id, const std::string & lang) {
    const auto & table = nameTable();
    // Id 0 has a table entry but counts as no category. The check also keeps table[id] inside the
    // vector.
    if (id <= 0 || id >= static_cast<int>(table.size()))
        return std::string();
    auto it = table[id].find(ZBL::string_tolower(lang));
    if (it == table[id].end())
        return std::string();
    return it->second;
}


unsigned int MaterialCategory::categoryCount() {
    return static_cast<unsigned int>(nameTable().size());
}


std::ostream & operator<<(std::ostream & out, const MaterialCategory & cat) {
    if (cat.ids[0] == 0)
        return out << cat.text;
    out << KeywordList::Keyword("MaterialCategory::CategoryID", cat.ids[0]);
    // The third id is written only behind a second one; standing alone, it would be read back in
    // second place.
    if (cat.ids[1] != 0) {
        out << ' ' << KeywordList::Keyword("MaterialCategory::CategoryID", cat.ids[1]);
        if (cat.ids[2] != 0)
            out << ' ' << KeywordList::Keyword("MaterialCategory::CategoryID", cat.ids[2]);
    }
    return out;
}

} // namespace MM
