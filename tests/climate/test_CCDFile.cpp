// Reading and writing of CCD climate data files.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "climate/ClimateFiles.h"

#include "ClimateTestUtils.h"

using climate_test::TempDir;
using climate_test::readFile;
using climate_test::writeFile;

namespace {

struct CCDContent {
    bool                ok = false;
    std::vector<double> t;
    std::vector<double> v;
    std::string         quantity;
    std::string         unit;
    std::string         comment;
    std::string         errmsg;
};

CCDContent readCCD(const std::string & path) {
    CCDContent c;
    c.ok = read_CCD(path, c.t, c.v, c.quantity, c.unit, c.comment, c.errmsg);
    return c;
}

CCDContent readCCDText(const TempDir & dir, const std::string & text) {
    std::string path = dir.file("in.ccd");
    writeFile(path, text);
    return readCCD(path);
}

} // namespace


TEST(CCDFile, WriteExactLayout) {
    TempDir dir("ccd_layout");
    std::string p = dir.file("a.ccd");
    write_CCD(p, {90061}, {20.5}, "TEMPER", "C", "");
    EXPECT_EQ(readFile(p), "TEMPER   C\n\n     1  1:01:01  20.5\n");

    // large values in exponent notation with six significant digits
    write_CCD(p, {0, 3600, 7200}, {101325, 1234567, 0.000012345678}, "GASPRESS", "Pa", "");
    EXPECT_EQ(readFile(p), "GASPRESS   Pa\n\n"
                           "     0  0:00:00  101325\n"
                           "     0  1:00:00  1.23457e+06\n"
                           "     0  2:00:00  1.23457e-05\n");
}


TEST(CCDFile, WriteOneLinePerWholeSecond) {
    TempDir dir("ccd_seconds");
    std::string p = dir.file("a.ccd");
    write_CCD(p, {0, 0.4, 0.9, 1.5}, {1, 2, 3, 4}, "TEMPER", "C", "");
    EXPECT_EQ(readFile(p), "TEMPER   C\n\n     0  0:00:00  1\n     0  0:00:01  4\n");
}


TEST(CCDFile, ReadBackWrittenFile) {
    TempDir dir("ccd_roundtrip");
    std::string p = dir.file("a.ccd");
    write_CCD(p, {90061}, {20.5}, "TEMPER", "C", "");
    CCDContent c = readCCD(p);
    ASSERT_TRUE(c.ok) << c.errmsg;
    ASSERT_EQ(c.t.size(), 1u);
    EXPECT_EQ(c.t[0], 90061);
    EXPECT_EQ(c.v[0], 20.5);
    EXPECT_EQ(c.quantity, "TEMPER");
    EXPECT_EQ(c.unit, "C");
    EXPECT_EQ(c.comment, "");

}


TEST(CCDFile, CanonicalFileRewritesByteIdentical) {
    TempDir dir("ccd_canonical");
    const std::string canonical =
            "# Synthetic test data\n"
            "# second line, with  two blanks\n"
            "# \n"
            "# after an empty comment line\n"
            "\n"
            "RELHUM   %\n"
            "\n"
            "     0  1:00:00  65.5\n"
            "     0  2:00:00  70\n"
            "     1  0:00:00  -0.5\n"
            "   364 23:59:59  1e-07\n";
    std::string in = dir.file("in.ccd");
    std::string out = dir.file("out.ccd");
    writeFile(in, canonical);
    CCDContent c = readCCD(in);
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.comment, "Synthetic test data\nsecond line, with  two blanks\n\nafter an empty comment line");
    write_CCD(out, c.t, c.v, c.quantity, c.unit, c.comment);
    EXPECT_EQ(readFile(out), canonical);
}


TEST(CCDFile, CommentWrapping) {
    TempDir dir("ccd_wrap");
    std::string comment;
    for (int i = 0; i < 100; ++i) {
        if (i > 0)
            comment += ' ';
        comment += "abcdefghi";
    }
    std::string p = dir.file("a.ccd");
    write_CCD(p, {0}, {1}, "TEMPER", "C", comment);
    std::string text = readFile(p);
    // every comment line carries at most 77 characters of text; the block ends with an empty line
    std::istringstream in(text);
    std::string line;
    int commentLines = 0;
    while (std::getline(in, line) && !line.empty()) {
        ASSERT_EQ(line.substr(0, 2), "# ");
        EXPECT_LE(line.size() - 2, 77u);
        ++commentLines;
    }
    EXPECT_GT(commentLines, 10);
    EXPECT_EQ(line, "");
    std::getline(in, line);
    EXPECT_EQ(line, "TEMPER   C");

    // reading back gives the same words, with line feeds in place of some blanks
    CCDContent c = readCCD(p);
    ASSERT_TRUE(c.ok) << c.errmsg;
    std::string rejoined = c.comment;
    for (char & ch : rejoined)
        if (ch == '\n')
            ch = ' ';
    EXPECT_EQ(rejoined, comment);

    // tabs become blanks, a word longer than a line stands on a line of its own
    std::string longWord(90, 'x');
    write_CCD(p, {0}, {1}, "TEMPER", "C", "a\tb " + longWord + " c");
    EXPECT_EQ(readFile(p), "# a b\n# " + longWord + "\n# c\n\nTEMPER   C\n\n     0  0:00:00  1\n");
}


TEST(CCDFile, ReadHeaderAndComments) {
    TempDir dir("ccd_header");
    // comments before the header, blank lines, '#' with and without blank
    CCDContent c = readCCDText(dir, "# abc\n#abc\n#\n   \t\n  TEMPER C extra\n# after header\n0 01:00:00 20\n");
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.comment, "abc\nabc\n");
    EXPECT_EQ(c.quantity, "TEMPER");
    EXPECT_EQ(c.unit, "C");
    ASSERT_EQ(c.t.size(), 1u);
    EXPECT_EQ(c.t[0], 3600);
    EXPECT_EQ(c.v[0], 20);

    // only comments: success, no data, quantity and unit unchanged
    std::string path = dir.file("empty.ccd");
    writeFile(path, "# just a comment\n\n");
    std::vector<double> t{1}, v{2};
    std::string q = "Q", u = "U", comment, err;
    EXPECT_TRUE(read_CCD(path, t, v, q, u, comment, err));
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(q, "Q");
    EXPECT_EQ(u, "U");
    EXPECT_EQ(err, "");

    // a line that begins with a blank before '#' is the header line before the header ...
    c = readCCDText(dir, " # x\n0 1:00:00 5\n");
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.quantity, "#");
    EXPECT_EQ(c.unit, "x");
    // ... and a data file without header takes its first data line as the header
    c = readCCDText(dir, "0 00:00:00 1\n0 01:00:00 2\n");
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.quantity, "0");
    EXPECT_EQ(c.unit, "00:00:00");
    ASSERT_EQ(c.t.size(), 1u);
    EXPECT_EQ(c.t[0], 3600);
}


TEST(CCDFile, ReadDataLineForms) {
    TempDir dir("ccd_forms");
    struct Case {
        const char *    line;
        double          t;
        double          v;
    };
    const Case cases[] = {
        {"0 01:00:00 20", 3600, 20},
        {"0 01 00 00 20", 3600, 20},
        {"0 01:00:00 20 # a comment", 3600, 20},
        {"\t  2 24:00:00   -1.5e2  \t", 3 * 86400, -150},
        {"1 0:0:1 .5", 86401, 0.5},
        {"0 1:00:00 +7", 3600, 7},
        // too small for a double: 0, as a stream extraction reads it
        {"0 1:00:00 1e-400", 3600, 0},
        {"0 1:00:00 -2.5E-999", 3600, 0},
    };
    for (const Case & cs : cases) {
        CCDContent c = readCCDText(dir, std::string("TEMPER C\n") + cs.line + "\n");
        ASSERT_TRUE(c.ok) << cs.line << ": " << c.errmsg;
        ASSERT_EQ(c.t.size(), 1u) << cs.line;
        EXPECT_EQ(c.t[0], cs.t) << cs.line;
        EXPECT_EQ(c.v[0], cs.v) << cs.line;
    }
    // CRLF line ends, a UTF-8 byte-order mark and a last line without line feed
    CCDContent c = readCCDText(dir, "\xEF\xBB\xBF# note\r\nTEMPER   C\r\n\r\n     0  1:00:00  20\r\n     0  2:00:00  21");
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.comment, "note");
    EXPECT_EQ(c.unit, "C");
    ASSERT_EQ(c.t.size(), 2u);
    EXPECT_EQ(c.t[1], 7200);
    EXPECT_EQ(c.v[1], 21);
    // equal time points are allowed and both kept
    c = readCCDText(dir, "TEMPER C\n0 1:00:00 1\n0 1:00:00 2\n");
    ASSERT_TRUE(c.ok) << c.errmsg;
    EXPECT_EQ(c.t.size(), 2u);
}


TEST(CCDFile, ReadErrors) {
    TempDir dir("ccd_errors");
    struct Case {
        const char * text;
        const char * message;
    };
    const Case cases[] = {
        {"TEMPER C\n0 01:00:00 20 extra\n",
         "Error reading data entry in line #2, line data was '0 01:00:00 20 extra'!"},
        {"TEMPER C\n0 01:00:00 20\n0 00:30:00 5\n",
         "Time point in line #3 lies before the previous time point, line data was '0 00 30 00 5'!"},
        {"# c\n\nTEMPER\n0 01:00:00 20\n",
         "Could not read climate component type and unit in line #3, line data was 'TEMPER'!"},
        {"TEMPER C\n0 01:00 20\n",
         "Error reading data entry in line #2, line data was '0 01:00 20'!"},
        {"TEMPER C\n0 01:00:00 abc\n",
         "Error reading data entry in line #2, line data was '0 01:00:00 abc'!"},
        {"TEMPER C\n0 01:00:00 1e400\n",
         "Error reading data entry in line #2, line data was '0 01:00:00 1e400'!"},
        // a value that is no finite number, in every form a number reader
        // takes, in the writer's layout as well as in the general one
        {"TEMPER C\n0 01:00:00 20\n0 02:00:00 nan\n",
         "Error reading data entry in line #3, line data was '0 02:00:00 nan'!"},
        {"TEMPER C\n\n     0  1:00:00  20\n     0  2:00:00  NaN\n",
         "Error reading data entry in line #4, line data was '     0  2:00:00  NaN'!"},
        {"TEMPER C\n     0  2:00:00  inf\n",
         "Error reading data entry in line #2, line data was '     0  2:00:00  inf'!"},
        {"TEMPER C\n0 02:00:00 -Infinity # comment\n",
         "Error reading data entry in line #2, line data was '0 02:00:00 -Infinity # comment'!"},
        {"TEMPER C\r\n     0  2:00:00  1.#QNAN\r\n",
         "Error reading data entry in line #2, line data was '     0  2:00:00  1.#QNAN'!"},
        // the other texts of the old program's runtime library for values
        // that are no number: their "#" begins no comment, which would leave
        // the value 1 or -1
        {"TEMPER C\n     0  2:00:00  1.#INF\n",
         "Error reading data entry in line #2, line data was '     0  2:00:00  1.#INF'!"},
        {"TEMPER C\n0 02:00:00 -1.#IND\n", "Error reading data entry in line #2, line data was '0 02:00:00 -1.#IND'!"},
        {"TEMPER C\n0 02:00:00 -1.#INF # missing\n",
         "Error reading data entry in line #2, line data was '0 02:00:00 -1.#INF # missing'!"},
        {"TEMPER C\n     0  2:00:00  1.#SNAN\n",
         "Error reading data entry in line #2, line data was '     0  2:00:00  1.#SNAN'!"},
        {"TEMPER C\n-1 01:00:00 5\n",
         "Error reading data entry in line #2, line data was '-1 01:00:00 5'!"},
        {"TEMPER C\n0 1.5:00:00 5\n",
         "Error reading data entry in line #2, line data was '0 1.5:00:00 5'!"},
    };
    for (const Case & cs : cases) {
        CCDContent c = readCCDText(dir, cs.text);
        EXPECT_FALSE(c.ok) << cs.text;
        EXPECT_EQ(c.errmsg, cs.message);
    }
    // A line too long to read (a file of one huge line, a value of 100000
    // digits) is quoted by its first 200 characters, so that the message
    // stays short: the header line, a data line in the general and in the
    // writer's layout, and a time that goes back.
    const std::string digits(100000, '7');
    const std::string longValue = "0 01:00:00 20 " + digits;
    const std::string longWriterLine = "     0  2:00:00  " + digits + "x";
    const std::string blanks(100000, ' ');
    const struct {
        std::string text;
        std::string quoted;     // the line's beginning, as the message shows it
        const char * before;
    } longLines[] = {
        {"TEMPER C\n" + longValue + "\n", longValue.substr(0, 200), "Error reading data entry in line #2, line data was '"},
        {"TEMPER C\n0 01:00:00 20\n" + longWriterLine + "\n", longWriterLine.substr(0, 200),
         "Error reading data entry in line #3, line data was '"},
        {"TEMPER C\n0 03:00:00 20\n0 01:00:00" + blanks + "20\n", ("0 01 00 00" + blanks).substr(0, 200),
         "Time point in line #3 lies before the previous time point, line data was '"},
        {"# c\nTEMPER" + blanks + "\n", ("TEMPER" + blanks).substr(0, 200),
         "Could not read climate component type and unit in line #2, line data was '"},
    };
    for (const auto & cs : longLines) {
        const CCDContent c = readCCDText(dir, cs.text);
        EXPECT_FALSE(c.ok);
        const std::string expected = std::string(cs.before) + cs.quoted + (cs.quoted.size() == 200 ? "...'!" : "'!");
        EXPECT_EQ(c.errmsg, expected) << c.errmsg.size() << " characters";
    }

    // what was read before the failing line stays
    CCDContent c = readCCDText(dir, "TEMPER C\n0 01:00:00 20\n0 02:00:00 x\n");
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.t.size(), 1u);

    std::string missing = dir.file("missing.ccd");
    c = readCCD(missing);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errmsg, "Could not open CCD file '" + missing + "'!");
    // a folder is no file
    c = readCCD(dir.str());
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errmsg, "Could not open CCD file '" + dir.str() + "'!");
}


TEST(CCDFile, WriteErrorsLeaveNoFile) {
    TempDir dir("ccd_write_errors");
    std::string p = dir.file("a.ccd");
    struct Case {
        std::vector<double> t;
        std::vector<double> v;
        std::string         quantity;
        std::string         unit;
    };
    const Case cases[] = {
        {{0}, {1}, "TEMPER", ""},
        {{0}, {1}, "", "C"},
        {{}, {}, "TEMPER", "C"},
        {{0, 1}, {1}, "TEMPER", "C"},
        {{10, 5}, {1, 2}, "TEMPER", "C"},        // decreasing: the reader would refuse the file
        {{-1}, {1}, "TEMPER", "C"},
        {{std::nan("")}, {1}, "TEMPER", "C"},
        // values that are no finite number: the reader would refuse the file
        {{0, 3600}, {std::nan(""), 2}, "TEMPER", "C"},
        {{0}, {HUGE_VAL}, "TEMPER", "C"},
        {{0}, {-HUGE_VAL}, "TEMPER", "C"},
    };
    for (const Case & cs : cases) {
        try {
            write_CCD(p, cs.t, cs.v, cs.quantity, cs.unit, "");
            ADD_FAILURE() << "no exception";
        }
        catch (std::runtime_error & ex) {
            EXPECT_EQ(std::string(ex.what()), "[write_CCD]  Invalid data for writing CCD file '" + p + "'!");
        }
        EXPECT_TRUE(dir.entries().empty());
    }

    // a missing folder: the file cannot be created
    std::string bad = dir.file("no_such_folder/a.ccd");
    try {
        write_CCD(bad, {0}, {1}, "TEMPER", "C", "");
        ADD_FAILURE() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "[write_CCD]  Could not write CCD file '" + bad + "'!");
    }
}


TEST(CCDFile, FailedWriteKeepsOldFile) {
    TempDir dir("ccd_keep_old");
    std::string p = dir.file("a.ccd");
    write_CCD(p, {0}, {1}, "TEMPER", "C", "old");
    std::string old = readFile(p);
    EXPECT_THROW(write_CCD(p, {0}, {1}, "TEMPER", "", "new"), std::runtime_error);
    EXPECT_EQ(readFile(p), old);

    // the target is a folder: writing fails at the final rename, nothing is left behind
    std::string folder = dir.file("folder.ccd");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder + "/inside");
    try {
        write_CCD(folder, {0}, {1}, "TEMPER", "C", "");
        ADD_FAILURE() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "[write_CCD]  Error writing CCD file '" + folder + "'!");
    }
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.ccd", "folder.ccd"}));

    // a successful write replaces the old content
    write_CCD(p, {0}, {2}, "TEMPER", "C", "");
    EXPECT_EQ(readFile(p), "TEMPER   C\n\n     0  0:00:00  2\n");
}


TEST(CCDFile, LocaleDoesNotChangeNumbers) {
    // a process locale with a decimal comma must not change what is written or read
    const char * locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    std::locale previous;
    bool set = false;
    for (const char * name : locales) {
        try {
            std::locale::global(std::locale(name));
            set = true;
            break;
        }
        catch (...) {
        }
    }
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    TempDir dir("ccd_locale");
    std::string p = dir.file("a.ccd");
    write_CCD(p, {0}, {20.5}, "TEMPER", "C", "");
    std::string text = readFile(p);
    CCDContent c = readCCD(p);
    std::locale::global(previous);
    EXPECT_EQ(text, "TEMPER   C\n\n     0  0:00:00  20.5\n");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.v[0], 20.5);
}


TEST(CCDFile, ReadLongFilesBlockByBlock) {
    // Files of many blocks, read in one buffer that is reused: lines split
    // between blocks, every value form the writer gives and others that take
    // the general reading, line ends LF and CRLF, comment and blank lines
    // among the data, days of seven digits, a comment line longer than a
    // block, and a last line without line feed. Each value is compared bit
    // for bit with strtod() of its text.
    TempDir dir("ccd_blocks");
    const char * const texts[] = { "-2.8", "5", "12.345678", "-0", "0", "1.23457e+06", "0.000123457",
                                   "-17", "9.99999e-05", "123456", "-1234567", ".5", "3.", "0.1", "20.05" };
    for (int variant = 0; variant < 3; ++variant) {
        std::string text;
        if (variant == 2)
            text += "# " + std::string(100000, 'x') + "\n";
        text += "TEMPER   C\n\n";
        std::vector<double> t, v;
        unsigned int seed = 7;
        unsigned long long second = 0;
        char line[128];
        for (int i = 0; i < 40000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const char * value = texts[(seed >> 16) % (sizeof(texts) / sizeof(texts[0]))];
            second += 1 + (seed >> 8) % 5000;
            if (i == 30000)
                second += 1000000ull * 86400;  // days of seven digits from here on
            const unsigned long long day = second / 86400;
            const unsigned int s = static_cast<unsigned int>(second % 86400);
            int n = 0;
            switch (i % 7) {
            case 3:     // CRLF and a trailing tab
                n = std::snprintf(line, sizeof line, "%6llu%3u:%02u:%02u  %s\t\r\n", day, s / 3600, s / 60 % 60, s % 60, value);
                break;
            case 5:     // the general form: no padding, a comment
                n = std::snprintf(line, sizeof line, "%llu %u:%u:%u %s # c\n", day, s / 3600, s / 60 % 60, s % 60, value);
                break;
            default:    // the writer's own form
                n = std::snprintf(line, sizeof line, "%6llu%3u:%02u:%02u  %s\n", day, s / 3600, s / 60 % 60, s % 60, value);
            }
            text.append(line, static_cast<std::size_t>(n));
            if (i % 1000 == 999)
                text += (i % 2000 == 999) ? "# between\n" : "\r\n";
            t.push_back(static_cast<double>(second));
            v.push_back(std::strtod(value, nullptr));
        }
        if (variant >= 1)
            text.pop_back();    // no line feed after the last line
        CCDContent c = readCCDText(dir, text);
        ASSERT_TRUE(c.ok) << c.errmsg;
        ASSERT_EQ(c.t.size(), t.size());
        ASSERT_EQ(c.v.size(), v.size());
        int differences = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const bool same = c.t[i] == t[i] && std::memcmp(&c.v[i], &v[i], sizeof(double)) == 0;
            if (!same && ++differences <= 5)
                ADD_FAILURE() << "data line " << i << ": " << c.t[i] << " " << c.v[i] << " instead of " << t[i]
                              << " " << v[i];
        }
        EXPECT_EQ(differences, 0);
    }
}


TEST(CCDFile, ReadErrorsFarIntoTheFile) {
    // line numbers and line texts of messages after many blocks, for a line
    // in the writer's own form and for one in the general form
    TempDir dir("ccd_late_errors");
    std::string text = "TEMPER   C\n\n";
    char line[64];
    for (unsigned int i = 0; i < 20000; ++i) {
        const int n = std::snprintf(line, sizeof line, "%6u%3u:00:00  %u.5\n", i / 24, i % 24, i % 40);
        text.append(line, static_cast<std::size_t>(n));
    }
    CCDContent c = readCCDText(dir, text + "   833  6:00:00  2.5\n");
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errmsg, "Time point in line #20003 lies before the previous time point, line data was '833  6 00 00  2.5'!");
    c = readCCDText(dir, text + "   833 23:00:00  2.5\n 900 1:00:00 2,5\n");
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.errmsg, "Error reading data entry in line #20004, line data was ' 900 1:00:00 2,5'!");
}
