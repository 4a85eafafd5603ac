// The converter's error texts, files and paths, entry readers and keyword
// lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "projconv/lib_keywords.h"
#include "projconv/lib_read.h"
#include "tests/projconv/ProjconvFixture.h"

using namespace projconv;
using projconv_test::ConverterTest;
using projconv_test::DATA_DIR;
using projconv_test::errorOf;
using projconv_test::textFile;

// --- errors and message texts -----------------------------------------------

class ErrorTexts : public ConverterTest {};

// The heading "ERROR IN ctx" is written when a context is given, and a null part is left out
// together with its separator. With all of d, m and i present, the first two share a line with a
// blank between them and the third gets its own line, giving "d m\ni\n".
TEST_F(ErrorTexts, Composition) {
    EXPECT_EQ("ERROR IN ctx\nmsg\n", errorOf([] { ProjectConvertError("ctx", nullptr, "msg", nullptr); }));
    EXPECT_EQ("d m\ni\n", errorOf([] { ProjectConvertError(nullptr, "d", "m", "i"); }));
    // One warning adds two records to the library's list: the first text after "-\t", then the
    // other two joined with no blank between them ("m" and "i" become "mi"). The context does not
    // appear. A call with nothing but null texts still adds its two records, so a count of
    // warnings is twice the number of calls.
    ProjectConvertWarning("ctx", "d", "m", "i");
    ProjectConvertWarning("ctx", nullptr, nullptr, nullptr);
    EXPECT_EQ((std::vector<std::string>{ "-\td\n", "\tmi\n\n", "-\t\n", "\t\n\n" }), library().warnings);
    resetConversionState();
    EXPECT_TRUE(library().warnings.empty());
    EXPECT_TRUE(library().errorText.empty());
}

TEST_F(ErrorTexts, ShippedTextsInThreeLanguages) {
    // the library's 52 and 41 texts and those of the enums file after them
    ASSERT_EQ(107u, library().libMessageStrings.size());
    // The enums file's share follows by subtraction: 107 - 52 leaves 55 messages and 70 - 41
    // leaves 29 error texts. A text added to either shipped file changes these totals, and the
    // numbers used with libErr() and libMsg() depend on the order.
    ASSERT_EQ(70u, library().libErrorStrings.size());
    EXPECT_EQ("File cannot be opened", libErr(32));
    // The literal is split after \xF6 because a hex escape takes in every hex digit that follows;
    // unsplit, the two f's of "ffnet" would become part of the escape. The word "f\xE9vrier" needs
    // no split, since v is not a hex digit.
    EXPECT_EQ("Datei kann nicht ge\xF6""ffnet werden", libErr(32, 1));
    EXPECT_EQ("f\xE9vrier", libMsg(41, 2));
    // Number 99 lies beyond the 70 entries and yields an empty text instead of an error. The loop
    // after it makes sure that no shipped entry is empty in any language, so an empty result
    // cannot be mistaken for a real text.
    EXPECT_EQ("", libErr(99));
    for (const auto & entry : library().libErrorStrings)
        for (const std::string & text : entry)
            EXPECT_FALSE(text.empty());
}

TEST_F(ErrorTexts, MessageFilesOfTheWrongLength) {
    // a copy of the shipped data folder whose error table lacks its last entry
    for (const char * name : { "mor_enums.h", "units.txt" })
        std::filesystem::copy_file(DATA_DIR + "/" + name, tmp.file(name));
    // The numbering starts at 0, so the entry marked 40 is the 41st. The search runs backwards to
    // hit the mark in the error table, as the expected "Num=40 nERR=41" confirms. The erased
    // stretch ends before the newline, so the line stays in the file but holds no entry.
    std::string lib = test_support::readFile(DATA_DIR + "/lib_enums.h");
    const std::size_t last = lib.rfind("/*= 40");
    lib.erase(last, lib.find('\n', last) - last);
    tmp.write("lib_enums.h", lib);
    const std::string e = errorOf([&] { useDataFolder(tmp.str()); });
    EXPECT_NE(std::string::npos, e.find("ERROR IN InitStrList()\n")) << e;
    EXPECT_NE(std::string::npos, e.find("Incorrect number of messages initialized\noldErrList->Num=40 nERR=41 \n")) << e;

    // Files are removed one after the other to show the order of opening. With lib_enums.h gone
    // the library texts fail to load; with both gone the error names mor_enums.h, so that file is
    // opened first.
    std::filesystem::remove(tmp.file("lib_enums.h"));
    EXPECT_EQ("ERROR IN \nInitLibMessageStrings():\nGeneral error\nCannot open " + tmp.file("lib_enums.h") + "\n\n",
              errorOf([&] { useDataFolder(tmp.str()); }));
    std::filesystem::remove(tmp.file("mor_enums.h"));
    EXPECT_EQ("ERROR IN \nOpenEnumsFile():\nCannot open\n" + tmp.file("mor_enums.h") + "\n",
              errorOf([&] { useDataFolder(tmp.str()); }));
}

// --- files and paths --------------------------------------------------------

class FilesAndPaths : public ConverterTest {};

TEST_F(FilesAndPaths, NamesAndPaths) {
    // These spellings all mean that no file is wanted: the empty text, "no" and "none" in three
    // ways of writing them, and two to four dashes. Other code relies on this, as OpenModes shows
    // with the file name "none".
    for (const char * none : { "", "no", "none", "NO", "NONE", "No", "None", "--", "---", "----" })
        EXPECT_EQ(0, isSpecified(none)) << none;
    EXPECT_EQ(1, isSpecified("x"));
    EXPECT_EQ(1, isAbsolutePath("/a"));
    // Once the C++ escapes are resolved this is \\server\a, a network path. Together with a
    // leading slash and a drive letter it makes the three forms of an absolute path tested here;
    // "a/b" has none of them.
    EXPECT_EQ(1, isAbsolutePath("\\\\server\\a"));
    EXPECT_EQ(1, isAbsolutePath("C:\\a"));
    EXPECT_EQ(0, isAbsolutePath("a/b"));
    // Either kind of separator counts, and the cut is made at the last one, which is removed as
    // well: "a\b/c" becomes "a\b". A result of 0 tells a caller that climbs through folders that
    // there is no separator left to cut at.
    std::string p = "a\\b/c";
    EXPECT_EQ(1, cutLastPathPart(p));
    EXPECT_EQ("a\\b", p);
    p = "abc";
    EXPECT_EQ(0, cutLastPathPart(p));
    // The joined path has its backslashes turned into slashes. An absolute file name replaces the
    // folder altogether, so a name taken from input has to be checked with staysInFolder() if it
    // must not lead elsewhere.
    EXPECT_EQ("/p/q/n.txt", buildPath(nullptr, "\\p\\q", "n.txt"));
    EXPECT_EQ("/abs/n.txt", buildPath(nullptr, "/p", "/abs/n.txt"));
    EXPECT_EQ(1, staysInFolder("sub/part.txt"));
    // The names are judged by their parts: "a/../../x" goes one folder down and two up and so ends
    // outside, although it starts harmlessly. Backslashes count as separators here too, and an
    // empty name is refused.
    for (const char * outside : { "../x.txt", "a/../../x", "..\\x", "/etc/x", "C:\\x", "" })
        EXPECT_EQ(0, staysInFolder(outside)) << outside;
}

TEST_F(FilesAndPaths, OpenModes) {
    std::filesystem::create_directories(tmp.file("a/b"));
    tmp.write("mat.txt", "M");
    // Flag "s" looks for the file in the given folder and then in those above it. The search
    // starts in a/b, and mat.txt is found two levels up. The returned handle carries the path of
    // the place where it was found and the plain mode "r".
    FilePtr f = openFile("c", nullptr, nullptr, tmp.file("a/b"), "mat.txt", "s");
    ASSERT_TRUE(f);
    EXPECT_EQ(tmp.file("mat.txt"), f->path);
    EXPECT_EQ("r", f->mode);
    // A failed upward search reports the path in the folder where it began, a/b/none.txt, not the
    // last place that was tried.
    EXPECT_EQ("ERROR IN c\nReading: File cannot be opened\n" + tmp.file("a/b/none.txt") + "\n",
              errorOf([&] { openFile("c", nullptr, nullptr, tmp.file("a/b"), "none.txt", "s"); }));
    // Null without an error has two sources here: flag "x" accepts a missing file, and flag "t"
    // accepts a name that stands for no file. Callers using these flags must test the handle. The
    // same name "none" with flag "r" is an error.
    EXPECT_FALSE(openFile("c", nullptr, nullptr, tmp.file("a/b"), "none.txt", "x"));
    EXPECT_FALSE(openFile("c", nullptr, nullptr, tmp.str(), "none", "t"));
    EXPECT_EQ("ERROR IN c\nInvalid file name\nThe file name names no file\n",
              errorOf([&] { openFile("c", nullptr, nullptr, tmp.str(), "none", "r"); }));
    // The flag itself is checked: mat.txt exists, yet the unknown flag q ends in an error that
    // quotes it.
    EXPECT_EQ("ERROR IN c\nGeneral error\nFlag=q\n",
              errorOf([&] { openFile("c", nullptr, nullptr, tmp.str(), "mat.txt", "q"); }));
    // backslashes separate as slashes do
    std::string dir = tmp.str() + "\\a\\b\\..\\..";
    EXPECT_TRUE(openFile("c", nullptr, nullptr, dir, "mat.txt", "r"));
}

TEST_F(FilesAndPaths, WritingPutsTheFileInPlaceOnClose) {
    // Text written in mode "w" does not show under the final name until closeFile() has taken over
    // the handle. Between the two calls out.txt does not exist, so a reader cannot meet a
    // half-written file.
    FilePtr w = openFile("c", nullptr, nullptr, tmp.str(), "out.txt", "w");
    w->out() << "new";
    EXPECT_FALSE(std::filesystem::exists(tmp.file("out.txt")));
    closeFile(std::move(w));
    EXPECT_EQ("new", test_support::readFile(tmp.file("out.txt")));
    {
        // The handle goes out of scope without closeFile(), as it would when an error unwinds the
        // stack. What was written to it is dropped and the earlier content "new" stays. A writer
        // that forgets closeFile() therefore loses its output without any message.
        FilePtr dropped = openFile("c", nullptr, nullptr, tmp.str(), "out.txt", "w");
        dropped->out() << "half";
    }
    EXPECT_EQ("new", test_support::readFile(tmp.file("out.txt")));
    // Mode "a" keeps the present content and adds to it, so "new" and "+more" give "new+more"
    // after the close.
    FilePtr a = openFile("c", nullptr, nullptr, tmp.str(), "out.txt", "a");
    a->out() << "+more";
    closeFile(std::move(a));
    EXPECT_EQ("new+more", test_support::readFile(tmp.file("out.txt")));
    // Writing does not create a missing folder; the caller has to call makeDirectory() before it
    // opens a file there.
    EXPECT_EQ("ERROR IN c\nWriting: File cannot be opened\n" + tmp.file("missing/out.txt") + "\n",
              errorOf([&] { openFile("c", nullptr, nullptr, tmp.file("missing"), "out.txt", "w"); }));
    makeDirectory("c", nullptr, nullptr, tmp.str(), "made");
    EXPECT_TRUE(std::filesystem::is_directory(tmp.file("made")));

    // a file that cannot be put in place (a full disk; here a folder took
    // its name meanwhile) is an error that says so, not one of opening
    FilePtr late = openFile("c", nullptr, nullptr, tmp.str(), "late.txt", "w");
    late->out() << "text";
    // Creating late.txt/inside makes late.txt a folder that is not empty, which a file cannot
    // replace. The error names closeFile() as its place and not "c", because closeFile() is given
    // the handle alone and no context.
    std::filesystem::create_directories(tmp.file("late.txt/inside"));
    EXPECT_EQ("ERROR IN lib_files::closeFile()\nWriting: File cannot be closed\n" + tmp.file("late.txt") + "\n",
              errorOf([&] { closeFile(std::move(late)); }));
}

TEST_F(FilesAndPaths, ConfigFilesConverterFolderFirst) {
    std::filesystem::create_directories(tmp.file("conv"));
    std::filesystem::create_directories(tmp.file("env"));
    tmp.write("conv/cfg.txt", "converter");
    tmp.write("env/cfg.txt", "environment");
    tmp.write("env/only.txt", "environment");
    // Two places are prepared: the converter's folder and the one named by the environment
    // variable. cfg.txt is in both and comes from the first; only.txt is found in the second. The
    // variable belongs to the whole process, so it is removed at the end to keep it from later
    // tests.
    library().converterDirectory = tmp.file("conv");
    ::setenv("MORVENAPATH", tmp.file("env").c_str(), 1);
    EXPECT_EQ("converter", openConfigFile("c", nullptr, "cfg.txt")->data);
    EXPECT_EQ("environment", openConfigFile("c", nullptr, "only.txt")->data);
    EXPECT_EQ("ERROR IN c\nopenConfigFile(): Cannot open file\nabsent.txt\n",
              errorOf([&] { openConfigFile("c", nullptr, "absent.txt"); }));
    ::unsetenv("MORVENAPATH");
}

// --- entry readers ----------------------------------------------------------

class EntryReaders : public ConverterTest {};

TEST_F(EntryReaders, SearchModes) {
    // With no blank after the equals sign the reader gets the single word "RVAP=462", which is not
    // the keyword "RVAP=". Mode 5 expects the keyword as the next word and so reports the cause,
    // whereas the searching modes 2 and 3 pass over the word and return 0.
    FilePtr f = textFile("RVAP=462 J/kgK\n");
    double v = 0;
    const std::string e = errorOf([&] { readDoubles("ctx", nullptr, 5, *f, "RVAP", 1, &v); });
    EXPECT_EQ("ERROR IN ctx\nKeyword RVAP=\nFound instead: RVAP=462\n Keyword written together with its value "
              "(blank missing after '=')\nRVAP=\nin file /in/part.txt\n", e);
    for (int mode : { 2, 3 }) {
        f->rewind();
        EXPECT_EQ(0, readDoubles("ctx", nullptr, mode, *f, "RVAP", 1, &v));
    }
    // A wrong call is reported as an error of its own, before any question of what the file holds:
    // mode 8 does not exist, and a search needs a keyword, so an empty one is refused with the
    // text "SearchStr=NULL".
    EXPECT_EQ("ERROR IN ctx\nGeneral error\nReadMode=8\n", errorOf([&] { readDoubles("ctx", nullptr, 8, *f, "RVAP", 1, &v); }));
    EXPECT_EQ("ERROR IN ctx\nGeneral error\nSearchStr=NULL\n", errorOf([&] { findKeyWord("ctx", nullptr, 2, *f, "", nullptr); }));

    // The stop word sits in front of B=, so the first search ends at STOP and returns 0. The same
    // search without a stop word reaches B=, and readInts() in mode 4 then finds that keyword once
    // more and reads its value 2.
    f = textFile("A= 1\nSTOP B= 2\n");
    int i = 0;
    EXPECT_EQ(0, findKeyWord("c", nullptr, 3, *f, "B=", "STOP"));
    EXPECT_EQ(1, findKeyWord("c", nullptr, 3, *f, "B=", nullptr));
    EXPECT_EQ(1, readInts("c", nullptr, 4, *f, "B", 1, &i));
    EXPECT_EQ(2, i);
    // Modes 3 and 7 differ in how they fail: a missing keyword gives 0 in mode 3 and an error in
    // mode 7. Callers of mode 3 have to look at the result.
    EXPECT_EQ("ERROR IN c\nKeyword C=\ncannot be found\n Keyword not found\nC=\nin file /in/part.txt\n",
              errorOf([&] { readInts("c", nullptr, 7, *f, "C", 1, &i); }));
    // any of the languages, named in the chosen one
    f = textFile("Laenge= 3\n");
    EXPECT_EQ(1, readIntsM("c", nullptr, 3, *f, 0, Keys{ "Length", "Laenge", "Longueur" }, 1, &i));
    EXPECT_EQ(3, i);
    // Mode 5 compares the word at the present position, so the file has to go back to its start
    // first. "Laenge" is missing from the keys this time, and the message names the keyword of
    // language 2, Longueur.
    f->rewind();
    EXPECT_EQ("ERROR IN c\nKeyword Longueur= (in any language)\nFound instead: Laenge=\n Keyword not found\n"
              "Longueur=\nin file /in/part.txt\n",
              errorOf([&] { readIntsM("c", nullptr, 5, *f, 2, Keys{ "Length", "Breite", "Longueur" }, 1, &i); }));
}

TEST_F(EntryReaders, ValuesAndTheirFailures) {
    // Two numbers are asked for and each entry holds one. After N the next word is x, which is not
    // a number; after E the file ends. Mode 7 has a separate message for each case, while mode 3
    // returns 0.
    FilePtr f = textFile("N= 1 x\nE= 5");
    int n[2] = { 0, 0 };
    EXPECT_EQ(0, readInts("c", nullptr, 3, *f, "N", 2, n));
    EXPECT_EQ("ERROR IN c\nValue cannot be read\nN=\nin file /in/part.txt\n",
              errorOf([&] { readInts("c", nullptr, 7, *f, "N", 2, n); }));
    EXPECT_EQ("ERROR IN c\nEnd of file while reading a value\nE=\nin file /in/part.txt\n",
              errorOf([&] { readInts("c", nullptr, 7, *f, "E", 2, n); }));
    // 99999999999 is larger than the greatest 32-bit int, 2147483647. It counts as a value that
    // cannot be read instead of being stored in a cut-down form.
    f = textFile("BIG= 99999999999\n");
    EXPECT_EQ(0, readInts("c", nullptr, 3, *f, "BIG", 1, n));

    // Three lengths are tried: a value of 100 characters is too long for readWords() but fits
    // readStrings(), and the word of 600 characters stands between S and K to be skipped by a
    // search.
    f = textFile("W= " + std::string(100, 'w') + "\nS= " + std::string(100, 's') + " "
                 + std::string(600, 'x') + " K= v\n");
    std::string w;
    EXPECT_EQ("ERROR IN c\nValue cannot be read\nNAMESIZE exceeded in /in/part.txt\n",
              errorOf([&] { readWords("c", nullptr, 7, *f, "W", 1, &w); }));
    EXPECT_EQ(1, readStrings("c", nullptr, 7, *f, "S", 1, &w));
    EXPECT_EQ(100u, w.size());
    // an overlong word on the way cannot be the keyword: the search goes on
    EXPECT_EQ(1, readWords("c", nullptr, 2, *f, "K", 1, &w));
    EXPECT_EQ("v", w);

    f = textFile("C= xyz\nF= 7\n");
    char c = 0;
    unsigned char flag = 0;
    EXPECT_EQ(1, readChars("c", nullptr, 3, *f, "C", 1, &c));
    EXPECT_EQ('x', c);
    // Any number is not simply copied into the flag: 7 arrives as 1, so code may compare a flag
    // read this way with 1.
    EXPECT_EQ(1, readFlag("c", nullptr, 3, *f, "F", 1, flag));
    EXPECT_EQ(1, flag);
}

TEST_F(EntryReaders, Parameters) {
    FilePtr f = textFile("A= not specified\nX= 5 m\nL= 1500 mm\nF= 0.5 ---\n");
    PARAMETER p[2];
    // The record is marked as given beforehand so that the reset can be seen. "not specified" is a
    // valid entry: the reader returns 1 and clears the mark, so callers must look at p.given and
    // not just at the result to know whether there is a value.
    p[0].given = 1;
    EXPECT_EQ(1, readParameter("c", nullptr, 3, *f, "A", "m", 1, p, 0, 0, 0, 0));
    EXPECT_EQ(0, p[0].given);
    EXPECT_EQ("A", p[0].name);

    // The last four arguments are a kind and a limit for the lower bound, then the same for the
    // upper one. Kind 4 admits the limit itself, so 5 passes; kind 5 (greater than) and kind 1
    // (less than) refuse it. Kind 0 makes no test. The same X is read three times because mode 3
    // searches from the start.
    EXPECT_EQ(1, readParameter("c", nullptr, 3, *f, "X", "m", 1, p, 4, 5.0, 0, 0));
    EXPECT_EQ(5.0, p[0].value);
    EXPECT_EQ("ERROR IN c\nX must be > 5.000000e+00 m Value out of range\nX = 5.000000e+00 m\n",
              errorOf([&] { readParameter("c", nullptr, 3, *f, "X", "m", 1, p, 5, 5.0, 0, 0); }));
    EXPECT_EQ("ERROR IN c\nX must be < 5.000000e+00 m Value out of range\nX = 5.000000e+00 m\n",
              errorOf([&] { readParameter("c", nullptr, 3, *f, "X", "m", 1, p, 4, 5.0, 1, 5.0); }));

    // Values are held in the base unit: 1500 mm is stored as 1.5 with base unit m. The unit from
    // the file, mm, is kept beside it for output, so value and unit of a record must not be read
    // as a pair.
    EXPECT_EQ(1, readParameter("c", nullptr, 3, *f, "L", "m", 1, p, 0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(1.5, p[0].value);
    EXPECT_EQ("mm", p[0].unit);
    EXPECT_EQ("m", p[0].baseUnit);
    EXPECT_EQ(1, p[0].given);

    EXPECT_EQ(1, readParameter("c", nullptr, 3, *f, "F", "/", 1, p, 0, 0, 0, 0));
    EXPECT_EQ("/", p[0].unit);
    EXPECT_EQ(0.5, p[0].value);

    setParameter(p[1], "T", 3, "K", "C");
    EXPECT_EQ("C", p[1].unit);
    EXPECT_EQ("K", p[1].baseUnit);
}

TEST_F(EntryReaders, Lines) {
    // Blanks, the tab and the carriage return at the end of the line are cut off, and a "<" ends
    // the text early. The last entry has no newline: its text "end" is delivered although the
    // result is 0, so 0 does not mean that t is unchanged.
    FilePtr f = textFile("N= Some name  \t\r\nM= cut<here>\nLast= end");
    std::string t;
    EXPECT_EQ(1, readLine("c", nullptr, 3, *f, "N", t, nullptr));
    EXPECT_EQ("Some name", t);
    EXPECT_EQ(1, readLine("c", nullptr, 3, *f, "M", t, nullptr));
    EXPECT_EQ("cut", t);
    EXPECT_EQ(0, readLine("c", nullptr, 3, *f, "Last", t, nullptr));
    EXPECT_EQ("end", t);
    // The entry that gave 1 above now gives 0, because the last argument is "name", a word its
    // text contains.
    EXPECT_EQ(0, readLine("c", nullptr, 3, *f, "N", t, "name"));
    // The limit is tried from both sides: 500 characters fail and 499 are accepted. The path in
    // the message is the one handed to textFile().
    f = textFile("Long= " + std::string(500, 'x') + "\n", "/p/long.txt");
    EXPECT_EQ("ERROR IN c\nValue cannot be read\nNAMESIZE exceeded in /p/long.txt\n",
              errorOf([&] { readLine("c", nullptr, 3, *f, "Long", t, nullptr); }));
    f = textFile("Long= " + std::string(499, 'x') + "\n");
    EXPECT_EQ(1, readLine("c", nullptr, 3, *f, "Long", t, nullptr));
}

TEST_F(EntryReaders, ScanningFunctions) {
    // Text in front of the first quote is skipped and the part between the quotes returned without
    // them. A missing closing quote and a missing opening one have different messages. Neither has
    // an "ERROR IN" heading, as the function takes no context.
    FilePtr f = textFile("xx \"a b\" yy");
    EXPECT_EQ("a b", readStdString(*f));
    f = textFile("xx \"a b");
    EXPECT_EQ("readStdString(): cc==EOF\n", errorOf([&] { readStdString(*f); }));
    f = textFile("no quote");
    EXPECT_EQ("readStdString(): Cannot find \" in file\n", errorOf([&] { readStdString(*f); }));

    std::string t;
    // A piece ends with a closing brace or a newline, and that character stays in the result, so
    // "abc}def\n" is delivered in two calls. Without either one the reading stops at 10000
    // characters and returns 0, which keeps a damaged file from being taken in as one line.
    f = textFile("abc}def\nline\n");
    EXPECT_EQ(1, readCommentLine(*f, t, "END"));
    EXPECT_EQ("abc}", t);
    EXPECT_EQ(1, readCommentLine(*f, t, "END"));
    EXPECT_EQ("def\n", t);
    f = textFile(std::string(20000, 'y'));
    EXPECT_EQ(0, readCommentLine(*f, t, "END"));
    EXPECT_EQ(10000u, t.size());

    f = textFile("a b STOP c\nd\ne");
    EXPECT_EQ(0, findWord(*f, "c", "STOP"));
    EXPECT_EQ(1, findWord(*f, "c", nullptr));
    f->rewind();
    // Newlines are counted: the text has three lines, but the last, "e", is not closed by a
    // newline, so the result is 2. The file is rewound before each of the two calls because both
    // work from the present position.
    EXPECT_EQ(2, countLines(*f));
    f->rewind();
    skipLines(*f, 1);
    EXPECT_EQ('d', f->peek());
    // The result is that of a negative question: 0 means the name is in the list, 1 that it is
    // not.
    EXPECT_EQ(0, notInNames({ "a", "b" }, "b"));
    EXPECT_EQ(1, notInNames({ "a", "b" }, "c"));

    f = textFile("[Comments]\n  first line\n second BEGIN rest\n");
    // Blanks before the block and the newline at its end are dropped, while the blank that starts
    // the second line is kept. With true the block ends before BEGIN; with false that word and the
    // rest belong to the text.
    EXPECT_TRUE(readTextBlock("c", nullptr, 3, *f, "[Comments]", true, t));
    EXPECT_EQ("first line\n second", t);
    f->rewind();
    EXPECT_TRUE(readTextBlock("c", nullptr, 3, *f, "[Comments]", false, t));
    EXPECT_EQ("first line\n second BEGIN rest", t);
    EXPECT_FALSE(readTextBlock("c", nullptr, 3, *f, "[Other]", true, t));

    f = textFile("; skipped line\nB= 1\n[Next]\nQ=");
    // The comment line is passed over and B= accepted as one of the keys. After its value has been
    // read, the heading [Next] gives 0, meaning that the section has no more entries. The heading
    // is consumed by that call, so the next one meets Q= and reports it as a wrong keyword.
    EXPECT_EQ(1, checkNextKeyWord("c", nullptr, *f, 0, Keys{ "A=", "B=" }, ";"));
    std::string one;
    readWords("c", nullptr, 0, *f, "", 1, &one);
    EXPECT_EQ(0, checkNextKeyWord("c", nullptr, *f, 0, Keys{ "A=", "B=" }, ";"));
    EXPECT_EQ("ERROR IN c\nKeyword A=\nFound instead: Q=\n Keyword not found\nA=\nin file /in/part.txt\n",
              errorOf([&] { checkNextKeyWord("c", nullptr, *f, 0, Keys{ "A=", "B=" }, ";"); }));
}

TEST_F(EntryReaders, ConstantTables) {
    // A row holds the constant, the mark, one name for each of the three languages and then the
    // unit. The number of languages passed to the reader decides where the names end: with 3, the
    // fourth word after the mark is the unit.
    tmp.write("table.txt", "Table\n{\n  ONE /*= one eins un m */\n  TWO /*= two zwei deux s */\n};\n");
    library().converterDirectory = tmp.str();
    std::vector<ConstantRecord> records;
    readConstantTable("c", nullptr, "table.txt", 3, "Table", records);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ("zwei", records[1].names[1]);
    EXPECT_EQ("s", records[1].unit);
    EXPECT_NE(std::string::npos, errorOf([&] { readConstantTable("c", nullptr, "table.txt", 3, "Missing", records); })
                                     .find("Keyword not found"));
}

// --- keyword lists ----------------------------------------------------------

class KeywordLists : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        // C_RED sets the offset 10 and the entries after it count on: C_GREEN 11, C_HIDE 12,
        // C_BLUE 13, C_SAME 14, C_LATER 15. Words after "->" are old spellings of the entry. In
        // Broken the second line has no mark, which ends the reading of that list.
        tmp.write("kw_enums.h",
            "/* lists of the tests */\n"
            "Colours\n"
            "{\n"
            "  C_RED   10, /*= red     rot     rouge   -> scarlet scharlach ecarlate */\n"
            "  C_GREEN,    /*= green   gruen   vert    */\n"
            "  C_HIDE,     /*= internal internal internal */\n"
            "  C_BLUE,     /*= blue    blau    bleu    */\n"
            "  C_SAME,     /*= ambig   x1      x2      */\n"
            "  C_LATER,    /*= y0      ambig   y2      */\n"
            "};\n"
            "Broken\n"
            "{\n"
            "  B_ONE  0, /*= one */\n"
            "  B_TWO     no mark here\n"
            "  B_THREE,  /*= three */\n"
            "};\n");
        library().converterDirectory = DATA_DIR;
    }
    // Reads one entry against the list Colours. The text is kept in the member part, so that a
    // test can still look at the file after the call, and the list of valid words goes to log.
    // With allowOutside, an unknown word is accepted.
    KeywordPtr read(const std::string & text, int lang = 0, bool allowOutside = false, int mode = 3) {
        part = textFile(text);
        return readKeyWord("c", &log, 7, tmp.file("kw_enums.h"), "Colours", nullptr, mode, part.get(), "Colour",
                           nullptr, true, allowOutside, 3, lang);
    }
    FilePtr part;
    std::ostringstream log;
};

TEST_F(KeywordLists, Matching) {
    KeywordPtr k = read("Colour= blau\n");
    ASSERT_TRUE(k);
    // The code is the offset plus the place in the list: 10 + 3 = 13 for C_BLUE. The word is kept
    // as it was written, in German, although language 0 was chosen, and languageWords holds the
    // entry's words in all three languages.
    EXPECT_EQ(13, k->value);
    EXPECT_EQ(10, k->offset);
    EXPECT_EQ("blau", k->word);
    EXPECT_EQ("bleu", k->languageWords[2]);
    EXPECT_EQ("Colour", k->name);
    EXPECT_EQ(1, k->given);
    EXPECT_EQ(1, k->read);

    // an old word: the entry's code, the word of the chosen language
    k = read("Colour= scharlach\n", 2);
    EXPECT_EQ(10, k->value);
    EXPECT_EQ("rouge", k->word);

    // the later match wins
    EXPECT_EQ(15, read("Colour= ambig\n")->value);

    // a commented-out entry: the next one is taken, also when the search rewinds
    for (int mode : { 2, 3 })
        EXPECT_EQ(11, read("Colour= ;red\nColour= green\n", 0, false, mode)->value);

    // Three results short of a match: an unknown word gives -1 when outside words are allowed,
    // while a section heading in place of the value, or no keyword at all, gives a null pointer
    // that must be tested before use.
    EXPECT_EQ(-1, read("Colour= purple\n", 0, true)->value);
    EXPECT_FALSE(read("Colour= [Next]\n"));
    EXPECT_FALSE(read("nothing\n"));
}

TEST_F(KeywordLists, UnknownWordsAndInternalEntries) {
    EXPECT_EQ("ERROR IN c\nreadKeyWord(): invalid input value\nColour= internal\n", errorOf([&] { read("Colour= internal\n"); }));
    // The failure just before has already written its list, so the stream is emptied first. The
    // new list is in German, puts the old word behind the present one (rot scharlach) and leaves
    // out the internal entry, which is refused as input as well.
    log.str("");
    EXPECT_EQ("ERROR IN c\nreadKeyWord(): invalid input value\nColour= purple\n", errorOf([&] { read("Colour= purple\n", 1); }));
    EXPECT_EQ("\nValid keywords:\n  rot scharlach\n  gruen\n  blau\n  x1\n  ambig\n", log.str());
}

TEST_F(KeywordLists, DamagedListAndListEntries) {
    part = textFile("K= three\n");
    EXPECT_EQ("ERROR IN c\nreadKeyWord(): invalid input value\nK= three\n", errorOf([&] {
        readKeyWord("c", nullptr, 7, tmp.file("kw_enums.h"), "Broken", nullptr, 3, part.get(), "K", nullptr, false,
                    false, 1, 0);
    }));
    // One warning call makes two records. B_THREE comes after the damaged line and was not taken
    // into the list, which is why its word "three" is refused although the file contains it.
    ASSERT_EQ(2u, library().warnings.size());
    EXPECT_EQ("-\t\"/*\" cannot be found\n", library().warnings[0]);
    EXPECT_EQ("\tKeyword definition cannot be readBroken\n\n", library().warnings[1]);

    // The entry is picked by number and not read from a file. The number is the place in the list:
    // 3 selects C_BLUE and stays 3, without the offset 10 that readKeyWord() adds.
    // setKeyWordValue() counts the same way, so 1 is C_GREEN and language 2 gives "vert".
    KeywordPtr k = readKeyWordList("c", nullptr, 7, tmp.file("kw_enums.h"), "Colours", nullptr, "Tag", 3, nullptr, 3, 1);
    ASSERT_TRUE(k);
    EXPECT_EQ("blau", k->word);
    EXPECT_EQ(3, k->value);
    EXPECT_EQ("Tag", k->name);
    setKeyWordValue("c", nullptr, *k, 1, 3, 2);
    EXPECT_EQ("vert", k->word);
    EXPECT_NE(std::string::npos, errorOf([&] {
        readKeyWordList("c", nullptr, 7, tmp.file("kw_enums.h"), "Absent", nullptr, "T", 0, nullptr, 3, 0);
    }).find("Keyword not found"));
}

/*! A list read again comes from a copy kept of the first read while the
    file's text stays the same: a changed file is read anew (also when it
    keeps its size), and what a caller does to its list does not reach the
    next caller's. */
TEST_F(KeywordLists, AChangedListFileIsReadAgain) {
    const std::string file = tmp.file("kw_enums.h");
    std::unique_ptr<KeyList> first = readKeyWordDefs("c", nullptr, 7, file, "Colours", 3, false);
    ASSERT_TRUE(first);
    ASSERT_EQ(6, first->list->Num);
    first->list->Head->Data->words[0] = "changed by the caller";
    first->list->Head->Data->used = 1;
    std::unique_ptr<KeyList> again = readKeyWordDefs("c", nullptr, 7, file, "Colours", 3, false);
    ASSERT_TRUE(again);
    EXPECT_EQ("red", again->list->Head->Data->words[0]);
    EXPECT_EQ(0, again->list->Head->Data->used);
    EXPECT_EQ(10, again->offset);

    // the same size, another word and another offset
    std::string text = test_support::readFile(file);
    // Old and new text are both 20 characters long: "red " with its blank gives way to "pink", and
    // the offset 10 becomes 20. The file size stays the same, so a check of the size alone would
    // miss the change.
    text.replace(text.find("C_RED   10, /*= red "), 20, "C_RED   20, /*= pink");
    tmp.write("kw_enums.h", text);
    std::unique_ptr<KeyList> changed = readKeyWordDefs("c", nullptr, 7, file, "Colours", 3, false);
    ASSERT_TRUE(changed);
    EXPECT_EQ("pink", changed->list->Head->Data->words[0]);
    EXPECT_EQ(20, changed->offset);
    EXPECT_EQ("blue", readKeyWord("c", nullptr, 7, file, "Colours", nullptr, 3, textFile("Colour= bleu\n").get(),
                                  "Colour", nullptr, true, false, 3, 0)->languageWords[0]);

    // a damaged list warns at every read
    for (std::size_t reads = 1; reads <= 2; ++reads) {
        readKeyWordDefs("c", nullptr, 7, file, "Broken", 1, false);
        // The warnings are not cleared between the reads, so two records per read make 2 and then
        // 4. A kept copy that skipped the warnings would leave the second count at 2.
        EXPECT_EQ(2 * reads, library().warnings.size());
    }
}

TEST_F(KeywordLists, ShippedVersionsAndSplineTypes) {
    part = textFile("Title= x\nVersion= 51\n", "/p/mat.txt");
    // The version is looked up before the rest of the part is read, and the position must be back
    // at 0 afterwards, or the part's own reader would miss the Title entry in front of it.
    KeywordPtr v = Versions("c", nullptr, 2, ENUMS_FILE, *part, 0, "Version", nullptr);
    ASSERT_TRUE(v);
    EXPECT_EQ(51, v->value);
    EXPECT_EQ(0u, part->pos);   // rewound for the part's reader

    part = textFile("Title= x\n", "/p/init.txt");
    // A missing version gives null and a warning, so the conversion can go on; a version that is
    // not in the shipped list, such as 4.7, is an error.
    EXPECT_FALSE(Versions("c", nullptr, 2, ENUMS_FILE, *part, 0, "Version", nullptr));
    EXPECT_EQ((std::vector<std::string>{ "-\tVersion specification not found or invalid file version\n",
                                         "\tVersion missing/p/init.txt\n\n" }), library().warnings);
    part = textFile("Version= 4.7\n");
    EXPECT_EQ("ERROR IN c\nreadKeyWord(): invalid input value\nVersion= 4.7\n",
              errorOf([&] { Versions("c", nullptr, 2, ENUMS_FILE, *part, 0, "Version", nullptr); }));

    part = textFile("SplineType= cubique\n");
    KeywordPtr s = readKeyWord("c", nullptr, 7, ENUMS_FILE, "SplineTypes", nullptr, 3, part.get(), "SplineType",
                               nullptr, false, false, 3, 0);
    // The codes of the shipped spline types start at 0: linear is 0 and cubic is 1. The French
    // word is accepted although language 0 is chosen, and languageWords[0] supplies the English
    // one.
    EXPECT_EQ(1, s->value);
    EXPECT_EQ("cubic", s->languageWords[0]);
    part = textFile("SplineType= linear\n");
    EXPECT_EQ(0, readKeyWord("c", nullptr, 7, ENUMS_FILE, "SplineTypes", nullptr, 3, part.get(), "SplineType",
                             nullptr, false, false, 3, 0)->value);
}
