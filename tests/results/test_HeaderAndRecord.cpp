// The result-file record, its text and binary header, the binary primitives
// and the whole-record writer.

#include "ResultTestSupport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <locale>
#include <random>
#include <regex>
#include <stdexcept>

#include "results/Morvena5BinaryPrimitives.h"
#include "results/Morvena5Keywords.h"

using namespace MORVENA5_OUTPUT_FILE_FILTERS;
using namespace result_test;

namespace {

// Turns the message of a std::runtime_error into a value that can be compared. When nothing is
// thrown, the fixed text makes the comparison fail with a clear message. Exceptions of other types
// pass through and fail the test.
std::string runtimeErrorText(const std::function<void()> & f) {
    try {
        f();
    }
    catch (const std::runtime_error & ex) {
        return ex.what();
    }
    return "<no exception>";
}

/// A stream buffer that accepts \a capacity bytes and then fails, as a full
/// disk does.
class FullDiskBuffer : public std::streambuf {
public:
    // No put area is ever set up, so nothing is held back: single characters go to overflow and
    // blocks to xsputn, and the stream learns of the failure at the very write that crosses the
    // limit.
    explicit FullDiskBuffer(std::size_t capacity) : m_capacity(capacity) {}
    // Serves as the output and as the fill level for both write functions.
    std::string written;

protected:
    int_type overflow(int_type c) override {
        // An end-of-file argument means there is no character to store. The answer must differ
        // from end-of-file, or the stream would take it as an error.
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        // Returning end-of-file is how a buffer reports failure; the output stream then sets its
        // bad bit.
        if (written.size() >= m_capacity)
            return traits_type::eof();
        written += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char * s, std::streamsize n) override {
        std::streamsize k = 0;
        // Takes what still fits and returns that count. With room for 10 bytes a block of 20 gives
        // 10, and the stream treats the short count as a write error, just as with a disk that
        // fills up in the middle of a block.
        while (k < n && written.size() < m_capacity)
            written += s[k++];
        return k;
    }

private:
    std::size_t m_capacity;
};

/// \a text left-aligned in a field of \a width blanks.
std::string field(const std::string & text, std::size_t width) {
    // A text as wide as the field or wider is returned uncut. The test also keeps width -
    // text.size() from wrapping around, since both are unsigned.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

/// A text data line as the record writer lays it out.
std::string dataLine(const std::string & time, const std::vector<std::string> & values) {
    // Time in 12 columns, a blank, a tab, then each value in 15 columns and a blank, also after
    // the last one. Three short values give 12 + 2 + 3 * 16 + 1 = 63 bytes.
    std::string line = field(time, 12) + " \t";
    for (const std::string & v : values)
        line += field(v, 15) + " ";
    return line + "\n";
}

/// Text of a header with the CREATED line removed.
std::string withoutCreatedLine(const std::string & text) {
    // The creation time changes from run to run, so it has to go before a header is compared with
    // a fixed text. The line must end with a line feed; a text without the line comes back
    // unchanged.
    std::string::size_type pos = text.find("# CREATED       = ");
    if (pos == std::string::npos)
        return text;
    return text.substr(0, pos) + text.substr(text.find('\n', pos) + 1);
}

// A record without geometry, time points or values: a mean over the elements 4 and 7. Tests that
// write data add it themselves. The relative project path is needed to tell the text header from
// the binary one.
Morvena5OutputData meanRecord() {
    Morvena5OutputData d;
    d.m_type = Morvena5OutputData::OT_FIELD;
    d.m_projectFile = "../p/wall.qpj";
    d.m_quantity = "Temperature";
    d.m_spaceType = Morvena5OutputData::ST_MEAN;
    d.m_timeType = Morvena5OutputData::TT_NONE;
    d.m_valueUnit = "C";
    d.m_timeUnit = "h";
    d.m_nums = { 4, 7 };
    return d;
}

} // namespace

// The writers return their stream, so calls can be chained, and turn every number outside their
// list into UNKNOWN. The parsers look for a keyword anywhere in the text and give 2 for an unknown
// output type but 3 for unknown space and time types.
TEST(Keywords, WriteAndSubstringParse) {
    std::ostringstream out;
    writeOutputType(out, 1) << '|';
    writeOutputType(out, 2) << '|';
    writeOutputType(out, 9) << '|';
    writeSpaceType(out, 2) << '|';
    writeSpaceType(out, -1) << '|';
    writeTimeType(out, 0);
    EXPECT_EQ(out.str(), "FLUX|UNKNOWN|UNKNOWN|INTEGRAL|UNKNOWN|NONE");

    struct Case { const char * text; int output, space, time; };
    // Each text goes to all three parsers. INTEGRAL is known to space and time but not to the
    // output type, which stays 2. FIELDFLUX holds two output keywords and gives 0, so FIELD is
    // looked for before FLUX.
    const Case cases[] = {
        { "FIELD", 0, 3, 3 },
        { "xxFLUXyy", 1, 3, 3 },
        { "INTEGRAL", 2, 2, 2 },
        { "integral", 2, 3, 3 },          // case matters
        { "MEAN", 2, 1, 1 },
        { "SINGLE NONE", 2, 0, 0 },       // first keyword in the search order wins
        { "FIELDFLUX", 0, 3, 3 },
        { "", 2, 3, 3 },
    };
    for (const Case & c : cases) {
        // The start value -5 is no result of any parser, so one that leaves its argument untouched
        // is noticed.
        int o = -5, s = -5, t = -5;
        parseOutputType(c.text, o);
        parseSpaceType(c.text, s);
        parseTimeType(c.text, t);
        EXPECT_EQ(o, c.output) << c.text;
        EXPECT_EQ(s, c.space) << c.text;
        EXPECT_EQ(t, c.time) << c.text;
    }
}

// clear() is not the same as a new record: it empties what was read from a file but keeps what the
// caller has chosen, namely the binary flag, the element numbers and both selections.
TEST(Record, NewAndClearedState) {
    Morvena5OutputData d;
    EXPECT_EQ(d.m_type, Morvena5OutputData::OT_UNKNOWN);
    EXPECT_EQ(d.m_spaceType, 3);
    EXPECT_EQ(d.m_timeType, 3);
    EXPECT_EQ(d.m_dataFormat, 4u);
    EXPECT_EQ(d.m_fileSize, 0);
    EXPECT_FALSE(d.m_binary);
    EXPECT_TRUE(d.m_quantity.empty() && d.m_nums.empty() && d.m_values.empty() && d.m_materials.empty());
    EXPECT_EQ(d.m_grid.kind, ~0u);
    EXPECT_EQ(d.m_gridSelection.right, 0u);

    Morvena5OutputData f = makeFieldRecord();
    f.m_binary = true;
    // Four different values, so that a selection kept only in part or with exchanged sides shows
    // up below. The last argument is the bottom, the first the left side.
    f.m_gridSelection.set(1, 2, 3, 4);
    f.m_coordinateSelection.set(0.5, 1.5, 2.5, 3.5);
    f.m_dataFormat = 2;
    f.m_fileSize = 99;
    f.m_binaryVersion = "5.0";
    f.m_elementMatrix = { { 1 } };
    f.clear();
    EXPECT_TRUE(f.m_binary);
    EXPECT_EQ(f.m_nums, (std::vector<int>{ 0, 1, 2 }));
    EXPECT_EQ(f.m_gridSelection.bottom, 4u);
    EXPECT_EQ(f.m_coordinateSelection.left, 0.5);
    EXPECT_EQ(f.m_type, 2);
    EXPECT_TRUE(f.m_projectFile.str().empty() && f.m_quantity.empty() && f.m_valueUnit.empty() &&
                f.m_timeUnit.empty() && f.m_binaryVersion.empty());
    EXPECT_TRUE(f.m_materials.empty() && f.m_elementGeometry.empty() && f.m_sidesGeometry.empty());
    EXPECT_TRUE(f.m_grid.xWidths.empty() && f.m_grid.zWidths.empty());
    // ~0u stands for an unknown kind, as 0 already means a one-dimensional grid.
    EXPECT_EQ(f.m_grid.kind, ~0u);
    EXPECT_TRUE(f.m_timePoints.empty() && f.m_values.empty() && f.m_elementMatrix.empty());
    EXPECT_EQ(f.m_dataFormat, 4u);
    EXPECT_EQ(f.m_fileSize, 0);
}

TEST(Record, IsCopyable) {
    Morvena5OutputData a = makeFieldRecord();
    Morvena5OutputData b(a);
    Morvena5OutputData c;
    // Assignment is tested apart from the copy constructor above, since either could be wrong on
    // its own.
    c = a;
    for (const Morvena5OutputData * d : { &b, &c }) {
        EXPECT_EQ(d->m_quantity, "Temperature");
        EXPECT_EQ(d->m_values, a.m_values);
        EXPECT_EQ(d->m_elementGeometry.size(), 6u);
        EXPECT_EQ(d->m_materials[1].name, "Lime plaster");
    }
    // Changes the source after copying. If the values were shared, the copy would show -1.
    a.m_values[0][0] = -1;
    EXPECT_EQ(b.m_values[0][0], 20) << "a copy owns its data";
}

// ---------------------------------------------------------------------------
// Text header
// ---------------------------------------------------------------------------

TEST(TextHeader, LayoutWithoutGeometryKeepsTheNumbers) {
    // The record has no tables at all, so the call must not ask for any when geometry is switched
    // off.
    Morvena5OutputData d = meanRecord();
    std::ostringstream out;
    std::string err;
    ASSERT_TRUE(d.writeHeader(out, false, err)) << err;
    const std::string text = out.str();

    std::smatch m;
    // The match refers to positions in text, so text has to be a named string that outlives it.
    // The day is padded with a blank, which keeps the time stamp at 24 characters.
    ASSERT_TRUE(std::regex_search(text, m, std::regex("# CREATED       = ([A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] "
                                                      "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4})\n")));
    EXPECT_EQ(m[1].length(), 24);

    // The element list is written also without geometry, so that a mean over
    // elements 4 and 7 keeps them.
    EXPECT_EQ(withoutCreatedLine(text),
              "# Morvena 5 Output file\n"
              "# TYPE          = FIELD\n"
              "# PROJECT_FILE  = ../p/wall.qpj\n"
              "# QUANTITY      = Temperature\n"
              "# SPACE_TYPE    = MEAN\n"
              "# TIME_TYPE     = NONE\n"
              "# VALUE_UNIT    = C\n"
              "# TIME_UNIT     = h\n"
              "\n"
              "ELEMENTS = 4 7 \n"
              "\n");

    Morvena5OutputData back;
    std::istringstream in(text);
    // Receives the block between header lines and number list. It stays empty here because the
    // header was written without geometry.
    std::string geometry;
    ASSERT_TRUE(back.parseHeader(in, geometry, nullptr));
    EXPECT_EQ(back.m_nums, (std::vector<int>{ 4, 7 }));
    EXPECT_EQ(back.m_projectFile.str(), "../p/wall.qpj");
    EXPECT_EQ(back.m_spaceType, 1);
    EXPECT_EQ(back.m_timeType, 0);
    EXPECT_EQ(back.m_type, 0);
    EXPECT_EQ(back.m_quantity, "Temperature");
    EXPECT_EQ(back.m_timeUnit, "h");
    EXPECT_TRUE(geometry.empty());

    // a flux output lists sides
    d.m_type = Morvena5OutputData::OT_FLUX;
    std::ostringstream out2;
    ASSERT_TRUE(d.writeHeader(out2, false, err));
    // The list is named after the output type, and the empty line behind it ends the header.
    EXPECT_NE(out2.str().find("\nSIDES = 4 7 \n\n"), std::string::npos);
}

// The type decides between ELEMENTS and SIDES, so without a valid one no header can be completed.
// The check comes before the first byte, and the old error text is replaced, not extended.
TEST(TextHeader, UnknownTypeWritesNothing) {
    Morvena5OutputData d = meanRecord();
    for (int type : { 2, -1, 7 }) {
        d.m_type = type;
        std::ostringstream out;
        std::string err = "old";
        EXPECT_FALSE(d.writeHeader(out, false, err));
        EXPECT_EQ(err, "Output type (field or flux output) not specified.");
        EXPECT_TRUE(out.str().empty());
    }
}

// The header is read line by line. The second half of the quantity would become a line of its own
// and the value would come back as "Temp", so the writer refuses it before it writes anything.
TEST(TextHeader, LineBreaksInTextsAreRefused) {
    Morvena5OutputData d = meanRecord();
    d.m_quantity = "Temp\nerature";
    std::ostringstream out;
    std::string err;
    EXPECT_FALSE(d.writeHeader(out, false, err));
    EXPECT_NE(err.find("line breaks"), std::string::npos) << err;
    EXPECT_TRUE(out.str().empty());
}

TEST(TextHeader, ParserRules) {
    struct Case {
        const char * header;
        bool result;
        const char * quantity;
        const char * valueUnit;
        int type;
    };
    // A value starts two characters behind the '='. In "=Temp" that skips the T and gives "emp".
    // Throughout the table the result is true only when a non-empty value unit was found and the
    // list line is there; a missing type line just leaves the type at 2.
    const Case cases[] = {
        // no blank after '=': the first character of the value is lost
        { "# QUANTITY =Temp\n# VALUE_UNIT = K\nELEMENTS = 1\n", true, "emp", "K", 2 },
        // no '=' at all: the text from the second character on
        { "# QUANTITY Temp\n# VALUE_UNIT = K\nELEMENTS = 1\n", true, " QUANTITY Temp", "K", 2 },
        // '=' as the last character: an empty value
        { "# QUANTITY = T\n# VALUE_UNIT =\nELEMENTS = 1\n", false, "T", "", 2 },
        // SPACE_TYPE / TIME_TYPE win over their substring TYPE
        { "# TIME_TYPE = MEAN\n# QUANTITY = q\n# VALUE_UNIT = u\n# TYPE = xFLUXx\nSIDES = 3\n", true, "q", "u", 1 },
        // no VALUE_UNIT line: false although the list is there
        { "# QUANTITY = q\n# TIME_UNIT = s\nELEMENTS = 1 2\n", false, "q", "", 2 },
        // no list of numbers
        { "# QUANTITY = q\n# VALUE_UNIT = u\n", false, "q", "u", 2 },
        // CR LF line ends leave no carriage return in the values
        { "# QUANTITY = q\r\n# VALUE_UNIT = u\r\n# TYPE = FIELD\r\n\r\nELEMENTS = 1 2 \r\n", true, "q", "u", 0 },
    };
    for (const Case & c : cases) {
        Morvena5OutputData d;
        std::istringstream in(c.header);
        std::string geometry;
        EXPECT_EQ(d.parseHeader(in, geometry, nullptr), c.result) << c.header;
        // The fields are compared after a false result as well: what was read before the parser
        // gave up stays in the record.
        EXPECT_EQ(d.m_quantity, c.quantity) << c.header;
        EXPECT_EQ(d.m_valueUnit, c.valueUnit) << c.header;
        EXPECT_EQ(d.m_type, c.type) << c.header;
        EXPECT_TRUE(d.m_timeUnit.empty() || d.m_timeUnit == "s");
    }

    // the list ends at the first word that is no integer
    Morvena5OutputData d;
    std::istringstream in("# QUANTITY = q\n# VALUE_UNIT = u\nELEMENTS = 5 -6 7x 8\n");
    std::string geometry;
    ASSERT_TRUE(d.parseHeader(in, geometry, nullptr));
    // From "7x" the 7 is still read, the x then stops the list, and the 8 is lost without an
    // error.
    EXPECT_EQ(d.m_nums, (std::vector<int>{ 5, -6, 7 }));

    // a failed stream is refused at once
    std::istringstream bad("");
    // With the fail bit set no line could be read. The record still holds the values of the parse
    // above, so the return value is the only sign of the refusal.
    bad.setstate(std::ios_base::failbit);
    EXPECT_FALSE(d.parseHeader(bad, geometry, nullptr));
}

// The same text goes through the stream parser and the FILE parser. They hand over the geometry
// block in different ways, one as a string and the other in a buffer of the caller, but must agree
// on its content and on the header fields.
TEST(TextHeader, FileHandleParserMatchesStreamParser) {
    Morvena5OutputData d = makeFieldRecord();
    std::ostringstream out;
    std::string err;
    ASSERT_TRUE(d.writeHeader(out, true, err));
    // A data line follows the header, so neither parser can use the end of the input as the end of
    // the header.
    std::string text = out.str() + "0 \t1 2 3\n";

    Morvena5OutputData a, b;
    std::istringstream in(text);
    std::string geometryText;
    ASSERT_TRUE(a.parseHeader(in, geometryText, nullptr));

    // The handle reads straight from the memory of text, so text must not change or go away before
    // fclose. Closing stays with the test; the parser leaves the handle open.
    std::FILE * f = ::fmemopen(&text[0], text.size(), "r");
    ASSERT_NE(f, nullptr);
    // One byte more than the size passed to the parser, and filled with zeros, so the content can
    // be read as a C string below wherever the block ends.
    std::vector<char> buffer(text.size() + 1, 0);
    RecordingNotification note;
    ASSERT_TRUE(b.parseHeader(f, buffer.data(), static_cast<unsigned int>(text.size()), &note));
    std::fclose(f);

    EXPECT_EQ(std::string(buffer.data()), geometryText);
    EXPECT_EQ(a.m_quantity, b.m_quantity);
    EXPECT_EQ(b.m_quantity, "Temperature");
    EXPECT_EQ(a.m_valueUnit, b.m_valueUnit);
    EXPECT_EQ(a.m_projectFile, b.m_projectFile);
    EXPECT_EQ(a.m_nums, b.m_nums);
    EXPECT_EQ(b.m_nums, (std::vector<int>{ 0, 1, 2 }));
    ASSERT_FALSE(note.texts.empty());
    EXPECT_EQ(note.texts[0], "\n[Morvena5OutputData::parseHeader]");
    EXPECT_EQ(note.progressValues, (std::vector<double>{ 110.0, 200.0 }));

    // a geometry block larger than the buffer
    Morvena5OutputData c;
    std::FILE * g = ::fmemopen(&text[0], text.size(), "r");
    std::vector<char> small(64, 0);
    // A block that does not fit raises an exception and is not cut off, since a shortened table
    // could pass for a complete one.
    EXPECT_THROW(c.parseHeader(g, small.data(), 64, nullptr), std::out_of_range);
    std::fclose(g);

    // A null handle is an ordinary false, unlike the small buffer above.
    EXPECT_FALSE(c.parseHeader(static_cast<std::FILE *>(nullptr), small.data(), 64, nullptr));
}

// ---------------------------------------------------------------------------
// Binary header and primitives
// ---------------------------------------------------------------------------

TEST(BinaryHeader, LayoutAndGeometrySize) {
    Morvena5OutputData d = makeFieldRecord();
    d.m_binary = true;
    std::ostringstream out1, out2;
    std::string err;
    ASSERT_TRUE(d.writeHeader(out1, true, err)) << err;
    const std::string a = out1.str();

    // The length is given because the text contains zeros: 36 characters and four zeros fill the
    // 40 bytes. Built from the bare literal, the string would end at the first zero.
    std::string magic("# Morvena 5 Output file - binary 5.0\0\0\0\0", 40);
    EXPECT_EQ(a.substr(0, 40), magic);

    // walk the fields
    std::size_t pos = 40;
    // Reads at a given place without moving on, so the caller steps ahead by 4 itself. The copy
    // avoids reading an integer from an unaligned address.
    auto i32 = [&](std::size_t at) {
        std::int32_t v;
        std::memcpy(&v, a.data() + at, 4);
        return v;
    };
    // Moves its argument behind the text it has read. The stored count includes the closing zero:
    // "Temperature" has the count 12 and takes 16 bytes in all.
    auto str = [&](std::size_t & at) {
        std::int32_t n = i32(at);
        std::string s = a.substr(at + 4, static_cast<std::size_t>(n - 1));
        EXPECT_EQ(a[at + 4 + static_cast<std::size_t>(n) - 1], '\0');
        at += 4 + static_cast<std::size_t>(n);
        return s;
    };
    EXPECT_EQ(i32(pos), 0);
    pos += 4;
    EXPECT_EQ(str(pos), "/home/user/projects/wall.qpj");
    // Remembered because these four bytes hold the creation time, the only part that may change
    // between two writes.
    const std::size_t createdAt = pos;
    pos += 4;
    EXPECT_EQ(str(pos), "Temperature");
    EXPECT_EQ(i32(pos), 0);
    EXPECT_EQ(i32(pos + 4), 0);
    pos += 8;
    EXPECT_EQ(str(pos), "C");
    EXPECT_EQ(str(pos), "h");
    const std::int32_t geometrySize = i32(pos);
    pos += 4;
    // The size field counts just the bytes of the geometry section, so adding it to the position
    // behind the field leads to the list of numbers.
    const std::size_t numsAt = pos + static_cast<std::size_t>(geometrySize);
    EXPECT_EQ(i32(numsAt), 3);
    EXPECT_EQ(i32(numsAt + 4), 0);
    EXPECT_EQ(i32(numsAt + 8), 1);
    EXPECT_EQ(i32(numsAt + 12), 2);
    const std::string endMarker("\x08\x00\x00\x00HDR_END\x00", 12);
    // Taken up to the end of the text, so it also shows that nothing follows the marker. Its count
    // is 8: seven letters and the zero.
    EXPECT_EQ(a.substr(numsAt + 16), endMarker);

    // the geometry section as written on its own
    std::ostringstream geometry;
    d.writeBinaryGeometryData(geometry);
    EXPECT_EQ(static_cast<std::size_t>(geometrySize), geometry.str().size());
    EXPECT_EQ(a.substr(pos, static_cast<std::size_t>(geometrySize)), geometry.str());

    // writing again differs at most in the four bytes of the creation time
    ASSERT_TRUE(d.writeHeader(out2, true, err));
    std::string b = out2.str();
    // The sizes must agree before the loop, which uses the same index on both texts.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Everything outside the time stamp must be equal, including the fill bytes of the
        // geometry rows. Padding copied from uninitialised memory could be caught here.
        if (k < createdAt || k >= createdAt + 4) {
            ASSERT_EQ(a[k], b[k]) << "byte " << k;
        }
    }

    // without geometry the size field is 0 and the numbers follow directly
    std::ostringstream out3;
    ASSERT_TRUE(d.writeHeader(out3, false, err));
    std::string c = out3.str();
    EXPECT_EQ(c.size(), a.size() - static_cast<std::size_t>(geometrySize));
    std::int32_t zero;
    // pos still points to the start of the geometry section of the first header, so the size field
    // is the four bytes before it. The fields in front have the same length in both headers.
    std::memcpy(&zero, c.data() + pos - 4, 4);
    EXPECT_EQ(zero, 0);
}

// The same relative path "../p/wall.qpj" comes back unchanged from a text header, as tested above,
// but made absolute from a binary one. The result therefore depends on the working directory, and
// the expected value is computed and not written out.
TEST(BinaryHeader, ProjectFileAbsoluteInBinaryAsStoredInText) {
    Morvena5OutputData d = meanRecord();
    d.m_binary = true;
    std::ostringstream out;
    std::string err;
    ASSERT_TRUE(d.writeHeader(out, false, err));
    Morvena5OutputData back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.readBinaryHeader(in, err, false, nullptr)) << err;
    EXPECT_EQ(back.m_projectFile.str(), d.m_projectFile.absolutePath().str());
    EXPECT_TRUE(back.m_projectFile.isAbsolute());
    EXPECT_EQ(back.m_nums, d.m_nums);
    EXPECT_EQ(back.m_spaceType, 1);
}

TEST(BinaryHeader, ReaderErrors) {
    Morvena5OutputData d = makeFieldRecord();
    d.m_binary = true;
    std::ostringstream out;
    std::string err;
    ASSERT_TRUE(d.writeHeader(out, true, err));
    const std::string good = out.str();

    // a different end marker
    std::string badMarker = good;
    // The last eight bytes are the marker's letters and their zero. Replacing seven letters by
    // seven keeps every length right, so only the comparison of the marker itself can fail.
    badMarker.replace(badMarker.size() - 8, 7, "HDR_EN!");
    Morvena5OutputData r1;
    std::istringstream in1(badMarker);
    EXPECT_FALSE(r1.readBinaryHeader(in1, err, false, nullptr));
    EXPECT_EQ(err, "[Morvena5OutputData::readBinaryHeader]  Binary header data corrupt!");

    // a geometry size that does not match the section
    std::size_t sizeAt = 40 + 4 + (4 + d.m_projectFile.str().size() + 1) + 4 + (4 + 12) + 8 + (4 + 2) + (4 + 2);
    std::string badSize = good;
    // The low byte comes first, so this makes the stored size larger by one while the section
    // stays intact. The reader has to compare the size with what it really read; the section alone
    // would pass.
    badSize[sizeAt] = static_cast<char>(badSize[sizeAt] + 1);
    Morvena5OutputData r2;
    std::istringstream in2(badSize);
    EXPECT_FALSE(r2.readBinaryHeader(in2, err, false, nullptr));
    EXPECT_EQ(err, "[Morvena5OutputData::readBinaryHeader]  Size mismatch in geometry section!");

    // the good header reads, with the element matrix
    Morvena5OutputData r3;
    std::istringstream in3(good);
    ASSERT_TRUE(r3.readBinaryHeader(in3, err, true, nullptr)) << err;
    // The third argument asks for the element matrix, and with it the data format is worked out.
    // Before that it has the start value 4.
    EXPECT_EQ(r3.m_dataFormat, 1u) << "three elements of one row: a profile";

    std::istringstream failed;
    failed.setstate(std::ios_base::failbit);
    EXPECT_FALSE(r3.readBinaryHeader(failed, err, false, nullptr));
}

TEST(BinaryPrimitives, StringAndVectorLimits) {
    const std::string stringError = "[read_string]  Currupt string data!";
    const std::string vectorError = "[read_vector]  Currupt binary data!";

    // a count of exactly 100000 (99999 characters and the zero) is accepted
    Bytes ok;
    // The count includes the closing zero, so the longest text has one character less than the
    // limit.
    ok.i32(100000).raw(std::string(99999, 'x')).u8(0);
    std::istringstream in1(ok.data());
    std::string s;
    read_string(in1, s);
    EXPECT_EQ(s.size(), 99999u);
    // All bytes are used up but the stream is still good: the reader asks for exactly the counted
    // bytes and never for one more.
    EXPECT_TRUE(in1.good());

    // 0 is an error for a text, because even an empty one is stored with its closing zero and has
    // the count 1.
    for (std::int32_t count : { 100001, 0, -1 }) {
        Bytes b;
        b.i32(count).raw("abc");
        std::istringstream in(b.data());
        EXPECT_EQ(runtimeErrorText([&] { read_string(in, s); }), stringError) << count;
    }

    Bytes v;
    v.i32(100000);
    for (int k = 0; k < 100000; ++k)
        v.i32(k);
    std::istringstream in2(v.data());
    std::vector<int> ints;
    read_vector(in2, ints);
    // Has to stop the test on failure, as the next line reads the last element.
    ASSERT_EQ(ints.size(), 100000u);
    EXPECT_EQ(ints[99999], 99999);

    // Unlike for texts, 0 is missing here since an empty vector is valid. Plain numbers and table
    // rows are read by different code, so both are tried with the same counts.
    for (std::int32_t count : { 100001, -1 }) {
        Bytes b;
        b.i32(count);
        std::istringstream in(b.data());
        std::vector<double> dv;
        EXPECT_EQ(runtimeErrorText([&] { read_vector(in, dv); }), vectorError) << count;
        std::istringstream in3(b.data());
        std::vector<ElementGeometry> rows;
        EXPECT_EQ(runtimeErrorText([&] { read_vector(in3, rows); }), vectorError) << count;
    }

    // an empty vector is fine; a short stream is no exception but a failed stream
    Bytes e;
    e.i32(0);
    std::istringstream in4(e.data());
    // Filled beforehand, so the test sees that an empty vector in the file replaces the old
    // content.
    std::vector<double> dv = { 1 };
    read_vector(in4, dv);
    EXPECT_TRUE(dv.empty());
    Bytes cut;
    cut.i32(5).raw("ab");
    std::istringstream in5(cut.data());
    read_string(in5, s);
    // The count promises five bytes and two are there. read_string does not throw in this case, so
    // callers must look at the stream state before they use the text.
    EXPECT_TRUE(in5.fail());
    EXPECT_EQ(s, "ab");
}

TEST(BinaryPrimitives, StringRoundTripAndPathForm) {
    std::ostringstream out;
    write_string(out, "a b");
    write_string(out, "");
    write_string(out, " /x\\y/z.qpj ");
    // The count 4 stands for three characters and the zero, low byte first. The length 8 is given
    // because the expected bytes contain zeros.
    EXPECT_EQ(out.str().substr(0, 8), std::string("\x04\x00\x00\x00" "a b\x00", 8));
    std::istringstream in(out.str());
    std::string a, b;
    ZBL::Path p;
    read_string(in, a);
    read_string(in, b);
    // Reading into a path takes another overload than reading into a string: the blanks at both
    // ends go and the backslash becomes a slash. The same bytes read into a string would keep
    // them.
    read_string(in, p);
    EXPECT_EQ(a, "a b");
    EXPECT_EQ(b, "");
    EXPECT_EQ(p.str(), "/x/y/z.qpj") << "read through the normalising path form";
}

TEST(BinaryHeader, LimitsOfTheBinaryFormAreCheckedBeforeWriting) {
    Morvena5OutputData d = makeFieldRecord();
    d.m_binary = true;
    std::string err;
    // One more than read_vector accepts. Without the check the writer would produce a file that
    // its own reader refuses.
    d.m_nums.assign(100001, 0);
    std::ostringstream out;
    EXPECT_FALSE(d.writeHeader(out, true, err));
    EXPECT_NE(err.find("at most 100000"), std::string::npos) << err;
    EXPECT_TRUE(out.str().empty());

    d = makeFieldRecord();
    d.m_binary = true;
    // One above the reader's limit for materials. The numbers are valid again because the record
    // was built anew.
    d.m_materials.assign(1001, MaterialDef(1, ZBL::Color(), "m"));
    std::ostringstream out2;
    EXPECT_FALSE(d.writeHeader(out2, true, err));
    EXPECT_NE(err.find("1000 materials"), std::string::npos) << err;
    EXPECT_TRUE(out2.str().empty());
    // The header writer reports the limit through its error text, while the geometry writer called
    // directly throws. A caller of the latter needs a handler.
    EXPECT_THROW(d.writeBinaryGeometryData(out2), std::runtime_error);
}

// ---------------------------------------------------------------------------
// Whole-record writer
// ---------------------------------------------------------------------------

namespace {

/// The text after the list line of the header.
std::string dataPart(const std::string & text, const std::string & listLine) {
    // listLine must contain the list, its trailing blank and the empty line behind it, or these
    // would count as data. A missing line is reported without stopping the test, and the empty
    // result makes the comparison that follows fail as well.
    std::string::size_type pos = text.find(listLine);
    EXPECT_NE(pos, std::string::npos) << text;
    return pos == std::string::npos ? std::string() : text.substr(pos + listLine.size());
}

} // namespace

TEST(WriteRecord, TextSingleRecords) {
    Morvena5OutputData d = makeFieldRecord();
    // Two numbers, so each record must hold two values, the first for element 1 and the second for
    // element 2.
    d.m_nums = { 1, 2 };
    d.m_timePoints = { 0, 1 };
    d.m_values = { { 20, 21 }, { 22, 23 } };
    std::ostringstream out;
    std::string err;
    ASSERT_TRUE(d.write(out, err)) << err;
    const std::string text = out.str();
    EXPECT_NE(text.find("TABLE  ELEMENT_GEOMETRY\n"), std::string::npos) << "geometry for several numbers";
    const std::string blanks13(13, ' ');
    // Spelled out by hand and not with dataLine, so the layout that the other tests take from this
    // helper is checked once on its own. A value takes 2 + 13 columns and a blank.
    EXPECT_EQ(dataPart(text, "ELEMENTS = 1 2 \n\n"),
              "0           " " \t" "20" + blanks13 + " " "21" + blanks13 + " \n"
              "1           " " \t" "22" + blanks13 + " " "23" + blanks13 + " \n");
}

TEST(WriteRecord, NumbersTakeTheStreamFormatWhateverItsLocale) {
    // a locale with a decimal comma on the stream changes nothing
    struct CommaPunct : std::numpunct<char> {
        // Together the three functions would turn 1234567.5 into "1.234.567,5" on this stream.
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
        char do_thousands_sep() const override { return '.'; }
    };
    Morvena5OutputData d = meanRecord();
    // An integral has one value per record however many elements it covers, so rows of one value
    // fit the two numbers 4 and 7.
    d.m_spaceType = Morvena5OutputData::ST_INTEGRAL;
    d.m_timePoints = { 1234567, 0.5, 2 };
    d.m_values = { { 1234.5 }, { std::nan("") }, { -0.00012 } };
    std::ostringstream out;
    // The locale takes over the facet and deletes it, so the new needs no matching delete.
    out.imbue(std::locale(std::locale::classic(), new CommaPunct));
    out << std::scientific;
    out.precision(3);
    std::string err;
    ASSERT_TRUE(d.write(out, err)) << err;
    // Notation and precision of the stream count, its locale does not. 1234.5 lies exactly between
    // 1.234e+03 and 1.235e+03 and goes to the even digit. A not-a-number is written as 1.#QNAN in
    // every format.
    EXPECT_EQ(dataPart(out.str(), "ELEMENTS = 4 7 \n\n"),
              dataLine("1.235e+06", { "1.234e+03" }) + dataLine("5.000e-01", { "1.#QNAN" }) +
                  dataLine("2.000e+00", { "-1.200e-04" }));

    std::ostringstream general;
    ASSERT_TRUE(d.write(general, err));
    // A stream left at its defaults gives six significant digits, so 1234567 becomes 1.23457e+06
    // while 1234.5 is kept in full.
    EXPECT_EQ(dataPart(general.str(), "ELEMENTS = 4 7 \n\n"),
              dataLine("1.23457e+06", { "1234.5" }) + dataLine("0.5", { "1.#QNAN" }) +
                  dataLine("2", { "-0.00012" }));
}

/// The number text of the writer as it was before its own conversion: the
/// text of std::to_chars, "1.#QNAN" for a not-a-number, the sign for
/// showpos, "0x" before hexadecimal digits and upper case on request.
std::string referenceNumber(double value, std::ios_base::fmtflags flags, int precision) {
    // Comes first so that neither a sign nor showpos can change the text of a not-a-number.
    if (std::isnan(value))
        return "1.#QNAN";
    std::string text;
    // Asks for the sign bit and not for value < 0, as -0.0 is not below zero but gets its minus
    // from to_chars and must not have a plus as well.
    if ((flags & std::ios_base::showpos) && !std::signbit(value))
        text += '+';
    // The longest text used here is the largest negative number in fixed form with 20 decimals: 1
    // + 309 + 1 + 20 = 331 characters.
    char buf[800];
    std::to_chars_result res;
    const std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
    if (field == std::ios_base::fixed)
        res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, precision);
    else if (field == std::ios_base::scientific)
        res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, precision);
    else if (field == (std::ios_base::fixed | std::ios_base::scientific)) {
        // to_chars writes no "0x". The minus has to stand in front of it, so the sign is written
        // by hand and the number made positive first.
        if (std::signbit(value)) {
            text += '-';
            value = -value;
        }
        text += "0x";
        res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::hex);
    }
    else
        res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, precision);
    // to_chars sets no closing zero, so the end of the text is known only from the pointer it
    // returns.
    text.append(buf, res.ptr);
    // Upper case covers the exponent letter, the hexadecimal digits with their x, and inf.
    if (flags & std::ios_base::uppercase)
        for (char & c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
    return text;
}

TEST(WriteRecord, TextNumbersAreTheSameBytesAsBefore) {
    // values of every kind: random bit patterns over all magnitudes, decimal
    // values as results carry them, exact halves (ties of the rounding),
    // neighbours of powers of ten, zeros, infinities and not-a-number
    std::mt19937_64 rng(20241217);
    std::vector<double> values = { 0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 5e-324, 2.2250738585072014e-308,
                                   1.7976931348623157e308, 0.5, 1.5, 2.5, 0.125, 9.9999995, 999999.5, 1e-5,
                                   123456789012345678.0 };
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        // The factors 1 - 5e-7 and 1 - 5e-13 give numbers just below a power of ten. Rounding them
        // to few digits carries through all nines and adds a digit, for example 0.9999995, which
        // may become 1 at six digits.
        values.insert(values.end(), { p, -p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL),
                                      p * (1 - 5e-7), p * (1 - 5e-13) });
    }
    for (int i = 0; i < 3000; ++i) {
        // Any 64 bits are a double, so this also gives subnormal numbers, infinities and
        // not-a-numbers of either sign.
        const std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        // Steps of 0.00001 from -10 to 29.99999. The cast to a signed type has to come before the
        // subtraction, or small numbers would wrap around.
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 4000000) - 1000000) / 100000.0);
        // A whole number divided by a power of two up to 2^29 has a finite decimal expansion, so
        // exact ties such as 2.5 at precision 0 occur.
        values.push_back(std::ldexp(static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000),
                                    -static_cast<int>(rng() % 30)));
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() >> 1))
                         / std::pow(10.0, static_cast<double>(rng() % 40)));
    }

    // A row uses nine numbers in a run, the first as time and the other eight as values, so both
    // kinds of column meet the odd numbers.
    const int COLUMNS = 8;
    Morvena5OutputData d = meanRecord();
    d.m_spaceType = Morvena5OutputData::ST_INTEGRAL;
    for (std::size_t i = 0; i + COLUMNS <= values.size(); i += COLUMNS + 1) {
        d.m_timePoints.push_back(values[i]);
        d.m_values.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                values.begin() + static_cast<std::ptrdiff_t>(i) + 1 + COLUMNS);
    }

    const std::ios_base::fmtflags formats[] = {
        std::ios_base::fmtflags(), std::ios_base::fixed, std::ios_base::scientific,
        std::ios_base::fixed | std::ios_base::scientific,
        std::ios_base::uppercase | std::ios_base::showpos,
        std::ios_base::scientific | std::ios_base::uppercase,
        std::ios_base::fixed | std::ios_base::showpos,
    };
    for (std::ios_base::fmtflags flags : formats) {
        for (int precision : { 0, 1, 2, 3, 5, 6, 8, 10, 12, 15, 16, 17, 18, 20 }) {
            std::ostringstream out;
            // Replaces all flags and does not add to the defaults, so the writer sees just the
            // listed bits. An empty float field means the general notation, fixed and scientific
            // together the hexadecimal one.
            out.flags(flags);
            out.precision(precision);
            std::string err;
            ASSERT_TRUE(d.write(out, err)) << err;
            std::string expected;
            for (std::size_t r = 0; r < d.m_timePoints.size(); ++r) {
                std::vector<std::string> texts;
                for (double v : d.m_values[r])
                    texts.push_back(referenceNumber(v, flags, precision));
                expected += dataLine(referenceNumber(d.m_timePoints[r], flags, precision), texts);
            }
            const std::string written = dataPart(out.str(), "ELEMENTS = 4 7 \n\n");
            // The whole texts are compared first. A plain equality check would print all rows on
            // failure, so the search below picks out one line of each.
            if (written != expected) {
                // the first line that differs, for the message
                std::istringstream a(written), b(expected);
                std::string la, lb;
                // The body is empty because the condition does the work: it stops with the first
                // unequal pair in la and lb.
                while (std::getline(a, la) && std::getline(b, lb) && la == lb) {
                }
                FAIL() << "flags " << flags << ", precision " << precision << ":\n  written:  " << la
                       << "\n  expected: " << lb;
            }
        }
    }
}

// Whether tables are written depends on the space type and on how many numbers there are, not on
// whether the record holds tables. An integral or a single number goes without, several numbers of
// a SINGLE output require them.
TEST(WriteRecord, GeometryChoice) {
    std::string err;
    // INTEGRAL: no geometry, even with tables present
    Morvena5OutputData d = makeFieldRecord();
    d.m_spaceType = Morvena5OutputData::ST_INTEGRAL;
    d.m_values = { { 1 }, { 2 }, { 3 } };
    std::ostringstream out;
    ASSERT_TRUE(d.write(out, err));
    EXPECT_EQ(out.str().find("TABLE"), std::string::npos);
    EXPECT_EQ(dataPart(out.str(), "\nELEMENTS = 0 1 2 \n\n"),
              dataLine("0", { "1" }) + dataLine("1", { "2" }) + dataLine("2.5", { "3" }));

    // a single number: no geometry, and the number survives (element 17)
    Morvena5OutputData s;
    s.m_type = Morvena5OutputData::OT_FIELD;
    s.m_quantity = "RH";
    s.m_valueUnit = "%";
    s.m_timeUnit = "d";
    s.m_spaceType = Morvena5OutputData::ST_SINGLE;
    s.m_timeType = Morvena5OutputData::TT_MEAN;
    s.m_nums = { 17 };
    s.m_timePoints = { 1, 2 };
    s.m_values = { { 80 }, { 81 } };
    std::ostringstream out2;
    ASSERT_TRUE(s.write(out2, err));
    EXPECT_EQ(out2.str().find("TABLE"), std::string::npos);
    Morvena5OutputData back;
    std::istringstream in(out2.str());
    // Header and data are read from the same stream in this order, as readHeader leaves it at the
    // first record.
    ASSERT_TRUE(back.readHeader(in, "", err, true, nullptr)) << err;
    ASSERT_TRUE(back.readData(in, err, nullptr)) << err;
    // Without tables the list line is the only place that names element 17, so it has to be
    // written for a single number too.
    EXPECT_EQ(back.m_nums, (std::vector<int>{ 17 }));
    EXPECT_EQ(back.m_values, s.m_values);
    EXPECT_EQ(back.m_dataFormat, 0u);

    // several numbers of a SINGLE output need the tables
    Morvena5OutputData t = makeFieldRecord();
    t.m_sidesGeometry.clear();
    std::ostringstream out3;
    try {
        // A missing table comes out of write as an exception and not as false. Callers have to be
        // ready for both.
        t.write(out3, err);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error & ex) {
        EXPECT_STREQ(ex.what(), "[Morvena5OutputData::writeGeometryData]  Missing side geometry data!");
    }
    // The text geometry writer alone would have left the earlier tables in the stream. write must
    // therefore complete the header before it passes anything on.
    EXPECT_TRUE(out3.str().empty()) << "a header that cannot be completed is not written";
}

TEST(WriteRecord, RefusesUnpairedRecordsAndUnknownType) {
    std::string err;
    Morvena5OutputData d = makeFieldRecord();
    // One of three value records is taken away. Time points and records are matched by position,
    // so unequal numbers cannot be written.
    d.m_values.pop_back();
    std::ostringstream out;
    EXPECT_FALSE(d.write(out, err));
    EXPECT_NE(err.find("3 time points but 2 value records"), std::string::npos) << err;
    EXPECT_TRUE(out.str().empty());

    Morvena5OutputData b = makeFieldRecord();
    b.m_binary = true;
    // Four values where the record lists three elements. The message counts records from 0, so
    // this second row is called record 1.
    b.m_values.replaceRow(1, { 20.5, 21.25, -3.125e-5, 5 });
    std::ostringstream out2;
    EXPECT_FALSE(b.write(out2, err));
    EXPECT_NE(err.find("Record 1 holds 4 values instead of 3"), std::string::npos) << err;
    EXPECT_TRUE(out2.str().empty());

    Morvena5OutputData u = makeFieldRecord();
    u.m_type = Morvena5OutputData::OT_UNKNOWN;
    std::ostringstream out3;
    EXPECT_FALSE(u.write(out3, err));
    EXPECT_EQ(err, "Output type (field or flux output) not specified.");
    EXPECT_TRUE(out3.str().empty());
}

// Each failure must come back as false with a text. An output stream reports errors only through
// its state, so a writer that did not check it would claim success.
TEST(WriteRecord, WriteErrorsAreReported) {
    std::string err;
    for (bool binary : { false, true }) {
        Morvena5OutputData d = makeFieldRecord();
        d.m_binary = binary;
        std::ostringstream header;
        // Written once into memory just to learn its length, from which the capacity for the
        // second case is set.
        ASSERT_TRUE(d.writeHeader(header, true, err));

        // the header does not fit
        FullDiskBuffer tiny(100);
        std::ostream out1(&tiny);
        err.clear();
        EXPECT_FALSE(d.writeHeader(out1, true, err));
        EXPECT_NE(err.find("[Morvena5OutputData::writeHeader]  Error writing"), std::string::npos) << err;

        // the header fits, the records do not
        FullDiskBuffer some(header.str().size() + 20);
        // There are 20 bytes left behind the header. In text form the first record alone needs 63,
        // so the write breaks off within the data.
        std::ostream out2(&some);
        err.clear();
        EXPECT_FALSE(d.write(out2, err));
        EXPECT_NE(err.find("Error writing"), std::string::npos) << err;
    }

    // a real device that is always full
    std::ofstream devFull("/dev/full", std::ios::binary);
    // Where the device does not exist the stream fails to open and this part is left out.
    if (devFull) {
        Morvena5OutputData d = makeFieldRecord();
        // A file stream collects bytes in its own buffer, and the device refuses them only when
        // they are handed on. write has to flush before it reports, or a short text would seem to
        // be written.
        EXPECT_FALSE(d.write(devFull, err));
        EXPECT_NE(err.find("Error writing"), std::string::npos) << err;
    }
}
