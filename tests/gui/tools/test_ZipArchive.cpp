// The zip functions: archives written and read back, entry names and times,
// and archives from outside whose names try to leave the target folder.
// Also built with AddressSanitizer.

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include "gui/tools/ZlibFunctions.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using test_support::TempFolder;
using test_support::readFile;

namespace {

/*! One entry as the archive holds it. */
struct Entry {
    std::string     name;
    // 0 for stored data, Z_DEFLATED for compressed data.
    unsigned long   method;
    // Date in the upper 16 bits, time in the lower 16, in MS-DOS packing.
    unsigned long   dosDate;
    unsigned long   externalAttributes;
    std::string     data;
};

// Reads with minizip directly instead of the functions under test, so the names come back exactly
// as stored, separators included. An archive that cannot be opened gives an empty list, and the
// caller's comparison then fails.
std::vector<Entry> readEntries(const std::string & archive) {
    std::vector<Entry> entries;
    unzFile z = unzOpen64(archive.c_str());
    if (z == nullptr)
        return entries;
    for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
        unz_file_info64 info;
        // minizip ends the name with a zero only if it is shorter than the buffer. The longest
        // name in these tests has 516 characters, so there is ample room.
        char name[2048];
        unzGetCurrentFileInfo64(z, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        Entry e{ name, info.compression_method, info.dosDate, info.external_fa, "" };
        unzOpenCurrentFile(z);
        char buffer[4096];
        int n;
        // The result is 0 at the end of the data and negative on an error; both end the loop, so a
        // damaged entry shows up as shortened data.
        while ((n = unzReadCurrentFile(z, buffer, sizeof(buffer))) > 0)
            e.data.append(buffer, n);
        unzCloseCurrentFile(z);
        entries.push_back(e);
    }
    unzClose(z);
    return entries;
}

std::vector<std::string> names(const std::vector<Entry> & entries) {
    std::vector<std::string> result;
    for (const Entry & e : entries)
        result.push_back(e.name);
    return result;
}

/*! An archive with exactly these entry names and contents, as another
    program might write it. */
void writeArchive(const std::string & file, const std::vector<std::pair<std::string, std::string>> & entries) {
    zipFile z = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(nullptr, z);
    for (const auto & e : entries) {
        zip_fileinfo info{};
        // The top seven bits hold 41, which is 1980 + 41 = 2021, the year that a later test
        // expects on the extracted file.
        info.dosDate = 0x52644321;
        ASSERT_EQ(ZIP_OK, zipOpenNewFileInZip64(z, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                                Z_DEFLATED, 6, 0));
        // Entries without content are still created, just with no data. The unzip tests use them
        // as folder entries.
        if (!e.second.empty())
            zipWriteInFileInZip(z, e.second.data(), static_cast<unsigned int>(e.second.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
}

// Lists paths relative to the folder, with "/" after directories, so that trees in different
// places can be compared. Sorting is needed because the iterator gives no fixed order.
std::vector<std::string> treeOf(const fs::path & folder) {
    std::vector<std::string> result;
    for (const auto & e : fs::recursive_directory_iterator(folder))
        result.push_back(fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : ""));
    std::sort(result.begin(), result.end());
    return result;
}

/*! Runs the tests in UTC, so that MS-DOS times (local time) are known. */
class UtcZone : public ::testing::Test {
protected:
    void SetUp() override {
        const char * tz = std::getenv("TZ");
        // Remembers whether TZ existed at all, since an empty TZ and an unset one are different
        // states to restore. The C library takes up a change only through tzset(), hence the call
        // after each change.
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_tz = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            ::setenv("TZ", m_tz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    bool        m_hadTz = false;
    std::string m_tz;
};

class ZipFiles : public UtcZone {};
class UnzipArchive : public UtcZone {};

} // namespace

TEST_F(ZipFiles, FolderTreeRoundTripWithNamesOrderAndCompression) {
    TempFolder src("zip_src");
    // Contains a file directly in the listed folder, files one and two levels below, and a folder,
    // "sub", that holds only other folders.
    fs::create_directories(src.path() / "wall" / "climate");
    fs::create_directories(src.path() / "wall" / "sub" / "deep");
    src.write("wall/wall.qpj", "project text\n");
    src.write("wall/climate/weather.ccd", std::string(20000, 'x'));   // more than two blocks
    src.write("wall/sub/deep/a.txt", "a");
    // a path far beyond 256 characters
    std::string longFolder = "wall/sub";
    // Adds folders of 100 times k, l and m, one inside the other. Different letters make a lost or
    // swapped level visible in the names.
    for (int i = 0; i < 3; ++i)
        longFolder += "/" + std::string(100, char('k' + i));
    fs::create_directories(src.path() / longFolder);
    const std::string longFile = longFolder + "/" + std::string(200, 'n') + ".txt";
    src.write(longFile, "long");

    const std::string cwd = fs::current_path().string();
    std::vector<std::string> list{ src.file("wall") };
    const std::string archive = src.file("wall.qpp");
    // With src as the root, names start at "wall". Only that folder is listed; the rest has to be
    // found by walking down.
    ASSERT_EQ(0, ZLIB::zipFiles(list, archive, 5, false, src.str()));
    EXPECT_EQ(cwd, fs::current_path().string()) << "the working folder never changes";

    const std::vector<Entry> entries = readEntries(archive);
    std::string longName = longFile;
    // Separators inside an entry name are backslashes, while a folder entry ends with a forward
    // slash, so the expected names below mix both.
    std::replace(longName.begin(), longName.end(), '/', '\\');
    // sorted by name, a sub-folder after its contents, the listed folder itself without entry
    const std::vector<std::string> expected{
        "wall\\climate\\weather.ccd", "wall\\climate/",
        "wall\\sub\\deep\\a.txt", "wall\\sub\\deep/",
        longName, "wall\\sub\\kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk\\"
                  + std::string(100, 'l') + "\\" + std::string(100, 'm') + "/",
        "wall\\sub\\" + std::string(100, 'k') + "\\" + std::string(100, 'l') + "/",
        "wall\\sub\\" + std::string(100, 'k') + "/",
        "wall\\sub/", "wall\\wall.qpj" };
    EXPECT_EQ(expected, names(entries));
    for (const Entry & e : entries) {
        const bool folder = e.name.back() == '/';
        // Folders carry no data and are stored; files are deflated at level 5, even the one with a
        // single byte. The attributes are the MS-DOS bits for directory (0x10) and archive (0x20).
        EXPECT_EQ(folder ? 0u : unsigned(Z_DEFLATED), e.method) << e.name;
        EXPECT_EQ(folder ? 0x10u : 0x20u, e.externalAttributes) << e.name;
    }

    TempFolder dst("zip_dst");
    ASSERT_EQ(0, ZLIB::unzipArchive(archive, dst.str(), false));
    // Compares folders as well as files, so the backslashes in the names must have become real
    // directories again.
    EXPECT_EQ(treeOf(src.path() / "wall"), treeOf(dst.path() / "wall"));
    EXPECT_EQ(std::string(20000, 'x'), readFile(dst.file("wall/climate/weather.ccd")));
    EXPECT_EQ("long", readFile(dst.file(longFile)));
    // a second extraction over the first replaces the files
    ASSERT_EQ(0, ZLIB::unzipArchive(archive, dst.str(), false));
}

TEST_F(ZipFiles, ListEdgeCases) {
    TempFolder t("zip_list");
    t.write("a.txt", "A");
    t.write("b.txt", "B");

    std::vector<std::string> empty;
    // Nothing to pack counts as success, but no archive is created.
    EXPECT_EQ(0, ZLIB::zipFiles(empty, t.file("none.zip"), 5, false, ""));
    EXPECT_FALSE(fs::exists(t.file("none.zip")));

    // the archive is not packed into itself; level 0 stores; the common root is found
    t.write("self.zip", "old archive");
    // The listed folder contains the target archive itself, and an old one already lies there.
    // Since no root is given, names are relative to the listed folder: "a.txt", without a folder
    // in front.
    std::vector<std::string> list{ t.str() };
    ASSERT_EQ(0, ZLIB::zipFiles(list, t.file("self.zip"), 0, false, ""));
    const std::vector<Entry> entries = readEntries(t.file("self.zip"));
    EXPECT_EQ((std::vector<std::string>{ "a.txt", "b.txt" }), names(entries));
    EXPECT_EQ(0u, entries[0].method);
    EXPECT_EQ("A", entries[0].data);

    // missing paths are dropped; full paths drop only the leading '/'
    std::vector<std::string> withMissing{ t.file("gone.txt"), t.file("b.txt") };
    ASSERT_EQ(0, ZLIB::zipFiles(withMissing, t.file("full.zip"), 9, true, ""));
    // Builds the expected name from the real path: "/x/b.txt" would become "x\b.txt".
    std::string full = t.file("b.txt").substr(1);
    std::replace(full.begin(), full.end(), '/', '\\');
    EXPECT_EQ(std::vector<std::string>{ full }, names(readEntries(t.file("full.zip"))));
    // zipFiles takes the list by reference and removes the missing path from the caller's copy, so
    // a list should not be reused as if it were unchanged.
    EXPECT_EQ(std::vector<std::string>{ t.file("b.txt") }, withMissing);
}

TEST_F(ZipFiles, FailuresLeaveNoPartialArchive) {
    TempFolder t("zip_fail");
    t.write("a.txt", "A");
    std::vector<std::string> list{ t.file("a.txt") };
    // The parent folder does not exist and is not created on the way, so the failure comes at the
    // creation of the archive.
    EXPECT_EQ(ZLIB::RESULT_ZIP_CANNOT_CREATE, ZLIB::zipFiles(list, t.file("missing/x.zip"), 5, false, ""));

    // the target is a folder: the archive cannot take its place, the folder stays
    fs::create_directories(t.path() / "target.zip");
    t.write("target.zip/keep", "k");
    // Filled anew, because the call before may have changed the list.
    list = { t.file("a.txt") };
    // The error comes only at the end, when the finished archive is to take the target's name. The
    // folder and its content have to survive that.
    EXPECT_EQ(ZLIB::RESULT_ZIP_CANNOT_CLOSE, ZLIB::zipFiles(list, t.file("target.zip"), 5, false, ""));
    EXPECT_EQ("k", readFile(t.file("target.zip/keep")));
    EXPECT_EQ((std::vector<std::string>{ "a.txt", "target.zip" }), t.entries()) << "no temporary file is left";
}

TEST_F(ZipFiles, DosTimesAreWrittenAndRestored) {
    TempFolder t("zip_time");
    const std::string file = t.write("dated.txt", "d");
    // 2021-03-04 05:06:09 UTC: MS-DOS keeps even seconds
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 121 and 2 mean March 2021.
    tm.tm_year = 121; tm.tm_mon = 2; tm.tm_mday = 4; tm.tm_hour = 5; tm.tm_min = 6; tm.tm_sec = 9;
    const std::time_t when = ::timegm(&tm);
    struct timespec times[2] = { { when, 0 }, { when, 0 } };
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, file.c_str(), times, 0));

    std::uint32_t dos = 0;
    ASSERT_TRUE(ZLIB::fileDosTime(file, dos));
    // Year 41 counts from 1980, then month 3 and day 4; below them hour 5, minute 6 and the
    // seconds halved. 9 / 2 gives 4, so the odd second is lost.
    const std::uint32_t expected = ((41u << 9 | 3u << 5 | 4u) << 16) | (5u << 11 | 6u << 5 | 4u);
    EXPECT_EQ(expected, dos);
    EXPECT_FALSE(ZLIB::fileDosTime(t.file("none"), dos));

    std::vector<std::string> list{ file };
    ASSERT_EQ(0, ZLIB::zipFiles(list, t.file("t.zip"), 5, false, ""));
    EXPECT_EQ(expected, readEntries(t.file("t.zip")).at(0).dosDate);

    TempFolder dst("zip_time_dst");
    ASSERT_EQ(0, ZLIB::unzipArchive(t.file("t.zip"), dst.str(), false));
    struct stat st;
    ASSERT_EQ(0, ::stat(dst.file("dated.txt").c_str(), &st));
    // 4 is unpacked as 8 seconds, one less than the 9 set above. This holds only because the
    // fixture's UTC makes local time equal to timegm's.
    EXPECT_EQ(when - 1, st.st_mtime);
}

TEST_F(UnzipArchive, EitherSeparatorFoldersAndJunkPaths) {
    TempFolder t("unzip_sep");
    // Covers both separators, folders marked by either one, and a folder entry that comes after
    // its own contents. By the time "c\d" is read, c/d exists as a directory, so the entry has to
    // be taken as that folder and not fail as a file.
    writeArchive(t.file("mixed.zip"), { { "a/b.txt", "slash" }, { "c\\d\\e.txt", "backslash" },
                                        { "f\\", "" }, { "g/", "" }, { "a/", "" },
                                        // a data-less entry named like a file after its folder's contents
                                        { "c\\d", "" } });
    TempFolder dst("unzip_sep_dst");
    ASSERT_EQ(0, ZLIB::unzipArchive(t.file("mixed.zip"), dst.str(), false));
    EXPECT_EQ((std::vector<std::string>{ "a/", "a/b.txt", "c/", "c/d/", "c/d/e.txt", "f/", "g/" }),
              treeOf(dst.path()));
    EXPECT_EQ("backslash", readFile(dst.file("c/d/e.txt")));
    struct stat st;
    ASSERT_EQ(0, ::stat(dst.file("a/b.txt").c_str(), &st));
    std::tm tm{};
    ::gmtime_r(&st.st_mtime, &tm);
    EXPECT_EQ(2021 - 1900, tm.tm_year);   // the entry's time, not now

    TempFolder junk("unzip_junk");
    // With junk paths only the last part of a name is kept. The entries that end in a separator
    // have no such part and leave nothing behind.
    ASSERT_EQ(0, ZLIB::unzipArchive(t.file("mixed.zip"), junk.str(), true));
    // without folders the data-less "c\\d" can only be read as the empty file it is named like
    EXPECT_EQ((std::vector<std::string>{ "b.txt", "d", "e.txt" }), junk.entries());

    // an empty target is the archive's own folder
    ASSERT_EQ(0, ZLIB::unzipArchive(t.file("mixed.zip"), "", false));
    EXPECT_EQ("slash", readFile(t.file("a/b.txt")));
}

TEST_F(UnzipArchive, NamesLeadingOutsideTheTargetFailBeforeAnythingIsWritten) {
    // Besides names that climb out, absolute paths and a drive letter, plain "." parts are refused
    // too, although "a/./b" would stay inside the target.
    const std::vector<std::string> bad{ "../evil.txt", "/etc/x", "a/../../evil.txt", "a\\..\\..\\evil.txt",
                                        "C:\\evil.txt", "..", "./", "a/./b" };
    for (const std::string & name : bad) {
        TempFolder t("unzip_bad");
        fs::create_directories(t.path() / "target");
        // The harmless entry comes first on purpose. If names were checked one at a time during
        // extraction, first.txt would already be in the target when the second one fails.
        writeArchive(t.file("bad.zip"), { { "first.txt", "1" }, { name, "evil" } });
        EXPECT_EQ(ZLIB::RESULT_UNZIP_CANNOT_CREATE, ZLIB::unzipArchive(t.file("bad.zip"), t.file("target"), false)) << name;
        // Looks at the folder around the target, where "../evil.txt" would end up.
        EXPECT_EQ((std::vector<std::string>{ "bad.zip", "target" }), t.entries()) << name;
        EXPECT_TRUE(fs::is_empty(t.path() / "target")) << name;
        // Dropping the folders would turn "../evil.txt" into a harmless "evil.txt", yet the name
        // is refused in this mode as well.
        EXPECT_EQ(ZLIB::RESULT_UNZIP_CANNOT_CREATE, ZLIB::unzipArchive(t.file("bad.zip"), t.file("target"), true)) << name;
        EXPECT_TRUE(fs::is_empty(t.path() / "target")) << name;
    }
}

TEST_F(UnzipArchive, MissingDamagedAndTruncatedArchives) {
    TempFolder t("unzip_damaged");
    EXPECT_EQ(ZLIB::RESULT_UNZIP_CANNOT_OPEN, ZLIB::unzipArchive(t.file("none.zip"), t.str(), false));
    // 300 equal bytes have none of the records that a zip reader looks for, so opening fails just
    // as for an absent file.
    t.write("garbage.zip", std::string(300, '\x50'));
    EXPECT_EQ(ZLIB::RESULT_UNZIP_CANNOT_OPEN, ZLIB::unzipArchive(t.file("garbage.zip"), t.str(), false));

    // a flipped byte in the compressed data: a checksum or data error, no file
    const std::string content(5000, 'q');
    writeArchive(t.file("ok.zip"), { { "data.txt", content } });
    std::string bytes = readFile(t.file("ok.zip"));
    // The fixed part of a local header has 30 bytes and "data.txt" has 8. writeArchive adds no
    // extra field, so the compressed data starts at 38 and the byte changed below is number 40.
    const std::size_t data = 30 + 8;   // local header + name
    bytes[data + 2] = static_cast<char>(bytes[data + 2] ^ 0x55);
    test_support::writeFile(t.file("flipped.zip"), bytes);
    fs::create_directories(t.path() / "out");
    // Any negative result will do, as the damage can show up while inflating or only in the
    // checksum at the end. In both cases the partly written file has to be gone.
    EXPECT_LT(ZLIB::unzipArchive(t.file("flipped.zip"), t.file("out"), false), 0);
    EXPECT_FALSE(fs::exists(t.path() / "out" / "data.txt"));

    // every truncation of a good archive fails cleanly or extracts whole files
    const std::string good = readFile(t.file("ok.zip"));
    // Cuts at 0, 7, 14 and so on, always below the full size, so the complete archive is never
    // among them.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        // A new folder per length, so a file extracted in one round cannot be mistaken for the
        // result of the next.
        TempFolder cut("unzip_cut");
        test_support::writeFile(cut.file("cut.zip"), good.substr(0, n));
        fs::create_directories(cut.path() / "out");
        const int result = ZLIB::unzipArchive(cut.file("cut.zip"), cut.file("out"), false);
        // The test does not demand that each cut fails. It demands that success comes with the
        // full 5000 characters and failure with no file at all.
        if (result == 0)
            EXPECT_EQ(content, readFile(cut.file("out/data.txt")));
        else
            EXPECT_FALSE(fs::exists(cut.path() / "out" / "data.txt")) << n;
    }
}
