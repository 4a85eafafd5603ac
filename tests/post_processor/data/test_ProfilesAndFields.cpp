// Profiles (Dim3DOutp) and fields (Dim4DOutp): selections, extremes, cuts,
// areas, thinning, assignment and binary forms.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/StringUtils.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/Morvena5Conversion.h"
#include "post_processor/data/NoCreator.h"
#include "results/Morvena5OutputData.h"

namespace {

/// A profile of the given axes with value(i, j) = 10 i + j.
Dim3DOutp profile(const std::vector<double> & x, const std::vector<double> & y) {
    Dim3DOutp p(static_cast<std::uint32_t>(x.size()), static_cast<std::uint32_t>(y.size()));
    for (std::uint32_t i = 0; i < x.size(); ++i)
        p.xValues().set(i, x[i]);
    for (std::uint32_t j = 0; j < y.size(); ++j)
        p.yValues().set(j, y[j]);
    for (std::uint32_t i = 0; i < x.size(); ++i)
        for (std::uint32_t j = 0; j < y.size(); ++j)
            p.values()[i].set(j, DimValue(10.0 * i + j));
    p.selectAll();
    p.updateExtremes();
    return p;
}

/// A field of nx × ny cells and nt steps, value = 100 k + 10 i + j.
void fill(Dim4DOutp & f, std::uint32_t nx, std::uint32_t ny, std::uint32_t nt) {
    f.resize(nx, ny, nt);
    for (std::uint32_t i = 0; i < nx; ++i)
        f.xValues().set(i, 0.5 + i);
    for (std::uint32_t j = 0; j < ny; ++j)
        f.yValues().set(j, 0.25 * (j + 1));
    for (std::uint32_t k = 0; k < nt; ++k) {
        f.timeValues().set(k, 3600.0 * k);
        for (std::uint32_t i = 0; i < nx; ++i)
            for (std::uint32_t j = 0; j < ny; ++j)
                f.values()[k][i].set(j, DimValue(100.0 * k + 10.0 * i + j));
    }
    f.setName("wall.dat");
    f.header().setParameter(DimHeader::X_TITLE, "Location in [m]", false);
    f.header().setParameter(DimHeader::Y_TITLE, "Height in [m]", false);
    f.header().setParameter(DimHeader::Z_TITLE, "Temperature in [C]", false);
    f.header().setParameter(DimHeader::T_TITLE, "Time in [s]", false);
    f.header().setZUnit(ZBL::Unit("C"));
    f.header().setTUnit(ZBL::Unit("s"));
    f.computeExtremes();
}

std::string serialized(const DimOutp & d) {
    std::ostringstream out(std::ios::binary);
    d.serialize(out);
    return out.str();
}

template <typename T>
void readInto(T & d, const std::string & bytes) {
    std::istringstream in(bytes, std::ios::binary);
    d.deserialize(in, 320, HeaderInformation(), nullptr);
}

std::int32_t int32At(const std::string & bytes, std::size_t pos) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + pos, 4);
    return v;
}

/// Where the selection record of a serialized data set starts: after the
/// version, the header, the two sized texts, \a counts int32 counts and the
/// reserved integer with two flags.
std::size_t selectionOffset(const DimOutp & d, int counts) {
    std::ostringstream header(std::ios::binary);
    d.header().serialize(header);
    return 4 + header.str().size() + 4 + d.name().size() + 4 + d.sourceText().size() + 4 * counts + 4 + 2;
}

/// Counts the progress values.
class Progress : public clib::Notification {
public:
    void notify() override {}
    void progress(double v) override { values.push_back(v); }
    void message(const std::string &, int) override {}
    std::vector<double> values;
};

} // namespace


// --- profiles -------------------------------------------------------------------

TEST(Dim3DOutp, NewProfileAndSelection) {
    Dim3DOutp p(3, 4);
    EXPECT_TRUE(p.isAllSelected());
    EXPECT_EQ(2, p.outputType());
    EXPECT_EQ(0u, p.selectionXFirst());
    EXPECT_EQ(2u, p.selectionXLast());
    EXPECT_EQ(3u, p.selectionYLast());
    EXPECT_FALSE(p.value(2, 3).isValid());
    for (const DimValue & v : { p.minX(), p.maxX(), p.minValue(), p.maxValue() }) {
        EXPECT_TRUE(v.isValid());
        EXPECT_EQ(0.0, v.value());
    }
    EXPECT_FALSE(p.setSelection(0, 3, 0, 1));
    EXPECT_EQ(2u, p.selectionXLast());
    EXPECT_TRUE(p.setSelection(2, 1, 0, 0));
    EXPECT_EQ(2u, p.selectionXFirst());
    EXPECT_EQ(1u, p.selectionXLast());

    // minX() keeps the value of the last update; the selected accessors recompute
    Dim3DOutp q = profile({ 0, 10, 20, 30 }, { 1, 2, 3 });
    EXPECT_EQ(30.0, q.maxX().value());
    ASSERT_TRUE(q.setSelection(0, 1, 0, 2));
    EXPECT_EQ(30.0, q.maxX().value());
    EXPECT_EQ(10.0, q.selectedMaxX().value());
    EXPECT_EQ(10.0, q.maxX().value());
    // maxValue() is the largest selected y, selectedMaxValue() the largest value
    EXPECT_EQ(3.0, q.maxValue().value());
    EXPECT_EQ(12.0, q.selectedMaxValue().value());

    EXPECT_THROW(q.value(4, 0), Dim3DOutp::OutpRangeError);
    EXPECT_THROW(q.yValue(3), Dim3DOutp::OutpRangeError);
    EXPECT_FALSE(q.setValue(0, 3, DimValue(1.0)));
    EXPECT_TRUE(q.setValue(3, 2, DimValue(99.0)));
}


TEST(Dim3DOutp, SelectionByValue) {
    Dim3DOutp p = profile({ 0, 10, 20, 30 }, { 1, 2 });
    struct Case { double from, to; bool ok; std::uint32_t first, last; };
    const Case cases[] = { { 5, 25, true, 1, 3 }, { 35, 40, true, 3, 3 }, { 25, 5, false, 3, 3 },
                           { -5, 10, true, 0, 1 }, { 10, 10, true, 1, 1 } };
    for (const Case & c : cases) {
        EXPECT_EQ(c.ok, p.setXSelectionByValue(DimValue(c.from), DimValue(c.to))) << c.from << ".." << c.to;
        EXPECT_EQ(c.first, p.selectionXFirst()) << c.from << ".." << c.to;
        EXPECT_EQ(c.last, p.selectionXLast()) << c.from << ".." << c.to;
    }
    EXPECT_EQ(10.0, p.selection().xFirstValue.value());
    EXPECT_TRUE(p.setYSelectionByValue(DimValue(1.5), DimValue(9)));
    EXPECT_EQ(1u, p.selectionYFirst());
    Dim3DOutp empty(0, 2);
    EXPECT_THROW(empty.setXSelectionByValue(DimValue(1.0), DimValue(2.0)), Dim3DOutp::OutpRangeError);
}


TEST(Dim3DOutp, PointCutsAndTheirNames) {
    Dim3DOutp p = profile({ 0, 1, 2, 3, 4, 5, 6 }, { 0.5, 1.5, 2.5 });
    p.setName("wall.dat");
    p.header().setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    p.header().setParameter(DimHeader::Z_TITLE, "Temperature in [C]", false);
    p.header().setZUnit(ZBL::Unit("C"));
    Dim2DOutp t(2);
    t.header().setParameter(DimHeader::CUT_MODE, "untouched", false);
    EXPECT_EQ(0, p.cutPoint(t, 3, 0));
    EXPECT_EQ("untouched", t.header().value(DimHeader::CUT_MODE));
    EXPECT_EQ(0, p.cutPoint(t, 1, p.xCount()));
    EXPECT_EQ("2D", t.header().value(DimHeader::PRESENTATION));

    ASSERT_EQ(1, p.cutPoint(t, 1, 5));
    EXPECT_EQ("wallX5.dat", t.name());
    EXPECT_EQ(3u, t.size());
    EXPECT_EQ(1, t.outputType());
    EXPECT_TRUE(t.isModified());
    EXPECT_EQ(p.yValues(), t.times());
    EXPECT_EQ(52.0, t.value(2).value());
    EXPECT_EQ("Location in [m]", t.header().value(DimHeader::X_TITLE));
    EXPECT_EQ("Temperature in [C]", t.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("C", t.header().valueUnit().name());

    ASSERT_EQ(1, p.cutPoint(t, 2, 1));
    EXPECT_EQ("wallY1.dat", t.name());
    EXPECT_EQ(7u, t.size());
    EXPECT_EQ(61.0, t.value(6).value());
}


TEST(Dim3DOutp, StatisticsAndSelectionCuts) {
    Dim3DOutp p = profile({ 0, 1, 2 }, { 0, 1 });
    p.setName("wall.dat");
    // column 0: invalid 0, 3, 3; column 1: 3, invalid, 1
    p.values()[0].set(0, DimValue());
    p.values()[1].set(0, DimValue(3.0));
    p.values()[2].set(0, DimValue(3.0));
    p.values()[0].set(1, DimValue(3.0));
    p.values()[1].set(1, DimValue());
    p.values()[2].set(1, DimValue(1.0));
    Dim2DOutp mn, mx, mean;
    EXPECT_EQ(1, p.cutMean(mean));
    EXPECT_EQ("wallMean.dat", mean.name());
    EXPECT_EQ(2.0, mean.value(0).value());
    EXPECT_TRUE(mean.value(0).isValid());
    EXPECT_EQ(4.0 / 3.0, mean.value(1).value());
    EXPECT_EQ(1, p.cutMin(mn));
    EXPECT_FALSE(mn.value(0).isValid());   // invalid at xFirst
    EXPECT_EQ(1.0, mn.value(1).value());
    EXPECT_EQ(1, p.cutMax(mx));
    EXPECT_EQ(3.0, mx.value(1).value());

    Dim2DOutp a, b, c;
    EXPECT_EQ(0, p.cutStatistics(a, b, c, 3));
    ASSERT_EQ(1, p.cutStatistics(a, b, c, 2));
    EXPECT_EQ(3u, a.size());
    EXPECT_FALSE(b.value(0).isValid());     // invalid at yFirst
    EXPECT_EQ(1.5, c.value(0).value());
    EXPECT_EQ(3.0, b.value(1).value());
    EXPECT_EQ(1.0, a.value(2).value());

    Dim3DOutp big = profile({ 0, 1, 2, 3, 4 }, { 0, 1, 2 });
    big.setName("wall.dat");
    Dim3DOutp sel(1, 1);
    const std::vector<unsigned int> three = { 0, 2, 4 };
    ASSERT_TRUE(big.cutSelection(sel, &three, nullptr));
    EXPECT_EQ("wallSelX3.dat", sel.name());
    EXPECT_EQ("Selection", sel.header().value(DimHeader::CUT_MODE));
    EXPECT_EQ(3u, sel.xCount());
    EXPECT_EQ(3u, sel.yCount());
    EXPECT_EQ(42.0, sel.value(2, 2).value());
    const std::vector<unsigned int> backwards = { 2, 0 };
    ASSERT_TRUE(big.cutSelection(sel, &backwards, nullptr));
    EXPECT_EQ(20.0, sel.value(0, 0).value());
    EXPECT_FALSE(sel.value(1, 0).isValid());
    const std::vector<unsigned int> one = { 3 };
    ASSERT_TRUE(big.cutSelection(sel, &one, nullptr));
    EXPECT_EQ(5u, sel.xCount());
    EXPECT_EQ("wallSel.dat", sel.name());
    const std::vector<unsigned int> tooMany = { 0, 1, 2, 3 };
    EXPECT_FALSE(big.cutSelection(sel, nullptr, &tooMany));
}


TEST(Dim3DOutp, AreasAndThinning) {
    Dim3DOutp p(2, 2);
    p.xValues().set(0, 0.5);
    p.xValues().set(1, 1.5);
    p.yValues().set(0, 0.5);
    p.yValues().set(1, 1.5);
    p.values()[0].set(0, 1.0);
    p.values()[0].set(1, 2.0);
    p.values()[1].set(0, 3.0);
    p.values()[1].set(1, 4.0);
    EXPECT_DOUBLE_EQ(2.5, p.areaMean(0, 1, 0, 1));
    EXPECT_DOUBLE_EQ(1.0, p.cellArea(1, 1));
    Dim3DOutp four = profile({ 0.5, 1.5 }, { 0.5, 1.5, 2.5, 3.5 });
    try {
        four.areaMean(0, 0, 0, 3);
        ADD_FAILURE() << "no exception";
    }
    catch (Dim3DOutp::OutpRangeError & e) {
        EXPECT_STREQ("X-Index out of Range in Dim3DOutp", e.what());
    }

    // a block that is no range fails with the range's error, x before y,
    // whatever value the sum would reach first
    struct Block {
        std::uint32_t x1, x2, y1, y2;
        const char * error;
    };
    const Dim3DOutp two = profile({ 0.5, 1.5 }, { 0.5, 1.5 });
    const Block blocks[] = {
        { 0, 0, 0, 3, "X-Index out of Range in Dim3DOutp" },   // one row, reaching past the last column
        { 0, 0, 0, 1, "X-Index out of Range in Dim3DOutp" },   // one row
        { 0, 2, 0, 1, "X-Index out of Range in Dim3DOutp" },   // past the last row
        { 0, 2, 0, 3, "X-Index out of Range in Dim3DOutp" },
        { 0, 1, 0, 3, "Y-Index out of Range in Dim3DOutp" },   // past the last column
        { 0, 1, 1, 1, "Y-Index out of Range in Dim3DOutp" },   // one column
    };
    for (const Block & b : blocks) {
        SCOPED_TRACE(std::to_string(b.x1) + " " + std::to_string(b.x2) + " " + std::to_string(b.y1) + " "
                     + std::to_string(b.y2));
        try {
            two.areaMean(b.x1, b.x2, b.y1, b.y2);
            ADD_FAILURE() << "no exception";
        }
        catch (Dim3DOutp::OutpRangeError & e) {
            EXPECT_STREQ(b.error, e.what());
        }
    }

    Dim3DOutp wide(4500, 2);
    for (std::uint32_t i = 0; i < 4500; ++i) {
        wide.xValues().set(i, static_cast<double>(i));
        wide.values()[i].set(0, static_cast<double>(i));
    }
    wide.thinOutX(2000);
    ASSERT_EQ(1500u, wide.xCount());
    EXPECT_EQ(3.0, wide.xValue(1).value());
    EXPECT_EQ(4497.0, wide.xValue(1499).value());
    EXPECT_EQ(4497.0, wide.value(1499, 0).value());
    EXPECT_TRUE(wide.isAllSelected());
    EXPECT_TRUE(wide.extremesValid());

    Dim3DOutp tall = profile({ 0, 1 }, std::vector<double>(10, 1.0));
    tall.thinOutY(4);
    EXPECT_EQ(4u, tall.yCount());
    EXPECT_EQ(4u, tall.values()[1].size());
    EXPECT_EQ(13.0, tall.value(1, 1).value());
}


TEST(Dim3DOutp, AssignClonesTheCreatorForTheTarget) {
    Dim3DOutp target(1, 1);
    {
        std::unique_ptr<Dim3DOutp> source(new Dim3DOutp(profile({ 1, 2 }, { 3 })));
        source->setName("source.dat");
        source->setUseGlobalMaxMin(true);
        target.assign(*source);
    }
    EXPECT_EQ("source.dat", target.name());
    EXPECT_TRUE(target.useGlobalMaxMin());
    EXPECT_EQ(2u, target.xCount());
    auto * c = dynamic_cast<morvena_data::NoCreator<DimOutp> *>(target.creator());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(&target, c->data());
}


TEST(Dim3DOutp, BinaryFormRoundTrip) {
    Dim3DOutp p = profile({ 0, 10, 20 }, { 1, 2, 3, 4 });
    p.setName("wall.dat");
    p.setSourceText("/projects/wall.out");
    p.values()[1].set(2, DimValue());
    p.setUseGlobalMaxMin(true);
    ASSERT_TRUE(p.setSelection(1, 2, 0, 3));
    p.addChartIndex(4);
    p.updateExtremes();
    const std::string bytes = serialized(p);
    EXPECT_EQ(6, int32At(bytes, 0));
    // the 80-byte selection record: four indices, four 16-byte values with zero padding
    const std::size_t sel = selectionOffset(p, 2);
    EXPECT_EQ(1, int32At(bytes, sel));
    EXPECT_EQ(2, int32At(bytes, sel + 4));
    EXPECT_EQ(3, int32At(bytes, sel + 12));
    double first;
    std::memcpy(&first, bytes.data() + sel + 16, 8);
    EXPECT_EQ(10.0, first);
    EXPECT_EQ(1, bytes[sel + 24]);
    EXPECT_EQ(std::string(7, '\0'), bytes.substr(sel + 25, 7));
    EXPECT_EQ(1, int32At(bytes, sel + 80));     // one chart index follows
    EXPECT_EQ(4, int32At(bytes, sel + 84));

    Dim3DOutp r{ DimHeader() };
    Progress progress;
    std::istringstream in(bytes, std::ios::binary);
    r.deserialize(in, 320, HeaderInformation(), &progress);
    EXPECT_TRUE(r.isEqual(p));
    EXPECT_EQ(1u, r.selectionXFirst());
    EXPECT_EQ(2u, r.selectionXLast());
    EXPECT_TRUE(r.useGlobalMaxMin());
    EXPECT_EQ("/projects/wall.out", r.sourceText());
    EXPECT_NE(nullptr, dynamic_cast<morvena_data::NoCreator<DimOutp> *>(r.creator()));
    EXPECT_EQ(bytes, serialized(r));
    EXPECT_EQ((std::vector<double>{ 0, 0, 500, 1000 }), progress.values);

    // a profile of one x value reports 1000 instead of dividing by zero
    Dim3DOutp single = profile({ 7 }, { 1, 2 });
    Progress once;
    std::istringstream in1(serialized(single), std::ios::binary);
    Dim3DOutp r1{ DimHeader() };
    r1.deserialize(in1, 320, HeaderInformation(), &once);
    EXPECT_EQ((std::vector<double>{ 0, 1000 }), once.values);
    EXPECT_FALSE(p.isEqual(Dim2DOutp(3)));
}


TEST(Dim3DOutp, DamagedBuffersAreRefused) {
    Dim3DOutp p = profile({ 0, 10, 20 }, { 1, 2 });
    p.setName("wall.dat");
    const std::string bytes = serialized(p);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Dim3DOutp r{ DimHeader() };
        EXPECT_THROW(readInto(r, bytes.substr(0, n)), std::exception) << "cut at " << n;
    }
    const std::size_t sel = selectionOffset(p, 2);
    struct Patch { std::size_t pos; std::int32_t value; };
    const Patch patches[] = {
        { sel - 18, 100000000 },    // xCount beyond the buffer
        { sel - 14, -1 },           // negative yCount
        { sel + 4, 3 },             // xLast outside the x axis
        { sel + 12, 7 },            // yLast outside the y axis
        { 0, 7 },                   // unknown version
    };
    for (const Patch & patch : patches) {
        std::string damaged = bytes;
        std::memcpy(&damaged[patch.pos], &patch.value, 4);
        Dim3DOutp r{ DimHeader() };
        EXPECT_THROW(readInto(r, damaged), DimOutp::read_error) << "at " << patch.pos;
    }
}


// --- fields ---------------------------------------------------------------------

TEST(Dim4DOutp, TimeIndexAndSlice) {
    Dim4DOutp empty;
    EXPECT_FALSE(empty.setTimeIndex(0));
    EXPECT_EQ(nullptr, empty.current3D());

    Dim4DOutp f;
    fill(f, 2, 3, 4);
    EXPECT_EQ(3, f.timeIndex());
    EXPECT_FALSE(f.sliceValid());
    Dim3DOutp * slice = f.current3D();
    ASSERT_NE(nullptr, slice);
    EXPECT_TRUE(f.sliceValid());
    EXPECT_EQ("wallT3.dat", slice->name());
    EXPECT_EQ(312.0, slice->value(1, 2).value());
    EXPECT_EQ("Area at T=10800", slice->header().value(DimHeader::CUT_MODE));
    EXPECT_EQ(2, slice->outputType());
    // a second request hands out the same slice without rebuilding it
    slice->setName("kept");
    EXPECT_EQ(slice, f.current3D());
    EXPECT_EQ("kept", f.current3D()->name());

    EXPECT_TRUE(f.setTimeIndex(1));
    EXPECT_EQ(112.0, f.current3D()->value(1, 2).value());
    EXPECT_TRUE(f.setTimeIndex(4));
    EXPECT_EQ(1, f.timeIndex());
    EXPECT_TRUE(f.setTimeIndex(-1));
    EXPECT_EQ(3, f.timeIndex());
    f.storeTimeIndex(0);
    EXPECT_EQ(0, f.timeIndex());
    EXPECT_EQ("wallT3.dat", f.current3D()->name());   // storeTimeIndex leaves the slice

    Dim4DOutp none;
    none.resize(3, 4, 0);
    EXPECT_EQ(-1, none.timeIndex());
    EXPECT_FALSE(none.selectWhole());
}


TEST(Dim4DOutp, AValueSetAtTheShownTimeStepReachesItsProfile) {
    Dim4DOutp f;
    fill(f, 2, 3, 4);
    Dim3DOutp * slice = f.current3D();
    ASSERT_NE(nullptr, slice);
    slice->setName("kept");
    ASSERT_TRUE(f.setValue(1, 2, 3, DimValue(55.0)));
    EXPECT_EQ(slice, f.current3D()) << "the same profile, not rebuilt";
    EXPECT_EQ("kept", slice->name());
    EXPECT_EQ(55.0, slice->value(1, 2).value());
    EXPECT_EQ(311.0, slice->value(1, 1).value()) << "the other values stay";

    // a value of another step waits there
    ASSERT_TRUE(f.setValue(1, 2, 1, DimValue(-7.0)));
    EXPECT_EQ(55.0, f.current3D()->value(1, 2).value());
    ASSERT_TRUE(f.setTimeIndex(1));
    EXPECT_EQ(-7.0, f.current3D()->value(1, 2).value());
}

TEST(Dim4DOutp, SelectionAndExtremes) {
    Dim4DOutp f;
    fill(f, 3, 2, 2);
    EXPECT_TRUE(f.isAllSelected());
    EXPECT_EQ(121.0, f.globalMaxValue().value());
    EXPECT_EQ(0.0, f.globalMinValue().value());
    EXPECT_EQ(0.25, f.minValue().value());  // the second coordinate
    ASSERT_NE(nullptr, f.current3D());
    EXPECT_EQ(2.5, f.maxX().value());
    EXPECT_TRUE(f.selectXRange(DimValue(10.0), DimValue(20.0)));
    EXPECT_EQ(2u, f.selectionXFirst());
    EXPECT_EQ(2u, f.selectionXLast());
    EXPECT_EQ(2u, f.current3D()->selectionXFirst());
    EXPECT_FALSE(f.selectXRange(DimValue(2.0), DimValue(1.0)));
    EXPECT_TRUE(f.selectYRange(DimValue(0.3), DimValue(0.3)));
    EXPECT_EQ(1u, f.selectionYFirst());

    EXPECT_FALSE(f.setValue(0, 0, 2, DimValue(1.0)));
    ASSERT_TRUE(f.selectWhole());
    ASSERT_TRUE(f.setValue(1, 1, 1, DimValue(-50.0)));
    EXPECT_EQ(-50.0, f.globalMinValue().value());
    EXPECT_FALSE(f.setSelection(0, 3, 0, 1, 0, 1));
    EXPECT_TRUE(f.setSelection(0, 2, 0, 1, 1, 1));
    f.computeExtremes();
    EXPECT_EQ(121.0, f.globalMaxValue().value());
    EXPECT_EQ(-50.0, f.globalMinValue().value());
}


TEST(Dim4DOutp, Cuts) {
    Dim4DOutp f;
    fill(f, 3, 4, 2);
    Dim2DOutp t;
    t.header().setParameter(DimHeader::CUT_MODE, "untouched", false);
    EXPECT_FALSE(f.cutPoint(t, 5, 0, 0));
    EXPECT_EQ("untouched", t.header().value(DimHeader::CUT_MODE));
    EXPECT_FALSE(f.cutPoint(t, 7, f.xCount(), 0));
    EXPECT_EQ("2D", t.header().value(DimHeader::PRESENTATION));
    for (int p = DimHeader::DAT_FORMAT; p <= DimHeader::Y_RANGE; ++p)
        EXPECT_FALSE(t.header().isSet(p)) << p;

    ASSERT_TRUE(f.cutPoint(t, 6, 2, 3));
    EXPECT_EQ("wallX2Y3.dat", t.name());
    EXPECT_EQ((std::vector<double>{ 23, 123 }), t.values().valuesAsDoubles());
    EXPECT_EQ(f.timeValues(), t.times());
    EXPECT_EQ("Time in [s]", t.header().value(DimHeader::X_TITLE));
    EXPECT_EQ("Temperature in [C]", t.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("Point by X=2.5 and Y=1", t.header().value(DimHeader::CUT_MODE));
    ASSERT_TRUE(f.cutPoint(t, 7, 1, 1));
    EXPECT_EQ((std::vector<double>{ 110, 111, 112, 113 }), t.values().valuesAsDoubles());
    EXPECT_EQ("wallX1T1.dat", t.name());
    ASSERT_TRUE(f.cutPoint(t, 8, 3, 0));
    EXPECT_EQ((std::vector<double>{ 3, 13, 23 }), t.values().valuesAsDoubles());

    Dim3DOutp area(1, 1);
    EXPECT_FALSE(f.cutArea(area, 2, 0));
    EXPECT_FALSE(f.cutArea(area, 4, 4));
    ASSERT_TRUE(f.cutArea(area, 4, 2));
    EXPECT_EQ("Area at Y=" + ZBL::val2string<double>(f.yValueAsDouble(2)), area.header().value(DimHeader::CUT_MODE));
    EXPECT_EQ("wallY2.dat", area.name());
    EXPECT_EQ(2u, area.xCount());
    EXPECT_EQ(3u, area.yCount());
    EXPECT_EQ(122.0, area.value(1, 2).value());
    ASSERT_TRUE(f.cutArea(area, 3, 1));
    EXPECT_EQ(4u, area.yCount());
    EXPECT_EQ(113.0, area.value(1, 3).value());
    // a kind-5 cut is the slice of that step
    ASSERT_TRUE(f.cutArea(area, 5, 0));
    ASSERT_TRUE(f.setTimeIndex(0));
    EXPECT_TRUE(area.isEqual(*f.current3D()));
    EXPECT_EQ(area.header().value(DimHeader::CUT_MODE), f.current3D()->header().value(DimHeader::CUT_MODE));
}


TEST(Dim4DOutp, AssignAndEquality) {
    Dim4DOutp target;
    {
        std::unique_ptr<Dim4DOutp> source(new Dim4DOutp);
        fill(*source, 2, 2, 3);
        source->setTimeIndex(1);
        target.assign(*source);
    }
    EXPECT_EQ(3u, target.timeCount());
    EXPECT_EQ(1, target.timeIndex());
    ASSERT_NE(nullptr, target.current3D());
    EXPECT_EQ("wallT1.dat", target.current3D()->name());
    auto * c = dynamic_cast<morvena_data::NoCreator<DimOutp> *>(target.creator());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(&target, c->data());

    Dim4DOutp other;
    fill(other, 2, 2, 1);
    other.values()[0][0].set(0, DimValue(-1.0));
    EXPECT_TRUE(other.isEqual(target));     // times and values are not compared
    Dim3DOutp profileOfSameName(1, 1);
    profileOfSameName.setName("wall.dat");
    EXPECT_FALSE(other.isEqual(profileOfSameName));
}


TEST(Dim4DOutp, BinaryFormRoundTrip) {
    Dim4DOutp f;
    fill(f, 3, 2, 3);
    f.auxiliaryValues()[2].set(1, DimValue(8.0));
    f.setUseGlobalMaxMin(true);
    ASSERT_TRUE(f.setSelection(0, 2, 1, 1, 1, 2));
    f.setTimeIndex(1);
    f.computeExtremes();
    const std::string bytes = serialized(f);
    EXPECT_EQ(6, int32At(bytes, 0));
    const std::size_t sel = selectionOffset(f, 3);
    EXPECT_EQ(1, int32At(bytes, sel + 16));     // tFirst
    EXPECT_EQ(2, int32At(bytes, sel + 20));     // tLast
    EXPECT_EQ(0, int32At(bytes, sel + 120));    // no chart indices after the 120-byte record
    EXPECT_EQ(1, int32At(bytes, sel + 124));    // timeIndex

    Dim4DOutp r{ DimHeader() };
    Progress progress;
    std::istringstream in(bytes, std::ios::binary);
    r.deserialize(in, 320, HeaderInformation(), &progress);
    EXPECT_TRUE(r.isEqual(f));
    EXPECT_EQ(f.timeValues(), r.timeValues());
    for (std::uint32_t k = 0; k < 3; ++k)
        EXPECT_EQ(f.values()[k], r.values()[k]);
    EXPECT_EQ(8.0, r.auxiliaryValues()[2][1].value());
    EXPECT_EQ(1u, r.selectionTFirst());
    EXPECT_EQ(1u, r.selectionYLast());
    EXPECT_EQ(1, r.timeIndex());
    EXPECT_TRUE(r.useGlobalMaxMin());
    EXPECT_EQ((std::vector<double>{ 0, 0, 500, 1000 }), progress.values);
    EXPECT_EQ(f.globalMaxValue().value(), r.globalMaxValue().value());
    r.setTimeIndex(1);
    EXPECT_EQ(bytes, serialized(r));

    // a field without cells writes an empty profile for its slice
    Dim4DOutp hollow;
    hollow.resize(0, 3, 2);
    hollow.setName("hollow.dat");
    hollow.computeExtremes();
    const std::string hollowBytes = serialized(hollow);
    Dim4DOutp h2{ DimHeader() };
    readInto(h2, hollowBytes);
    EXPECT_EQ(2u, h2.timeCount());
    EXPECT_EQ(nullptr, h2.current3D());
    EXPECT_EQ(hollowBytes, serialized(h2));
}


TEST(Dim4DOutp, DamagedBuffersAreRefused) {
    Dim4DOutp f;
    fill(f, 2, 2, 2);
    const std::string bytes = serialized(f);
    for (std::size_t n = 0; n < bytes.size(); n += 3) {
        Dim4DOutp r{ DimHeader() };
        EXPECT_THROW(readInto(r, bytes.substr(0, n)), std::exception) << "cut at " << n;
    }
    const std::size_t sel = selectionOffset(f, 3);
    struct Patch { std::size_t pos; std::int32_t value; };
    const Patch patches[] = { { sel - 14, 2000000000 }, { sel - 22, -3 }, { sel + 20, 2 }, { sel + 4, 9 } };
    for (const Patch & patch : patches) {
        std::string damaged = bytes;
        std::memcpy(&damaged[patch.pos], &patch.value, 4);
        Dim4DOutp r{ DimHeader() };
        EXPECT_THROW(readInto(r, damaged), DimOutp::read_error) << "at " << patch.pos;
    }
    std::string wrongVersion = bytes;
    const std::int32_t seven = 7;
    std::memcpy(&wrongVersion[0], &seven, 4);
    Dim4DOutp r{ DimHeader() };
    try {
        readInto(r, wrongVersion);
        ADD_FAILURE() << "no exception";
    }
    catch (Dim4DOutp::OutpReadError & e) {
        EXPECT_STREQ("Wrong version number", e.what());
    }
}


// --- version-5 records ------------------------------------------------------------

namespace {

using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

/// A record over 3 columns (0.1, 0.2, 0.3 m) and 2 rows (0.4, 0.5 m; the
/// top row first), six elements numbered row by row, output of \a nums at
/// \a times time points; value of element n at time t: 100 t + n.
Morvena5OutputData record(const std::vector<int> & nums, std::size_t times) {
    Morvena5OutputData d;
    d.m_type = Morvena5OutputData::OT_FIELD;
    d.m_projectFile = "/projects/wall.qpj";
    d.m_quantity = " Relative humidity ";
    d.m_spaceType = 0;
    d.m_timeType = 1;
    d.m_valueUnit = "%";
    d.m_timeUnit = "h";
    d.m_grid.xWidths = { 0.1, 0.2, 0.3 };
    d.m_grid.yWidths = { 0.4, 0.5 };
    d.m_grid.zWidths = { 1 };
    d.m_grid.xCenters = { 0.05, 0.2, 0.45 };
    d.m_grid.yCenters = { 0.7, 0.25 };
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry e;
            e.number = j * 3 + i;
            e.x = d.m_grid.xCenters[i];
            e.y = d.m_grid.yCenters[j];
            e.i = i;
            e.j = j;
            d.m_elementGeometry.push_back(e);
        }
    d.m_nums = nums;
    for (std::size_t t = 0; t < times; ++t) {
        d.m_timePoints.push_back(static_cast<double>(t));
        std::vector<double> line;
        for (int n : nums)
            line.push_back(100.0 * t + n);
        d.m_values.push_back(line);
    }
    std::string err;
    d.createElementMatrix(err);
    return d;
}

} // namespace

using namespace morvena5_conversion;


TEST(Morvena5Conversion, TimeSeries) {
    Morvena5OutputData r = record({ 4, 1, 2 }, 3);
    Dim2DOutp s;
    std::string err = "old";
    ASSERT_TRUE(fromQ5(s, r, err));
    EXPECT_EQ("", err);
    EXPECT_EQ((std::vector<double>{ 4, 104, 204 }), s.values().valuesAsDoubles());
    EXPECT_EQ("Time in [h]", s.header().value(DimHeader::X_TITLE));
    EXPECT_EQ("Relative humidity in [%]", s.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("MEAN", s.header().value(DimHeader::TIME_MODE));
    EXPECT_EQ("SINGLE", s.header().value(DimHeader::INTG_MODE));
    EXPECT_EQ("D1X", s.header().value(DimHeader::DIMENSION));
    EXPECT_EQ("/projects/wall.qpj", s.name());

    r.m_timeUnit = "fortnights";
    ASSERT_TRUE(fromQ5(s, r, err));
    EXPECT_EQ(" in [undefined]", s.header().value(DimHeader::X_TITLE));
    EXPECT_EQ("Relative humidity in [undefined]", s.header().value(DimHeader::Y_TITLE));

    r.m_timePoints.pop_back();
    EXPECT_FALSE(fromQ5(s, r, err));
    EXPECT_EQ("Mismatch of x and y data count while change values", err);
    r.m_values.replaceRow(1, std::vector<double>());
    EXPECT_FALSE(fromQ5(s, r, err));
    EXPECT_EQ("Data line 1 of the output file holds no value", err);
    r.m_values.replaceRow(0, std::vector<double>());
    r.m_values.replaceRow(2, std::vector<double>());
    EXPECT_FALSE(fromQ5(s, r, err));
    EXPECT_EQ("Data line 0 of the output file holds no value", err) << "every line empty";

    EXPECT_EQ("Temperature", quantityNameOfUnit(ZBL::Unit("C")));
    EXPECT_EQ("Time", quantityNameOfUnit(ZBL::Unit("h")));
    EXPECT_EQ("", quantityNameOfUnit(ZBL::Unit("%")));
    EXPECT_EQ(3, timeTypeFromName("mean"));
    EXPECT_EQ(2, spaceTypeFromName("INTEGRAL"));
}


TEST(Morvena5Conversion, Profile) {
    Morvena5OutputData r = record({ 0, 1, 2 }, 2);
    ASSERT_EQ(2, q5OutputKind(r));
    r.m_values.replaceRow(1, { 100, 101, 102, 999.0 });   // a line longer than the element list
    Dim3DOutp p(1, 1);
    std::string err;
    ASSERT_TRUE(fromQ5(p, r, err)) << err;
    EXPECT_EQ(2u, p.xCount());
    EXPECT_EQ(3u, p.yCount());
    EXPECT_EQ(0.45, p.yValue(2).value());   // a row: x coordinates
    EXPECT_EQ(102.0, p.value(1, 2).value());
    EXPECT_EQ("Location in [m]", p.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("Relative humidity in [%]", p.header().value(DimHeader::Z_TITLE));
    EXPECT_EQ("0 m -  0.6 m", p.header().value(DimHeader::X_RANGE));
    EXPECT_EQ("h", p.header().xUnit().name());

    Morvena5OutputData column = record({ 1, 4 }, 1);
    ASSERT_TRUE(fromQ5(p, column, err));
    EXPECT_EQ(0.25, p.yValue(1).value());   // a column: y coordinates

    // an element number outside the element table fails with a text
    r.m_nums.push_back(99);
    EXPECT_FALSE(fromQ5(p, r, err));
    EXPECT_EQ("Error in Q5-output, ycoord.size too small", err);
    EXPECT_FALSE(toQ5(r, p));
}


TEST(Morvena5Conversion, OwnersHandTheValuesOverWhereTheyFit) {
    // a profile of one value per element in every line: the lines become the rows
    const Morvena5OutputData original = record({ 0, 1, 2 }, 4);
    Morvena5OutputData owned = original;
    owned.m_values[2][1] = std::nan("");
    Dim3DOutp copied(1, 1), taken(1, 1);
    std::string err;
    ASSERT_TRUE(dataSetFromQ5(copied, owned, err)) << err;
    ASSERT_TRUE(dataSetFromQ5Taking(taken, owned, err)) << err;
    EXPECT_TRUE(owned.m_values.empty()) << "the values went to the data set";
    EXPECT_EQ(4u, owned.m_timePoints.size()) << "the rest of the record stays";
    ASSERT_EQ(4u, taken.xCount());
    ASSERT_EQ(3u, taken.yCount());
    for (std::uint32_t t = 0; t < 4; ++t)
        for (std::uint32_t k = 0; k < 3; ++k)
            if (t != 2 || k != 1) {
                EXPECT_EQ(copied.value(t, k), taken.value(t, k)) << t << " " << k;
            }
    EXPECT_TRUE(std::isnan(taken.value(2, 1).value()) && taken.value(2, 1).isValid()) << "NaN stays a valid NaN";
    EXPECT_EQ(DimValue(301.0), taken.value(3, 1));
    EXPECT_EQ(copied.header().value(DimHeader::X_RANGE), taken.header().value(DimHeader::X_RANGE));

    // a line longer than the element list: copied, the record keeps its values
    Morvena5OutputData ragged = original;
    ragged.m_values.replaceRow(1, { 100, 101, 102, 999.0 });
    Dim3DOutp p(1, 1);
    ASSERT_TRUE(dataSetFromQ5Taking(p, ragged, err)) << err;
    EXPECT_EQ(4u, ragged.m_values.size());
    EXPECT_EQ(DimValue(102.0), p.value(1, 2));

    // a series of one value per time: values and times taken, the same as copied
    Morvena5OutputData single = record({ 4 }, 3);
    single.m_timePoints[1] = std::nan("");
    Dim2DOutp s, copiedSeries;
    ASSERT_TRUE(dataSetFromQ5(copiedSeries, single, err)) << err;
    ASSERT_TRUE(dataSetFromQ5Taking(s, single, err)) << err;
    EXPECT_TRUE(single.m_values.empty());
    EXPECT_TRUE(single.m_timePoints.empty()) << "the times went to the data set";
    EXPECT_EQ((std::vector<double>{ 4, 104, 204 }), s.values().valuesAsDoubles());
    ASSERT_EQ(3u, s.size());
    for (std::uint32_t t = 0; t < 3; t += 2)
        EXPECT_EQ(copiedSeries.xValue(t), s.xValue(t)) << t;
    EXPECT_EQ(copiedSeries.header().xUnit().name(), s.header().xUnit().name());
    EXPECT_EQ(2.0, s.xValue(2).value());
    EXPECT_TRUE(std::isnan(s.xValue(1).value()) && s.xValue(1).isValid()) << "NaN stays a valid NaN";
    Morvena5OutputData three = record({ 4, 1, 2 }, 3);
    ASSERT_TRUE(dataSetFromQ5Taking(s, three, err)) << err;
    EXPECT_EQ(3u, three.m_values.size()) << "three values a line: the first ones are copied";
    EXPECT_TRUE(three.m_timePoints.empty()) << "the times are taken all the same";
    EXPECT_EQ((std::vector<double>{ 4, 104, 204 }), s.values().valuesAsDoubles());
    EXPECT_EQ(DimValue(2.0), s.xValue(2));
}

TEST(Morvena5Conversion, FieldKeepsEveryTimePoint) {
    Morvena5OutputData r = record({ 0, 1, 2, 3, 4, 5 }, 10000);
    ASSERT_EQ(3, q5OutputKind(r));
    Dim4DOutp f;
    std::string err;
    ASSERT_TRUE(fromQ5(f, r, err)) << err;
    EXPECT_EQ(10000u, f.timeCount());
    EXPECT_EQ(3u, f.xCount());
    EXPECT_EQ(2u, f.yCount());
    // the record's first (top) row is the field's last y position
    EXPECT_EQ(0.7, f.yValueAsDouble(1));
    EXPECT_EQ(999901.0, f.values()[9999][1][1].value());
    EXPECT_EQ(999904.0, f.values()[9999][1][0].value());
    EXPECT_EQ("D2", f.header().value(DimHeader::DIMENSION));
    EXPECT_EQ("Time in [h]", f.header().value(DimHeader::T_TITLE));
    EXPECT_EQ(9999, f.timeIndex());

    Morvena5OutputData flux = r;
    flux.m_dataFormat = 3;
    EXPECT_FALSE(fromQ5(f, flux, err));
    EXPECT_EQ("Cannot display flux fields", err);
    // the element grid names an element that the output does not hold
    Morvena5OutputData damaged = record({ 0, 1, 2, 3, 4, 5 }, 2);
    damaged.m_nums.pop_back();
    EXPECT_FALSE(fromQ5(f, damaged, err));
    EXPECT_EQ("tdvect out of range", err);
    damaged = record({ 0, 1, 2, 3, 4, 5 }, 2);
    damaged.m_grid.xCenters.pop_back();
    EXPECT_FALSE(fromQ5(f, damaged, err));

    Morvena5OutputData out;
    EXPECT_FALSE(toQ5(out, f));
    EXPECT_EQ(Morvena5OutputData::OT_FIELD, out.m_type);
}


TEST(Morvena5Conversion, SeriesWrittenAndReadBack) {
    Dim2DOutp s;
    ASSERT_TRUE(s.setFromVectors({ 0, 1.5, 3 }, { 50, 55.5, 61 }, ZBL::Unit("h"), ZBL::Unit("%"), false));
    s.setName("/projects/rh.out");
    s.header().setParameter(DimHeader::Y_TITLE, "Relative humidity in [%]", false);
    s.header().setParameter(DimHeader::TIME_MODE, "MEAN", false);
    Morvena5OutputData r;
    ASSERT_TRUE(toQ5(r, s));
    EXPECT_EQ("Relative", r.m_quantity);
    EXPECT_EQ(1, r.m_timeType);
    EXPECT_EQ(3, r.m_spaceType);
    EXPECT_EQ((std::vector<int>{ 0 }), r.m_nums);

    std::ostringstream text;
    text.precision(17);
    std::string err;
    ASSERT_TRUE(r.write(text, err)) << err;
    const std::string path = ::testing::TempDir() + "series_back.out";
    { std::ofstream f(path, std::ios::binary); f << text.str(); }
    Morvena5OutputData back;
    ASSERT_TRUE(back.read(path, false, err)) << err;
    Dim2DOutp again;
    ASSERT_TRUE(dataSetFromQ5(again, back, err)) << err;
    EXPECT_EQ(s.times(), again.times());
    EXPECT_EQ(s.values(), again.values());
    std::remove(path.c_str());

    Dim3DOutp profileOfKind5(1, 1);
    profileOfKind5.setOutputType(5);
    EXPECT_FALSE(dataSetFromQ5(profileOfKind5, back, err));
}
