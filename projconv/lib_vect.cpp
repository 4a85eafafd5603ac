/*
 * Reads number lists from an input file into vectors, brings them into a base unit and range-tests
 * them, and offers small operations on the results. A vector holds its values in slots s to s+n-1,
 * so the code here offsets its access by s and leaves the slots below s out of searches and
 * conversions. In the readers, control runs from the list to a vector, then to the unit word, the
 * conversion and the two range tests; the tests come last because their limits are in the base
 * unit. Bad shapes and missing values end in ProjectConvertError, while a failed range test just
 * warns and returns 0.
 */
#include "projconv/lib_vect.h"

#include <algorithm>

#include "projconv/lib_lists.h"
#include "projconv/lib_math.h"
#include "projconv/lib_text.h"
#include "projconv/lib_units.h"

namespace projconv {

namespace {

// This margin is absolute, not relative. With a limit of 0, kind 4 accepts -5e-11 and kind 5
// rejects 5e-11; with a limit of 1e7 the margin is lost in double rounding and the comparisons are
// exact.
const double TOLERANCE = 1e-10;

/*! Whether \a v passes the range test \a kind against \a limit; -1 for an
    unknown kind. */
int passes(int kind, double v, double limit) {
    switch (kind) {
    case 0: return 1;
    case 1: return v < limit - TOLERANCE;
    case 2: return v <= limit + TOLERANCE;
    case 3: return nearlyEqual(v, limit, 0.1);
    case 4: return v >= limit - TOLERANCE;
    case 5: return v > limit + TOLERANCE;
    default: return -1;
    }
}

int rangeTest(const std::string & ctx, const char * side, const std::string & name, const std::string & unit,
              int kind, double limit, double v)
{
    // The table is indexed by the test kind, so its order must follow the cases of passes(). Entry
    // 0 just fills the place of kind 0, which passes and returns before the warning is built.
    static const char * const ops[] = { "", "<", "<=", "=", ">=", ">" };
    const int ok = passes(kind, v, limit);
    // An unknown kind has to stop here, because it would index ops outside its bounds further
    // down.
    if (ok < 0)
        ProjectConvertError(ctx, nullptr, libErr(1),
                            cfmt("%s: %sTest = %d", name.c_str(), side, kind));
    if (ok)
        return 1;
    ProjectConvertWarning(ctx,
        cfmt("%s[%s] %s %s %e %s", side, name.c_str(), libMsg(1).c_str(), ops[kind], limit, unit.c_str()),
        libErr(10), cfmt("%s[%s] = %e %s", side, name.c_str(), v, unit.c_str()));
    return 0;
}

[[noreturn]] void noValues(const std::string & ctx, const std::string & key) {
    ProjectConvertError(ctx, nullptr, libErr(1),
                        cfmt("%s: NumValues %s > 0", key.c_str(), libMsg(1).c_str()));
}

// Picks the keyword shown in messages and used as the vector name. A language outside the list
// falls back to the first keyword, so keys needs at least one entry.
const std::string & keyOf(const Keys & keys, int lang) {
    return (lang >= 0 && static_cast<std::size_t>(lang) < keys.size()) ? keys[static_cast<std::size_t>(lang)]
                                                                       : keys.at(0);
}

/*! Reads the unit that follows the values (after "<unitKeyword>=" when that
    is the next word) and normalises "--" and "---". */
std::string readValueUnit(const std::string & ctx, Log log, InputFile & f, const char * unitKeyword,
                          const std::string & baseUnit)
{
    std::string unit;
    readUnits(ctx, log, 4, f, std::string(), 1, &unit);
    // The word just read may be the keyword itself instead of the unit; then the unit is the word
    // after it. Without the second read, the keyword would be passed to the conversion as a unit.
    if (unitKeyword != nullptr && unit == std::string(unitKeyword) + "=")
        readUnits(ctx, log, 4, f, std::string(), 1, &unit);
    // The order of these two steps matters: "--" first becomes "---", and with the base unit "/"
    // that then becomes "/". So both spellings end up equal to the base unit there, while with
    // another base unit they stay "---".
    if (unit == "--")
        unit = "---";
    if (unit == "---" && baseUnit == "/")
        unit = "/";
    return unit;
}

// The vector is sized from list.Num but filled by walking the nodes, so Num must equal the number
// of nodes. Values keep their reading order: with s=1, the first one goes to slot 1 and slot 0
// stays 0.
VectorPtr vectorFromList(const std::string & ctx, Log log, List<double> & list, int s, const std::string & name) {
    VectorPtr v = allocVector(ctx, log, s, list.Num, name);
    int i = 0;
    for (ListNode<double> * p = list.Head; p != nullptr; p = p->Next, ++i)
        v->x[static_cast<std::size_t>(s + i)] = *p->Data;
    return v;
}

// Makes a zero-filled vector with the name, start and units of source but n values. It copies no
// values; prependValue and appendValue fill them in afterwards.
VectorPtr resized(const DVECTOR & source, int n) {
    VectorPtr v(new DVECTOR);
    v->Name = source.Name;
    v->s = source.s;
    v->n = n;
    v->x.assign(static_cast<std::size_t>(source.s + n), 0.0);
    v->Unit = source.Unit;
    v->SI_Unit = source.SI_Unit;
    return v;
}

} // namespace

VectorPtr allocVector(const std::string & ctx, Log, int s, int n, const std::string & name) {
    // At least one value is required, so a vector made here satisfies checkVector.
    if (s < 0 || n <= 0)
        ProjectConvertError(ctx, cfmt("s=%d n=%d", s, n), libErr(11), name);
    VectorPtr v(new DVECTOR);
    v->Name = name;
    v->s = s;
    v->n = n;
    // The sum is formed in size_t, so large s and n cannot overflow an int. The slots below s are
    // filled with 0.0 as well.
    v->x.assign(static_cast<std::size_t>(s) + static_cast<std::size_t>(n), 0.0);
    return v;
}

// The pointer is null afterwards, so calling this again does nothing.
void freeVector(VectorPtr & v) { v.reset(); }

ParaVectorPtr allocVectorList(const std::string & ctx, Log, int s, int n, const std::string & name) {
    if (s < 0 || n <= 0)
        ProjectConvertError(ctx, nullptr, libErr(11), name);
    ParaVectorPtr v(new PARAVECTOR);
    v->Name = name;
    v->s = s;
    v->n = n;
    v->x.resize(static_cast<std::size_t>(s) + static_cast<std::size_t>(n));
    return v;
}

void freeVectorList(ParaVectorPtr & v) { v.reset(); }

// Copies n numbers from values, which must point to at least that many. No conversion takes place,
// so the same unit is stored as the unit read and the unit held.
VectorPtr makeVector(const std::string & ctx, Log log, const std::string & name, int s, int n,
                     const double * values, const std::string & unit)
{
    VectorPtr v = allocVector(ctx, log, s, n, name);
    std::copy(values, values + n, v->x.begin() + s);
    v->Unit = unit;
    v->SI_Unit = unit;
    return v;
}

// Differs from testMax just in the label of the warning. The direction of the comparison comes
// from kind, so the caller chooses both the fitting value and the fitting kind.
int testMin(const std::string & ctx, Log, const std::string & name, const std::string & unit,
            int kind, double limit, double v)
{
    return rangeTest(ctx, "Min", name, unit, kind, limit, v);
}

int testMax(const std::string & ctx, Log, const std::string & name, const std::string & unit,
            int kind, double limit, double v)
{
    return rangeTest(ctx, "Max", name, unit, kind, limit, v);
}

namespace {

/*! The steps of readVector and readVectorM after the values are read: the
    vector, its unit and conversion, and both range tests (\a passed tells
    whether they passed). */
VectorPtr finishVector(const std::string & ctx, Log log, InputFile & f, List<double> & list, int s,
                       const std::string & key, const char * unitKeyword, const char * baseUnit,
                       int minKind, double minLimit, int maxKind, double maxLimit, bool & passed)
{
    // Checked before the vector is built, so that the message names the entry and not the shape s
    // and n that allocVector would report.
    if (list.Num <= 0)
        noValues(ctx, key);
    VectorPtr v = vectorFromList(ctx, log, list, s, key);
    // Without a base unit no unit word is read, so the file position stays right behind the list
    // and both units remain empty.
    if (baseUnit != nullptr) {
        const std::string unit = readValueUnit(ctx, log, f, unitKeyword, baseUnit);
        // The conversion works in place on the n values from slot s on. It must come before the
        // tests below, whose limits are given in the base unit.
        ConvertUnits(ctx, log, key, v->n, v->x.data() + s, unit, baseUnit);
        v->Unit = unit;
        v->SI_Unit = baseUnit;
    }
    const std::string shown = baseUnit != nullptr ? baseUnit : "";
    // Testing the extreme stands for testing the whole vector: for 3, 5, 2 with kind 4 and limit
    // 0, just 2 is compared. Both results are taken before they are combined, so a vector that
    // breaks both limits gives both warnings.
    const int minOk = testMin(ctx, log, key, shown, minKind, minLimit, vectorMin(ctx, log, v.get()));
    const int maxOk = testMax(ctx, log, key, shown, maxKind, maxLimit, vectorMax(ctx, log, v.get()));
    passed = minOk && maxOk;
    return v;
}

/*! Reads the list of an entry given by keyword alternatives; null when the
    entry is found and no element follows it. */
template <typename T>
ListPtr<T> readEntryListM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords) {
    ListPtr<T> list;
    readListM<T>(ctx, log, list, nullptr, mode, f, lang, keyTokens(keywords), 0);
    return list;
}

} // namespace

VectorPtr readVector(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                     int s, const char * unitKeyword, const char * baseUnit,
                     int minKind, double minLimit, int maxKind, double maxLimit)
{
    ListPtr<double> list;
    readList<double>(ctx, log, list, nullptr, mode, f, keyword + "=", 0);
    bool passed = false;
    // the vector is kept after a failed range test (its warning stays)
    return finishVector(ctx, log, f, *list, s, keyword, unitKeyword, baseUnit,
                        minKind, minLimit, maxKind, maxLimit, passed);
}

// Unlike readVector, this drops the vector after a failed range test. A null result therefore
// means either that no element followed the entry or that a test failed, and in the second case a
// warning has been given.
VectorPtr readVectorM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
                      int s, const char * unitKeyword, const char * baseUnit,
                      int minKind, double minLimit, int maxKind, double maxLimit)
{
    ListPtr<double> list = readEntryListM<double>(ctx, log, mode, f, lang, keywords);
    if (!list)
        return nullptr;
    bool passed = false;
    VectorPtr v = finishVector(ctx, log, f, *list, s, keyOf(keywords, lang), unitKeyword, baseUnit,
                               minKind, minLimit, maxKind, maxLimit, passed);
    return passed ? std::move(v) : nullptr;
}

ParaVectorPtr readParaVectorM(const std::string & ctx, Log log, int mode, InputFile & f, int lang,
                              const Keys & keywords, int s, const char * baseUnit,
                              int minKind, double minLimit, int maxKind, double maxLimit)
{
    const std::string & key = keyOf(keywords, lang);
    ListPtr<PARAMETER> list = readEntryListM<PARAMETER>(ctx, log, mode, f, lang, keywords);
    if (!list)
        return nullptr;
    if (list->Num <= 0)
        noValues(ctx, key);
    ParaVectorPtr v = allocVectorList(ctx, log, s, list->Num, key);
    const std::string base = baseUnit != nullptr ? baseUnit : "";
    int i = 0;
    // Parameters carry their own units, so they are converted and tested one at a time. The first
    // value outside the limits ends the reading with null, and later values are not tested.
    for (ListNode<PARAMETER> * p = list->Head; p != nullptr; p = p->Next, ++i) {
        // A local copy is converted, so the list node keeps the value as it was read.
        double value = p->Data->value;
        ConvertUnits(ctx, log, key, 1, &value, p->Data->unit, base);
        if (!testMin(ctx, log, key, base, minKind, minLimit, value) ||
            !testMax(ctx, log, key, base, maxKind, maxLimit, value))
            return nullptr;
        PARAMETER & r = v->x[static_cast<std::size_t>(s + i)];
        r.value = value;
        r.baseUnit = base;
        r.unit = p->Data->unit;
    }
    return v;
}

// Guards the operations below: it stops on a null pointer, on empty storage, on n below 1 and on
// fewer than s+n slots. More slots than s+n are accepted.
int checkVector(const std::string & ctx, Log, const DVECTOR * v) {
    if (v == nullptr)
        ProjectConvertError(ctx, nullptr, libErr(1), "DVECTOR a==NULL");
    if (v->x.empty() || v->n <= 0 || v->x.size() < static_cast<std::size_t>(v->s + v->n))
        ProjectConvertError(ctx, nullptr, libErr(1), "DVECTOR a->x==NULL");
    return 1;
}

namespace {

// Returns silently when both shapes agree. The lengths are compared first, so if length and start
// both differ, the message shows the lengths.
void shapeError(const std::string & ctx, const std::string & aName, int as, int an,
                const std::string & bName, int bs, int bn)
{
    if (an != bn)
        ProjectConvertError(ctx, nullptr, libErr(12),
                            cfmt("%s->n=%d %s->n=%d", aName.c_str(), an, bName.c_str(), bn));
    if (as != bs)
        ProjectConvertError(ctx, nullptr, libErr(12),
                            cfmt("%s->s=%d %s->s=%d", aName.c_str(), as, bName.c_str(), bs));
}

} // namespace

int sameShape(const std::string & ctx, Log log, const DVECTOR * a, const DVECTOR * b) {
    // Both pointers are checked first, because the shape comparison reads their names and sizes.
    checkVector(ctx, log, a);
    checkVector(ctx, log, b);
    shapeError(ctx, a->Name, a->s, a->n, b->Name, b->s, b->n);
    return 1;
}

// Takes over target and hands it back when its shape fits, or allocates a new vector when it is
// null. A reused target keeps its own name, units and old values; name then serves just for the
// error message.
VectorPtr prepareVector(const std::string & ctx, Log log, int s, int n, const std::string & name, VectorPtr target) {
    if (!target)
        return allocVector(ctx, log, s, n, name);
    shapeError(ctx, name, s, n, target->Name, target->s, target->n);
    return target;
}

double vectorMin(const std::string & ctx, Log log, const DVECTOR * v) {
    checkVector(ctx, log, v);
    // The search starts at slot s, since the zeros below it would otherwise count as values: with
    // s=1 and slots 0, 5, 7 the result is 5.
    return *std::min_element(v->x.begin() + v->s, v->x.begin() + v->s + v->n);
}

double vectorMax(const std::string & ctx, Log log, const DVECTOR * v) {
    checkVector(ctx, log, v);
    return *std::max_element(v->x.begin() + v->s, v->x.begin() + v->s + v->n);
}

int sortVectorPair(const std::string & ctx, Log log, int mode, DVECTOR & x, DVECTOR & y) {
    sameShape(ctx, log, &x, &y);
    // The values are sorted in copies that leave out the slots below s, so those slots cannot be
    // mixed into the pairs.
    std::vector<double> xs(x.x.begin() + x.s, x.x.end());
    std::vector<double> ys(y.x.begin() + y.s, y.x.end());
    sortPairs(mode, xs, ys);
    // The length is taken from xs after the sort, so n follows the number of pairs sortPairs
    // leaves.
    x.n = y.n = static_cast<int>(xs.size());
    // Cutting back to s slots keeps what lies below s and removes the old values before the sorted
    // ones are put in.
    x.x.resize(static_cast<std::size_t>(x.s));
    x.x.insert(x.x.end(), xs.begin(), xs.end());
    y.x.resize(static_cast<std::size_t>(y.s));
    y.x.insert(y.x.end(), ys.begin(), ys.end());
    return 1;
}

// A null name keeps the name of source. The storage is copied whole, including the slots below s.
VectorPtr copyVector(const std::string & ctx, Log log, const DVECTOR & source, const char * name) {
    VectorPtr v = allocVector(ctx, log, source.s, source.n, name != nullptr ? name : source.Name);
    v->x = source.x;
    v->Unit = source.Unit;
    v->SI_Unit = source.SI_Unit;
    return v;
}

// Builds a longer vector and moves the old values up by one slot. With s=1 and values 5, 6,
// prepending 4 gives the slots 0, 4, 5, 6. The source is owned by this call and released at its
// end.
VectorPtr prependValue(const std::string & ctx, Log log, double value, VectorPtr source) {
    checkVector(ctx, log, source.get());
    VectorPtr v = resized(*source, source->n + 1);
    v->x[static_cast<std::size_t>(v->s)] = value;
    std::copy(source->x.begin() + source->s, source->x.end(), v->x.begin() + v->s + 1);
    return v;
}

VectorPtr appendValue(const std::string & ctx, Log log, double value, VectorPtr source) {
    checkVector(ctx, log, source.get());
    VectorPtr v = resized(*source, source->n + 1);
    std::copy(source->x.begin(), source->x.end(), v->x.begin());
    // The storage made by resized() has exactly one slot more than s+n of the source, so its last
    // slot is the place for the new value.
    v->x.back() = value;
    return v;
}

// Joins the two vectors end to end; nothing is summed.
VectorPtr AddVector(const std::string & ctx, Log log, const DVECTOR * a, const DVECTOR * b, VectorPtr target,
                    const char * name)
{
    checkVector(ctx, log, a);
    checkVector(ctx, log, b);
    const std::string n = name != nullptr ? name : cfmt("Add(%s,%s)", a->Name.c_str(), b->Name.c_str());
    VectorPtr t = prepareVector(ctx, log, a->s + b->s, a->n + b->n, n, std::move(target));
    for (int i = a->s; i < a->s + a->n; ++i)
        t->x[static_cast<std::size_t>(i)] = a->x[static_cast<std::size_t>(i)];
    // The values of b are shifted by the length of a: with both starts 0 and lengths 2 and 3, b
    // fills slots 2 to 4.
    for (int i = b->s; i < b->s + b->n; ++i)
        t->x[static_cast<std::size_t>(i + a->n)] = b->x[static_cast<std::size_t>(i)];
    // Values held in different units cannot share one vector. The units they were read in may
    // differ, and the result then takes that of a.
    if (a->SI_Unit != b->SI_Unit)
        ProjectConvertError(ctx, cfmt("SI_Inits must be identical in AddVector(%s,%s)", a->Name.c_str(), b->Name.c_str()),
            libErr(1), cfmt("%s->SI_Unit=\"%s\"  %s->SI_Unit=\"%s\"", a->Name.c_str(), a->SI_Unit.c_str(),
                            b->Name.c_str(), b->SI_Unit.c_str()));
    t->SI_Unit = a->SI_Unit;
    t->Unit = a->Unit;
    return t;
}

// Overwrites the values in place and returns the same vector. The function receives p1 and p2 in
// each call, even when they are 0. The given unit replaces both stored units, as the old ones no
// longer describe the results.
DVECTOR & mapVector(const std::string & ctx, Log log, const std::function<double(double, double, double)> & function,
                    double p1, double p2, DVECTOR & v, const std::string & name, const std::string & unit)
{
    checkVector(ctx, log, &v);
    for (int i = v.s; i < v.s + v.n; ++i)
        v.x[static_cast<std::size_t>(i)] = function(v.x[static_cast<std::size_t>(i)], p1, p2);
    v.Name = name;
    v.Unit = unit;
    v.SI_Unit = unit;
    return v;
}

} // namespace projconv
