// Output formats: reading, writing, validity, default value units.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/Exception.h"
#include "base/Unit.h"
#include "model/KeywordList.h"
#include "model/MorOutputFormat.h"
#include "test_OutputSupport.h"

using MORVENA::MorOutputFormat;
using outputs_test::RecordingHandler;

namespace {

// Renders the entry as it would stand in a project file, so that whole entries can be compared as
// text.
std::string written(const MorOutputFormat & f, unsigned int indent = 4) {
    std::ostringstream out;
    f.write(out, indent);
    return out.str();
}

/*! The keyword lines of a written entry, as the section reader hands them
    over: without the header line and the closing empty line. */
std::string entryBody(const std::string & text) {
    // The length leaves out one character at the end, the newline of the closing empty line. A
    // header line followed by "NAME = a", a newline and an empty line comes back as "NAME = a"
    // with its own newline.
    const std::size_t first = text.find('\n') + 1;
    return text.substr(first, text.size() - first - 1);
}

// An exception from read() passes through to the caller, so this suits only texts that are
// expected to be readable.
MorOutputFormat readFormat(const std::string & text) {
    MorOutputFormat f;
    f.read(text);
    return f;
}

} // namespace

TEST(OutputFormatTest, ReadsAndWritesTheProjectFileEntry) {
    RecordingHandler rec;
    MorOutputFormat f = readFormat("NAME = rh\nTYPE = FIELD\nFIELD_TYPE = RELHUM\nSPACE_TYPE = MEAN\n"
                                   "TIME_TYPE = NONE\nTIME_UNIT = h\nVALUE_UNIT = %\n");
    EXPECT_TRUE(f.isValid());
    EXPECT_EQ(MorOutputFormat::F_RELHUM, f.quantity);
    EXPECT_EQ(MorOutputFormat::ST_MEAN, f.spaceType);
    EXPECT_EQ(MorOutputFormat::TT_NONE, f.timeType);
    // Precision, width, number format and the binary flag were not in the text that was read. The
    // writer still puts them out with their defaults 9, 12, DEFAULT and no.
    EXPECT_EQ(
        "    [OUTPUT_FORMAT]\n"
        "      NAME                     = rh\n"
        "      TYPE                     = FIELD\n"
        "      FIELD_TYPE               = RELHUM\n"
        "      SPACE_TYPE               = MEAN\n"
        "      TIME_TYPE                = NONE\n"
        "      TIME_UNIT                = h\n"
        "      VALUE_UNIT               = %\n"
        "      PRECISION                = 9\n"
        "      WIDTH                    = 12\n"
        "      FORMAT                   = DEFAULT\n"
        "      BINARY                   = no\n"
        "\n",
        written(f));
    // Checked after writing, so neither the reader nor the writer may report anything for a
    // complete format.
    EXPECT_TRUE(rec.entries.empty());
}

TEST(OutputFormatTest, AllSettingsRoundTrip) {
    MorOutputFormat f("flux", MorOutputFormat::FLUX, MorOutputFormat::FX_VAPDIFF, MorOutputFormat::ST_INTEGRAL,
                      MorOutputFormat::TT_INTEGRAL);
    // The values set here differ from the defaults, so a keyword lost on the way would show up.
    // The negative precision must keep its sign.
    f.valueUnit = ZBL::Unit("kg/m2s");
    f.precision = -3;
    f.width = 20;
    f.numberFormat = MorOutputFormat::NF_SCIENTIFIC;
    f.binary = true;
    std::string text = written(f, 0);
    MorOutputFormat g = readFormat(entryBody(text));
    // Comparing the text written again covers all written keywords at once, and the checks below
    // look at the members themselves.
    EXPECT_EQ(text, written(g, 0));
    EXPECT_EQ(-3, g.precision);
    EXPECT_EQ(MorOutputFormat::NF_SCIENTIFIC, g.numberFormat);
    EXPECT_TRUE(g.binary);
    // The time unit was not assigned above. It is the day set by the constructor, carried through
    // the text.
    EXPECT_EQ("d", g.timeUnit.name());
}

TEST(OutputFormatTest, FailuresReportTheCauseAndThrowOneSummary) {
    struct Case {
        const char * text;
        std::vector<std::string> reported;  // error messages of level -1, in order
    };
    // A conversion failure gives two messages, first the cause and then the keyword it belongs to.
    // A missing value or a line without a keyword fails before any conversion and gives one.
    // HEATFLUX is a valid quantity for fluxes, but FIELD_TYPE looks only into the field table.
    const Case cases[] = {
        {"TYPE = field\n",
         {"Cannot determine enumeration value for enumeration type 'MorOutputFormat::type_t' and keyword 'field'.",
          "Error reading output format type!"}},
        {"FIELD_TYPE = HEATFLUX\n",
         {"Cannot determine enumeration value for enumeration type 'MorOutputFormat::field_t' and keyword "
          "'HEATFLUX'.",
          "Invalid parameter value 'HEATFLUX' for keyword 'FIELD_TYPE'!"}},
        {"PRECISION = abc\n",
         {"Could not convert 'abc' into value.", "Invalid parameter value 'abc' for keyword 'PRECISION'!"}},
        {"VALUE_UNIT = furlong\n",
         {"Unit 'furlong' not found.", "Invalid parameter value 'furlong' for keyword 'VALUE_UNIT'!"}},
        {"NAME =\n", {"Missing value for keyword 'NAME'!"}},
        {"NAME = a\nfoo\n", {"Expected keyword, got 'foo'!"}},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.text);
        RecordingHandler rec;
        MorOutputFormat f;
        try {
            f.read(c.text);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Error reading output format data!", ex.what());
            EXPECT_STREQ("[MorOutputFormat::read]", ex.location());
            EXPECT_EQ(1u, ex.messages().size());
        }
        // Comparing the complete list checks the order as well, and fails when an extra message
        // appears.
        std::vector<std::string> errors;
        for (const auto & e : rec.entries) {
            EXPECT_EQ(ZBL::MSG_ERROR, e.type);
            EXPECT_EQ(-1, e.level);
            EXPECT_EQ("[MorOutputFormat::read]", e.functionId);
            errors.push_back(e.text);
        }
        EXPECT_EQ(c.reported, errors);
    }
}

TEST(OutputFormatTest, LinesBeforeAFailureTakeEffect) {
    MorOutputFormat f;
    // Lines are applied one after another and nothing is rolled back. WIDTH stops the read, so
    // PRECISION stays at 4 and the 5 behind it is not reached. After a failure the object is
    // partly filled, and callers should not go on using it as if it were complete.
    EXPECT_THROW(f.read("NAME = keep\nPRECISION = 4\nWIDTH = x\nPRECISION = 5\n"), ZBL::Exception);
    EXPECT_EQ("keep", f.name);
    EXPECT_EQ(4, f.precision);
}

TEST(OutputFormatTest, WarningsDoNotStopReading) {
    RecordingHandler rec;
    // Four inputs that do not stop the read: an unknown number format falls back to the default,
    // Yes does not switch binary on, the lower case keyword is skipped, and of "3 digits" the
    // leading number is taken.
    MorOutputFormat f = readFormat("FORMAT = fixed\nBINARY = Yes\nname = x\nPRECISION = 3 digits\n");
    EXPECT_EQ(MorOutputFormat::NF_DEFAULT, f.numberFormat);
    EXPECT_FALSE(f.binary);
    EXPECT_TRUE(f.name.empty());
    EXPECT_EQ(3, f.precision);
    const auto * w = rec.find("Invalid number format 'fixed', using default format!\n");
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(ZBL::MSG_WARNING, w->type);
    EXPECT_EQ(-1, w->level);
    const auto * k = rec.find("Invalid or deprecated keyword 'name' in this section!");
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(ZBL::MSG_WARNING, k->type);
    // The two warnings differ in level: -1 for the replaced number format, 3 for the unknown
    // keyword. A handler that filters by level may therefore show one without the other.
    EXPECT_EQ(3, k->level);
}

TEST(OutputFormatTest, TheTypeDecidesWhatTheQuantityMeans) {
    // The quantity is stored as a bare index. TEMPER sets it to 0, and when TYPE then turns out to
    // be FLUX, the same 0 stands for HEATFLUX. The order of the keywords is free, so the reader
    // does not reject the mismatch.
    MorOutputFormat f = readFormat("NAME = q\nFIELD_TYPE = TEMPER\nTYPE = FLUX\nSPACE_TYPE = SINGLE\n"
                                   "TIME_TYPE = NONE\n");
    EXPECT_EQ(0, f.quantity);
    EXPECT_NE(std::string::npos, written(f).find("      FLUX_TYPE                = HEATFLUX\n"));
    EXPECT_EQ(std::string::npos, written(f).find("FIELD_TYPE"));
}

TEST(OutputFormatTest, ConstructorSetsDaysAsTimeUnit) {
    MorOutputFormat f("", 0, 0, 0, 0);
    // The name is not part of the validity check: an unnamed format with four settings in range is
    // valid.
    EXPECT_TRUE(f.isValid());
    const std::string text = written(f);
    EXPECT_NE(std::string::npos, text.find("      TIME_UNIT                = d\n"));
    EXPECT_NE(std::string::npos, text.find("      VALUE_UNIT               = undefined\n"));
    // an unnamed format has no NAME line: an empty value would not read back
    EXPECT_EQ(std::string::npos, text.find("NAME"));
    MorOutputFormat g = readFormat(entryBody(text));
    EXPECT_TRUE(g.isValid());
    // The word undefined is a unit name that the reader accepts, so a format without a chosen
    // value unit survives saving.
    EXPECT_EQ("undefined", g.valueUnit.name());
}

TEST(OutputFormatTest, ValidityNeedsAllFourSettings) {
    struct Case { int type, quantity, space, time; bool valid; };
    // The upper limit of the quantity depends on the type: fields end at 47 and fluxes at 15, so
    // 48 and 16 are the first values refused. Space and time type run from 0 to 2.
    const Case cases[] = {
        {0, 0, 0, 0, true},   {0, 47, 2, 2, true},  {0, 48, 0, 0, false}, {1, 15, 1, 1, true},
        {1, 16, 0, 0, false}, {1, -1, 0, 0, false}, {2, 0, 0, 0, false},  {0, 0, 3, 0, false},
        {0, 0, 0, 3, false},  {-1, 0, 0, 0, false},
    };
    for (const Case & c : cases) {
        MorOutputFormat f("n", c.type, c.quantity, c.space, c.time);
        EXPECT_EQ(c.valid, f.isValid()) << c.type << ' ' << c.quantity << ' ' << c.space << ' ' << c.time;
    }
    // A format made without arguments starts out invalid, in contrast to one built with zeros.
    EXPECT_FALSE(MorOutputFormat().isValid());
}

TEST(OutputFormatTest, DeprecatedIceQuantityIsKeptWithoutItsQuantity) {
    RecordingHandler rec;
    MorOutputFormat f = readFormat("NAME = ice\nTYPE = FIELD\nFIELD_TYPE = ICEPROB\nSPACE_TYPE = SINGLE\n"
                                   "TIME_TYPE = NONE\n");
    const auto * w = rec.find("Deprecated keyword 'FIELD_TYPE = ICEPROB' found");
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(ZBL::MSG_WARNING, w->type);
    EXPECT_EQ(-1, w->level);
    // The index 48 lies just past the last valid field quantity, so the entry keeps its name and
    // type but fails the validity check.
    EXPECT_EQ(48, f.quantity);
    EXPECT_FALSE(f.isValid());

    // written with what it holds, so that output files still find it; the
    // writer warns that it cannot be used
    rec.entries.clear();
    // The recorded messages were cleared before this call, so the warning found below can only
    // come from the writer.
    const std::string text = written(f);
    EXPECT_NE(std::string::npos, text.find("      NAME                     = ice\n"));
    EXPECT_NE(std::string::npos, text.find("      TYPE                     = FIELD\n"));
    EXPECT_EQ(std::string::npos, text.find("FIELD_TYPE"));
    EXPECT_NE(nullptr, rec.find("Output format 'ice' is incomplete and cannot be used in a calculation."));
}

TEST(OutputFormatTest, IncompleteFormatRoundTrips) {
    MorOutputFormat f = readFormat("NAME = half\nTYPE = FLUX\nFLUX_TYPE = WATFLUX\nTIME_UNIT = h\n");
    EXPECT_FALSE(f.isValid());
    std::string text = written(f, 0);
    MorOutputFormat g = readFormat(entryBody(text));
    EXPECT_EQ(text, written(g, 0));
    EXPECT_EQ(MorOutputFormat::FX_WATFLUX, g.quantity);
    // The enumerator counts NUM_ST and NUM_TT double as the mark for a setting that was not given.
    // They lie one past the last valid value, which is why isValid() refuses them, and they must
    // survive the round trip instead of turning into 0, a real setting.
    EXPECT_EQ(MorOutputFormat::NUM_ST, g.spaceType);
    EXPECT_EQ(MorOutputFormat::NUM_TT, g.timeType);
}

TEST(OutputFormatTest, DefaultValueUnitsAreUnitsOfTheUnitList) {
    // The unit constructor throws for a name it does not know, so a misspelt entry in either table
    // fails here with its index.
    for (int q = 0; q < MorOutputFormat::NUM_F; ++q)
        EXPECT_NO_THROW(ZBL::Unit(MorOutputFormat::DEFAULT_FIELD_UNITS[q])) << q;
    for (int q = 0; q < MorOutputFormat::NUM_FX; ++q)
        EXPECT_NO_THROW(ZBL::Unit(MorOutputFormat::DEFAULT_FLUX_UNITS[q])) << q;
    EXPECT_STREQ("J/m3s", MorOutputFormat::DEFAULT_FIELD_UNITS[MorOutputFormat::F_HEATSOURCE]);
    EXPECT_STREQ("m3/m2s", MorOutputFormat::DEFAULT_FIELD_UNITS[MorOutputFormat::F_CONVECTIVE_AIR_FLOW]);
    EXPECT_STREQ("mg/m2s", MorOutputFormat::DEFAULT_FLUX_UNITS[MorOutputFormat::FX_VOCFLUX]);
    EXPECT_STREQ("W", MorOutputFormat("", 0, MorOutputFormat::F_HP_HEAT_FLUX, 0, 0).defaultValueUnit());
    // Without a valid type and quantity there is no table entry to return, so callers must check
    // for null before using the text.
    EXPECT_EQ(nullptr, MorOutputFormat().defaultValueUnit());
}

TEST(OutputFormatTest, EnumerationsMatchTheKeywordList) {
    // the enumerators are used as indices into the keyword tables
    EXPECT_STREQ("DEW_POINT", KeywordList::Keyword("MorOutputFormat::field_t", MorOutputFormat::F_DEW_POINT));
    EXPECT_STREQ("FREEZE_THAW", KeywordList::Keyword("MorOutputFormat::field_t", MorOutputFormat::F_FREEZE_THAW));
    // The highest keyword index must be one less than the number of enumerators. Adding a quantity
    // to the enumeration but not to the keyword list, or the other way round, breaks this check,
    // and an insertion in the middle of one of them shifts the names tested above.
    EXPECT_EQ(MorOutputFormat::NUM_F - 1, KeywordList::MaxIndex("MorOutputFormat::field_t"));
    EXPECT_STREQ("WATENTH", KeywordList::Keyword("MorOutputFormat::flux_t", MorOutputFormat::FX_WATENTH));
    EXPECT_EQ(MorOutputFormat::NUM_FX - 1, KeywordList::MaxIndex("MorOutputFormat::flux_t"));
    EXPECT_STREQ("INTEGRAL", KeywordList::Keyword("MorOutputFormat::space_type_t", MorOutputFormat::ST_INTEGRAL));
    EXPECT_STREQ("MEAN", KeywordList::Keyword("MorOutputFormat::time_type_t", MorOutputFormat::TT_MEAN));
}
