// Text objects, pen-style and pointer drawing, and the drawing surfaces.

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/QPainterSurface.h"
#include "platform/gui/RecordingSurface.h"
#include "platform/gui/RichDocument.h"
#include "post_processor/chart_model/FixedPenList.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/data/BinaryBuffer.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/HexBytes.h"
#include "tests/support/MessageCapture.h"

using namespace PLATFORM;
using test_support::le32;

namespace {

// Shared fixture: tests cut and patch its record at fixed offsets, and some build it twice and
// compare the bytes, so the same calls must give the same bytes. The position 10, 20 and size 100
// by 40 reappear as expected numbers in the tests below.
TRVTField sampleField() {
    TRVTField field;
    field.SetPosition(10, 20);
    field.SetSize(100, 40);
    field.frameVisible = true;
    field.frameColor = clRed;
    field.frameWidth = 2;
    field.relativePosition = true;
    // The field is made without a chart, so the chart size has to be given here.
    field.UpdateRelativePosition(400, 200);
    RichDocument document;
    document.setHtml("<b>q</b> = 2 W/m<sup>2</sup>");
    field.StoreFrom(document);
    return field;
}

// The returned string is binary and holds zero bytes, so its length counts, not a terminator.
std::string recordOf(const TRVTField & field) {
    std::ostringstream out;
    field.WriteToStream(out);
    return out.str();
}

} // namespace

// --- text objects ---------------------------------------------------------------------

TEST(TextObject, GeometryAndPlacement) {
    // Covers the default position taken from the chart, the refusal of a bad size, and the frame
    // line that lies outside the text area.
    ChartModel chart;
    // An odd width makes the halving visible: 401 / 2 gives 200 in whole numbers, so the relative
    // position is 200 / 401 and not 0.5. The even height 300 gives exactly 150 and 0.5.
    chart.width = 401;
    chart.height = 300;
    TRVTField field(&chart);
    EXPECT_EQ(200, field.Left());
    EXPECT_EQ(150, field.Top());
    EXPECT_DOUBLE_EQ(200.0 / 401.0, field.RelativeLeft());
    EXPECT_DOUBLE_EQ(0.5, field.RelativeTop());
    EXPECT_EQ(0xFFFFFFu, field.BackgroundColor());
    TRVTField none;
    EXPECT_EQ(0, none.Left());

    field.SetSize(100, 40);
    // A height of 0 is refused as a whole: the width stays 100 and does not become 5.
    field.UpdateBounds(5, 0);
    EXPECT_EQ(100, field.Width());
    field.SetPosition(10, 20);
    // The bounds lie one pixel outside the text area on every side: 10 - 1 and 20 - 1, then 10 +
    // 100 + 1 and 20 + 40 + 1. Both corners count as inside, so x = 112 is the first column that
    // misses.
    EXPECT_EQ((SurfaceRect { 9, 19, 111, 61 }), field.Bounds());
    EXPECT_TRUE(field.Contains(9, 19));     // on the frame line
    EXPECT_TRUE(field.Contains(111, 61));
    EXPECT_FALSE(field.Contains(112, 40));
    field.UpdateBounds(50, 30);
    EXPECT_EQ((SurfaceRect { 9, 19, 61, 51 }), field.Bounds());
}

// Fixes the layout of a version-6 record. The tests further down splice records by these offsets,
// so a change of layout has to be carried through to them as well.
TEST(TextObject, RecordRoundTripsByteForByte) {
    const TRVTField field = sampleField();
    const std::string bytes = recordOf(field);
    // The length of the stored document is measured and not written as a number; the fixed part is
    // 55 bytes of settings plus a 4-byte length, which makes 59.
    const std::size_t L = field.documentBytes().size();
    ASSERT_EQ(59 + L, bytes.size());
    // Little-endian version 6, three single bytes, then the frame width 2 that sampleField sets.
    EXPECT_EQ("06 00 00 00 01 00 00 02 00 00 00", test_support::hexBytes(bytes.substr(0, 11)));
    EXPECT_EQ(1, bytes[53]);            // optimalHeight
    EXPECT_EQ(0, bytes[54]);            // optimalWidth
    EXPECT_EQ(le32(static_cast<std::int32_t>(L)), bytes.substr(55, 4));

    TRVTField read;
    std::istringstream in(bytes);
    // A successful read returns the number of bytes consumed, which here is the whole record.
    EXPECT_EQ(static_cast<int>(bytes.size()), read.ReadFromStream(in, 0x1400));
    // Writing the read field again compares all stored settings at once, including those without a
    // check of their own.
    EXPECT_EQ(bytes, recordOf(read));
    EXPECT_EQ(field.Bounds(), read.Bounds());
    RichDocument document;
    EXPECT_TRUE(read.LoadInto(document));
    EXPECT_EQ("q = 2 W/m2", document.plainText());
}

// Covers three departures from the plain version-6 layout: version 1, a record without a version,
// and a record with a picture ahead of the document length.
TEST(TextObject, OldRecordsAndForeignPictures) {
    // Version 1: no frame colour, relative placement, sizing flags or picture;
    // the rest of the record is the document in the former engine's form,
    // kept as it is (here no document of that form: nothing reads).
    ChartModel chart;
    chart.width = 200;
    chart.height = 100;
    // The explicit count 3 is needed because the literal contains zero bytes; without it the
    // string would end after the first byte. After the version come 28 bytes of settings, with
    // left 50, top 25, width 80 and height 20 last, and then the document up to the end without a
    // length.
    std::string v1 = le32(1) + std::string("\x01\x00\x00", 3) + le32(3) + le32(0x00FF00) + std::string(1, '\2') +
                     le32(50) + le32(25) + le32(80) + le32(20) + "{\\rtf1 former document}";
    TRVTField old(&chart);
    // Has to exist before the read, so that a warning raised while reading would be caught.
    test_support::MessageCapture capture;
    std::istringstream v1In(v1);
    EXPECT_EQ(static_cast<int>(v1.size()), old.ReadFromStream(v1In, 0x0230));
    EXPECT_EQ(0u, old.frameColor);
    EXPECT_FALSE(old.relativePosition);
    EXPECT_TRUE(old.optimalHeight);
    EXPECT_FALSE(old.optimalWidth);
    EXPECT_EQ(2, old.frameStyle);
    // Not stored in version 1, so it is worked out from the position and the chart: 50 / 200.
    EXPECT_DOUBLE_EQ(0.25, old.RelativeLeft());
    EXPECT_EQ("{\\rtf1 former document}", old.documentBytes());
    EXPECT_EQ(TRVTField::DocumentForm::Unreadable, old.FormOfDocument());
    EXPECT_TRUE(capture.ofType(ZBL::MSG_WARNING).empty());

    // Below chart-file version 0x0230 the record has no version of its own.
    TRVTField unversioned(&chart);
    // Dropping the first 4 bytes leaves the settings at the front. The chart version 0x0200 passed
    // below tells the reader not to expect a record version there.
    const std::string noVersion = v1.substr(4);
    std::istringstream nv(noVersion);
    EXPECT_EQ(static_cast<int>(noVersion.size()), unversioned.ReadFromStream(nv, 0x0200));
    EXPECT_EQ(80, unversioned.Width());

    // A picture of an older installation is stepped over.
    const std::string good = recordOf(sampleField());
    // The picture is recognised by its header: record type 1 at the start, the signature at offset
    // 40 and the total size, 200, at offset 48. It sits at offset 55, where the document length
    // would otherwise be; taken as a length, its first four bytes would give 1.
    std::string picture(200, '\0');
    picture[0] = 1;
    picture.replace(40, 4, " EMF");
    picture.replace(48, 4, le32(200));
    const std::string withPicture = good.substr(0, 55) + picture + good.substr(55);
    TRVTField read;
    std::istringstream in(withPicture);
    EXPECT_EQ(static_cast<int>(withPicture.size()), read.ReadFromStream(in, 0x1400));
    EXPECT_EQ(sampleField().documentBytes(), read.documentBytes());
    // Writing gives the record without the picture, so it equals the one the picture was spliced
    // into.
    EXPECT_EQ(good, recordOf(read));

    // With 108 bytes or fewer after the position no picture is looked for.
    std::string small = good.substr(0, 55) + le32(104) + std::string(104, 'd');
    TRVTField smallRead;
    std::istringstream smallIn(small);
    EXPECT_EQ(static_cast<int>(small.size()), smallRead.ReadFromStream(smallIn, 0x1400));
    EXPECT_EQ(std::string(104, 'd'), smallRead.documentBytes());
}

// Reads a former document through both record layouts, and once with an item at its end that gives
// no text. In all three the text can be loaded while the stored bytes stay untouched.
TEST(TextObject, FormerDocumentsGiveTheTextTheyHold) {
    // the former engine's documents (RVF): in a version-6 record, and after
    // the items of a version-1 record; each stays as it was read
    const std::string rvf = "-8 1 3\r\n0 1 0 0 0 0\r\nHeat flux\r\n0 1 0 0 0 0\r\nq = 2 W/m\r\n3 1 0 1 0 0\r\n2\r\n";
    const std::string good = recordOf(sampleField());
    const std::string v6 = good.substr(0, 55) + le32(static_cast<std::int32_t>(rvf.size())) + rvf;
    // Builds the version-1 layout from the version-6 one: bytes 4 to 14 are kept, the frame colour
    // at 15 to 18 is left out, 19 to 35 hold the frame style, position and size, and what follows
    // up to the document is dropped. The document then starts at byte 32.
    const std::string v1 = le32(1) + good.substr(4, 11) + good.substr(19, 17) + rvf;
    // The added item cannot be turned into text. The form then reports a partial reading, yet the
    // expected text is the same as for the complete document.
    const std::string withPicture = rvf + "-3 1 0 0 2 0\r\n\x01\x02\x03 picture";
    const std::string partly = good.substr(0, 55) + le32(static_cast<std::int32_t>(withPicture.size())) + withPicture;
    struct Case {
        std::string                 record;
        TRVTField::DocumentForm     form;
    };
    for (const Case & c : { Case{ v6, TRVTField::DocumentForm::FormerTextRead },
                            Case{ v1, TRVTField::DocumentForm::FormerTextRead },
                            Case{ partly, TRVTField::DocumentForm::FormerTextPartlyRead } }) {
        TRVTField read;
        std::istringstream in(c.record);
        ASSERT_EQ(static_cast<int>(c.record.size()), read.ReadFromStream(in, 0x1400));
        EXPECT_EQ(c.form, read.FormOfDocument());
        RichDocument document;
        EXPECT_TRUE(read.LoadInto(document));
        EXPECT_EQ("Heat flux\nq = 2 W/m2", document.plainText());
        // The document is the tail of the record in both layouts, so the end of the record must
        // match it byte for byte, line ends included.
        EXPECT_EQ(c.record.substr(c.record.size() - read.documentBytes().size()), read.documentBytes());
        // written back as a version-6 record holding the same bytes
        TRVTField again;
        std::istringstream back(recordOf(read));
        again.ReadFromStream(back, 0x1400);
        EXPECT_EQ(read.documentBytes(), again.documentBytes());
        // and drawn: the picture holds dark text pixels
        read.SetSize(160, 40);
        read.Render();
        const QImage & picture = read.Picture().picture();
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 100;
        // Counting dark pixels against a low threshold shows that text was drawn without depending
        // on the font of the machine.
        EXPECT_GT(dark, 20);
    }
    EXPECT_EQ(TRVTField::DocumentForm::Own, sampleField().FormOfDocument());
    EXPECT_EQ(TRVTField::DocumentForm::Empty, TRVTField().FormOfDocument());
}

// A refused record must return -1 and leave the field as it was, so a reader may not assign
// members until the whole record has been accepted.
TEST(TextObject, DamagedRecordsAreRefused) {
    const std::string good = recordOf(sampleField());
    std::string newer = good;
    // One above the version 6 that is written; the low byte comes first, so changing a single byte
    // is enough.
    newer[0] = 7;
    std::string longDocument = good;
    // Claims 1073741824 bytes of document where the stream holds far fewer.
    longDocument.replace(55, 4, le32(1 << 30));
    std::string negative = good;
    negative.replace(55, 4, le32(-2));
    // a position and a size whose frame overflows (found by fuzzing), and a
    // position far beyond any chart
    std::string farOff = good;
    // Offset 20 is the left edge and 28 the width. Their sum, 3048655512, is beyond the largest
    // 32-bit int, 2147483647, although both values fit on their own.
    farOff.replace(20, 4, le32(1279416883));
    farOff.replace(28, 4, le32(1769238629));
    std::string farAbove = good;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    farAbove.replace(24, 4, le32(-2147483647 - 1));
    // The cut at 30 ends in the middle of the width, which occupies bytes 28 to 31; the next one
    // lacks just the last byte of the document.
    const std::string cases[] = { newer, longDocument, negative, farOff, farAbove, good.substr(0, 30),
                                  good.substr(0, good.size() - 1), std::string() };
    for (const std::string & bytes : cases) {
        TRVTField field = sampleField();
        // Differs from the 10, 20 held in the records, so a position taken over before the refusal
        // would show.
        field.SetPosition(1, 2);
        std::istringstream in(bytes);
        EXPECT_EQ(-1, field.ReadFromStream(in, 0x1400)) << bytes.size();
        EXPECT_EQ(1, field.Left());     // unchanged
    }
}

// Painting gives two primitives in a fixed order: the frame rectangle with the background brush,
// then the picture of the document on top. The other order would cover the text.
TEST(TextObject, RendersAndPaintsItsDocument) {
    TRVTField field = sampleField();
    field.SetBackgroundColor(clYellow);
    RecordingSurface surface;
    field.Paint(surface);
    ASSERT_EQ(2u, surface.primitives.size());
    EXPECT_EQ("rectangle", surface.primitives[0].kind);
    EXPECT_EQ(clRed, surface.primitives[0].pen.color);
    EXPECT_EQ(2, surface.primitives[0].pen.width);
    EXPECT_EQ(clYellow, surface.primitives[0].brush.color);
    EXPECT_EQ("drawImage", surface.primitives[1].kind);
    EXPECT_EQ((SurfacePoint { 10, 20 }), surface.primitives[1].points[0]);
    EXPECT_EQ(100, field.Picture().Width());
    EXPECT_GT(field.Picture().Height(), 5);
    // The top right pixel of the 100-wide picture, beyond the end of the short text, shows that
    // the picture itself carries the background colour.
    EXPECT_EQ(QColor(255, 255, 0).rgb(), field.Picture().picture().pixel(99, 0));

    field.frameVisible = false;
    RecordingSurface noFrame;
    field.Paint(noFrame);
    // Hiding the frame changes the pen to psClear; a primitive still comes first.
    EXPECT_EQ(psClear, noFrame.primitives[0].pen.style);
    TRVTField copy = field;
    EXPECT_EQ(field.Picture().Height(), copy.Picture().Height());
    EXPECT_EQ(recordOf(field), recordOf(copy));
}

// --- pen styles and pointers ------------------------------------------------------------

TEST(PenStyleRows, MappingsAtTheirEdges) {
    struct { int row, style; } rows[] = { { -1, psSolid }, { 0, psSolid }, { 3, psDashDot }, { 5, psClear },
                                          { 6, psSolid } };
    for (const auto & r : rows)
        EXPECT_EQ(r.style, penStyleFromIndex(r.row)) << r.row;
    // psInsideFrame has no row of its own, so it maps to row 0, the solid one.
    EXPECT_EQ(0, indexFromPenStyle(psInsideFrame));
    EXPECT_EQ(4, indexFromPenStyle(psDashDotDot));
    FixedPenList pens;
    // Out of range, the pen list gives psClear, whereas penStyleFromIndex gives psSolid. The two
    // fallbacks are not interchangeable.
    EXPECT_EQ(psClear, pens.pen(9).style);
    EXPECT_EQ(psClear, pens.pen(-3).style);
    EXPECT_EQ(psDot, pens.pen(2).style);
    EXPECT_EQ(clBlack, pens.pen(2).color);

    // The fallback is not the first row here: Right has index 1, as the last check of this test
    // shows.
    EXPECT_EQ(LegendAlignment::Right, legendAlignmentFromIndex(-1));
    EXPECT_EQ(LegendAlignment::Bottom, legendAlignmentFromIndex(3));
    EXPECT_EQ(lsSeries, legendStyleFromIndex(7));
    EXPECT_EQ(lsLastValues, legendStyleFromIndex(3));
    EXPECT_EQ(ltsPlain, legendTextStyleFromIndex(6));
    EXPECT_EQ(ltsXValue, legendTextStyleFromIndex(5));
    EXPECT_EQ(0, indexFromLegendStyle(9));
    EXPECT_EQ(2, indexFromLegendTextStyle(2));
    EXPECT_EQ(1, indexFromLegendAlignment(LegendAlignment::Right));
}

// The measured flag and the widest width belong to the caller and are carried from one row to the
// next, so that the lines of all rows start at the same x.
TEST(PenStyleRows, ItemsAreMeasuredOnceAndDrawnWithTheirPen) {
    RecordingSurface surface;
    FixedPenList pens;
    bool measured = false;
    int widest = 0;
    drawPenStyleItem(surface, penStyleRowTexts(), measured, widest, 2, { 0, 16, 120, 32 }, pens);
    EXPECT_TRUE(measured);
    // The recording surface counts 6 per character, and the longest text has 10. The width comes
    // from all rows, not from the "dot" being drawn.
    EXPECT_EQ(6 * 10, widest);     // "dashdotdot"
    ASSERT_EQ(2u, surface.primitives.size());
    EXPECT_EQ("dot", surface.primitives[0].text);
    const RecordingSurface::Primitive & line = surface.primitives[1];
    // The line starts 10 beyond the widest text, 60 + 10, and ends 5 before the right edge, 120 -
    // 5. Its height is the middle of the row, (16 + 32) / 2.
    EXPECT_EQ((SurfacePoint { 70, 24 }), line.points[0]);
    EXPECT_EQ((SurfacePoint { 115, 24 }), line.points[1]);
    EXPECT_EQ(psDot, line.pen.style);
    // A value no measurement would give, so a second measurement would overwrite it visibly.
    widest = 3;     // measured already: kept
    drawPenStyleItem(surface, penStyleRowTexts(), measured, widest, 5, { 0, 0, 120, 16 }, pens);
    EXPECT_EQ(3, widest);
    EXPECT_EQ(psClear, surface.primitives.back().pen.style);
}

// Checks the order of primitives for the symbols, and that the surface gets its own brush and pen
// colours back afterwards.
TEST(PointerSymbols, OutlinesOnTheRecordingSurface) {
    RecordingSurface surface;
    surface.brush.color = clAqua;
    surface.pen.color = clMaroon;
    surface.pen.width = 3;
    // The arguments are width 20, height 10, then left 100 and top 50, followed by the fill and
    // line colours and the style.
    drawPointerSymbol(surface, 20, 10, 100, 50, clYellow, clGreen, 0);
    // k = (2 - sqrt 2) / 4 * 10 = 1.46: the inset corner at left + 1.
    ASSERT_EQ(3u, surface.primitives.size());
    const RecordingSurface::Primitive & first = surface.primitives[0];
    EXPECT_EQ("polyline", first.kind);
    EXPECT_EQ((SurfacePoint { 101, 51 }), first.points[0]);
    // Coordinates are cut off, not rounded: 100 + 20 - 1.46 = 118.54 gives 118, and 50 + 10 - 1.46
    // = 58.54 gives 58 in the next point.
    EXPECT_EQ((SurfacePoint { 118, 51 }), first.points[1]);
    EXPECT_EQ((SurfacePoint { 118, 58 }), first.points[2]);
    EXPECT_EQ(first.points[0], first.points[4]);
    // The first outline uses a fixed blue at width 1, whatever pen the surface has. The fill then
    // starts from the middle, 100 + 20 / 2 and 50 + 10 / 2, and the second outline brings the line
    // colour and the width 3 of the caller.
    EXPECT_EQ(rgbColor(0, 0, 255), first.pen.color);
    EXPECT_EQ(1, first.pen.width);
    EXPECT_EQ("floodFill", surface.primitives[1].kind);
    EXPECT_EQ((SurfacePoint { 110, 55 }), surface.primitives[1].points[0]);
    EXPECT_EQ(clYellow, surface.primitives[1].brush.color);
    EXPECT_EQ(clGreen, surface.primitives[2].pen.color);
    EXPECT_EQ(3, surface.primitives[2].pen.width);
    EXPECT_EQ(clAqua, surface.brush.color);
    EXPECT_EQ(clMaroon, surface.pen.color);

    // Kinds of primitives in drawing order, separated by spaces. Styles 9 and -1 lie outside the
    // known range and draw nothing.
    struct { int style; const char * kinds; } symbols[] = {
        { 1, "ellipse" }, { 2, "polyline floodFill polyline" }, { 3, "polyline floodFill polyline" },
        { 4, "line line" }, { 5, "line line" }, { 6, "line line line line" },
        { 7, "polyline floodFill polyline" }, { 8, "ellipse floodFill" }, { 9, "" }, { -1, "" } };
    for (const auto & s : symbols) {
        RecordingSurface r;
        r.brush.color = clAqua;
        drawPointerSymbol(r, 10, 10, 0, 0, clYellow, clGreen, s.style);
        std::string kinds;
        for (const auto & p : r.primitives)
            kinds += (kinds.empty() ? "" : " ") + p.kind;
        EXPECT_EQ(s.kinds, kinds) << s.style;
        EXPECT_EQ(clAqua, r.brush.color);
    }
    RecordingSurface diamond;
    drawPointerSymbol(diamond, 10, 10, 0, 0, clYellow, clGreen, 7);
    // The corners of the diamond are the middles of the sides of its 10 by 10 box, beginning at
    // the top and going on to the right.
    EXPECT_EQ((SurfacePoint { 5, 0 }), diamond.primitives[0].points[0]);
    EXPECT_EQ((SurfacePoint { 10, 5 }), diamond.primitives[0].points[1]);
}

// Runs on real pixels, since the recorded primitives do not tell how far a fill spreads when the
// outline pen is dashed or wide.
TEST(PointerSymbols, TheSmallDotStaysADotWhateverTheOutlinePen) {
    // the symbol cell of the point style list: 30 x 30 on white, the outline
    // pen as the user set it; only the dot around the centre turns black
    for (int style : { psSolid, psDash, psDot, psDashDot, psDashDotDot }) {
        for (int width : { 1, 2, 3 }) {
            SCOPED_TRACE("pen style " + std::to_string(style) + ", width " + std::to_string(width));
            QImage image(50, 50, QImage::Format_ARGB32);
            // A new QImage has undefined pixels, so it must be filled before anything is compared.
            image.fill(Qt::white);
            {
                // The inner block ends the surface before the pixels are read.
                QPainterSurface surface(image);
                surface.brush.color = clWhite;
                // Navy differs from pure black, so pixels in the outline colour are not counted as
                // part of the dot.
                surface.pen.color = clNavy;
                surface.pen.style = style;
                surface.pen.width = width;
                drawPointerSymbol(surface, 30, 30, 10, 10, clYellow, clNavy, 8);
            }
            int black = 0, outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == QColor(0, 0, 0).rgb()) {
                        ++black;
                        // The box of 30 at 10, 10 has its centre at 25, 25; black is accepted from
                        // 22 to 28 in both directions.
                        if (std::abs(x - 25) > 3 || std::abs(y - 25) > 3)
                            ++outside;
                    }
            EXPECT_EQ(0, outside) << black << " black pixels";
            EXPECT_EQ(QColor(255, 255, 255).rgb(), image.pixel(12, 12));     // the cell stays white
            EXPECT_NE(QColor(255, 255, 255).rgb(), image.pixel(25, 25));     // the dot is drawn
        }
    }
}

TEST(PointerSymbols, FilledOnAPicture) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainterSurface surface(image);
        drawPointerSymbol(surface, 30, 30, 5, 5, clYellow, clBlack, 0);
    }
    EXPECT_EQ(QColor(255, 255, 0).rgb(), image.pixel(20, 20));    // filled inside
    // The inset is (2 - sqrt 2) / 4 * 30 = 4.39, so the left side falls at 5 + 4.39, cut to column
    // 9. Row 20 is halfway down, clear of the corners.
    EXPECT_EQ(QColor(0, 0, 0).rgb(), image.pixel(9, 20));         // the outline in the line colour
    EXPECT_EQ(QColor(255, 255, 255).rgb(), image.pixel(2, 2));    // outside untouched
}
