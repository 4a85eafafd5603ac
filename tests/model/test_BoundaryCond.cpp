/*
 * Tests the boundary condition through its whole life: reading an entry, writing it back, checking
 * its parameters, linking it to wall data and climate conditions, and exporting it as XML. Most
 * tests read a short text entry into an object and compare its fields, its written form or the
 * messages it causes. The table of climate dependencies is global state, which its tests rebuild
 * before they look at it. The last test runs a data file with entries of several classes through
 * the same cycle of reading and writing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/ClimateDependency.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorInitialCond.h"
#include "model/MorSolutionDefinition.h"
#include "model/MorWallData.h"

#include "ConditionTestSupport.h"

using MORVENA::MorBoundaryCond;
using condition_test::CaptureHandler;
using condition_test::entryText;
using condition_test::written;
using condition_test::xml;
using MORVENA::MorClimateCond;
using MORVENA::MorWallData;

namespace {

// Fixes the template argument once, so the tests can call the helper without naming the class each
// time.
constexpr auto readEntry = &condition_test::readEntry<MorBoundaryCond>;

// The text is compared byte for byte with what write produces at indent 4, so the padding of the
// keywords, the order of the lines and the empty line at the end all count.
const char * const SAMPLE_ENTRY =
    "    [BOUND_COND]\n"
    "      TYPE                     = HEATCOND\n"
    "      NAME                     = Exterior surface\n"
    "      KIND                     = EXCHANGE\n"
    "      EXCOEFF                  = 25 W/m2K\n"
    "      TEMPER                   = Outdoor temperature\n"
    "\n";

MorClimateCond climate(MorClimateCond::condition_t type, const std::string & name) {
    MorClimateCond c;
    c.type = type;
    c.name = name;
    return c;
}

} // namespace


// ---------------------------------------------------------------------------
// Entry form
// ---------------------------------------------------------------------------

TEST(BoundaryCondEntry, SampleEntryReadsAndWritesBackByteIdentically) {
    MorBoundaryCond c = readEntry(entryText(SAMPLE_ENTRY));
    EXPECT_EQ(c.type, MorBoundaryCond::HEATCOND);
    EXPECT_EQ(c.kind, MorBoundaryCond::EXCHANGE);
    EXPECT_EQ(c.name, "Exterior surface");
    EXPECT_DOUBLE_EQ(c.para[MorBoundaryCond::EXCOEFF].value, 25);
    EXPECT_EQ(c.climateCondNames[MorClimateCond::TEMPER], "Outdoor temperature");
    EXPECT_EQ(written(c, 4), SAMPLE_ENTRY);
}

// An entry with nothing but type, name and kind leaves each parameter with an empty name. That is
// the mark of an unset parameter, and neither those nor unset times or flags produce a line.
TEST(BoundaryCondEntry, OnlyTypeNameAndKind) {
    MorBoundaryCond c = readEntry("TYPE = WATCONTC\nNAME = Water\nKIND = SURFVAL\n");
    EXPECT_FALSE(c.flags.any());
    for (const ZBL::Parameter & p : c.para)
        EXPECT_TRUE(p.name.empty());
    EXPECT_EQ(written(c, 0), "[BOUND_COND]\n"
                             "  TYPE                     = WATCONTC\n"
                             "  NAME                     = Water\n"
                             "  KIND                     = SURFVAL\n"
                             "\n");
}

// The entries mix units, synonyms such as "Temper" and "INCL_RH_CL", and zero values. The written
// form can therefore differ from the input, so the comparison is between the first written form
// and what comes out after reading that again.
TEST(BoundaryCondEntry, HandWrittenEntriesOfEveryTypeAndKindRoundTrip) {
    const std::vector<std::string> entries = {
        "TYPE = HEATCOND\nNAME = a\nKIND = SURFVAL\nTemper = T\nSTART_TIME = 1 d\nEND_TIME = 10 d\n",
        "TYPE = HEATCOND\nNAME = b\nKIND = IMPFLUX\nHEATFLUX = Q\n",
        "TYPE = HEATCOND\nNAME = c\nKIND = EXCHANGE_VEL\nEXCOEFF = 8 W/m2K\nEXCH_SLOPE = 2 J/m3K\n"
        "EXCH_EXP = 0.8 -\nTEMPER = T\nWINDVEL = v\n",
        "TYPE = HEATCOND\nNAME = d\nKIND = HEATPIPE\nHP_RADIUS = 1 cm\nHP_LENGTH = 2 m\nHP_CAPACITY = 4.18 kJ/kgK\n"
        "HP_TRANSFER = 10 W/m2K\nHP_SUPPTEMP = 40 C\nHP_QTHERM_T0 = 1 W\nHP_COP_T0 = 3 ---\nHP_TMIN = 0 C\n"
        "HP_COP_MIN = 2 ---\nHP_TMAX = 50 C\nHP_COP_MAX = 4 ---\nHP_RELAX = 0 ---\n"
        "HP_TEMPER_UPPER_LIMIT = 50 C\nHP_TEMPER_UPPER_HYST = 2 K\nHP_TEMPER_LOWER_LIMIT = 5 C\n"
        "HP_TEMPER_LOWER_HYST = 1 K\nTEMPER = Ts\nMASSFLUX = m\nHEATFLOW = Q\n",
        "TYPE = VAPDIFF\nNAME = e\nKIND = EXCHANGE\nEXCOEFF = 3e-8 s/m\nSD_VALUE = 0.1 m\nFLAGS = USE_VAPOR_PRESSURE\n"
        "TEMPER = T\nRELHUM = RH\nVAPPRESS = pv\nWALLDATA = W\n",
        "TYPE = RAIN\nNAME = f\nKIND = STDRAIN\nEXPCOEFF = 0.7 -\nMINRTEMP = 0 C\nMINRFLUX = 0.001 l/m2s\n"
        "HORRAIN = rain\nWindDir = dir\nWINDVEL = v\nTEMPER = T\nRELHUM = RH\nWALLDATA = W\n",
        "TYPE = SHWRAD\nNAME = g\nKIND = SUNRADM\nSURABSOR = 0.6 -\nGRDREFLE = 0.2 -\nDIRRAD = dir\nDIFRAD = dif\n",
        "TYPE = SHWRAD\nNAME = h\nKIND = SOLARCOLL\nSOLAR_ETA0 = 0.8 -\nSOLAR_K0 = 3 W/m2K\nSOLAR_K1 = 0.01 W/m2K2\n",
        "TYPE = LOWRAD\nNAME = i\nKIND = BOLTZMAN\nFLAGS = INCL_RH_CL INCLUDE_GROUND\nSUREMISS = 0.9 -\n"
        "GRDEMISS = 0.95 -\nSKYTEMP = sky\nCLOUDCOV = cloud\nGRNDTEMP = ground\n",
        "TYPE = LOWRAD\nNAME = j\nKIND = LRADCOMP\nSKYEMISS = s\nGRNDEMISS = g\n",
        "TYPE = WATCONTC\nNAME = k\nKIND = HYDROSTATIC\nPREHEAD = p\n",
        "TYPE = AIRPRESS\nNAME = l\nKIND = FLOWCOEFF\nAP_FLOWCOEFF = 0.5 -\nGASPRESS = p\nVOCDENSG = c\n",
        "TYPE = VOCDIFF\nNAME = m\nKIND = DEFAULT\nEXCOEFF = 0.01 m/s\n",
        "TYPE = SOLCONTC\nNAME = n\nKIND = IMPFLUX\nSOLUTION = Sea water\nWATFLUX = w\n",
        "TYPE = ROOM\nNAME = o\nKIND = DEFAULT\nROOM = Living room\n",
    };
    for (const std::string & text : entries) {
        SCOPED_TRACE(text);
        MorBoundaryCond first = readEntry(text);
        std::string w1 = written(first, 4);
        MorBoundaryCond second = readEntry(entryText(w1));
        // Equal text alone would not reveal a field that is lost on reading, or one that write
        // leaves out, so the members are compared one by one as well.
        EXPECT_EQ(written(second, 4), w1);
        EXPECT_EQ(second.type, first.type);
        EXPECT_EQ(second.kind, first.kind);
        EXPECT_EQ(second.flags, first.flags);
        EXPECT_EQ(second.startTime.value, first.startTime.value);
        EXPECT_EQ(second.endTime.value, first.endTime.value);
        for (int i = 0; i < MorBoundaryCond::NUM_BP; ++i) {
            // An unset parameter has an empty name, so this also catches a parameter that appears
            // or vanishes on the way.
            EXPECT_EQ(second.para[i].name, first.para[i].name);
            // Values pass through a unit conversion and a decimal text, so they may differ
            // slightly. The limit grows with the value, and the 1 keeps it above zero for a value
            // of 0: for 2 it is 3e-9, for 0 it is 1e-9.
            EXPECT_NEAR(second.para[i].value, first.para[i].value, 1e-9 * (1 + std::fabs(first.para[i].value)));
        }
        for (int i = 0; i < MorBoundaryCond::NUM_ID; ++i)
            EXPECT_EQ(second.idNames[i], first.idNames[i]);
        for (int i = 0; i < MorClimateCond::NUM_CT; ++i)
            EXPECT_EQ(second.climateCondNames[i], first.climateCondNames[i]);
    }
}

TEST(BoundaryCondEntry, WrittenOrderAndCanonicalKeywords) {
    // The lines are given out of order and partly in other spellings. The writer has its own
    // order: type, name, kind, times, flags, parameters, references to other data, climate
    // conditions. It also replaces synonyms, so "RelHum" comes out as RELHUM and INCL_GROUND as
    // INCLUDE_GROUND. Flags follow their own fixed order too, each with a blank after it, which is
    // why that line ends in one.
    MorBoundaryCond c = readEntry("Temper = Outdoor\nWALLDATA = W\nFLAGS = INCL_GROUND INCL_RH_CL\n"
                                  "EXCOEFF = 8 W/m2K\nKIND = EXCHANGE\nEND_TIME = 2 d\nNAME = N\nTYPE = HEATCOND\n"
                                  "RelHum = RH\nSTART_TIME = 1 h\n");
    EXPECT_EQ(written(c, 0), "[BOUND_COND]\n"
                             "  TYPE                     = HEATCOND\n"
                             "  NAME                     = N\n"
                             "  KIND                     = EXCHANGE\n"
                             "  START_TIME               = 1 h\n"
                             "  END_TIME                 = 2 d\n"
                             "  FLAGS                    = INCLUDE_RH_CLOUD INCLUDE_GROUND \n"
                             "  EXCOEFF                  = 8 W/m2K\n"
                             "  WALLDATA                 = W\n"
                             "  TEMPER                   = Outdoor\n"
                             "  RELHUM                   = RH\n"
                             "\n");
}

TEST(BoundaryCondEntry, SynonymsAndLaterLines) {
    // both spellings address climate slot 0; the later line wins
    MorBoundaryCond c = readEntry("TEMPER = first\nTemper = second\n");
    EXPECT_EQ(c.climateCondNames[MorClimateCond::TEMPER], "second");
    // FLAGS given twice keeps only the last line's flags
    MorBoundaryCond f = readEntry("FLAGS = INCLUDE_GROUND\nFLAGS = USE_VAPOR_PRESSURE\n");
    EXPECT_TRUE(f.flags.test(MorBoundaryCond::USE_VAPOR_PRESSURE));
    EXPECT_FALSE(f.flags.test(MorBoundaryCond::INCLUDE_GROUND));
    // ROOM in an entry names the room, it is no type
    MorBoundaryCond r = readEntry("TYPE = HEATCOND\nROOM = Kitchen\n");
    EXPECT_EQ(r.type, MorBoundaryCond::HEATCOND);
    EXPECT_EQ(r.idNames[MorBoundaryCond::ID_ROOM], "Kitchen");
}

// As lines of their own these two keywords still work, but just the exact value 1 switches the
// flag on; "yes", 0 and 2 leave it off without failing. A warning comes in each case, whatever the
// value. The same words are accepted without this detour as values of a FLAGS line.
TEST(BoundaryCondEntry, DeprecatedSwitchLines) {
    struct Case { std::string line; bool rhCloud, ground; };
    const Case cases[] = {
        {"INCL_GROUND = 1\n", false, true},
        {"INCL_RH_CL = 1\n", true, false},
        {"INCL_GROUND = yes\n", false, false},
        {"INCL_GROUND = 0\n", false, false},
        {"INCL_RH_CL = 2\n", false, false},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.line);
        CaptureHandler h;
        MorBoundaryCond bc = readEntry("TYPE = LOWRAD\n" + c.line);
        EXPECT_EQ(bc.flags.test(MorBoundaryCond::INCLUDE_RH_CLOUD), c.rhCloud);
        EXPECT_EQ(bc.flags.test(MorBoundaryCond::INCLUDE_GROUND), c.ground);
        auto w = h.ofType(ZBL::MSG_WARNING);
        ASSERT_EQ(w.size(), 1u);
        // The keyword is the part of the line before the first blank, so "INCL_GROUND = 1" gives
        // INCL_GROUND.
        EXPECT_EQ(w[0].text, "Invalid or deprecated keyword '" + c.line.substr(0, c.line.find(' '))
                             + "' in this section!");
        EXPECT_EQ(w[0].level, 3);
    }
}

// Messages are expected from the cause outwards: a wrong enumeration word is reported first by the
// conversion and then by the reader, while the other mistakes give one message. Keywords of
// enumerations depend on case, so "exchange" fails, and a parameter without a unit, such as
// "EXCOEFF = 25", is rejected as well.
TEST(BoundaryCondEntry, ReaderErrors) {
    struct Case { std::string line; std::vector<std::string> errors; };
    const std::vector<Case> cases = {
        {"TYPE = Heat\n",
         {"Cannot determine enumeration value for enumeration type 'MorBoundaryCond::condition_t' and keyword "
          "'Heat'.", "Error reading condition type!"}},
        {"KIND = exchange\n",
         {"Cannot determine enumeration value for enumeration type 'MorBoundaryCond::kind_t' and keyword "
          "'exchange'.", "Error reading kind of boundary condition!"}},
        {"FLAGS = INCLUDE_GROUND SOMETHING\n",
         {"Cannot determine enumeration value for enumeration type 'MorBoundaryCond::flag_t' and keyword "
          "'SOMETHING'.", "Invalid parameter value 'INCLUDE_GROUND SOMETHING' for keyword 'FLAGS'!"}},
        {"START_TIME = soon\n", {"Invalid parameter value 'soon' for keyword 'START_TIME'!"}},
        {"END_TIME = 5 weeks\n", {"Invalid parameter value '5 weeks' for keyword 'END_TIME'!"}},
        {"EXCOEFF = 25\n", {"Invalid parameter value '25' for keyword 'EXCOEFF'!"}},
        {"NAME = \n", {"Missing value for keyword 'NAME'!"}},
        {"TEMPER\n", {"Expected keyword, got 'TEMPER'!"}},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.line);
        CaptureHandler h;
        MorBoundaryCond bc;
        try {
            // The failing line stands between two good ones. The name read before it has to
            // survive in the object, while the type after it must never be reached, so reading
            // neither rolls back nor goes on.
            bc.read("NAME = kept\n" + c.line + "TYPE = RAIN\n");
            // This failure does not leave the loop, so the remaining checks and cases still run.
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error reading boundary condition data!");
            EXPECT_EQ(std::string(ex.location()), "[MorBoundaryCond::read]");
        }
        EXPECT_EQ(bc.name, "kept");
        // NUM_BT stands for a type that was not set. It also holds for the case with the bad TYPE
        // line, which must not leave a half-converted type behind.
        EXPECT_EQ(bc.type, MorBoundaryCond::NUM_BT);
        auto errors = h.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].text, c.errors[i]);
            EXPECT_EQ(errors[i].functionId, "[MorBoundaryCond::read]");
        }
    }
}

// The reader rejects a NAME line without a value, so writing one for an empty name would make an
// entry that cannot be read again. Leaving the line out keeps the cycle intact.
TEST(BoundaryCondEntry, EmptyNameIsNotWrittenAndReadsBack) {
    MorBoundaryCond c = readEntry("TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = 25 W/m2K\n");
    std::string w = written(c, 4);
    EXPECT_EQ(w.find("NAME"), std::string::npos);
    MorBoundaryCond back;
    ASSERT_NO_THROW(back.read(entryText(w)));
    EXPECT_EQ(written(back, 4), w);
}

// write does not throw here. It stops after the name and sends one error, so the text lacks the
// kind and the closing empty line. A caller who looks at the stream alone would take the entry for
// complete.
TEST(BoundaryCondEntry, UndefinedKindWritesPartlyThenReports) {
    CaptureHandler h;
    MorBoundaryCond c;
    c.type = MorBoundaryCond::HEATCOND;
    c.name = "x";
    EXPECT_EQ(written(c, 0), "[BOUND_COND]\n"
                             "  TYPE                     = HEATCOND\n"
                             "  NAME                     = x\n");
    auto errors = h.ofType(ZBL::MSG_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].functionId, "MorBoundaryCond::write");
}

// Every member that is checked here goes back to its initial state except elementNumbers, which
// has to survive. Code that reuses an object with clear must therefore reset the element numbers
// itself if it wants them gone.
TEST(BoundaryCondEntry, ClearKeepsTheAssignedElements) {
    MorBoundaryCond c = readEntry(entryText(SAMPLE_ENTRY));
    MorWallData w;
    c.wallData = &w;
    c.used = true;
    c.totalVolume = 3;
    c.elementNumbers = {1, 2};
    c.heatPipe.weights[1] = 0.5;
    c.clear();
    EXPECT_EQ(c.type, MorBoundaryCond::NUM_BT);
    EXPECT_EQ(c.kind, MorBoundaryCond::NUM_BK);
    EXPECT_TRUE(c.name.empty());
    EXPECT_TRUE(c.climateCondNames[0].empty());
    EXPECT_TRUE(c.para[0].name.empty());
    // Only the link is dropped; the wall data belongs to the caller.
    EXPECT_EQ(c.wallData, nullptr);
    EXPECT_FALSE(c.used);
    EXPECT_EQ(c.totalVolume, 0);
    EXPECT_TRUE(c.heatPipe.weights.empty());
    // The heat pipe limits return to their defaults and not to zero.
    EXPECT_DOUBLE_EQ(c.heatPipe.upperLimit, 473.0);
    EXPECT_EQ(c.elementNumbers, (std::vector<unsigned int>{1, 2}));
}


// ---------------------------------------------------------------------------
// Parameter checks
// ---------------------------------------------------------------------------

TEST(BoundaryCondCheck, ParameterChecksByTypeAndKind) {
    struct Case {
        std::string entry;
        std::string error;      // empty: passes
    };
    // Required parameters and their units depend on type and kind. EXCOEFF, for example, is needed
    // in W/m2K for heat, in s/m for vapour and in m/s for VOC. Optional ones such as SD_VALUE may
    // be absent but are checked for range once given, and GRDEMISS becomes required just when
    // INCLUDE_GROUND is set. Limits are compared after conversion: MINRTEMP = 2 C is 275.15 K and
    // fails against 273.15 K, while 0 C sits on the limit and passes. The units "-" and "---" are
    // not convertible into each other.
    const std::vector<Case> cases = {
        {"TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = 25 W/m2K\n", ""},
        {"TYPE = HEATCOND\nKIND = EXCHANGE\n", "EXCOEFF is required"},
        {"TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = -1 W/m2K\n",
         "Parameter 'EXCOEFF' out of range (must be >= 0 W/m2K)."},
        {"TYPE = HEATCOND\nKIND = EXCHANGE\nEXCOEFF = 1 s/m\n",
         "Invalid or unrecognized unit in parameter 'EXCOEFF' (must be convertible into W/m2K)"},
        {"TYPE = HEATCOND\nKIND = EXCHANGE_VEL\nEXCOEFF = 1 W/m2K\n", "EXCH_SLOPE is required"},
        {"TYPE = HEATCOND\nKIND = HEATPIPE\nHP_RADIUS = 0 m\nHP_LENGTH = 1 m\nHP_CAPACITY = 1 J/kgK\n"
         "HP_TRANSFER = 1 W/m2K\n", "Parameter 'HP_RADIUS' out of range (must be > 0 m)."},
        {"TYPE = HEATCOND\nKIND = HEATPIPE\nHP_RADIUS = 1 cm\nHP_LENGTH = 1 m\nHP_CAPACITY = 1 J/kgK\n",
         "HP_TRANSFER is required"},
        {"TYPE = HEATCOND\nKIND = SURFVAL\n", ""},
        {"TYPE = VAPDIFF\nKIND = EXCHANGE\nEXCOEFF = 3e-8 s/m\n", ""},
        {"TYPE = VAPDIFF\nKIND = EXCHANGE\nEXCOEFF = 3e-8 s/m\nSD_VALUE = -0.1 m\n",
         "Parameter 'SD_VALUE' out of range (must be >= 0 m)."},
        {"TYPE = VAPDIFF\nKIND = EXCHANGE_VEL\nEXCOEFF = 3e-8 s/m\nEXCH_SLOPE = 1 s2/m2\n", ""},
        {"TYPE = RAIN\nKIND = STDRAIN\nEXPCOEFF = 1 -\nMINRTEMP = 2 C\n",
         "Parameter 'MINRTEMP' out of range (must be <= 273.15 K)."},
        {"TYPE = RAIN\nKIND = STDRAIN\nEXPCOEFF = 1 -\nMINRTEMP = 0 C\nMINRFLUX = 0 l/m2s\n", ""},
        {"TYPE = RAIN\nKIND = IMPFLUX\nEXPCOEFF = 1 ---\nMINRTEMP = 0 C\nMINRFLUX = 0 l/m2s\n",
         "Invalid or unrecognized unit in parameter 'EXPCOEFF' (must be convertible into -)"},
        {"TYPE = RAIN\nKIND = STDRAIN\nEXPCOEFF = 1 -\nMINRTEMP = 0 C\n", "MINRFLUX is required"},
        {"TYPE = SHWRAD\nKIND = IMPFLUX\nSURABSOR = 1.1 -\n",
         "Parameter 'SURABSOR' out of range (must be <= 1 -)."},
        {"TYPE = SHWRAD\nKIND = SUNRADM\nSURABSOR = 0.5 -\n", "GRDREFLE is required"},
        {"TYPE = SHWRAD\nKIND = SOLARCOLL\nSOLAR_ETA0 = 0.8 -\nSOLAR_K0 = 3 W/m2K\nSOLAR_K1 = -1 W/m2K2\n",
         "Parameter 'SOLAR_K1' out of range (must be >= 0 W/m2K2)."},
        {"TYPE = LOWRAD\nKIND = IMPFLUX\nSUREMISS = 0.9 -\n", ""},
        {"TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\n", ""},
        {"TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0.9 -\nFLAGS = INCLUDE_GROUND\n", "GRDEMISS is required"},
        {"TYPE = LOWRAD\nKIND = LRADCOMP\nSUREMISS = 0.9 -\nGRDEMISS = -0.1 -\nFLAGS = INCLUDE_GROUND\n",
         "Parameter 'GRDEMISS' out of range (must be >= 0 -)."},
        {"TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 1.2 -\n", "Parameter 'SUREMISS' out of range (must be <= 1 -)."},
        // an emissivity of 0 switches the long-wave exchange (or the ground's share) off
        {"TYPE = LOWRAD\nKIND = BOLTZMAN\nSUREMISS = 0 -\nGRDEMISS = 0 -\nFLAGS = INCLUDE_GROUND\n", ""},
        {"TYPE = AIRPRESS\nKIND = FLOWCOEFF\nAP_FLOWCOEFF = 2 -\n",
         "Parameter 'AP_FLOWCOEFF' out of range (must be <= 1 -)."},
        {"TYPE = AIRPRESS\nKIND = EXCHANGE\n", "EXCOEFF is required"},
        {"TYPE = VOCDIFF\nKIND = EXCHANGE\nEXCOEFF = 1 s/m\n",
         "Invalid or unrecognized unit in parameter 'EXCOEFF' (must be convertible into m/s)"},
        {"TYPE = WATCONTC\nKIND = SURFVAL\n", ""},
        {"TYPE = SOLCONTC\nKIND = IMPFLUX\n", ""},
        {"TYPE = ROOM\nKIND = DEFAULT\n", ""},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.entry);
        MorBoundaryCond bc = readEntry(c.entry);
        // The handler is created after reading, so the messages counted below come from the check
        // alone.
        CaptureHandler h;
        // The check answers with its return value and does not throw, unlike read.
        EXPECT_EQ(bc.checkParameters(), c.error.empty());
        auto errors = h.ofType(ZBL::MSG_ERROR);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // One message per failing entry means that the check ends at the first problem it finds.
        // In the HP_RADIUS case the zero radius is reported and nothing more.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, c.error);
        EXPECT_EQ(errors[0].functionId, "MorBoundaryCond::checkParameters");
    }
}


// ---------------------------------------------------------------------------
// Linking and active period
// ---------------------------------------------------------------------------

TEST(BoundaryCondLinks, WallDataIsFoundByName) {
    // The condition stores a pointer into this vector, so the vector has to outlive the link and
    // must not be resized while it is in use.
    std::vector<MorWallData> walls(2);
    walls[0].name = "W0";
    walls[1].name = "W";
    MorBoundaryCond c;
    c.assignWallData(walls);                 // no name: nothing happens
    EXPECT_EQ(c.wallData, nullptr);
    c.idNames[MorBoundaryCond::ID_WALLDATA] = "W";
    c.assignWallData(walls);
    EXPECT_EQ(c.wallData, &walls[1]);

    c.idNames[MorBoundaryCond::ID_WALLDATA] = "w";   // case matters
    CaptureHandler h;
    try {
        // The search fails before the pointer is changed, so the earlier link to walls[1] is still
        // there afterwards. After such an exception the object holds a name and a link that do not
        // belong together.
        c.assignWallData(walls);
        ADD_FAILURE() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(std::string(ex.what()), "Error linking wall data to boundary condtions!");
        EXPECT_EQ(std::string(ex.location()), "[MorBoundaryCond::assignWallData]");
    }
    EXPECT_EQ(c.wallData, &walls[1]);       // unchanged
    auto errors = h.ofType(ZBL::MSG_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Could not find wall data with name 'w'!");
}

TEST(BoundaryCondLinks, ClimateConditionsAreFoundByNameAndChecked) {
    // The name "X" occurs twice with different types, the temperature first. This order matters
    // for the first failing case below.
    std::vector<MorClimateCond> conds = {
        climate(MorClimateCond::TEMPER, "T"),
        climate(MorClimateCond::TEMPER, "X"),
        climate(MorClimateCond::RELHUM, "X"),
        climate(MorClimateCond::RELHUM, "RH"),
    };
    MorBoundaryCond c;
    c.climateCondNames[MorClimateCond::TEMPER] = "T";
    c.climateCondNames[MorClimateCond::RELHUM] = "RH";
    // Each climate slot that has a name is looked up in the list, and the slot's index gives the
    // type that the found condition must have.
    c.assignClimateCond(conds);
    EXPECT_EQ(c.climateConds[MorClimateCond::TEMPER], &conds[0]);
    EXPECT_EQ(c.climateConds[MorClimateCond::RELHUM], &conds[3]);

    struct Case { std::string name; std::string error; };
    // The search goes by name and the type is checked afterwards. For "X" it stops at conds[1], a
    // temperature, and complains, although conds[2] has the wanted name and type. Names therefore
    // have to be unique across all climate types.
    const Case cases[] = {
        // the first condition of that name is taken, whatever its type
        {"X", "Invalid climate condition assignment with name 'X', should be of type 'RELHUM'"},
        {"Missing", "Could not find climate condition with type 'RELHUM' and name 'Missing'!"},
    };
    for (const Case & cs : cases) {
        SCOPED_TRACE(cs.name);
        MorBoundaryCond b;
        b.climateCondNames[MorClimateCond::TEMPER] = "T";
        b.climateCondNames[MorClimateCond::RELHUM] = cs.name;
        // "T" would be of the wrong type for this slot too. The single error expected below shows
        // that linking ended at RELHUM and never came this far.
        b.climateCondNames[MorClimateCond::WINDVEL] = "T";   // after the failing one: not linked
        CaptureHandler h;
        try {
            b.assignClimateCond(conds);
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error linking climate conditions to boundary condtions!");
            EXPECT_EQ(std::string(ex.location()), "[MorBoundaryCond::assignClimateCond]");
        }
        auto errors = h.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, cs.error);
        // Slots are worked through in ascending order and links made before the failure stay, so
        // after an exception the object is partly linked.
        EXPECT_EQ(b.climateConds[MorClimateCond::TEMPER], &conds[0]);   // linked before the failure
        EXPECT_EQ(b.climateConds[MorClimateCond::RELHUM], nullptr);
        EXPECT_EQ(b.climateConds[MorClimateCond::WINDVEL], nullptr);
    }
}

// Without times the period begins at 0 and ends somewhat after the value passed in: 1e6 gives
// 1010000. With times of its own the entry decides, in seconds: 1 d is 86400 and 2 d is 172800,
// and the argument no longer has any effect.
TEST(BoundaryCondLinks, ActivePeriod) {
    MorBoundaryCond c;
    c.initActivePeriod(1e6);
    EXPECT_DOUBLE_EQ(c.activeBegin, 0);
    EXPECT_DOUBLE_EQ(c.activeEnd, 1010000);
    c = readEntry("START_TIME = 1 d\nEND_TIME = 2 d\n");
    c.initActivePeriod(1e6);
    EXPECT_DOUBLE_EQ(c.activeBegin, 86400);
    EXPECT_DOUBLE_EQ(c.activeEnd, 172800);
}


// ---------------------------------------------------------------------------
// Climate dependencies
// ---------------------------------------------------------------------------

TEST(ClimateDependencies, TableContent) {
    // The table is global and has to be filled before it is read; tests may run alone or in
    // another order, so each one does this itself.
    MORVENA::initClimateDependencies();
    const auto & table = MORVENA::climateDependencyTable;
    // The table has a row for each of the ten condition types and in it a set for each of the
    // thirteen kinds, so both enumerations serve directly as indices. A new type or kind changes
    // these sizes.
    ASSERT_EQ(table.size(), 10u);
    unsigned int records = 0, sets = 0;
    for (const auto & row : table) {
        ASSERT_EQ(row.size(), 13u);
        for (const auto & s : row) {
            records += static_cast<unsigned int>(s.size());
            sets += s.empty() ? 0 : 1;
        }
    }
    // The totals guard the content as a whole: 56 records spread over 23 combinations that are not
    // empty. Adding or removing a dependency means changing these numbers as well.
    EXPECT_EQ(records, 56u);
    EXPECT_EQ(sets, 23u);

    const auto & hp = table[MorBoundaryCond::HEATCOND][MorBoundaryCond::HEATPIPE];
    std::vector<MorClimateCond::condition_t> order;
    std::vector<std::string> labels;
    for (const auto & d : hp) {
        order.push_back(d.quantity);
        labels.push_back(d.label);
    }
    // The order in which a set is walked is part of what is checked, not just its content.
    EXPECT_EQ(order, (std::vector<MorClimateCond::condition_t>{MorClimateCond::TEMPER, MorClimateCond::MASSFLUXDENS,
                                                               MorClimateCond::HEATFLOW}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Supply Temperature", "Mass Flux Density", "Heat Flow"}));

    const auto & rain = table[MorBoundaryCond::RAIN][MorBoundaryCond::STDRAIN];
    ASSERT_EQ(rain.size(), 5u);
    EXPECT_EQ(rain.begin()->label, "Air Temperature");

    EXPECT_TRUE(table[MorBoundaryCond::HEATCOND][MorBoundaryCond::STDRAIN].empty());
    for (const auto & s : table[MorBoundaryCond::ROOM])
        EXPECT_TRUE(s.empty());
}

TEST(ClimateDependencies, SetsHoldOneRecordPerQuantityAndRebuildIsStable) {
    MORVENA::initClimateDependencies();
    // This has to be a copy, because the table itself is changed and rebuilt below. The set in the
    // next line, in contrast, is a reference into the live table.
    auto first = MORVENA::climateDependencyTable;
    auto & set = MORVENA::climateDependencyTable[MorBoundaryCond::HEATCOND][MorBoundaryCond::EXCHANGE];
    // Records count as equal if their quantity is equal, whatever the label. The insertion is
    // therefore refused and the old label stays; to change a label the old record must be erased
    // first.
    set.insert(MORVENA::ClimateDependency(MorClimateCond::TEMPER, "Other label"));
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.begin()->label, "Temperature");

    // A second call has to replace the content. If it added to the sets or left changes behind,
    // the comparison with the copy would fail.
    MORVENA::initClimateDependencies();
    const auto & again = MORVENA::climateDependencyTable;
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t t = 0; t < first.size(); ++t)
        for (std::size_t k = 0; k < first[t].size(); ++k) {
            // The sizes must agree before the loop below, since it advances both iterators but
            // tests just one of them for the end.
            ASSERT_EQ(again[t][k].size(), first[t][k].size());
            auto a = again[t][k].begin();
            for (auto b = first[t][k].begin(); b != first[t][k].end(); ++a, ++b) {
                EXPECT_EQ(a->quantity, b->quantity);
                EXPECT_EQ(a->label, b->label);
            }
        }
}


// ---------------------------------------------------------------------------
// Version-6 element
// ---------------------------------------------------------------------------

TEST(BoundaryCondXml, FullElement) {
    // The order in the element follows the enumerations and not the entry, so MINRTEMP comes
    // before SUREMISS although it was read after it. Values keep the unit they were given in, here
    // 20 C. The wall data and the start time have no counterpart in the element. The schedule is
    // set on the object directly and is written last.
    MorBoundaryCond c = readEntry("TYPE = LOWRAD\nNAME = LW\nKIND = BOLTZMAN\nFLAGS = INCLUDE_GROUND INCL_RH_CL\n"
                                  "SUREMISS = 0.9 -\nMINRTEMP = 20 C\nTEMPER = T\nSKYTEMP = Sky\n"
                                  "WALLDATA = W\nSTART_TIME = 1 d\n");
    c.scheduleName = "Daily";
    EXPECT_EQ(xml(c), "<Root><!----><BoundaryCondition name=\"LW\" type=\"LongWaveRadiation\" kind=\"LongWaveBoltzmann\">"
                      "<ZBL:Parameter name=\"MinRainTemperature\" unit=\"C\">20</ZBL:Parameter>"
                      "<ZBL:Parameter name=\"SurfaceEmissionCoefficient\" unit=\"-\">0.9</ZBL:Parameter>"
                      "<ZBL:Flag name=\"IncludeRHandClouds\">true</ZBL:Flag>"
                      "<ZBL:Flag name=\"IncludeGround\">true</ZBL:Flag>"
                      "<CCReference type=\"Temperature\">T</CCReference>"
                      "<CCReference type=\"SkyTemperature\">Sky</CCReference>"
                      "<Schedule>Daily</Schedule>"
                      "</BoundaryCondition></Root>");
}

TEST(BoundaryCondXml, EdgeCases) {
    MorBoundaryCond s = readEntry("TYPE = SOLCONTC\nNAME = S\nKIND = SURFVAL\n");
    EXPECT_EQ(xml(s), "<Root><!----><BoundaryCondition name=\"S\" type=\"Solution contact\" kind=\"SurfaceValue\" />"
                      "</Root>");

    MorBoundaryCond r = readEntry("TYPE = RAIN\nNAME = R\nKIND = STDRAIN\nEXPCOEFF = 0.7 -\nMINRTEMP = 0 C\n"
                                  "MINRFLUX = 0.001 l/m2s\n");
    // A parameter whose XML name is the empty string is skipped without an error, and MINRFLUX is
    // one of these.
    std::string text = xml(r);
    EXPECT_NE(text.find("ExposureCoefficient"), std::string::npos);
    EXPECT_NE(text.find("MinRainTemperature"), std::string::npos);
    EXPECT_EQ(text.find("l/m2s"), std::string::npos);   // MINRFLUX is left out

    struct Case { std::string entry; std::string error; std::string location; };
    // The number in each message is the value of the enumeration. Types and kinds that were never
    // set hold the count of their enumeration, 10 and 13, and end up in the same error as ROOM,
    // which is 9. The type is converted before the kind, so an entry without a type complains
    // about the type. Unlike write, which reports an unset kind as a message, writeXML throws.
    const Case cases[] = {
        {"TYPE = HEATCOND\nKIND = HEATPIPE\nHP_TEMPER_UPPER_LIMIT = 50 C\n",
         "Unsupported boundary condition parameter: 26", "[MorBoundaryCond::para2Q6String]"},
        {"TYPE = HEATCOND\nKIND = HEATPIPE\nHP_SUPPTEMP = 50 C\n",
         "Unsupported boundary condition parameter: 18", "[MorBoundaryCond::para2Q6String]"},
        {"TYPE = ROOM\nKIND = DEFAULT\n", "Unsupported boundary condition type: 9",
         "[MorBoundaryCond::condition2Q6String]"},
        {"KIND = DEFAULT\n", "Unsupported boundary condition type: 10", "[MorBoundaryCond::condition2Q6String]"},
        {"TYPE = HEATCOND\n", "Unsupported boundary condition kind: 13", "[MorBoundaryCond::kind2Q6String]"},
    };
    for (const Case & cs : cases) {
        SCOPED_TRACE(cs.entry);
        MorBoundaryCond c = readEntry(cs.entry);
        TiXmlElement root("Root");
        try {
            c.writeXML(&root);
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), cs.error);
            EXPECT_EQ(std::string(ex.location()), cs.location);
        }
    }
    // Flag 3 and parameter 31 are out of range and throw, while parameter 30 is still valid. The
    // empty name for MINRFLUX is a regular result and has to be kept apart from these failures.
    EXPECT_THROW(MorBoundaryCond::flag2Q6String(3), ZBL::Exception);
    EXPECT_THROW(MorBoundaryCond::para2Q6String(31), ZBL::Exception);
    EXPECT_EQ(MorBoundaryCond::para2Q6String(30), "FlowCoefficient");
    EXPECT_EQ(MorBoundaryCond::para2Q6String(MorBoundaryCond::MINRFLUX), "");
    EXPECT_EQ(MorBoundaryCond::kind2Q6String(MorBoundaryCond::FLOWCOEFF), "FlowCoefficientModel");
}


// ---------------------------------------------------------------------------
// A hand-written set of entries of every entry class (CRLF line ends, tabs)
// ---------------------------------------------------------------------------

namespace {

/*! Reads one entry into a T, writes it, reads that again and writes it
    again: both written forms must agree. Returns the first written form. */
template <class T>
std::string roundTrip(const std::string & entry) {
    // The two written forms are compared with each other and not with the entry, because the input
    // may use other spacing, line ends and spellings. Both objects start fresh, so nothing from
    // the first can hide a value that the second failed to read.
    T first;
    first.read(entry);
    std::ostringstream w1;
    first.write(w1, 4);
    T second;
    second.read(entryText(w1.str()));
    std::ostringstream w2;
    second.write(w2, 4);
    EXPECT_EQ(w2.str(), w1.str());
    return w1.str();
}

} // namespace

TEST(HandWrittenEntries, EveryEntryClassRoundTrips) {
    std::ifstream in(std::string(MORVENA_TEST_DATA) + "/conditions/hand_written_entries.txt");
    ASSERT_TRUE(in.good());
    // split at the entry headings, as the conditions section does
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line;
    while (std::getline(in, line)) {
        // The stripped copy serves to recognise a heading. The line itself, with any carriage
        // return that is still on it, goes into the entry, so the readers have to cope with it.
        std::string candidate = line;
        while (!candidate.empty() && (candidate.back() == '\r' || candidate.back() == ' '))
            candidate.pop_back();
        // A heading has to begin in the first column; an indented one would be taken as content of
        // the entry before.
        if (!candidate.empty() && candidate.front() == '[') {
            entries.emplace_back(candidate, std::string());
            continue;
        }
        // Content before the first heading has no entry to go to, and back() on an empty vector
        // would be undefined.
        ASSERT_FALSE(entries.empty());
        entries.back().second += line + "\n";
    }
    ASSERT_EQ(entries.size(), 14u);

    CaptureHandler h;
    std::map<std::string, int> counts;
    for (const auto & e : entries) {
        SCOPED_TRACE(e.first + "\n" + e.second);
        ++counts[e.first];
        std::string w;
        if (e.first == "[WALL_DATA]")
            w = roundTrip<MorWallData>(e.second);
        else if (e.first == "[CLIMATE_COND]")
            w = roundTrip<MorClimateCond>(e.second);
        else if (e.first == "[BOUND_COND]")
            w = roundTrip<MorBoundaryCond>(e.second);
        else if (e.first == "[INIT_COND]")
            w = roundTrip<MORVENA::MorInitialCond>(e.second);
        else if (e.first == "[SOLUTION_DEFINITION]")
            w = roundTrip<MORVENA::MorSolutionDefinition>(e.second);
        else
            ADD_FAILURE() << "unexpected heading";
        // The expected start is the indent of 4, the heading and a line feed. For "[BOUND_COND]"
        // that makes 4 + 12 + 1 = 17 characters. With an unexpected heading w is empty, which
        // substr accepts at position 0, so the test goes on and reports a second failure.
        EXPECT_EQ(w.substr(0, 4 + e.first.size() + 1), "    " + e.first + "\n");
    }
    EXPECT_TRUE(h.entries.empty());    // no warnings, no errors
    EXPECT_EQ(counts["[CLIMATE_COND]"], 4);
    EXPECT_EQ(counts["[BOUND_COND]"], 5);

    // a few values that show the lines were understood
    MorBoundaryCond lw;
    // The numbers 7, 2 and 0 are positions in the data file, so an entry inserted further up
    // shifts them and these checks would then read the wrong text.
    lw.read(entries[7].second);
    EXPECT_EQ(lw.name, "Sky radiation");
    EXPECT_TRUE(lw.flags.test(MorBoundaryCond::INCLUDE_RH_CLOUD));
    EXPECT_TRUE(lw.flags.test(MorBoundaryCond::INCLUDE_GROUND));
    // Times are held in seconds, so 30 days are 30 * 86400.
    EXPECT_DOUBLE_EQ(lw.endTime.value, 30 * 86400.0);
    EXPECT_TRUE(lw.checkParameters());
    MorClimateCond rh;
    rh.read(entries[2].second);
    EXPECT_EQ(rh.type, MorClimateCond::RELHUM);
    // A phase shift may be negative, and the sign has to survive reading and conversion.
    EXPECT_DOUBLE_EQ(rh.para[MorClimateCond::CP_PHASESHIFT1].value, -30 * 86400.0);
    MorWallData wall;
    wall.read(entries[0].second);
    // For wall data a failed check is expected as an exception, whereas the boundary condition
    // above returns false.
    EXPECT_NO_THROW(wall.checkParameters());
}
