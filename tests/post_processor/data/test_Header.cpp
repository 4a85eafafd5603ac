// The data-set header: parameters, version-4 heads, units and its binary
// form (round trips and older versions).

#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/data/SizedString.h"
#include "tests/support/TempFolder.h"

namespace {

// Returns the text even when write reports failure, so a test can look at what came out before it
// stopped. The verdict of write is handed out through result when the caller passes a pointer.
std::string written(const DimHeader & h, bool * result = nullptr) {
    std::ostringstream out;
    const bool r = h.write(out);
    if (result != nullptr)
        *result = r;
    return out.str();
}

// The returned string holds zero bytes as well as text, so it has to be compared and cut by its
// size, not as a C string.
std::string serialized(const DimHeader & h) {
    std::ostringstream out;
    h.serialize(out);
    return out.str();
}

// Eleven lines in the order the reader expects, with a line break at the end so that data rows or
// approximation lines can be appended directly. The line counts expected below (11, 13 and 15) and
// the replacement of "[h]" depend on this text.
const char * const TIME_SERIES_HEAD =
    "FileType=  OUTPUT\n"
    "Project=  wall\n"
    "Dimension=  2D\n"
    "Presentation=  TIME\n"
    "DataType=  SCALAR\n"
    "CutMode=  NONE\n"
    "TimeMode=  NONE\n"
    "TimeFormat=  s\n"
    "IntgMode=  NONE\n"
    "XTitle=  Time in [h]\n"
    "YTitle=  Temperature in [C]\n";

} // namespace

TEST(DimHeader, NewHeaderWritesTheLinesOfItsKind) {
    const DimHeader h(1, 0);
    bool ok = false;
    // Parameters without a value still get their line: keyword, "=" and two blanks. Such a head
    // counts as completely written.
    EXPECT_EQ("FileType=  \nProject=  \nDimension=  \nPresentation=  \nDataType=  \nCutMode=  \nTimeMode=  \n"
              "TimeFormat=  \nIntgMode=  \nXTitle=  \nYTitle=  \n", written(h, &ok));
    EXPECT_TRUE(ok);

    // A profile head without geometry lines stops after ZTitle.
    DimHeader p(2, 0);
    // ok is still true from the time series above, so the false that follows comes from this call.
    const std::string text = written(p, &ok);
    EXPECT_FALSE(ok);
    // "ZTitle=  " and the line break are 10 characters, so the comparison covers exactly the last
    // line.
    EXPECT_EQ("ZTitle=  \n", text.substr(text.size() - 10));

    DimHeader a(5, 0);
    a.setParameter(DimHeader::APPROXIMATION_KIND, "LinReg", false);
    a.setParameter(DimHeader::APPRO_NUM_PARAM, "2", false);
    a.setApproximationParameters({{"a=", 2.0}, {"b=", 3.0}});
    const std::string approx = written(a);
    // Two blanks follow "Appro_Parameter=" because the stored entry begins with a blank of its own
    // (" a= 2") and the writer adds another. The kind and the count have no such blank and show
    // just one.
    EXPECT_NE(std::string::npos, approx.find("ApproximationKind= LinReg\nAppro_NumParam= 2\n"
                                             "Appro_Parameter=  a= 2\nAppro_Parameter=  b= 3\n"));
}

TEST(DimHeader, Parameters) {
    DimHeader h;
    // Parameter numbers run from 1 to 21; the neighbours 0 and 22 are refused without an
    // exception.
    EXPECT_FALSE(h.setParameter(0, "x", false));
    EXPECT_FALSE(h.setParameter(22, "x", false));
    EXPECT_FALSE(h.isSet(22));
    // Parameter 21 is kept twice: as the text given, here with its leading blank, and as the
    // number parsed from it.
    EXPECT_TRUE(h.setParameter(21, " 3", false));
    EXPECT_EQ(" 3", h.value(21));
    EXPECT_EQ(3, h.approximationParameterCount());
    // A false result does not mean that nothing changed. The text becomes "abc", while the parsed
    // count keeps its last good value, 3.
    EXPECT_FALSE(h.setParameter(21, "abc", false));
    EXPECT_EQ("abc", h.value(21));
    EXPECT_EQ(3, h.approximationParameterCount());

    // The result is the number of the parameter whose keyword was recognised, 11 for YTitle, and 0
    // for an unknown keyword. The quantity is the part of the title before " in [".
    EXPECT_EQ(11, h.setParameterFromLine("YTitle= Temperature in [C]"));
    EXPECT_EQ("Temperature in [C]", h.value(11));
    EXPECT_EQ("Temperature", h.quantity());
    EXPECT_EQ(0, h.setParameterFromLine("Unknown= x"));
    // Here the caller fixes the number and the keyword has to match it, so the misspelt line is
    // refused. Unlike setParameter, the line form strips the blanks around the value.
    EXPECT_FALSE(h.setParameterLine(2, "Projekt= x"));
    EXPECT_TRUE(h.setParameterLine(2, "Project=  wall "));
    EXPECT_EQ("wall", h.value(2));

    DimHeader other;
    other.setParameter(2, "roof", false);
    EXPECT_TRUE(h.copyParameter(other, 2, 2));
    EXPECT_EQ("roof", h.value(2));
    EXPECT_FALSE(h.copyParameter(other, 3, 2));
    EXPECT_TRUE(h.clearParameter(2));
    EXPECT_FALSE(h.isSet(2));
    // The same call succeeded before the clear and other has not changed since. The copy therefore
    // depends on parameter 2 being set in h itself: it replaces a value but does not bring back a
    // cleared one.
    EXPECT_FALSE(h.copyParameter(other, 2, 2));

    int model = -1;
    EXPECT_FALSE(h.approximationModel(model));
    // The model name is found anywhere inside the text, so "QuadReg" gives model 2 despite the
    // letters around it.
    h.setParameter(DimHeader::APPROXIMATION_KIND, "xxQuadRegyy", false);
    EXPECT_TRUE(h.approximationModel(model));
    EXPECT_EQ(2, model);
}

TEST(DimHeader, ApproximationParameterEntries) {
    DimHeader h(5, 0);
    ApproximationParameterList list;
    EXPECT_FALSE(h.approximationParameters(list));
    h.setApproximationParameters({{"a=", 2.5}, {"b=", -1.0}});
    // Setting the list also updates the count, without a separate call for parameter 21.
    EXPECT_EQ(2, h.approximationParameterCount());
    EXPECT_EQ(" a= 2.5", h.approximationEntries()[0]);
    ASSERT_TRUE(h.approximationParameters(list));
    ASSERT_EQ(2u, list.size());
    // the name keeps its "=": the list read back is the list written
    EXPECT_EQ("a=", list[0].name);
    EXPECT_EQ(2.5, list[0].value);
    EXPECT_EQ("b=", list[1].name);
    EXPECT_EQ(-1.0, list[1].value);
    // Writing back the list just read must not double the "=" or the leading blank, or entries
    // would grow with each round.
    h.setApproximationParameters(list);
    EXPECT_EQ(" a= 2.5", h.approximationEntries()[0]);
    // a name without "=" gets it, so that the entry reads back
    h.setApproximationParameters({{"Step size", 3.0}});
    // The name contains a blank, so reading back has to split the entry at "=", not at the first
    // blank.
    EXPECT_EQ(" Step size= 3", h.approximationEntries()[0]);
    ASSERT_TRUE(h.approximationParameters(list));
    EXPECT_EQ("Step size=", list[0].name);
    EXPECT_EQ(3.0, list[0].value);
}

TEST(DimHeader, ReadsVersion4Heads) {
    struct Case {
        const char * name;
        std::string text;
        int lines;
        int kind;
    };
    const std::string profileBase = std::string("FileType=  OUTPUT\nProject=  p\nDimension=  3D\nPresentation=  X\n"
        "DataType=  SCALAR\nCutMode=  NONE\nTimeMode=  NONE\nTimeFormat=  s\nIntgMode=  NONE\nDatFormat=  RECTANGLES\n");
    const std::string field = std::string("FileType=  OUTPUT\nProject=  p\nDimension=  4D\nPresentation=  X\n"
        "DataType=  VECTOR\nCutMode=  NONE\nTimeMode=  NONE\nTimeFormat=  s\nIntgMode=  NONE\nDatFormat=  TRIPLETS\n"
        "TTitle=  Time in [h]\nXTitle=  x in [m]\nYTitle=  y in [m]\nZTitle=  Flux in [kg/m2s]\n"
        "XGeometry=  a\nXRange=  b\nYGeometry=  c\nYRange=  d\n");
    // lines is the expected result of readQ4, comment lines included: 2 + 11 = 13 in the second
    // row. A kind of 0 stands for a head without a recognised output type. In the profile without
    // geometry the expected 14 is one more than the 13 head lines of its text. Rows 2 and 3 are
    // used again by index after the loop, so a row inserted before them would shift those checks.
    const Case cases[] = {
        {"time series", std::string(TIME_SERIES_HEAD) + "0 20\n3600 21\n", 11, 1},
        {"comments first", "; made by hand\n; second\n" + std::string(TIME_SERIES_HEAD) + "0 20\n", 13, 1},
        {"approximation", std::string(TIME_SERIES_HEAD) + "ApproximationKind= LinReg\nAppro_NumParam= 2\n"
                          "Appro_Parameter= a= 1\nAppro_Parameter= b= 2\n0 1\n", 15, 5},
        {"profile", profileBase + "XTitle=  Time in [h]\nYTitle=  x in [m]\nZTitle=  Relative humidity in [%]\n"
                    "XGeometry=  g\nXRange=  r\n", 15, 2},
        {"profile without geometry", profileBase + "XTitle=  Time in [h]\nYTitle=  x in [m]\n"
                    "ZTitle=  Moisture in [kg/m3]\n0 1 2\n", 14, 0},
        {"vector field", field, 18, 6},
        {"wrong order", "FileType=  OUTPUT\nDimension=  2D\n", 0, 0},
        {"no head", "1 2\n3 4\n", 0, 0},
    };
    for (const Case & c : cases) {
        std::istringstream in(c.text);
        DimHeader h;
        const int lines = h.readQ4(in, "file.dat");
        EXPECT_EQ(c.lines, lines) << c.name;
        // The kind is compared just for heads that were accepted; a result of 0 lines makes no
        // promise about it.
        if (lines > 0) {
            EXPECT_EQ(c.kind, h.outputType()) << c.name;
        }
        // The flag tells which reader was used, not whether it succeeded: it is set for the
        // refused texts too.
        EXPECT_TRUE(h.readFromQ4File()) << c.name;
    }

    // A time series leaves its first data line in the stream.
    std::istringstream in(std::string(TIME_SERIES_HEAD) + "0 20\n");
    DimHeader h;
    ASSERT_EQ(11, h.readQ4(in, "file.dat"));
    std::string next;
    std::getline(in, next);
    // Kinds 1 and 5 share their first eleven lines, so the reader has to look at what follows to
    // tell them apart. That look must not use up the data line, or the first value of the series
    // would be lost.
    EXPECT_EQ("0 20", next);
    EXPECT_EQ("h", h.xUnit().name());
    EXPECT_EQ("C", h.valueUnit().name());
    EXPECT_EQ("K", h.valueBaseUnit().name());
    EXPECT_EQ("C", h.valueUnitAsRead().name());
    EXPECT_EQ("Temperature", h.quantity());
    EXPECT_EQ("file.dat", h.fileName().str());

    // The approximation parameters are kept.
    std::istringstream ai(cases[2].text);
    DimHeader ah;
    ah.readQ4(ai, "a.dat");
    ASSERT_EQ(2u, ah.approximationEntries().size());
    // An entry read from a file has no leading blank, unlike one made by
    // setApproximationParameters.
    EXPECT_EQ("a= 1", ah.approximationEntries()[0]);

    // A profile names its geometry direction; a copy does not.
    std::istringstream pi(cases[3].text);
    DimHeader ph;
    ph.readQ4(pi, "p.dat");
    EXPECT_EQ(1, ph.geometryDirection());
    // The quantity of a profile comes from ZTitle, whereas a time series takes it from YTitle.
    EXPECT_EQ("Relative humidity", ph.quantity());
    EXPECT_EQ(0, DimHeader(ph).geometryDirection());
}

TEST(DimHeader, UnitsFromTitles) {
    std::string text = TIME_SERIES_HEAD;
    // Length 3 covers "[h]" exactly. The unit is spelt "s05" in the title and gets the name
    // "sqrt(s)".
    text.replace(text.find("[h]"), 3, "[s05]");
    std::istringstream in(text);
    DimHeader h;
    ASSERT_GT(h.readQ4(in, "f.dat"), 0);
    EXPECT_EQ("sqrt(s)", h.xUnit().name());

    DimHeader u(1, 0);
    u.setParameter(DimHeader::X_TITLE, "Time in [d]", false);
    u.setParameter(DimHeader::Y_TITLE, "Moisture in [furlong]", false);
    // One unknown unit makes the whole call return false, yet the x unit is still taken over and
    // the value unit becomes "undefined". A later call with a known unit succeeds, so the failure
    // leaves nothing behind.
    EXPECT_FALSE(u.unitsFromParameters());
    EXPECT_EQ("d", u.xUnit().name());
    EXPECT_EQ("undefined", u.valueUnit().name());
    u.setParameter(DimHeader::Y_TITLE, "Moisture in [kg/m3]", false);
    EXPECT_TRUE(u.unitsFromParameters());
    EXPECT_EQ("kg/m3", u.valueUnitAsRead().name());
}

TEST(DimHeader, BinaryRoundTrip) {
    std::istringstream in(std::string(TIME_SERIES_HEAD) + "ApproximationKind= QuadReg\nAppro_NumParam= 3\n"
                          "Appro_Parameter= a= 1\nAppro_Parameter= b= 2\nAppro_Parameter= c= 3\n");
    DimHeader h;
    ASSERT_GT(h.readQ4(in, "/data/run/q.dat"), 0);
    // The two escapes are one UTF-8 letter, which makes the text longer in bytes than in letters.
    // The second escape ends at "l" because that is not a hexadecimal digit.
    h.setParameter(DimHeader::PROJECT, "w\xc3\xa4ll", false);

    const std::string bytes = serialized(h);
    DimHeader r(5, 0);
    std::istringstream bin(bytes);
    r.deserialize(bin, 320);
    // Reading has to stop exactly at the end of the form, so that data stored behind a header
    // would be found at the right place. A failed stream would give -1 here.
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), static_cast<std::int64_t>(bin.tellg()));
    // Comparing the bytes of a second serialization also covers stored fields that have no check
    // of their own below.
    EXPECT_EQ(bytes, serialized(r));
    EXPECT_EQ(5, r.outputType());
    // For the repeated parameter, value gives the last entry, here the third of three.
    EXPECT_EQ("c= 3", r.value(DimHeader::APPRO_PARAMETER));
    EXPECT_EQ("Temperature", r.quantity());
    EXPECT_EQ("C", r.valueUnit().name());
    EXPECT_EQ("K", r.valueBaseUnit().name());
    EXPECT_TRUE(r.hasFileTime());
    EXPECT_TRUE(r.readFromQ4File());
    EXPECT_EQ(written(h), written(r));
}

TEST(DimHeader, BinaryErrors) {
    DimHeader h(5, 0);
    h.setParameter(DimHeader::APPROXIMATION_KIND, "SorptionT2M3", false);
    // Neither setParameter nor serialize objects to a count of 8; the limit is applied when the
    // form is read.
    h.setParameter(DimHeader::APPRO_NUM_PARAM, "8", false);
    const std::string bytes = serialized(h);
    DimHeader r(1, 0);
    r.setParameter(DimHeader::PROJECT, "kept", false);
    std::istringstream in(bytes);
    try {
        r.deserialize(in, 320);
        // Reached when nothing was thrown. FAIL records the failure and returns from the test, so
        // the handler below does not see it.
        FAIL();
    }
    catch (DimHeader::ReadError & e) {
        EXPECT_STREQ("Too many approximation parameters", e.what());
    }
    // A failed read must leave the target as it was, both parameters and kind, so no value may be
    // taken over before the whole form has proved readable.
    EXPECT_EQ("kept", r.value(DimHeader::PROJECT));
    EXPECT_EQ(1, r.outputType());

    // Every truncation of a valid form is refused, and the header stays.
    const std::string good = serialized(DimHeader(1, 0));
    // n runs from the empty stream to one byte short of the full form. The same r is used
    // throughout, so each failure has to leave it intact for the next round.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::istringstream cut(good.substr(0, n));
        EXPECT_ANY_THROW(r.deserialize(cut, 320)) << n;
        EXPECT_EQ("kept", r.value(DimHeader::PROJECT)) << n;
    }

    // The explicit length 4 is needed because the constructor would otherwise stop at the first
    // zero byte.
    std::istringstream unit(std::string("\x01\x00\x00\x00", 4));
    ZBL::Unit u;
    try {
        TUnit::Read(u, unit, 4);
        FAIL();
    }
    catch (std::runtime_error & e) {
        EXPECT_STREQ("[TUnit::Read] wrong unit version!", e.what());
    }
    // Four bytes of 0xff are -1 as a signed 32-bit number, which has to be refused before it can
    // serve as a unit index.
    std::istringstream negative(std::string("\xff\xff\xff\xff", 4));
    EXPECT_THROW(TUnit::Read(u, negative, 2), DimHeader::ReadError);
}

namespace {

/*! Hand-made header bodies of older versions: the parameters 1 to 18 (and
    19, 21 from version 2 on), with terminated texts. */
std::string olderParameters(int version, int kind) {
    std::ostringstream out;
    for (int i = 1; i <= 21; ++i) {
        if (i == 20 || (version <= 1 && (i == 19 || i == 21)))
            continue;
        // Each record is a flag byte, the keyword and the value. The first eleven parameters are
        // marked as set; the later ones still carry keyword and empty text, so the reader has to
        // pass over them.
        binary_buffer::writeByte(out, i <= 11 ? 1 : 0);
        writeSizedString(out, DimHeader::keyword(i), true);
        writeSizedString(out, i == 2 ? "old project" : "", true);
    }
    char eight[8] = {};
    out.write(eight, 8);                    // the former time stamp
    binary_buffer::writeByte(out, static_cast<unsigned char>(kind));
    return out.str();
}

} // namespace

TEST(DimHeader, ReadsOlderBinaryVersions) {
    // Version 0 (a buffer below 320 stores no header version).
    {
        // Nothing stands before the parameters and nothing follows the kind byte, so the reader
        // must not look for units here.
        std::istringstream in(olderParameters(0, 1));
        DimHeader h(1, 0);
        h.deserialize(in, 300);
        EXPECT_EQ("old project", h.value(2));
        // The form does contain the eight bytes of the former time stamp, but they do not count as
        // a file time.
        EXPECT_FALSE(h.hasFileTime());
        EXPECT_EQ(1, h.outputType());
        EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(olderParameters(0, 1).size()));
    }
    // Version 3 with the unit indices of its shorter unit list.
    const unsigned int m = ZBL::Unit("m").id(), s = ZBL::Unit("s").id(), kelvin = ZBL::Unit("K").id();
    // Version 3 stores each id less 2. The ids are unsigned, so a value below 2 would wrap in the
    // subtraction further down.
    ASSERT_GE(kelvin, 2u);
    {
        std::ostringstream out;
        binary_buffer::writeInt32(out, 3);
        out << olderParameters(3, 1);
        // The units take eight 32-bit numbers, the x unit first, and are followed by four doubles
        // of 1.0, the values that mark the block as genuine version 3.
        for (int k = 0; k < 8; ++k)
            binary_buffer::writeInt32(out, static_cast<std::int32_t>((k == 0 ? s : kelvin) - 2));
        for (int k = 0; k < 4; ++k)
            binary_buffer::writeDouble(out, 1.0);
        std::istringstream in(out.str());
        DimHeader h;
        h.deserialize(in, 320);
        EXPECT_EQ("s", h.xUnit().name());
        EXPECT_EQ("K", h.valueUnit().name());
        EXPECT_FALSE(h.readFromQ4File());
        EXPECT_EQ(static_cast<std::streamoff>(out.str().size()), in.tellg());
    }
    // A version-3 number on a form of version 5: its doubles are not 1.0
    // when read as version 3, so the units are read again as version 5.
    {
        std::ostringstream out;
        binary_buffer::writeInt32(out, 3);
        out << olderParameters(3, 1);
        // Version 5 stores the ids themselves in one byte each, without taking off 2. Read as
        // version 3, the eight 32-bit units would swallow 32 bytes: these 8 and three of the
        // doubles (24). Just one 1.0 is then left, and the other three doubles would have to come
        // from the bytes behind it.
        for (int k = 0; k < 8; ++k)
            binary_buffer::writeByte(out, static_cast<unsigned char>(k == 0 ? s : m));
        for (int k = 0; k < 4; ++k)
            binary_buffer::writeDouble(out, 1.0);
        for (int k = 0; k < 3; ++k)
            writeSizedString(out, "", true);
        binary_buffer::writeByte(out, 0);
        binary_buffer::writeByte(out, 1);
        std::istringstream in(out.str());
        DimHeader h;
        h.deserialize(in, 320);
        EXPECT_EQ("s", h.xUnit().name());
        EXPECT_EQ("m", h.tUnitAsRead().name());
        // After the second attempt the position must again be the end of the form, which requires
        // going back to the start of the units first.
        EXPECT_EQ(static_cast<std::streamoff>(out.str().size()), in.tellg());
    }
}

TEST(DimHeader, KindOfVersion4FilesInParallel) {
    test_support::TempFolder folder;
    const std::string file = folder.write("series.dat", std::string(TIME_SERIES_HEAD) + "0 20\n3600 21\n");
    EXPECT_EQ(1, DimHeader::kindOfQ4File(file));
    // A file that cannot be opened gives 0, the same result as an unrecognised head, and no
    // exception.
    EXPECT_EQ(0, DimHeader::kindOfQ4File(folder.file("missing.dat")));

    int kinds[2] = {-1, -1};
    // Each thread writes its own element, so the array needs no lock. A 0 ends the loop and stays
    // in place for the check, instead of being overwritten by a later good result.
    std::thread a([&]() { for (int k = 0; k < 50 && kinds[0] != 0; ++k) kinds[0] = DimHeader::kindOfQ4File(file); });
    std::thread b([&]() { for (int k = 0; k < 50 && kinds[1] != 0; ++k) kinds[1] = DimHeader::kindOfQ4File(file); });
    a.join();
    b.join();
    EXPECT_EQ(1, kinds[0]);
    EXPECT_EQ(1, kinds[1]);
    // Finding the kind must leave no extra file in the folder, and asking for the missing file
    // must not create it.
    EXPECT_EQ(std::vector<std::string>{"series.dat"}, folder.entries());
}
