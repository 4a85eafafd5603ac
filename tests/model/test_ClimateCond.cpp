/*
 * Checks how a climate condition is read from and written to its text entry, turned into XML,
 * prepared and evaluated over time. Tests either build the object from "KEY = value" lines or set
 * its fields directly. For values, prepareCalculation comes first, since it checks the parameters
 * and loads tabulated data; calcCurrentValue(t) then leaves its result in currentValue. Failures
 * arrive by two routes that are checked separately: thrown exceptions go through expectException,
 * while reported messages are collected by a CaptureHandler. The tabulated tests write small
 * climate files into a temporary folder and read them back through the same two calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/MorClimateCond.h"
#include "model/PathPlaceholders.h"

#include "ConditionTestSupport.h"
#include "tests/support/TempFolder.h"

using MORVENA::MorClimateCond;
using condition_test::CaptureHandler;
using condition_test::entryText;
using condition_test::written;

namespace {

// Binds the shared template to the class under test once. As this is a plain function pointer,
// default arguments of the template cannot be used through it.
constexpr auto readEntry = &condition_test::readEntry<MorClimateCond>;

/*! Runs f, expects a ZBL::Exception whose newest message is \a text and
    returns the exception's messages. */
std::vector<ZBL::Exception::MsgInfo> expectException(const std::function<void()> & f, const std::string & text) {
    // Only ZBL::Exception is caught. An exception of another type leaves the helper and fails the
    // test through GoogleTest itself.
    try {
        f();
    }
    catch (ZBL::Exception & ex) {
        // The comparison is non-fatal, so the messages are returned even if the text differs. In a
        // chained exception what() gives the newest message, while the returned list starts with
        // the oldest one, the cause.
        EXPECT_EQ(std::string(ex.what()), text);
        return ex.messages();
    }
    // Reached only when f returns normally. The failure does not stop the caller, which receives
    // an empty list; callers therefore check the size before they index chain[0].
    ADD_FAILURE() << "no ZBL::Exception, expected: " << text;
    return {};
}

/*! A CCD file text: header line and "day hh:mm:ss value" lines for the
    given time points (s) and values. */
std::string ccd(const std::string & quantity, const std::string & unit,
                const std::vector<std::pair<long, std::string>> & points)
{
    std::ostringstream os;
    // The header holds the quantity and the unit, separated by blanks, and an empty line follows
    // before the data.
    os << quantity << "   " << unit << "\n\n";
    for (const auto & p : points) {
        long s = p.first;
        // The day must be split off before s is reduced to the seconds within that day. For
        // 31536000 s this gives d = 365 and s = 0, so the line starts with "365 00:00:00"; 3600 s
        // gives "0 01:00:00".
        long d = s / 86400; s %= 86400;
        char buf[64];
        std::snprintf(buf, sizeof(buf), "%ld %02ld:%02ld:%02ld ", d, s / 3600, (s % 3600) / 60, s % 60);
        // Values are passed as text and copied unchanged, so a limit case such as 0.5000002
        // reaches the file with exactly these digits and no stream rounding.
        os << buf << p.second << "\n";
    }
    return os.str();
}

// The canonical written form: two blanks of indentation, padded keywords, switches as "yes" and a
// closing empty line. It is compared byte by byte, so the order of the keys and the blanks matter
// as much as the values.
const char * const SAMPLE_ENTRY =
    "[CLIMATE_COND]\n"
    "  TYPE                     = TEMPER\n"
    "  NAME                     = Outdoor temperature\n"
    "  KIND                     = DATLINEAR\n"
    "  FILENAME                 = climate/outdoor.ccd\n"
    "  USE_INTERPOLATION        = yes\n"
    "  EXTEND_DATA              = yes\n"
    "  CYCLIC_DATA              = yes\n"
    "\n";

// Builds a valid temperature sine that tests then alter. The mean is a temperature and is given in
// C, the amplitude is a difference and is given in K, so only the mean receives the 273.15 offset:
// sine(10, 5, ...) swings around 283.15 K by 5 K. The name "Outdoor" appears in the expected error
// texts, and cyclicData keeps its default, true.
MorClimateCond sine(double meanC, double ampK, double periodS, double phaseS) {
    MorClimateCond c;
    c.name = "Outdoor";
    c.type = MorClimateCond::TEMPER;
    c.kind = MorClimateCond::SINUS;
    c.para[MorClimateCond::CP_MEANVALUE].set("MEANVALUE", meanC, "C");
    c.para[MorClimateCond::CP_AMPLITUDE1].set("AMPLITUDE1", ampK, "K");
    c.para[MorClimateCond::CP_OSCPERIOD1].set("OSCPERIOD1", periodS, "s");
    c.para[MorClimateCond::CP_PHASESHIFT1].set("PHASESHIFT1", phaseS, "s");
    return c;
}

} // namespace


// ---------------------------------------------------------------------------
// Entry form
// ---------------------------------------------------------------------------

TEST(ClimateCondEntry, SampleEntryReadsAndWritesBackByteIdentically) {
    // Text in the written form, with its header, passes through entryText before it is read; bare
    // key lines are given to readEntry directly.
    MorClimateCond c = readEntry(entryText(SAMPLE_ENTRY));
    EXPECT_EQ(c.type, MorClimateCond::TEMPER);
    EXPECT_EQ(c.name, "Outdoor temperature");
    EXPECT_EQ(c.kind, MorClimateCond::DATLINEAR);
    EXPECT_EQ(c.filename.str(), "climate/outdoor.ccd");
    EXPECT_EQ(written(c), SAMPLE_ENTRY);
}

TEST(ClimateCondEntry, IndentationShiftsHeaderAndKeys) {
    MorClimateCond c = readEntry(entryText(SAMPLE_ENTRY));
    std::string w = written(c, 4);
    // The 20 characters are 4 blanks, the 14 characters of the header, the line break and the
    // first blank of the next line.
    EXPECT_EQ(w.substr(0, 20), "    [CLIMATE_COND]\n ");
    // Keys keep their own two blanks on top of the indentation: 4 + 2 = 6.
    EXPECT_NE(w.find("\n      TYPE                     = TEMPER\n"), std::string::npos);
}

TEST(ClimateCondEntry, EveryKindRoundTrips) {
    // a hand-written entry per kind, with parameters in non-base units,
    // synonyms and switches in their other spellings
    const std::vector<std::string> entries = {
        "TYPE = RelHum\nNAME = Const RH\nKIND = CONSTANT\nCONSTVALUE = 80 %\n",
        "TYPE = TEMPER\nNAME = Sine\nKIND = SINUS\nMEANVALUE = 10 C\nAMPLITUDE1 = 5 K\n"
        "OSCPERIOD1 = 1 d\nPHASESHIFT1 = 0 s\n",
        "NAME = Two waves\nTYPE = WINDVEL\nKIND = 2SINUS\nMEANVALUE = 2 m/s\nAMPLITUDE1 = 1 m/s\n"
        "OSCPERIOD1 = 1 d\nPHASESHIFT1 = 2 h\nAMPLITUDE2 = 0.5 m/s\nOSCPERIOD2 = 365 d\nPHASESHIFT2 = 10 d\n",
        "TYPE = HORRAIN\nNAME = Rain\nKIND = DATLINEAR\nFILENAME = $(CLIMATE_DIR)/rain.ccd\n"
        "USE_INTERPOLATION = 0\nEXTEND_DATA = no\nCYCLIC_DATA = 1\nSHIFTVALUE = 0.001 kg/m2s\nSPECIES = NaCl\n",
    };
    // The input spellings are not canonical ("0" for "no", a type in mixed case), so the first
    // output cannot be compared with the input. Instead the output is read and written again and
    // must come out unchanged; the field comparisons then show that both objects also agree in
    // content.
    for (const std::string & text : entries) {
        SCOPED_TRACE(text);
        MorClimateCond first = readEntry(text);
        std::string w1 = written(first);
        MorClimateCond second = readEntry(entryText(w1));
        EXPECT_EQ(written(second), w1);
        EXPECT_EQ(second.type, first.type);
        EXPECT_EQ(second.kind, first.kind);
        EXPECT_EQ(second.name, first.name);
        EXPECT_EQ(second.filename.str(), first.filename.str());
        EXPECT_EQ(second.species, first.species);
        EXPECT_EQ(second.useInterpolation, first.useInterpolation);
        EXPECT_EQ(second.extendData, first.extendData);
        EXPECT_EQ(second.cyclicData, first.cyclicData);
        // Runs over all parameters, including those the entry does not give: these must stay unset
        // after the second reading too.
        for (int i = 0; i < MorClimateCond::NUM_CP; ++i) {
            EXPECT_EQ(second.para[i].name, first.para[i].name);
            // The tolerance is absolute near zero and relative for large values, to allow for
            // rounding in the conversion between base unit and written unit. A period of 365 d is
            // held as 31536000 s and may differ by about 0.03 s, a phase shift of 0 s by 1e-9.
            EXPECT_NEAR(second.para[i].value, first.para[i].value, 1e-9 * (1 + std::fabs(first.para[i].value)));
            EXPECT_EQ(second.para[i].IO_unit, first.para[i].IO_unit);
        }
    }
}

TEST(ClimateCondEntry, ValuesAreHeldInBaseUnitsAndWrittenInTheirOwn) {
    MorClimateCond c = readEntry("TYPE = TEMPER\nNAME = T\nKIND = CONSTANT\nCONSTVALUE = 20 C\n");
    // 20 C is held as 20 + 273.15 = 293.15 K. The unit of the entry is remembered beside the
    // value, which lets the writer give "20 C" back.
    EXPECT_DOUBLE_EQ(c.para[MorClimateCond::CP_CONSTVALUE].value, 293.15);
    EXPECT_NE(written(c).find("  CONSTVALUE               = 20 C\n"), std::string::npos);
    EXPECT_EQ(c.type, MorClimateCond::TEMPER);
    // a later line overrides an earlier one
    MorClimateCond d = readEntry("NAME = a\nNAME = b\nTYPE = TEMPER\nTYPE = RELHUM\n");
    EXPECT_EQ(d.name, "b");
    EXPECT_EQ(d.type, MorClimateCond::RELHUM);
}

TEST(ClimateCondEntry, EmptyNameIsNotWrittenAndTheEntryReadsBack) {
    MorClimateCond c;
    c.type = MorClimateCond::TEMPER;
    c.kind = MorClimateCond::CONSTANT;
    c.para[MorClimateCond::CP_CONSTVALUE].set("CONSTVALUE", 5, "C");
    std::string w = written(c);
    // The reader refuses a keyword without a value, so a written "NAME = " would make the entry
    // unreadable. The search would also match "FILENAME", which is absent here because no file is
    // set.
    EXPECT_EQ(w.find("NAME"), std::string::npos);
    MorClimateCond back = readEntry(entryText(w));
    EXPECT_EQ(back.name, "");
    EXPECT_EQ(written(back), w);
}

TEST(ClimateCondEntry, WithoutFileNameTheThreeSwitchesAreNotWritten) {
    MorClimateCond c;
    c.type = MorClimateCond::TEMPER;
    c.kind = MorClimateCond::CONSTANT;
    c.name = "x";
    // All three switches are set against their defaults, so that dropping them on writing becomes
    // visible after the entry is read back.
    c.useInterpolation = false;
    c.extendData = false;
    c.cyclicData = false;
    std::string w = written(c);
    EXPECT_EQ(w, "[CLIMATE_COND]\n"
                 "  TYPE                     = TEMPER\n"
                 "  NAME                     = x\n"
                 "  KIND                     = CONSTANT\n"
                 "\n");
    MorClimateCond back = readEntry(entryText(w));
    // Reading falls back to the default, true, for switches that are not in the entry. The false
    // settings made above therefore do not survive a round trip without a file name.
    EXPECT_TRUE(back.useInterpolation);
    EXPECT_TRUE(back.extendData);
    EXPECT_TRUE(back.cyclicData);
}

TEST(ClimateCondEntry, UnknownKeywordIsAWarningOnly) {
    // Created before the reading, so that messages reported during it are collected.
    CaptureHandler h;
    MorClimateCond c = readEntry("TYPE = TEMPER\nEXCOEFF = 8 W/m2K\nNAME = x\n");
    // NAME stands after the unknown keyword, so its value shows that reading went on past the
    // warning.
    EXPECT_EQ(c.name, "x");
    auto w = h.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].text, "Invalid or deprecated keyword 'EXCOEFF' in this section!");
    // Warnings of the reader carry level 3, its errors level -1.
    EXPECT_EQ(w[0].level, 3);
    EXPECT_TRUE(h.ofType(ZBL::MSG_ERROR).empty());
}

TEST(ClimateCondEntry, ReaderErrorsAreReportedThenSummarised) {
    struct Case {
        std::string text;
        std::vector<std::string> errors;   // reported before the throw, in order
    };
    // Covers the ways a line can fail: no "=", no value, no unit, an unknown unit, no number, an
    // unknown enumeration word. Switch values depend on case: "yes" is accepted elsewhere, "Yes"
    // is refused here. An unknown enumeration word yields two messages, the general one of the
    // lookup followed by the one that names the field.
    const std::vector<Case> cases = {
        {"USE_INTERPOLATION = Yes\n", {"Invalid parameter value 'Yes' for keyword 'USE_INTERPOLATION'!"}},
        {"CYCLIC_DATA = true\n", {"Invalid parameter value 'true' for keyword 'CYCLIC_DATA'!"}},
        {"NAME x\n", {"Expected keyword, got 'NAME x'!"}},
        {"NAME = \n", {"Missing value for keyword 'NAME'!"}},
        {"CONSTVALUE = 20\n", {"Invalid parameter value '20' for keyword 'CONSTVALUE'!"}},
        {"CONSTVALUE = 20 Celsius\n", {"Invalid parameter value '20 Celsius' for keyword 'CONSTVALUE'!"}},
        {"CONSTVALUE = warm C\n", {"Invalid parameter value 'warm C' for keyword 'CONSTVALUE'!"}},
        {"TYPE = Temperature\n",
         {"Cannot determine enumeration value for enumeration type 'MorClimateCond::condition_t' and keyword "
          "'Temperature'.", "Error reading condition type!"}},
        {"KIND = SINE\n",
         {"Cannot determine enumeration value for enumeration type 'MorClimateCond::kind_t' and keyword 'SINE'.",
          "Error reading kind of climate condition function!"}},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.text);
        CaptureHandler h;
        MorClimateCond cc;
        // The bad line sits between two good ones. The name set before it has to survive and the
        // type after it has to remain undefined, which shows that reading stops at the first
        // error.
        auto chain = expectException([&] { cc.read("NAME = before\n" + c.text + "TYPE = RELHUM\n"); },
                                     "Error reading climate condition data!");
        EXPECT_EQ(chain.size(), 1u);   // not chained to the cause
        if (!chain.empty()) {
            EXPECT_EQ(chain[0].location, "[MorClimateCond::read]");
        }
        auto errors = h.ofType(ZBL::MSG_ERROR);
        // Must be fatal, as the loop below indexes both lists with the same counter. It ends the
        // whole test, not only the current case.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].text, c.errors[i]);
            EXPECT_EQ(errors[i].functionId, "[MorClimateCond::read]");
            EXPECT_EQ(errors[i].level, -1);
        }
        // lines before the failing one stay set, later ones are not read
        EXPECT_EQ(cc.name, "before");
        EXPECT_EQ(cc.type, MorClimateCond::NUM_CT);
    }
}

TEST(ClimateCondEntry, UndefinedTypeWritesHeaderThenReports) {
    CaptureHandler h;
    MorClimateCond c;
    c.name = "x";
    // The header goes out before the type is checked, so an undefined type leaves a lone header
    // line in the output. The writer reports this as an error message and does not throw.
    EXPECT_EQ(written(c), "[CLIMATE_COND]\n");
    auto errors = h.ofType(ZBL::MSG_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].functionId, "[MorClimateCond::write]");
    EXPECT_EQ(errors[0].level, -1);
}

TEST(ClimateCondEntry, ClearRestoresDefaults) {
    MorClimateCond c = readEntry("TYPE = TEMPER\nNAME = a\nKIND = DATLINEAR\nFILENAME = x.ccd\n"
                                 "CYCLIC_DATA = no\nSHIFTVALUE = 1 K\nSPECIES = s\n");
    // Set by hand, so that clear() has a value other than the default to reset.
    c.used = true;
    c.clear();
    EXPECT_EQ(c.type, MorClimateCond::NUM_CT);
    EXPECT_EQ(c.kind, MorClimateCond::NUM_CK);
    EXPECT_TRUE(c.name.empty());
    EXPECT_FALSE(c.filename.isValid());
    EXPECT_TRUE(c.species.empty());
    EXPECT_TRUE(c.cyclicData);
    EXPECT_FALSE(c.used);
    // An empty name marks a parameter as not given. prepareCalculation relies on this state when
    // it reports a missing parameter.
    for (const ZBL::Parameter & p : c.para)
        EXPECT_TRUE(p.name.empty());
}


// ---------------------------------------------------------------------------
// Version-6 element and converters
// ---------------------------------------------------------------------------

TEST(ClimateCondXml, ElementCarriesAttributesFileSpeciesAndParameters) {
    // Uses a file path with a placeholder, a species, a shift in a non-base unit and one switch
    // turned off, so that the element has to show how it treats each of them.
    MorClimateCond c = readEntry("TYPE = RELHUM\nNAME = RH\nKIND = DATLINEAR\nFILENAME = $(CLIMATE_DIR)/rh.ccd\n"
                                 "SPECIES = NaCl\nSHIFTVALUE = -5 %\nUSE_INTERPOLATION = no\n");
    TiXmlElement root("Root");
    c.writeXML(&root);
    ASSERT_NE(root.FirstChild(), nullptr);
    // An empty comment node precedes the element. Code that takes the first child of the root gets
    // this comment, so the element has to be looked up by its name.
    ASSERT_EQ(root.FirstChild()->Type(), TiXmlNode::TINYXML_COMMENT);
    EXPECT_EQ(std::string(root.FirstChild()->Value()), "");
    const TiXmlElement * e = root.FirstChildElement("ClimateCondition");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::string(e->Attribute("name")), "RH");
    // The XML uses its own words for the enumerations: RELHUM becomes RelativeHumidity, DATLINEAR
    // becomes TabulatedData and SHIFTVALUE becomes ShiftValue.
    EXPECT_EQ(std::string(e->Attribute("type")), "RelativeHumidity");
    EXPECT_EQ(std::string(e->Attribute("kind")), "TabulatedData");
    // The path is written with its placeholder still in it, not resolved.
    EXPECT_EQ(std::string(e->FirstChildElement("Filename")->GetText()), "$(CLIMATE_DIR)/rh.ccd");
    EXPECT_EQ(std::string(e->FirstChildElement("Species")->GetText()), "NaCl");
    // TinyXML does not interpret namespaces; the colon is simply part of the tag name.
    const TiXmlElement * p = e->FirstChildElement("ZBL:Parameter");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p->Attribute("name")), "ShiftValue");
    EXPECT_EQ(std::string(p->Attribute("unit")), "%");
    // Written in the unit of the entry: "-5" together with "%", not the base unit value.
    EXPECT_EQ(std::string(p->GetText()), "-5");
    EXPECT_EQ(p->NextSiblingElement(), nullptr);   // the flags are not written
}

TEST(ClimateCondXml, UndefinedKindThrows) {
    MorClimateCond c;
    c.type = MorClimateCond::TEMPER;
    TiXmlElement root("Root");
    // The type is set, so the kind is the only undefined field. A new object has kind NUM_CK,
    // whose number is the 4 in the message.
    auto chain = expectException([&] { c.writeXML(&root); }, "Unsupported climate condition kind ID: 4");
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].location, "[MorClimateCond::kind2Q6String]");
}

TEST(ClimateCondXml, ConvertersCoverTheirRangesAndRefuseOthers) {
    // Conditions run from 0 to 30 and parameters from 0 to 8. The calls take both ends, and the
    // refused numbers below lie directly beyond them. An enumerator added to the class shifts
    // these limits.
    EXPECT_EQ(MorClimateCond::condition2Q6String(0), "Temperature");
    EXPECT_EQ(MorClimateCond::condition2Q6String(7), "SWRadiationImposed");
    EXPECT_EQ(MorClimateCond::condition2Q6String(30), "Percentage");
    EXPECT_EQ(MorClimateCond::kind2Q6String(2), "DoubleSinus");
    EXPECT_EQ(MorClimateCond::para2Q6String(8), "ShiftValue");
    expectException([] { MorClimateCond::condition2Q6String(31); }, "Unsupported climate condition ID: 31");
    // The numbers are plain int, so the lower bound needs its own check.
    expectException([] { MorClimateCond::condition2Q6String(-1); }, "Unsupported climate condition ID: -1");
    expectException([] { MorClimateCond::para2Q6String(9); }, "Unsupported climate condition parameter ID: 9");
}

TEST(ClimateCondXml, CompatibleQuantities) {
    using C = MorClimateCond;
    struct Case { int file, cond; bool ok; };
    // The first number is the quantity found in the file, the second the one of the condition. The
    // three temperatures may stand for one another, as may the two rain quantities. NUM_CT is not
    // compatible even with itself, so two undefined types do not count as a match.
    const Case cases[] = {
        {C::TEMPER, C::TEMPER, true}, {C::TEMPER, C::SKYTEMP, true}, {C::GRNDTEMP, C::TEMPER, true},
        {C::SKYTEMP, C::GRNDTEMP, true}, {C::NORRAIN, C::HORRAIN, true}, {C::HORRAIN, C::NORRAIN, true},
        {C::TEMPER, C::RELHUM, false}, {C::NORRAIN, C::TEMPER, false}, {C::NUM_CT, C::NUM_CT, false},
        {C::TEMPER, C::NUM_CT, false},
    };
    for (const Case & c : cases)
        EXPECT_EQ(C::conditionTypesCompatible(c.file, c.cond), c.ok) << c.file << " " << c.cond;
}


// ---------------------------------------------------------------------------
// Preparation and values of the analytic kinds
// ---------------------------------------------------------------------------

TEST(ClimateCondValues, ConstantTakesItsValueAtPreparation) {
    MorClimateCond c = readEntry("TYPE = TEMPER\nNAME = T\nKIND = CONSTANT\nCONSTVALUE = 20 C\n");
    // Empty placeholders are enough here, since a constant needs no file.
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // The value is already there before the first evaluation; the later call at 1e6 s leaves it as
    // it is.
    EXPECT_DOUBLE_EQ(c.currentValue, 293.15);
    c.calcCurrentValue(1e6);
    EXPECT_DOUBLE_EQ(c.currentValue, 293.15);
}

TEST(ClimateCondValues, SineGivesKnownValues) {
    MorClimateCond c = sine(10, 5, 86400, 0);
    c.prepareCalculation(MORVENA::PathPlaceholders());
    c.calcCurrentValue(21600);          // a quarter period: the crest
    // The mean plus the amplitude: 283.15 + 5 * sin(pi/2) = 288.15 K. At three quarters of the
    // period the sine is -1, which gives 278.15 K.
    EXPECT_NEAR(c.currentValue, 288.15, 1e-9);
    c.calcCurrentValue(64800);          // three quarters: the trough
    EXPECT_NEAR(c.currentValue, 278.15, 1e-9);
    c.calcCurrentValue(0);
    EXPECT_NEAR(c.currentValue, 283.15, 1e-9);

    // a phase shift of one whole period changes nothing
    MorClimateCond d = sine(10, 5, 86400, 86400);
    d.prepareCalculation(MORVENA::PathPlaceholders());
    for (double t : {0.0, 3600.0, 21600.0, 50000.0}) {
        c.calcCurrentValue(t);
        d.calcCurrentValue(t);
        // The two arguments of the sine differ by 2 pi, so the results agree except for rounding;
        // hence the tolerance.
        EXPECT_NEAR(c.currentValue, d.currentValue, 1e-9) << t;
    }
    // a shift of a quarter period moves the crest to t = 0
    MorClimateCond e = sine(10, 5, 86400, 21600);
    e.prepareCalculation(MORVENA::PathPlaceholders());
    // The phase shift is added to the time: 0 + 21600 s is a quarter of the period, where the sine
    // is 1. Were it subtracted, the trough of 278.15 K would appear here.
    e.calcCurrentValue(0);
    EXPECT_NEAR(e.currentValue, 288.15, 1e-9);
}

TEST(ClimateCondValues, DoubleSineAddsBothWaves) {
    MorClimateCond c = readEntry("TYPE = TEMPER\nNAME = T\nKIND = 2SINUS\nMEANVALUE = 0 C\nAMPLITUDE1 = 5 K\n"
                                 "OSCPERIOD1 = 1 d\nPHASESHIFT1 = 0 s\nAMPLITUDE2 = 2 K\nOSCPERIOD2 = 2 d\n"
                                 "PHASESHIFT2 = 0 s\n");
    c.prepareCalculation(MORVENA::PathPlaceholders());
    c.calcCurrentValue(21600);   // sin(pi/2) = 1 and sin(pi/4)
    // The second wave has a period of two days, so 21600 s is only an eighth of it. The sum is
    // 273.15 + 5 + 2 * 0.7071 = 279.5642 K.
    EXPECT_NEAR(c.currentValue, 273.15 + 5 + 2 * std::sqrt(0.5), 1e-9);
}

TEST(ClimateCondValues, SineIsFoldedIntoOneYearWhenCyclic) {
    // a period that does not divide one year shows a jump at the year's end
    MorClimateCond c = sine(0, 1, 1000000, 0);
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // One year of 31536000 s holds 31.536 of these periods. Folded, the time is 100 s and the sine
    // about 0.0006; unfolded, the phase is 0.5361 of a period and the sine about -0.225. The
    // difference is far above the 1e-3 asked for below.
    c.calcCurrentValue(MorClimateCond::SECONDS_PER_YEAR + 100);
    double folded = c.currentValue;
    c.calcCurrentValue(100);
    EXPECT_DOUBLE_EQ(folded, c.currentValue);
    // The switch is read at evaluation, so changing it takes effect without a new preparation.
    c.cyclicData = false;
    c.calcCurrentValue(MorClimateCond::SECONDS_PER_YEAR + 100);
    EXPECT_GT(std::fabs(folded - c.currentValue), 1e-3);
}

TEST(ClimateCondValues, PreparationErrors) {
    using C = MorClimateCond;
    struct Case {
        std::function<void(C &)> change;
        std::string error;
    };
    // Each case damages a valid sine and names the single message expected. Where two values are
    // wrong at once, the case fixes the order of the checks: with amplitude and period both zero,
    // the period is the one reported.
    const std::vector<Case> cases = {
        {[](C & c) { c.para[C::CP_AMPLITUDE1].value = 0; },
         "Parameter CP_AMPLITUDE1 in climate condition Outdoor must not be negative or zero!"},
        {[](C & c) { c.para[C::CP_AMPLITUDE1].value = -1; },
         "Parameter CP_AMPLITUDE1 in climate condition Outdoor must not be negative or zero!"},
        {[](C & c) { c.para[C::CP_AMPLITUDE1].value = 0; c.para[C::CP_OSCPERIOD1].value = 0; },
         "Parameter OSCPERIOD1 in climate condition Outdoor must not be negative or zero!"},
        {[](C & c) { c.para[C::CP_PHASESHIFT1].clear(); },
         "Missing parameter in 'climate condition' with name 'Outdoor'!"},
        {[](C & c) { c.kind = C::DOUBLESINUS; },
         "Missing parameter in 'climate condition' with name 'Outdoor'!"},
        {[](C & c) { c.kind = C::CONSTANT; },
         "Missing parameter in 'climate condition' with name 'Outdoor'!"},
        {[](C & c) { c.kind = C::NUM_CK; },
         "Missing kind type in 'climate condition' with name 'Outdoor'!"},
        {[](C & c) {
             // Amplitude and period of the second wave are both zero, and again the period is
             // reported first.
             c.kind = C::DOUBLESINUS;
             c.para[C::CP_AMPLITUDE2].set("AMPLITUDE2", 0, "K");
             c.para[C::CP_OSCPERIOD2].set("OSCPERIOD2", 0, "s");
             c.para[C::CP_PHASESHIFT2].set("PHASESHIFT2", 0, "s");
         },
         "Parameter OSCPERIOD2 in climate condition Outdoor must not be negative or zero!"},
        {[](C & c) {
             // Both amplitudes are zero while both periods are valid, so the message shows that
             // the first wave is checked before the second.
             c.kind = C::DOUBLESINUS;
             c.para[C::CP_AMPLITUDE1].value = 0;
             c.para[C::CP_AMPLITUDE2].set("AMPLITUDE2", 0, "K");
             c.para[C::CP_OSCPERIOD2].set("OSCPERIOD2", 10, "s");
             c.para[C::CP_PHASESHIFT2].set("PHASESHIFT2", 0, "s");
         },
         "Parameter CP_AMPLITUDE1 in climate condition Outdoor must not be negative or zero!"},
        // a temperature that falls below absolute zero
        {[](C & c) { c.para[C::CP_AMPLITUDE1].value = 284; },
         "Climate condition 'Outdoor' gives the temperature -274 C (its mean value less its amplitude), below "
         "absolute zero (-273.15 C). Please check the values you have entered!"},
        {[](C & c) {
             // -273.2 C is -0.05 K, just below the limit. In the sine case above, the lowest point
             // is tested instead: a mean of 10 C less an amplitude of 284 K gives -274 C.
             c.kind = C::CONSTANT;
             c.para[C::CP_CONSTVALUE].set("CONSTVALUE", -273.2, "C");
         },
         "Climate condition 'Outdoor' gives the temperature -273.2 C (its constant value), below absolute zero "
         "(-273.15 C). Please check the values you have entered!"},
        {[](C & c) {
             // The check covers the sky temperature too. The message is in C even though the entry
             // is in K: -1 - 273.15 = -274.15.
             c.type = C::SKYTEMP;
             c.kind = C::CONSTANT;
             c.para[C::CP_CONSTVALUE].set("CONSTVALUE", -1, "K");
         },
         "Climate condition 'Outdoor' gives the temperature -274.15 C (its constant value), below absolute zero "
         "(-273.15 C). Please check the values you have entered!"},
    };
    for (const Case & cs : cases) {
        SCOPED_TRACE(cs.error);
        // A fresh condition for each case, so that changes do not add up.
        C c = sine(10, 5, 86400, 0);
        cs.change(c);
        auto chain = expectException([&] { c.prepareCalculation(MORVENA::PathPlaceholders()); }, cs.error);
        ASSERT_EQ(chain.size(), 1u);
        // The two blanks at the end belong to the location text and are compared.
        EXPECT_EQ(chain[0].location, "[MorClimateCond::prepareCalculation]  ");
    }

    // down to absolute zero, and values of other quantities below zero, stay
    // legal
    C zero = sine(10, 283.15, 86400, 0);
    // The mean is 283.15 K and so is the amplitude, so the trough lies at 0 K. The limit itself is
    // allowed; only values below it are refused.
    EXPECT_NO_THROW(zero.prepareCalculation(MORVENA::PathPlaceholders()));
    C constant = readEntry("TYPE = TEMPER\nNAME = T\nKIND = CONSTANT\nCONSTVALUE = 0 K\n");
    EXPECT_NO_THROW(constant.prepareCalculation(MORVENA::PathPlaceholders()));
    C humidity = readEntry("TYPE = VAPPRESS\nNAME = P\nKIND = CONSTANT\nCONSTVALUE = -5 Pa\n");
    // A negative vapour pressure passes, because the limit of absolute zero applies to
    // temperatures only.
    EXPECT_NO_THROW(humidity.prepareCalculation(MORVENA::PathPlaceholders()));
}


// ---------------------------------------------------------------------------
// Tabulated data
// ---------------------------------------------------------------------------

class ClimateCondData : public ::testing::Test {
protected:
    // The extra lines come last and must end with a line break of their own. A keyword repeated
    // there would override the one set here, since the later line wins. The name X is the one
    // quoted in the expected messages.
    MorClimateCond tabulated(const std::string & type, const std::string & file, const std::string & extra = "") {
        return readEntry("TYPE = " + type + "\nNAME = X\nKIND = DATLINEAR\nFILENAME = " + file + "\n" + extra);
    }
    // GoogleTest builds a new fixture object for each test, so neither the files nor the collected
    // messages carry over from one test to the next.
    const test_support::TempFolder dir{"climcond"};
    CaptureHandler handler;
};

TEST_F(ClimateCondData, StepsWithoutInterpolation) {
    std::string f = dir.write("steps.ccd", ccd("TEMPER", "K", {{0, "1"}, {3600, "2"}}));
    MorClimateCond c = tabulated("TEMPER", f, "USE_INTERPOLATION = no\n");
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // Without interpolation a value holds until the next time point: 1 up to 3599 s, 2 from 3600 s
    // on. Outside the data the nearest end value is used, as EXTEND_DATA is on by default: 2 at
    // 7200 s and 1 at -10 s.
    const std::pair<double, double> table[] = {{0, 1}, {3599, 1}, {3600, 2}, {7200, 2}, {-10, 1}};
    for (const auto & tv : table) {
        c.calcCurrentValue(tv.first);
        EXPECT_DOUBLE_EQ(c.currentValue, tv.second) << tv.first;
    }
    // Read at evaluation, like cyclicData. Halfway between the points the result is 1 + 0.5 * (2 -
    // 1) = 1.5.
    c.useInterpolation = true;
    c.calcCurrentValue(1800);
    EXPECT_DOUBLE_EQ(c.currentValue, 1.5);
}

TEST_F(ClimateCondData, FileValuesAreConvertedIntoTheBaseUnit) {
    std::string f = dir.write("t.ccd", ccd("TEMPER", "C", {{0, "20"}, {3600, "30"}}));
    MorClimateCond c = tabulated("TEMPER", f);
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // dataUnit keeps the unit of the file, while the values themselves are converted: 293.15 K and
    // 303.15 K, with 298.15 K halfway between them.
    EXPECT_EQ(c.dataUnit.name(), "C");
    c.calcCurrentValue(1800);
    EXPECT_NEAR(c.currentValue, 298.15, 1e-9);
}

TEST_F(ClimateCondData, CyclicFolding) {
    // the value equals the time, so the folded time can be read off directly
    const double Y = MorClimateCond::SECONDS_PER_YEAR;
    std::string f = dir.write("lin.ccd", ccd("TEMPER", "K", {{0, "0"}, {31536000, "31536000"}}));
    MorClimateCond c = tabulated("TEMPER", f);
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // Whole multiples of the year map to its end, not to its start: Y and 3 * Y both give Y. Any
    // excess starts again at zero, so Y + 0.5 gives 0.5 and 94608001 = 3 * Y + 1 gives 1.
    const std::pair<double, double> table[] = {
        {Y, Y}, {Y + 0.5, 0.5}, {94608001, 1}, {3 * Y, Y}, {-5, 0 /* not folded: first value */}};
    for (const auto & tv : table) {
        c.calcCurrentValue(tv.first);
        EXPECT_NEAR(c.currentValue, tv.second, 1e-6) << tv.first;
    }
}

TEST_F(ClimateCondData, ExtendDataOffAllowsOnlyATinyMargin) {
    std::string f = dir.write("r.ccd", ccd("TEMPER", "K", {{3600, "1"}, {7200, "2"}}));
    MorClimateCond c = tabulated("TEMPER", f, "EXTEND_DATA = no\n");
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // 0.00001 s outside the range is accepted and yields the end value; 0.0001 s, tested below, is
    // refused. The margin absorbs rounding in the time of the caller.
    c.calcCurrentValue(3600 - 0.00001);
    EXPECT_DOUBLE_EQ(c.currentValue, 1);
    c.calcCurrentValue(7200 + 0.00001);
    EXPECT_DOUBLE_EQ(c.currentValue, 2);
    // A mark that the data, running from 1 to 2, cannot produce. It shows whether a failing call
    // touches the value.
    c.currentValue = -1;
    // The message gives the time rounded, so 7200.0001 appears as 7200 and looks as if it were
    // inside the range; 3599.9999 likewise appears as 3600.
    auto chain = expectException([&] { c.calcCurrentValue(7200.0001); },
        "Time point 7200 out of range 3600..7200 of climatic data for climate condition condition 'X': ");
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].location, "[MorClimateCond::calcCurrentValue]");
    EXPECT_EQ(c.currentValue, -1);   // unchanged on error
    expectException([&] { c.calcCurrentValue(3599.9999); },
        "Time point 3600 out of range 3600..7200 of climatic data for climate condition condition 'X': ");
}

TEST_F(ClimateCondData, UnpreparedTabulatedConditionHasNoData) {
    MorClimateCond c = tabulated("TEMPER", "x.ccd");
    // Reading the entry stores just the file name, and the spline stays empty until the
    // preparation fills it. Evaluating too early raises an error instead of returning an old or
    // zero value.
    expectException([&] { c.calcCurrentValue(0); },
                    "Missing climatic data in linear spline for climatic condition 'X'.");
}

TEST_F(ClimateCondData, RelativeHumidityShiftIsClampedAtEvaluation) {
    std::string f = dir.write("rh.ccd", ccd("RELHUM", "---", {{0, "0.505"}, {3600, "0.9"}}));
    MorClimateCond c = tabulated("RELHUM", f, "SHIFTVALUE = -0.5 ---\n");
    c.prepareCalculation(MORVENA::PathPlaceholders());
    c.calcCurrentValue(0);
    // The clamp has a lower bound of 0.01: 0.505 - 0.5 = 0.005 is raised to it, while 0.9 - 0.5 =
    // 0.4 lies above it and stays.
    EXPECT_DOUBLE_EQ(c.currentValue, 0.01);     // 0.005 after the shift
    c.calcCurrentValue(3600);
    EXPECT_NEAR(c.currentValue, 0.4, 1e-12);
    // a shifted value below zero (set up directly) is clamped as well
    c.data.setValues(std::vector<double>{0, 10}, std::vector<double>{0.3 - 0.5, 0.5});
    // The new data take effect without another preparation. The value at 0 s is now 0.3 - 0.5 =
    // -0.2, which the clamp raises to 0.01.
    c.calcCurrentValue(0);
    EXPECT_DOUBLE_EQ(c.currentValue, 0.01);
    // without SHIFTVALUE nothing is clamped
    c.para[MorClimateCond::CP_SHIFTVALUE].clear();
    // Whether the clamp applies is decided at evaluation by the presence of SHIFTVALUE, so
    // clearing the parameter lets the raw -0.2 through.
    c.calcCurrentValue(0);
    EXPECT_DOUBLE_EQ(c.currentValue, -0.2);
}

TEST_F(ClimateCondData, RangeChecksAfterTheShift) {
    struct Case {
        std::string type, unit, value, shift;
        std::string error;     // empty: passes
    };
    const std::string NEG = "Climate data for condition 'X' has negative values, most likely due to a value shift. "
                            "Please check the shifting value you have entered! ";
    const std::string HIGH = "Climate data for condition 'X' exceeds 100% relative humidity, likely due to a value "
                             "shift. Please check the shifting value you have entered! ";
    // the value given lies at 1:00 of day 0
    auto COLD = [this](const std::string & celsius) {
        // The temperature is passed as text because the message prints it in C whatever the unit
        // of the file. Time 1:00 on day 0 is the second data point, at 3600 s.
        return "Climate data for condition 'X' (file '" + dir.file("v.ccd") + "') holds the temperature " + celsius +
               " C on day 0 at 1:00, below absolute zero (-273.15 C). Please check the climate data file and the "
               "shifting value!";
    };
    // Humidity has a small margin above 100%: 1.0000001 passes, 1.0000002 fails. The general lower
    // limit is inclusive: -1000000 passes, -1000000.5 fails. Temperatures have absolute zero as
    // their limit instead, tested after the shift: 0.2 K - 0.45 K = -0.25 K, reported as -273.4 C,
    // and -273 C - 1 K = -274 C.
    const std::vector<Case> cases = {
        {"RELHUM", "---", "0.5000002", "0.5 ---", HIGH},
        {"RELHUM", "---", "0.5000001", "0.5 ---", ""},
        // values below zero pass down to minus one million; a shifted
        // humidity is clamped when it is evaluated
        {"RELHUM", "---", "0.3", "-0.5 ---", ""},
        {"RELHUM", "---", "0.3", "-0.3 ---", ""},
        {"NORRAIN", "kg/m2s", "-5", "", ""},
        {"NORRAIN", "kg/m2s", "-1000000", "", ""},
        {"HORRAIN", "kg/m2s", "-2000000", "", NEG},
        {"NORRAIN", "kg/m2s", "-1000000.5", "", NEG},
        {"WINDVEL", "m/s", "1", "-2 m/s", ""},
        {"GASPRESS", "Pa", "-1", "", ""},
        {"VOCDENSG", "kg/m3", "1", "-3000000 kg/m3", NEG},
        {"CLOUDCOV", "---", "0.5", "-2000000 ---", NEG},
        {"VAPPRESS", "Pa", "-1000001", "", NEG},
        // temperatures down to absolute zero, in the file or after the shift
        {"TEMPER", "C", "-273.15", "", ""},
        {"TEMPER", "C", "-300", "", COLD("-300")},
        {"SKYTEMP", "K", "0.2", "-0.45 K", COLD("-273.4")},
        {"GRNDTEMP", "C", "-273", "-1 K", COLD("-274")},
        {"WINDDIR", "Deg", "-10", "", ""},
    };
    for (const Case & cs : cases) {
        SCOPED_TRACE(cs.type + " " + cs.value + " " + cs.shift);
        // In the humidity and temperature cases the first point, 0.5, stays within the limits even
        // after the shift (0.5 + 0.5 = 1, or 0.5 K - 0.45 K = 0.05 K), so the second point
        // decides. The file name is fixed because COLD quotes it.
        std::string f = dir.write("v.ccd", ccd(cs.type, cs.unit, {{0, "0.5"}, {3600, cs.value}}));
        // Without a shift the whole line is left out, since a keyword with no value is a reading
        // error.
        MorClimateCond c = tabulated(cs.type, f, cs.shift.empty() ? "" : "SHIFTVALUE = " + cs.shift + "\n");
        if (cs.error.empty()) {
            EXPECT_NO_THROW(c.prepareCalculation(MORVENA::PathPlaceholders()));
        }
        else {
            auto chain = expectException([&] { c.prepareCalculation(MORVENA::PathPlaceholders()); }, cs.error);
            EXPECT_EQ(chain.size(), 1u);
        }
    }
}

TEST_F(ClimateCondData, QuantityOfTheFileIsChecked) {
    // compatible quantities are accepted
    std::string temperFile = dir.write("t.ccd", ccd("TEMPER", "C", {{0, "1"}, {3600, "2"}}));
    // One file of outdoor temperatures serves conditions of both other temperature types; the
    // conditions differ from the file in their type but are compatible with it.
    for (const char * type : {"SKYTEMP", "GRNDTEMP"}) {
        MorClimateCond c = tabulated(type, temperFile);
        EXPECT_NO_THROW(c.prepareCalculation(MORVENA::PathPlaceholders())) << type;
    }
    std::string rainFile = dir.write("r.ccd", ccd("NORRAIN", "kg/m2s", {{0, "0"}, {3600, "0.001"}}));
    MorClimateCond rain = tabulated("HORRAIN", rainFile);
    EXPECT_NO_THROW(rain.prepareCalculation(MORVENA::PathPlaceholders()));

    // an incompatible quantity fails, chained under the summary
    handler.entries.clear();
    MorClimateCond rh = tabulated("RELHUM", temperFile);
    auto chain = expectException([&] { rh.prepareCalculation(MORVENA::PathPlaceholders()); },
                                 "Reading of climate data file failed!");
    ASSERT_EQ(chain.size(), 2u);
    // The cause stands first in the chain and the summary last, which is why expectException
    // compares the summary.
    EXPECT_EQ(chain[0].text, "Mismatch of condition type 'TEMPER' in CC file '" + temperFile
                             + " and condition type set in CC 'X'!");
    EXPECT_EQ(chain[0].location, "[MorClimateCond::prepareCalculation]  ");
    // the exception carries the cause: whoever reports it writes it, once
    EXPECT_TRUE(handler.ofType(ZBL::MSG_ERROR).empty());

    // an unknown quantity is a warning; the condition keeps its own type
    handler.entries.clear();
    std::string oddFile = dir.write("o.ccd", ccd("SOMETHING", "---", {{0, "0.5"}, {3600, "0.6"}}));
    MorClimateCond odd = tabulated("RELHUM", oddFile);
    // A known but incompatible quantity stops the preparation, as above; an unknown word only
    // warns and the data are used under the type of the condition.
    odd.prepareCalculation(MORVENA::PathPlaceholders());
    auto warnings = handler.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "Invalid or unknown condition type 'SOMETHING' in CC file '" + oddFile
                                + "! Assuming condition type set in CC 'X'!");
    EXPECT_EQ(odd.type, MorClimateCond::RELHUM);

    // the quantity of a damaged file (one word of a million characters) is
    // quoted by its beginning
    handler.entries.clear();
    std::string longFile = dir.write("long.ccd", ccd(std::string(1000000, 'Q'), "---", {{0, "0.5"}, {3600, "0.6"}}));
    MorClimateCond longOdd = tabulated("RELHUM", longFile);
    longOdd.prepareCalculation(MORVENA::PathPlaceholders());
    warnings = handler.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    // The quotation is cut after 200 characters and marked with "...", which keeps the message
    // short however long the word in the file is.
    EXPECT_EQ(warnings[0].text, "Invalid or unknown condition type '" + std::string(200, 'Q') + "...' in CC file '"
                                + longFile + "! Assuming condition type set in CC 'X'!");
}

TEST_F(ClimateCondData, UnreadableFilesFailWithTheReadersText) {
    struct Case { std::string file; std::string cause; };
    std::string noData = dir.write("empty.ccd", "TEMPER C\n");
    std::string badUnit = dir.write("unit.ccd", ccd("TEMPER", "Kelvin", {{0, "1"}}));
    std::string longUnit = dir.write("longunit.ccd", ccd("TEMPER", std::string(1000000, 'K'), {{0, "1"}}));
    std::string txt = dir.write("data.txt", "TEMPER C\n0 00:00:00 1\n");
    // The txt file has valid contents and is refused for its extension alone. The other cases fail
    // inside a file with the right extension or because it does not exist. The long unit is cut to
    // 200 characters, like the quantity in the test above.
    const std::vector<Case> cases = {
        {txt, "[read_climate_file]  File extension 'txt' not recognized (only CCD and CLI supported)"},
        {badUnit, "Unrecognized unit 'Kelvin' in climate file!"},
        {longUnit, "Unrecognized unit '" + std::string(200, 'K') + "...' in climate file!"},
        {noData, "No climate data in file."},
        {dir.str() + "/missing.ccd", "Could not open CCD file '" + dir.str() + "/missing.ccd'!"},
    };
    for (const Case & cs : cases) {
        SCOPED_TRACE(cs.file);
        handler.entries.clear();
        MorClimateCond c = tabulated("TEMPER", cs.file);
        std::string q;
        ZBL::Unit u;
        // Called directly, the reader throws an exception with one message that names the file.
        // The detailed cause is not in that exception; it arrives as a reported error and is
        // checked through the handler.
        auto chain = expectException([&] { c.readClimateData(c.filename, q, u); },
                                     "Error reading climate data file '" + cs.file + "'!");
        ASSERT_EQ(chain.size(), 1u);
        EXPECT_EQ(chain[0].location, "[MorClimateCond::readClimateData]  ");
        auto errors = handler.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, cs.cause);

        // through the preparation the error arrives chained under the
        // summary; of the messages only the reader's cause was written
        handler.entries.clear();
        chain = expectException([&] { c.prepareCalculation(MORVENA::PathPlaceholders()); },
                                "Reading of climate data file failed!");
        // The preparation adds its summary to the exception of the reader, which makes two
        // messages. The summary is not reported through the handler, so the count there stays at
        // one.
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_EQ(chain[0].text, "Error reading climate data file '" + cs.file + "'!");
        errors = handler.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, cs.cause);
    }
}

TEST_F(ClimateCondData, UpperCaseExtensionAndPlaceholderPaths) {
    dir.write("UP.CCD", ccd("TEMPER", "K", {{0, "5"}}));
    MorClimateCond c = tabulated("TEMPER", "$(CLIMATE_DIR)/UP.CCD");
    MORVENA::PathPlaceholders p;
    // The placeholder is resolved during the preparation, with the table passed to it. The same
    // entry can thus be used with another folder by passing another table.
    p.setPlaceholder(MORVENA::PathPlaceholders::CLIMATE, ZBL::Path(dir.str()));
    c.prepareCalculation(p);
    // A single data point is enough: beyond it the value is extended, so 5 also holds at 100 s.
    c.calcCurrentValue(100);
    EXPECT_DOUBLE_EQ(c.currentValue, 5);
    EXPECT_EQ(c.filename.str(), "$(CLIMATE_DIR)/UP.CCD");   // the stored name keeps its placeholder
}

TEST_F(ClimateCondData, RepeatedTimePointsAreMerged) {
    // equal consecutive time points are merged, so the spline is valid
    std::string f = dir.write("dup.ccd", ccd("TEMPER", "K", {{0, "1"}, {3600, "2"}, {3600, "2"}, {7200, "3"}}));
    MorClimateCond c = tabulated("TEMPER", f);
    c.prepareCalculation(MORVENA::PathPlaceholders());
    // The four lines leave the points 0, 3600 and 7200 s. The two merged lines also agree in their
    // value, 2.
    EXPECT_EQ(c.data.size(), 3u);
}
