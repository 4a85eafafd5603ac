// The converter's support library: lists and their numbering, units in both
// file forms, vectors, numeric routines, print formats, calendar dates.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include <stdlib.h>
#include <time.h>

#include "projconv/lib_lists.h"
#include "projconv/lib_math.h"
#include "projconv/lib_print.h"
#include "projconv/lib_time.h"
#include "projconv/lib_units.h"
#include "projconv/lib_vect.h"
#include "tests/projconv/ProjconvFixture.h"

using namespace projconv;
using projconv_test::ConverterTest;
using projconv_test::errorOf;
using projconv_test::textFile;

namespace {

// Walks the chain from Head and collects the node numbers. Num is not consulted, so a chain that
// is broken or a count that is wrong shows up as a difference in the tests.
std::vector<int> numbers(const List<int> & list) {
    std::vector<int> nr;
    for (const ListNode<int> * p = list.Head; p != nullptr; p = p->Next)
        nr.push_back(p->Nr);
    return nr;
}

// Collects the elements in chain order. Used beside numbers(), it tells whether a node was put in
// the right place or merely given the right number. Each node must have an element, as Data is
// followed without a test.
std::vector<int> elements(const List<int> & list) {
    std::vector<int> e;
    for (const ListNode<int> * p = list.Head; p != nullptr; p = p->Next)
        e.push_back(*p->Data);
    return e;
}

/*! A list of the elements \a values appended with the given numbers. */
ListPtr<int> listOf(const std::vector<std::pair<int, int>> & numberAndValue) {
    // The name L comes back in the error text for a missing element. Each value gets its own
    // shared pointer, so the list is the sole owner of what is put in here.
    ListPtr<int> list = makeList<int>("L");
    for (const auto & nv : numberAndValue)
        makeNode("t", nullptr, list.get(), nv.first, std::make_shared<int>(nv.second));
    return list;
}

} // namespace

// --- lists ------------------------------------------------------------------

class Lists : public ConverterTest {};

TEST_F(Lists, Numbering) {
    ListPtr<int> l = listOf({ { 0, 10 }, { 0, 11 }, { 0, 12 } });
    EXPECT_EQ((std::vector<int>{ 0, 1, 2 }), numbers(*l));
    EXPECT_EQ(0, l->FirstNr);
    EXPECT_EQ(3, l->Num);

    // a given number inside the list inserts there and renumbers
    makeNode("t", nullptr, l.get(), 1, std::make_shared<int>(99));
    EXPECT_EQ((std::vector<int>{ 0, 1, 2, 3 }), numbers(*l));
    EXPECT_EQ((std::vector<int>{ 10, 99, 11, 12 }), elements(*l));

    // 0 always means the next number
    l = listOf({ { 0, 10 }, { 0, 11 }, { 0, 12 } });
    makeNode("t", nullptr, l.get(), 0, std::make_shared<int>(99));
    EXPECT_EQ((std::vector<int>{ 10, 11, 12, 99 }), elements(*l));
    EXPECT_EQ((std::vector<int>{ 0, 1, 2, 3 }), numbers(*l));

    // in a list numbered from 1, the next number Num lies inside it
    l = listOf({ { 1, 10 }, { 2, 11 }, { 3, 12 } });
    EXPECT_EQ(1, l->FirstNr);
    // Num is 3 here, and the list holds the numbers 1 to 3. The new element therefore takes number
    // 3 and stands before 12, which becomes 4. To append to a list that starts at 1, pass the
    // number itself, here 4, and not 0.
    makeNode("t", nullptr, l.get(), 0, std::make_shared<int>(99));
    EXPECT_EQ((std::vector<int>{ 1, 2, 3, 4 }), numbers(*l));
    EXPECT_EQ((std::vector<int>{ 10, 11, 99, 12 }), elements(*l));

    // a number beyond the end keeps its gap
    l = listOf({ { 0, 10 }, { 0, 11 }, { 0, 12 }, { 10, 13 } });
    EXPECT_EQ((std::vector<int>{ 0, 1, 2, 10 }), numbers(*l));
    // The lookup goes by node number and not by place: 10 finds the fourth element.
    EXPECT_EQ(13, *getNodeData("t", nullptr, l.get(), 10));
}

TEST_F(Lists, MissingNodesAndNullLists) {
    ListPtr<int> l = listOf({ { 0, 10 }, { 0, 11 }, { 0, 12 }, { 10, 13 } });
    // Number 7 lies in the gap between 2 and 10, so being below the highest number is not enough
    // for a node to exist. An empty list is reported with a different text, before any search.
    const std::string e = errorOf([&] { setPointer("ctx::f()", nullptr, l.get(), 7); });
    EXPECT_EQ("ERROR IN ctx::f()\nList element not found\nListElement 7 of list L\n", e);
    ListPtr<int> empty = makeList<int>("E");
    EXPECT_EQ("ERROR IN c\nsetPointer(): List->Num<=0\nE\n",
              errorOf([&] { setPointer("c", nullptr, empty.get(), 0); }));
    // The element type is written out because a null list gives the compiler nothing to deduce it
    // from.
    EXPECT_EQ("ERROR IN c\nmakeNode(): List==NULL\n",
              errorOf([&] { makeNode<int>("c", nullptr, nullptr, 0, nullptr); }));
}

TEST_F(Lists, DeleteAndClear) {
    ListPtr<int> l = listOf({ { 0, 10 }, { 0, 11 }, { 0, 12 } });
    ListNode<int> * tail = l->Tail;
    // The node pointer is passed by reference and is null after the call, so the caller does not
    // keep the address of a removed node. It is copied from Tail first, since the list has to
    // update its own Tail.
    deleteNode("t", nullptr, l.get(), tail, true);
    EXPECT_EQ(nullptr, tail);
    EXPECT_EQ((std::vector<int>{ 0, 1 }), numbers(*l));
    ListNode<int> * head = l->Head;
    deleteNode("t", nullptr, l.get(), head, true);
    // After the head is removed the remaining node is numbered 0 again. Numbers noted before a
    // deletion may therefore mean another element afterwards.
    EXPECT_EQ((std::vector<int>{ 0 }), numbers(*l));
    EXPECT_EQ((std::vector<int>{ 11 }), elements(*l));

    // The test keeps one reference of its own. While the element is in the list the count is 2,
    // and it falls to 1 when clearList() releases the nodes.
    auto shared = std::make_shared<int>(5);
    l = listOf({ { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 } });
    makeNode("t", nullptr, l.get(), 0, shared);
    clearList("t", nullptr, l.get());
    EXPECT_EQ(0, l->Num);
    EXPECT_EQ(nullptr, l->Head);
    EXPECT_EQ(nullptr, l->Tail);
    EXPECT_EQ(1, shared.use_count());   // the list let go of the element it shared
}

TEST_F(Lists, ReadListAndVectorToList) {
    // The search passes over "junk", and reading ends at the first word that is not a number, here
    // "mm", after three elements. The count is not given beforehand.
    projconv::FilePtr f = textFile("junk\nVALS= 1 2 3 mm\nrest\n");
    ListPtr<double> list;
    readList<double>("t", nullptr, list, nullptr, 2, *f, "VALS=", 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(3, list->Num);
    EXPECT_EQ(3.0, *list->Tail->Data);

    // Without the keyword readList() still makes a list, which is empty. Callers tell this case by
    // Num being 0 and not by a null pointer.
    f = textFile("nothing here");
    ListPtr<double> none;
    readList<double>("t", nullptr, none, nullptr, 3, *f, "VALS=", 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(0, none->Num);

    // readListM: a keyword found without an element gives no list at all
    f = textFile("A= x\n");
    ListPtr<double> m;
    readListM<double>("t", nullptr, m, nullptr, 3, *f, 0, Keys{ "A=", "B=" }, 0);
    EXPECT_FALSE(m);
    // The two outcomes of readListM() are easily confused: keyword missing gives an empty list,
    // keyword present without a number gives null. The pointer has to be tested before Num is
    // used.
    f = textFile("C= 1\n");
    readListM<double>("t", nullptr, m, nullptr, 3, *f, 0, Keys{ "A=", "B=" }, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(0, m->Num);

    // The vector's first index is 1 and its length 3, so values[0] goes to index 1. vectorToList()
    // takes over that index as FirstNr, and number 3 is the last element, 9.
    double values[] = { 7, 8, 9 };
    VectorPtr v = makeVector("t", nullptr, "v", 1, 3, values, "m");
    ListPtr<double> fromVector = vectorToList("t", nullptr, *v, "vl");
    EXPECT_EQ(1, fromVector->FirstNr);
    EXPECT_EQ(9.0, *getNodeData("t", nullptr, fromVector.get(), 3));
}

TEST_F(Lists, ReadMessages) {
    projconv::FilePtr f = textFile(
        "/* table */ Tab [][3] = {\n"
        "/*= 0 */ { \"one\", \"eins\", \"un\" },\n"
        "/*= 1 */ { \"two, with comma\", \"zwei\", \"deux\" },\n"
        "};\n"
        "/*= 2 */ { \"after\", \"nach\", \"apres\" },\n");
    MessList list;
    // Rows are read from the table's name up to the closing "};", so the row marked 2 behind it is
    // left out and the size is 2. The comma in "two, with comma" is inside quotes and does not
    // separate texts.
    readMessages("t", nullptr, *f, 3, "Tab", list);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ((std::vector<std::string>{ "two, with comma", "zwei", "deux" }), list[1]);

    // The table's name is found but a quote stays open until the end of the file; the error then
    // comes from readStdString(), which reads the single texts. A missing name is reported by
    // readMessages() itself.
    f = textFile("Tab\n/*= 0 */ { \"open, never closed");
    EXPECT_EQ("readStdString(): cc==EOF\n", errorOf([&] { readMessages("t", nullptr, *f, 3, "Tab", list); }));
    f = textFile("Other");
    EXPECT_EQ("readMessages(): Cannot find Name in file:\nTab\n",
              errorOf([&] { readMessages("t", nullptr, *f, 3, "Tab", list); }));
}

// --- units ------------------------------------------------------------------

class Units : public ConverterTest {
protected:
    // Puts a units file into the temporary folder and loads it. The folder has to be set before
    // HandleUnits() runs, because task 2 looks for units.txt there.
    void useUnitsFile(const std::string & content) {
        tmp.write("units.txt", content);
        library().converterDirectory = tmp.str();
        HandleUnits("test", nullptr, 2);
    }
};

TEST_F(Units, ListAndCountedFormsConvertAlike) {
    // Each record starts with the base unit, followed by an operator, a number and a derived unit,
    // read as base to derived: C is K - 273.15 and km is m / 1000. The first form continues a
    // record until a backslash; the second gives the number of records and numbers them.
    const std::string forms[] = {
        "K - 273.15 C \\\nm / 1000 km * 1000 mm \\\n",
        "NumSI_Units= 2\n1 K - 273.15 C\n2 m / 1000 km * 1000 mm\n",
    };
    for (const std::string & form : forms) {
        SCOPED_TRACE(form);
        useUnitsFile(form);
        double v = 20;
        // From a derived to the base unit the rule is applied in reverse: 20 + 273.15 = 293.15.
        // Between two derived units both rules are used: 1 km is 1000 m, and 1000 * 1000 gives 1e6
        // mm.
        ConvertUnits("t", nullptr, "T", 1, &v, "C", "K");
        EXPECT_DOUBLE_EQ(293.15, v);
        v = 1500;
        ConvertUnits("t", nullptr, "L", 1, &v, "mm", "m");
        EXPECT_DOUBLE_EQ(1.5, v);
        v = 1;
        ConvertUnits("t", nullptr, "L", 1, &v, "km", "mm");
        EXPECT_DOUBLE_EQ(1e6, v);
        v = 20;
        ConvertUnits("t", nullptr, "T", 1, &v, "C", "C");
        // A small difference is allowed here, since adding 273.15 and taking it off again need not
        // give back exactly 20.
        EXPECT_NEAR(20, v, 1e-12);
        // NO_VALUE marks a gap in the data and is passed through unchanged, while its neighbours
        // are multiplied by 1000. Converting it would turn the mark into an ordinary number that
        // later code no longer recognizes.
        double marked[] = { 1, NO_VALUE, 2 };
        ConvertUnits("t", nullptr, "L", 3, marked, "km", "m");
        EXPECT_EQ(1000, marked[0]);
        EXPECT_EQ(NO_VALUE, marked[1]);
        EXPECT_EQ(2000, marked[2]);
        // "/" is always a base unit
        v = 3;
        ConvertUnits("t", nullptr, "x", 1, &v, "/", "/");
        EXPECT_EQ(3, v);
    }
}

TEST_F(Units, Errors) {
    // Two traps are built into this table: "bad" has the factor 0, which cannot be undone, and
    // "min" stands under s as well as under K.
    useUnitsFile("m / 0 bad * 1000 mm \\\ns / 60 min \\\nK - 273.15 min \\\n");
    double v = 5;
    EXPECT_EQ("ERROR IN t\nUnit conversion by a factor of zero\nL\nSourceUnit=m DestinUnit=bad Fact=0.000000e+00\n",
              errorOf([&] { ConvertUnits("t", nullptr, "L", 1, &v, "m", "bad"); }));
    // The value is still 5 after the failed conversion, so the factor is checked before anything
    // is stored.
    EXPECT_EQ(5, v);
    EXPECT_EQ("ERROR IN t\nUnit not found in the unit table\nL\nSourceUnit=m DestinUnit=ft\n",
              errorOf([&] { ConvertUnits("t", nullptr, "L", 1, &v, "m", "ft"); }));
    // a derived unit under two base units: the later base unit wins
    v = 1;
    // The target "SI" stands for the base unit of whichever record is found. With K it is 1 +
    // 273.15 = 274.15; with s it would have been 60.
    ConvertUnits("t", nullptr, "T", 1, &v, "min", "SI");
    EXPECT_DOUBLE_EQ(274.15, v);

    library().converterDirectory = tmp.file("nowhere");
    // The failed load also takes away the table loaded before, which is why the next conversion
    // reports a missing record instead of using old units. The order of these checks matters.
    const std::string e = errorOf([&] { HandleUnits("t", nullptr, 2); });
    // the working folder of the test may hold no units file either
    EXPECT_EQ("ERROR IN lib_units::InitUnits()\nFile cannot be opened\nunits.txt\n", e);
    EXPECT_EQ("ERROR IN t\nRecord missing\nUnits\n", errorOf([&] { ConvertUnits("t", nullptr, "L", 1, &v, "m", "mm"); }));
    EXPECT_EQ("ERROR IN lib_units::HandleUnits()\nGeneral error\nTask=4\n", errorOf([&] { HandleUnits("t", nullptr, 4); }));
}

TEST_F(Units, ShippedTableHasTheBaseUnitsOfTheReaders) {
    for (const char * unit : { "m", "s", "K", "Pa", "kg/m3", "/", "Rad", "W/m2K", "s/m", "kg/m2s", "l/m2s",
                               "J/kg", "J/kgK", "W/mK", "1/K", "1/Pa", "m3/m3", "kg/kg", "logm", "logcm" }) {
        double v = 1;
        // Converting a unit into itself succeeds when the table knows it and raises an error when
        // it does not, which makes this a test of presence. "<no error>" is what errorOf() returns
        // when the call raises nothing.
        EXPECT_EQ("<no error>", errorOf([&] { ConvertUnits("t", nullptr, "x", 1, &v, unit, unit); })) << unit;
    }
    double v = 2;
    ConvertUnits("t", nullptr, "x", 1, &v, "h", "s");
    EXPECT_EQ(7200, v);
    // v still holds the 7200 from the line before, so 7200 Rad are converted, and the expected
    // value uses that number.
    ConvertUnits("t", nullptr, "x", 1, &v, "Rad", "Deg");
    EXPECT_NEAR(7200 * 180 / M_PI, v, 1e-6);
}

// --- vectors ----------------------------------------------------------------

class Vectors : public ConverterTest {};

TEST_F(Vectors, AllocationChecks) {
    // The first number is the lowest index s and the second the count n. A count of 0 and a
    // negative index are both refused, and the text quotes both numbers.
    EXPECT_EQ("ERROR IN c\ns=0 n=0 Invalid vector size\nv\n", errorOf([] { allocVector("c", nullptr, 0, 0, "v"); }));
    EXPECT_EQ("ERROR IN c\ns=-1 n=5 Invalid vector size\nv\n", errorOf([] { allocVector("c", nullptr, -1, 5, "v"); }));
    VectorPtr v = allocVector("c", nullptr, 0, 1, "v");
    ASSERT_TRUE(v);
    EXPECT_EQ(1u, v->x.size());
    EXPECT_EQ("ERROR IN c\nInvalid vector size\np\n", errorOf([] { allocVectorList("c", nullptr, 0, 0, "p"); }));
}

TEST_F(Vectors, ReadVector) {
    projconv::FilePtr f = textFile("XUnit= 0.1 0.2 0.3 mm\n");
    // The first index is 1, so the values are in x[1] to x[3]. They are stored in the base unit,
    // 0.1 mm as 1e-4 m, while Unit keeps the mm of the file. Kind 5 with limit 0 demands values
    // greater than 0.
    VectorPtr v = readVectorM("c", nullptr, 3, *f, 0, Keys{ "XUnit", "XEinheit", "XUnite" }, 1, nullptr, "m",
                              5, 0, 0, 0);
    ASSERT_TRUE(v);
    EXPECT_EQ(1, v->s);
    EXPECT_EQ(3, v->n);
    EXPECT_DOUBLE_EQ(1e-4, v->x[1]);
    EXPECT_DOUBLE_EQ(2e-4, v->x[2]);
    EXPECT_DOUBLE_EQ(3e-4, v->x[3]);
    EXPECT_EQ("mm", v->Unit);
    EXPECT_EQ("m", v->SI_Unit);

    // a unit "--" of a dimensionless vector is "/" and changes nothing
    f = textFile("F= 0.5 0.25 --\n");
    v = readVector("c", nullptr, 3, *f, "F", 0, nullptr, "/", 0, 0, 0, 0);
    EXPECT_EQ("/", v->Unit);
    EXPECT_EQ(0.25, v->x[1]);

    // absent keyword: the NumValues error; keyword without a value: null
    f = textFile("Other= 1 m\n");
    // An absent keyword raises the error even in mode 3, which in readInts() just returns 0. A
    // keyword followed directly by a unit gives null instead, so callers need to handle both.
    EXPECT_EQ("ERROR IN c\nGeneral error\nXUnit: NumValues must be > 0\n",
              errorOf([&] { readVectorM("c", nullptr, 3, *f, 0, Keys{ "XUnit" }, 1, nullptr, "m", 0, 0, 0, 0); }));
    f = textFile("XUnit= mm\n");
    EXPECT_EQ(nullptr, readVectorM("c", nullptr, 3, *f, 0, Keys{ "XUnit" }, 1, nullptr, "m", 0, 0, 0, 0));
}

TEST_F(Vectors, RangeTests) {
    struct Case { int kind; double v; int passes; };
    // Kinds 4 and 5 are lower limits (at least, greater than), 2 and 1 the upper ones (at most,
    // less than), 3 asks for near equality and 0 tests nothing. A deviation of 1e-11 counts as
    // equal and one of 1e-9 does not: 1 - 1e-11 passes kind 4, while 1 + 1e-11 fails kind 5.
    const Case cases[] = {
        { 4, 1.0 - 1e-11, 1 }, { 4, 1.0 - 1e-9, 0 }, { 5, 1.0, 0 }, { 5, 1.0 + 1e-11, 0 }, { 5, 1.0 + 1e-9, 1 },
        { 2, 1.0 + 1e-11, 1 }, { 1, 1.0, 0 }, { 1, 1.0 - 1e-9, 1 }, { 3, 1.0005, 1 }, { 3, 1.002, 0 }, { 0, 1e9, 1 },
    };
    for (const Case & c : cases) {
        // Warnings pile up in the library's state, so it is cleared for each case; the expected 0
        // or 2 records then belong to this case alone.
        resetConversionState();
        const int got = c.kind == 1 || c.kind == 2 ? testMax("c", nullptr, "X", "m", c.kind, 1.0, c.v)
                                                   : testMin("c", nullptr, "X", "m", c.kind, 1.0, c.v);
        EXPECT_EQ(c.passes, got) << "kind " << c.kind << " v " << c.v;
        EXPECT_EQ(c.passes ? 0u : 2u, library().warnings.size());
    }
    resetConversionState();
    testMin("c", nullptr, "X", "m", 5, 0, 0);
    ASSERT_EQ(2u, library().warnings.size());
    EXPECT_EQ("-\tMin[X] must be > 0.000000e+00 m\n", library().warnings[0]);
    EXPECT_EQ("\tValue out of rangeMin[X] = 0.000000e+00 m\n\n", library().warnings[1]);

    // a failed test makes readVectorM give no vector
    projconv::FilePtr f = textFile("Y= 1 0 mm\n");
    // The second value, 0, breaks the rule "greater than 0". One failing value is enough to lose
    // the entire vector, so a caller gets null and not a shortened vector.
    EXPECT_EQ(nullptr, readVectorM("c", nullptr, 3, *f, 0, Keys{ "Y" }, 1, nullptr, "m", 5, 0, 0, 0));
}

TEST_F(Vectors, Operations) {
    const double a[] = { 1, 2 }, b[] = { 3 };
    VectorPtr va = makeVector("c", nullptr, "a", 0, 2, a, "m");
    VectorPtr vb = makeVector("c", nullptr, "b", 0, 1, b, "m");
    // Adding here means joining: {1, 2} and {3} give {1, 2, 3}. Without a name for the result one
    // is made from the two names. The base units must agree, because the values are taken over as
    // they are.
    VectorPtr sum = AddVector("c", nullptr, va.get(), vb.get(), nullptr, nullptr);
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), sum->x);
    EXPECT_EQ("Add(a,b)", sum->Name);
    vb->SI_Unit = "s";
    EXPECT_EQ("ERROR IN c\nSI_Inits must be identical in AddVector(a,b) General error\n"
              "a->SI_Unit=\"m\"  b->SI_Unit=\"s\"\n",
              errorOf([&] { AddVector("c", nullptr, va.get(), vb.get(), nullptr, nullptr); }));

    const double x[] = { 2, 1, 2 }, y[] = { 20, 10, 21 };
    VectorPtr vx = makeVector("c", nullptr, "x", 0, 3, x, "m");
    VectorPtr vy = makeVector("c", nullptr, "y", 0, 3, y, "m");
    // Sorts both vectors by the values of the first. With 12, a pair whose x has occurred already
    // is dropped: x = 2 comes with 20 and with 21, and the first one stays. The length n shrinks
    // to 2 in step with the data.
    sortVectorPair("c", nullptr, 12, *vx, *vy);
    EXPECT_EQ((std::vector<double>{ 1, 2 }), vx->x);
    EXPECT_EQ((std::vector<double>{ 10, 20 }), vy->x);
    EXPECT_EQ(2, vx->n);

    const double five[] = { 5, 6 };
    // prependValue() and appendValue() take over the vector and return the result, so the caller
    // must go on with the returned pointer; the one moved in is empty afterwards.
    VectorPtr p = prependValue("c", nullptr, 0, makeVector("c", nullptr, "p", 0, 2, five, "m"));
    EXPECT_EQ((std::vector<double>{ 0, 5, 6 }), p->x);
    p = appendValue("c", nullptr, 7, std::move(p));
    EXPECT_EQ((std::vector<double>{ 0, 5, 6, 7 }), p->x);
    EXPECT_EQ(7, vectorMax("c", nullptr, p.get()));
    EXPECT_EQ(0, vectorMin("c", nullptr, p.get()));

    const double three[] = { 1, 2, 3 };
    VectorPtr other = makeVector("c", nullptr, "o", 0, 3, three, "m");
    EXPECT_EQ("ERROR IN c\nVector sizes differ\np->n=4 o->n=3\n", errorOf([&] { sameShape("c", nullptr, p.get(), other.get()); }));
    // The function receives each value and the two parameters, here 2 and 0, and its result
    // replaces the value in place. Name and base unit are passed along because the result may be a
    // different quantity.
    mapVector("c", nullptr, [](double v, double p1, double) { return v * p1; }, 2, 0, *other, "o2", "s");
    EXPECT_EQ((std::vector<double>{ 2, 4, 6 }), other->x);
    EXPECT_EQ("s", other->SI_Unit);
}

// --- numeric routines -------------------------------------------------------

TEST(NumericRoutines, RoundingAndComparison) {
    // 2.99999999995 is so close to 3 that it counts as 3, which keeps rounding errors of a
    // division from losing a whole step. Otherwise the cut is towards zero, so -1.5 gives -1 and
    // fracPart() leaves -0.5.
    EXPECT_EQ(3, truncInt(2.99999999995));
    EXPECT_EQ(-1, truncInt(-1.5));
    // Both results agree with adding 0.5 and cutting towards zero: -0.7 becomes -0.2 and then 0,
    // 2.5 becomes 3.
    EXPECT_EQ(0, roundInt(-0.7));
    EXPECT_EQ(3, roundInt(2.5));
    EXPECT_DOUBLE_EQ(-0.5, fracPart(-1.5));
    EXPECT_EQ(0.125, intPower(2, -3));
    EXPECT_EQ(1, intPower(0, 0));
    // The third argument is a tolerance in percent: 0.1 allows 0.001 around 1, so 1.0005 is
    // accepted and 1.002 is not. A percentage of 0 would allow nothing, so against 0 a small fixed
    // distance applies, which admits 5e-11 but not 2e-10.
    EXPECT_EQ(1, nearlyEqual(1.0005, 1, 0.1));
    EXPECT_EQ(0, nearlyEqual(1.002, 1, 0.1));
    EXPECT_EQ(1, nearlyEqual(5e-11, 0, 0.1));
    EXPECT_EQ(0, nearlyEqual(2e-10, 0, 0.1));
    EXPECT_EQ(4, maxInt(4, -2));
}

TEST(NumericRoutines, SafePow) {
    // A base of 0 is refused even for the exponent 2, where the power itself would be defined. The
    // upper limit is checked before the calculation through exponent * log10(base): 300 * 1
    // reaches 300 and fails, 299.9 passes.
    EXPECT_EQ("ERROR IN c\nbase <= 0 pow domain error\nbase=0.000000e+00 exponent=2.000000e+00\n",
              errorOf([] { safePow("c", nullptr, 0, 2); }));
    EXPECT_EQ("ERROR IN c\nexponent*log10b >= 300 pow domain error\nbase=1.000000e+01 exponent=3.000000e+02\n",
              errorOf([] { safePow("c", nullptr, 10, 300); }));
    EXPECT_NEAR(7.943282347242e299, safePow("c", nullptr, 10, 299.9), 1e288);
    EXPECT_NEAR(8.0, safePow("c", nullptr, 2, 3), 1e-12);
}

TEST(NumericRoutines, StepCount) {
    struct Case { std::vector<int> values; std::int64_t steps; };
    // The count is not the least common multiple: 4 and 6 give 24, not 12. A value that divides
    // another one adds nothing, so { 2, 4, 3 } gives 4 * 3 = 12 and { 6, 2, 3 } gives 6. A single
    // 0 makes the result 0.
    const Case cases[] = {
        { { 2, 4, 3 }, 12 }, { { 4, 6 }, 24 }, { { 6, 2, 3 }, 6 }, { { 3 }, 3 }, { { 1, 1 }, 1 },
        { { 5, 0, 3 }, 0 },
        // beyond 32 bits: counted exactly, then saturated
        { { 100003, 100019, 100043 }, 1000650100302451LL },
        { { 2147483647, 2147483629, 2147483587, 2147483579 }, std::numeric_limits<std::int64_t>::max() },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.steps, stepCount(c.values));
}

TEST(NumericRoutines, SortPairs) {
    std::vector<double> x{ 3, 1, 3, 2 }, y{ 30, 10, 31, 20 };
    // With 12 the later pair of equal x values is removed, here (3, 31). With 0 all pairs stay and
    // equal ones keep their order, 30 before 31. The inputs are set again in between because the
    // sort works in place.
    sortPairs(12, x, y);
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), x);
    EXPECT_EQ((std::vector<double>{ 10, 20, 30 }), y);
    x = { 3, 1, 3, 2 };
    y = { 30, 10, 31, 20 };
    sortPairs(0, x, y);
    EXPECT_EQ((std::vector<double>{ 1, 2, 3, 3 }), x);
    EXPECT_EQ((std::vector<double>{ 10, 20, 30, 31 }), y);
    EXPECT_EQ((std::vector<int>{ -1, 2, 5 }), sortInts({ 5, -1, 2 }));
}

// --- print formats ----------------------------------------------------------

class PrintFormats : public ConverterTest {
protected:
    std::ostringstream out;
};

TEST_F(PrintFormats, Message) {
    // The result is the number of characters written, as with printf; without a stream nothing is
    // written and it is 0.
    const int n = fprintMessage(&out, "a %s b %d c %6.2f\n", "x", 3, 2.5);
    EXPECT_EQ("a x b 3 c   2.50\n", out.str());
    EXPECT_EQ(static_cast<int>(out.str().size()), n);
    EXPECT_EQ(0, fprintMessage(nullptr, "%d", 1));
    out.str("");
    // 1.25 is exact in binary and lies halfway between 1.2 and 1.3, so the usual rounding to the
    // even digit gives 1.2.
    fprintMessage(&out, "%ld hello %5.1lf|%c|%x", 7L, 1.25, 'q', 255);
    EXPECT_EQ("7 hello   1.2|q|ff", out.str());
    // Formats are checked against the arguments that were passed, and each kind of mismatch has
    // its own text: a lone percent sign, a text given for %d, an argument that is missing, and a
    // format item too long for its buffer.
    EXPECT_EQ("ArgType(): Unknown format:\n%\n", errorOf([&] { fprintMessage(&out, "100 %", 1); }));
    EXPECT_EQ("ArgType(): Argument does not fit:\nx %d\n", errorOf([&] { fprintMessage(&out, "x %d", "text"); }));
    EXPECT_EQ("ArgType(): Missing argument:\n%s\n", errorOf([&] { fprintMessage(&out, "%s"); }));
    EXPECT_EQ("ArgType(): Subscript out of range:\n(i>=NAMESIZE)\n",
              errorOf([&] { fprintMessage(&out, ("%" + std::string(600, '5')).c_str(), 1); }));
}

TEST_F(PrintFormats, ValueLines) {
    PARAMETER p;
    // The value is given in the base unit and printed in the display unit: 0.05 m becomes 50 mm.
    // Without a display unit the base unit is used, and a number as small as 0.0004 changes to
    // exponent form.
    setParameter(p, "L", 0.05, "m", "mm");
    fprintpa(&out, "LBL", &p);
    setParameter(p, "L", 0.0004, "m", nullptr);
    fprintpa(&out, "LBL", &p);
    setParameter(p, "F", 0.5, "/", nullptr);
    fprintpa(&out, "LBL", &p);
    // Printing a dimensionless value changes the record: its unit "/" is replaced by "-", as the
    // check of p.unit shows. The second write makes sure that a record already changed gives the
    // same line.
    fprintpa(&out, "LBL", &p);     // a second write of the same record
    fprintpa(&out, "LBL", nullptr);
    EXPECT_EQ("LBL  50.000000 mm\n"
              "LBL 4.000000e-04 m\n"
              "LBL   0.500000 -\n"
              "LBL   0.500000 -\n"
              "LBL not specified\n", out.str());
    EXPECT_EQ("-", p.unit);

    out.str("");
    PARAMETER d;
    setParameter(d, "T", 86400, "s", "d");
    // Behind the value stands the value divided by the count, in a unit that suits its size: 86400
    // s / 24 is 1 h, and divided by 48 it is 30 min. With true the first number is printed as 0
    // while the interval stays. A year (a) is 365 days, 31536000 s.
    fprintint(&out, "LBL", d, 24, false);
    fprintint(&out, "LBL", d, 48, false);
    fprintint(&out, "LBL", d, 24, true);
    setParameter(d, "T", 2 * 31536000.0, "s", "a");
    fprintint(&out, "LBL", d, 1, false);
    EXPECT_EQ("LBL   1.000000 d      1.00 h\n"
              "LBL   1.000000 d     30.00 min\n"
              "LBL   0.000000 d      1.00 h\n"
              "LBL   2.000000 a      2.00 a\n", out.str());

    // lists and vectors switch to exponents above 10000, parameters above 100000
    out.str("");
    ListPtr<double> list = makeList<double>("vals");
    list->SI_Unit = "m";
    list->Unit = "m";
    for (double v : { 0.0, 50000.0, 2.5 })
        makeNode("t", nullptr, list.get(), 0, std::make_shared<double>(v));
    fprintll(&out, "LL", list.get());
    const double vals[] = { 0.002, 30 };
    // The switch to exponents is decided after the conversion: 30 m are 30000 mm and so exceed
    // 10000. The 0.0 in the list is printed in plain form, although other very small numbers get
    // an exponent.
    VectorPtr v = makeVector("t", nullptr, "vv", 0, 2, vals, "m");
    v->Unit = "mm";
    fprintvv(&out, "VV", v.get());
    setParameter(p, "B", 50000, "m", nullptr);
    fprintpa(&out, "PA", &p);
    EXPECT_EQ("LL   0.000000 5.000000e+04   2.500000 m\n"
              "VV   2.000000 3.000000e+04 mm\n"
              "PA 50000.000000 m\n", out.str());
}

// --- calendar ---------------------------------------------------------------

class Calendar : public ConverterTest {
protected:
    // Wraps the entry in a line with the English keyword and returns the seconds since the start
    // of year 0, filling the record as well. The language is taken from the library at each call,
    // so a test can change it between two calls. Mode 7 turns a missing entry into an error.
    double dateOf(const std::string & entry, DateRecord & date) {
        projconv::FilePtr f = textFile("Start= " + entry + "\n");
        return readDateEntry("c", nullptr, 7, *f, 3, library().language, Keys{ "Start", "Beginn", "Debut" }, date);
    }
};

TEST_F(Calendar, DateEntries) {
    DateRecord d;
    EXPECT_EQ(63109895400.0, dateOf("15.March 2001 14.30", d));
    // The same number built from its parts: 2001 years of 365 days, 59 days for January and
    // February (5097600 s), 14 full days, since the 15th has just begun, and the time of day.
    EXPECT_EQ(2001.0 * 31536000 + 5097600 + 14 * 86400 + 14 * 3600 + 30 * 60, dateOf("15.March 2001 14.30", d));
    EXPECT_EQ(63072000000.0, dateOf("1.January 2000 0.00", d));
    // The time is written as hours.minutes and not as a decimal fraction: 12.05 is five past
    // twelve. By the same rule 12.5 means 12.50, fifty minutes past, which the conversion with
    // task 8 confirms.
    EXPECT_EQ(12 * 3600 + 5 * 60, dateOf("1.January 0 12.05", d));
    EXPECT_DOUBLE_EQ(12.05, d.hhmm);
    dateOf("1.January 0 12.5", d);
    EXPECT_DOUBLE_EQ(12.5, d.hhmm);
    EXPECT_EQ(12 * 3600 + 50 * 60, TimeTrans(nullptr, 8, 3, 0, 0, d));
    // no leap years
    EXPECT_EQ(59 * 86400.0, dateOf("1.March 0 0.00", d));
    // 24.00 is accepted as the end of a day: 120 days up to 1 May plus one full day gives the same
    // second as 2 May 0.00.
    EXPECT_EQ(63072000000.0 + 86400 * 120 + 86400, dateOf("1.May 2000 24.00", d));

    // a German month name, written in the current language
    library().language = 2;
    dateOf("3.M\xE4rz 2000 0.00", d);
    EXPECT_EQ("mars", d.month);
}

TEST_F(Calendar, RejectedDates) {
    DateRecord d;
    EXPECT_EQ("ERROR IN c\nDay must be within 1 .. 31 Date = 32.May 2000 0.000000\n General error\nDay=32\n",
              errorOf([&] { dateOf("32.May 2000 0.00", d); }));
    // 24.00 is the last time allowed, so 24.30 is refused. The message prints the time with six
    // decimals, as 24.300000.
    EXPECT_EQ("ERROR IN c\nTime of day must be within 0.00 .. 24.00 Date = 1.May 2000 24.300000\n General error\n"
              "Time of day=24.300000\n", errorOf([&] { dateOf("1.May 2000 24.30", d); }));
    // The month must match as a whole word; "Mai2" starts with a valid name and is still refused.
    EXPECT_EQ("ERROR IN c\nGeneral error\nMonth=Mai2\n", errorOf([&] { dateOf("1.Mai2 2000 1.00", d); }));
    EXPECT_EQ("ERROR IN c\nYear must be >= 0 Date = 1.May -1 0.000000\n General error\nYear=-1\n",
              errorOf([&] { dateOf("1.May -1 0.00", d); }));
}

TEST_F(Calendar, SecondsToDate) {
    DateRecord d;
    // One second before the year's 31536000 s are complete, the date is 31 December, 23:59:59. The
    // minutes are rounded, so hhmm shows 23.60 while the day stays the same.
    TimeTrans(nullptr, 1, 3, 0, 31535999, d);
    EXPECT_EQ(31, d.day);
    EXPECT_EQ("December", d.month);
    EXPECT_DOUBLE_EQ(23.60, d.hhmm);
    // This is the reverse of the first case in DateEntries, with the same number of seconds; the
    // language passed here, 1, sets the month's name.
    TimeTrans(nullptr, 1, 3, 1, 63109895400.0, d);
    EXPECT_EQ(15, d.day);
    EXPECT_EQ("M\xE4rz", d.month);
    EXPECT_EQ(2001, d.year);
    EXPECT_DOUBLE_EQ(14.30, d.hhmm);
    EXPECT_EQ("ERROR IN lib_time::TimeTrans()\nGeneral error\nTask=9\n",
              errorOf([&] { TimeTrans(nullptr, 9, 3, 0, 0, d); }));
}

TEST(CurrentTime, FromTheSettableClock) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The clock is replaced by a fixed second, and the zone is set to UTC beforehand, since the
    // text shows local time and would otherwise depend on the machine.
    setClock([] { return static_cast<std::time_t>(1000000000); });
    const std::string t = formatCurrentTime();
    // The normal clock is restored before the comparison, so that the last line runs on the real
    // time. Its text changes from run to run, but the length stays 24 characters, without a
    // newline at the end.
    setClock(nullptr);
    EXPECT_EQ("Sun Sep  9 01:46:40 2001", t);
    EXPECT_EQ(24u, formatCurrentTime().size());
}
