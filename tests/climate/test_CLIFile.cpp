// CLI climate files, reading climate files by extension, and thinning of series.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "climate/ClimateFiles.h"

#include "ClimateTestUtils.h"

using climate_test::TempDir;
using climate_test::writeFile;

namespace {

const char * const CLI_SAMPLE =
        "ClimaCond= Temper\n"
        "IO_Unit= C\n"
        "TimeFormat= DAYS\n"
        "Usage= CYCLIC\n"
        "Comments: test\n"
        "Data=\n"
        "0 20\n"
        "\n"
        "some text line\n"
        "0.5 25\n";

struct CLIContent {
    bool                ok = false;
    std::vector<double> t;
    std::vector<double> v;
    std::string         quantity;
    std::string         unit;
    std::string         usage;
    std::string         comment;
    std::string         errmsg;
};

CLIContent readCLI(const std::string & path) {
    CLIContent c;
    c.ok = read_CLI(path, c.t, c.v, c.quantity, c.unit, c.usage, c.comment, c.errmsg);
    return c;
}

/*! The sample with one line replaced (or removed, with an empty replacement). */
std::string sampleWith(const std::string & oldLine, const std::string & newLine) {
    std::string s = CLI_SAMPLE;
    std::size_t pos = s.find(oldLine);
    s.replace(pos, oldLine.size() + 1, newLine.empty() ? std::string() : newLine + "\n");
    return s;
}

} // namespace


TEST(CLIFile, ReadSample) {
    TempDir dir("cli_sample");
    std::string p = dir.file("a.cli");
    writeFile(p, CLI_SAMPLE);
    CLIContent c = readCLI(p);
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.quantity, "Temper");
    EXPECT_EQ(c.unit, "C");
    EXPECT_EQ(c.usage, "CYCLIC");
    EXPECT_EQ(c.comment, "test");
    EXPECT_EQ(c.t, (std::vector<double>{0, 43200}));
    EXPECT_EQ(c.v, (std::vector<double>{20, 25}));
    EXPECT_EQ(c.errmsg, "");

    // the same through the reader by extension, CRLF line ends
    std::string crlf;
    for (char ch : std::string(CLI_SAMPLE)) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    std::string p2 = dir.file("b.CLI");
    writeFile(p2, crlf);
    std::vector<double> t, v;
    std::string q, u, err;
    ASSERT_TRUE(read_climate_file(p2, t, v, q, u, err)) << err;
    EXPECT_EQ(q, "Temper");
    EXPECT_EQ(u, "C");
    EXPECT_EQ(t, (std::vector<double>{0, 43200}));
}


TEST(CLIFile, TimeFormats) {
    TempDir dir("cli_formats");
    struct Case {
        const char *        format;
        const char *        data;
        std::vector<double> t;
        std::vector<double> v;
    };
    const Case cases[] = {
        {"SEC",   "10 1\n20.5 2 trailing text\n", {10, 20.5}, {1, 2}},
        {"MIN",   "1 1\n2 2\n", {60, 120}, {1, 2}},
        {"HOURS", "1 1\n1.5 2\n", {3600, 5400}, {1, 2}},
        {"DAYS",  "1 1\n", {86400}, {1}},
        {"FULL",  "1 0 0 0 0 5\n0 1 1 1 1 6\n", {31536000, 86400 + 3661}, {5, 6}},
    };
    for (const Case & cs : cases) {
        std::string p = dir.file("a.cli");
        writeFile(p, "ClimaCond= RelHum\nIO_Unit= %\nTimeFormat= " + std::string(cs.format)
                  + "\nUsage= NONCYCLIC\nData=\n" + cs.data);
        CLIContent c = readCLI(p);
        ASSERT_TRUE(c.ok) << cs.format << ": " << c.errmsg;
        EXPECT_EQ(c.t, cs.t) << cs.format;
        EXPECT_EQ(c.v, cs.v) << cs.format;
        EXPECT_EQ(c.comment, "") << "no Comment line: comment untouched";
    }
}


TEST(CLIFile, HeaderRules) {
    TempDir dir("cli_header");
    std::string p = dir.file("a.cli");
    // keywords in any order and anywhere in the line; a comment line with "Data" ends the comment
    writeFile(p, "   Usage= CYCLIC\nTimeFormat= SEC\nIO_Unit= K\nClimaCond= Temper\n"
                 "Comment: first\n   second\nsome Data here\nData=\n5 1\n");
    CLIContent c = readCLI(p);
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.usage, "CYCLIC");
    EXPECT_EQ(c.unit, "K");
    EXPECT_EQ(c.comment, "first\nsecond");
    EXPECT_EQ(c.t, std::vector<double>{5});

    // a data marker "Data" without "Data=": success without time points
    writeFile(p, "ClimaCond= Temper\nIO_Unit= C\nTimeFormat= SEC\nUsage= CYCLIC\nData\n5 1\n");
    c = readCLI(p);
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_TRUE(c.t.empty());
}


TEST(CLIFile, Errors) {
    TempDir dir("cli_errors");
    std::string p = dir.file("a.cli");
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {sampleWith("ClimaCond= Temper", ""), "[read_CLI]  Keyword 'ClimaCond' not found in CLI-file '" + p + "'!"},
        {sampleWith("IO_Unit= C", ""), "[read_CLI]  Keyword 'IO_Unit' not found in CLI-file '" + p + "'!"},
        {sampleWith("TimeFormat= DAYS", ""), "[read_CLI]  Keyword 'TimeFormat' not found in CLI-file '" + p + "'!"},
        {sampleWith("Usage= CYCLIC", ""), "[read_CLI]  Keyword 'Usage' not found in CLI-file '" + p + "'!"},
        {"ClimaCond= T\nIO_Unit= C\nTimeFormat= SEC\nUsage= C\n", "[read_CLI]  Keyword 'Data' not found in CLI-file '" + p + "'!"},
        {sampleWith("TimeFormat= DAYS", "TimeFormat= days"), "[read_CLI]  Time format 'days' not supported (yet)!"},
        {sampleWith("TimeFormat= DAYS", "TimeFormat=DAYS"), "[read_CLI]  Time format '' not supported (yet)!"},
        // a time without value: the message names file and line
        {sampleWith("0.5 25", "0.5"), "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        // a value that is no finite number is no readable value
        {sampleWith("0.5 25", "0.5 nan"), "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        {sampleWith("0.5 25", "0.5 -inf"), "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        {sampleWith("0.5 25", "0.5 1.#QNAN"),
         "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        // the other texts of the old program's runtime library for values
        // that are no number, which would read as 1 or -1 and the rest ignored
        {sampleWith("0.5 25", "0.5 1.#INF"), "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        {sampleWith("0.5 25", "0.5 -1.#IND"),
         "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        {sampleWith("0.5 25", "0.5 1.#SNAN"),
         "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        // a time that is no finite number, which no series can be ordered by
        {sampleWith("0.5 25", "1.#QNAN 25"),
         "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
        {sampleWith("0.5 25", "1.#INF 25"),
         "[read_CLI]  Missing or invalid value in line #10 of CLI-file '" + p + "'!"},
    };
    for (const Case & cs : cases) {
        writeFile(p, cs.text);
        CLIContent c = readCLI(p);
        EXPECT_FALSE(c.ok) << cs.message;
        EXPECT_EQ(c.errmsg, cs.message);
    }
    // the vectors are cleared before an unsupported time format is reported
    writeFile(p, sampleWith("TimeFormat= DAYS", "TimeFormat= days"));
    std::vector<double> t{1, 2}, v{1, 2};
    std::string q, u, usage, comment, err;
    EXPECT_FALSE(read_CLI(p, t, v, q, u, usage, comment, err));
    EXPECT_TRUE(t.empty());

    std::string missing = dir.file("missing.cli");
    CLIContent c = readCLI(missing);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errmsg, "[read_CLI]  Could not open CLI file '" + missing + "'!");
}


TEST(ClimateFile, ReadByExtension) {
    TempDir dir("by_extension");
    std::vector<double> t, v;
    std::string q, u, err;

    for (const char * name : {"a.CCD", "a.Ccd", "a.ccd"}) {
        std::string p = dir.file(name);
        writeFile(p, "TEMPER C\n0 1:00:00 20\n");
        t.clear();
        err.clear();
        ASSERT_TRUE(read_climate_file(p, t, v, q, u, err)) << name << ": " << err;
        EXPECT_EQ(t, std::vector<double>{3600});
        EXPECT_EQ(q, "TEMPER");
    }

    EXPECT_FALSE(read_climate_file("dir/x.txt", t, v, q, u, err));
    EXPECT_EQ(err, "[read_climate_file]  File extension 'txt' not recognized (only CCD and CLI supported)");
    EXPECT_FALSE(read_climate_file("my.Folder/Data", t, v, q, u, err));
    EXPECT_EQ(err, "[read_climate_file]  File extension 'folder/data' not recognized (only CCD and CLI supported)");

    t = {1};
    EXPECT_FALSE(read_climate_file("abc", t, v, q, u, err));
    EXPECT_EQ(err, "[read_climate_file]  File extension required to determine type of climate data file!");
    EXPECT_EQ(t, std::vector<double>{1}) << "vectors untouched without extension";

    // the readers' own messages come through
    std::string missing = dir.file("missing.ccd");
    EXPECT_FALSE(read_climate_file(missing, t, v, q, u, err));
    EXPECT_EQ(err, "Could not open CCD file '" + missing + "'!");
}


TEST(Compress, RunsOfEqualValues) {
    struct Case {
        std::vector<double> t, v;
        std::vector<double> tExpected, vExpected;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, {1, 1, 1, 1, 2}, {0, 3, 4}, {1, 1, 2}},
        {{0, 1, 2, 3, 4}, {1, 2, 2, 2, 1}, {0, 1, 3, 4}, {1, 2, 2, 1}},
        {{0, 1, 2}, {5, 5, 5}, {0, 2}, {5, 5}},
        {{0, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2, 3}, {1, 2, 3, 4}},
        {{0, 1}, {1, 1, 1}, {0, 1}, {1, 1, 1}},   // fewer than 3 points: nothing changes, nothing thrown
    };
    for (const Case & cs : cases) {
        std::vector<double> t = cs.t, v = cs.v;
        compress(t, v);
        EXPECT_EQ(t, cs.tExpected);
        EXPECT_EQ(v, cs.vExpected);
    }
    // a not-a-number never equals anything and is kept
    std::vector<double> t{0, 1, 2, 3}, v{std::nan(""), std::nan(""), std::nan(""), 1};
    compress(t, v);
    EXPECT_EQ(t.size(), 4u);

    std::vector<double> t3{0, 1, 2}, v2{1, 1};
    try {
        compress(t3, v2);
        ADD_FAILURE() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "[compress]  Size mismatch of timepoint and value vectors!");
    }
}
