// The data creators: parents, status and registration, cuts of profiles and
// fields, operators, the two-series creator, the model-based creators, the
// rebuilding of chains when a source changes, and the creator factory.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "post_processor/data/CalcOne2DSmooth.h"
#include "post_processor/data/CalcTwo2DToDewPointTemperature.h"
#include "post_processor/data/CalcTwo2DToViitanenMouldIndex.h"
#include "post_processor/data/CreatorFactory.h"
#include "post_processor/data/DataCreator2DCalcFromDim2D.h"
#include "post_processor/data/DataCreator2DFrom2Dim2D.h"
#include "post_processor/data/DataCreator2DFromDim3D.h"
#include "post_processor/data/DataCreator2DFromMultipleDim2D.h"
#include "post_processor/data/DataCreator2DFromOne2D.h"
#include "post_processor/data/DataCreator2DFromTwo2D.h"
#include "post_processor/data/DataCreator3DCutFromDim3D.h"
#include "post_processor/data/DataCreatorCutFromDim4D.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/NoCreator.h"

using namespace morvena_data;

namespace {

/// A source that stands for a file: its status is set by the test, its
/// update counts the calls and marks the data as current.
class SourceCreator : public DimOutpCreatorBase {
public:
    explicit SourceCreator(DimOutp * data) : DimOutpCreatorBase(data) {}
    // A successful update sets the status back to 0. So a test can mark the source as changed,
    // update a data set derived from it and see from both the count and the status that the call
    // reached the source.
    bool update(std::string &, clib::Notification *) override {
        ++updates;
        status = 0;
        return true;
    }
    std::string description() const override { return "source"; }
    SourceCreator * clone() const override { return new SourceCreator(data()); }
    int fileKind() const override { return 0; }
    int dataKind() const override { return 0; }
    int arrayKind() const override { return 0; }
    // A source has no parents to lose, so its status does not change here, unlike that of the
    // derived creators.
    void clearParents() override {}
    std::string & serialize(std::string & buffer) const override { return typeSignature(buffer); }
    int updateStatus() const override { return status; }
    SourceCreator * cloneFor(DimOutp * data) const override { return new SourceCreator(data); }

    int status = 0;
    int updates = 0;
};

// The data set takes the new creator over and deletes its old one. The returned pointer is only
// borrowed and ends with the next setCreator() or with the data set.
SourceCreator * attachSource(DimOutp & d) {
    SourceCreator * s = new SourceCreator(&d);
    d.setCreator(s);
    return s;
}

std::unique_ptr<Dim2DOutp> series(const std::vector<double> & t, const std::vector<double> & y,
                                  const char * timeUnit = "h", const char * valueUnit = "C",
                                  const std::string & name = "data.txt")
{
    std::unique_ptr<Dim2DOutp> s(new Dim2DOutp());
    s->setFromVectors(t, y, ZBL::Unit(timeUnit), ZBL::Unit(valueUnit), false);
    // The name has an extension because the creators put their suffix in front of it: "data.txt"
    // becomes "data_Plus.txt".
    s->setName(name);
    attachSource(*s);
    return s;
}

/// A profile of 3 x 4 values 10 i + j, named "wall.dat".
std::unique_ptr<Dim3DOutp> profile() {
    // Each value 10 i + j tells its own indices, so a cut that took the wrong row or column would
    // be visible from its numbers.
    std::unique_ptr<Dim3DOutp> p(new Dim3DOutp(3, 4));
    for (std::uint32_t i = 0; i < 3; ++i)
        p->xValues().set(i, 3600.0 * i);
    for (std::uint32_t j = 0; j < 4; ++j)
        p->yValues().set(j, 0.1 * j);
    for (std::uint32_t i = 0; i < 3; ++i)
        for (std::uint32_t j = 0; j < 4; ++j)
            p->values()[i].set(j, DimValue(10.0 * i + j));
    // The values were written one by one, so the selection and the extremes are brought up to date
    // after the filling.
    p->selectAll();
    p->updateExtremes();
    p->setName("wall.dat");
    p->header().setXUnit(ZBL::Unit("s"));
    p->header().setValueUnit(ZBL::Unit("m"));
    p->header().setZUnit(ZBL::Unit("C"));
    attachSource(*p);
    return p;
}

std::string serialized(const CreatorBase & c) {
    std::string b;
    c.serialize(b);
    return b;
}

// The integers lie at uneven offsets such as 5 and 13, hence the copy and not a pointer cast.
// There must be four bytes left from pos on.
std::int32_t int32At(const std::string & bytes, std::size_t pos) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + pos, 4);
    return v;
}

/// What createCreator() makes of \a bytes, and how much it read.
std::unique_ptr<CreatorBase> rebuilt(const std::string & bytes, DimOutp * data, std::streamoff * consumed = nullptr) {
    std::istringstream in(bytes);
    std::unique_ptr<CreatorBase> c(createCreator(in, data));
    // tellg() gives -1 once the stream has failed. This is counted as having read everything.
    if (consumed != nullptr)
        *consumed = in.tellg() < 0 ? static_cast<std::streamoff>(bytes.size()) : static_cast<std::streamoff>(in.tellg());
    return c;
}

// Only the factory's own exception is turned into its text, and others pass through. The fixed
// text at the end makes a call that did not throw fail the comparison.
std::string factoryError(const std::string & bytes) {
    Dim2DOutp d;
    try {
        rebuilt(bytes, &d);
    }
    catch (const UnknownCreatorClass & e) {
        return e.what();
    }
    return "<no exception>";
}

std::vector<double> valuesOf(const Dim2DOutp & s) {
    return s.values().valuesAsDoubles();
}

} // namespace

// --- parents, status and registration ---------------------------------------

TEST(DataCreatorBase, StatusFollowsTheParents) {
    std::unique_ptr<Dim3DOutp> p = profile();
    SourceCreator * source = dynamic_cast<SourceCreator *>(p->creator());
    Dim2DOutp cut;
    DataCreator2DFromDim3D * creator = new DataCreator2DFromDim3D(p.get(), &cut, 1, 1);
    cut.setCreator(creator);
    // Building the creator with a bound parent has already registered it with the creator of that
    // parent.
    EXPECT_EQ(1u, source->dependents().size());
    EXPECT_EQ(p->id(), creator->parentId());
    EXPECT_EQ(3, creator->creatorKind());
    EXPECT_EQ(0, cut.updateStatus());
    // The cut does not keep a status of its own: the change at the source is visible at once,
    // without telling the cut.
    source->status = 1;
    EXPECT_EQ(1, cut.updateStatus());
    std::string message;
    // The update runs from the top down: the parent first, which sets the source back to 0, then
    // the cut. Afterwards both are current.
    ASSERT_TRUE(creator->update(message, nullptr)) << message;
    EXPECT_EQ(1, source->updates);
    EXPECT_EQ(0, cut.updateStatus());
    EXPECT_EQ(creator, cut.creator());                  // the cut keeps its creator

    // the parent gets another creator: the child loses its parents
    p->setCreator(new NoCreator<DimOutp>(p.get()));
    // Replacing the creator of the profile has deleted the old source, which let go of its
    // dependents. The pointer source must not be used from here on.
    EXPECT_EQ(2, cut.updateStatus());
    EXPECT_EQ("No parents for data set", updateStatusText(cut.updateStatus()));
    EXPECT_FALSE(creator->update(message, nullptr));
    EXPECT_EQ("No parent data", message);

    // bound again by id, and registered with the new creator
    EXPECT_TRUE(creator->findParents({p.get()}));
    // The creator lost its pointer to the parent but kept the parent's id, which is why a search
    // by id can bind it again.
    EXPECT_EQ(1u, p->creator()->dependents().size());
    EXPECT_EQ(0, cut.updateStatus());

    // an id table that lacks the stored id changes nothing
    EXPECT_FALSE(creator->reconnectParents({p.get()}, {{999, p->id()}}));
    // The table pairs old ids with new ones. It has no entry for the stored id, so the call
    // returns false and the existing binding stays.
    EXPECT_EQ(p.get(), creator->parents().front());
}

TEST(DataCreatorBase, NullParentsAndStoredIds) {
    Dim2DOutp cut;
    // A null parent is not the same as no parent: it gives status 3, while a creator that knows
    // just an id reports 2, as at the end of this test.
    DataCreator2DFromDim3D nullParent(static_cast<const DimOutp *>(nullptr), &cut, 1, 0);
    EXPECT_EQ(3, nullParent.updateStatus());
    EXPECT_FALSE(nullParent.parentsValid());
    // Writing needs the id of each parent, and a null parent has none.
    EXPECT_THROW(serialized(nullParent), std::logic_error);

    // a changed first parent reports 1 before a null second one
    std::unique_ptr<Dim2DOutp> t = series({0, 1}, {1, 2});
    // The parents are asked in order and the first one that is not current decides, so the result
    // is 1 and not the 3 of the null parent behind it.
    dynamic_cast<SourceCreator *>(t->creator())->status = 1;
    DataCreator2DFromTwo2D pair(t.get(), nullptr, &cut, new CalcTwo2DToDewPointTemperature());
    EXPECT_EQ(1, pair.updateStatus());
    EXPECT_EQ(1u, t->creator()->dependents().size());

    // unbound: the stored id is written
    DataCreator2DFromDim3D unbound(17, &cut, 2, 3);
    // After the five bytes of the signature comes an integer, then the stored id at offset 9, one
    // byte for the kind of cut at 13 and the index as four bytes from 14.
    const std::string bytes = serialized(unbound);
    EXPECT_EQ(std::string("\x03\x00\x02\x00\x01", 5), bytes.substr(0, 5));
    EXPECT_EQ(1, int32At(bytes, 5));
    EXPECT_EQ(17, int32At(bytes, 9));
    EXPECT_EQ(2, bytes[13]);
    EXPECT_EQ(3, int32At(bytes, 14));
    EXPECT_EQ(2, unbound.updateStatus());
}

/// Binding parents by stored id never closes a cycle of parent links (a
/// data set pasted from elsewhere may carry any stored id, its own too): a
/// data set itself, or one derived from it, is not taken as its parent.
TEST(DataCreatorBase, FindingParentsByIdRefusesCycles) {
    std::unique_ptr<Dim2DOutp> t = series({0, 1, 2}, {1, 2, 3});
    Dim2DOutp a;
    Dim2DOutp b;
    // a names itself; b names a, and then a names b
    auto * selfish = new DataCreator2DCalcFromDim2D(a.id(), &a, Calculate::Plus, 1.0, true);
    a.setCreator(selfish);
    // The list contains a and b themselves. A refusal below therefore comes from the check for
    // cycles and not from an id that was not found.
    const std::vector<DimOutp *> all{t.get(), &a, &b};
    EXPECT_FALSE(selfish->findParents(all));
    EXPECT_TRUE(selfish->parents().empty());
    EXPECT_EQ(2, a.updateStatus());

    // (a new creator of a lets go of b, which is bound again each time)
    auto * onA = new DataCreator2DCalcFromDim2D(a.id(), &b, Calculate::Plus, 1.0, true);
    // At this point the creator of b knows only the id of a. The link is made later by
    // findParents().
    b.setCreator(onA);
    auto * onB = new DataCreator2DFromMultipleDim2D(
        std::vector<DataCreator2DFromMultipleDim2D::Operation>{{b.id(), Calculate::Plus}, {t->id(), Calculate::None}},
        &a);
    a.setCreator(onB);
    // First b is bound to a. Binding a to b would then close the ring a, b, a, so the second call
    // has to fail.
    ASSERT_TRUE(onA->findParents(all));
    EXPECT_FALSE(onB->findParents(all));
    auto * pair = new DataCreator2DFromTwo2D(t->id(), b.id(), &a, new CalcTwo2DToDewPointTemperature());
    a.setCreator(pair);
    ASSERT_TRUE(onA->findParents(all));
    EXPECT_FALSE(pair->findParents(all));
    // The series t comes first and is bound, and b is refused because it derives from a. The call
    // returns false but keeps t.
    EXPECT_EQ(1u, pair->parents().size());   // the first parent found stays
    // Asking b for its status walks up through a to t and ends there. With a closed ring this walk
    // would not end.
    EXPECT_EQ(0, b.updateStatus());          // and nothing recurses without end

    // a parent that is no descendant is bound as before
    auto * plain = new DataCreator2DCalcFromDim2D(t->id(), &a, Calculate::Plus, 1.0, true);
    a.setCreator(plain);
    EXPECT_TRUE(plain->findParents(all));
}

TEST(DataCreatorBase, DeletedParentsLeaveNoDanglingPointers) {
    // a chain profile -> cut -> smoothing, and a dew point of two series
    std::unique_ptr<Dim3DOutp> p = profile();
    std::unique_ptr<Dim2DOutp> cut(new Dim2DOutp());
    cut->setCreator(new DataCreator2DFromDim3D(p.get(), cut.get(), 1, 0));
    std::unique_ptr<Dim2DOutp> smooth(new Dim2DOutp());
    smooth->setCreator(new DataCreator2DFromOne2D(cut.get(), smooth.get(), new CalcOne2DSmooth()));
    std::unique_ptr<Dim2DOutp> t = series({0, 1, 2}, {20, 20, 20});
    std::unique_ptr<Dim2DOutp> rh = series({0, 1, 2}, {50, 50, 50}, "h", "%");
    std::unique_ptr<Dim2DOutp> dew(new Dim2DOutp());
    // The dew point creator is registered with both series, so the deletion of either one reaches
    // it.
    dew->setCreator(new DataCreator2DFromTwo2D(t.get(), rh.get(), dew.get(), new CalcTwo2DToDewPointTemperature()));

    // the middle of the chain goes: the smoothing has no parents any more
    cut.reset();
    // Deleting the cut deletes its creator, which tells the smoothing that its parent is gone. The
    // same deletion removes the cut from the list of the profile, as checked at the end of this
    // block.
    EXPECT_EQ(2, smooth->updateStatus());
    std::string message;
    EXPECT_FALSE(smooth->creator()->update(message, nullptr));
    EXPECT_EQ("DataCreator2DFromOne2D need exact 1 parent", message);
    EXPECT_TRUE(p->creator()->dependents().empty());

    // one of two parents goes: the other one lets go of the child too, so
    // deleting it afterwards reaches no dead creator
    t.reset();
    EXPECT_EQ(2, dew->updateStatus());
    // Losing one parent makes the creator give up both. Without leaving the list of rh, the
    // deletion of rh below would call a creator that no longer exists if dew had gone first.
    EXPECT_TRUE(rh->creator()->dependents().empty());
    rh.reset();
    EXPECT_EQ(2, dew->updateStatus());

    // a child deleted before its parents unregisters itself
    std::unique_ptr<Dim2DOutp> a = series({0, 1}, {1, 2});
    std::unique_ptr<Dim2DOutp> twice(new Dim2DOutp());
    twice->setCreator(new DataCreator2DFromMultipleDim2D({a.get(), a.get()}, {Calculate::Plus}, twice.get()));
    // The same series used as both operands is registered twice, so deleting the result has to
    // take out two entries.
    EXPECT_EQ(2u, a->creator()->dependents().size());
    twice.reset();
    EXPECT_TRUE(a->creator()->dependents().empty());

    // a clone registers in its own right
    std::unique_ptr<Dim2DOutp> calc(new Dim2DOutp());
    calc->setCreator(new DataCreator2DCalcFromDim2D(a.get(), calc.get(), Calculate::Plus, 1, true));
    std::unique_ptr<Dim2DOutp> copy(new Dim2DOutp(*calc));
    EXPECT_EQ(2u, a->creator()->dependents().size());
    // Copying the data set cloned its creator and registered the clone too, so this one deletion
    // must reach both the original and the copy.
    a.reset();
    EXPECT_EQ(2, calc->updateStatus());
    EXPECT_EQ(2, copy->updateStatus());
}

// --- cuts --------------------------------------------------------------------

TEST(CutCreators, ProfilesAndFields) {
    std::unique_ptr<Dim3DOutp> p = profile();
    SourceCreator * source = dynamic_cast<SourceCreator *>(p->creator());
    Dim2DOutp series;
    std::string message;

    // Kind 1 with index 2 takes the row i = 2, which holds 20 to 23. The name gets "X2" in front
    // of its extension.
    DataCreator2DFromDim3D atIndex(p.get(), &series, 1, 2);
    ASSERT_TRUE(atIndex.update(message, nullptr));
    EXPECT_EQ(std::vector<double>({20, 21, 22, 23}), valuesOf(series));
    EXPECT_EQ("wallX2.dat", series.name());
    // The largest value over i lies in the row i = 2 for each j, so the numbers equal those of the
    // cut before. The name shows that the other kind was used.
    DataCreator2DFromDim3D maximum(p.get(), &series, 10, 0);
    ASSERT_TRUE(maximum.update(message, nullptr));
    EXPECT_EQ(std::vector<double>({20, 21, 22, 23}), valuesOf(series));
    EXPECT_EQ("wallMax.dat", series.name());
    EXPECT_EQ("cut from Dim3DData", maximum.description());

    // The count shows the order of the checks: a wrong target type is noticed before the parent is
    // updated, an unknown kind of cut only after it.
    const int before = source->updates;
    DataCreator2DFromDim3D unknown(p.get(), &series, 5, 0);
    EXPECT_FALSE(unknown.update(message, nullptr));
    EXPECT_EQ("Unknown cut mechanism.", message);
    EXPECT_EQ(before + 1, source->updates);             // the parent was updated first

    Dim3DOutp notASeries(1, 1);
    DataCreator2DFromDim3D wrongTarget(p.get(), &notASeries, 1, 0);
    EXPECT_FALSE(wrongTarget.update(message, nullptr));
    EXPECT_EQ("Resulting data is not Dim2D", message);
    EXPECT_EQ(before + 1, source->updates);             // ... but not here

    // The profile has three rows, so index 7 is outside. The update returns false with a general
    // text and does not throw.
    DataCreator2DFromDim3D outside(p.get(), &series, 1, 7);
    EXPECT_FALSE(outside.update(message, nullptr));
    EXPECT_EQ("Error while creating cut from 3D data", message);

    // a smaller profile
    Dim3DOutp part(1, 1);
    // Two of the three x positions and two of the four y positions are chosen, so the smaller
    // profile has two x values.
    const std::vector<unsigned> xs = {0, 2}, ys = {1, 3};
    DataCreator3DCutFromDim3D selection(p.get(), &part, &xs, &ys);
    ASSERT_TRUE(selection.update(message, nullptr)) << message;
    EXPECT_EQ(2u, part.xCount());
    EXPECT_EQ(8, selection.dataKind());
    // Null lists are allowed and written as two counts of 0, which are the last eight bytes.
    DataCreator3DCutFromDim3D empty(5, &part, nullptr, nullptr);
    const std::string bytes = serialized(empty);
    EXPECT_EQ(0, int32At(bytes, bytes.size() - 8));
    EXPECT_EQ(0, int32At(bytes, bytes.size() - 4));

    // fields
    Dim4DOutp field;
    field.resize(2, 3, 4);
    for (std::uint32_t k = 0; k < 4; ++k) {
        field.timeValues().set(k, 3600.0 * k);
        // Each value is 100 k + 10 i + j, with k for the time, so that all three indices can be
        // read from it.
        for (std::uint32_t i = 0; i < 2; ++i)
            for (std::uint32_t j = 0; j < 3; ++j)
                field.values()[k][i].set(j, DimValue(100.0 * k + 10.0 * i + j));
    }
    for (std::uint32_t i = 0; i < 2; ++i)
        field.xValues().set(i, 0.5 + i);
    for (std::uint32_t j = 0; j < 3; ++j)
        field.yValues().set(j, 0.25 * (j + 1));
    field.header().setZUnit(ZBL::Unit("C"));
    field.header().setTUnit(ZBL::Unit("s"));
    field.computeExtremes();
    SourceCreator * fieldSource = attachSource(field);

    // Kind 6 follows one point through time. With i = 1 and j = 2 the value is 12, and each of the
    // four times adds 100.
    DataCreatorCutFromDim4D point(&field, &series, 6, 1, 2);
    ASSERT_TRUE(point.update(message, nullptr)) << message;
    EXPECT_EQ(std::vector<double>({12, 112, 212, 312}), valuesOf(series));
    DataCreatorCutFromDim4D plane(&field, &part, 5, 1, 0);
    ASSERT_TRUE(plane.update(message, nullptr)) << message;
    // The two cuts that succeeded each updated the field once. The two refused below leave this
    // count alone, because the kind and the target are checked first.
    EXPECT_EQ(2u, fieldSource->updates);

    DataCreatorCutFromDim4D wrongKind(&field, &series, 2, 0, 0);
    EXPECT_FALSE(wrongKind.update(message, nullptr));
    EXPECT_EQ("Wrong cut kind", message);
    DataCreatorCutFromDim4D wrongTargetKind(&field, &part, 6, 0, 0);
    EXPECT_FALSE(wrongTargetKind.update(message, nullptr));
    EXPECT_EQ("Result data is not Dim2D", message);
    EXPECT_EQ(2u, fieldSource->updates);
    // A negative index passes the checks of kind and target and fails while the cut is made, hence
    // the other text.
    DataCreatorCutFromDim4D negative(&field, &series, 6, -1, 0);
    EXPECT_FALSE(negative.update(message, nullptr));
    EXPECT_EQ("Error while creating 2D cut from 4D", message);

    // the body after the parent ids is always 9 bytes
    const std::string planeBytes = serialized(plane);
    EXPECT_EQ(5u + 8u + 9u, planeBytes.size());
    // A plane does not need the second index, but it is still written as 0, so the body keeps its
    // length for both kinds.
    EXPECT_EQ(0, int32At(planeBytes, planeBytes.size() - 4));
}

// --- operators ------------------------------------------------------------------

TEST(OperatorCreators, OneSeries) {
    EXPECT_EQ("_Plus", operatorSuffix(Calculate::Plus));
    EXPECT_EQ("dY", operatorSymbol(Calculate::Derive));
    EXPECT_EQ("x", operatorSymbol(Calculate::AbsMoist));
    // Operators without an entry give an empty text and do not fail, and so does a number outside
    // the range.
    EXPECT_EQ("", operatorSuffix(Calculate::None));
    EXPECT_EQ("", operatorSymbol(-1));

    // The distances between the times differ on purpose (1, 1, 2 and 4 h), so a slope that ignored
    // them would come out wrong.
    std::unique_ptr<Dim2DOutp> p = series({0, 1, 2, 4, 8}, {1, 3, 2, 2, 10});
    Dim2DOutp r;
    std::string message;
    DataCreator2DCalcFromDim2D plus(p.get(), &r, Calculate::Plus, 2, true);
    ASSERT_TRUE(plus.update(message, nullptr));
    EXPECT_EQ(std::vector<double>({3, 5, 4, 4, 12}), valuesOf(r));
    EXPECT_EQ(std::vector<double>({0, 1, 2, 4, 8}), r.times().valuesAsDoubles());
    EXPECT_EQ("data_Plus.txt", r.name());

    // The last argument selects what is changed: true works on the values, false on the times,
    // with the other column copied as it is.
    DataCreator2DCalcFromDim2D onTimes(p.get(), &r, Calculate::Plus, 2, false);
    ASSERT_TRUE(onTimes.update(message, nullptr));
    EXPECT_EQ(std::vector<double>({1, 3, 2, 2, 10}), valuesOf(r));
    EXPECT_EQ(std::vector<double>({2, 3, 4, 6, 10}), r.times().valuesAsDoubles());

    // the derivative dY/dt, each slope at the time of its first point
    DataCreator2DCalcFromDim2D derive(p.get(), &r, Calculate::Derive, 0, true);
    // The slopes are (3 - 1) / 1 = 2, (2 - 3) / 1 = -1, (2 - 2) / 2 = 0 and (10 - 2) / 4 = 2. Five
    // points give four slopes, so the last time drops out.
    ASSERT_TRUE(derive.update(message, nullptr));
    EXPECT_EQ(std::vector<double>({2, -1, 0, 2}), valuesOf(r));
    EXPECT_EQ(std::vector<double>({0, 1, 2, 4}), r.times().valuesAsDoubles());
    EXPECT_EQ("data_Derive.txt", r.name());
    // The time 1 appears twice with the values 1 and 5. Dividing by the distance 0 is avoided by
    // storing an invalid value for that step.
    std::unique_ptr<Dim2DOutp> flat = series({0, 1, 1, 2}, {0, 1, 5, 5});
    DataCreator2DCalcFromDim2D noTime(flat.get(), &r, Calculate::Derive, 0, true);
    ASSERT_TRUE(noTime.update(message, nullptr));
    EXPECT_TRUE(r.value(0).isValid());
    EXPECT_FALSE(r.value(1).isValid());                 // equal times: no slope
    EXPECT_DOUBLE_EQ(0, r.value(2).value());

    for (auto c : std::vector<std::pair<Calculate::Operator, double>>{
             {Calculate::Sqr, 100}, {Calculate::Sqrt, std::sqrt(10)}, {Calculate::Log, 1},
             {Calculate::Ln, std::log(10)}, {Calculate::Pow, 1000}, {Calculate::Div, 5}}) {
        DataCreator2DCalcFromDim2D op(p.get(), &r, c.first, c.first == Calculate::Pow ? 3 : 2, true);
        ASSERT_TRUE(op.update(message, nullptr));
        // The last value of the parent is 10, so the expected results are those of 10 with the
        // operand 2, or with 3 for the power.
        EXPECT_DOUBLE_EQ(c.second, r.value(4).value()) << c.first;
    }

    // an operator outside the table: refused, the result untouched
    DataCreator2DCalcFromDim2D unknown(p.get(), &r, Calculate::VapPress, 0, true);
    // The result still holds the series of the last operator. The copy proves that a refused
    // update does not write into it.
    const std::vector<double> kept = valuesOf(r);
    EXPECT_FALSE(unknown.update(message, nullptr));
    EXPECT_EQ("Unknown operator", message);
    EXPECT_EQ(kept, valuesOf(r));

    // The constructor accepts any data set as parent. Whether it is a series is checked by
    // update().
    Dim3DOutp notASeries(1, 1);
    DataCreator2DCalcFromDim2D wrongParent(&notASeries, &r, Calculate::Plus, 1, true);
    EXPECT_FALSE(wrongParent.update(message, nullptr));
    EXPECT_EQ("parent is not a Dim2D", message);
}

TEST(OperatorCreators, ChainsAndMoisture) {
    // The three series have 10, 8 and 9 points, so the test also covers what happens where a later
    // operand has ended.
    std::vector<double> t(10), y1(10), y2(8), y3(9);
    for (int i = 0; i < 10; ++i) {
        t[i] = i;
        y1[i] = 10 + i;
    }
    for (int i = 0; i < 8; ++i)
        y2[i] = i;
    for (int i = 0; i < 9; ++i)
        y3[i] = 2;
    std::unique_ptr<Dim2DOutp> p1 = series(t, y1);
    std::unique_ptr<Dim2DOutp> p2 = series({0, 1, 2, 3, 4, 5, 6, 7}, y2);
    std::unique_ptr<Dim2DOutp> p3 = series({0, 1, 2, 3, 4, 5, 6, 7, 8}, y3);
    Dim2DOutp r;
    std::string message;
    // The operators are applied from left to right: first p1 - p2, then the result times p3.
    DataCreator2DFromMultipleDim2D chain({p1.get(), p2.get(), p3.get()}, {Calculate::Minus, Calculate::Mult}, &r);
    EXPECT_FALSE(chain.hasMessage());
    ASSERT_TRUE(chain.update(message, nullptr));
    ASSERT_EQ(10u, r.size());
    for (int j = 0; j < 8; ++j)
        EXPECT_DOUBLE_EQ(20, r.value(j).value());       // (10 + j - j) * 2
    // p2 ends at index 7. From there on the value of p1 stays as it is, which gives 18 and 19. At
    // index 8 p3 still has its 2, but it is not applied, or the result would be 36.
    EXPECT_DOUBLE_EQ(18, r.value(8).value());
    EXPECT_DOUBLE_EQ(19, r.value(9).value());
    // every parent is brought up to date, the first one too
    EXPECT_EQ(1, dynamic_cast<SourceCreator *>(p1->creator())->updates);
    EXPECT_EQ(1, dynamic_cast<SourceCreator *>(p3->creator())->updates);

    // three parents and one operator: only the first two
    DataCreator2DFromMultipleDim2D two({p1.get(), p2.get(), p3.get()}, {Calculate::Plus}, &r);
    // Each parent is stored with the operator that links it to the next one, so the last has None.
    // With one operator the third parent is left out.
    EXPECT_EQ(2u, two.operations().size());
    EXPECT_EQ(Calculate::None, two.operations().back().second);
    ASSERT_TRUE(two.update(message, nullptr));
    EXPECT_DOUBLE_EQ(10 + 2 * 7, r.value(7).value());

    // invalid values: a sum is valid when one operand is, a product is not
    std::unique_ptr<Dim2DOutp> gap = series({0, 1}, {1, 1});
    std::unique_ptr<Dim2DOutp> full = series({0, 1}, {5, 5});
    // The gap is made on a copy of the values, which is then set again, because series() takes
    // plain doubles.
    DimValueVector v = gap->values();
    v.set(0, DimValue());
    gap->setValues(gap->times(), v, ZBL::Unit("h"), ZBL::Unit("C"), false);
    DataCreator2DFromMultipleDim2D sum({gap.get(), full.get()}, {Calculate::Plus}, &r);
    ASSERT_TRUE(sum.update(message, nullptr));
    EXPECT_TRUE(r.value(0).isValid());
    DataCreator2DFromMultipleDim2D product({gap.get(), full.get()}, {Calculate::Mult}, &r);
    ASSERT_TRUE(product.update(message, nullptr));
    EXPECT_FALSE(r.value(0).isValid());

    // vapour pressure and absolute moisture from a temperature and a humidity
    std::unique_ptr<Dim2DOutp> temperature = series({0, 1}, {20, 20});
    std::unique_ptr<Dim2DOutp> humidity = series({0, 1}, {50, 50}, "h", "%");
    // The creator tells temperature and humidity apart by their units, so either order must give
    // the same pressure.
    for (bool swapped : {false, true}) {
        std::vector<const DimOutp *> pair = {temperature.get(), humidity.get()};
        if (swapped)
            std::swap(pair[0], pair[1]);
        DataCreator2DFromMultipleDim2D pv(pair, {Calculate::VapPress}, &r);
        ASSERT_TRUE(pv.update(message, nullptr)) << message;
        EXPECT_NEAR(1168.558, r.value(0).value(), 1e-3);
        EXPECT_EQ(ZBL::Unit("Pa"), r.header().valueUnit());
        EXPECT_EQ("Vapor pressure in [Pa]", r.header().value(DimHeader::Y_TITLE));
    }
    DataCreator2DFromMultipleDim2D x({temperature.get(), humidity.get()}, {Calculate::AbsMoist}, &r);
    ASSERT_TRUE(x.update(message, nullptr));
    EXPECT_NEAR(7.162, r.value(1).value(), 1e-3);
    EXPECT_EQ(ZBL::Unit("g/kg"), r.header().valueUnit());

    DataCreator2DFromMultipleDim2D twoHumidities({humidity.get(), humidity.get()}, {Calculate::VapPress}, &r);
    std::string warning;
    // The unsuitable units can be asked for before any update. The update itself then refuses with
    // a shorter text.
    EXPECT_TRUE(twoHumidities.message(warning));
    EXPECT_EQ("data set 1 is relative humidity but data set 2 not temperature", warning);
    EXPECT_FALSE(twoHumidities.update(message, nullptr));
    EXPECT_EQ("Units of parent data not correct", message);
    DataCreator2DFromMultipleDim2D twoTemperatures({temperature.get(), temperature.get()}, {Calculate::VapPress}, &r);
    EXPECT_FALSE(twoTemperatures.update(message, nullptr));     // no humidity: refused, not thrown
}

// --- two series joined by time ------------------------------------------------------

TEST(DataCreator2DFrom2Dim2D, RangeResamplingAndErrors) {
    std::unique_ptr<Dim2DOutp> a = series({0, 1, 2, 3}, {10, 11, 12, 13}, "h", "%");
    std::unique_ptr<Dim2DOutp> b = series({1.5, 10}, {1.5, 10}, "h", "C");
    Dim2DOutp r;
    std::string message;
    DataCreator2DFrom2Dim2D join({a.get(), b.get()}, &r);
    // At first the range is that of the first series, 0 h to 3 h, although the second one begins
    // at 1.5 h.
    EXPECT_DOUBLE_EQ(0, join.beginTime().get_value(ZBL::Unit("h")));
    EXPECT_DOUBLE_EQ(3, join.endTime().get_value(ZBL::Unit("h")));
    // Negative times do not limit the range, so the part that both series cover is used, from 1.5
    // h to 3 h.
    join.setBeginTime(ZBL::Parameter("Begin time", -1, "d"), false);
    join.setEndTime(ZBL::Parameter("End time", -1, "d"), false);
    ASSERT_TRUE(join.update(message, nullptr)) << message;
    // the common range starts at 1.5 h: A's points at 2 and 3 h
    EXPECT_EQ(std::vector<double>({12, 13}), r.times().valuesAsDoubles());
    // The result is the second series plotted over the first: the x column holds the values 12 and
    // 13 of A, the y column the line of B at 2 h and 3 h. That is why the x unit is the % of A.
    EXPECT_EQ(std::vector<double>({2, 3}), valuesOf(r));
    EXPECT_EQ(ZBL::Unit("%"), r.header().xUnit());
    EXPECT_EQ("Joined Morvena Output files", r.header().value(DimHeader::FILE_TYPE));

    // resampling: means over each hour
    ZBL::LinearSpline s;
    s.setValues(std::vector<double>({0, 0.5, 1, 2.5}), std::vector<double>({0, 1, 0, 3}));
    const ZBL::LinearSpline mean = resampleSpline(s, 1, true);
    // The grid runs in steps of 1, and the last point 2.5 is added although it is no full step
    // away.
    EXPECT_EQ(std::vector<double>({0, 1, 2, 2.5}), mean.x());
    EXPECT_DOUBLE_EQ(0, mean.y()[0]);
    EXPECT_DOUBLE_EQ(0.5, mean.y()[1]);                 // triangle over [0, 1]
    EXPECT_DOUBLE_EQ(1, mean.y()[2]);                   // (S(1) + S(2)) / 2 = (0 + 2) / 2
    // The incomplete step at the end keeps the value of the line, 3. The mean from 2 to 2.5 would
    // be 2.5.
    EXPECT_DOUBLE_EQ(3, mean.y()[3]);
    // the true average of each step: a peak inside a step, then a straight fall from 2 to 0
    ZBL::LinearSpline peak;
    peak.setValues(std::vector<double>({0, 1.5, 3}), std::vector<double>({0, 3, 0}));
    const ZBL::LinearSpline stepMeans = resampleSpline(peak, 1, true);
    ASSERT_EQ(std::vector<double>({0, 1, 2, 3}), stepMeans.x());
    // The line rises from 0 to 2 in the first step, so the mean is 1. In the second it goes from 2
    // up to 3 and back to 2, which gives 2.5, a peak that the values at the ends of the step would
    // miss.
    EXPECT_DOUBLE_EQ(1.0, stepMeans.y()[1]);
    EXPECT_DOUBLE_EQ(2.5, stepMeans.y()[2]);
    EXPECT_DOUBLE_EQ(1.0, stepMeans.y()[3]);
    // a sparse series: the mean of the straight line over each step
    ZBL::LinearSpline line;
    line.setValues(std::vector<double>({0, 10}), std::vector<double>({0, 10}));
    const ZBL::LinearSpline sparse = resampleSpline(line, 1, true);
    ASSERT_EQ(11u, sparse.size());
    EXPECT_DOUBLE_EQ(4.5, sparse.y()[5]);
    // A step of 0 and a step longer than the whole line both give an empty result, so a caller has
    // to expect one.
    EXPECT_TRUE(resampleSpline(line, 0, true).empty());
    EXPECT_TRUE(resampleSpline(line, 20, true).empty());

    join.setTimeStep(ZBL::Parameter("Time step", 1, "h"), false);
    ASSERT_TRUE(join.update(message, nullptr));
    // A's hourly means 10, 10.5, 11.5, 12.5 at 0 .. 3 h, inside [1.5, 3]
    EXPECT_EQ(std::vector<double>({11.5, 12.5}), r.times().valuesAsDoubles());

    // errors
    std::unique_ptr<Dim2DOutp> c = series({0, 1}, {1, 2});
    DataCreator2DFrom2Dim2D three({a.get(), b.get(), c.get()}, &r);
    EXPECT_FALSE(three.update(message, nullptr));
    EXPECT_EQ("There must be exact 2 parents not 3", message);
    std::unique_ptr<Dim2DOutp> repeated = series({0, 1, 1, 2}, {1, 2, 3, 4});
    // The time 1 appears twice in the second series. Joining reads the series as a function of
    // time, which needs strictly rising times.
    DataCreator2DFrom2Dim2D twice({a.get(), repeated.get()}, &r);
    EXPECT_FALSE(twice.update(message, nullptr));
    EXPECT_NE(std::string::npos, message.find("strictly monotonic")) << message;

    const std::string bytes = serialized(join);
    // The -4999 in place of a count marks the newer form of the record. The number of parents and
    // their ids follow it, and the factory test reads both forms.
    EXPECT_EQ(-4999, int32At(bytes, 5));
    EXPECT_EQ(2, int32At(bytes, 9));
    EXPECT_EQ(a->id(), int32At(bytes, 13));
}

// --- model-based creators and rebuilding -----------------------------------------------

TEST(ModelCreators, UnboundAndPartlyFoundParents) {
    Dim2DOutp r;
    DataCreator2DFromTwo2D unbound(12, 15, &r, new CalcTwo2DToViitanenMouldIndex());
    const std::string bytes = serialized(unbound);
    // The record holds a version, here 0, then the number of parents and their ids. The ids are
    // written although no parent has been found yet.
    EXPECT_EQ(0, int32At(bytes, 5));
    EXPECT_EQ(2, int32At(bytes, 9));
    EXPECT_EQ(12, int32At(bytes, 13));
    EXPECT_EQ(15, int32At(bytes, 17));
    EXPECT_EQ(5, unbound.dataKind());
    EXPECT_EQ("NoData", dataKindText(unbound.dataKind()));
    std::string message;
    EXPECT_FALSE(unbound.update(message, nullptr));
    EXPECT_EQ("DataCreator2DFromTwo2D need exact 2 parents", message);

    std::unique_ptr<Dim2DOutp> t = series({0, 1}, {20, 20});
    std::unique_ptr<Dim2DOutp> rh = series({0, 1}, {97, 97}, "h", "%");
    DataCreator2DFromTwo2D partly(t->id(), rh->id(), &r, new CalcTwo2DToViitanenMouldIndex());
    // One of two parents is missing from the list. The call reports false but keeps the one it
    // found, and the second call completes the pair without binding the first twice.
    EXPECT_FALSE(partly.findParents({t.get()}));
    EXPECT_EQ(1u, partly.parents().size());
    EXPECT_TRUE(partly.findParents({t.get(), rh.get()}));
    EXPECT_EQ(2u, partly.parents().size());
    EXPECT_EQ(1u, rh->creator()->dependents().size());
    ASSERT_TRUE(partly.update(message, nullptr)) << message;
    EXPECT_EQ("Mould index M: 1 S: 1 D: 4", r.name());

    DataCreator2DFromTwo2D missing(t->id(), rh->id(), &r, new CalcTwo2DToViitanenMouldIndex());
    // The table has no entry for the humidity. Unlike findParents(), this call then binds nothing
    // at all, not even the temperature.
    EXPECT_FALSE(missing.reconnectParents({t.get(), rh.get()}, {{t->id(), t->id()}}));
    EXPECT_TRUE(missing.parents().empty());

    Dim3DOutp notASeries(1, 1);
    DataCreator2DFromOne2D one(&notASeries, &r, new CalcOne2DSmooth());
    EXPECT_FALSE(one.update(message, nullptr));
    EXPECT_EQ("Data not valid", message);
    DataCreator2DFromTwo2D second(t.get(), &notASeries, &r, new CalcTwo2DToDewPointTemperature());
    EXPECT_FALSE(second.update(message, nullptr));
    EXPECT_EQ("Data 2 not valid", message);

    // changing a model parameter with notification rebuilds the series
    std::unique_ptr<Dim2DOutp> y = series({0, 1, 2, 3, 4}, {0, 3, 0, 3, 0});
    Dim2DOutp smooth;
    DataCreator2DFromOne2D * creator = new DataCreator2DFromOne2D(y.get(), &smooth, new CalcOne2DSmooth());
    smooth.setCreator(creator);
    // The last argument asks for the rebuild, so no update() is needed. The result fits a mean
    // over three points: (0 + 3 + 0) / 3 = 1 and (3 + 0 + 3) / 3 = 2, with both ends kept.
    creator->model()->setIntParameter(1, 3, true);
    EXPECT_EQ(std::vector<double>({0, 1, 2, 1, 0}), valuesOf(smooth));
}

TEST(ModelCreators, ChartBufferRoundTripRebuildsTheChain) {
    // the data sets of a chart: a profile, a cut of it, a smoothing of the
    // cut, and a dew point of two climate series
    std::unique_ptr<Dim3DOutp> p = profile();
    std::unique_ptr<Dim2DOutp> t = series({0, 1, 2, 3}, {20, 20, 20, 20});
    std::unique_ptr<Dim2DOutp> rh = series({0, 1, 2, 3}, {50, 50, 50, 100}, "h", "%");
    std::unique_ptr<Dim2DOutp> cut(new Dim2DOutp());
    // This cut follows the column j = 1 of the profile, so its values are 1, 11 and 21.
    cut->setCreator(new DataCreator2DFromDim3D(p.get(), cut.get(), 2, 1));
    std::unique_ptr<Dim2DOutp> smooth(new Dim2DOutp());
    smooth->setCreator(new DataCreator2DFromOne2D(cut.get(), smooth.get(), new CalcOne2DSmooth()));
    std::unique_ptr<Dim2DOutp> dew(new Dim2DOutp());
    dew->setCreator(new DataCreator2DFromTwo2D(t.get(), rh.get(), dew.get(), new CalcTwo2DToDewPointTemperature()));
    std::string message;
    for (Dim2DOutp * d : {cut.get(), smooth.get(), dew.get()})
        ASSERT_TRUE(d->creator()->update(message, nullptr)) << message;

    // written and read back: the sources come back with new ids (and, as the
    // data manager attaches them, new source creators)
    std::vector<const DimOutp *> originals = {p.get(), t.get(), rh.get(), cut.get(), smooth.get(), dew.get()};
    // The sources get a plain NoCreator before writing. This deletes their test creators, so the
    // cut and the dew point lose their parents, but they still write the stored ids that the
    // reconnection below depends on.
    for (const DimOutp * d : {static_cast<const DimOutp *>(p.get()), static_cast<const DimOutp *>(t.get()),
                              static_cast<const DimOutp *>(rh.get())})
        const_cast<DimOutp *>(d)->setCreator(new NoCreator<DimOutp>(const_cast<DimOutp *>(d)));
    std::vector<std::string> buffers;
    for (const DimOutp * d : originals) {
        std::ostringstream out(std::ios::binary);
        d->serialize(out);
        buffers.push_back(out.str());
    }
    std::vector<std::unique_ptr<DimOutp>> reread;
    // The new data sets are built in the same order and of the same types as the originals,
    // because the loops below match them by position.
    reread.emplace_back(new Dim3DOutp(DimHeader()));
    for (int i = 1; i < 6; ++i)
        reread.emplace_back(new Dim2DOutp(DimHeader()));
    std::vector<std::pair<int, int>> ids;
    std::vector<DimOutp *> all;
    for (std::size_t i = 0; i < reread.size(); ++i) {
        std::istringstream in(buffers[i], std::ios::binary);
        reread[i]->deserialize(in, 320, HeaderInformation(), nullptr);
        // Each data set read back has a new id, while the stored parent ids are the old ones.
        // These pairs translate between them.
        ids.emplace_back(originals[i]->id(), reread[i]->id());
        all.push_back(reread[i].get());
    }
    SourceCreator * profileSource = attachSource(*reread[0]);
    SourceCreator * humiditySource = attachSource(*reread[2]);
    attachSource(*reread[1]);
    // The order matters: the cut at 3 is bound before the smoothing at 4, which asks its parent
    // for the status. Until then each creator knows only ids and reports 2.
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(2, reread[i]->updateStatus()) << i;
        DataCreatorBase * c = dynamic_cast<DataCreatorBase *>(reread[i]->creator());
        ASSERT_NE(nullptr, c) << i;
        EXPECT_TRUE(c->reconnectParents(all, ids)) << i;
        EXPECT_EQ(0, reread[i]->updateStatus()) << i;
    }
    // the rebuilt creators write what the originals wrote, with the new ids
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(serialized(*reread[i]->creator()).size(), serialized(*originals[i]->creator()).size());

    // a changed profile: status 1 along the whole chain, update rebuilds it
    Dim3DOutp & profileCopy = dynamic_cast<Dim3DOutp &>(*reread[0]);
    // This is the value the cut reads first, so the change must come through as the first value of
    // the cut.
    profileCopy.values()[0].set(1, DimValue(100.0));
    profileSource->status = 1;
    EXPECT_EQ(1, reread[3]->updateStatus());
    EXPECT_EQ(1, reread[4]->updateStatus());
    // The dew point does not depend on the profile and must stay current.
    EXPECT_EQ(0, reread[5]->updateStatus());
    // Only the smoothing is updated here. It updates the cut, and that in turn the profile, before
    // it calculates its own values.
    ASSERT_TRUE(reread[4]->creator()->update(message, nullptr)) << message;
    EXPECT_EQ(0, reread[4]->updateStatus());
    const Dim2DOutp & cutCopy = dynamic_cast<const Dim2DOutp &>(*reread[3]);
    EXPECT_DOUBLE_EQ(100, cutCopy.value(0).value());
    // exponential smoothing with 0.5: 100, 0.5 * 100 + 0.5 * 11
    EXPECT_DOUBLE_EQ(55.5, dynamic_cast<const Dim2DOutp &>(*reread[4]).value(1).value());

    // a changed humidity reaches the dew point
    humiditySource->status = 1;
    EXPECT_EQ(1, reread[5]->updateStatus());
    ASSERT_TRUE(reread[5]->creator()->update(message, nullptr)) << message;
    const Dim2DOutp & dewCopy = dynamic_cast<const Dim2DOutp &>(*reread[5]);
    // At 100 % humidity the dew point equals the air temperature of 20 C. At 50 %, checked on the
    // next line, it lies near 9.25 C.
    EXPECT_NEAR(20, dewCopy.value(dewCopy.size() - 1).value(), 1e-9);
    EXPECT_NEAR(9.25285, dewCopy.value(0).value(), 1e-5);

    // the profile is deleted: its dependents report "No parents for data set"
    reread[0].reset();
    EXPECT_EQ("No parents for data set", updateStatusText(reread[3]->updateStatus()));
    // The smoothing still has its parent, the cut. That the cut itself has lost its own parent is
    // not passed on as a status.
    EXPECT_EQ(0, reread[4]->updateStatus());
}

// --- the factory ---------------------------------------------------------------

TEST(CreatorFactory, DataCreatorRecords) {
    std::streamoff consumed = 0;
    Dim2DOutp d;
    // Four zero bytes are a complete record. The reader must stop there and leave the following
    // text in the stream.
    std::unique_ptr<CreatorBase> none = rebuilt(std::string(4, '\0') + "rest", &d, &consumed);
    EXPECT_EQ(0, none->creatorKind());
    EXPECT_EQ(4, consumed);
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    EXPECT_EQ("Unknown creator class", factoryError(std::string("\x03\x00\x09\x00\x01", 5)));
    EXPECT_EQ("CutFrom2D DataCreator not implemented", factoryError(std::string("\x03\x00\x01\x00\x01", 5)));

    // a two-input creator whose model type is unknown
    DataCreator2DFromTwo2D dew(3, 4, &d, new CalcTwo2DToDewPointTemperature());
    std::string bytes = serialized(dew);
    std::string unknownModel = bytes;
    const std::int32_t eight = 8;
    // The offset is the sum 5 + 4 + 4 + 2 * 4 + 4 = 25.
    std::memcpy(&unknownModel[25], &eight, 4);         // after signature, version, count, ids, model version
    EXPECT_EQ("Error while creating calculation model.", factoryError(unknownModel));

    // the two-series creator: -4999 is version 1 and the count follows;
    // an old record starts with the count and has no parameters
    DataCreator2DFrom2Dim2D join(6, 7, &d);
    join.setTimeStep(ZBL::Parameter("Time step", 2, "h"), false);
    std::unique_ptr<CreatorBase> j = rebuilt(serialized(join), &d);
    // The step was set to 2 h and comes back in seconds, 2 * 3600 = 7200.
    EXPECT_DOUBLE_EQ(7200, dynamic_cast<DataCreator2DFrom2Dim2D &>(*j).timeStep().value);
    std::string old("\x03\x00\x04\x00\x01", 5);
    // The old form begins with the number of parents, here 2, followed by the ids 6 and 7 and
    // nothing else. The reader has to tell it from the new one by the missing -4999.
    for (std::int32_t v : {2, 6, 7})
        old.append(reinterpret_cast<const char *>(&v), 4);
    std::unique_ptr<CreatorBase> o = rebuilt(old, &d);
    EXPECT_EQ(6, dynamic_cast<DataCreator2DFrom2Dim2D &>(*o).parentId1());
    EXPECT_EQ(7, dynamic_cast<DataCreator2DFrom2Dim2D &>(*o).parentId2());
    EXPECT_EQ("", dynamic_cast<DataCreator2DFrom2Dim2D &>(*o).timeStep().name);

    // every data creator: written, rebuilt, written again gives the same bytes
    const std::vector<unsigned> xs = {1, 4}, ys = {0};
    std::vector<std::unique_ptr<CreatorBase>> creators;
    creators.emplace_back(new DataCreator2DFromDim3D(11, &d, 9, 4));
    creators.emplace_back(new DataCreator3DCutFromDim3D(12, &d, &xs, &ys));
    creators.emplace_back(new DataCreatorCutFromDim4D(13, &d, 7, 2, 5));
    creators.emplace_back(new DataCreator2DCalcFromDim2D(14, &d, Calculate::Pow, 0.1, true));
    creators.emplace_back(new DataCreator2DFromMultipleDim2D(
        std::vector<DataCreator2DFromMultipleDim2D::Operation>{{1, Calculate::Minus}, {2, Calculate::None}}, &d));
    // The rebuilt creator from above moves into the list, which deletes it at the end. After this
    // line j is empty.
    creators.emplace_back(j.release());
    creators.emplace_back(new DataCreator2DFromOne2D(15, &d, new CalcOne2DSmooth()));
    CalcTwo2DToViitanenMouldIndex * mould = new CalcTwo2DToViitanenMouldIndex();
    mould->setIntParameter(2, 2, false);
    mould->setStepSize(1, ZBL::Unit("h"), false);
    creators.emplace_back(new DataCreator2DFromTwo2D(16, 17, &d, mould));
    for (const std::unique_ptr<CreatorBase> & c : creators) {
        const std::string form = serialized(*c);
        // The added text shows that reading stops exactly at the end of the record. Reading too
        // far would show in the consumed length.
        std::unique_ptr<CreatorBase> back = rebuilt(form + "tail", &d, &consumed);
        EXPECT_EQ(static_cast<std::streamoff>(form.size()), consumed) << c->dataKind();
        EXPECT_EQ(form, serialized(*back)) << c->dataKind();
        EXPECT_EQ(2, back->updateStatus());
        // cut anywhere: an error, never a crash or a runaway allocation
        for (std::size_t n = 5; n < form.size(); ++n) {
            // The cuts start at 5 bytes, so the signature is complete and the failure has to come
            // from the body of each creator.
            std::istringstream in(form.substr(0, n));
            EXPECT_ANY_THROW(createCreator(in, &d)) << c->dataKind() << " cut at " << n;
        }
    }

    // counts that the buffer cannot hold
    std::string huge("\x03\x00\x06\x00\x01", 5);
    // A count of 2147483647 is far more than the few bytes that follow can hold. The reader must
    // refuse it and not reserve memory for it first.
    const std::int32_t big = 0x7fffffff;
    huge.append(reinterpret_cast<const char *>(&big), 4);
    EXPECT_EQ("Creator record incomplete", factoryError(huge));
    std::string parents("\x03\x00\x07\x00\x01", 5);
    parents.append(reinterpret_cast<const char *>(&big), 4);
    EXPECT_EQ("Creator record incomplete", factoryError(parents));
}
