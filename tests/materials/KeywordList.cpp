/*
 * Pins the lookups of KeywordList, which translate between keywords and integer values for an
 * enumeration type given by its name. Enumeration() goes from keyword to value, while Keyword(),
 * Description() and Unit() go from value to text, and MaxIndex() bounds a loop over the values.
 * The tests compare literal texts and numbers, so a change in the lists shows up here even when
 * both directions still agree. Failed lookups throw, and errorText() turns these exceptions into
 * strings that can be compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Exception.h"

#include "materials/KeywordList.h"

using MM::KeywordList;

namespace {

// Takes a plain function pointer, so only lambdas without captures fit. The text is copied into a
// string before the exception object is gone, and a call that does not throw gives a text that
// matches none of the expected messages.
std::string errorText(void (*f)()) {
    try {
        f();
    }
    catch (ZBL::Exception & ex) {
        return ex.what();
    }
    return "no exception";
}

} // namespace

TEST(KeywordList, enumerationMatchesKeywordsAndSynonyms) {
    bool deprecated = false;
    // A synonym gives the value of its main keyword and sets the flag. Keyword() returns the main
    // keyword, so old names can be read but are not produced again.
    EXPECT_EQ(0, KeywordList::Enumeration("MoistureTransport::ModelTypes", "SP_MODEL", &deprecated));
    EXPECT_TRUE(deprecated);
    EXPECT_STREQ("SERIAL_PARALLEL", KeywordList::Keyword("MoistureTransport::ModelTypes", 0));

    EXPECT_EQ(3, KeywordList::Enumeration("Material::ParaStorage", "OEFF", &deprecated));
    EXPECT_TRUE(deprecated);
    // The flag is still true from the call before, so this also shows that a main keyword actively
    // resets it to false.
    EXPECT_EQ(3, KeywordList::Enumeration("Material::ParaStorage", "THETA_EFF", &deprecated));
    EXPECT_FALSE(deprecated);

    EXPECT_EQ(4, KeywordList::Enumeration("MaterialIdentification::Ident", "SOURCE"));
    EXPECT_EQ(11, KeywordList::Enumeration("MaterialIdentification::Ident", "COLOR"));
    // a synonym in the third place of the keyword text
    EXPECT_EQ(2, KeywordList::Enumeration("MoistureStorage::Functions", "Ol(RH)", &deprecated));
    EXPECT_TRUE(deprecated);
    // This type is bit-valued: 128 is a single bit, not a position in a list.
    EXPECT_EQ(128, KeywordList::Enumeration("MeasuredData::Experiments", "DRYING_1"));
    EXPECT_EQ(64, KeywordList::Enumeration("MaterialIdentification::Flags", "FOILS"));
    // the same word in another type has another value
    EXPECT_EQ(12, KeywordList::Enumeration("MaterialCategory::CategoryID", "FOILS"));
}

// Neither letter case nor blanks are adjusted, so callers have to trim a keyword first. For an
// unknown keyword KeywordExists() answers false, whereas Enumeration() throws.
TEST(KeywordList, comparisonIsExactAndCaseSensitive) {
    EXPECT_FALSE(KeywordList::KeywordExists("Material::ParaStorage", "rho"));
    EXPECT_TRUE(KeywordList::KeywordExists("Material::ParaStorage", "RHO"));
    EXPECT_FALSE(KeywordList::KeywordExists("Material::ParaStorage", "RHO "));
    EXPECT_FALSE(KeywordList::KeywordExists("MaterialIdentification::Ident", "LABORATORY SOURCE"));
    EXPECT_FALSE(KeywordList::KeywordExists("Material::ParaStorage", ""));
    try {
        KeywordList::Enumeration("MaterialIdentification::Ident", "LABORATORY SOURCE");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Cannot determine enumeration value for enumeration type 'MaterialIdentification::Ident' "
                     "and keyword 'LABORATORY SOURCE'.", ex.what());
        EXPECT_STREQ("[KeywordList::Enumeration]", ex.location());
    }
}

TEST(KeywordList, descriptionsAndUnits) {
    bool noDescription = false;
    // An entry without a description returns its keyword text instead, synonyms and double blanks
    // included, and sets the flag so that callers can tell the two apart.
    EXPECT_STREQ("Theta_l(pC)_de  Ol(pC)", KeywordList::Description("MoistureStorage::Functions", 0, &noDescription));
    EXPECT_TRUE(noDescription);
    EXPECT_STREQ("Theta_l(RH)  Theta_l(RH)_de Ol(RH)", KeywordList::Description("MoistureStorage::Functions", 2));
    EXPECT_STREQ("COLOUR COLOR", KeywordList::Description("MaterialIdentification::Ident", 11, &noDescription));
    EXPECT_TRUE(noDescription);
    EXPECT_STREQ("Bulk density of dry material", KeywordList::Description("Material::ParaStorage", 0, &noDescription));
    EXPECT_FALSE(noDescription);
    // The texts are expected letter for letter as the list holds them.
    EXPECT_STREQ("Maxiumum moisture content allowed (material must not get wet)",
                 KeywordList::Description("Material::ParaStorage", 5));
    EXPECT_STREQ("Diffusiun equivalent air layer thickness", KeywordList::Description("Material::ParaTransport", 3));
    EXPECT_STREQ("Boundary  Relative Humidity", KeywordList::Description("MeasuredData::DryingValues1", 3));
    EXPECT_STREQ("K_l(Thetal)", KeywordList::Description("MeasuredData::Experiments", 2));

    EXPECT_STREQ("s", KeywordList::Unit("Material::ParaTransport", 4));
    EXPECT_STREQ("", KeywordList::Unit("MaterialIdentification::Ident", 0));
    EXPECT_STREQ("Kg", KeywordList::Unit("MeasuredData::WaterUptakeValues", 0));
    EXPECT_STREQ("kg/m2s05", KeywordList::Unit("Material::ParaTransport", 1));
    EXPECT_STREQ("m3m/m3m", KeywordList::Unit("Material::ParaMechanical", 1));
}

// The second number is the highest value and not a count: a type with a single entry has 0, and a
// bit-valued one can have 128 with far fewer entries.
TEST(KeywordList, maxIndexOfEveryType) {
    struct Case { const char * type; int max; };
    const Case cases[] = {
        {"AirTransport::Functions", 0}, {"Foils::Ident", 3}, {"Foils::Param", 8}, {"Foils::Functions", 1},
        {"MaterialIdentification::Ident", 25}, {"MaterialIdentification::Flags", 64},
        {"MaterialIdentification::SamplingMethods", 4}, {"MaterialIdentification::FlagsPreV6", 6},
        {"MaterialIdentification::HatchingType", 13}, {"Material::Sections", 16},
        {"Material::SectionsPreV6", 8}, {"Material::ParaStorage", 6}, {"Material::ParaTransport", 21},
        {"Material::ParaMechanical", 8}, {"MaterialCategory::CategoryID", 13}, {"MeasuredData::Sections", 1},
        {"MeasuredData::WaterRetentionValues", 5}, {"MeasuredData::WaterVapourPermeabilityValues", 5},
        {"MeasuredData::LiquidWaterConductivityValues", 2}, {"MeasuredData::WaterUptakeValues", 0},
        {"MeasuredData::DryingValues0", 6}, {"MeasuredData::DryingValues1", 9},
        {"MeasuredData::GeometryKeys", 13}, {"MeasuredData::ExperimentKeys", 29},
        {"MeasuredData::Experiments", 128}, {"ModelHandler::ModelIdentifier", 1},
        {"MoistureStorage::Functions", 5}, {"MoistureStorage::ModelTypes", 1},
        {"MoistureTransport::Functions", 3}, {"MoistureTransport::ModelTypes", 0},
        {"ThermalStorage::Functions", 0}, {"ThermalTransport::Functions", 1},
        {"VaporContactResistanceModel::Param", 7}, {"VaporContactResistanceModel::Functions", 1},
    };
    for (const Case & c : cases) {
        // The loop includes the maximum itself. In MaterialIdentification::Flags, for example,
        // value 3 has no entry and is passed over, while 64 has one and must map back to 64.
        EXPECT_EQ(c.max, KeywordList::MaxIndex(c.type)) << c.type;
        // every keyword maps back to its own value
        for (int v = 0; v <= c.max; ++v) {
            const char * kw;
            try {
                kw = KeywordList::Keyword(c.type, v);
            }
            catch (ZBL::Exception &) {
                continue;  // values without entry in the bit-valued types
            }
            EXPECT_EQ(v, KeywordList::Enumeration(c.type, kw)) << c.type << " " << kw;
        }
    }
}

TEST(KeywordList, errors) {
    EXPECT_EQ("Cannot determine keyword for enumeration type 'MaterialIdentification::Flags' and index '3'.",
              errorText([] { KeywordList::Keyword("MaterialIdentification::Flags", 3); }));
    // The lowest valid value need not be 0; SamplingMethods has no entry there, although its
    // maximum is 4.
    EXPECT_EQ("Cannot determine keyword for enumeration type 'MaterialIdentification::SamplingMethods' and index '0'.",
              errorText([] { KeywordList::Keyword("MaterialIdentification::SamplingMethods", 0); }));
    EXPECT_EQ("Cannot determine keyword for enumeration type 'Material::Sections' and index '-1'.",
              errorText([] { KeywordList::Keyword("Material::Sections", -1); }));
    EXPECT_EQ("Cannot determine description for enumeration type 'MeasuredData::Experiments' and index '3'.",
              errorText([] { KeywordList::Description("MeasuredData::Experiments", 3); }));
    EXPECT_EQ("Cannot determine default unit for enumeration type 'Material::ParaStorage' and index '7'.",
              errorText([] { KeywordList::Unit("Material::ParaStorage", 7); }));
    // KeywordExists() answers false only for a keyword unknown to a valid type; an unknown type
    // throws here as in the other lookups.
    EXPECT_EQ("Invalid enumeration type 'Foo'.", errorText([] { KeywordList::KeywordExists("Foo", "X"); }));
    EXPECT_EQ("Invalid enumeration type 'Foo'.", errorText([] { KeywordList::Enumeration("Foo", "X"); }));
    // Type names are compared with their case, so a lower-case first letter is already another
    // type.
    EXPECT_EQ("Invalid enumeration type 'material::Sections'.",
              errorText([] { KeywordList::MaxIndex("material::Sections"); }));
    // the flag of Description is cleared before a failing lookup
    bool flag = true;
    EXPECT_THROW(KeywordList::Description("Foo", 0, &flag), ZBL::Exception);
    EXPECT_FALSE(flag);
}
