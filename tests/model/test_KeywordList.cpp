/*
 * Checks the lookups of KeywordList and the tables in KeywordTables that they are built on. An
 * enumeration type is passed as text, and KeywordList translates between keyword and index within
 * it, or finds a description. The first tests cover lookups and the exact errors of bad arguments;
 * the later ones walk through the tables and compare them with expectations kept here. The local
 * TYPES array must stay in the order of KeywordTables::TYPES, because some tests use the same
 * position in both. A new type or value also changes the fixed totals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "model/KeywordList.h"
#include "model/KeywordTables.h"

namespace {

/*! Runs f, expects a ZBL::Exception with exactly one message of the given
    text and location. */
void expectError(const std::function<void()> & f, const std::string & text, const std::string & location) {
    try {
        f();
        // Records a failure without throwing, so the handler below is not entered and the calling
        // test goes on.
        ADD_FAILURE() << "no exception, expected: " << text;
    }
    catch (const ZBL::Exception & e) {
        // Exactly one message means that no function on the way out added its own. A failed ASSERT
        // leaves only this helper, not the calling test.
        ASSERT_EQ(e.messages().size(), 1u);
        EXPECT_EQ(std::string(e.what()), text);
        EXPECT_EQ(std::string(e.location()), location);
    }
}

/*! The words of a keyword list. */
std::vector<std::string> words(const char * list) {
    // Splits at blanks and tabs. A run of separators gives no empty words: "TEMPER \t\tTemper"
    // yields "TEMPER" and "Temper".
    std::vector<std::string> result;
    std::string w;
    for (const char * p = list;; ++p) {
        // The end of the text counts as a separator too, so the last word is stored before the
        // loop is left. The list must not be null.
        if (*p == '\0' || *p == ' ' || *p == '\t') {
            if (!w.empty())
                result.push_back(w);
            w.clear();
            if (*p == '\0')
                break;
        }
        else
            w += *p;
    }
    return result;
}

// Expected properties of one enumeration type. The largest index is inclusive, so a type with
// index 2 at most has three values. Descriptions are a matter of the whole type: either all its
// values have one or none has.
struct TypeInfo {
    const char * name;
    int          maxIndex;
    bool         hasDescriptions;
};

// The enumeration types in table order with their largest index and whether
// their values carry descriptions.
const TypeInfo TYPES[] = {
    {"Interface::type_t", 2, true},
    {"Interface::climateType_t", 5, true},
    {"Interface::trySpecification_t", 3, true},
    {"Interface::para_t", 6, true},
    {"Interval::para_t", 3, true},
    {"GasConvectionModel::gasType_t", 3, true},
    {"PathPlaceholders::data_directories_t", 9, true},
    {"WTAConvectionModel::convectionModelClimate_t", 2, true},
    {"WTAConvectionModel::convectionModelParam_t", 2, true},
    {"MorBoundaryCond::condition_t", 9, true},
    {"MorBoundaryCond::kind_t", 12, true},
    {"MorBoundaryCond::para_t", 30, true},
    {"MorBoundaryCond::id_name_t", 2, false},
    {"MorBoundaryCond::flag_t", 2, true},
    {"MorClimateCond::condition_t", 30, true},
    {"MorClimateCond::kind_t", 3, true},
    {"MorClimateCond::para_t", 8, true},
    {"MorConditions::conditionList_t", 7, false},
    {"MorConditions::conditionType_t", 6, false},
    {"MorConditions::defaultInitialCond_t", 1, false},
    {"MorConditions::newConditionList_t", 9, false},
    {"MorContactCond::condition_t", 4, true},
    {"MorContactCond::kind_t", 3, true},
    {"MorContactCond::para_t", 15, true},
    {"MorContactCond::function_t", 1, true},
    {"MorDisc::geometry_t", 1, true},
    {"MorFieldCond::condition_t", 18, true},
    {"MorFieldCond::para_t", 19, true},
    {"MorFieldCond::flag_t", 3, true},
    {"MorInit::sections_t", 2, false},
    {"MorInit::balance_equations_t", 5, false},
    {"MorInit::solver_type_t", 2, true},
    {"MorInitialCond::condition_t", 9, true},
    {"MorOutputFormat::type_t", 1, true},
    {"MorOutputFormat::field_t", 47, true},
    {"MorOutputFormat::flux_t", 15, true},
    {"MorOutputFormat::space_type_t", 2, true},
    {"MorOutputFormat::time_type_t", 2, true},
    {"MorOutputs::outputSections_t", 3, false},
    {"MorOutputs::ThawBeginKind", 1, false},
    {"MorProject::projectParts_t", 7, false},
    {"MorProject::data_directories_t", 5, true},
    {"MorSelection::assignment_t", 7, true},
    {"MorSelection::location_t", 4, false},
    {"MorSolutionDefinition::concentration_t", 1, true},
    {"MorSolverCVODESettings::solver_para_t", 2, true},
    {"MorWallData::para_t", 5, true},
};

} // namespace

// ---------------------------------------------------------------------------
// Lookups and their errors

TEST(KeywordList, EnumerationDistinguishesKeywordSynonymAndCase) {
    // Starts as false so that the first call has to set it; the second call then has to clear it
    // again.
    bool synonym = false;
    // The synonym "Temper" gives the same index as the keyword "TEMPER"; only the flag tells which
    // of the two was read.
    EXPECT_EQ(KeywordList::Enumeration("MorClimateCond::condition_t", "Temper", &synonym), 0);
    EXPECT_TRUE(synonym);
    EXPECT_EQ(KeywordList::Enumeration("MorClimateCond::condition_t", "TEMPER", &synonym), 0);
    EXPECT_FALSE(synonym);
    // The flag is optional.
    EXPECT_EQ(KeywordList::Enumeration("MorClimateCond::condition_t", "RelHum"), 1);

    expectError([] { KeywordList::Enumeration("MorClimateCond::condition_t", "temper"); },
                "Cannot determine enumeration value for enumeration type 'MorClimateCond::condition_t' and keyword 'temper'.",
                "[KeywordList::Enumeration]");
    // For a listed type, KeywordExists answers false where Enumeration throws, so it can be used
    // to test a word first.
    EXPECT_FALSE(KeywordList::KeywordExists("MorClimateCond::condition_t", "temper"));
    EXPECT_TRUE(KeywordList::KeywordExists("MorClimateCond::condition_t", "Temper"));
}

TEST(KeywordList, SharedSynonymYieldsLowerIndex) {
    bool synonym = false;
    // Where several values share a synonym, the lowest index wins, here 5. The value at index 6
    // can be reached by its own keyword, FLUXOUTPUT.
    EXPECT_EQ(KeywordList::Enumeration("MorSelection::assignment_t", "OUTPUT", &synonym), 5);
    EXPECT_TRUE(synonym);
    EXPECT_EQ(KeywordList::Enumeration("MorSelection::assignment_t", "FLUXOUTPUT", &synonym), 6);
    EXPECT_FALSE(synonym);
}

TEST(KeywordList, WordsMatchOnlyWhole) {
    const char * type = "MorClimateCond::condition_t";
    // The empty text, parts of words, two words, and words with blanks never match.
    for (const char * kw : {"", " ", "TEMP", "TEMPERR", "TEMPER Temper", "TEMPER\t\tTemper", " TEMPER", "TEMPER "}) {
        // The table holds keyword and synonyms in one text, "TEMPER \t\tTemper". A plain search
        // within it would also find "", " ", "TEMP" and "TEMPER ", so the lookup has to compare
        // word by word.
        EXPECT_FALSE(KeywordList::KeywordExists(type, kw)) << "'" << kw << "'";
    }
    expectError([] { KeywordList::Enumeration("MorClimateCond::condition_t", ""); },
                "Cannot determine enumeration value for enumeration type 'MorClimateCond::condition_t' and keyword ''.",
                "[KeywordList::Enumeration]");
    // Keywords with digits and signs are words like all others.
    EXPECT_EQ(KeywordList::Enumeration("MorClimateCond::kind_t", "2SINUS"), 2);
    // The plus sign and the brackets are compared literally. They are part of the keyword, and the
    // sign alone separates index 0 from index 1.
    EXPECT_EQ(KeywordList::Enumeration("MorContactCond::function_t", "sd+(rh)"), 0);
    EXPECT_EQ(KeywordList::Enumeration("MorContactCond::function_t", "sd-(rh)"), 1);
    // Without its sign the word fits neither value.
    EXPECT_FALSE(KeywordList::KeywordExists("MorContactCond::function_t", "sd(rh)"));
}

TEST(KeywordList, KeywordIndexRange) {
    EXPECT_STREQ(KeywordList::Keyword("MorOutputFormat::field_t", 47), "DEW_POINT");
    EXPECT_STREQ(KeywordList::Keyword("MorOutputFormat::field_t", 0), "TEMPER");
    // The type has 48 values, 0 to 47, so 48 is the first index past the end. The error quotes the
    // index as it was given, and the same holds for -1 below.
    expectError([] { KeywordList::Keyword("MorOutputFormat::field_t", 48); },
                "Cannot determine keyword for enumeration type 'MorOutputFormat::field_t' and index '48'.",
                "[KeywordList::Keyword]");
    expectError([] { KeywordList::Keyword("MorOutputFormat::field_t", -1); },
                "Cannot determine keyword for enumeration type 'MorOutputFormat::field_t' and index '-1'.",
                "[KeywordList::Keyword]");
    // Description checks the index under its own name: text and location differ from those of
    // Keyword for the same bad index.
    expectError([] { KeywordList::Description("MorOutputFormat::field_t", 48); },
                "Cannot determine description for enumeration type 'MorOutputFormat::field_t' and index '48'.",
                "[KeywordList::Description]");
    expectError([] { KeywordList::Description("MorOutputFormat::field_t", -1); },
                "Cannot determine description for enumeration type 'MorOutputFormat::field_t' and index '-1'.",
                "[KeywordList::Description]");
}

TEST(KeywordList, UnlistedTypeThrowsEverywhere) {
    // A trailing blank, lower case, a part of a name and no name at all are
    // not listed; KeywordExists throws rather than answering false.
    for (const char * type : {"MorDisc::geometry_t ", "mordisc::geometry_t", "MorDisc::geometry", "geometry_t", ""}) {
        SCOPED_TRACE(std::string("type '") + type + "'");
        // A string copy of the type name, needed to join the expected messages with +.
        const std::string name(type);
        // KeywordExists and Enumeration report the location of MaxIndex, because they ask it for
        // the size of the type before they look at the word.
        expectError([&] { KeywordList::KeywordExists(type, "RSYM"); },
                    "Invalid enumeration type '" + name + "'.", "[KeywordList::MaxIndex]");
        expectError([&] { KeywordList::Enumeration(type, "RSYM"); },
                    "Invalid enumeration type '" + name + "'.", "[KeywordList::MaxIndex]");
        expectError([&] { KeywordList::MaxIndex(type); },
                    "Invalid enumeration type '" + name + "'.", "[KeywordList::MaxIndex]");
        // Keyword and Description use the same message for an unlisted type as for a bad index.
        // Index 1 would be valid for "MorDisc::geometry_t", so the failure here comes from the
        // type name alone.
        expectError([&] { KeywordList::Keyword(type, 1); },
                    "Cannot determine keyword for enumeration type '" + name + "' and index '1'.",
                    "[KeywordList::Keyword]");
        expectError([&] { KeywordList::Description(type, 1); },
                    "Cannot determine description for enumeration type '" + name + "' and index '1'.",
                    "[KeywordList::Description]");
    }
    // A null name is treated as an unlisted one, never dereferenced.
    expectError([] { KeywordList::MaxIndex(nullptr); }, "Invalid enumeration type ''.", "[KeywordList::MaxIndex]");
    // In the message a null name appears as an empty one.
    expectError([] { KeywordList::Keyword(nullptr, 0); },
                "Cannot determine keyword for enumeration type '' and index '0'.", "[KeywordList::Keyword]");
}

TEST(KeywordList, DescriptionFlag) {
    bool noDescription = false;
    // This type carries no descriptions, so the keyword itself is returned and the flag says so. A
    // caller who needs a real description has to check the flag.
    EXPECT_STREQ(KeywordList::Description("MorProject::projectParts_t", 3, &noDescription), "MATERIALS");
    EXPECT_TRUE(noDescription);

    noDescription = true; // cleared on entry
    EXPECT_STREQ(KeywordList::Description("MorDisc::geometry_t", 1, &noDescription),
                 "3D construction (rotation symmetric)");
    EXPECT_FALSE(noDescription);

    // The flag is cleared even when the call then fails.
    noDescription = true;
    // The largest index of this type is 1, so 2 fails. The flag was set to true just before, which
    // shows that it is cleared ahead of the range check.
    EXPECT_THROW(KeywordList::Description("MorDisc::geometry_t", 2, &noDescription), ZBL::Exception);
    EXPECT_FALSE(noDescription);

    // Without a flag the keyword still stands in for a missing description.
    EXPECT_STREQ(KeywordList::Description("MorInit::balance_equations_t", 3), "AIR");
}

TEST(KeywordList, TypesAreSearchedSeparately) {
    // The same keyword has index 2 in one type and 0 in another, so an index means nothing without
    // its type.
    EXPECT_EQ(KeywordList::Enumeration("MorBoundaryCond::kind_t", "EXCHANGE"), 2);
    EXPECT_EQ(KeywordList::Enumeration("MorContactCond::kind_t", "EXCHANGE"), 0);
    // The old and the new condition list share only "WALLS".
    EXPECT_EQ(KeywordList::Enumeration("MorConditions::conditionList_t", "WALLS"), 0);
    EXPECT_EQ(KeywordList::Enumeration("MorConditions::newConditionList_t", "WALLS"), 0);
    // The two condition lists spell their words differently, and neither accepts the spelling of
    // the other.
    EXPECT_FALSE(KeywordList::KeywordExists("MorConditions::conditionList_t", "ClimateConditions"));
    EXPECT_FALSE(KeywordList::KeywordExists("MorConditions::newConditionList_t", "CLIMATE_CONDITIONS"));
    // The project's data directories are the first six placeholders.
    for (int i = 0; i <= 5; ++i) {
        // Index i means the same directory in both types, with equal keyword and description, so
        // the two tables have to be changed together.
        EXPECT_STREQ(KeywordList::Keyword("MorProject::data_directories_t", i),
                     KeywordList::Keyword("PathPlaceholders::data_directories_t", i));
        EXPECT_STREQ(KeywordList::Description("MorProject::data_directories_t", i),
                     KeywordList::Description("PathPlaceholders::data_directories_t", i));
    }
    EXPECT_EQ(KeywordList::MaxIndex("MorProject::data_directories_t"), 5);
    // EXAMPLES has index 9 among the placeholders, beyond the six that the project shares.
    EXPECT_FALSE(KeywordList::KeywordExists("MorProject::data_directories_t", "EXAMPLES"));
}

// ---------------------------------------------------------------------------
// Completeness of the tables

TEST(KeywordTables, TypesInOrderWithTheirSizes) {
    // Both sizes are asserted, not just expected, because the loop below uses one index for both
    // arrays and would run past the shorter one.
    ASSERT_EQ(KeywordTables::TYPE_COUNT, 47);
    ASSERT_EQ(sizeof(TYPES) / sizeof(TYPES[0]), 47u);
    int values = 0;
    int typesWithoutDescriptions = 0;
    for (int i = 0; i < KeywordTables::TYPE_COUNT; ++i) {
        SCOPED_TRACE(TYPES[i].name);
        // Checks the order as well as the names. EveryValueIsConsistent finds its table by
        // position, so a swapped pair would make it compare the wrong types.
        EXPECT_STREQ(KeywordTables::TYPES[i].name, TYPES[i].name);
        // The size is asked for by name, so this also shows that the type can be found through
        // KeywordList.
        EXPECT_EQ(KeywordList::MaxIndex(TYPES[i].name), TYPES[i].maxIndex);
        // The largest index is inclusive, hence the + 1: "Interface::type_t" with index 2 at most
        // adds three values.
        values += KeywordList::MaxIndex(TYPES[i].name) + 1;
        if (!TYPES[i].hasDescriptions)
            ++typesWithoutDescriptions;
    }
    // The largest indices listed in TYPES add up to 338; one more for each of the 47 types gives
    // 385. Adding a value means changing this number and the entry of its type.
    EXPECT_EQ(values, 385);
    // Counts the entries marked false in TYPES; EveryValueIsConsistent finds the same number from
    // the tables themselves.
    EXPECT_EQ(typesWithoutDescriptions, 11);
}

TEST(KeywordTables, EveryValueIsConsistent) {
    int valuesWithSynonyms = 0;
    int typesWithoutDescriptions = 0;
    for (const TypeInfo & info : TYPES) {
        SCOPED_TRACE(info.name);
        // The distance from the start of the local array gives the position in the tables. This
        // works only because info is a reference into that array; the address of a copy would be
        // of no use.
        const KeywordTables::Type & type = KeywordTables::TYPES[&info - TYPES];
        int withDescription = 0;
        for (int i = 0; i <= KeywordList::MaxIndex(info.name); ++i) {
            SCOPED_TRACE(i);
            const KeywordTables::Value & v = type.values[i];
            const std::vector<std::string> w = words(v.keywordList);
            // Guards w[0] below, which must not be read from an empty list.
            ASSERT_FALSE(w.empty());
            // The list begins with the keyword, which is one word.
            EXPECT_EQ(w[0], v.keyword);
            // A blank or tab within a keyword would split it in two, and the whole-word lookup
            // could not find it.
            EXPECT_EQ(words(v.keyword).size(), 1u);
            // Counts values that have at least one further word, not the synonyms themselves.
            if (w.size() > 1)
                ++valuesWithSynonyms;
            EXPECT_STREQ(KeywordList::Keyword(info.name, i), v.keyword);

            // Reading the keyword gives the value back.
            bool synonym = true;
            // The lowest matching index is returned, so this also fails if an earlier value of the
            // same type already uses the word. The flag starts as true and has to be cleared,
            // since a keyword is not its own synonym.
            EXPECT_EQ(KeywordList::Enumeration(info.name, v.keyword, &synonym), i);
            EXPECT_FALSE(synonym);

            bool noDescription = false;
            const char * d = KeywordList::Description(info.name, i, &noDescription);
            // Each value has to agree with the entry for its type, so a single missing description
            // in a described type is found.
            EXPECT_EQ(noDescription, !info.hasDescriptions);
            if (noDescription)
                EXPECT_STREQ(d, v.keyword);
            else
                ++withDescription;
        }
        // Counts a type only if none of its values has a description.
        if (withDescription == 0)
            ++typesWithoutDescriptions;
    }
    // The Synonyms test below lists 17 words, each for a different index. One of them, OUTPUT, is
    // shared by a second value, which makes 18 values.
    EXPECT_EQ(valuesWithSynonyms, 18);
    EXPECT_EQ(typesWithoutDescriptions, 11);
}

TEST(KeywordTables, Synonyms) {
    // A synonym and the index it has to give within its type.
    struct Case {
        const char * type;
        const char * synonym;
        int          index;
    };
    // All synonyms of the tables.
    const Case cases[] = {
        {"MorBoundaryCond::flag_t", "INCL_RH_CL", 1},
        {"MorBoundaryCond::flag_t", "INCL_GROUND", 2},
        {"MorClimateCond::condition_t", "Temper", 0},
        {"MorClimateCond::condition_t", "RelHum", 1},
        {"MorClimateCond::condition_t", "VertRain", 4},
        {"MorClimateCond::condition_t", "WindDir", 5},
        {"MorClimateCond::condition_t", "WindVel", 6},
        {"MorClimateCond::condition_t", "DirRad", 8},
        {"MorClimateCond::condition_t", "DifRad", 9},
        {"MorClimateCond::condition_t", "SkyRad", 11},
        {"MorClimateCond::condition_t", "CloudCover", 13},
        {"MorClimateCond::condition_t", "WATFLUX", 17},
        {"MorClimateCond::condition_t", "HEATFLUX", 18},
        {"MorClimateCond::condition_t", "MASSFLUX", 19},
        {"MorClimateCond::condition_t", "FLOWRATE", 26},
        {"MorClimateCond::condition_t", "AIRCHANGE", 27},
        {"MorSelection::assignment_t", "OUTPUT", 5},
    };
    // The flag starts as false for each row, so a word that had become a keyword of its own would
    // fail here even if its index were right. "VertRain", for example, has to give 4 and set the
    // flag.
    for (const Case & c : cases) {
        SCOPED_TRACE(c.synonym);
        bool synonym = false;
        EXPECT_EQ(KeywordList::Enumeration(c.type, c.synonym, &synonym), c.index);
        EXPECT_TRUE(synonym);
    }
    // A synonym is read, but the keyword is what is written.
    EXPECT_STREQ(KeywordList::Keyword("MorClimateCond::condition_t", 4), "HORRAIN");
    // The keyword list of "TEMPER": keyword, a blank, two tabs, synonym.
    EXPECT_STREQ(KeywordTables::TYPES[14].values[0].keywordList, "TEMPER \t\tTemper");
}

TEST(KeywordTables, ExactTexts) {
    // The description is null for types that carry none; the keyword is then expected in its
    // place.
    struct Case {
        const char * type;
        int          index;
        const char * keyword;
        const char * description;
    };
    // A sample across the tables, including the texts whose spelling must stay as it is.
    const Case cases[] = {
        {"Interface::type_t", 2, "External", "Interface for quantity exchange to external simulation models, for example rooms."},
        {"Interface::climateType_t", 1, "INDOOR_DIN4108", "The interface is at the inside and DIN 4108-3 climate is used (T and RH)"},
        {"Interval::para_t", 3, "StepSize", "StepSize."},
        {"PathPlaceholders::data_directories_t", 9, "EXAMPLES", "Path of MORVENA examples"},
        {"WTAConvectionModel::convectionModelParam_t", 1, "CMP_HEIGHT", "Height of contiguos air space in building (room height)"},
        {"MorBoundaryCond::kind_t", 9, "BOLTZMAN", "Boltzmann calculation"},
        {"MorBoundaryCond::para_t", 27, "HP_TEMPER_UPPER_HYST",
         "Heat pipe: Hysteresis for upper limit. Mass flow will switch on at upper temperatur limit - hysteresis value."},
        {"MorBoundaryCond::para_t", 29, "HP_TEMPER_LOWER_HYST",
         "Heat pipe: Hysteresis for lower limit. Mass flow will switch on at lower temperatur limit + hysteresis value."},
        {"MorBoundaryCond::para_t", 30, "AP_FLOWCOEFF", "Flow coefficient for air inlet and outlet"},
        {"MorClimateCond::condition_t", 5, "WINDDIR", "Wind direction, North=0 Deg, East=90 Deg, ..."},
        {"MorClimateCond::condition_t", 30, "PERCENTAGE", "A percentage, that can be used to scale parameters."},
        {"MorConditions::newConditionList_t", 9, "Interfaces", nullptr},
        {"MorContactCond::function_t", 0, "sd+(rh)", "Relative humidity dependent sd-value (bidirectional/positive flow direction)"},
        {"MorFieldCond::condition_t", 11, "WATERFLOW", "Thermal effecs of water flow layer"},
        {"MorFieldCond::condition_t", 12, "VOCADSORPTION", "Adsorption exchange (overide)"},
        {"MorFieldCond::para_t", 19, "FLOW_DIRECTION", "Direction of flow (0-left, 1-right, 2-top, 3-bottom)"},
        {"MorInit::solver_type_t", 2, "H_SOLVER", "Fast heat transfer solver (external)"},
        {"MorOutputFormat::field_t", 42, "AIRFLUXMAX_Y", "Max value of air flux in y directionfor element"},
        {"MorOutputFormat::field_t", 47, "DEW_POINT", "Dew point temerature of the element"},
        {"MorOutputFormat::flux_t", 3, "VAPDIFF", "Vapour flux (vapour diffusion)"},
        {"MorOutputs::ThawBeginKind", 1, "THAWICEVOLUMERATE", nullptr},
        {"MorProject::projectParts_t", 5, "DISCRETISATION", nullptr},
        {"MorSelection::assignment_t", 7, "Interface", "Construction Interface/Surface"},
        {"MorSelection::location_t", 4, "BOTTOM", nullptr},
        {"MorSolverCVODESettings::solver_para_t", 2, "MIN_DT", "Lower time step limit"},
        {"MorWallData::para_t", 5, "TIMEZONE", "time zone of location"},
    };
    for (const Case & c : cases) {
        // Several types occur more than once, so the index is needed to tell the failing row.
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.index));
        EXPECT_STREQ(KeywordList::Keyword(c.type, c.index), c.keyword);
        bool noDescription = false;
        const char * d = KeywordList::Description(c.type, c.index, &noDescription);
        // Rows without a description check the fallback: "Interfaces" at index 9 has to come back
        // as its own description, with the flag set.
        if (c.description == nullptr) {
            EXPECT_TRUE(noDescription);
            EXPECT_STREQ(d, c.keyword);
        }
        else {
            // The flag has to be false here, otherwise the text would be the keyword standing in
            // and not a description from the table.
            EXPECT_FALSE(noDescription);
            EXPECT_STREQ(d, c.description);
        }
    }
}
