/*
 * Converts a 16-bit version to two four-character words and back, one byte per word: a marker,
 * then three decimal digits. Version 0x060A becomes " 006" and ".010", which decode to 6 * 256 +
 * 10 = 1546. The words have no terminating zero.
 */
#include "materials/MaterialVersionWords.h"

namespace MM {

namespace {

void encodeByte(unsigned int b, char marker, char word[4]) {
    char digits[3] = {'0', '0', '0'};
    int pos = 2;
    while (b != 0 && pos >= 0) {
        digits[pos--] = static_cast<char>('0' + b % 10);
        b /= 10;
    }
    word[0] = marker;
    word[1] = digits[0];
    word[2] = digits[1];
    word[3] = digits[2];
}

} // namespace


void encodeVersionWords(std::uint16_t version, char firstWord[4], char secondWord[4]) {
    for (int i = 0; i < 4; ++i)
        firstWord[i] = secondWord[i] = 0;
    encodeByte(version >> 8, ' ', firstWord);
    encodeByte(version & 0xFF, '.', secondWord);
}


int decodeVersionWord(const char word[4]) {
    const unsigned char * w = reinterpret_cast<const unsigned char *>(word);
    // Subtracts the '0' offset of all digits at once (100 + 10 + 1 = 111); the marker is not
    // checked.
    return w[1] * 100 + w[2] * 10 + w[3] - 111 * '0';
}


int decodeVersionWords(const char firstWord[4], const char secondWord[4]) {
    return decodeVersionWord(firstWord) * 256 + decodeVersionWord(secondWord);
}

} // namespace MM
