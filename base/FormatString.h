#ifndef BASE_FORMATSTRING_H
#define BASE_FORMATSTRING_H

#include <string>
#include <vector>
#include <cstdint>

namespace ZBL {

class Path;
class Unit;
class MultiLanguageString;

/*! A message text built from a template with numbered placeholders "%1",
    "%2", ... that are filled in order by chained arg() calls. "%%" stands
    for a literal "%". */
class FormatString {
public:
    /*! One parsed piece of the template: a literal text, or (empty text) the
        placeholder with the given number. */
    struct Token {
        std::string text;
        std::uint32_t number = 0;
    };

    FormatString(const std::string & templateText);
    FormatString(const char * templateText);

    FormatString & arg(const std::string & text, int fieldWidth = 0);
    FormatString & arg(const char * text, int fieldWidth = 0);
    FormatString & arg(const MultiLanguageString & text, int fieldWidth = 0);
    FormatString & arg(const Path & path);
    FormatString & arg(const Unit & unit);
    FormatString & arg(int value, int fieldWidth = 0);
    FormatString & arg(unsigned int value, int fieldWidth = 0);
    FormatString & arg(long value, int fieldWidth = 0);
    FormatString & arg(unsigned long value, int fieldWidth = 0);
    FormatString & arg(long long value, int fieldWidth = 0);
    FormatString & arg(unsigned long long value, int fieldWidth = 0);
    FormatString & arg(double value, int fieldWidth = 0, char format = 'g', int precision = -1,
                       const char & fillChar = ' ');

    /*! The message with the arguments put in. Placeholders without an
        argument are written back as "%N". */
    std::string str() const;

    const std::vector<Token> & tokens() const { return m_tokens; }

private:
    void appendArg(std::string text, int fieldWidth);

    std::vector<Token>       m_tokens;
    std::vector<std::string> m_arguments;
};

/*! The message followed by the text. */
std::string operator+(const FormatString & fmt, const std::string & text);
/*! Also the message followed by the text: the formatted message comes first
    on whichever side of the plus sign it stands. */
std::string operator+(const std::string & text, const FormatString & fmt);

} // namespace ZBL

#endif // BASE_FORMATSTRING_H
