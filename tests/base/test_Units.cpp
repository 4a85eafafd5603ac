// Units, the unit list and its conversions, special conversions, ptr_list.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/MessageHandler.h"
#include "base/Unit.h"
#include "base/UnitList.h"
#include "base/ptr_list.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"

using namespace ZBL;
using test_support::expectError;

namespace {

// The table spells micro units with this UTF-8 sign; the plain letter u, as in "ug/m3", is not
// found.
const std::string MICRO = "\xC2\xB5";

// The list converts in place through a reference. This helper works on its own copy and returns
// it, so that conversions can stand inside an expectation; an unknown unit name throws from the
// Unit constructor.
double convert(double value, const std::string & src, const std::string & dst) {
    UnitList::instance().convert(Unit(src).id(), Unit(dst).id(), value);
    return value;
}

/*! A unit list built from a definition text of the test's own. */
struct TestUnitList : public UnitList {
    explicit TestUnitList(const std::string & definition) : UnitList(definition) {}
    // For names known to be in the list: find gives a null pointer for others, which must not be
    // dereferenced.
    const UnitData & operator[](const std::string & name) const { return *find(name); }
};

} // namespace


// --- the built-in table ------------------------------------------------------

TEST(UnitList, HoldsAll250UnitsWithIndicesEqualToPositions) {
    // Lookup by index uses the position in the list, so the stored id and the position must agree
    // for each unit.
    const UnitList & list = UnitList::instance();
    ASSERT_EQ(250u, list.size());
    unsigned int pos = 0;
    std::set<std::string> names;
    for (const UnitData * u : list) {
        EXPECT_EQ(pos, u->id);
        EXPECT_EQ(u, list.retrieve(pos));
        // Inserting into the set reports false for a name seen before. Names have to be unique
        // because units are also looked up by name.
        EXPECT_TRUE(names.insert(u->name).second) << "duplicate " << u->name;
        ++pos;
    }
    // Index 0 is the undefined unit, which a default-constructed Unit also refers to.
    EXPECT_EQ("undefined", Unit(0u).name());
    EXPECT_EQ("m2/m3", Unit(248u).name());
    EXPECT_EQ("mm/mK", Unit(249u).name());
    EXPECT_EQ(0u, Unit("undefined").id());
    EXPECT_EQ(Unit(), Unit("undefined"));
}

TEST(UnitList, BaseUnitsSitAtTheIndicesOfTheTable) {
    // index of every group's base unit, in group order
    const std::vector<unsigned int> bases = {
        0, 1, 5, 9, 13, 21, 26, 30, 34, 35, 37, 38, 41, 42, 49, 54, 63, 74, 82, 86, 89, 95, 102, 110,
        122, 124, 132, 134, 139, 141, 147, 149, 150, 151, 152, 157, 159, 163, 165, 169, 171, 173, 178,
        180, 182, 183, 184, 185, 191, 192, 194, 196, 198, 199, 200, 202, 203, 204, 205, 206, 208, 210,
        212, 214, 215, 219, 221, 222, 223, 225, 233, 236, 242, 243, 245, 246, 247, 248 };
    std::vector<unsigned int> found;
    for (const UnitData * u : UnitList::instance()) {
        // A base unit is recognised by pointing to itself; its factor is 1 and it has no
        // operation.
        if (u->base_id == u->id) {
            found.push_back(u->id);
            EXPECT_EQ(UnitData::OP_NONE, u->operation) << u->name;
            EXPECT_EQ(1.0, u->factor) << u->name;
        }
        else if (u->id < 249) {
            // a further unit belongs to the last base unit before it
            ASSERT_FALSE(found.empty());
            // The last base unit collected is the head of the current group, since a group's units
            // follow their base unit directly in the table.
            EXPECT_EQ(found.back(), u->base_id) << u->name;
        }
        else {
            // units appended later continue an earlier group
            EXPECT_EQ("mm/mK", u->name);
            EXPECT_EQ(182u, u->base_id);
        }
    }
    // The complete list is compared, so an added, dropped or moved group shows up even if each
    // unit in it is consistent.
    EXPECT_EQ(bases, found);
}

TEST(UnitList, SampleRowsOfTheTable) {
    // The operation and factor lead from the base unit to the unit: a length in m times 1000 is in
    // mm, and seconds divided by 60 are minutes. Special units have the factor 0, as a single
    // factor cannot describe a root or a logarithm.
    struct Row { unsigned int id; std::string name; unsigned int base; UnitData::operation_t op; double factor; };
    // Factors combine the scales of both parts: g/a is 31536000 s times 1000 g = 3.1536e10, and
    // kJ/d is 86400 / 1000 = 86.4.
    const std::vector<Row> rows = {
        {   1, "m",                 1, UnitData::OP_NONE,     1 },
        {   2, "mm",                1, UnitData::OP_MULTIPLY, 1000 },
        {   4, "dm",                1, UnitData::OP_MULTIPLY, 10 },
        {  14, "min",              13, UnitData::OP_DIVIDE,   60 },
        {  17, "a",                13, UnitData::OP_DIVIDE,   31536000 },
        {  18, "sqrt(s)",          13, UnitData::OP_SPECIAL,  0 },
        {  19, "sqrt(h)",          13, UnitData::OP_SPECIAL,  0 },
        {  20, "ms",               13, UnitData::OP_MULTIPLY, 1000 },
        {  36, "kg/m2sPa",         35, UnitData::OP_MULTIPLY, 1 },
        {  46, "g/a",              42, UnitData::OP_MULTIPLY, 3.1536e10 },
        {  48, MICRO + "g/s",      42, UnitData::OP_MULTIPLY, 1000000000 },
        {  62, MICRO + "g/m2h",    54, UnitData::OP_MULTIPLY, 3.6e12 },
        {  64, "kg/dm3",           63, UnitData::OP_DIVIDE,   1000 },
        {  69, MICRO + "g/m3",     63, UnitData::OP_MULTIPLY, 1000000000 },
        {  70, "log(kg/m3)",       63, UnitData::OP_SPECIAL,  0 },
        {  73, "log(" + MICRO + "g/m3)", 63, UnitData::OP_SPECIAL, 0 },
        {  92, "MWh",              89, UnitData::OP_DIVIDE,   3600000000 },
        { 127, "kJ/d",            124, UnitData::OP_MULTIPLY, 86.4 },
        { 170, "Vol%",            169, UnitData::OP_MULTIPLY, 100 },
        { 174, "%",               173, UnitData::OP_MULTIPLY, 100 },
        { 175, "1",               173, UnitData::OP_MULTIPLY, 1 },
        { 177, "1/8",             173, UnitData::OP_MULTIPLY, 8 },
        { 181, "C",               180, UnitData::OP_SUBTRACT, 273.15 },
        { 188, "Bar",             185, UnitData::OP_MULTIPLY, 1e-05 },
        { 189, "PSI",             185, UnitData::OP_MULTIPLY, 0.000145038 },
        { 190, "Torr",            185, UnitData::OP_MULTIPLY, 0.00750062 },
        { 197, "Deg",             196, UnitData::OP_MULTIPLY, 57.2958 },
        { 202, "logcm",           202, UnitData::OP_NONE,     1 },
        { 216, "mol/ltr",         215, UnitData::OP_DIVIDE,   1000 },
        { 221, "-",               221, UnitData::OP_NONE,     1 },
        { 222, "mm/m",            222, UnitData::OP_NONE,     1 },
        { 232, MICRO + "g/m3hK",  225, UnitData::OP_MULTIPLY, 3.6e12 },
        { 242, "Person/m2",       242, UnitData::OP_NONE,     1 },
        { 248, "m2/m3",           248, UnitData::OP_NONE,     1 },
        { 249, "mm/mK",           182, UnitData::OP_MULTIPLY, 1000 },
    };
    for (const Row & r : rows) {
        const UnitData * u = UnitList::instance().retrieve(r.id);
        EXPECT_EQ(r.name, u->name) << r.id;
        EXPECT_EQ(r.base, u->base_id) << r.name;
        EXPECT_EQ(r.op, u->operation) << r.name;
        // The factor is compared exactly, so a new spelling of it in the table must still parse to
        // the same double.
        EXPECT_EQ(r.factor, u->factor) << r.name;
        // Lookup by name must lead to the same object as lookup by index, not to an equal copy.
        EXPECT_EQ(u, UnitList::instance().find(r.name)) << r.name;
    }
}

TEST(UnitList, ExactlySixSpecialUnits) {
    std::vector<std::string> special;
    for (const UnitData * u : UnitList::instance())
        if (u->operation == UnitData::OP_SPECIAL)
            special.push_back(u->name);
    // The order matters too, as the names are collected in table order.
    const std::vector<std::string> expected = { "sqrt(s)", "sqrt(h)", "log(kg/m3)", "log(g/m3)",
                                                "log(mg/m3)", "log(" + MICRO + "g/m3)" };
    EXPECT_EQ(expected, special);
}

// --- Unit ---------------------------------------------------------------------

TEST(Unit, LookupErrors) {
    // The highest valid index is 249, so 250 is the first one to be refused.
    expectError([] { Unit u(250u); }, "Unit index 250 out of range 0..249.", "[Unit::Unit]");
    expectError([] { Unit u("mm/K"); }, "Unit 'mm/K' not found.", "[Unit::Unit]");
    expectError([] { Unit u(""); }, "Unit '' not found.", "[Unit::Unit]");
    // Names are compared with their case: "pa" is unknown, while "Pa" is unit 185.
    expectError([] { Unit u("pa"); }, "Unit 'pa' not found.", "[Unit::Unit]");
    expectError([] { Unit u("ug/m3"); }, "Unit 'ug/m3' not found.", "[Unit::Unit]");
    EXPECT_EQ(185u, Unit("Pa").id());
    EXPECT_EQ(69u, Unit(MICRO + "g/m3").id());
}

TEST(Unit, SetKeepsTheOldIndexOnError) {
    Unit u("C");
    // The new index is stored after it has been checked, so the unit still means C (181). The
    // error names Unit::set, not the constructor.
    expectError([&] { u.set(1000u); }, "Unit index 1000 out of range 0..249.", "[Unit::set]");
    EXPECT_EQ(181u, u.id());
    expectError([&] { u.set("Celsius"); }, "Unit 'Celsius' not found.", "[Unit::set]");
    EXPECT_EQ(181u, u.id());
    u.set("K");
    EXPECT_EQ(180u, u.id());
    u.set(2u);
    EXPECT_EQ("mm", u.name());
    EXPECT_EQ(1u, u.baseUnitId());
    EXPECT_EQ(Unit("m"), u.baseUnit());
    // The base unit of a base unit is the unit itself, so asking for it again changes nothing.
    EXPECT_EQ(Unit("m"), Unit("m").baseUnit());
}

TEST(Unit, RelateTo) {
    double f = 0;
    UnitData::operation_t op = UnitData::OP_NONE;
    // A unit related to itself gives the factor 1 with a multiplication, even for a root unit that
    // would otherwise be special.
    Unit("sqrt(s)").relateTo(Unit("sqrt(s)"), f, op);
    EXPECT_EQ(1.0, f);
    EXPECT_EQ(UnitData::OP_MULTIPLY, op);
    Unit("mm").relateTo("cm", f, op);
    EXPECT_EQ(UnitData::OP_MULTIPLY, op);
    // From mm to cm the value is divided by 1000 and multiplied by 100, which gives 0.1.
    EXPECT_DOUBLE_EQ(0.1, f);
    Unit("K").relateTo(Unit("C"), f, op);
    EXPECT_EQ(UnitData::OP_ADD, op);
    // Offsets are reported as an addition with a signed number, so callers need not handle a
    // subtraction here.
    EXPECT_DOUBLE_EQ(-273.15, f);
    expectError([&] { Unit("m").relateTo("s", f, op); }, "Can't relate unit [m] to [s]!", "[UnitList::relate_units]");
    // The form with a name first builds a Unit from it, so an unknown name fails there, before any
    // units are related.
    expectError([&] { Unit("m").relateTo("xyz", f, op); }, "Unit 'xyz' not found.", "[Unit::Unit]");
}

TEST(Unit, NameInStreamsAndMessages) {
    std::ostringstream os;
    os << Unit("kg/m3") << "|" << Unit();
    EXPECT_EQ("kg/m3|undefined", os.str());
    // A Unit can be passed straight to arg as its name, without calling name().
    EXPECT_EQ("value in W/m2K", FormatString("value in %1").arg(Unit("W/m2K")).str());
}

// --- relating and converting ---------------------------------------------------

TEST(UnitList, RelateUnits) {
    const UnitList & list = UnitList::instance();
    // The result describes the step from source to target: value times factor, or value plus
    // factor. The pair min to h gives 60 / 3600 = 1/60. For OP_SPECIAL the factor 1 is no scale,
    // as the step from s to sqrt(h) shows.
    struct Case { std::string src, dst; UnitData::operation_t op; double factor; };
    const std::vector<Case> cases = {
        { "undefined", "undefined", UnitData::OP_NONE,     1 },
        { "m",         "m",         UnitData::OP_NONE,     1 },
        { "mm",        "cm",        UnitData::OP_MULTIPLY, 0.1 },
        { "min",       "h",         UnitData::OP_MULTIPLY, 1.0 / 60 },
        { "C",         "K",         UnitData::OP_ADD,      273.15 },
        { "K",         "C",         UnitData::OP_ADD,      -273.15 },
        { "C",         "C",         UnitData::OP_ADD,      0 },
        { "%",         "---",       UnitData::OP_MULTIPLY, 0.01 },
        { "s",         "sqrt(h)",   UnitData::OP_SPECIAL,  1 },
        { "log(g/m3)", "g/m3",      UnitData::OP_SPECIAL,  1 },
    };
    for (const Case & c : cases) {
        // The start values -99 and OP_DIVIDE are results of no row, so an output that was left
        // unset is noticed.
        double f = -99;
        UnitData::operation_t op = UnitData::OP_DIVIDE;
        list.relate_units(*list.find(c.src), *list.find(c.dst), f, op);
        EXPECT_EQ(c.op, op) << c.src << " -> " << c.dst;
        EXPECT_DOUBLE_EQ(c.factor, f) << c.src << " -> " << c.dst;
    }
    // Fresh start values that the failing call must leave alone.
    double f = 5;
    UnitData::operation_t op = UnitData::OP_DIVIDE;
    expectError([&] { list.relate_units(*list.find("undefined"), *list.find("m"), f, op); },
                "Can't relate unit [undefined] to [m]!", "[UnitList::relate_units]");
    EXPECT_EQ(5, f); // outputs untouched on error
    EXPECT_EQ(UnitData::OP_DIVIDE, op);
}

TEST(UnitList, ConvertKnownValues) {
    // Conversions go through the base unit: 250 mm are 0.25 m and then 2.5 dm, and 1 a is 31536000
    // s or 365 d. For flows, 1 m3/h is 1000 / 3600 dm3/s = 1 / 3.6.
    struct Case { double value; std::string src, dst; double expected; };
    const std::vector<Case> cases = {
        { 20,     "C",      "K",       293.15 },
        { 293.15, "K",      "C",       20 },
        { 20,     "C",      "C",       20 },
        { 1,      "h",      "s",       3600 },
        { 90,     "min",    "h",       1.5 },
        { 1,      "a",      "d",       365 },
        { 250,    "mm",     "dm",      2.5 },
        { 50,     "%",      "---",     0.5 },
        { 1,      "Bar",    "Pa",      1e5 },
        { 1,      "kWh",    "MJ",      3.6 },
        { 1,      "g/cm3",  "kg/m3",   1000 },
        { 1,      "W",      "kJ/d",    86.4 },
        { 180,    "Deg",    "Rad",     180 / 57.2958 },
        { 86400,  "mm/d",   "l/m2s",   1 },
        { 12,     "l/m2h",  "mm/h",    12 },
        { 1,      "m3/h",   "dm3/s",   1.0 / 3.6 },
        { 2,      "ms",     "s",       0.002 },
    };
    // The tolerance is relative to the expected value, with a small fixed part in case that value
    // is close to zero.
    for (const Case & c : cases)
        EXPECT_NEAR(c.expected, convert(c.value, c.src, c.dst), 1e-12 * std::fabs(c.expected) + 1e-15)
            << c.value << " " << c.src << " -> " << c.dst;
}

TEST(UnitList, FailedConversionKeepsTheValue) {
    double v = 1;
    expectError([&] { UnitList::instance().convert(Unit("m").id(), Unit("s").id(), v); },
                "Can't relate unit [m] to [s]!", "[UnitList::relate_units]");
    EXPECT_EQ(1, v);
    // Index 250 is refused while the units are being looked up, before v is touched. This message
    // also carries the function name inside its text.
    expectError([&] { UnitList::instance().convert(1, 250, v); },
                "[UnitList::retrieve]  Unit index 250 out of range 0..249!", "[UnitList::retrieve]");
    EXPECT_EQ(1, v);
}

TEST(UnitList, RetrieveAndFind) {
    // An index above the signed 32-bit range must be reported as it is, not as a negative number.
    expectError([] { UnitList::instance().retrieve(4000000000u); },
                "[UnitList::retrieve]  Unit index 4000000000 out of range 0..249!", "[UnitList::retrieve]");
    // Unlike retrieve, find reports a missing unit by a null pointer, so its result has to be
    // checked before use.
    EXPECT_EQ(nullptr, UnitList::instance().find("mm/K"));
    EXPECT_EQ(nullptr, UnitList::instance().find("PA"));
}

TEST(UnitList, RelatedUnits) {
    const UnitList & list = UnitList::instance();
    // The vector starts with a unit of another group, so the results also show that old content is
    // replaced and not appended to.
    std::vector<Unit> units = { Unit("m") };
    EXPECT_TRUE(list.relatedUnits(Unit("C"), units, false));
    EXPECT_EQ((std::vector<Unit>{ Unit("K"), Unit("C") }), units);
    // With the last argument true the unit asked about is left out, and K remains alone.
    EXPECT_TRUE(list.relatedUnits(Unit("C"), units, true));
    EXPECT_EQ((std::vector<Unit>{ Unit("K") }), units);

    EXPECT_TRUE(list.relatedUnits(Unit("kg/m3"), units, false));
    // The group covers the indices 63 to 73, including the four logarithmic units. An empty result
    // must end the test here, because front and back need an element.
    ASSERT_EQ(11u, units.size());
    EXPECT_EQ("kg/m3", units.front().name());
    EXPECT_EQ("log(" + MICRO + "g/m3)", units.back().name());

    // This unit is alone in its group. Without it nothing is left, and the return value false says
    // so.
    EXPECT_FALSE(list.relatedUnits(Unit("m/s2"), units, true));
    EXPECT_TRUE(units.empty());
}

// --- special units, strict form ------------------------------------------------

TEST(UnitList, SpecialConversionsStrict) {
    // These go from the source to a plain value and then to the target: 0.1 kg/m3 is 1e5 mg/m3 and
    // gives 5; 3 sqrt(s) is 9 s or 0.0025 h and gives 0.05. The path is also taken when both units
    // are the same, so -3 sqrt(s) comes back as 3.
    struct Case { double value; std::string src, dst; double expected; };
    const std::vector<Case> cases = {
        { 2,      "log(g/m3)",  "g/m3",               100 },
        { 0.1,    "kg/m3",      "log(mg/m3)",         5 },
        { 2,      "sqrt(h)",    "h",                  4 },
        { 3600,   "s",          "sqrt(h)",            1 },
        { 4,      "h",          "sqrt(h)",            2 },
        { 3,      "sqrt(s)",    "sqrt(h)",            0.05 },
        { -3,     "sqrt(s)",    "sqrt(s)",            3 },
        { -2,     "log(kg/m3)", "log(" + MICRO + "g/m3)", 7 },
        { 1,      "mg/m3",      "log(" + MICRO + "g/m3)", 3 },
        { 1.5,    "log(g/m3)",  "log(g/m3)",          1.5 },
    };
    for (const Case & c : cases)
        EXPECT_NEAR(c.expected, convert(c.value, c.src, c.dst), 1e-12)
            << c.value << " " << c.src << " -> " << c.dst;
}

TEST(UnitList, SpecialConversionErrorsStrict) {
    const UnitList & list = UnitList::instance();
    // The list refuses a zero for the logarithm, where UnitVector would limit the result to -50.
    double v = 0;
    expectError([&] { list.convert(Unit("kg/m3").id(), Unit("log(kg/m3)").id(), v); },
                "Trying to take logarithm of zero or negative number!", "[UnitList::convert_special]");
    EXPECT_EQ(0, v);
    // A not-a-number must be refused like a negative number, although a plain test for "less than
    // or equal to zero" would let it pass.
    v = std::nan("");
    expectError([&] { list.convert(Unit("g/m3").id(), Unit("log(g/m3)").id(), v); },
                "Trying to take logarithm of zero or negative number!", "[UnitList::convert_special]");
    v = -1;
    expectError([&] { list.convert(Unit("s").id(), Unit("sqrt(s)").id(), v); },
                "Trying to take square root of negative number!", "[UnitList::convert_special]");
    EXPECT_EQ(-1, v);
    // 10^51 is beyond the checked power function
    v = 51;
    expectError([&] { list.convert(Unit("log(kg/m3)").id(), Unit("kg/m3").id(), v); },
                "Exponent too large in power function, exponent = 51", "[ZBL::f_pow10]");
    // The exponent is checked before the result is stored, so the value is still the logarithm.
    EXPECT_EQ(51, v);
}

// --- building from a definition text --------------------------------------------

TEST(UnitListDefinition, GroupsTokensAndOperators) {
    // empty groups, tab separators, an incomplete triple and an unknown operator
    const TestUnitList list(";; a \t* 10 b\t/ 4 c ; ;d + 5 e x 3 f - 2 g # 7 h * 9 ;  \t ; k");
    // Empty groups produce no units. The unknown operators x and # still define f and h, but
    // without an operation, and the triple started after h has no name and adds nothing.
    ASSERT_EQ(9u, list.size());
    const std::vector<std::string> names = { "a", "b", "c", "d", "e", "f", "g", "h", "k" };
    for (unsigned int i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], list.retrieve(i)->name);
    EXPECT_EQ(UnitData::OP_MULTIPLY, list["b"].operation);
    EXPECT_EQ(UnitData::OP_DIVIDE, list["c"].operation);
    EXPECT_EQ(UnitData::OP_ADD, list["e"].operation);
    EXPECT_EQ(UnitData::OP_NONE, list["f"].operation);
    EXPECT_EQ(UnitData::OP_SUBTRACT, list["g"].operation);
    EXPECT_EQ(UnitData::OP_NONE, list["h"].operation);
    // Both h and e belong to d at index 3; k starts a new group after the blank one.
    EXPECT_EQ(3u, list["h"].base_id);
    EXPECT_EQ(8u, list["k"].base_id);

    double f = 0;
    UnitData::operation_t op;
    list.relate_units(list["e"], list["g"], f, op); // e = d + 5, g = d - 2
    EXPECT_EQ(UnitData::OP_ADD, op);
    // The value loses 5 to get back to d and another 2 to reach g: -5 - 2 = -7.
    EXPECT_EQ(-7, f);
}

TEST(UnitListDefinition, MixingAdditiveAndMultiplicativeUnitsFails) {
    // Here C is K minus 273.15 and Z is K times 2. A step between them needs both an offset and a
    // scale, which one operation with one factor cannot express.
    const TestUnitList list("K - 273.15 C * 2 Z");
    double f;
    UnitData::operation_t op;
    expectError([&] { list.relate_units(list["C"], list["Z"], f, op); },
                "* and / operations not allowed when using + and - operations! (tried to convert [C] to [Z] )!",
                "[UnitList::relate_units]");
    // The message depends on the kind of the source unit, so the opposite direction gives the
    // other text.
    expectError([&] { list.relate_units(list["Z"], list["C"], f, op); },
                "+ and - operations not allowed when using * and / operations! (tried to convert [Z] to [C] )!",
                "[UnitList::relate_units]");
}

TEST(UnitListDefinition, DuplicateNames) {
    // A name is refused whether it returns as the base of a later group or within the same group.
    expectError([] { TestUnitList l("m * 1000 mm; s; m"); }, "Duplicate unit 'm' defined.", "[UnitList::read_default]");
    expectError([] { TestUnitList l("m * 1000 mm * 100 mm"); }, "Duplicate unit 'mm' defined.", "[UnitList::read_default]");
}

TEST(UnitListDefinition, ContinuedGroups) {
    // "+name" adds units to the group of an earlier base unit; they take the
    // next indices, so that no later index moves
    const TestUnitList list("m * 1000 mm; s / 60 min; +m * 100 cm / 1000 km");
    ASSERT_EQ(6u, list.size());
    // The indices 0 to 3 are taken by m, mm, s and min, so the continued group puts cm at 4 and km
    // at 5.
    EXPECT_EQ(4u, list["cm"].id);
    EXPECT_EQ(0u, list["km"].base_id);
    double v = 2;
    list.convert(list["km"], list["mm"], v);
    // From km the value is multiplied by 1000 to reach m and again by 1000 to reach mm, so units
    // from both parts of the group relate to each other: 2 becomes 2000000.
    EXPECT_DOUBLE_EQ(2000000, v);
    // Being defined is not enough: mm exists but belongs to the group of m, so it cannot be
    // continued itself.
    expectError([] { TestUnitList l("m * 1000 mm; +mm * 10 x"); }, "Unknown base unit 'mm' to continue.",
                "[UnitList::read_default]");
    expectError([] { TestUnitList l("m; +s * 10 x"); }, "Unknown base unit 's' to continue.", "[UnitList::read_default]");
    expectError([] { TestUnitList l("m * 1000 mm; +m * 10 mm"); }, "Duplicate unit 'mm' defined.",
                "[UnitList::read_default]");
}

TEST(UnitList, ThermalExpansionCoefficientUnit) {
    // 1 mm/(m K) = 1e-3 1/K
    double v = 0.012;
    // The table has mm/mK as 1/K times 1000, so this direction divides: 0.012 / 1000 = 1.2e-5.
    UnitList::instance().convert(Unit("mm/mK").id(), Unit("1/K").id(), v);
    EXPECT_DOUBLE_EQ(1.2e-5, v);
    EXPECT_EQ(Unit("1/K").id(), Unit("mm/mK").baseUnitId());
    std::vector<Unit> units;
    EXPECT_TRUE(UnitList::instance().relatedUnits(Unit("1/K"), units, false));
    // The related unit has to be found although it sits at index 249, far from its base unit at
    // 182, so the search cannot stop at the end of the base unit's block.
    EXPECT_EQ((std::vector<Unit>{ Unit("1/K"), Unit("mm/mK") }), units);
}

TEST(UnitListDefinition, FactorThatIsNoNumber) {
    // The factor is parsed while the list is being built, so a bad one fails in the constructor
    // and no list comes into being.
    expectError([] { TestUnitList l("m * x mm"); }, "Could not convert 'x' into value.", "[string2val]");
}

TEST(UnitListDefinition, ZeroFactorWithoutSpecialIsSkippedWithAWarning) {
    // The warning is sent while the list is being built, so the recorder has to be created first.
    test_support::MessageCapture rec;
    const TestUnitList list("m * 0 mm * 100 cm % 0 sq");
    // The list holds m, cm and sq. The skipped mm takes no index, so cm moves up to 1, and the
    // units after it are still read.
    ASSERT_EQ(3u, list.size());
    EXPECT_EQ(nullptr, list.find("mm"));
    EXPECT_EQ(1u, list["cm"].id);
    // The operator % marks a special unit, for which the factor 0 is allowed.
    EXPECT_EQ(UnitData::OP_SPECIAL, list["sq"].operation);
    ASSERT_EQ(1u, rec.entries.size());
    EXPECT_EQ("Invalid unit definition: factor = 0, but not a special unit conversion!", rec.entries[0].text);
    EXPECT_EQ(MSG_WARNING, rec.entries[0].type);
    EXPECT_EQ("UnitList::read_default", rec.entries[0].functionId);
    EXPECT_EQ(3, rec.entries[0].level);
    // the skipped name still counts as defined
    expectError([] { TestUnitList l("m * 0 mm * 100 mm"); }, "Duplicate unit 'mm' defined.", "[UnitList::read_default]");
}

TEST(UnitListDefinition, ReadDefaultRebuildsTheSameList) {
    TestUnitList list("a * 2 b");
    // Called without a text, this reads the built-in table. The units a and b must be gone first,
    // as otherwise the size would be 252 and the indices would be shifted.
    list.read_default();
    ASSERT_EQ(250u, list.size());
    EXPECT_EQ("m2/m3", list.retrieve(248)->name);
    EXPECT_EQ("mm/mK", list.retrieve(249)->name);
}

// --- ptr_list --------------------------------------------------------------------

namespace {
struct Counted {
    // Counts the living objects through a reference to the test's variable, which therefore has to
    // outlive the list that deletes them.
    explicit Counted(int & c) : count(c) { ++count; }
    ~Counted() { --count; }
    int & count;
};
} // namespace

TEST(ptr_list, OwnsAndDeletesItsElements) {
    // Declared outside the inner block, so it can still be read after the list has been destroyed.
    int alive = 0;
    {
        ptr_list<Counted> list;
        list.add(new Counted(alive));
        // Null entries are allowed more than once: they count in size() but are exempt from the
        // check for duplicates.
        list.add(nullptr);
        list.add(nullptr);
        list.add(new Counted(alive));
        EXPECT_EQ(4u, list.size());
        EXPECT_EQ(2, alive);
        // Clearing deletes the objects as well as the entries, and the null ones among them do no
        // harm.
        list.clear();
        EXPECT_EQ(0, alive);
        EXPECT_TRUE(list.empty());
        list.add(nullptr);
        // A reference to the entry is returned, so the assignment puts the object into the list,
        // which then owns it. This is right for a null entry; an object already held there would
        // not be deleted by the assignment.
        list.back() = new Counted(alive); // a null entry is replaced later
        EXPECT_EQ(1, alive);
    }
    EXPECT_EQ(0, alive);
}

TEST(ptr_list, RefusesAPointerItAlreadyHolds) {
    int alive = 0;
    ptr_list<Counted> list;
    Counted * p = new Counted(alive);
    list.add(p);
    list.add(new Counted(alive));
    // Holding the same pointer twice would delete the object twice. The refused call leaves the
    // list as it was, and p still belongs to it.
    expectError([&] { list.add(p); }, "Pointer already exists in the list.", "[ptr_list<T>::add]");
    EXPECT_EQ(2u, list.size());
    EXPECT_EQ(p, list.at(0));
    // With two entries the valid positions are 0 and 1, so 2 is the first to be refused.
    expectError([&] { list.at(2); }, "Index out of range.", "[ptr_list<T>::at]");
}
