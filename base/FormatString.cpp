#include "base/FormatString.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "base/Exception.h"

namespace ZBL {

namespace {

/*! Converts the digits of a placeholder number; a sequence too long for a
    32-bit unsigned integer fails as a text-to-number conversion does. */
std::uint32_t placeholderNumber(const std::string & digits) {
    std::uint64_t n = 0;
    for (char c : digits) {
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
        if (n > std::numeric_limits<std::uint32_t>::max())
            throw Exception("Could not convert '" + digits + "' into value.", "[string2val]");
    }
    return static_cast<std::uint32_t>(n);
}

std::string rightAligned(std::string text, int fieldWidth) {
    if (fieldWidth > 0 && text.size() < static_cast<std::size_t>(fieldWidth))
        text.insert(0, static_cast<std::size_t>(fieldWidth) - text.size(), ' ');
    return text;
}

template <typename T>
std::string integerText(T value) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << value;
    return os.str();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace


FormatString::FormatString(const char * templateText)
    : FormatString(std::string(templateText ? templateText : ""))
{
}


FormatString::FormatString(const std::string & t) {
    std::string literal;
    std::size_t i = 0;
    const std::size_t n = t.size();
    while (i < n) {
        char c = t[i];
        if (c != '%') {
            literal += c;
            ++i;
            continue;
        }
        if (!literal.empty()) {
            m_tokens.push_back(Token{literal, 0});
            literal.clear();
        }
        ++i; // behind the '%'
        if (i < n && t[i] == '%') {
            // "%%" is one literal "%"; what follows is read normally.
            literal = "%";
            ++i;
        }
        else if (i < n && isDigit(t[i])) {
            std::size_t start = i;
            while (i < n && isDigit(t[i]))
                ++i;
            m_tokens.push_back(Token{std::string(), placeholderNumber(t.substr(start, i - start))});
        }
        else {
            // A '%' followed by anything else stays in the text.
            literal = "%";
        }
    }
    if (!literal.empty())
        m_tokens.push_back(Token{literal, 0});
}


void FormatString::appendArg(std::string text, int fieldWidth) {
    m_arguments.push_back(rightAligned(std::move(text), fieldWidth));
}


FormatString & FormatString::arg(const std::string & text, int fieldWidth) {
    appendArg(text, fieldWidth);
    return *this;
}

FormatString & FormatString::arg(const char * text, int fieldWidth) {
    appendArg(text ? std::string(text) : std::string(), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(int value, int fieldWidth) {
    appendArg(integerText(value), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(unsigned int value, int fieldWidth) {
    appendArg(integerText(value), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(long value, int fieldWidth) {
    appendArg(integerText(value), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(unsigned long value, int fieldWidth) {
    appendArg(integerText(value), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(long long value, int fieldWidth) {
    appendArg(integerText(value), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(unsigned long long value, int fieldWidth) {
    appendArg(integerText(value), fieldWidth);
    return *this;
}

FormatString & FormatString::arg(double value, int fieldWidth, char format, int precision,
                                 const char & fillChar)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    if (format == 'g') {
        // The default text form, whatever the other parameters say.
        if (std::isnan(value))
            os << "1.#QNAN";
        else
            os << value;
    }
    else {
        if (fieldWidth > 0)
            os.width(fieldWidth);
        os.fill(fillChar);
        os.setf(std::ios_base::right, std::ios_base::adjustfield);
        if (precision >= 0)
            os.precision(precision);
        if (format == 'f')
            os.setf(std::ios_base::fixed, std::ios_base::floatfield);
        else if (format == 'e' || format == 'E')
            os.setf(std::ios_base::scientific, std::ios_base::floatfield);
        if (std::isnan(value))
            os << "1.#QNAN";
        else
            os << value;
    }
    m_arguments.push_back(os.str());
    return *this;
}


std::string FormatString::str() const {
    std::string result;
    for (const Token & tok : m_tokens) {
        if (!tok.text.empty())
            result += tok.text;
        else if (tok.number != 0 && tok.number <= m_arguments.size())
            result += m_arguments[tok.number - 1];
        else
            result += "%" + std::to_string(tok.number);
    }
    return result;
}


std::string operator+(const FormatString & fmt, const std::string & text) {
    return fmt.str() + text;
}

std::string operator+(const std::string & text, const FormatString & fmt) {
    return fmt.str() + text;
}

} // namespace ZBL
