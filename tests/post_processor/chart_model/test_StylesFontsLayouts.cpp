// Pen records, number formats, style snapshots, fonts, layouts, arrows,
// line records, isopleth settings and the document classes.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/RecordingSurface.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/CNumberFormat.h"
#include "post_processor/chart_model/Chart2DLine.h"
#include "post_processor/chart_model/ChartBrushWrapper.h"
#include "post_processor/chart_model/ChartLayout.h"
#include "post_processor/chart_model/ChartLayoutManager.h"
#include "post_processor/chart_model/ChartPenStyles.h"
#include "post_processor/chart_model/ChartPenWrapper.h"
#include "post_processor/chart_model/ChartSeriesWrapper.h"
#include "post_processor/chart_model/ChartTitleWrapper.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/chart_model/StringReadError.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TAxisTitleWrapper.h"
#include "post_processor/chart_model/TChartPenDocument.h"
#include "post_processor/chart_model/TeeFontWrapper.h"
#include "post_processor/chart_model/TeeGradientWrapper.h"
#include "post_processor/chart_model/TeeShadowWrapper.h"
#include "post_processor/data/BinaryBuffer.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TempFolder.h"

using test_support::errorText;
using test_support::hexBytes;
using test_support::le32;
using namespace PLATFORM;

namespace {

template <class T>
std::string written(const T & value) {
    std::ostringstream out;
    value.Write(out);
    return out.str();
}

/*! A view that counts its refreshes. */
template <class Doc, class Base>
struct CountingView : Base {
    int updates = 0;
    // The document passed in is ignored, as the tests only ask how often a view was told. Marking
    // it as an override makes the build fail if the base's signature changes, instead of leaving
    // the count at zero.
    void UpdateView(Doc *) override { ++updates; }
};

} // namespace

// --- pen records and number formats -------------------------------------------------

TEST(PenStyles, RecordsAreSixteenBytesAndTheDefaultsNinetySix) {
    PenStyleClass pen(true, true, 0x123456, 3, psDash, pmXor);
    // The sixteen bytes are the version (4), two flags, the colour with its low byte first (4),
    // the width (4), the style and the mode. The colour 123456 hex therefore appears as 56 34 12
    // 00.
    EXPECT_EQ("01 00 00 00 01 01 56 34 12 00 03 00 00 00 01 0E", hexBytes(written(pen)));
    std::string seven = written(pen);
    // Index 0 is the low byte of the version. A pen record with the unknown version 7 is read like
    // any other, unlike the layout and line records further down, which refuse it.
    seven[0] = 7;
    PenStyleClass read;
    std::istringstream in(seven);
    EXPECT_EQ(16, read.Read(in));
    EXPECT_EQ(pen, read);

    ChartPenStyles styles;
    // Six pens of sixteen bytes follow one another without a header of their own. The position of
    // a pen is its index times 16: the minor grid starts at 0 and the axis line, as the third, at
    // 32.
    const std::string all = written(styles);
    ASSERT_EQ(96u, all.size());
    // Axis line: visible, black, width 2, solid, copy.
    EXPECT_EQ("01 00 00 00 01 00 00 00 00 00 02 00 00 00 00 04", hexBytes(all.substr(32, 16)));
    // Minor grid: invisible, gray, dotted.
    EXPECT_EQ("01 00 00 00 00 00 80 80 80 00 01 00 00 00 02 04", hexBytes(all.substr(0, 16)));
    ChartPenStyles other;
    // A width that differs from the default proves that reading really overwrites the pens and
    // does not just leave equal ones in place.
    other.pens[ChartPenStyles::MajorGrid].width = 9;
    std::istringstream again(all);
    EXPECT_EQ(96, other.Read(again));
    EXPECT_EQ(all, written(other));
}

TEST(PenStyles, SettingsKeepMissingValuesAndAxesTakeThePens) {
    test_support::TempFolder folder;
    IniSettingsStore store("Software\\ZBL\\Kurvex", folder.str());
    IniFileView ini(store);
    ChartPenStyles styles;
    styles.WriteRegistry(ini);
    EXPECT_EQ("clGray", store.readString("ChartPenStyles", "MinorGridColor"));
    EXPECT_EQ(2, store.readInteger("ChartPenStyles", "AxisLineWidth"));
    store.deleteValue("ChartPenStyles", "AxisLineWidth");
    ChartPenStyles read;
    read.pens[ChartPenStyles::AxisLine].width = 2;
    // This colour is stored in the section, so the red put in here must give way to the stored
    // grey. Only a value missing from the store leaves the field as it was.
    read.pens[ChartPenStyles::OuterTicks].color = clRed;
    read.ReadRegistry(ini);
    EXPECT_EQ(2, read.pens[ChartPenStyles::AxisLine].width);
    EXPECT_EQ(clGray, read.pens[ChartPenStyles::OuterTicks].color);

    ChartAxis source, target;
    source.gridPen = ChartPen { clRed, 3, psDashDot, true, pmCopy, true, 0 };
    source.minorTicksPen.visible = false;
    ChartPenStyles copied;
    // The styles act as a carrier between two axes: FromAxis collects the pens of one, ApplyToAxis
    // puts them on the other. Width, small dots and visibility travel along with the colour.
    copied.FromAxis(source);
    copied.ApplyToAxis(target);
    EXPECT_EQ(clRed, target.gridPen.color);
    EXPECT_EQ(3, target.gridPen.width);
    EXPECT_TRUE(target.gridPen.smallDots);
    EXPECT_FALSE(target.minorTicksPen.visible);
}

TEST(NumberFormat, ThirteenBytesAndTheFloatFormats) {
    CNumberFormat format;
    format.kind = 1;
    format.precision = 6;
    format.digits = 3;
    const std::string bytes = written(format);
    // Version (4), kind as a single byte, then precision and digits as ints make 13 bytes. The
    // version is written but does not decide anything on reading, as the 42 below shows.
    EXPECT_EQ("01 00 00 00 01 06 00 00 00 03 00 00 00", hexBytes(bytes));
    std::string other = bytes;
    other[0] = 42;
    CNumberFormat read;
    std::istringstream in(other);
    EXPECT_EQ(13, read.Read(in));
    EXPECT_EQ(format, read);
    std::string negative = bytes;
    // The kind is one signed byte, so FF comes back as -1 and not as 255.
    negative[4] = static_cast<char>(0xFF);
    std::istringstream neg(negative);
    read.Read(neg);
    EXPECT_EQ(-1, read.kind);

    // Precision counts significant digits for kind 0: 1234.5678 with 4 gives 1235, and 0.5 gets no
    // zeros added. Digits counts the places after the point for kind 1, so 3.14159 with 3 gives
    // 3.142. Kind 2 writes an exponent, where precision 3 leaves 1.23. Kind 7 does not apply its
    // precision as kind 0 does, since nine digits would have kept 1234.5678.
    struct { int kind, precision, digits; double value; const char * text; } cases[] = {
        { 0, 4, 2, 1234.5678, "1235" }, { 1, 6, 3, 3.14159, "3.142" }, { 2, 3, 2, 12345.0, "1.23E+04" },
        { 7, 9, 0, 1234.5678, "1235" }, { 0, 4, 2, 0.5, "0.5" } };
    for (const auto & c : cases) {
        CNumberFormat f;
        f.kind = c.kind;
        f.precision = c.precision;
        f.digits = c.digits;
        EXPECT_EQ(c.text, f.Format(c.value)) << c.kind;
    }
}

// --- documents ----------------------------------------------------------------------

TEST(ChartPenDocument, ValuesPenAndViews) {
    // Without a pen the document still answers with usable values, so a dialog can show it without
    // asking for the pen first.
    ChartPenDocument none("AxisLine", nullptr);
    EXPECT_TRUE(none.Visible());
    EXPECT_EQ(clBlack, none.Color());
    EXPECT_EQ(psSolid, none.Style());
    EXPECT_EQ(1, none.Width());
    CountingView<TFrameDocument<TFrame_TChartPen>, TFrameView<TFrame_TChartPen>> view;
    none.AttachView(&view);
    none.ApplyToPen();
    EXPECT_EQ(1, view.updates);     // no pen, but the view is told

    ChartPen pen { clBlue, 2, psDot, true, pmCopy, false, 0 };
    ChartPenDocument document("MajorGrid", &pen);
    document.AttachView(&view);
    // SetValues compares with what the document holds. Nothing differs here, so neither the pen
    // nor the view hears of it and the count stays at the 1 left by ApplyToPen above.
    document.SetValues(clBlue, 2, psDot, false, false, true);   // the stored values
    EXPECT_EQ(1, view.updates);
    // The pen is changed behind the document's back. The copy made next still holds blue, because
    // the comparison uses the values kept in the document and not the pen. A change made directly
    // to a pen is therefore not noticed and not undone by setting the old values again.
    pen.color = clGreen;
    ChartPenDocument same(document);
    same.SetValues(clBlue, 2, psDot, false, false, true);
    EXPECT_EQ(clGreen, pen.color);  // equal values: the pen is not touched
    // One differing value is enough to write the whole set to the pen and refresh the view once.
    // The fifth argument arrives in the pen as smallSpace, a number there, so true becomes 1.
    document.SetValues(clRed, 2, psDot, false, true, true);
    EXPECT_EQ(clRed, pen.color);
    EXPECT_EQ(1, pen.smallSpace);
    EXPECT_EQ(2, view.updates);
    // BeginUpdate and EndUpdate keep a count that silences the views while it is above zero.
    // EndUpdate does not refresh by itself: the total of 3 comes from the explicit call after it,
    // so a caller who forgets that call leaves the view stale.
    document.BeginUpdate();
    document.UpdateAllViews();
    EXPECT_EQ(2, view.updates);     // count 1: no refresh
    document.EndUpdate();
    document.UpdateAllViews();
    EXPECT_EQ(3, view.updates);
    // Passing null does not detach; the view attached before stays. The view therefore has to
    // outlive the document's updates.
    document.AttachView(nullptr);
    EXPECT_EQ(&view, document.View());

    ChartPenDocument copy("Other", nullptr);
    // Assignment takes over the name and the values but not the view, so a copy does not refresh a
    // window it was not attached to. The comparison leaves the view out too, and the two count as
    // equal.
    copy = document;
    EXPECT_EQ("MajorGrid", copy.Name());
    EXPECT_EQ(nullptr, copy.View());
    EXPECT_FALSE(copy != document);
}

TEST(AxisTitleWrapper, AnglesCaptionsAndTheOwnersView) {
    FormDocument owner;
    CountingView<FormDocument, FormDocumentView> view;
    owner.AttachView(&view);
    ChartAxis axis;
    axis.title = "Temperature";
    // The angle is put in directly as 360 to reach index 4, since the index is the angle divided
    // by 90. Setting index 4 stores 0, the same direction, so 360 is accepted but not written
    // back.
    axis.titleAngle = 360;
    TAxisTitleWrapper wrapper(&owner, &axis);
    EXPECT_EQ(4, wrapper.GetAngleIndex());
    wrapper.SetAngleIndex(4);
    EXPECT_EQ(0, axis.titleAngle);
    // The title has no view of its own. Its changes go to the view of the owning document, which
    // is why the owner must exist as long as the wrapper is used.
    EXPECT_EQ(1, view.updates);
    wrapper.SetAngleIndex(2);
    EXPECT_EQ(180, axis.titleAngle);
    wrapper.SetCaption("Temperature");
    EXPECT_EQ(2, view.updates);     // unchanged caption: nothing
    wrapper.SetCaption("T");
    EXPECT_EQ("T", axis.title);
    // Without an axis the wrapper reports angle 0 and an empty caption instead of following the
    // null pointer.
    TAxisTitleWrapper none(&owner, nullptr);
    EXPECT_EQ(0, none.Angle());
    EXPECT_EQ("", none.Caption());
}

// --- snapshots ------------------------------------------------------------------------

TEST(Wrappers, DefaultsFromNoneAndGradientsWithSubGradients) {
    ChartPenWrapper pen;
    EXPECT_TRUE(pen.visible);
    EXPECT_EQ(1, pen.width);
    ChartBrushWrapper brush;
    EXPECT_EQ(clBlack, brush.color);
    EXPECT_EQ(0xFFFFFFu, brush.backColor);
    EXPECT_EQ(nullptr, brush.image());
    TeeShadowWrapper shadow;
    EXPECT_EQ(0x808080u, shadow.color);
    EXPECT_TRUE(shadow.smooth);
    EXPECT_FALSE(shadow.visible);
    TeeGradientWrapper gradient;
    EXPECT_EQ(0xFFFFFFu, gradient.startColor);
    EXPECT_EQ(0x00FFFFu, gradient.endColor);
    EXPECT_EQ(0x1FFFFFFFu, gradient.midColor);
    EXPECT_EQ(50, gradient.balance);
    EXPECT_EQ(nullptr, gradient.subGradient());
    // Applying to nothing has to be harmless, because a chart part may be absent. There is no
    // value to check; the test passes by getting past these two lines.
    pen.apply(nullptr);
    gradient.apply(nullptr);

    ChartGradient source;
    source.startColor = clRed;
    source.subGradient.startColor = clBlue;
    // The sub-gradient is copied only when it is visible. Blue is set in the source but the part
    // is invisible, so the wrapper holds none, and apply leaves the target's own sub-gradient with
    // its lime end colour.
    TeeGradientWrapper hidden(&source);
    EXPECT_EQ(nullptr, hidden.subGradient());
    ChartGradient target;
    target.subGradient.visible = true;
    target.subGradient.endColor = clLime;
    hidden.apply(&target);
    EXPECT_EQ(clRed, target.startColor);
    EXPECT_EQ(clLime, target.subGradient.endColor);     // kept

    // The sub-gradient starts again from its defaults so that the blue from above does not leak
    // into this part. Each field then gets a number of its own, which would show two fields being
    // mixed up.
    source.subGradient = ChartSubGradient();
    source.subGradient.visible = true;
    source.subGradient.angle = 45;
    source.subGradient.balance = 30;
    source.subGradient.radialX = 7;
    source.subGradient.transparency = 80;
    TeeGradientWrapper shown;
    shown = source;
    ASSERT_NE(nullptr, shown.subGradient());
    // The values go from source to wrapper by assignment, to a second wrapper by copying and then
    // to another gradient. The optional sub-gradient must survive each of these steps.
    TeeGradientWrapper copy(shown);
    ChartGradient other;
    copy.apply(&other);
    EXPECT_TRUE(other.subGradient.visible);
    EXPECT_EQ(45, other.subGradient.angle);
    EXPECT_EQ(30, other.subGradient.balance);
    EXPECT_EQ(7, other.subGradient.radialX);
    EXPECT_EQ(80, other.subGradient.transparency);

    LineSeries series;
    // Three zeros stand for "no link", both in the constructor and in SetLink. The series being
    // present does not make it linked.
    EXPECT_FALSE(ChartSeriesWrapper(&series, 0, 0, 0).Linked());
    ChartSeriesWrapper linked(&series, 2, 5, 0);
    EXPECT_TRUE(linked.Linked());
    EXPECT_EQ(5, linked.Value());
    linked.SetLink(0, 0, 0);
    EXPECT_FALSE(linked.Linked());
}

TEST(Wrappers, TitleSnapshotRestoresTheTitle) {
    // A snapshot taken from no title is not inert. Apply writes its defaults over the title, so
    // the red colour, the text, the frame width of 4 and the shadow set below are all lost.
    // Whoever wants to leave a title alone must look at taken first.
    ChartTitleWrapper fromNone;
    EXPECT_FALSE(fromNone.taken);
    ChartTitle title;
    title.visible = false;
    title.text = { "old" };
    title.color = clRed;
    title.frame.width = 4;
    title.shadow.visible = true;
    fromNone.Apply(&title);
    EXPECT_TRUE(title.visible);
    EXPECT_EQ(clWhite, title.color);
    EXPECT_TRUE(title.transparent);
    EXPECT_TRUE(title.text.empty());
    EXPECT_EQ(1, title.frame.width);
    EXPECT_FALSE(title.shadow.visible);
    EXPECT_FALSE(title.gradient.visible);

    title.text = { "Moisture", "in the wall" };
    title.font.size = 16;
    title.brush.image = QImage(4, 4, QImage::Format_ARGB32);
    title.picture = std::make_shared<ChartBackImage>();
    title.customPosition = true;
    title.left = 40;
    ChartTitleWrapper snapshot(&title);
    EXPECT_TRUE(snapshot.taken);
    // The lines are joined into one text, each closed by a line break, the last included. Apply
    // splits it again without making an empty third line, as the comparison with the original text
    // shows.
    EXPECT_EQ("Moisture\nin the wall\n", snapshot.text);
    ChartTitle changed = title;
    changed.text = { "x" };
    changed.font.size = 8;
    changed.left = 0;
    changed.picture.reset();
    snapshot.Apply(&changed);
    EXPECT_EQ(title.text, changed.text);
    EXPECT_EQ(16, changed.font.size);
    EXPECT_EQ(40, changed.left);
    ASSERT_TRUE(changed.picture != nullptr);
    // The picture is held through a shared pointer, so copying the pointer alone would tie both
    // titles to one object. A change to the picture of one would then show in the other.
    EXPECT_NE(title.picture.get(), changed.picture.get());  // a copy of its own
    EXPECT_EQ(QSize(4, 4), changed.brush.image.size());
}

// --- fonts ---------------------------------------------------------------------------

TEST(Fonts, RecordsAndTheirLimits) {
    TeeFontWrapper arial;
    arial.name = "Arial";
    arial.size = 12;
    arial.bold = true;
    const std::string bytes = written(arial);
    // Four ints (version, size, colour, name length) make 16 bytes, the five letters and their
    // closing zero 6, and the four flags 4. An empty name thus leaves 21 bytes, the number used
    // for the set of fonts below.
    EXPECT_EQ(26u, bytes.size());
    EXPECT_EQ("02 00 00 00 0C 00 00 00 00 00 00 00 05 00 00 00 41 72 69 61 6C 00 01 00 00 00", hexBytes(bytes));
    TeeFontWrapper read;
    std::istringstream in(bytes);
    EXPECT_EQ(26, read.Read(in));
    EXPECT_EQ(arial, read);

    // The stated length and the real number of letters are separate, so that a record can claim
    // more or less than it holds. The five zeros at the end are the terminator of the name and the
    // four flags.
    auto record = [](std::int32_t version, std::int32_t length, std::size_t nameBytes) {
        return le32(version) + le32(10) + le32(0) + le32(length) + std::string(nameBytes, 'n') + std::string(5, '\0');
    };
    std::istringstream thousand(record(2, 1000, 1000));
    EXPECT_EQ(4 * 4 + 1001 + 4, read.Read(thousand));
    EXPECT_EQ(1000u, read.name.size());
    // For 1001 enough letters are present, so the limit of 1000 is what refuses it. The loop
    // reuses one font for all three lengths, and each record starts with a fresh stream.
    for (std::int32_t bad : { 1001, -1, 5000 }) {
        std::istringstream s(record(2, bad, 1001));
        EXPECT_EQ("Wrong stringsize", errorText([&] { read.Read(s); })) << bad;
    }
    // ReadVersioned refuses a version that is too high but still takes 0. Passing the version
    // check does not excuse the rest: the version 1 record below fails on its negative name
    // length.
    std::istringstream v3(record(3, 5, 5));
    EXPECT_EQ("This is not a valid Font", errorText([&] { read.ReadVersioned(v3); }));
    std::istringstream v0(record(0, 5, 5));
    EXPECT_EQ(26, read.ReadVersioned(v0));
    std::istringstream negative(record(1, -7, 0));
    EXPECT_THROW(read.ReadVersioned(negative), StringReadError);

    CChartFonts fonts;
    fonts.fonts[CChartFonts::Legend].name = "Courier";
    std::ostringstream out;
    // Five fonts of 21 bytes plus the seven letters of "Courier"; the other four names are empty.
    // The set has no header, so a reader must know that five fonts follow.
    EXPECT_EQ(5 * 21 + 7, fonts.Write(out));
    CChartFonts back;
    std::istringstream again(out.str());
    EXPECT_EQ(5 * 21 + 7, back.Read(again));
    EXPECT_TRUE(back == fonts);
}

// --- layouts --------------------------------------------------------------------------

TEST(Layouts, DefaultRecordAndVersions) {
    ChartLayout layout;
    const std::string bytes = written(layout);
    ASSERT_EQ(541u, bytes.size());
    EXPECT_EQ("02 00 00 00", hexBytes(bytes.substr(0, 4)));
    // Margins left, top, right, bottom, then the window size.
    layout.margins = { 1, 2, 3, 4 };
    // The last 24 bytes are six ints. The file order is left, right, top, bottom, while the array
    // holds left, top, right, bottom, so 1, 2, 3, 4 appears as 1, 3, 2, 4. Writing the array
    // straight through would swap two margins in existing files. 600 and 400 follow as the window
    // size.
    const std::string tail = written(layout).substr(541 - 24);
    EXPECT_EQ("01 00 00 00 03 00 00 00 02 00 00 00 04 00 00 00 58 02 00 00 90 01 00 00", hexBytes(tail));

    ChartLayout read;
    std::istringstream in(written(layout));
    read.Read(in);
    EXPECT_TRUE(read == layout);
    EXPECT_TRUE(read.hasGridPens);
    EXPECT_EQ(written(layout), written(read));

    std::string v3 = bytes;
    v3[0] = 3;
    std::istringstream bad(v3);
    EXPECT_EQ("This is not a valid Kurvex layout file", errorText([&] { read.Read(bad); }));
    // The cuts fall inside the version, at two places in the middle and one byte before the end.
    // The last is the hard case: nearly all is read by then, and still nothing may have reached
    // the object, so the values must be gathered apart and taken over at the end.
    for (std::size_t cut : { std::size_t(2), std::size_t(60), std::size_t(300), std::size_t(540) }) {
        std::istringstream truncated(bytes.substr(0, cut));
        EXPECT_THROW(read.Read(truncated), std::logic_error) << cut;
    }
    EXPECT_TRUE(read == layout);    // unchanged by the failures

    LineClass line;
    // A line record has the same sixteen bytes as a pen record but checks its version, so 2 is
    // refused here.
    std::string lineBytes = written(line);
    EXPECT_EQ(16u, lineBytes.size());
    lineBytes[0] = 2;
    std::istringstream badLine(lineBytes);
    EXPECT_EQ("This is not a valid line file", errorText([&] { line.Read(badLine); }));

    // Version 1: no grid pens, so applying it leaves the chart's grid pens alone.
    std::string v1 = le32(1);
    const std::string emptyFont = written(TeeFontWrapper());
    // Each of the six axes contributes two fonts and two sizes. The first size, 5, is the one for
    // the labels and is looked for on the top axis below. One more font, the four margins and the
    // window size follow.
    for (int i = 0; i < 6; ++i)
        v1 += emptyFont + emptyFont + le32(5) + le32(6);
    v1 += emptyFont + le32(2) + le32(2) + le32(2) + le32(2) + le32(600) + le32(400);
    ChartLayout old;
    std::istringstream oldIn(v1);
    old.Read(oldIn);
    EXPECT_FALSE(old.hasGridPens);
    ChartModel chart;
    // Red stands for a pen the user chose. The old layout has no grid pens to offer, so writing
    // its defaults here would destroy that choice; hasGridPens is what prevents it.
    chart.axis(AxisKind::Top).gridPen.color = clRed;
    old.WriteTo(chart);
    EXPECT_EQ(clRed, chart.axis(AxisKind::Top).gridPen.color);
    EXPECT_EQ(5, chart.axis(AxisKind::Top).labelsSize);
    ChartLayout withPens;
    // Index 2 is the top axis. The flag must be set along with the pens, or WriteTo would pass
    // them over.
    withPens.gridPens[2].color = clBlue;
    withPens.hasGridPens = true;
    withPens.WriteTo(chart);
    EXPECT_EQ(clBlue, chart.axis(AxisKind::Top).gridPen.color);
    // Equality leaves hasGridPens out: it tells where the pens came from, not how the layout
    // looks. Two layouts can therefore be equal and still act differently on a chart.
    ChartLayout same = withPens;
    same.hasGridPens = false;
    EXPECT_TRUE(same == withPens);
}

TEST(Layouts, TakenFromAndAppliedToCharts) {
    ChartModel chart;
    chart.axis(AxisKind::Bottom).labelFont.size = 17;
    chart.axis(AxisKind::Left).titleSize = 30;
    chart.title.font.name = "Serif";
    chart.marginLeft = 9;
    chart.windowWidth = 800;
    chart.windowHeight = 500;
    ChartLayout layout;
    layout.ReadFrom(chart);
    // The arrays have an axis order of their own: index 0 is the left axis, 2 the top and 3 the
    // bottom. The order is part of the stored record, so it cannot be changed without changing
    // what old files mean.
    EXPECT_EQ(17, layout.axisLabelFonts[3].size);
    EXPECT_EQ(30, layout.titleSizes[0]);
    EXPECT_EQ(9, layout.margins[0]);
    EXPECT_TRUE(layout.hasGridPens);
    ChartModel other;
    layout.WriteTo(other);
    EXPECT_EQ(17, other.axis(AxisKind::Bottom).labelFont.size);
    EXPECT_EQ("Serif", other.title.font.name);
    EXPECT_EQ(800, other.windowWidth);
    EXPECT_EQ(9, other.marginLeft);
}

namespace {

ChartLayout layoutWithWidth(int width) {
    ChartLayout layout;
    layout.windowWidth = width;
    return layout;
}

// The window width serves as a mark for each layout. The charts are otherwise equal, so two
// entries with the same number have equal layouts, and the number tells after a merge which layout
// ended up under which name.
ChartLayoutManager managerOf(const std::vector<std::pair<std::string, int>> & entries) {
    ChartLayoutManager manager;
    for (const auto & e : entries) {
        ChartModel chart;
        chart.windowWidth = e.second;
        manager.StoreLayout(e.first, chart);
    }
    return manager;
}

} // namespace

TEST(LayoutManager, FilesMergesAndLookups) {
    ChartLayoutManager empty;
    std::ostringstream emptyFile;
    empty.Write(emptyFile);
    // A version of 1 and a count of 0: a file without layouts is still eight bytes long.
    EXPECT_EQ("01 00 00 00 00 00 00 00", hexBytes(emptyFile.str()));

    ChartLayoutManager manager = managerOf({ { "A", 100 }, { "A1", 200 } });
    ChartLayoutManager incoming = managerOf({ { "A", 300 }, { "B", 200 }, { "", 400 } });
    // Incoming A differs from the A already there and needs a new name; A1 is taken, so it becomes
    // A2. B has the width 200 of A1 and is dropped, because an equal layout is already stored. The
    // one with the empty name is new and keeps that name. Two and three entries therefore give
    // four.
    manager.Merge(incoming);
    std::vector<std::string> names;
    EXPECT_EQ(4, manager.GetLayoutNames(names));
    EXPECT_EQ((std::vector<std::string> { "A", "A1", "A2", "" }), names);

    std::ostringstream file;
    manager.Write(file);
    ChartLayoutManager read;
    std::istringstream in(file.str());
    read.Read(in);
    read.GetLayoutNames(names);
    EXPECT_EQ((std::vector<std::string> { "A", "A1", "A2", "" }), names);
    ChartLayout layout;
    ASSERT_TRUE(read.GetLayout("A2", layout));
    EXPECT_EQ(300, layout.windowWidth);
    EXPECT_FALSE(read.GetLayout("Z", layout));
    // The failed lookup of "Z" above has left the layout as it was, so it still is the one with
    // width 300. The search goes by content and returns an empty text for no match, which is also
    // the name of one entry here, so the result alone does not tell the two apart.
    EXPECT_EQ("A2", read.FindLayoutName(layout));
    EXPECT_EQ("", read.FindLayoutName(layoutWithWidth(12345)));

    ChartModel chart;
    chart.windowWidth = 200;
    ChartLayout twice;
    twice.ReadFrom(chart);
    // StoreLayout, unlike Merge, keeps equal layouts under different names. A search by content
    // then returns the one stored first.
    ChartLayoutManager dup = managerOf({ { "first", 200 }, { "second", 200 } });
    EXPECT_EQ("first", dup.FindLayoutName(twice));
    EXPECT_TRUE(dup.ApplyLayout("second", chart));
    EXPECT_FALSE(dup.ApplyLayout("third", chart));
    // Storing under a known name replaces that entry, so the number stays at two.
    dup.StoreLayout("first", chart);
    EXPECT_EQ(2u, dup.entries().size());

    // Damaged files: counts and name lengths beyond the bytes left.
    const std::string good = file.str();
    std::string manyLayouts = good;
    // Bytes 4 to 7 hold the number of layouts. A hundred million cannot fit into the bytes left
    // and has to be refused up front, before space for that many is set aside.
    manyLayouts.replace(4, 4, le32(100000000));
    std::istringstream many(manyLayouts);
    EXPECT_EQ("This is not a valid Kurvex layout file", errorText([&] { read.Read(many); }));
    std::string longName = good;
    // Each entry is the layout record followed by its name. The first name's length thus sits
    // after the 8 header bytes and one whole record. In entries() the pair has the same order,
    // layout first.
    longName.replace(8 + written(manager.entries()[0].first).size(), 4, le32(2000000000));
    std::istringstream longIn(longName);
    EXPECT_EQ("Wrong stringsize", errorText([&] { read.Read(longIn); }));
    std::istringstream shortFile(good.substr(0, good.size() - 3));
    // Reading fails in the last entry, when the ones before it are already read. The list must
    // stay complete all the same.
    const std::size_t before = read.entries().size();
    EXPECT_THROW(read.Read(shortFile), std::logic_error);
    EXPECT_EQ(before, read.entries().size());
}

TEST(LayoutManager, SettingsRoundTripAndFailedReadsAndWrites) {
    test_support::TempFolder folder;
    IniSettingsStore store("Software\\ZBL\\Kurvex", folder.str());
    const std::string key = "Software\\ZBL\\Kurvex";
    // "A_Size2" is chosen because the size of a layout is stored under its name with "_Size"
    // added. Only that ending may mark a size, so the same letters inside a name must not confuse
    // the reader. The names are also out of alphabetical order, as the stored order has to come
    // back.
    ChartLayoutManager manager = managerOf({ { "Wall", 100 }, { "A_Size2", 200 }, { "Roof", 300 } });
    ASSERT_TRUE(manager.WriteToRegistry(store, key));
    ChartLayoutManager read;
    ASSERT_TRUE(read.ReadFromRegistry(store, key));
    std::vector<std::string> names;
    read.GetLayoutNames(names);
    EXPECT_EQ((std::vector<std::string> { "Wall", "A_Size2", "Roof" }), names);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(read.entries()[i].first == manager.entries()[i].first);

    // A fresh store from the same file reads the same.
    IniSettingsStore reopened("Software\\ZBL\\Kurvex", folder.str());
    ChartLayoutManager fresh;
    ASSERT_TRUE(fresh.ReadFromRegistry(reopened, key));
    EXPECT_EQ(3u, fresh.entries().size());

    // Fewer layouts: the stale values go.
    ChartLayoutManager one = managerOf({ { "Roof", 50 } });
    ASSERT_TRUE(one.WriteToRegistry(store, key));
    // A layout takes two values, its record and its size. After the smaller list is written only
    // the pair for Roof may remain, or the two old layouts would return on the next read.
    EXPECT_EQ(2u, store.valueNames(key + "\\Layouts").size());

    // Three values, one size without its record: false and the list unchanged.
    store.writeInteger(key + "\\Layouts", "Extra_Size", 5);
    // An odd number of values cannot be made of pairs, so the read gives up before it touches the
    // list. The three layouts read earlier are still there.
    EXPECT_FALSE(read.ReadFromRegistry(store, key));
    EXPECT_EQ(3u, read.entries().size());
    // A size that does not match its record stops after the layouts before it.
    store.deleteValue(key + "\\Layouts", "Extra_Size");
    ASSERT_TRUE(managerOf({ { "P", 1 }, { "Q", 2 } }).WriteToRegistry(store, key));
    // The record has 541 bytes, so 540 contradicts it. P comes first and is already taken over
    // when this shows. A false result can therefore mean either an untouched list or a shortened
    // one.
    store.writeInteger(key + "\\Layouts", "Q_Size", 540);
    EXPECT_FALSE(read.ReadFromRegistry(store, key));
    read.GetLayoutNames(names);
    EXPECT_EQ((std::vector<std::string> { "P" }), names);
    EXPECT_FALSE(read.ReadFromRegistry(store, "Software\\ZBL\\Other"));
}

namespace {

/*! A settings store whose writes fail after a number of them. */
class FailingStore : public IniSettingsStore {
public:
    FailingStore(const std::string & folder, int writesLeft) :
        IniSettingsStore("Software\\ZBL\\Kurvex", folder), m_writesLeft(writesLeft) {}
    // Both kinds of writes that the layouts need draw on the same allowance. They are counted
    // before the base class is called, so a write that fails leaves nothing behind.
    void writeBinary(const std::string & key, const std::string & name, const std::vector<std::uint8_t> & v) override {
        use();
        IniSettingsStore::writeBinary(key, name, v);
    }
    void writeInteger(const std::string & key, const std::string & name, std::int32_t v) override {
        use();
        IniSettingsStore::writeInteger(key, name, v);
    }
    int m_writesLeft;

private:
    void use() {
        // The test comes before the subtraction: with an allowance of 1 the first write passes and
        // leaves 0, and the second throws.
        if (m_writesLeft-- <= 0)
            throw std::runtime_error("disk full");
    }
};

} // namespace

TEST(LayoutManager, AFailedWriteKeepsTheStoredLayouts) {
    test_support::TempFolder folder;
    const std::string key = "Software\\ZBL\\Kurvex";
    {
        // The inner block ends the life of this store before another one opens the same folder, so
        // the two do not work side by side.
        IniSettingsStore store(key, folder.str());
        ASSERT_TRUE(managerOf({ { "Wall", 100 }, { "Roof", 300 } }).WriteToRegistry(store, key));
    }
    // One write is allowed, which is not enough for the two values of a single layout. The failure
    // thus falls in the middle of an entry, the worst moment for the layouts stored before.
    FailingStore failing(folder.str(), 1);
    // The exception of the store must not reach the caller; it turns into a false result.
    EXPECT_FALSE(managerOf({ { "New", 1 }, { "Other", 2 } }).WriteToRegistry(failing, key));
    // A new store is opened for the check, because the failing one could still show values it
    // holds in memory and not what the folder contains.
    IniSettingsStore store(key, folder.str());
    ChartLayoutManager read;
    EXPECT_TRUE(read.ReadFromRegistry(store, key));
    std::vector<std::string> names;
    read.GetLayoutNames(names);
    EXPECT_EQ((std::vector<std::string> { "Wall", "Roof" }), names);
}

// --- arrows and lines -----------------------------------------------------------------

TEST(Arrows, RecordsAndVersions) {
    TArrowLines arrow;
    const std::string bytes = written(arrow);
    ASSERT_EQ(80u, bytes.size());
    TArrowLines custom(3, 4, 50, 60, 5, 8, 8);
    // The position is also kept relative to a size, so that an arrow can follow a chart that is
    // resized. The end's y of 60 divided by the first argument, 200, gives the 0.3 checked below.
    custom.SetRelativePosition(200, 100);
    custom.filled = true;
    custom.colour = clRed;
    custom.penStyle = psDash;
    TArrowLines read;
    read.selected = true;
    std::istringstream in(written(custom));
    EXPECT_EQ(80, read.Read(in));
    EXPECT_TRUE(read.sameStoredValues(custom));
    EXPECT_EQ(written(custom), written(read));
    EXPECT_DOUBLE_EQ(0.3, read.relY2);

    // Version 1: no relative values, one more byte, relative off.
    std::string v1 = le32(1) + bytes.substr(4, 16) + bytes.substr(52, 8) + std::string("\x01\x01\x01\x01", 4) +
                     bytes.substr(63);
    TArrowLines old;
    std::istringstream oldIn(v1);
    // 49 is 80 minus the 32 bytes of four relative doubles plus one extra flag byte. The pieces
    // are 4 + 16 + 8 + 4 + 17, cut from the current record at offsets 4, 52 and 63. What the old
    // record lacks is reset: relative is off and its values are 0.
    EXPECT_EQ(49, old.Read(oldIn));
    EXPECT_FALSE(old.relative);
    EXPECT_EQ(0.0, old.relX2);
    EXPECT_TRUE(old.filled);
    EXPECT_EQ(clBlack, old.colour);
}

TEST(Arrows, HitTestsAndHeadWidth) {
    TArrowLines diagonal(0, 0, 10, 10, 1, 4, 4);
    // The result is 0 for a miss, 1 for the start, 2 for the end and 3 for the line between. The
    // ends are asked before the line, so (10, 10) gives 2 although it lies on the line too. (20,
    // 20) is on the same straight line but beyond the end and misses.
    struct { int x, y, hit; } diagonalHits[] = { { 5, 5, 3 }, { 5, 7, 0 }, { 0, 1, 1 }, { 10, 10, 2 }, { 20, 20, 0 } };
    for (const auto & h : diagonalHits)
        EXPECT_EQ(h.hit, diagonal.HitTest(h.x, h.y)) << h.x << "," << h.y;
    TArrowLines horizontal(0, 5, 20, 5, 2, 4, 4);
    // The distance allowed across the line is 2 here: y = 7 hits and y = 8 does not. The vertical
    // arrow below needs its own check because a slope cannot be computed for it.
    EXPECT_TRUE(horizontal.HitLine(10, 7));
    EXPECT_FALSE(horizontal.HitLine(10, 8));
    EXPECT_FALSE(horizontal.HitLine(23, 5));
    TArrowLines vertical(5, 0, 5, 20, 2, 4, 4);
    EXPECT_TRUE(vertical.HitLine(7, 10));
    EXPECT_FALSE(vertical.HitLine(8, 10));
    vertical.SetEnd({ 25, 0 });     // moved: the cached line is made again
    EXPECT_TRUE(vertical.HitLine(15, 1));

    TArrowLines head;
    head.penWidth = 2;
    head.SetHeadWidth(3);
    // Small heads would be hard to hit with the mouse, so the tolerance has a lower limit: a head
    // of 3 is raised to 6, one of 10 is taken as it is.
    EXPECT_EQ(6, head.tolerance);
    head.SetHeadWidth(10);
    EXPECT_EQ(10, head.tolerance);

    RecordingSurface surface;
    diagonal.selected = true;
    diagonal.Draw(surface);
    // A selected arrow draws three things: itself and a mark at each end. The second mark runs
    // from 5 to 15 in both directions, centred on the end at (10, 10).
    ASSERT_EQ(3u, surface.primitives.size());
    EXPECT_EQ("arrow", surface.primitives[0].kind);
    EXPECT_EQ(4, surface.primitives[0].value1);
    EXPECT_EQ(pmNot, surface.primitives[1].pen.mode);
    EXPECT_EQ((SurfacePoint { 5, 5 }), surface.primitives[2].points[0]);
    EXPECT_EQ((SurfacePoint { 15, 15 }), surface.primitives[2].points[1]);
    // The marks are drawn with an inverting pen. The mode has to be set back afterwards, or
    // whatever is drawn next on this surface would be inverted too.
    EXPECT_EQ(pmCopy, surface.pen.mode);
}

TEST(ChartLines, DefaultsAndTextForm) {
    KX::Chart2DLine line;
    EXPECT_TRUE(line.vertical);
    EXPECT_TRUE(line.fullRange);
    EXPECT_EQ(1, line.width);
    EXPECT_EQ("", line.name);
    line.position = 2.5;
    line.secondEnd = 1234567.0;
    line.fullRange = false;
    line.colour = 255;
    std::ostringstream out;
    out << line;
    // The fields are position, both ends, full range, width and colour; direction and name are not
    // written. Numbers have six significant digits, so 1234567 is stored as 1.23457e+06 and would
    // be read back as 1234570.
    EXPECT_EQ("2.5 0 1.23457e+06 0 1 255\n", out.str());

    KX::Chart2DLine read;
    // One object is read from one text line, so a short line cannot borrow fields from the next.
    // The three lines are a complete one, one with too few fields and one with a word in place of
    // a number.
    std::istringstream in("7 1 2 1 3 65280\n4 5\n8 x 9 0\n");
    in >> read;
    EXPECT_EQ(7.0, read.position);
    EXPECT_EQ(3, read.width);
    EXPECT_EQ(65280u, read.colour);
    in >> read;                         // two fields: fails, unchanged
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(7.0, read.position);
    // The failed read leaves the stream in its error state, and without clearing it the next read
    // would do nothing.
    in.clear();
    in >> read;                         // a field that is no number stops there
    EXPECT_EQ(8.0, read.position);
    // Reading stopped at the x, so the 1 from the first line is still here. Such a line changes
    // the object in part, in contrast to the one with too few fields.
    EXPECT_EQ(1.0, read.firstEnd);
    KX::Chart2DLine copy;
    copy = read;
    EXPECT_EQ(8.0, copy.position);
}

// --- isopleth settings ----------------------------------------------------------------

TEST(Isopleths, RecordAndFallback) {
    IsoplethSettings settings;
    std::ostringstream out;
    EXPECT_EQ(36, settings.Write(out));
    // The version (4), 24 bytes for the six kinds and the time step as a double (8) make 36 bytes.
    // The last eight are the number 1.
    EXPECT_EQ("01 00 00 00 " + hexBytes(std::string(24, '\0')) + " 00 00 00 00 00 00 F0 3F", hexBytes(out.str()));
    settings.SetShown(1, 5, true);
    // Both calls pass true, yet only kind 5 ends up shown: the first argument is 1 there and 0
    // here, and it decides whether the setting shows the kind.
    settings.SetShown(0, 2, true);
    EXPECT_TRUE(settings.IsShown(5));
    EXPECT_FALSE(settings.IsShown(2));
    settings.SetTimeStep(0.5);
    std::ostringstream changed;
    settings.Write(changed);
    std::string v0 = changed.str();
    // Version 0 has the same content as 1 and is read in full.
    v0[0] = 0;
    IsoplethSettings read;
    std::istringstream in(v0);
    EXPECT_EQ(36, read.Read(in));
    EXPECT_TRUE(read == settings);

    for (std::int32_t version : { 2, -1 }) {
        std::istringstream other(le32(version) + std::string(32, '\0'));
        IsoplethSettings fallback;
        // An unknown version is no error here. Read reports 0 bytes and puts the stream back to
        // where it was, so the caller can read the same bytes as something else. The settings then
        // show all six kinds with a time step of 1; had the zero bytes been read as a record, the
        // step would be 0.
        EXPECT_EQ(0, fallback.Read(other));
        EXPECT_EQ(0, static_cast<int>(other.tellg()));
        for (int kind = 0; kind < 6; ++kind)
            EXPECT_TRUE(fallback.IsShown(kind));
        EXPECT_EQ(1.0, fallback.GetTimeStep());
    }
}
