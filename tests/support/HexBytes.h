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

/*! Where two byte strings first differ, with the bytes around it in both,
    for the message of a failed comparison. */
inline std::string firstDifference(const std::string & a, const std::string & b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = i < 16 ? 0 : i - 16;
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
           std::to_string(b.size()) + ":\n  " + hexBytes(a.substr(from, 48)) + "\n  " + hexBytes(b.substr(from, 48));
}

} // namespace test_support

#endif // TESTS_SUPPORT_HEXBYTES_H
