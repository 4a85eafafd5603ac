// Binary forms of data sets and creators: round trips byte for byte, the
// older versions, and damaged buffers (this file also runs under
// AddressSanitizer).

#include <sstream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/CreatorFactory.h"
#include "post_processor/data/Creator2DFromArray.h"
#include "post_processor/data/Creator2DFromxyVector.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/NoCreator.h"
#include "post_processor/data/SizedString.h"

namespace {

// Writes time series and creator records to bytes, reads them back and compares the bytes again,
// which also covers fields that no single check names. series() supplies one data set with
// something in each optional part, serialized() and readInto() carry it to and from a string.
// Other tests assemble older layouts or damaged records by hand, so they depend on the exact order
// and width of the fields. Damaged input has to end in an exception, without a half-read object
// being accepted.
std::string serialized(const DimOutp & d) {
    std::ostringstream out;
    d.serialize(out);
    return out.str();
}

Dim2DOutp series() {
    ZBL::UnitVector x(ZBL::Unit("h"), 3), y(ZBL::Unit("C"), 3);
    x.values = {0, 1, 2};
    y.values = {20, 21.5, 19};
    x.name = "time";
    Dim2DOutp d(x, y, "wall temperature", false);
    // Replaces the 21.5 of point 1 by an invalid value, so that the round trips also show that a
    // missing value stays missing.
    d.setValue(1, DimValue(), ZBL::Unit());
    d.setSourceText("/data/wall.out");
    d.addChartIndex(3);
    d.setSelection(1, 2);
    d.header().setParameter(DimHeader::PROJECT, "wall", false);
    return d;
}

/*! Reads \a bytes into a new time series. */
void readInto(Dim2DOutp & d, const std::string & bytes, int bufferVersion = 320) {
    std::istringstream in(bytes);
    // The empty HeaderInformation leaves the version and the header to be read from the stream
    // itself. RoundTripByteForByte also tries the other way, with both read beforehand.
    d.deserialize(in, bufferVersion, HeaderInformation(), nullptr);
}

} // namespace

TEST(TimeSeriesBinary, RoundTripByteForByte) {
    const Dim2DOutp d = series();
    const std::string bytes = serialized(d);
    Dim2DOutp r;
    readInto(r, bytes);
    EXPECT_EQ(bytes, serialized(r));
    EXPECT_TRUE(r.equals(d));
    EXPECT_FALSE(r.value(1).isValid());
    EXPECT_EQ(1u, r.selection().start(0));
    EXPECT_EQ(2u, r.selection().end(0));
    EXPECT_EQ(3, r.chartIndex(0));
    EXPECT_EQ("/data/wall.out", r.sourceText());
    ASSERT_NE(nullptr, dynamic_cast<morvena_data::Creator2DFromArray *>(r.creator()));
    // The creator must point to the data set it was read into, not to the one that was written.
    EXPECT_EQ(&r, dynamic_cast<morvena_data::Creator2DFromArray *>(r.creator())->data());

    // With the version and the header read by the caller.
    std::istringstream in(bytes);
    std::int32_t version;
    DimHeader header;
    // True means that version and header have both been consumed. The stream now stands behind
    // them, so deserialize must be given the two and go on from there.
    ASSERT_TRUE(readBufferVersion(in, 320, version, header));
    Dim2DOutp h(header);
    h.deserialize(in, 320, HeaderInformation(version, &header), nullptr);
    EXPECT_EQ(bytes, serialized(h));
}

TEST(TimeSeriesBinary, LayoutBeforeTheCreator) {
    Dim2DOutp d(3);
    std::ostringstream header;
    d.header().serialize(header);
    const std::string bytes = serialized(d);
    // In order: version, header, the lengths of two empty strings, point count, another integer,
    // two bytes, the selection (36), 12 bytes, two bytes, the chart index count, three points of
    // 18 bytes, and the creator record (4). That makes 134 bytes besides the header.
    EXPECT_EQ(4 + header.str().size() + 4 + 4 + 4 + 4 + 1 + 1 + 36 + 12 + 1 + 1 + 4 + 54 + 4, bytes.size());
}

TEST(TimeSeriesBinary, ReadBufferVersion) {
    std::istringstream none(std::string("\x08\x00\x00\x00", 4));
    // Starts at 9 so that the 0 expected below must come from the call. With buffer version 319
    // the leading bytes are not taken as a version and the stream does not move.
    std::int32_t version = 9;
    DimHeader h;
    EXPECT_FALSE(readBufferVersion(none, 319, version, h));
    EXPECT_EQ(0, version);
    EXPECT_EQ(0, none.tellg());
    std::istringstream wrong(std::string("\x65\x00\x00\x00", 4));
    try {
        readBufferVersion(wrong, 320, version, h);
        FAIL();
    }
    catch (DimOutp::read_error & e) {
        EXPECT_STREQ("Wrong version number: 101", e.what());
    }
    // Version 3 keeps its header further back, so the answer is false although the version was
    // read: 4 bytes are consumed and the fifth is left.
    std::istringstream three(std::string("\x03\x00\x00\x00\x01", 5));
    EXPECT_FALSE(readBufferVersion(three, 320, version, h));
    EXPECT_EQ(3, version);
    EXPECT_EQ(4, three.tellg());
}

TEST(TimeSeriesBinary, OlderVersions) {
    const Dim2DOutp d = series();
    std::ostringstream headerBytes;
    d.header().serialize(headerBytes);
    // Builds a buffer in an older layout from the parts of d. The flags move the header to the
    // front or behind the chart indices, choose the selection form and add a creator record.
    auto body = [&](int version, bool withHeaderFirst, bool oldSelection, bool creator) {
        std::ostringstream out;
        if (version >= 0)
            binary_buffer::writeInt32(out, version);
        if (withHeaderFirst)
            out << headerBytes.str();
        writeSizedString(out, d.name(), true);
        writeSizedString(out, d.sourceText(), true);
        binary_buffer::writeInt32(out, 3);
        binary_buffer::writeInt32(out, 0);
        binary_buffer::writeByte(out, 1);
        binary_buffer::writeByte(out, 0);
        // The old form takes 4 + 4 + 64 = 72 bytes, with the first and last selected point in
        // front.
        if (oldSelection) {
            binary_buffer::writeInt32(out, 1);
            binary_buffer::writeInt32(out, 2);
            out << std::string(64, '\0');
        }
        else {
            d.selection().write(out);
        }
        out << std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 12);
        binary_buffer::writeByte(out, 0);
        binary_buffer::writeByte(out, 0);
        // No chart indices are written although d has one, so the equals checks below hold without
        // them.
        binary_buffer::writeInt32(out, 0);
        if (!withHeaderFirst)
            out << headerBytes.str();
        for (std::uint32_t i = 0; i < 3; ++i) {
            d.xValue(i).serialize(out);
            d.value(i).serialize(out);
        }
        // Four zero bytes are the shortest creator record and stand for NoCreator, as the Factory
        // test shows.
        if (creator)
            out << std::string(4, '\0');
        return out.str();
    };
    // Version 4: header first, the 72-byte selection, no creator.
    Dim2DOutp v4;
    readInto(v4, body(4, true, true, false));
    EXPECT_TRUE(v4.equals(d));
    EXPECT_EQ(1u, v4.selection().start(0));
    EXPECT_EQ(2u, v4.selection().end(0));
    // Nothing about a creator is in this buffer, so the reader has to supply the NoCreator by
    // itself.
    EXPECT_EQ("NoCreator", v4.creator()->description());
    // Version 3: header after the chart indices.
    Dim2DOutp v3;
    readInto(v3, body(3, false, true, false));
    EXPECT_TRUE(v3.equals(d));
    EXPECT_EQ("wall", v3.header().value(DimHeader::PROJECT));
    // Version 7: the current selection form and a creator record.
    Dim2DOutp v7;
    readInto(v7, body(7, true, false, true));
    EXPECT_TRUE(v7.equals(d));
    EXPECT_EQ("C", v7.header().valueUnit().name());
}

TEST(TimeSeriesBinary, DamagedBuffersAreRefused) {
    const std::string bytes = serialized(series());
    // Every truncation gives an error of the logic-error family.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Dim2DOutp r;
        EXPECT_THROW(readInto(r, bytes.substr(0, n)), std::logic_error) << n;
    }
    // Counts and indices that do not fit the buffer.
    std::ostringstream headerBytes;
    series().header().serialize(headerBytes);
    // Adds up what precedes the point count: version, header, then the name and the source text,
    // each a 4 byte length followed by its 16 or 14 characters. A different text in series()
    // shifts this offset.
    const std::size_t countAt = 4 + headerBytes.str().size() + 4 + 16 + 4 + 14;
    // Stops the test if the offset no longer hits the count of 3, as the patches would then damage
    // other fields.
    ASSERT_EQ(3, static_cast<int>(static_cast<unsigned char>(bytes[countAt])));
    struct Patch { std::size_t at; std::string value; const char * what; };
    const std::size_t selectionAt = countAt + 4 + 6;
    const std::size_t indicesAt = selectionAt + 36 + 14;
    // The numbers are little-endian: the first is 2147483647, the second -1, the third 65535 and
    // the last 1073741824. The selection end of 9 is a harmless size in itself but lies beyond the
    // 3 points.
    const Patch patches[] = {
        {countAt, std::string("\xff\xff\xff\x7f", 4), "point count"},
        {countAt, std::string("\xff\xff\xff\xff", 4), "negative point count"},
        {selectionAt, std::string("\xff\xff\x00\x00", 4), "selection count"},
        {selectionAt + 8, std::string("\x09\x00\x00\x00", 4), "selection end beyond the points"},
        {indicesAt, std::string("\x00\x00\x00\x40", 4), "chart index count"},
    };
    // Each patch overwrites 4 bytes in a fresh copy, so the length stays right and the refusal is
    // due to that one number.
    for (const Patch & p : patches) {
        std::string damaged = bytes;
        damaged.replace(p.at, 4, p.value);
        Dim2DOutp r;
        EXPECT_THROW(readInto(r, damaged), DimOutp::read_error) << p.what;
    }
}

TEST(CreatorRecords, Factory) {
    Dim2DOutp d(0);
    struct Case { std::string bytes; const char * description; std::size_t consumed; };
    const Case cases[] = {
        {std::string(4, '\0'), "NoCreator", 4},
        {std::string("\x01\x00\x00\x00\x01", 5), "NoCreator", 5},
        {std::string("\x03\x00\x00\x00\x01", 5), "NoCreator", 5},
        {std::string("\x02\x00\x00\x00\x01", 5), "NoCreator", 5},
    };
    for (const Case & c : cases) {
        // The extra text behind the record shows that the factory stops at the record's end: tellg
        // must equal the record's own length, 4 for the zero record and 5 for the others.
        std::istringstream in(c.bytes + "rest");
        std::unique_ptr<morvena_data::CreatorBase> creator(morvena_data::createCreator(in, &d));
        EXPECT_EQ(c.description, creator->description());
        EXPECT_EQ(static_cast<std::streamoff>(c.consumed), in.tellg());
    }
    struct Error { std::string bytes; const char * text; };
    const Error errors[] = {
        {std::string("\x03\x00\x09\x00\x01", 5), "Unknown creator class"},
        {std::string("\x03\x00\x01\x00\x01", 5), "CutFrom2D DataCreator not implemented"},
        {std::string("\x07\x00\x00\x00\x01", 5), "Unknown creator class"},
        {std::string("\x02\x00\x00\x01\x01\x02\x00\x00\x00", 9), "xyVector creator not valid"},
        {std::string("\x02\x00\x00", 3), "Creator record incomplete"},
    };
    for (const Error & e : errors) {
        std::istringstream in(e.bytes);
        try {
            // Should a creator be returned after all, delete frees it before the failure is
            // reported.
            delete morvena_data::createCreator(in, &d);
            ADD_FAILURE() << e.text;
        }
        catch (morvena_data::UnknownCreatorClass & x) {
            EXPECT_STREQ(e.text, x.what());
        }
    }
}

/*! The operator codes of the calculated series' records (creator types 7
    and 6) are read into the operator enumeration: a code outside it is a
    damaged record and is refused, never cast. */
TEST(CreatorRecords, OperatorCodesOutsideTheEnumerationAreRefused) {
    Dim2DOutp d(0);
    const auto int32 = [](std::int32_t v) {
        std::string b;
        binary_buffer::appendInt32(b, v);
        return b;
    };
    // type 7: parent list (one id), operator byte, operand, flag
    const auto oneSeries = [&](unsigned char op) {
        std::string b("\x03\x00\x07\x00\x01", 5);
        b += int32(1) + int32(17);
        b += static_cast<char>(op);
        binary_buffer::appendDouble(b, 2.5);
        b += '\x01';
        return b;
    };
    // type 6: two pairs (id, operator)
    const auto severalSeries = [&](std::int32_t op) {
        // The second operator is 13, which is valid, so the outcome depends on the first one
        // alone.
        return std::string("\x03\x00\x06\x00\x01", 5) + int32(2) + int32(17) + int32(op) + int32(18) +
               int32(13);
    };
    // The cases sit on both sides of the limits: 0 and 13 are accepted, 14 is the first code
    // refused. A negative code appears for type 6 alone, because type 7 stores its operator in one
    // unsigned byte.
    const struct { std::string bytes; bool valid; const char * what; } cases[] = {
        {oneSeries(0), true, "type 7, Plus"},
        {oneSeries(10), true, "type 7, Pow"},
        {oneSeries(13), true, "type 7, None"},
        {oneSeries(14), false, "type 7, 14"},
        {oneSeries(101), false, "type 7, 101"},
        {oneSeries(255), false, "type 7, 255"},
        {severalSeries(0), true, "type 6, Plus"},
        {severalSeries(3), true, "type 6, Div"},
        {severalSeries(-1), false, "type 6, -1"},
        {severalSeries(14), false, "type 6, 14"},
        {severalSeries(101), false, "type 6, 101"},
        {severalSeries(0x7fffffff), false, "type 6, int32 maximum"},
    };
    for (const auto & c : cases) {
        std::istringstream in(c.bytes);
        if (c.valid) {
            std::unique_ptr<morvena_data::CreatorBase> creator(morvena_data::createCreator(in, &d));
            EXPECT_EQ(3, creator->creatorKind()) << c.what;
            // The whole record must be consumed; a reader that stopped early would leave the next
            // record starting at the wrong place.
            EXPECT_EQ(static_cast<std::streamoff>(c.bytes.size()), in.tellg()) << c.what;
            // the record reads back as it was written
            std::string again;
            creator->serialize(again);
            EXPECT_EQ(c.bytes, again) << c.what;
            continue;
        }
        try {
            delete morvena_data::createCreator(in, &d);
            ADD_FAILURE() << c.what << " was accepted";
        }
        catch (morvena_data::UnknownCreatorClass & x) {
            EXPECT_STREQ("Unknown creator class", x.what()) << c.what;
        }
    }
}

TEST(CreatorRecords, CalculatedCreatorsRoundTrip) {
    Dim2DOutp d(0);
    ZBL::UnitVector x(ZBL::Unit("h"), 2), y(ZBL::Unit("C"), 2);
    x.values = {1, 2};
    x.name = "time";
    y.values = {3, 4};
    const morvena_data::Creator2DFromArray array(&d, x, y, "from arrays");
    const morvena_data::Creator2DFromxyVector xy(&d, ZBL::Unit("h"), ZBL::Unit("C"), "fit");
    // The casts give both pointers the base type, without which the braced list would have no
    // common element type.
    for (const morvena_data::CreatorBase * c : {static_cast<const morvena_data::CreatorBase *>(&array),
                                                static_cast<const morvena_data::CreatorBase *>(&xy)}) {
        std::string bytes;
        c->serialize(bytes);
        std::istringstream in(bytes);
        std::unique_ptr<morvena_data::CreatorBase> r(morvena_data::createCreator(in, &d));
        std::string again;
        r->serialize(again);
        EXPECT_EQ(bytes, again);
        EXPECT_EQ(c->description(), r->description());
        // Truncated records are refused.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::istringstream cut(bytes.substr(0, n));
            // Any exception will do here, since a cut can fall into different fields. Were a
            // creator returned, it would be deleted and the missing exception reported with the
            // cut length.
            EXPECT_ANY_THROW(delete morvena_data::createCreator(cut, &d)) << n;
        }
    }
}
