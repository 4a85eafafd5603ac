#include "projconv/lib_text.h"

#include <cerrno>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace projconv {

namespace {

/*! The classic locale, made once. */
locale_t classicLocale() {
    static locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

/*! Switches the calling thread to the classic locale for its lifetime. */
class ClassicLocaleScope {
public:
    ClassicLocaleScope() : m_old(::uselocale(classicLocale())) {}
    ~ClassicLocaleScope() { ::uselocale(m_old); }
private:
    locale_t m_old;
};

} // namespace

std::string cfmt(const char * format, ...) {
    ClassicLocaleScope scope;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int n = std::vsnprintf(small, sizeof(small), format, args);
    va_end(args);
    std::string result;
    if (n < 0) {
        va_end(copy);
        return result;
    }
    if (static_cast<std::size_t>(n) < sizeof(small)) {
        result.assign(small, static_cast<std::size_t>(n));
    }
    else {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, copy);
        result.assign(big.data(), static_cast<std::size_t>(n));
    }
    va_end(copy);
    return result;
}

std::size_t parseDouble(const char * text, double & value) {
    char * end = nullptr;
    const double v = ::strtod_l(text, &end, classicLocale());
    if (end == text)
        return 0;
    value = v;
    return static_cast<std::size_t>(end - text);
}

std::size_t parseInteger(const char * text, long long & value, bool & overflow) {
    char * end = nullptr;
    errno = 0;
    const long long v = ::strtoll_l(text, &end, 10, classicLocale());
    overflow = (errno == ERANGE);
    if (end == text)
        return 0;
    value = v;
    return static_cast<std::size_t>(end - text);
}

} // namespace projconv
