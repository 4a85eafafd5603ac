#ifndef GUI_KEYWORDTEXT_H
#define GUI_KEYWORDTEXT_H

#include <string>

namespace MORVENA {

/*! How the editor names an enumeration value of the keyword list in its
    lists and combos. */
class KeywordText {
public:
    /*! The value's description, or its keyword in brackets ("[TEMPER]")
        when it has none; throws like KeywordList::Keyword() for a value
        outside the enumeration. */
    static std::string describe(const char * enumName, int value);
};

} // namespace MORVENA

#endif // GUI_KEYWORDTEXT_H
