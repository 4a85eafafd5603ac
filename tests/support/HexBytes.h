#ifndef TESTS_SUPPORT_HEXBYTES_H
#define TESTS_SUPPORT_HEXBYTES_H

// Binary data as readable text, for comparing written bytes in tests.

#include <string>

namespace test_support {

/*! The bytes of \a s as upper-case hexadecimal pairs separated by blanks:
    "01 FF 20". */
inline std::string hexBytes(const std::string & s) {
    std::string hex;
    const char * digits = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (!hex.empty())
            hex += ' ';
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

} // namespace test_support

#endif // TESTS_SUPPORT_HEXBYTES_H
