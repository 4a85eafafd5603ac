// Pollutant database file, VOC records and the library prepared for a
// calculation.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "substances/PollutantLibrary.h"
#include "substances/PollutantTableReader.h"

#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace POLLUTANT_LIB;

namespace {

// The fields of an entry are found by line position: name behind the keyword, alternative names,
// formula, molar mass, liquid density, then an x row and a y row for rhosat and the same for Dair.
// Tests search this text for "ENTITY", "Toluene" and "C7H8", so those words must stay.
const std::string VOC_TABLE =
    "TABLE VOC_DATA\n"
    "ENTITY Toluene\n"
    "methylbenzene\n"
    "C7H8\n"
    "0.09214 kg/mol\n"
    "867\n"
    "263.15 283.15 313.15\n"
    "0.05 0.075 0.3\n"
    "293.15\n"
    "8.2e-6\n";

// Here the lines hold VOC name, material name, muFactor and partCoeff. The VOC name has to equal
// the one in VOC_TABLE, or init finds no data for the pair.
const std::string MATERIAL_TABLE =
    "TABLE VOC_MATERIAL_DATA\n"
    "ENTITY 1\n"
    "Toluene\n"
    "Gypsum Board\n"
    "1.5\n"
    "3.2\n";

// Must stay below the two tables: strings at namespace scope are constructed in the order of their
// definition within a file.
const std::string SAMPLE = "# sample database\n" + VOC_TABLE + MATERIAL_TABLE;

/*! A database file in a temporary folder. */
struct DatabaseFile {
    explicit DatabaseFile(const std::string & content) : path(folder.write("test.vdb", content)) {}
    // Declared before path because members are initialised in declaration order, and the
    // constructor calls folder.write to get the path.
    test_support::TempFolder folder{"morvena_voc"};
    std::string path;
};

/*! The text of the std::runtime_error that \a f throws. */
template <typename F>
std::string runtimeError(F f) {
    // Other exception types are not caught here, so they reach the test framework and fail the
    // test.
    try {
        f();
    }
    catch (const std::runtime_error & ex) {
        return ex.what();
    }
    // Matches none of the expected messages, so a call that does not throw fails the comparison
    // with a readable text.
    return "<no exception>";
}

/*! A library that read \a content; the test fails when reading fails. */
void readOrFail(PollutantLibrary & lib, const std::string & content) {
    DatabaseFile f(content);
    std::string err;
    // ASSERT_TRUE leaves only this helper, not the test that called it. A test that indexes
    // records afterwards needs its own size check.
    ASSERT_TRUE(lib.readDatabase(f.path, err)) << err << "\nreading:\n" << content;
    EXPECT_EQ("", err);
}

} // namespace


// --- database file ---------------------------------------------------------------

TEST(PollutantDatabase, sampleFile) {
    PollutantLibrary lib;
    readOrFail(lib, SAMPLE);
    ASSERT_EQ(1u, lib.m_vocData.size());
    const VocData & v = lib.m_vocData[0];
    EXPECT_EQ("Toluene", v.name);
    EXPECT_EQ("methylbenzene", v.alternativeNames);
    EXPECT_EQ("C7H8", v.formula);
    EXPECT_DOUBLE_EQ(0.09214, v.molarMass);
    EXPECT_DOUBLE_EQ(867, v.liquidDensity);
    ASSERT_EQ(1u, lib.m_vocMaterialData.size());
    const VocMaterialData & m = lib.m_vocMaterialData[0];
    EXPECT_EQ("Toluene", m.vocName);
    EXPECT_EQ("Gypsum Board", m.materialName);
    EXPECT_DOUBLE_EQ(1.5, m.muFactor);
    EXPECT_DOUBLE_EQ(3.2, m.partCoeff);
    // The set holds material names in lower case, while the record above keeps the spelling of the
    // file.
    EXPECT_EQ(std::set<std::string>{"gypsum board"}, lib.m_referencedMaterials);

    // "undefined" with blanks around it is no formula; CR LF line ends
    std::string undefinedFormula = SAMPLE;
    // Replaces exactly the four characters of "C7H8", so the line structure of the entry stays
    // intact.
    undefinedFormula.replace(SAMPLE.find("C7H8"), 4, " undefined \t");
    std::string crlf;
    for (char c : undefinedFormula)
        crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
    // The byte order mark stands directly before the '#' of the first line. It has to be removed
    // before that line is examined, since outside a table only a '#' in the first column starts a
    // comment with text. Reading into the filled library also shows that records are replaced, not
    // added.
    readOrFail(lib, "\xEF\xBB\xBF" + crlf);
    ASSERT_EQ(1u, lib.m_vocData.size());
    EXPECT_EQ("", lib.m_vocData[0].formula);
    EXPECT_EQ("methylbenzene", lib.m_vocData[0].alternativeNames);
    EXPECT_EQ("Gypsum Board", lib.m_vocMaterialData[0].materialName);

    // nothing but comments and blank lines: an empty library
    readOrFail(lib, "# only\n\n  # \t#\n");
    // The library was filled by the read before, so a file without tables must also drop the old
    // records. The third line is indented but holds only blanks and '#'; an indented comment with
    // words is refused, see errorTexts.
    EXPECT_TRUE(lib.m_vocData.empty());
    EXPECT_TRUE(lib.m_referencedMaterials.empty());
}

TEST(PollutantDatabase, tablesInFileOrder) {
    PollutantLibrary lib;
    // a second VOC_DATA table replaces the first one's records
    std::string second = VOC_TABLE;
    // The first "Toluene" is the name behind ENTITY, so only the name differs between the two
    // tables.
    second.replace(second.find("Toluene"), 7, "Xylene");
    readOrFail(lib, VOC_TABLE + MATERIAL_TABLE + second);
    ASSERT_EQ(1u, lib.m_vocData.size());
    EXPECT_EQ("Xylene", lib.m_vocData[0].name);
    // an empty table of the same kind leaves no records
    readOrFail(lib, VOC_TABLE + "TABLE VOC_DATA\n");
    EXPECT_TRUE(lib.m_vocData.empty());

    // unknown ids, also the empty id of a header that ends with the keyword
    // (or with it and one character), are skipped with a note on stderr
    const char * const headers[] = { "TABLE FOO\n", "xTABLE\n", "TABLE \n", "TABLE" };
    // "xTABLE" counts as a header although the keyword is not at the start of the line. The last
    // header has no line end either, so cutting out the id must cope with text that stops right
    // behind the keyword.
    for (const char * header : headers) {
        SCOPED_TRACE(header);
        // Only one stderr capture can be active at a time, so each pass has to fetch its text
        // before the next begins. A failing readOrFail does not break this, because its assertion
        // returns from the helper only.
        testing::internal::CaptureStderr();
        readOrFail(lib, SAMPLE + header);
        const std::string note = testing::internal::GetCapturedStderr();
        const std::string id = std::string(header) == "TABLE FOO\n" ? "FOO" : "";
        EXPECT_EQ("Unknown table id '" + id + "'! Ignoring table...\n", note);
        // The odd header comes after SAMPLE, so ignoring it must leave the records read before it.
        EXPECT_EQ(1u, lib.m_vocData.size());
    }
}

TEST(PollutantDatabase, errorTexts) {
    struct Case {
        const char * name;
        std::string content;
        std::string error;
    };
    // The unit stands before the number in the molar mass line, which makes this the first field
    // that cannot be read.
    std::string badEntry = "ENTITY Toluene\nmethylbenzene\nC7H8\nkg/mol 0.09214\n867\n263.15 283.15 313.15\n"
                           "0.05 0.075 0.3\n293.15\n8.2e-6\n";
    // The last text is nested: VocData::read reports the field and quotes the entry, then
    // read_table adds the table name and quotes the entry again. badEntry ends with a line feed
    // and each message adds another, hence the blank lines in the result.
    const Case cases[] = {
        { "stray line", "foo\n" + SAMPLE,
          "[PollutantLibrary::readDatabase]  Expected table keyword 'TABLE', got line 'foo'!\n" },
        { "indented comment outside a table", " # remark\n" + SAMPLE,
          "[PollutantLibrary::readDatabase]  Expected table keyword 'TABLE', got line ' # remark'!\n" },
        { "table without entry keyword", "TABLE VOC_MATERIAL_DATA\nToluene\n",
          "[POLLUTANT_LIB::read_table]  Error in data base table: 'VOC_MATERIAL_DATA', missing keyword 'ENTITY'.\n" },
        { "unreadable entry", "TABLE VOC_DATA\n" + badEntry,
          "[VocData::read]  Error reading molar mass in VOC entry: \n  " + badEntry + "\n"
          "\n[POLLUTANT_LIB::read_table]  Error reading entry from in data base table: 'VOC_DATA'. Entry was:\n"
          + badEntry + "\n" },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        PollutantLibrary lib;
        DatabaseFile f(c.content);
        // The old text must be gone afterwards: a failing read replaces the message instead of
        // appending to it.
        std::string err = "old";
        EXPECT_FALSE(lib.readDatabase(f.path, err));
        EXPECT_EQ(c.error, err);
        EXPECT_TRUE(lib.m_referencedMaterials.empty());
    }

    // tables read before a failing one stay; no material is referenced then
    PollutantLibrary lib;
    DatabaseFile f(SAMPLE + "TABLE VOC_DATA\nnoentry\n");
    std::string err;
    EXPECT_FALSE(lib.readDatabase(f.path, err));
    // The third table has no ENTITY line, so its split fails before the list is touched and the
    // Toluene record of the first table is still there.
    EXPECT_EQ(1u, lib.m_vocData.size());
    EXPECT_EQ(1u, lib.m_vocMaterialData.size());
    EXPECT_TRUE(lib.m_referencedMaterials.empty());
}

TEST(PollutantDatabase, missingFileKeepsContent) {
    PollutantLibrary lib;
    readOrFail(lib, SAMPLE);
    test_support::TempFolder tmp("morvena_voc");
    // The second path is the folder itself. It exists but is no readable file, and must give the
    // same message as a missing one.
    for (const std::string & path : { tmp.file("none.vdb"), tmp.str() }) {
        std::string err;
        EXPECT_FALSE(lib.readDatabase(path, err));
        EXPECT_EQ("[PollutantLibrary::readDatabase]  Couldn't open database '" + path + "'!", err);
        // A file that cannot be opened is noticed before anything is cleared, so the records and
        // the referenced materials of the earlier read survive.
        EXPECT_EQ(1u, lib.m_vocData.size());
        EXPECT_EQ(1u, lib.m_referencedMaterials.size());
    }
}

TEST(PollutantDatabase, entrySplitting) {
    std::vector<std::string> entries;
    // comment lines are dropped, empty lines and "ENTITY" inside words count
    ASSERT_TRUE(explode_entities("ENTITY a\n#x\n\n1\nfooENTITYbar\n2", entries, "ENTITY"));
    ASSERT_EQ(2u, entries.size());
    // An entry runs from a line containing the keyword up to the next such line. The "#x" line is
    // gone, the empty line is kept.
    EXPECT_EQ("ENTITY a\n\n1\n", entries[0]);
    // The last input line has no line feed; the split adds one.
    EXPECT_EQ("fooENTITYbar\n2\n", entries[1]);
    // Empty text is a success with no entries, and the two entries of the call before are removed.
    EXPECT_TRUE(explode_entities("", entries, "ENTITY"));
    EXPECT_TRUE(entries.empty());
    // Even an empty line before the first keyword line makes the split fail.
    EXPECT_FALSE(explode_entities("\nENTITY a\n", entries, "ENTITY"));

    // a failing split keeps the records of the list
    std::vector<VocMaterialData> records(2);
    std::string err = "old";
    EXPECT_FALSE(read_table("x\n", records, "T", err));
    EXPECT_EQ("[POLLUTANT_LIB::read_table]  Error in data base table: 'T', missing keyword 'ENTITY'.\n", err);
    EXPECT_EQ(2u, records.size());
    // an extra empty line shifts the fields of its entry
    err.clear();
    // The empty line is taken as the VOC name and "Toluene" as the material, so "Gypsum" lands in
    // the place of muFactor and is no number.
    EXPECT_FALSE(read_table("ENTITY 1\n\nToluene\nGypsum\n1.5\n3.2\n", records, "T", err));
    // Here the split succeeded, so the two old records are already gone when the entry fails,
    // unlike in the missing keyword case above.
    EXPECT_EQ(0u, records.size());
    EXPECT_EQ(0u, err.find("[VocMatData::read]  Error reading diffusion resistance correction factor"));
}


// --- records ---------------------------------------------------------------------

TEST(VocRecords, vocDataFields) {
    // The rows that follow the liquid density, shared by the cases that fail earlier or not at
    // all.
    const std::string tables = "263.15 283.15\n0.05 0.075\n293.15\n8.2e-6\n";
    struct Case {
        const char * name;
        std::string entry;
        std::string errorStart;     // empty: reads
    };
    // The error names the first field that fails. A molar mass without a unit is accepted: "1"
    // passes in the later cases, which get as far as the density or the tables. In "no diffusion
    // table" the single point 3/4 is a valid rhosat table, so the error concerns the next one.
    const Case cases[] = {
        { "keyword alone", "ENTITY\na\nb\n1\n2\n" + tables, "[VocData::read]  Undefined or invalid VOC entry: \n  " },
        { "extra words", "ENTITY Toluene x y\na\nb\n0.09 kg/mol\n-5\n" + tables, "" },
        { "unit first", "ENTITY T\na\nb\nkg 0.09\n2\n" + tables, "[VocData::read]  Error reading molar mass in VOC entry: \n  " },
        { "no density", "ENTITY T\na\nb\n1\n\n" + tables, "[VocData::read]  Error reading liquid density in VOC entry: \n  " },
        { "counts differ", "ENTITY T\na\nb\n1\n2\n1 2 3\n4 5\n293.15\n8.2e-6\n",
          "Number of x [3] and y [2] values differs!\n[VocData::read]  Error reading saturation density rhosat(T) of VOC entry: \n  " },
        { "decreasing x", "ENTITY T\na\nb\n1\n2\n3 2\n4 5\n293.15\n8.2e-6\n",
          "X values are not strictly monotonic increasing (at position/index 0).\n"
          "[VocData::read]  Error reading saturation density rhosat(T) of VOC entry: \n  " },
        { "no diffusion table", "ENTITY T\na\nb\n1\n2\n3\n4\n",
          "Missing data to read!\n[VocData::read]  Error reading diffusion coefficient Dair(T) of VOC entry: \n  " },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        VocData d;
        std::string err;
        // An empty errorStart stands for success, so this one comparison covers both outcomes.
        EXPECT_EQ(c.errorStart.empty(), d.read(c.entry, err));
        if (c.errorStart.empty()) {
            EXPECT_EQ("", err);
        }
        else {
            // Where a table is at fault, its detail text comes before the message of
            // VocData::read, and the entry is quoted at the end.
            EXPECT_EQ(c.errorStart + c.entry + "\n", err);
        }
    }

    VocData d;
    std::string err;
    ASSERT_TRUE(d.read("ENTITY Toluene x y\nundefined \nUndefined\n0.09 kg/mol\n-5\n" + tables, err));
    // Only the first word behind ENTITY becomes the name.
    EXPECT_EQ("Toluene", d.name);
    EXPECT_EQ("", d.alternativeNames);
    // The word is compared with its case: "undefined" gives an empty field, "Undefined" is kept as
    // text.
    EXPECT_EQ("Undefined", d.formula);
    EXPECT_DOUBLE_EQ(0.09, d.molarMass);
    EXPECT_DOUBLE_EQ(-5, d.liquidDensity);
    // tables: interpolated inside, constant outside, one point constant
    EXPECT_DOUBLE_EQ(0.0625, d.rhosat(273.15));
    EXPECT_DOUBLE_EQ(0.05, d.rhosat(200));
    EXPECT_DOUBLE_EQ(0.075, d.rhosat(400));
    EXPECT_DOUBLE_EQ(8.2e-6, d.Dair(250));
    EXPECT_DOUBLE_EQ(8.2e-6, d.Dair(350));

    d.clear();
    // clear() sets exactly this value rather than 0. It also empties both tables, so the calls
    // below throw instead of returning a number.
    EXPECT_EQ(-1e-100, d.molarMass);
    EXPECT_EQ("[VocData::rhosat]  Missing saturation density spline data!", runtimeError([&] { d.rhosat(300); }));
    EXPECT_EQ("[VocData::Dair]  Missing diffusion coefficient spline data!", runtimeError([&] { d.Dair(300); }));
}

TEST(VocRecords, vocMaterialDataFields) {
    VocMaterialData m;
    std::string err;
    // Unlike a VOC entry, this one may have the keyword alone on its line. Blanks, tabs and CR
    // around a name are removed while inner blanks stay, and "1e-1x" reads as 0.1 with the rest
    // ignored. The value -2 is accepted as well, because ranges are checked in the strict init and
    // not while reading.
    ASSERT_TRUE(m.read("ENTITY\n\tToluene Oil \r\n gypsum BOARD \n1e-1x\n-2\n", err));
    EXPECT_EQ("Toluene Oil", m.vocName);
    EXPECT_EQ("gypsum BOARD", m.materialName);
    EXPECT_DOUBLE_EQ(0.1, m.muFactor);
    EXPECT_DOUBLE_EQ(-2, m.partCoeff);

    const std::string shortEntry = "ENTITY\nToluene\nGypsum\n1.5\n";
    // The argument resets err and passes it on by reference, so the text below is compared without
    // leftovers.
    EXPECT_FALSE(m.read(shortEntry, err = ""));
    EXPECT_EQ("[VocMatData::read]  Error reading partition coefficient in VOC-Material-Data entry: \n  "
              + shortEntry + "\n", err);
}


// --- library for a calculation ------------------------------------------------------

class PollutantLibraryInit : public testing::Test {
protected:
    // Runs before each test, so every test starts with a new library holding SAMPLE and no
    // prepared pair.
    void SetUp() override { readOrFail(lib, SAMPLE); }
    PollutantLibrary lib;
    std::string err;
};

TEST_F(PollutantLibraryInit, valuesOfThePreparedPair) {
    // The two number lists hold one value per material: mu and open porosity. Material names are
    // matched without regard to case.
    ASSERT_TRUE(lib.init({"Toluene"}, {"GYPSUM BOARD"}, {10}, {0.4}, err)) << err;
    EXPECT_DOUBLE_EQ(0.075, lib.rhoSat(0, 283.15));
    EXPECT_DOUBLE_EQ(0.05, lib.rhoSat(0, 250));
    EXPECT_DOUBLE_EQ(0.3, lib.rhoSat(0, 400));
    // Gas constant divided by molar mass: 8.314472 / 0.09214 = 90.23738.
    const double Rv = 8.314472 / 0.09214;
    EXPECT_NEAR(90.23738, lib.Rv(0), 1e-5);
    EXPECT_DOUBLE_EQ(3.2, lib.partC(0, 0));
    EXPECT_DOUBLE_EQ(1.5, lib.muFactor(0, 0));
    // Dair / (mu * muFactor * Rv * T) = 8.2e-6 / (10 * 1.5 * 90.23738 * 293.15) = 2.06655e-11. The
    // last argument takes 0.1 of the porosity 0.4, which leaves the factor 0.3 / 0.4 = 0.75 and so
    // 1.54991e-11.
    EXPECT_NEAR(1.54991e-11, lib.logKVOC(0, 0, 293.15, 0.1), 1e-16);
    EXPECT_DOUBLE_EQ(8.2e-6 / (10 * 1.5 * Rv * 293.15) * 0.3 / 0.4, lib.logKVOC(0, 0, 293.15, 0.1));
    EXPECT_DOUBLE_EQ(8.2e-6 / (10 * 1.5 * Rv * 293.15), lib.logKVOC(0, 0, 293.15, 0));
    // With the last argument equal to the porosity no open pore space is left, and the result is
    // exactly 0.
    EXPECT_EQ(0, lib.logKVOC(0, 0, 293.15, 0.4));

    // names given twice get indices of their own with the same record
    ASSERT_TRUE(lib.init({"Toluene", "Toluene"}, {"gypsum board", "Gypsum Board"}, {10, 5}, {0.4, 0.2}, err));
    EXPECT_EQ(lib.m_vocRefs[0], lib.m_vocRefs[1]);
    EXPECT_EQ(lib.m_vocMaterialMatrix.at(1, 0), lib.m_vocMaterialMatrix.at(0, 1));
    // The second material has mu 5 instead of 10, which doubles the result. The different
    // porosities do not matter, because their factor is 1 when the last argument is 0.
    EXPECT_DOUBLE_EQ(2 * lib.logKVOC(0, 0, 293.15, 0), lib.logKVOC(1, 1, 293.15, 0));
}

TEST_F(PollutantLibraryInit, refusedNames) {
    // VOC names must match in case, unlike material names.
    EXPECT_FALSE(lib.init({"toluene"}, {"Gypsum Board"}, {10}, {0.4}, err));
    EXPECT_EQ("[PollutantLibrary::init]  VOCData 'toluene' not in database!", err);
    // The form without material values tolerates missing pairs, but not a material that no record
    // refers to.
    EXPECT_FALSE(lib.init({"Toluene"}, {"Brick"}, false, err));
    EXPECT_EQ("[PollutantLibrary::init]  Material 'Brick' unknown/not referenced in database!", err);
    // Empty lists are refused before names are looked up, otherwise "Brick" would be reported.
    EXPECT_FALSE(lib.init({}, {"Brick"}, false, err));
    EXPECT_EQ("[PollutantLibrary::init]  Invalid input (vector is empty)!", err);
    // Three names and three porosities against two mu values; the size check comes before the
    // unknown name "x".
    EXPECT_FALSE(lib.init({"Toluene"}, {"Gypsum Board", "Gypsum Board", "x"}, {10, 5}, {0.4, 0.3, 0.2}, err));
    EXPECT_EQ("[PollutantLibrary::init]  Invalid input, different sizes of material related vectors!", err);
    // The mu values are stored before the sizes are compared, so they remain after the refusal.
    EXPECT_EQ((std::vector<double>{10, 5}), lib.m_mu);

    PollutantLibrary empty;
    // Both names are unknown here, and the VOC is looked up first.
    EXPECT_FALSE(empty.init({"Toluene"}, {"Gypsum Board"}, {10}, {0.4}, err));
    EXPECT_EQ("[PollutantLibrary::init]  VOCData 'Toluene' not in database!", err);
}

TEST_F(PollutantLibraryInit, accessorBounds) {
    ASSERT_TRUE(lib.init({"Toluene"}, {"Gypsum Board"}, {10}, {0.4}, err)) << err;
    EXPECT_EQ("[PollutantLibrary::partC]  Material index out of bounds", runtimeError([&] { lib.partC(0, 1); }));
    // Both indices are out of range; the VOC index is checked first and therefore reported.
    EXPECT_EQ("[PollutantLibrary::partC]  VOC index out of bounds", runtimeError([&] { lib.partC(1, 5); }));
    EXPECT_EQ("[PollutantLibrary::muFactor]  Material index out of bounds", runtimeError([&] { lib.muFactor(0, 1); }));
    EXPECT_EQ("[PollutantLibrary::muFactor]  VOC index out of bounds", runtimeError([&] { lib.muFactor(1, 0); }));
    EXPECT_EQ("[PollutantLibrary::Rv]  Index out of bounds", runtimeError([&] { lib.Rv(1); }));
    EXPECT_EQ("[PollutantLibrary::rhoSat]  Index out of bounds", runtimeError([&] { lib.rhoSat(1, 293.15); }));
    EXPECT_EQ("[PollutantLibrary::logKVOC]  VOC index out of bounds",
              runtimeError([&] { lib.logKVOC(1, 0, 293.15, 0); }));
    EXPECT_EQ("[PollutantLibrary::logKVOC]  Material index out of bounds",
              runtimeError([&] { lib.logKVOC(0, 1, 293.15, 0); }));
}

TEST_F(PollutantLibraryInit, pairsWithoutDataAfterANonStrictInit) {
    // a second VOC with data in another material only
    const std::string toluene = VOC_TABLE.substr(VOC_TABLE.find("ENTITY"));
    std::string xylene = toluene;
    // Position 7 is right behind "ENTITY ", and "Toluene" is 7 characters long.
    xylene.replace(7, 7, "Xylene");
    readOrFail(lib, "TABLE VOC_DATA\n" + toluene + xylene +
               "TABLE VOC_MATERIAL_DATA\nENTITY 1\nToluene\nGypsum Board\n1.5\n3.2\n"
               "ENTITY 2\nXylene\nConcrete\n2\n4\nENTITY 3\nToluene\nConcrete\n1\n1\n");
    // The material table has three of the four possible pairs; Xylene with Gypsum Board is the
    // missing one.
    ASSERT_EQ(2u, lib.m_vocData.size());

    // The strict form needs data for every pair. It fails after storing mu and porosity, and the
    // logKVOC checks further down rely on these leftovers.
    EXPECT_FALSE(lib.init({"Toluene", "Xylene"}, {"Gypsum Board"}, {10}, {0.4}, err));
    EXPECT_EQ("[PollutantLibrary::init]  Data missing in DB for combination of VOC 'Xylene' and material 'Gypsum Board'!",
              err);

    ASSERT_TRUE(lib.init({"Toluene", "Xylene"}, {"Gypsum Board", "Concrete"}, false, err)) << err;
    // The first index is the VOC, the second the material. The loose init leaves a null pointer
    // where no record exists.
    EXPECT_EQ(nullptr, lib.m_vocMaterialMatrix.at(1, 0));
    EXPECT_DOUBLE_EQ(4, lib.partC(1, 1));
    // an empty cell is reported, not read through a null pointer
    EXPECT_EQ("[PollutantLibrary::partC]  No VOC-material data for VOC 'Xylene' and material 'Gypsum Board'",
              runtimeError([&] { lib.partC(1, 0); }));
    EXPECT_EQ("[PollutantLibrary::muFactor]  No VOC-material data for VOC 'Xylene' and material 'Gypsum Board'",
              runtimeError([&] { lib.muFactor(1, 0); }));
    EXPECT_EQ("[PollutantLibrary::logKVOC]  No VOC-material data for VOC 'Xylene' and material 'Gypsum Board'",
              runtimeError([&] { lib.logKVOC(1, 0, 293.15, 0); }));
    // the material values of the failed strict init cover the first material only
    EXPECT_GT(lib.logKVOC(0, 0, 293.15, 0), 0);
    // Toluene and Concrete have a record, so the cell is filled, but there is no porosity at index
    // 1.
    EXPECT_EQ("[PollutantLibrary::logKVOC]  Opor-vector not initialized",
              runtimeError([&] { lib.logKVOC(0, 1, 293.15, 0); }));

    // material values for fewer materials than the matrix has rows are not
    // read beyond their end
    ASSERT_TRUE(lib.init({"Toluene"}, {"Gypsum Board"}, {10}, {0.4}, err)) << err;
    // This form takes no material values and leaves the single mu and porosity of the strict call
    // before it.
    ASSERT_TRUE(lib.init({"Toluene"}, {"Gypsum Board", "Concrete"}, false, err)) << err;
    EXPECT_GT(lib.logKVOC(0, 0, 293.15, 0), 0);
    EXPECT_EQ("[PollutantLibrary::logKVOC]  Opor-vector not initialized",
              runtimeError([&] { lib.logKVOC(0, 1, 293.15, 0); }));
    // With a second porosity only the mu list is still too short. The message changes accordingly,
    // which shows that porosity is checked first.
    lib.m_openPorosity.push_back(0.3);
    EXPECT_EQ("[PollutantLibrary::logKVOC]  mu-vector not initialized",
              runtimeError([&] { lib.logKVOC(0, 1, 293.15, 0); }));
}

TEST_F(PollutantLibraryInit, rangeOfTheMaterialFactors) {
    struct Case {
        double partCoeff;
        double muFactor;
        const char * logged;    // empty: passes
    };
    // The limits differ: partCoeff may equal 1, whereas muFactor must be greater than 0, so 1e-9
    // passes and 0 does not. Each refused case breaks only one of the two.
    const Case cases[] = {
        { 1, 1e-9, "" },
        { 0.99, 1, "Parameter 'partCoeff' out of range (must be >= 1 ---)." },
        { 1, 0, "Parameter 'muFactor' out of range (must be > 0 ---)." },
        { 1, -1, "Parameter 'muFactor' out of range (must be > 0 ---)." },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.logged);
        // Both factors are set in every pass, because the library is shared by all cases and would
        // keep the values of the one before.
        lib.m_vocMaterialData[0].partCoeff = c.partCoeff;
        lib.m_vocMaterialData[0].muFactor = c.muFactor;
        // Created anew in each pass, so the entry count below covers one case only.
        test_support::MessageCapture log;
        if (std::string(c.logged).empty()) {
            EXPECT_TRUE(lib.init({"Toluene"}, {"Gypsum Board"}, {10}, {0.4}, err));
            EXPECT_TRUE(log.entries.empty());
            continue;
        }
        // An out-of-range factor is handed to expectError as a call, not tested through a false
        // result and err as an unknown name is.
        test_support::expectError([&] { lib.init({"Toluene"}, {"Gypsum Board"}, {10}, {0.4}, err); },
                                  "Error in TABLE VOC_MATERIAL_DATA of PollutantLibrary, ENTITY = Toluene, Gypsum Board",
                                  "[PollutantLibrary::checkParameters]");
        ASSERT_EQ(1u, log.entries.size());
        EXPECT_EQ(c.logged, log.entries[0].text);
        EXPECT_EQ(ZBL::MSG_ERROR, log.entries[0].type);
        EXPECT_EQ("PollutantLibrary::checkParameters", log.entries[0].functionId);
        EXPECT_EQ(-1, log.entries[0].level);
        // not strict: no check
        EXPECT_TRUE(lib.init({"Toluene"}, {"Gypsum Board"}, false, err));
    }
}


// --- the example database ------------------------------------------------------------

TEST(PollutantExampleDatabase, readsAndMatchesHandbookValues) {
    PollutantLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(std::string(MORVENA_SOURCE_DIR) + "/examples/pollutant/voc.vdb", err)) << err;
    ASSERT_EQ(2u, lib.m_vocData.size());
    EXPECT_EQ(4u, lib.m_vocMaterialData.size());
    ASSERT_TRUE(lib.init({"Toluene", "Benzene"}, {"Gypsum Board", "Concrete"}, {8, 80}, {0.6, 0.15}, err)) << err;

    // saturation vapour pressure at 20 C (handbook): toluene 2.91 kPa,
    // benzene 10.0 kPa; ideal gas p = rho R T / M
    const double T = 293.15;
    const double R = 8.314472;
    // The library index 0 and the record index 0 mean the same VOC only while the names passed to
    // init follow the order in the file. For toluene, 2910 Pa corresponds to 2910 * 0.092138 /
    // (8.314472 * 293.15) = 0.110 kg/m3; the tolerance is 2 %, or 58.2 Pa.
    EXPECT_NEAR(2910, lib.rhoSat(0, T) * R * T / lib.m_vocData[0].molarMass, 2910 * 0.02);
    EXPECT_NEAR(10000, lib.rhoSat(1, T) * R * T / lib.m_vocData[1].molarMass, 10000 * 0.02);
    // diffusion coefficients in air at 25 C: 0.087 and 0.088 cm2/s
    EXPECT_NEAR(8.7e-6, lib.m_vocData[0].Dair(298.15), 8.7e-6 * 0.01);
    // 0.088 cm2/s is 8.8e-6 m2/s; the tolerance is 1 %.
    EXPECT_NEAR(8.8e-6, lib.m_vocData[1].Dair(298.15), 8.8e-6 * 0.01);
    EXPECT_NEAR(8.314472 / 0.092138, lib.Rv(0), 1e-9);
    // a denser material lets less vapour through
    EXPECT_GT(lib.logKVOC(0, 0, T, 0), lib.logKVOC(0, 1, T, 0));
}

TEST(PollutantExampleDatabase, damagedCopiesNeverThrow) {
    std::string good;
    {
        // Binary mode keeps the line ends as stored, so each cut below is a byte position in the
        // file.
        std::ifstream in(std::string(MORVENA_SOURCE_DIR) + "/examples/pollutant/voc.vdb", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(good.empty());
    test_support::TempFolder tmp("morvena_voc");
    const std::string path = tmp.file("damaged.vdb");
    // every cut, and every line with "TABLE" and "ENTITY" cut short
    std::vector<std::string> variants;
    // The bound is inclusive: cut 0 gives an empty file and the last cut the complete one.
    for (std::size_t cut = 0; cut <= good.size(); ++cut)
        variants.push_back(good.substr(0, cut));
    variants.push_back(good + "\nTABLE");
    variants.push_back("TABLE VOC_DATA\nENTITY");
    // A cut inside a table id leaves an unknown id, which prints a note. Capturing keeps these
    // notes out of the test output.
    testing::internal::CaptureStderr();
    // The inner block closes the stream, so the content is written out before readDatabase opens
    // the file.
    for (const std::string & content : variants) {
        { std::ofstream out(path, std::ios::binary); out << content; }
        PollutantLibrary lib;
        std::string err;
        // Stays false if the call throws, so the rest of the pass is skipped after the failure is
        // recorded.
        bool ok = false;
        EXPECT_NO_THROW(ok = lib.readDatabase(path, err)) << content.size();
        if (!ok || lib.m_vocData.empty())
            continue;
        // whatever was read can be prepared loosely and asked without crashing
        std::vector<std::string> vocs, materials;
        for (const VocData & d : lib.m_vocData)
            vocs.push_back(d.name);
        for (const std::string & m : lib.m_referencedMaterials)
            materials.push_back(m);
        // The names in m_referencedMaterials are in lower case and can be passed back because init
        // ignores case for materials. A cut may also have removed records of some pairs, hence the
        // loose form.
        if (materials.empty() || !lib.init(vocs, materials, false, err))
            continue;
        for (unsigned int v = 0; v < vocs.size(); ++v) {
            for (unsigned int m = 0; m < materials.size(); ++m) {
                // A std::runtime_error is a valid answer, for instance for an empty cell; another
                // exception type would still fail the test.
                try {
                    lib.partC(v, m);
                    lib.rhoSat(v, 293.15);
                }
                catch (const std::runtime_error &) {
                }
            }
        }
    }
    // Ends the capture and drops the collected text.
    testing::internal::GetCapturedStderr();
}
