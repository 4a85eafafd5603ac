/*
 * Checks the packing of a 16-bit version number into two four-character words, and the mapping of
 * old material file paths to new file names. Both substitution functions take a path and return
 * the new name, or an empty string if no old name matches. They agree on a shared set of examples,
 * but each also knows names of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "materials/MaterialNameSubstitution.h"
#include "materials/MaterialVersionWords.h"

TEST(MaterialVersionWords, encodeAndDecode) {
    struct Case { unsigned int version; const char * first; const char * second; };
    // The high byte goes into the first word and the low byte into the second, each as three
    // decimal digits: 0x0C22 gives 12 and 34, and back 12 * 256 + 34 = 3106.
    const Case cases[] = {{0x0601, " 006", ".001"}, {0x0000, " 000", ".000"}, {0xFFFF, " 255", ".255"},
                          {0x0C22, " 012", ".034"}};
    for (const Case & c : cases) {
        char first[4], second[4];
        MM::encodeVersionWords(static_cast<std::uint16_t>(c.version), first, second);
        // The four characters fill the array with no terminating zero, so the length must be
        // passed.
        EXPECT_EQ(c.first, std::string(first, 4));
        EXPECT_EQ(c.second, std::string(second, 4));
        EXPECT_EQ(static_cast<int>(c.version), MM::decodeVersionWords(first, second));
    }
    EXPECT_EQ(3106, MM::decodeVersionWords(" 012", ".034"));
    // the marker characters are not looked at
    EXPECT_EQ(0x0601, MM::decodeVersionWords("x006", "y001"));
    EXPECT_EQ(6, MM::decodeVersionWord("A006"));
}

TEST(MaterialNameSubstitution, examples) {
    for (auto f : {MM::primaryNameSubstitution, MM::secondaryNameSubstitution}) {
        EXPECT_EQ("Steel_238.m6", f("/data/materials/Steel.mat"));
        EXPECT_EQ("Steel_238.m6", f("/DATA/MATERIALS/STEEL.MAT"));
        // The old name need not end the path; text after it is ignored.
        EXPECT_EQ("Steel_238.m6", f("/data/Steel.mat.bak"));
        EXPECT_EQ("", f("/data/materials/Steel_238.m6"));
        EXPECT_EQ("", f(""));
        EXPECT_EQ("Silt_400.m6", f("C:/db/Silt Ut4_PV 0_38.mat"));
        EXPECT_EQ("Silt_400.m6", f("C:/db/Silt Ut4_PV 0_468.mat"));
        // a longer old name is found before the shorter one it contains
        EXPECT_EQ("StainlessSteel", f("/m/Stainless Steel.mat").substr(0, 14));
        EXPECT_EQ("FloatGlass", f("/m/float glass.mat").substr(0, 10));
    }
    EXPECT_EQ("AirGapVertical03mm_13.m6", MM::secondaryNameSubstitution("/m/Air gap (vertical) 03mm.mat"));
    EXPECT_EQ("AirGapVertical03mm_13.m6", MM::primaryNameSubstitution("/m/Air Layer 3 mm (closed) - vertical.mat"));
    // Only the secondary function knows this spelling, though both lead to the same new file.
    EXPECT_EQ("", MM::primaryNameSubstitution("/m/Air gap (vertical) 03mm.mat"));
    EXPECT_EQ("LeanConcrete_126.m6", MM::secondaryNameSubstitution("/m/Lean Concrete.mat"));
    EXPECT_EQ("Concrete_54.m6", MM::secondaryNameSubstitution("/m/Concrete.mat"));
    EXPECT_EQ("", MM::primaryNameSubstitution("/m/Concrete.mat"));
}

TEST(MaterialNameSubstitution, namesOutsideAsciiMatchTheirOwnBytesOnly) {
    // The two escapes are the UTF-8 bytes of a single letter.
    const std::string found = MM::secondaryNameSubstitution("/m/D\xc3\xa4mmputz.mat");
    EXPECT_EQ("Daemmputz_", found.substr(0, 10));
    // the case of letters outside ASCII is not folded
    EXPECT_EQ("", MM::secondaryNameSubstitution("/m/D\xc3\x84MMPUTZ.mat"));
    EXPECT_EQ("", MM::primaryNameSubstitution("/m/D\xc3\xa4mmputz.mat"));
}
