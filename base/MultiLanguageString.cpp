/*
 * Keeps one text per lower-case language id in a map, next to an entry under "all" that holds the
 * encoded form, such as "EN: Hello |DE: Hallo". Setting the encoded string splits it into language
 * entries; setting a single language goes the other way and rebuilds the encoded form from the
 * entries. Look-ups lower-case the id first and can fall back to the encoded form, which is also
 * what the stream operator writes.
 */
#include "base/MultiLanguageString.h"

#include <list>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"

namespace ZBL {

namespace {

const char * const ALL = "all";
const char * const WHITE_SPACE = " \t\r";

} // namespace


MultiLanguageString::MultiLanguageString(const std::string & encodedString) {
    setEncodedString(encodedString);
}


void MultiLanguageString::setEncodedString(const std::string & encodedString) {
    parse(encodedString, m_texts);
    // Must follow parse(), which clears the map; it keeps the input verbatim and ensures an "all"
    // entry even for an empty string.
    m_texts[ALL] = encodedString;
}


void MultiLanguageString::parse(const std::string & encodedString, std::map<std::string, std::string> & texts) {
    texts.clear();
    if (encodedString.empty())
        return;
    std::list<std::string> pieces;
    explode(encodedString, pieces, '|', false); // drops empty pieces
    for (std::string piece : pieces) {
        trim(piece, WHITE_SPACE);
        // One short piece makes the whole input plain text: "Yes|No" skips "Yes" for lack of a
        // colon, then ends here at "No".
        if (piece.size() < 3) {
            // no language part: a plain text for all languages
            texts.clear();
            texts[ALL] = encodedString;
            return;
        }
        // Only the first colon separates, so "EN: at 10:30" keeps "at 10:30" as its text.
        const std::size_t colon = piece.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string id = string_tolower(piece.substr(0, colon));
        const std::string text = trim_copy(piece.substr(colon + 1), WHITE_SPACE);
        if (text.empty())
            continue;
        // A longer or shorter id, as in "Note: see below", also makes the whole input plain and
        // discards entries already collected.
        if (id.size() != 2) {
            texts.clear();
            texts[ALL] = encodedString;
            return;
        }
        texts[id] = text;
    }
}


std::string MultiLanguageString::string(const std::string & languageId, bool useAllFallback) const {
    const std::string id = string_tolower(languageId);
    if (id == ALL)
        throw Exception(std::string("Cannot use 'all' as language ID for MultiLanguageString."),
                        "[MultiLanguageString::string]");
    std::map<std::string, std::string>::const_iterator it = m_texts.find(id);
    if (it != m_texts.end())
        return it->second;
    if (useAllFallback)
        return encodedString();
    return std::string();
}


void MultiLanguageString::setString(const std::string & text, const std::string & languageId) {
    const std::string id = string_tolower(languageId);
    if (id == ALL)
        throw Exception(std::string("Cannot use 'all' as language ID for MultiLanguageString."),
                        "[MultiLanguageString::setString]");
    // A blank text removes the language, so the rebuilt string has no id without a text.
    if (trim_copy(text, WHITE_SPACE).empty())
        m_texts.erase(id);
    else
        m_texts[id] = text;

    std::string encoded;
    // The map is sorted by id, so "en" with "Hello" and "de" with "Hallo" give "DE: Hallo |EN:
    // Hello" in whatever order they were set.
    for (const auto & entry : m_texts) {
        if (entry.first == ALL)
            continue;
        if (!encoded.empty())
            encoded += " |";
        encoded += string_toupper(entry.first) + ": " + entry.second;
    }
    // without any language entry a former plain text survives
    if (!encoded.empty())
        m_texts[ALL] = encoded;
    else
        m_texts.emplace(ALL, std::string());
}


const std::string & MultiLanguageString::encodedString() const {
    // Static, so that the returned reference outlives the call when the map has no "all" entry.
    static const std::string EMPTY;
    std::map<std::string, std::string>::const_iterator it = m_texts.find(ALL);
    return it != m_texts.end() ? it->second : EMPTY;
}


bool MultiLanguageString::empty() const {
    return encodedString().empty();
}


void MultiLanguageString::clear() {
    m_texts.clear();
    m_texts[ALL] = std::string();
}


std::vector<std::string> MultiLanguageString::languageIDs() const {
    std::vector<std::string> ids;
    for (const auto & entry : m_texts)
        if (entry.first != ALL)
            ids.push_back(entry.first);
    return ids;
}


const std::string & MultiLanguageString::currentLanguage() {
    static const std::string LANGUAGE("en");
    return LANGUAGE;
}


std::ostream & operator<<(std::ostream & out, const MultiLanguageString & str) {
    return out << str.encodedString();
}


// Formatted messages show the English text, without the fallback to the
// language-independent text.
FormatString & FormatString::arg(const MultiLanguageString & text, int fieldWidth) {
    return arg(text.string("en", false), fieldWidth);
}

} // namespace ZBL
