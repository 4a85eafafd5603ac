// The data-set base, the creator framework, the progress notification,
// the time series with its selection, and the regression models and fits.

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "post_processor/data/Creator2DFromArray.h"
#include "post_processor/data/Creator2DFromxyVector.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutpNotification.h"
#include "post_processor/data/NoCreator.h"
#include "post_processor/data/Regression.h"
#include "post_processor/data/RosenbrockFit.h"
#include "tests/support/HexBytes.h"

using namespace morvena_data;
using test_support::hexBytes;

namespace {

/*! A creator that counts its deletions and how often it lost its parents. */
class CountingCreator : public DimOutpCreatorBase {
public:
    // The counter belongs to the caller and must outlive the creator, because the destructor
    // writes through the pointer. Null switches the counting off.
    CountingCreator(DimOutp * data, int * deleted) : DimOutpCreatorBase(data), m_deleted(deleted) {}
    ~CountingCreator() override { if (m_deleted != nullptr) ++*m_deleted; }
    int creatorKind() const override { return 3; }
    bool update(std::string &, clib::Notification *) override { return true; }
    std::string description() const override { return "counting"; }
    // A clone gets no counter, so deleting a copy does not raise the count that a test keeps for
    // the original.
    CreatorBase * clone() const override { return new CountingCreator(data(), nullptr); }
    int fileKind() const override { return 0; }
    int dataKind() const override { return 7; }
    int arrayKind() const override { return 0; }
    // Losing the parents is only recorded here. The flag turns updateStatus() from 0 to 2, and the
    // count lets a test tell one call from two.
    void clearParents() override { ++parentsCleared; hasParents = false; }
    std::string & serialize(std::string & b) const override { return serializeHeader(b); }
    int updateStatus() const override { return hasParents ? 0 : 2; }
    CountingCreator * cloneFor(DimOutp * d) const override { return new CountingCreator(d, nullptr); }

    int parentsCleared = 0;
    bool hasParents = true;

private:
    int * m_deleted;
};

// The name matters where bytes are compared: a UnitVector writes it in front of its values, so
// BinaryForms passes "time" for the x vector and leaves the y name empty.
ZBL::UnitVector unitVector(std::vector<double> values, const char * unit, const char * name = "") {
    ZBL::UnitVector v(values.begin(), values.end(), ZBL::Unit(unit));
    v.name = name;
    return v;
}

/*! Records the messages of a notification. */
class RecordingSink : public clib::NotificationSink {
public:
    struct Message { unsigned int id; unsigned long w; long l; };
    void send(unsigned int id, unsigned long w, long l) override { messages.push_back({id, w, l}); }
    std::vector<Message> messages;
};

} // namespace

// --- data-set base ---

TEST(DimOutp, NewDataSet) {
    // The later declaration is constructed later, so b must get the larger id. Swapping the two
    // would break the check below.
    Dim2DOutp a(3), b(0);
    EXPECT_GT(b.id(), a.id());
    // A new data set already has a creator. The ASSERT stops the test here, because the next line
    // calls through the pointer.
    ASSERT_NE(nullptr, a.creator());
    EXPECT_EQ("NoCreator", a.creator()->description());
    EXPECT_FALSE(a.isFromQ4File());
    EXPECT_FALSE(a.isFromQ5File());
    EXPECT_EQ(1, a.outputType());
    EXPECT_EQ(0, a.reserved());
}

TEST(DimOutp, SetCreatorDeletesTheOldOneOnce) {
    // The counter is declared outside the inner block because the data set deletes its last
    // creator at the end of that block and still writes to it.
    int deleted = 0;
    {
        Dim2DOutp d(2);
        d.setCreator(new CountingCreator(&d, &deleted));
        EXPECT_EQ(0, deleted);
        // The data set owns its creator. This call deletes the first one (count 1), and the end of
        // the block deletes the second (count 2). A creator deleted twice, or left alive, would
        // change these numbers.
        d.setCreator(new CountingCreator(&d, &deleted));
        EXPECT_EQ(1, deleted);
        EXPECT_EQ(0, d.updateStatus());
    }
    EXPECT_EQ(2, deleted);
}

TEST(DimOutp, CompleteHeader) {
    Dim2DOutp d(0);
    // The header is emptied first, so that just parameters 2 and 5 are present. completeHeader()
    // then has to fill the gaps from 3 to 9 without touching these two.
    d.header().clear();
    d.header().setParameter(2, "wall", false);
    d.header().setParameter(5, "SCALAR", false);
    EXPECT_TRUE(d.completeHeader());
    EXPECT_EQ("wall", d.header().value(2));
    EXPECT_EQ("SCALAR", d.header().value(5));
    for (int i : {3, 4, 6, 7, 8, 9})
        EXPECT_EQ("Dummy", d.header().value(i)) << i;
    // The filling stops at 9, so parameter 10 must still be unset and not hold another "Dummy".
    EXPECT_FALSE(d.header().isSet(10));
}

TEST(DimOutp, ChartIndices) {
    Dim2DOutp d(0);
    // A position without an entry gives -1 and does not throw.
    EXPECT_EQ(-1, d.chartIndex(0));
    // The indices go in as 5 and 2 but are read back as 2 and 5, so they are kept in rising order.
    // Adding 5 again returns false and leaves the count at 2.
    EXPECT_TRUE(d.addChartIndex(5));
    EXPECT_TRUE(d.addChartIndex(2));
    EXPECT_FALSE(d.addChartIndex(5));
    EXPECT_EQ(2u, d.chartIndexCount());
    EXPECT_EQ(2, d.chartIndex(0));
    EXPECT_EQ(5, d.chartIndex(1));
    EXPECT_TRUE(d.inChart());
    EXPECT_TRUE(d.removeChartIndex(2));
    EXPECT_TRUE(d.inChart());
    EXPECT_FALSE(d.removeChartIndex(2));
    EXPECT_TRUE(d.removeChartIndex(5));
    EXPECT_FALSE(d.inChart());

    d.addChartIndex(0);
    d.addChartIndex(2);
    d.addChartIndex(7);
    // Each index is used as a position in the table: 0 becomes 10 and 2 becomes 12. The index 7
    // lies outside the three entries and is dropped, which leaves two.
    d.remapChartIndices({10, 11, 12});
    ASSERT_EQ(2u, d.chartIndexCount());
    EXPECT_EQ(10, d.chartIndex(0));
    EXPECT_EQ(12, d.chartIndex(1));
    // The shift is added to each index, so 10 and 12 become 0 and 2.
    d.shiftChartIndices(-10);
    EXPECT_EQ(2, d.chartIndex(1));
    d.clearChartIndices();
    EXPECT_FALSE(d.inChart());
    EXPECT_EQ(0u, d.chartIndexCount());
}

TEST(DimOutp, CopyGetsNewIdAndItsOwnCreator) {
    Dim2DOutp d(unitVector({0, 1}, "h"), unitVector({20, 21}, "C"), "series", false);
    d.header().setParameter(DimHeader::X_GEOMETRY, "g", false);
    Dim2DOutp copy(d);
    EXPECT_NE(d.id(), copy.id());
    EXPECT_EQ("series", copy.name());
    // Each data set deletes its own creator, so a shared one would be deleted twice. The copy
    // therefore needs a separate creator object.
    ASSERT_NE(d.creator(), copy.creator());
    const Creator2DFromArray * c = dynamic_cast<const Creator2DFromArray *>(copy.creator());
    ASSERT_NE(nullptr, c);
    // A creator writes its result into data(). If the cloned creator still pointed to d, updating
    // the copy would change the original.
    EXPECT_EQ(&copy, c->data());
    EXPECT_EQ(0, copy.header().geometryDirection());
    EXPECT_TRUE(copy.equals(d));
}

TEST(DimOutp, ReadErrorTexts) {
    // Codes without a text of their own, here 14 and 0, fall back to this one. The blank at its
    // end is part of the text.
    EXPECT_EQ("Unknown error in ", readErrorText(14));
    EXPECT_EQ("Unknown error in ", readErrorText(0));
    EXPECT_EQ("Time values not monotonic increasing", readErrorText(24));
    EXPECT_EQ("Windows Error", readErrorText(18));
    EXPECT_EQ("Too less amount of X-values (<= 1)", readErrorText(11));
}

TEST(DimOutp, IsClimateSeries) {
    // Both series have the same shape and differ in the value unit alone: degrees Celsius make a
    // climate series, metres do not.
    Dim2DOutp t(unitVector({0, 1}, "h"), unitVector({20, 21}, "C"), "t", false);
    EXPECT_TRUE(t.isClimateSeries());
    Dim2DOutp m(unitVector({0, 1}, "h"), unitVector({1, 2}, "m"), "m", false);
    EXPECT_FALSE(m.isClimateSeries());
}

// --- creators ---

TEST(Creators, KindTexts) {
    // Data kind 5 has no text of its own although a creator reports it: the mould index creator
    // returns 5 in UnboundAndPartlyFoundParents.
    EXPECT_EQ("NoData", dataKindText(5));
    EXPECT_EQ("NoData", dataKindText(11));
    EXPECT_EQ("CalcOne2D", dataKindText(10));
    EXPECT_EQ("NoFile", fileKindText(-1));
    EXPECT_EQ("Morvena6", fileKindText(5));
    EXPECT_EQ("Update status not valid", updateStatusText(7));
    EXPECT_EQ("One ore more parents not valid", updateStatusText(3));
    EXPECT_EQ("FromData", creatorKindText(3));
    EXPECT_EQ("None", creatorKindText(9));
    EXPECT_EQ("undefined Array", arrayKindText(2));
    EXPECT_EQ("NoData", arrayKindText(0));
    // Here -1 counts as true, so the function does not compare with 1.
    EXPECT_TRUE(isTrue(-1));
    EXPECT_FALSE(isTrue(0));
}

TEST(Creators, Dependents) {
    // childSet is declared last and so destroyed first, together with its creator. By then the
    // parent must hold no entry for that creator, because a creator being deleted calls
    // clearParents() on its dependents.
    Dim2DOutp parentSet(1), childSet(1);
    CountingCreator * child = new CountingCreator(&childSet, nullptr);
    childSet.setCreator(child);
    CountingCreator * parent = new CountingCreator(&parentSet, nullptr);
    parentSet.setCreator(parent);
    parent->addDependent(child);
    parent->addDependent(child);
    EXPECT_EQ(2u, parent->dependents().size());
    // A double registration makes two entries, and each removal takes out one of them and calls
    // clearParents() once. So one entry is left and the counter stands at 1.
    parent->removeDependent(child);
    EXPECT_EQ(1u, parent->dependents().size());
    EXPECT_EQ(1, child->parentsCleared);
    parent->removeDependent(parent);               // not registered: nothing happens
    EXPECT_EQ(1u, parent->dependents().size());
    parent->removeDependent(child);                // before the child goes

    // Deleting a creator cuts every dependent loose.
    Dim2DOutp s1(1), s2(1), s3(1);
    CountingCreator * d[3] = {new CountingCreator(&s1, nullptr), new CountingCreator(&s2, nullptr),
                              new CountingCreator(&s3, nullptr)};
    s1.setCreator(d[0]);
    s2.setCreator(d[1]);
    s3.setCreator(d[2]);
    Dim2DOutp source(1);
    CountingCreator * sourceCreator = new CountingCreator(&source, nullptr);
    source.setCreator(sourceCreator);
    for (CountingCreator * c : d)
        sourceCreator->addDependent(c);
    // Replacing the creator deletes sourceCreator while its three dependents are still alive. Each
    // of them must be told once, which moves its status from 0 to 2.
    source.setCreator(new NoCreator<DimOutp>(&source));
    for (CountingCreator * c : d) {
        EXPECT_EQ(1, c->parentsCleared);
        EXPECT_EQ(2, c->updateStatus());
    }
}

TEST(Creators, BinaryForms) {
    Dim2DOutp d(0);
    std::string b;
    // A data set without a real creator is written as four zero bytes. The factory test reads the
    // same four bytes back as a NoCreator.
    NoCreator<Dim2DOutp>(&d).serialize(b);
    EXPECT_EQ("00 00 00 00", hexBytes(b));

    Creator2DFromArray array(&d, unitVector({1, 2}, "s", "time"), unitVector({3, 4}, "C"), "ab");
    std::string a;
    array.serialize(a);
    // Signature 2 0 0 2, kind 1, version 1, description, then the x vector.
    EXPECT_EQ("02 00 00 02 01 01 00 00 00 02 00 00 00 61 62 04 00 00 00 74 69 6D 65 02 00 00 00",
              hexBytes(a.substr(0, 27)));
    // The 27 bytes compared above end with the x count. Then follow two x doubles (16), the length
    // of the empty y name (4), the y count (4) and two y doubles (16), which makes 67.
    EXPECT_EQ(27u + 16 + 4 + 4 + 16, a.size());

    Creator2DFromxyVector xy(&d, ZBL::Unit("h"), ZBL::Unit("C"), "fit");
    std::string x;
    xy.serialize(x);
    EXPECT_EQ("02 00 00 01 01", hexBytes(x.substr(0, 5)));
    EXPECT_EQ(5u + 4 + 4 + 3 + 8, x.size());
}

TEST(Creators, ArrayCreatorUpdate) {
    Dim2DOutp d(unitVector({0, 1}, "h"), unitVector({5, 6}, "C"), "series", false);
    std::string message;
    // This creator is a local object and not the one that d holds, yet update() writes into d, the
    // data set it was built with. Three x values against four y values must fail and leave the two
    // points of d as they were.
    Creator2DFromArray bad(&d, unitVector({1, 2, 3}, "h"), unitVector({1, 2, 3, 4}, "C"), "bad");
    EXPECT_FALSE(bad.update(message, nullptr));
    EXPECT_EQ("Size for x values and y values not equal", message);
    EXPECT_EQ(2u, d.size());
    // Both vectors are empty and so equally long, which gets past the size comparison and reaches
    // the check for missing x values.
    Creator2DFromArray emptyX(&d, unitVector({}, "h"), unitVector({}, "C"), "e");
    EXPECT_FALSE(emptyX.update(message, nullptr));
    EXPECT_EQ("No x values", message);

    Creator2DFromArray good(&d, unitVector({0, 2, 4}, "h"), unitVector({1, 2, 3}, "K"), "good");
    EXPECT_TRUE(good.update(message, nullptr));
    EXPECT_EQ(3u, d.size());
    EXPECT_EQ("K", d.header().valueUnit().name());
    // The description belongs to the creator and not to the data set: after the renaming the clone
    // still says "good".
    d.setName("renamed");
    std::unique_ptr<Creator2DFromArray> copy(good.clone());
    EXPECT_EQ("good", copy->description());
}

// --- progress notification ---

TEST(DimOutpNotification, Messages) {
    // The sink must outlive the notification, because the destructor of the notification sends one
    // last message, 0x825C. That is why the inner block ends before the final count.
    RecordingSink sink;
    {
        DimOutpNotification n(&sink, true);
        // The text is read as a number and cut to a whole one, so "37.5" arrives as 37. Text that
        // is no number, such as "abc" below, is still sent, with the value 0.
        n.message("37.5", 2);
        ASSERT_EQ(1u, sink.messages.size());
        EXPECT_EQ(0x8259u, sink.messages[0].id);
        EXPECT_EQ(1u, sink.messages[0].w);
        EXPECT_EQ(37, sink.messages[0].l);
        n.message("abc", 2);
        EXPECT_EQ(0, sink.messages[1].l);
        // Neither of these two calls sends anything, so the count stays at 2.
        n.notify();
        n.notifyText("text");
        EXPECT_EQ(2u, sink.messages.size());
        n.message("", 1);
        EXPECT_EQ(0x8258u, sink.messages[2].id);
    }
    ASSERT_EQ(4u, sink.messages.size());
    EXPECT_EQ(0x825Cu, sink.messages[3].id);

    RecordingSink writing;
    {
        // With false as the second argument the same kinds of message use other ids: 0x825A in
        // place of 0x8258, and 0x825B in place of 0x8259. The closing message 0x825C is the same
        // for both.
        DimOutpNotification n(&writing, false);
        n.message("", 1);
        // The fraction is cut off and not rounded, so 999.9 is sent as 999.
        n.progress(999.9);
    }
    ASSERT_EQ(3u, writing.messages.size());
    EXPECT_EQ(0x825Au, writing.messages[0].id);
    EXPECT_EQ(0x825Bu, writing.messages[1].id);
    EXPECT_EQ(999, writing.messages[1].l);
    EXPECT_EQ(0x825Cu, writing.messages[2].id);

    // A null sink sends nothing, also not when destroyed.
    DimOutpNotification silent(nullptr, true);
    silent.message("1", 1);
    silent.progress(NAN);
}

// --- time series ---

TEST(Dim2DOutp, StatisticsAndGaps) {
    Dim2DOutp d;
    // One straight segment from 1 to 3 over 2 s: the mean is (1 + 3) / 2 = 2 and the integral is 2
    // * 2 = 4.
    d.setFromVectors({0, 2}, {1, 3}, ZBL::Unit("s"), ZBL::Unit("C"), false);
    double mean = 0, integral = 0;
    EXPECT_TRUE(d.timeWeightedMean(0, 1, mean));
    EXPECT_EQ(2.0, mean);
    EXPECT_TRUE(d.integral(0, 1, integral));
    EXPECT_EQ(4.0, integral);

    Dim2DOutp empty;
    // Without points there is no segment to average. The functions report this by returning false
    // and do not throw.
    EXPECT_FALSE(empty.timeWeightedMean(0, 0, mean));
    EXPECT_FALSE(empty.integral(0, 0, integral));
    empty.resetSelection();
    EXPECT_EQ(0u, empty.selection().start(0));
    EXPECT_EQ(0u, empty.selection().end(0));
    EXPECT_FALSE(empty.isWholeRangeSelected());

    // An invalid value is a gap: its segments do not count.
    Dim2DOutp g;
    g.setFromVectors({0, 1, 2, 3}, {10, 0, 10, 10}, ZBL::Unit("s"), ZBL::Unit("C"), false);
    // The gap at index 1 removes the segments 0-1 and 1-2. Only the segment from 2 s to 3 s is
    // left, which gives the mean 10 and the integral 10.
    g.setValue(1, DimValue(), ZBL::Unit());
    EXPECT_TRUE(g.timeWeightedMean(0, 3, mean));
    EXPECT_EQ(10.0, mean);
    EXPECT_TRUE(g.integral(0, 3, integral));
    EXPECT_EQ(10.0, integral);
    // The range 0 to 2 holds just the two segments that touch the gap, so no mean exists. The next
    // call fails for another reason: index 4 is beyond the last point.
    EXPECT_FALSE(g.timeWeightedMean(0, 2, mean));
    EXPECT_FALSE(g.integral(0, 4, integral));

    // Extremes start at the first valid entry of the selection.
    g.setSelection(1, 3);
    // The selection starts at the gap, so the smallest value comes from the later points. The
    // smallest x is still 1.0, because the gap concerns the value and not its time.
    EXPECT_EQ(DimValue(10.0), g.minValue());
    EXPECT_EQ(DimValue(1.0), g.minX());
    EXPECT_EQ(DimValue(3.0), g.maxX());
}

TEST(Dim2DOutp, SortingAndFilling) {
    Dim2DOutp d;
    DimValueVector t(3), v(3);
    // The pairs are out of order on purpose. Each value is ten times its time, so a sort that
    // moved the times without their values would show up at once.
    const double times[] = {3, 1, 2}, values[] = {30, 10, 20};
    for (std::uint32_t i = 0; i < 3; ++i) {
        t.set(i, DimValue(times[i]));
        v.set(i, DimValue(values[i]));
    }
    EXPECT_TRUE(d.setValues(t, v, ZBL::Unit("h"), ZBL::Unit("C"), true));
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(DimValue(i + 1.0), d.xValue(i));
        EXPECT_EQ(DimValue(10.0 * (i + 1)), d.value(i));
    }
    EXPECT_TRUE(d.isSorted());
    EXPECT_TRUE(d.isWholeRangeSelected());
    try {
        // Unequal lengths are reported in two ways: setValues() throws a RangeError, while
        // setFromVectors() below returns false. After both calls the three sorted points are still
        // there.
        d.setValues(t, DimValueVector(2), ZBL::Unit("h"), ZBL::Unit("C"), false);
        FAIL();
    }
    catch (Dim2DOutp::RangeError & e) {
        EXPECT_STREQ("x and y-range has not the same size", e.what());
    }
    EXPECT_FALSE(d.setFromVectors({1, 2}, {1}, ZBL::Unit("h"), ZBL::Unit("C"), false));
    EXPECT_EQ(3u, d.size());
    // Reading past the end also has two forms: xValue() throws, while point() returns false and
    // leaves its time invalid.
    EXPECT_THROW(d.xValue(3), Dim2DOutp::RangeError);
    DimValue pt, pv;
    EXPECT_FALSE(d.point(3, pt, pv, ZBL::Unit()));
    EXPECT_FALSE(pt.isValid());

    const LibMatrix::xyVector xy = d.toXYVector();
    EXPECT_EQ(3u, xy.count);
    EXPECT_EQ(30.0, xy.y(2));

    // Resizing does not keep the old points: even the first value is invalid afterwards.
    d.resize(4);
    EXPECT_EQ(4u, d.size());
    EXPECT_EQ(-1, d.reserved());
    EXPECT_FALSE(d.value(0).isValid());
}

TEST(Dim2DOutp, Units) {
    Dim2DOutp d;
    d.setFromVectors({0, 1}, {20, 0}, ZBL::Unit("h"), ZBL::Unit("C"), false);
    // setFromVectors() takes plain doubles, which cannot express a gap, so the 0 is made invalid
    // afterwards.
    d.setValue(1, DimValue(), ZBL::Unit());
    // Asking for a value in another unit also switches the value unit in the header, as the next
    // line shows: 20 C is read as 293.15 K, and the header then says K.
    EXPECT_NEAR(293.15, d.valueAt(0, ZBL::Unit("K")).value(), 1e-9);
    EXPECT_EQ("K", d.header().valueUnit().name());
    EXPECT_FALSE(d.valueAt(1, ZBL::Unit("K")).isValid());       // a gap stays a gap
    EXPECT_NEAR(20.0, d.valueAt(0, ZBL::Unit("C")).value(), 1e-9);
    EXPECT_EQ(DimValue(20.0), d.valueAt(0, ZBL::Unit()));

    try {
        // Metres cannot be turned into a temperature. The text names the wanted unit and the SI
        // unit of the stored one, which is K for C.
        d.setValue(0, DimValue(1.0), ZBL::Unit("m"));
        FAIL();
    }
    catch (Dim2DOutp::UnitConversionError & e) {
        EXPECT_STREQ("Cannot convert into m (SI: K)", e.what());
    }
    EXPECT_THROW(d.valueAt(0, ZBL::Unit("m")), Dim2DOutp::UnitConversionError);
    // A conversion that fails must leave the value unit as it was, otherwise the stored numbers
    // would carry the wrong unit.
    EXPECT_EQ("C", d.header().valueUnit().name());

    // A value given in another unit is stored in the value unit.
    EXPECT_TRUE(d.setValue(0, DimValue(300.0), ZBL::Unit("K")));
    // 300 K minus 273.15 is stored as 26.85 C, and siValues() gives the 300 K back.
    EXPECT_NEAR(26.85, d.value(0).value(), 1e-9);
    EXPECT_NEAR(300.0, d.siValues()[0].value(), 1e-9);
    EXPECT_FALSE(d.setValue(5, DimValue(1.0), ZBL::Unit()));
}

TEST(T2DSelection, ChecksAndTimeSearch) {
    Dim2DOutp ten;
    ten.setFromVectors(std::vector<double>(10, 0), std::vector<double>(10, 0), ZBL::Unit("s"), ZBL::Unit("C"), false);
    T2DSelection & s = ten.selection();
    struct Case { const char * text; std::function<void()> call; };
    const Case cases[] = {
        {"Index to big in T2DSelection::setStart", [&]() { s.setStart(10, 0); }},
        {"Index to big in T2DSelection::setEnd", [&]() { s.setEnd(10, 0); }},
        {"Index less than start in T2DSelection::setEnd", [&]() { s.setStart(5, 0); s.setEnd(3, 0); }},
    };
    // Index 10 is one past the last of the ten points. In the third case setStart(5) succeeds, and
    // setEnd(3) then fails because it lies before that start. A call that does not throw reaches
    // ADD_FAILURE.
    for (const Case & c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.text;
        }
        catch (Dim2DOutp::RangeError & e) {
            EXPECT_STREQ(c.text, e.what());
        }
    }
    try {
        s.startValue(2);
        FAIL();
    }
    catch (TSelectionBase::parameter_error & e) {
        EXPECT_STREQ("Wrong parameter in 2D-Selection", e.what());
    }

    Dim2DOutp d;
    d.setFromVectors({0, 1, 2, 3}, {5, 6, 7, 8}, ZBL::Unit("s"), ZBL::Unit("C"), false);
    // No point lies at 1.5, so the start moves on to the next one at 2 s, which has index 2. Both
    // axes report the new start.
    d.selection().setStartByValue(DimValue(1.5), 0);
    EXPECT_EQ(2u, d.selection().start(0));
    EXPECT_EQ(2u, d.selection().start(1));
    d.selection().setStart(0, 0);
    d.selection().setEndByValue(DimValue(1.5), 0);
    EXPECT_EQ(2u, d.selection().end(0));
    // A value before the first time does not give index 0: the end goes to the last point, index
    // 3.
    d.selection().setEndByValue(DimValue(-1.0), 0);
    EXPECT_EQ(3u, d.selection().end(0));
    EXPECT_THROW(d.selection().setStartByValue(DimValue(1.5), 1), TSelectionBase::parameter_error);
    EXPECT_EQ(DimValue(8.0), d.selection().endValue(1));

    Dim2DOutp empty;
    // With an empty data set the setters ignore the index and leave 0, where the series of ten
    // points throws for an index that is too big.
    empty.selection().setStart(4, 0);
    empty.selection().setEnd(7, 0);
    EXPECT_EQ(0u, empty.selection().start(0));
    EXPECT_EQ(0u, empty.selection().end(0));

    // The bounds may come in either order and may be too large: 7 and 1 are swapped, and the 7 is
    // limited to the last index 3.
    d.setSelection(7, 1);
    EXPECT_EQ(1u, d.selection().start(0));
    EXPECT_EQ(3u, d.selection().end(0));
}

// --- regression ---

TEST(Regression, Models) {
    EXPECT_EQ(2, approximationModelNumber("QuadReg"));
    // The model name is found anywhere inside the text, but it must be complete: "Lin" alone gives
    // 0.
    EXPECT_EQ(1, approximationModelNumber("xxLinRegyy"));
    EXPECT_EQ(0, approximationModelNumber("Lin"));
    EXPECT_EQ("UnknownReg", approximationModelName(9));
    EXPECT_EQ(7, maxApproximationParameterCount());
    ApproximationParameterList list;
    approximationParameters(list, 6);
    const char * names[] = {"w0=", "wss=", "ws1=", "wh=", "m=", "n=", "l="};
    ASSERT_EQ(7u, list.size());
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(names[i], list[i].name);
        EXPECT_EQ(0.0, list[i].value);
    }
    // The list still holds seven entries from model 6. An unknown model must empty it and not
    // leave the old parameters behind.
    approximationParameters(list, 9);
    EXPECT_TRUE(list.empty());

    const ApproximationParameterList quad = {{"a=", 1}, {"b=", 2}, {"c=", 3}};
    // With a = 1, b = 2, c = 3 and x = 2 the sum is 1 + 2 * 2 + 3 * 4 = 17. The linear model below
    // uses only the first two entries and gives 5.
    EXPECT_EQ(1 + 4 + 12.0, quadRegValue(quad, 2.0));
    EXPECT_EQ(1 + 4 + 12.0, polynomRegValue(quad, 2.0));
    EXPECT_EQ(1 + 4.0, approximationModelFunction(1)(quad, 2.0));
    const ApproximationParameterList wave = {{"Ym=", 10}, {"dY=", 2}, {"T=", 24}, {"ta=", 6}};
    // The wave peaks at ta: 10 + 2 = 12 at 6. Half a period of 24 later, at 18, it is at its
    // lowest, 10 - 2 = 8.
    EXPECT_NEAR(12.0, cosineWaveValue(wave, 6.0), 1e-12);
    EXPECT_NEAR(8.0, cosineWaveValue(wave, 18.0), 1e-12);
    const ApproximationParameterList sorption = {{"wh=", 1}, {"ws=", 5}, {"w0=", 0}, {"m=", 1}, {"n=", 2}};
    // The sum is wh * 0.5 + (ws - wh) * 0.5 * 0.5 = 0.5 + 4 * 0.25 = 1.5. At 0 the model throws,
    // since the power function refuses the base 0 as well as negative ones.
    EXPECT_NEAR(0.5 + 4 * 0.25, sorptionT2M2Value(sorption, 0.5), 1e-12);
    EXPECT_THROW(sorptionT2M2Value(sorption, 0.0), MathPowerBaseNegative);
}

TEST(Regression, NumericHelpers) {
    try {
        checkedPow(0, 2);
        FAIL();
    }
    catch (MathPowerBaseNegative & e) {
        EXPECT_STREQ("Negative base in power function !", e.what());
    }
    try {
        // The limit lies below what a double can hold: 10 to the power of 300 is refused, while
        // 299.9 passes and equals std::pow.
        checkedPow(10, 300);
        FAIL();
    }
    catch (MathPowerOverflow & e) {
        EXPECT_STREQ("Overflow in power function !", e.what());
    }
    EXPECT_THROW(checkedPow(NAN, 1), std::overflow_error);
    EXPECT_DOUBLE_EQ(std::pow(10.0, 299.9), checkedPow(10, 299.9));
    // A half is rounded down, so 2.5 gives 2 and -2.5 gives -3. std::round would give 3 for the
    // first.
    EXPECT_EQ(2.0, roundToNearest(2.5));
    EXPECT_EQ(3.0, roundToNearest(2.51));
    EXPECT_EQ(-3.0, roundToNearest(-2.5));
    EXPECT_EQ(8.0, integerPower(2.0, 3));
    EXPECT_EQ(1.0, integerPower(5.0, 0));

    std::ostringstream out;
    writeApproximationParameter({"a=", 2.5}, out);
    std::istringstream in(out.str());
    TApproximationParamStruct p;
    readApproximationParameter(p, in);
    EXPECT_EQ("a=", p.name);
    EXPECT_EQ(2.5, p.value);
    // A record cut after ten bytes must throw and not hand back a half-read parameter.
    std::istringstream cut(out.str().substr(0, 10));
    EXPECT_THROW(readApproximationParameter(p, cut), std::logic_error);
}

namespace {

// The first parameter is the intercept, the second the slope. The function does not check the
// count, so the vector must hold at least two entries.
double linear(const LibMatrix::Vector & p, double x) { return p.data[0] + p.data[1] * x; }

// This callback maps the free parameters of the fit to those of the model, here one to one.
// Returning true marks the point as valid, and the loop stops at the shorter of the two vectors.
bool identity(LibMatrix::Vector & parameters, const LibMatrix::Vector & free, const LibMatrix::Vector &,
              const LibMatrix::xyVector &)
{
    for (std::uint32_t k = 0; k < free.count && k < parameters.count; ++k)
        parameters.data[k] = free.data[k];
    return true;
}

// The ten points lie exactly on 2 + 3x for x = 1 to 10, so the fit can be held to a tolerance of
// 1e-6.
LibMatrix::xyVector lineData() {
    LibMatrix::xyVector data(10);
    for (std::uint32_t j = 0; j < 10; ++j) {
        data.xValues[j] = j + 1;
        data.yValues[j] = 2 + 3 * (j + 1.0);
    }
    return data;
}

class ProgressCounter : public clib::Notification {
public:
    void notify() override {}
    void progress(double) override { ++calls; }
    void message(const std::string &, int) override {}
    int calls = 0;
};

} // namespace

TEST(RosenbrockFit, RecoversALine) {
    LibMatrix::Vector start(2), fixed, parameters(2), weights(10);
    start.resize(2);
    ProgressCounter progress;
    const int r = fitRosenbrock(linear, identity, start, fixed, 0.1, parameters, weights, lineData(), &progress);
    EXPECT_EQ(1, r);
    EXPECT_NEAR(2.0, parameters.data[0], 1e-6);
    EXPECT_NEAR(3.0, parameters.data[1], 1e-6);
    EXPECT_GT(progress.calls, 0);

    // With the step 0 the first trial step is 0.1; the result is the same.
    LibMatrix::Vector p0(2);
    EXPECT_EQ(1, fitRosenbrock(linear, identity, start, fixed, 0.0, p0, weights, lineData(), nullptr));
    EXPECT_NEAR(3.0, p0.data[1], 1e-6);

    // This variant reports its progress through a function with a context pointer. The lambda
    // captures nothing and reaches the counter through that pointer.
    int calls = 0;
    LibMatrix::Vector pe(2);
    EXPECT_EQ(1, fitRosenbrockExpo(linear, identity, start, fixed, 0.1, pe, weights, lineData(),
                                   [](double, void * c) { ++*static_cast<int *>(c); }, &calls));
    EXPECT_NEAR(2.0, pe.data[0], 1e-6);
    EXPECT_GT(calls, 0);
}

TEST(RosenbrockFit, EmptyStartAndInvalidRegionsEnd) {
    LibMatrix::Vector empty, fixed, parameters(2), weights(10);
    parameters.data[0] = 7;
    // Without start values the fit returns 0 and leaves the parameters alone, which the 7 set
    // beforehand proves.
    EXPECT_EQ(0, fitRosenbrock(linear, identity, empty, fixed, 0.1, parameters, weights, lineData(), nullptr));
    EXPECT_EQ(7.0, parameters.data[0]);

    // Every point invalid: the fit must still end.
    auto never = [](LibMatrix::Vector &, const LibMatrix::Vector &, const LibMatrix::Vector &,
                    const LibMatrix::xyVector &) { return false; };
    LibMatrix::Vector start(2);
    const int r = fitRosenbrock(linear, never, start, fixed, 0.1, parameters, weights, lineData(), nullptr);
    // Both results are accepted, because the test is about the search coming to an end when no
    // point is valid.
    EXPECT_TRUE(r == 0 || r == 2) << r;

    // A model that throws outside its domain counts as invalid, not as an error.
    auto power = [](const LibMatrix::Vector & p, double x) { return checkedPow(x - 100.0, p.data[0]); };
    // With x from 1 to 10 the base x - 100 is negative, so each evaluation of the model throws.
    // The fit has to catch this itself.
    EXPECT_NO_THROW(fitRosenbrock(power, identity, start, fixed, 0.1, parameters, weights, lineData(), nullptr));
}
