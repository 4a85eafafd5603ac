// The data section readers: binary records, and text records through a
// stream and through a buffered file handle.

#include "ResultTestSupport.h"

#include <cmath>
#include <cstdio>

using namespace MORVENA5_OUTPUT_FILE_FILTERS;
using namespace result_test;

namespace {

// Sets up an output definition ready for reading. The readers learn how many values a record
// should have from m_nums, here filled with 0 to n - 1, so recordFor(3) expects three values after
// each time. A mean keeps the long list but has one value per record. m_acceptEmptyRecords stays
// at its default, under which a section without records is an error.
Morvena5OutputData recordFor(std::size_t n, int spaceType = Morvena5OutputData::ST_SINGLE, bool binary = false) {
    Morvena5OutputData d;
    d.m_type = Morvena5OutputData::OT_FIELD;
    d.m_spaceType = spaceType;
    d.m_binary = binary;
    for (std::size_t k = 0; k < n; ++k)
        d.m_nums.push_back(static_cast<int>(k));
    return d;
}

/// Binary records of n values: record r holds time r and values 100 r + k.
std::string binaryRecords(std::size_t records, std::size_t n) {
    Bytes b;
    for (std::size_t r = 0; r < records; ++r) {
        // The time is half the record index, so three records carry 0, 0.5 and 1. Halves and whole
        // numbers of this size are exact as doubles, which lets the tests compare with EXPECT_EQ
        // instead of a tolerance.
        b.f64(static_cast<double>(r) * 0.5);
        for (std::size_t k = 0; k < n; ++k)
            b.f64(100.0 * static_cast<double>(r) + static_cast<double>(k));
    }
    return b.data();
}

/// Reads \a text as data section with the stream reader (\a fileHandle
/// false) or the buffered file handle reader.
bool readText(Morvena5OutputData & d, std::string text, bool fileHandle, std::string & err,
              ReadNotification * notify = nullptr) {
    // The two branches reach different readData overloads, one for a stream and one for a FILE
    // pointer. Tests loop over both values of the flag to hold the two readers to the same
    // results.
    if (!fileHandle) {
        std::istringstream in(text);
        return d.readData(in, err, notify);
    }
    if (text.empty())
        text = " "; // fmemopen wants a buffer of at least one byte; a blank line is skipped
    // The buffer is the by-value copy of the text, which outlives the handle because fclose comes
    // before the return. The length leaves out the terminating null, so end of file falls right
    // after the last character; the cases with a torn last line depend on that.
    std::FILE * f = ::fmemopen(&text[0], text.size(), "r");
    // An ASSERT macro cannot be used here, since it returns without a value and this function
    // returns bool.
    EXPECT_NE(f, nullptr);
    bool ok = d.readData(f, err, notify);
    std::fclose(f);
    return ok;
}

const char * readerName(bool fileHandle) {
    return fileHandle ? "file handle" : "stream";
}

} // namespace

// Where a binary section is cut decides the result: inside the values it is an error, inside the
// time it is a normal end, and an empty section is an error again. Whole records before the cut
// stay in the object in both cut cases.
TEST(BinaryData, CompleteAndCutRecords) {
    std::string err;
    {
        Morvena5OutputData d = recordFor(2, 0, true);
        // The 23 extra bytes are a full time (8), one full value (8) and 7 bytes of the second
        // value, so the fourth record starts but cannot be completed.
        std::istringstream in(binaryRecords(3, 2) + std::string(23, '\x01'));
        EXPECT_FALSE(d.readData(in, err, nullptr));
        EXPECT_EQ(err, "Corrupt binary data! Got enough data for 3 time points but not enough for the next one!");
        EXPECT_EQ(d.m_timePoints.size(), 4u) << "the time of the cut record stays";
        EXPECT_EQ(d.m_values.size(), 4u);
        // The cut record keeps its full length of 2 although its second value never arrived. After
        // a failed read the last record therefore must not be taken as data.
        EXPECT_EQ(d.m_values[3].size(), 2u);
    }
    {
        Morvena5OutputData d = recordFor(2, 0, true);
        // Five bytes are less than one 8-byte time, so no fourth record begins and the read
        // succeeds with three.
        std::istringstream in(binaryRecords(3, 2) + std::string(5, '\x01'));
        ASSERT_TRUE(d.readData(in, err, nullptr)) << err;
        ASSERT_EQ(d.m_values.size(), 3u) << "a cut time ends the section";
        EXPECT_EQ(d.m_timePoints, (std::vector<double>{ 0, 0.5, 1 }));
        EXPECT_EQ(d.m_values[2], (std::vector<double>{ 200, 201 }));
    }
    {
        Morvena5OutputData d = recordFor(2, 0, true);
        std::istringstream in("");
        EXPECT_FALSE(d.readData(in, err, nullptr));
        EXPECT_EQ(err, "Error reading data section!");
    }
}

TEST(BinaryData, ManyRecordsAcrossReadBlocks) {
    // With 8-byte doubles a record takes (n + 1) * 8 bytes: 32 for n = 3, 8016 for n = 1001 and
    // 1120008 for n = 140000. Together the cases make records end at many different offsets within
    // a block.
    struct Case { std::size_t n, records; };
    // small records (many per block), records of odd size, one record larger than a block
    for (const Case & c : { Case{ 3, 100003 }, Case{ 1001, 500 }, Case{ 140000, 3 } }) {
        Morvena5OutputData d = recordFor(c.n, 0, true);
        std::istringstream in(binaryRecords(c.records, c.n));
        std::string err;
        RecordingNotification note;
        ASSERT_TRUE(d.readData(in, err, &note)) << err;
        ASSERT_EQ(d.m_values.size(), c.records);
        ASSERT_EQ(d.m_timePoints.size(), c.records);
        // First, middle and last record are enough to show a shift: a reader that lost or doubled
        // bytes at a block border would have every later record wrong. In the last case the final
        // value of record 2 must be 200 + 139999 = 140199.
        for (std::size_t r : { std::size_t(0), c.records / 2, c.records - 1 }) {
            EXPECT_EQ(d.m_timePoints[r], 0.5 * static_cast<double>(r));
            ASSERT_EQ(d.m_values[r].size(), c.n);
            EXPECT_EQ(d.m_values[r][0], 100.0 * static_cast<double>(r));
            EXPECT_EQ(d.m_values[r][c.n - 1], 100.0 * static_cast<double>(r) + static_cast<double>(c.n - 1));
        }
        EXPECT_EQ(note.notifyCount, static_cast<int>(c.records) + 1) << "once per record and once at the end";
        ASSERT_FALSE(note.texts.empty());
        EXPECT_EQ(note.texts[0], "\n[Morvena5OutputData::readData]");
    }
}

TEST(TextData, SizeChecksInBothReaders) {
    // The field records is the number kept in the object, also for a failing read: the "first
    // record short" row fails yet holds 2.
    struct Case {
        const char * name;
        std::size_t n;
        int space;
        const char * text;
        bool ok;
        const char * error;
        std::size_t records;
    };
    // The first two rows show that the length of the first record decides. If it has 2 of 3 values
    // the read fails, but only after the following line has been stored too; a later record with 2
    // values passes and stays short. Code using the values must not assume that every record has n
    // entries.
    const Case cases[] = {
        { "first record short", 3, 0, "0 \t1 2\n1 \t1 2 3\n", false, "Output data size mismatch!", 2 },
        { "later record short", 3, 0, "0 \t1 2 3\n1 \t1 2\n", true, "", 2 },
        // a file torn inside its last line (no line end): the whole records
        // before it, whatever the line holds
        { "torn inside the last record", 3, 0, "0 \t1 2 3\n1 \t1 2 3\n2 \t1 2", true, "", 2 },
        { "torn inside the last number", 3, 0, "0 \t1 2 3\n1 \t1 2 3\n2 \t1 2 3.", true, "", 2 },
        { "torn before the line end", 3, 0, "0 \t1 2 3\n1 \t1 2 3\n2 \t1 2 3", true, "", 2 },
        { "torn only record", 3, 0, "0 \t1 2 3", false, "Error reading data section!", 0 },
        { "torn mean record", 3, 1, "0 \t1\n1 \t2\n2 \t", true, "", 2 },
        { "mean of three", 3, 1, "0 \t1\n1 \t2\n2 \t3\n", true, "", 3 },
        { "no records", 3, 0, "\n   \n# only a comment\n\t\n", false, "Error reading data section!", 0 },
        { "nothing at all", 3, 0, "", false, "Error reading data section!", 0 },
        { "comment between records", 2, 0, "0 \t1 2\n# x\n\n1 \t3 4\n", true, "", 2 },
        { "CR LF lines", 2, 0, "0 \t1 2 \r\n1\t3\t4\r\n", true, "", 2 },
    };
    for (bool fileHandle : { false, true }) {
        for (const Case & c : cases) {
            SCOPED_TRACE(std::string(readerName(fileHandle)) + ": " + c.name);
            Morvena5OutputData d = recordFor(c.n, c.space);
            // A new string for each case, so that the rows that succeed can expect an empty error
            // text without a leftover from the row before.
            std::string err;
            EXPECT_EQ(readText(d, c.text, fileHandle, err), c.ok);
            EXPECT_EQ(err, c.error);
            EXPECT_EQ(d.m_values.size(), c.records);
            EXPECT_EQ(d.m_timePoints.size(), d.m_values.size());
        }
    }
}

TEST(TextData, MeanOverManyElementsKeepsSmallRecords) {
    // the list of a mean names every element; its records hold one value each
    for (bool fileHandle : { false, true }) {
        // The list has 100000 entries. Reserving that many doubles per record would cost 800000
        // bytes for each single value, so the capacity is checked; the size would be 1 either way
        // and show nothing.
        Morvena5OutputData d = recordFor(100000, Morvena5OutputData::ST_MEAN);
        std::string err;
        ASSERT_TRUE(readText(d, "0 \t1\n1 \t2\n2 \t3\n", fileHandle, err)) << err;
        ASSERT_EQ(d.m_values.size(), 3u);
        for (const std::vector<double> & r : d.m_values)
            EXPECT_LT(r.capacity(), 1000u) << readerName(fileHandle);
    }
}

TEST(TextData, MalformedLinesFailWithTheirLineNumber) {
    struct Case { const char * name; const char * text; std::string error; };
    const Case cases[] = {
        { "time only", "0 \t1 2\n1.5\n2 \t5 6\n", "Missing values!\nError in line 2: '1.5'" },
        { "time only with blanks", "0 \t1 2\n\n1.5  \t \n", "Missing values!\nError in line 3: '1.5  \t '" },
        { "time not a number", "0 \t1 2\nx1 \t3 4\n", "Missing values!\nInvalid number 'x1' in data line!\nError in line 2: 'x1 \t3 4'" },
        { "comment after a blank", "0 \t1 2\n #x\n", "Missing values!\nInvalid number '#x' in data line!\nError in line 2: ' #x'" },
        { "letters as value", "0 \t1 2\n1 \tabc 4\n", "Invalid number 'abc' in data line!\nError in line 2: '1 \tabc 4'" },
        { "two signs", "0 \t1 --2\n", "Invalid number '--2' in data line!\nError in line 1: '0 \t1 --2'" },
    };
    for (bool fileHandle : { false, true }) {
        for (const Case & c : cases) {
            SCOPED_TRACE(std::string(readerName(fileHandle)) + ": " + c.name);
            Morvena5OutputData d = recordFor(2);
            std::string err;
            EXPECT_FALSE(readText(d, c.text, fileHandle, err));
            EXPECT_EQ(err, c.error);
            // In the "time only" rows the time itself can be read before the values are found
            // missing, so a reader must not leave that time behind without a record.
            EXPECT_EQ(d.m_timePoints.size(), d.m_values.size()) << "times and records stay paired";
        }
    }
}

TEST(TextData, LastLineOfAFileInWriting) {
    struct Case { const char * text; std::size_t records; std::size_t lastSize; };
    // What the torn line holds does not matter, not even a word that would be an error in a
    // finished line. lastSize is 3 throughout because the last stored record is then the complete
    // second one.
    const Case cases[] = {
        { "0 \t1 2 3\n1 \t4 5 6\n2.", 2, 3 },           // cut inside the time: ignored
        { "0 \t1 2 3\n1 \t4 5 6\n2 \t7 ab", 2, 3 },     // cut into a broken word: ignored
        { "0 \t1 2 3\n1 \t4 5 6\n2 \t7 8", 2, 3 },      // cut after its second value: ignored
    };
    for (bool fileHandle : { false, true }) {
        for (const Case & c : cases) {
            SCOPED_TRACE(std::string(readerName(fileHandle)) + ": " + c.text);
            Morvena5OutputData d = recordFor(3);
            std::string err;
            ASSERT_TRUE(readText(d, c.text, fileHandle, err)) << err;
            EXPECT_EQ(d.m_values.size(), c.records);
            EXPECT_EQ(d.m_timePoints.size(), c.records);
            EXPECT_EQ(d.m_values.back().size(), c.lastSize);
        }
    }
}

TEST(TextData, NumberForms) {
    for (bool fileHandle : { false, true }) {
        SCOPED_TRACE(readerName(fileHandle));
        Morvena5OutputData d = recordFor(7);
        std::string err;
        // Leading blanks before the time are allowed, and blanks and tabs both separate. The forms
        // 1.#QNAN and -1.#IND are how older Microsoft runtimes print NaN; plain strtod would stop
        // at the # and give 1 and -1. The word 12abc passes since it begins with a number, while
        // abc alone is an error in the malformed cases.
        ASSERT_TRUE(readText(d, "  1e3\t1.#QNAN nan -1.#IND inf 12abc +3 -2.5E-2\n", fileHandle, err)) << err;
        ASSERT_EQ(d.m_values.size(), 1u);
        EXPECT_EQ(d.m_timePoints[0], 1000);
        const std::vector<double> & v = d.m_values[0];
        ASSERT_EQ(v.size(), 7u);
        // NaN compares unequal to itself, so EXPECT_EQ could not check these three.
        EXPECT_TRUE(std::isnan(v[0]) && std::isnan(v[1]) && std::isnan(v[2]));
        EXPECT_TRUE(std::isinf(v[3]));
        EXPECT_EQ(v[4], 12) << "characters glued to a number are ignored";
        EXPECT_EQ(v[5], 3);
        EXPECT_EQ(v[6], -0.025);
    }
}

TEST(TextData, LongLinesAndLineEnds) {
    // a line of about 30000 characters
    std::string values;
    // Each value is 8 characters, so a line has 1 + 3750 * 8 = 30001 plus its line end, and the
    // two lines together 60004. A reader that took a piece of a line for a whole one would change
    // the number of records or values.
    const std::size_t n = 3750;
    for (std::size_t k = 0; k < n; ++k)
        values += " 1.00000";
    std::string lf = "0" + values + "\n1" + values + "\n";
    std::string crlf = "0" + values + "\r\n1" + values + "\r\n";
    ASSERT_GT(lf.size(), 60000u);
    for (bool fileHandle : { false, true }) {
        SCOPED_TRACE(readerName(fileHandle));
        Morvena5OutputData a = recordFor(n), b = recordFor(n);
        std::string err;
        ASSERT_TRUE(readText(a, lf, fileHandle, err)) << err;
        ASSERT_TRUE(readText(b, crlf, fileHandle, err)) << err;
        ASSERT_EQ(a.m_values.size(), 2u);
        EXPECT_EQ(a.m_values[1].size(), n);
        // Equal results mean the carriage return neither adds a value nor spoils the last number
        // of a line.
        EXPECT_EQ(a.m_values, b.m_values);
        EXPECT_EQ(a.m_timePoints, b.m_timePoints);
    }
}

TEST(TextData, ProgressAndAbort) {
    std::string five, one;
    for (int r = 0; r < 1000; ++r) {
        five += std::to_string(r) + " \t1 2 3 4 5\n";
        one += std::to_string(r) + " \t7\n";
    }
    std::string err;
    {
        Morvena5OutputData d = recordFor(5);
        RecordingNotification note;
        ASSERT_TRUE(readText(d, five, false, err, &note));
        // The stream reader reports the running count of data lines, 1 to 1000, when a line holds
        // several values.
        ASSERT_EQ(note.progressValues.size(), 1000u);
        for (std::size_t k = 0; k < 1000; ++k)
            ASSERT_EQ(note.progressValues[k], static_cast<double>(k + 1));
    }
    {
        // one value per line: only the first data line is reported
        Morvena5OutputData d = recordFor(1, Morvena5OutputData::ST_MEAN);
        RecordingNotification note;
        ASSERT_TRUE(readText(d, one, false, err, &note));
        EXPECT_EQ(note.progressValues, (std::vector<double>{ 1 }));
    }
    {
        Morvena5OutputData d = recordFor(5);
        RecordingNotification note;
        note.abortAfter = 10;
        EXPECT_FALSE(readText(d, five, false, err, &note));
        EXPECT_EQ(err, "Reading aborted...");
        // Nine records stay in the object although the call returns false, so a caller cannot take
        // an aborted read for an empty one.
        EXPECT_EQ(d.m_values.size(), 9u);
    }
    {
        // the file handle reader notifies once per line and does not abort
        Morvena5OutputData d = recordFor(5);
        RecordingNotification note;
        note.abortAfter = 1;
        // The abort is requested before the first line is read, and the file handle reader still
        // delivers the whole section.
        note.m_abort = true;
        ASSERT_TRUE(readText(d, five, true, err, &note));
        EXPECT_EQ(note.notifyCount, 1000);
        EXPECT_EQ(note.texts, (std::vector<std::string>{ "\n[Morvena5OutputData::readData]", "readData begin",
                                                          "\nreadData data read" }));
    }
}

// A data section as a run leaves it: no record yet (only the header: a time
// mean before its first interval) and records of the time alone (an output
// of no element or side) read without error where the reader accepts them
// (the continuation of a run), in every reader; a number that is none stays
// an error there too.
TEST(TextData, RunStatesReadWhereEmptyRecordsAreAccepted) {
    struct Case {
        const char * name;
        std::size_t n;
        bool binary;
        // A std::string here, because the same field also feeds the binary reader through a string
        // stream.
        std::string text;
        bool ok;
        std::size_t records;
    };
    const Case cases[] = {
        { "no record (text)", 3, false, "", true, 0 },
        { "no record but blank lines", 3, false, "\n  \n", true, 0 },
        { "no record (binary)", 3, true, "", true, 0 },
        { "records of the time alone", 0, false, "0 \t\n6 \t\n12 \t\n", true, 3 },
        // a last line without line end is torn ("12" may be "120" cut): left out
        { "records of the time alone, last cut", 0, false, "0 \t\n6 \t\n12", true, 2 },
        { "a number that is none", 2, false, "0 \t1 x\n", false, 0 },
    };
    for (bool fileHandle : { false, true }) {
        for (const Case & c : cases) {
            SCOPED_TRACE(std::string(readerName(fileHandle)) + ": " + c.name);
            // the case's text read by \a r: by the binary reader or by the text reader
            auto read = [&c, fileHandle](Morvena5OutputData & r, std::string & err) {
                // Binary cases ignore fileHandle and go through the stream overload in both rounds
                // of the outer loop.
                if (c.binary) {
                    std::istringstream in(c.text);
                    return r.readData(in, err, nullptr);
                }
                return readText(r, c.text, fileHandle, err);
            };
            Morvena5OutputData d = recordFor(c.n, Morvena5OutputData::ST_SINGLE, c.binary);
            // Has to be set before the read, since it decides whether a time without values is a
            // record or an error.
            d.m_acceptEmptyRecords = true;
            std::string err;
            const bool ok = read(d, err);
            EXPECT_EQ(ok, c.ok) << err;
            // A failing row ends here: its record count is not compared, and the strict read below
            // would prove nothing more.
            if (!c.ok)
                continue;
            EXPECT_EQ(d.m_values.size(), c.records);
            EXPECT_EQ(d.m_timePoints.size(), c.records);
            // A time alone is stored as an empty vector, not skipped, so times and records keep
            // the same index.
            for (std::size_t r = 0; r < d.m_values.size(); ++r)
                EXPECT_TRUE(d.m_values[r].empty());
            // without the setting both states stay errors
            Morvena5OutputData strict = recordFor(c.n, Morvena5OutputData::ST_SINGLE, c.binary);
            std::string strictErr;
            EXPECT_FALSE(read(strict, strictErr));
        }
    }
}
