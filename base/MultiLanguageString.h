#ifndef BASE_MULTILANGUAGESTRING_H
#define BASE_MULTILANGUAGESTRING_H

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace ZBL {

/*! One user-visible text in several languages.

    Encoded form (one line of text): parts separated by "|", each a two-letter
    language id, ":" and the text of that language, as in
    "DE: Ziegel |EN: Brick". A text that does not parse as language parts is a
    plain text and serves every language.

    Language ids are kept in lower case. The reserved key "all" holds the
    encoded form of the whole string (or the plain text).
*/
class MultiLanguageString {
public:
    /*! Empty: no entries at all. */
    MultiLanguageString() = default;
    /*! From an encoded text, as setEncodedString(). */
    MultiLanguageString(const std::string & encodedString);

    /*! Parses the encoded text into the language entries and keeps the text
        itself as the "all" entry. */
    void setEncodedString(const std::string & encodedString);

    /*! Fills \a texts with language id -> text from an encoded text. A text
        that is no language list gives only an "all" entry with the whole text;
        an empty text gives an empty map. Malformed pieces never fail. */
    static void parse(const std::string & encodedString, std::map<std::string, std::string> & texts);

    /*! The text of one language. Without an entry for the language the
        result is the "all" text when \a useAllFallback is true, else empty.
        Throws ZBL::Exception for the id "all" (any case). */
    std::string string(const std::string & languageId, bool useAllFallback) const;

    /*! Sets the text of one language (a blank text removes it) and rebuilds
        the encoded form. Throws ZBL::Exception for the id "all" (any case). */
    void setString(const std::string & text, const std::string & languageId);

    /*! The encoded form; empty when there is none. */
    const std::string & encodedString() const;

    /*! True when the encoded form is empty. */
    bool empty() const;

    /*! Removes all entries; the encoded form becomes empty. */
    void clear();

    /*! The language ids (without "all") in ascending order. */
    std::vector<std::string> languageIDs() const;

    /*! The language in which the programs show texts of materials and
        catalogues; "en" for the whole run. */
    static const std::string & currentLanguage();

private:
    /*! Language id (lower case) -> text; "all" holds the encoded form. */
    std::map<std::string, std::string>  m_texts;
};

/*! Writes the encoded form. */
std::ostream & operator<<(std::ostream & out, const MultiLanguageString & str);

} // namespace ZBL

#endif // BASE_MULTILANGUAGESTRING_H
