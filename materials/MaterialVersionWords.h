#ifndef MATERIALS_MATERIALVERSIONWORDS_H
#define MATERIALS_MATERIALVERSIONWORDS_H

#include <cstdint>

namespace MM {

/*! The version of the material file format written by this program: 6.1
    (major version in the high byte, minor version in the low byte). */
const std::uint16_t MATERIAL_FILE_VERSION = 0x0601;

/*! Turns a version (major in the high byte, minor in the low byte) into the
    two 4-byte words of the material file header: a blank and the major
    version as three decimal digits, a full stop and the minor version as
    three decimal digits. Both words are zeroed first. */
void encodeVersionWords(std::uint16_t version, char firstWord[4], char secondWord[4]);

/*! The number that one version word holds: its second, third and fourth
    character read as hundreds, tens and units. The first character is not
    looked at and the digits are not validated. */
int decodeVersionWord(const char word[4]);

/*! The version that two header words hold: major * 256 + minor. */
int decodeVersionWords(const char firstWord[4], const char secondWord[4]);

} // namespace MM

#endif // MATERIALS_MATERIALVERSIONWORDS_H
