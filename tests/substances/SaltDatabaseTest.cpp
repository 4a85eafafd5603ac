// Salt database file: lines, table blocks, species table, entry splitting and
// the reference step.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "substances/PollutantLibrary.h"
#include "substances/SaltLibrary.h"
#include "substances/SaltTableReader.h"

#include "tests/support/TempFolder.h"

using namespace SALT_LIB;

namespace {

/*! A file in a temporary folder; both go at the end of the test. */
struct TempFile {
    // The members initialise in the order of their declaration, so folder exists before
    // folder.write creates the file and yields path. Declaring path first would call write on a
    // folder that is not yet constructed.
    explicit TempFile(const std::string & content) : path(folder.write("salt_test.sdb", content)) {}
    test_support::TempFolder folder;
    std::string path;
};

// Returns the text of the exception so that a test can compare it in one line. A lookup that
// unexpectedly succeeds gives "no exception", which then shows up in the failed comparison.
std::string queryMessage(const SaltLibrary & lib, const std::string & id) {
    try {
        lib.querySpecies(id);
    }
    catch (std::runtime_error & ex) {
        return ex.what();
    }
    return "no exception";
}

/*! A record type for read_table that accepts entries whose second line is "ok". */
struct DummyRecord {
    // Keeps the entry before judging it, so text shows exactly what read_table handed over. The
    // search wants a line feed on both sides of "ok": the keyword line cannot match, and a last
    // line counts only when it ends with LF.
    bool read(const std::string & entry, std::string & errmsg) {
        text = entry;
        if (entry.find("\nok\n") == std::string::npos) {
            // Appended, not assigned: read_table adds its own line behind this one, and the
            // readTable test expects both in that order.
            errmsg += "[DummyRecord::read]  bad\n";
            return false;
        }
        return true;
    }
    std::string text;
};

const std::string FIXTURE = std::string(MORVENA_TEST_DATA) + "/fixture.sdb";

/*! Runs \a check in a child process with 5 s of time and 1 GB of memory:
    a reader that reads a file without end fails there instead of hanging.
    The child's exit code (0 when \a check is true, 2 when it threw), -1
    when a signal ended it (the time). */
int inBoundedChild(const std::function<bool()> & check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The address space is capped at 2^30 bytes, so endless reading ends in a failed
        // allocation, which C++ code sees as an exception. The alarm covers the other case, a
        // blocked call that uses no memory: SIGALRM is not handled here and ends the child.
        const rlimit memory{1ul << 30, 1ul << 30};
        ::setrlimit(RLIMIT_AS, &memory);
        ::alarm(5);
        // The child leaves through _exit on both paths. If it returned instead, it would run the
        // rest of the test a second time on its copy of the parent's objects, temporary folder
        // included.
        bool ok = false;
        try {
            ok = check();
        }
        catch (...) {
            ::_exit(2);     // out of memory: the file was read without end
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit code 1 stands for a check that ran to its end and was false, so an expected 0 tells the
    // right answer apart from a wrong one, an exception and a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace


// Covers the tolerant side of the line reader: CRLF ends, tabs, a colon after TABLE, blanks around
// the id and a last line without line end. H2O is missing from the result because it stands ahead
// of the second SPECIES header, whose block supplies the whole table.
TEST(SaltDatabase, linesAndBlocks) {
    TempFile f("# TABLE SALT_BASE_DATA\r\n"
               " # TABLE SPECIES\r\n"
               "H2O OTHER water\r\n"
               "TABLE:  SPECIES   \r\n"
               "Na\tION   sodium ion  \r\n"
               "Cl ION\r\n"
               "\t#  # \r\n"
               "\r\n"
               "Cl ION second chloride");
    SaltLibrary lib;
    // Filled beforehand to prove that a successful read clears the message instead of leaving or
    // extending it.
    std::string err = "old text";
    ASSERT_TRUE(lib.readDatabase(f.path, err));
    EXPECT_EQ(err, "");
    ASSERT_EQ(lib.m_species.size(), 3u);
    EXPECT_EQ(lib.m_species[0].m_id, "Na");
    // The index is the zero-based position in the species table, so the second Cl row gets 2
    // although its ID is already taken.
    EXPECT_EQ(lib.m_species[0].m_index, 0);
    EXPECT_EQ(lib.m_species[0].m_kind, Species::ION);
    EXPECT_EQ(lib.m_species[0].m_description, "sodium ion");
    EXPECT_EQ(lib.m_species[1].m_description, "");
    EXPECT_EQ(lib.m_species[2].m_index, 2);
    EXPECT_EQ(lib.m_species[2].m_description, "second chloride");
    // Of the two Cl rows, the lookup returns the earlier one, index 1. IDs are compared with their
    // case, so "cl" below is unknown.
    EXPECT_EQ(lib.querySpecies("Cl")->m_index, 1);
    EXPECT_EQ(queryMessage(lib, "cl"), "[SaltLibrary::querySpecies]  Species ID 'cl' unknown in database!");
}

TEST(SaltDatabase, byteOrderMarkAndEmptyFiles) {
    // The hex escape \xBF ends at the T because T is no hex digit. A text starting with A to F
    // would be drawn into the escape and need a split literal.
    TempFile bom("\xEF\xBB\xBFTABLE SPECIES\nNa ION\n");
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(bom.path, err)) << err;
    ASSERT_EQ(lib.m_species.size(), 1u);

    // Read into the same library: the species left from the first file shows that a file without
    // any block succeeds and replaces nothing, unlike a block that is present but empty.
    TempFile comments("# only a comment\n\n  \t\n");
    ASSERT_TRUE(lib.readDatabase(comments.path, err)) << err;
    EXPECT_EQ(lib.m_species.size(), 1u);    // unchanged
}

TEST(SaltDatabase, readErrors) {
    // Messages are compared whole, with the innermost reader's line first and its callers' lines
    // after it. 'PECIES' in the first case shows that one character after TABLE is skipped as
    // separator, the place the colon takes in "TABLE:". Table ids are case-sensitive, and a
    // trailing # comment becomes part of the id.
    struct Case { const char * content; const char * message; } cases[] = {
        { "TABLESPECIES\nNa ION\n",
          "[SaltLibrary::readDatabase]  Invalid or misspelled table id 'PECIES'!\n" },
        { "   # x\nTABLE SPECIES\n",
          "[SaltLibrary::readDatabase]  Expected table keyword 'TABLE', got line '   # x'!\n" },
        { "TABLE SPECIES\nNa ion sodium\n",
          "[Species::read]  Undefined or invalid species entry: \n  Na ion sodium\n"
          "[SaltLibrary::readSpeciesTable]  Error in species table.\n" },
        { "TABLE SPECIES\nNa\n",
          "[Species::read]  Undefined or invalid species entry: \n  Na\n"
          "[SaltLibrary::readSpeciesTable]  Error in species table.\n" },
        { "TABLE species\n",
          "[SaltLibrary::readDatabase]  Invalid or misspelled table id 'species'!\n" },
        { "TABLE SPECIES # comment\n",
          "[SaltLibrary::readDatabase]  Invalid or misspelled table id 'SPECIES # comment'!\n" },
        // a header line that ends with the keyword: an empty, invalid id
        { "TABLE SPECIES\nNa ION\nTABLE",
          "[SaltLibrary::readDatabase]  Invalid or misspelled table id ''!\n" },
        { "TABLE\n",
          "[SaltLibrary::readDatabase]  Invalid or misspelled table id ''!\n" },
        { "TABLE SALT_BASE_DATA\n1 Na 1 Cl\n",
          "[SALT_LIB::read_table]  Error in salt data base table: 'SALT_BASE_DATA', missing keyword 'ENTITY'.\n" },
    };
    for (const Case & c : cases) {
        TempFile f(c.content);
        // A new library for each case, so no table or message of an earlier case can influence the
        // next.
        SaltLibrary lib;
        std::string err;
        EXPECT_FALSE(lib.readDatabase(f.path, err)) << c.content;
        EXPECT_EQ(err, c.message) << c.content;
    }
}

TEST(SaltDatabase, failuresKeepEarlierTables) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(FIXTURE, err)) << err;
    ASSERT_EQ(lib.m_species.size(), 8u);

    EXPECT_FALSE(lib.readDatabase("/nonexistent.sdb", err));
    EXPECT_EQ(err, "[SaltLibrary::readDatabase]  Couldn't open salt database '/nonexistent.sdb'!");
    EXPECT_EQ(lib.m_species.size(), 8u);

    // On Linux a folder can be opened for reading and fails only when it is read, so testing the
    // opened stream alone would not produce this message.
    EXPECT_FALSE(lib.readDatabase("/tmp", err));      // a folder is no database
    EXPECT_EQ(err, "[SaltLibrary::readDatabase]  Couldn't open salt database '/tmp'!");

    // the first block replaces its table, the failing second leaves the old records
    TempFile f("TABLE SPECIES\nX OTHER\nTABLE SALT_BASE_DATA\nno entity\nTABLE SPECIES\nY OTHER\n");
    // Reading stops at the failing block: the species table holds X, and the third block with Y is
    // not reached. A failed read is therefore not rolled back, and the library can hold a mix of
    // new and old tables.
    EXPECT_FALSE(lib.readDatabase(f.path, err));
    ASSERT_EQ(lib.m_species.size(), 1u);
    EXPECT_EQ(lib.m_species[0].m_id, "X");
    EXPECT_EQ(lib.m_saltBaseData.size(), 3u);

    // a TABLE inside a description opens a block
    TempFile g("TABLE SPECIES\nNa ION part of TABLE SALT\n");
    // The text behind the embedded keyword, "SALT", is taken as the table id, and no table has
    // that name.
    EXPECT_FALSE(lib.readDatabase(g.path, err));
    EXPECT_EQ(err, "[SaltLibrary::readDatabase]  Invalid or misspelled table id 'SALT'!\n");
}

TEST(SaltDatabase, emptyBlocksEmptyTables) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(FIXTURE, err)) << err;
    // Each header directly follows the one before, so each block has no lines. Naming a table is
    // enough to replace it, here with nothing.
    TempFile f("TABLE SPECIES\nTABLE SALT_BASE_DATA\nTABLE PITZER_SALT_DATA\n");
    ASSERT_TRUE(lib.readDatabase(f.path, err)) << err;
    EXPECT_TRUE(lib.m_species.empty());
    EXPECT_TRUE(lib.m_saltBaseData.empty());
    EXPECT_TRUE(lib.m_pitzerSalts.empty());
    EXPECT_EQ(lib.m_pitzerIons.size(), 3u);      // no block: kept
}

TEST(SaltTableReader, explodeEntries) {
    // The old element must vanish: the function replaces the contents of the vector and does not
    // append to them.
    std::vector<std::string> entries = { "old" };
    // The keyword starts an entry wherever it occurs in a line, as in "fooENTITYbar", and the
    // whole keyword line stays part of the entry.
    ASSERT_TRUE(explode_entries("ENTITY a\n1\nfooENTITYbar\n2\n", entries, ENTITY_KEYWORD));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "ENTITY a\n1\n");
    EXPECT_EQ(entries[1], "fooENTITYbar\n2\n");
    EXPECT_TRUE(explode_entries("", entries, ENTITY_KEYWORD));
    EXPECT_TRUE(entries.empty());
    // A line ahead of the first keyword belongs to no entry, which makes the whole text invalid.
    // Empty text, by contrast, is valid and yields no entries.
    EXPECT_FALSE(explode_entries("x\nENTITY a\n", entries, ENTITY_KEYWORD));
    EXPECT_TRUE(explode_entries("ENTITY a\n2", entries, ENTITY_KEYWORD));   // last line without LF
    EXPECT_EQ(entries[0], "ENTITY a\n2\n");
}

TEST(SaltTableReader, readTable) {
    // Starts with one blank record so that the first failure can show the table untouched: a
    // missing keyword is noticed before any record is replaced.
    std::vector<DummyRecord> table(1);
    std::string err;
    EXPECT_FALSE(read_table("x\nENTITY a\n", table, "SALT_BASE_DATA", err));
    EXPECT_EQ(err, "[SALT_LIB::read_table]  Error in salt data base table: 'SALT_BASE_DATA', missing keyword 'ENTITY'.\n");
    EXPECT_EQ(table.size(), 1u);

    err.clear();
    // A record that fails is different from a missing keyword: the old contents are already gone.
    // Entry a is kept, b is rejected and c is not read, which leaves one record.
    EXPECT_FALSE(read_table("ENTITY a\nok\nENTITY b\nbad\nENTITY c\nok\n", table, "SALT_SOLUTION_DATA", err));
    // The message ends with two line feeds, one from the quoted entry and one added behind it.
    EXPECT_EQ(err, "[DummyRecord::read]  bad\n"
                   "[SALT_LIB::read_table]  Error reading entry from in data base table: 'SALT_SOLUTION_DATA'. Entry was:\n"
                   "ENTITY b\nbad\n\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].text, "ENTITY a\nok\n");

    err.clear();
    // Empty text is a success that clears the table; this is how a header without lines empties
    // its table.
    EXPECT_TRUE(read_table("", table, "X", err));
    EXPECT_TRUE(table.empty());
}

TEST(SaltDatabase, fixtureReadsAndLinks) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(FIXTURE, err)) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(lib.m_species.size(), 8u);
    EXPECT_EQ(lib.m_saltBaseData.size(), 3u);
    EXPECT_EQ(lib.m_saltSolutions.size(), 1u);
    EXPECT_EQ(lib.m_pitzerIons.size(), 3u);
    EXPECT_EQ(lib.m_pitzerIonPairs.size(), 1u);
    EXPECT_EQ(lib.m_pitzerIonPairsSameKind.size(), 0u);
    EXPECT_EQ(lib.m_pitzerIonTriples.size(), 0u);
    EXPECT_EQ(lib.m_pitzerSalts.size(), 3u);

    // references are unset until the reference step
    EXPECT_THROW(lib.querySpecies("Na")->pitzerIon(), std::runtime_error);

    ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    EXPECT_EQ(err, "");
    // The record keeps the number as written in the table, 22.99. The molar masses prepared for a
    // calculation are a thousandth of it, 0.02299.
    EXPECT_DOUBLE_EQ(lib.querySpecies("Na")->pitzerIon()->m_molarMass, 22.99);
    const Species * sol = lib.querySpecies("NaCl(aq)");
    // Addresses are compared, not values: the links point into the library's own vectors. Whatever
    // replaces or reallocates those vectors must reset the links as well.
    EXPECT_EQ(sol->saltBaseData(), &lib.m_saltBaseData[0]);
    EXPECT_EQ(sol->solutionData(), &lib.m_saltSolutions[0]);
    EXPECT_EQ(sol->solutionData()->m_dissociationRefs.size(), 2u);
    // The tolerance is about 7e-16 of the expected value, so it forgives rounding in the last
    // digits and nothing more.
    EXPECT_NEAR(sol->solutionData()->diffusionCoefficient(300, 3.0), 1.35e-9, 1e-24);
    const Species * mirabilite = lib.querySpecies("Na2SO4_10");
    EXPECT_EQ(mirabilite->m_pitzerSalt, &lib.m_pitzerSalts[2]);
    EXPECT_DOUBLE_EQ(mirabilite->saltBaseData()->m_waterCount, 10.0);
    // The accessors throw for an unset link instead of returning null, so callers need no check of
    // their own, and the message names the species.
    try {
        lib.querySpecies("H2O")->pitzerIon();
        FAIL();
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "[Species::pitzerIon]  Missing cross reference or data for species 'H2O'!");
    }
    EXPECT_THROW(lib.querySpecies("H2O")->saltBaseData(), std::runtime_error);
    EXPECT_THROW(lib.querySpecies("H2O")->solutionData(), std::runtime_error);
}

TEST(SaltDatabase, rereadDropsVanishedReferences) {
    // A second database read that replaces the ion table without sodium must
    // not leave sodium pointing into the old table.
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(FIXTURE, err)) << err;
    ASSERT_TRUE(lib.updateReferences(err)) << err;
    ASSERT_NO_THROW(lib.querySpecies("Na")->pitzerIon());

    TempFile f("TABLE PITZER_ION_DATA\nENTITY Cl ANION\n-1 35.453\n0 0 0 0 0 0\n");
    ASSERT_TRUE(lib.readDatabase(f.path, err)) << err;
    // The link must be gone right after the read, before updateReferences runs, since a caller may
    // query in between and the old ion records have been replaced.
    EXPECT_THROW(lib.querySpecies("Na")->pitzerIon(), std::runtime_error);
    // An ion species without a Pitzer record is no error for the reference step; its link stays
    // unset and only the access throws.
    ASSERT_TRUE(lib.updateReferences(err)) << err;
    EXPECT_THROW(lib.querySpecies("Na")->pitzerIon(), std::runtime_error);
    EXPECT_DOUBLE_EQ(lib.querySpecies("Cl")->pitzerIon()->m_molarMass, 35.453);
}

TEST(SaltDatabase, clearEmptiesEveryTable) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(FIXTURE, err)) << err;
    ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    // A calculation is prepared first so that its species list, molar masses and index table have
    // contents for clear to remove. The species list holds pointers into the species table and
    // must not outlive it.
    std::string ids = "NaCl(aq) NaCl";
    std::vector<const Species *> calc;
    ASSERT_TRUE(lib.initCalculation(ids, calc, err)) << err;

    lib.clear();
    EXPECT_TRUE(lib.m_species.empty());
    EXPECT_TRUE(lib.m_saltBaseData.empty());
    EXPECT_TRUE(lib.m_saltSolutions.empty());
    EXPECT_TRUE(lib.m_pitzerIons.empty());
    EXPECT_TRUE(lib.m_pitzerIonPairs.empty());
    EXPECT_TRUE(lib.m_pitzerSalts.empty());
    EXPECT_TRUE(lib.m_calcSpecies.empty());
    EXPECT_TRUE(lib.m_molarMasses.empty());
    EXPECT_TRUE(lib.m_speciesIndices.empty());

    // a database without solution data leaves no solution of the earlier one
    TempFile f("TABLE SPECIES\nNaCl(aq) SOLUTION\nNa ION\nCl ION\n");
    ASSERT_TRUE(lib.readDatabase(f.path, err)) << err;
    // Succeeds although NaCl(aq) has no solution record any more. The throw below shows that the
    // species did not keep a link to the cleared one.
    ASSERT_TRUE(lib.updateReferences(err)) << err;
    EXPECT_TRUE(lib.m_saltSolutions.empty());
    EXPECT_THROW(lib.querySpecies("NaCl(aq)")->solutionData(), std::runtime_error);
}

TEST(SaltDatabase, referenceStepFailures) {
    SaltLibrary lib;
    std::string err = "old";
    ASSERT_TRUE(lib.updateReferences(err));     // empty tables
    EXPECT_EQ(err, "");
    ASSERT_TRUE(lib.initSpeciesData(err));

    // Salt X dissociates into Na and Cl, but the species table lists only Na. Unlike a missing
    // record, an unknown ion in a dissociation is an error, because the term has nothing to refer
    // to.
    TempFile f("TABLE SPECIES\nNa ION\nX SALT\nTABLE SALT_BASE_DATA\nENTITY X\n1 Na 1 Cl\n1 2 3\n");
    ASSERT_TRUE(lib.readDatabase(f.path, err)) << err;
    EXPECT_FALSE(lib.updateReferences(err));
    EXPECT_EQ(err, "[SaltBaseData::updateReferences]  Ion species 'Cl' in dissoziation string is unknown in database!\n");

    TempFile g("TABLE SPECIES\nNa ION\nCl ION\nX SALT\nTABLE SALT_BASE_DATA\nENTITY X\n1 Na 1 Cl\n1 2 3\n"
               "TABLE SALT_SOLUTION_DATA\nENTITY S\n1 Na 1 Cl\nX\n298 0\n");
    ASSERT_TRUE(lib.readDatabase(g.path, err)) << err;
    ASSERT_TRUE(lib.initSpeciesData(err)) << err;   // no SOLUTION species: record not linked
    // The two references are Na and Cl, which the species table of this second file now both
    // contains.
    EXPECT_TRUE(lib.querySpecies("X")->saltBaseData()->m_dissociationRefs.size() == 2);
}

TEST(SaltDatabase, duplicateIdsLinkTheFirstEntry) {
    // IDs need not be unique: every link and every dissociation term takes
    // the first entry of its ID, in the species table and in every record
    // table alike.
    TempFile f("TABLE SPECIES\nX SALT first\nNa ION\nCl ION\nNa ION again\nX SALT again\n"
               "TABLE SALT_BASE_DATA\nENTITY X\n1 Na 1 Cl\n58.4 2165 0\nENTITY X\n1 Na 1 Cl\n99 1000 0\n"
               "TABLE PITZER_ION_DATA\nENTITY Na CATION\n1 22.99\n0 0 0 0 0 0\n"
               "ENTITY Na CATION\n1 11.11\n0 0 0 0 0 0\nENTITY Cl ANION\n-1 35.453\n0 0 0 0 0 0\n");
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(f.path, err)) << err;
    ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    ASSERT_EQ(lib.m_species.size(), 5u);
    ASSERT_EQ(lib.m_saltBaseData.size(), 2u);
    // Rows 0 and 4 are the two X species: both link to the first record, with molar mass 58.4, not
    // to the one with 99.
    for (std::size_t i : {0u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lib.m_species[i].saltBaseData(), &lib.m_saltBaseData[0]);
    }
    // Rows 1 and 3 are the two Na species; a link to the later ion record would give 11.11.
    for (std::size_t i : {1u, 3u}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(lib.m_species[i].pitzerIon()->m_molarMass, 22.99);
    }
    // the record that the species link resolves its terms; the later record
    // of the same ID is linked by no species
    const SaltBaseData & b = lib.m_saltBaseData[0];
    ASSERT_EQ(b.m_dissociationRefs.size(), 2u);
    // Terms follow the order of "1 Na 1 Cl", and index is the row in the species table: Na
    // resolves to row 1, not to its repetition in row 3, and Cl to row 2.
    EXPECT_EQ(b.m_dissociationRefs[0].index, 1u);
    EXPECT_EQ(b.m_dissociationRefs[0].species, &lib.m_species[1]);
    EXPECT_EQ(b.m_dissociationRefs[1].index, 2u);
    EXPECT_TRUE(lib.m_saltBaseData[1].m_dissociationRefs.empty());
    EXPECT_EQ(lib.querySpecies("Na"), &lib.m_species[1]);
}

// A database name that leads to a device (a link to /dev/zero) or a named
// pipe is a file that cannot be opened, for both libraries that read
// databases: at once, not read without end or waiting for a writer.
TEST(SaltDatabase, fileThatIsNoRegularFileCannotBeOpened) {
    test_support::TempFolder folder;
    const std::string device = folder.file("zero.sdb");
    // Reading /dev/zero meets neither an end of file nor a line feed, so a reader that collects a
    // line would grow until the memory limit stops it.
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string pipe = folder.file("pipe.sdb");
    // Opening a pipe for reading normally blocks until a writer appears. None does here, so a
    // reader that simply opens the file is ended by the alarm.
    ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
    for (const std::string & file : {device, pipe}) {
        SCOPED_TRACE(file);
        // The result travels back as the exit code, since a failed expectation inside the child
        // would not reach the parent's test report. Zero needs both a refused read and the exact
        // message.
        EXPECT_EQ(0, inBoundedChild([&file]() {
            SaltLibrary lib;
            std::string err;
            return !lib.readDatabase(file, err)
                   && err == "[SaltLibrary::readDatabase]  Couldn't open salt database '" + file + "'!";
        }));
        // The second library has its own reader and its own wording, "database" without "salt", so
        // it is checked separately against the same two files.
        EXPECT_EQ(0, inBoundedChild([&file]() {
            POLLUTANT_LIB::PollutantLibrary lib;
            std::string err;
            return !lib.readDatabase(ZBL::Path(file), err)
                   && err == "[PollutantLibrary::readDatabase]  Couldn't open database '" + file + "'!";
        }));
    }
}
