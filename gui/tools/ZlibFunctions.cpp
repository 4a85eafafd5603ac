/*
 * Packs files and folders into a zip archive, unpacks archives and converts file times to and from
 * the MS-DOS form. For packing, expandFileList() replaces the given list with the files and
 * subfolders found and returns their common root; zipFiles() then cuts that root from the names
 * and feeds a ZipFileHelper. For unpacking, unzipArchive() walks the archive twice, first to check
 * the names, then to extract through unzipCurrentEntry(). Both stop at the first failure and
 * return its code.
 */
#include "gui/tools/ZlibFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <minizip/unzip.h>

#include "base/SafeFileWriter.h"
#include "gui/tools/ZipFileHelper.h"

namespace ZLIB {

namespace {

const std::size_t BLOCK_SIZE = 8192;

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// "/a//" becomes "/a", while a lone "/" stays, since without it the root folder would turn into an
// empty path.
std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

/*! Whether \a path is \a folder or lies below it. */
bool startsWithFolder(const std::string & path, const std::string & folder) {
    // The root ends in its own separator, so the test below for a separator after the prefix would
    // fail for "/a".
    if (folder == "/")
        return !path.empty() && path[0] == '/';
    if (path.compare(0, folder.size(), folder) != 0)
        return false;
    // The prefix must end at a part boundary: "/data/ab" does not lie below "/data/a".
    return path.size() == folder.size() || path[folder.size()] == '/';
}

bool existsInList(const std::vector<std::string> & list, const std::string & path) {
    return std::find(list.begin(), list.end(), path) != list.end();
}

bool isRegularFile(const std::string & path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

/*! The entry name of \a path: '/' between the parts becomes '\', a folder's
    name ends in '/'. */
std::string entryName(const std::string & relative, bool folder) {
    std::string name = relative;
    // The folder mark is added after the replacement and so stays a slash: the folder docs/img
    // becomes docs\img/.
    std::replace(name.begin(), name.end(), '/', '\\');
    if (folder)
        name += '/';
    return name;
}

/*! The parts of an entry name split at either separator; false when the
    name is unusable inside a target folder: empty, absolute, with a drive,
    a NUL, or a "." or ".." part. \a folder tells whether it names a folder
    (a trailing separator). */
bool splitEntryName(const std::string & name, std::vector<std::string> & parts, bool & folder) {
    parts.clear();
    if (name.empty() || isSeparator(name[0]) || name.find('\0') != std::string::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    folder = isSeparator(name.back());
    std::string part;
    for (char c : name) {
        if (isSeparator(c)) {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        }
        else
            part += c;
    }
    if (!part.empty())
        parts.push_back(part);
    if (parts.empty())
        return false;
    // Whole parts are compared: a\..\b is refused, while a name such as "..a" passes.
    for (const std::string & p : parts)
        if (p == "." || p == "..")
            return false;
    return true;
}

/*! Reads the whole name and the information of the current entry. */
bool currentEntry(unzFile zip, unz_file_info64 & info, std::string & name) {
    // The first call only tells the length of the name, the second fills a buffer of that size
    // plus the closing NUL. Assigning by length keeps a NUL inside the name, so that
    // splitEntryName() can refuse it.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    std::vector<char> buffer(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, buffer.data(), static_cast<uLong>(buffer.size()), nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return false;
    name.assign(buffer.data(), info.size_filename);
    return true;
}

bool makeFolders(const std::string & folder) {
    std::string path;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a", then "/a/b".
        pos = folder.find('/', pos + 1);
        path = folder.substr(0, pos);
        if (path.empty())
            continue;
        // An existing path is accepted here even when it is a plain file; the final test for a
        // folder catches that case.
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return isDirectoryPath(folder);
}

// Lets a unique_ptr close the archive on every return path.
struct UnzipCloser {
    void operator()(void * zip) const { unzClose(static_cast<unzFile>(zip)); }
};

/*! Extracts the current entry (checked by splitEntryName()). */
int unzipCurrentEntry(unzFile zip, const std::string & target, bool junkPaths) {
    unz_file_info64 info;
    std::string name;
    if (!currentEntry(zip, info, name))
        return RESULT_UNZIP_CANNOT_CREATE;
    std::vector<std::string> parts;
    bool folder = false;
    if (!splitEntryName(name, parts, folder))
        return RESULT_UNZIP_CANNOT_CREATE;
    std::string path = target;
    // With junkPaths a\b\c.txt is written as c.txt directly in the target, and folder entries
    // create nothing.
    if (junkPaths && !folder)
        path += "/" + parts.back();
    else
        for (const std::string & p : parts)
            path += "/" + p;
    if (folder) {
        if (junkPaths)
            return 0;
        return makeFolders(path) ? 0 : RESULT_UNZIP_CANNOT_CREATE;
    }
    // a data-less entry naming an existing folder is that folder's entry
    if (info.uncompressed_size == 0 && isDirectoryPath(path))
        return 0;
    // The parent folders are made for each file, because an archive may lack folder entries or
    // list them after their contents, as addDirectoryContents() does.
    if (!makeFolders(path.substr(0, path.rfind('/'))))
        return RESULT_UNZIP_CANNOT_CREATE;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return RESULT_UNZIP_CANNOT_CREATE;
    // Nothing appears under the entry's name before commit(); the returns up to there leave an
    // existing file as it was.
    ZBL::SafeFileWriter out(path);
    if (!out.open()) {
        unzCloseCurrentFile(zip);
        return RESULT_UNZIP_CANNOT_CREATE;
    }
    std::vector<char> buffer(BLOCK_SIZE);
    for (;;) {
        const int n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned int>(buffer.size()));
        // A negative count is a minizip error code and is passed on; zero marks the end of the
        // data.
        if (n < 0) {
            unzCloseCurrentFile(zip);
            return n;
        }
        if (n == 0)
            break;
        out.stream().write(buffer.data(), n);
        if (!out.stream()) {
            unzCloseCurrentFile(zip);
            return -1;
        }
    }
    // the checksum is checked on closing: a damaged entry leaves no file
    const int closed = unzCloseCurrentFile(zip);
    if (closed != UNZ_OK)
        return closed;
    if (!out.commit())
        return -1;
    // The time is set after the commit, when the new file stands at its path. A failure here does
    // not fail the extraction.
    setFileDosTime(path, static_cast<std::uint32_t>(info.dosDate));
    return 0;
}

} // namespace

bool isDirectoryPath(const std::string & path) {
    // stat() follows links, so a link to a folder counts as a folder here.
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool allStartWith(const std::vector<std::string> & list, const std::string & folder) {
    for (const std::string & path : list)
        if (!startsWithFolder(path, folder))
            return false;
    return true;
}

// Adds the files and subfolders below the folder, but not the folder itself. A subfolder follows
// its contents: x in a gives a/x, then a, and an empty subfolder still gets its entry. A folder
// that cannot be opened adds nothing.
void addDirectoryContents(const std::string & folder, std::vector<std::string> & list) {
    std::vector<std::string> names;
    if (DIR * dir = ::opendir(folder.c_str())) {
        while (const dirent * e = ::readdir(dir)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(dir);
    }
    // readdir() promises no order; sorting gives the same list for the same contents.
    std::sort(names.begin(), names.end());
    const std::string base = folder == "/" ? std::string() : folder;
    for (const std::string & n : names) {
        const std::string path = base + "/" + n;
        struct stat st;
        // lstat() does not follow links, so a linked folder is not entered and cannot cause
        // endless recursion. It is then skipped, whereas a link to a regular file is added, as
        // isRegularFile() follows it.
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            addDirectoryContents(path, list);
            if (!existsInList(list, path))
                list.push_back(path);
        }
        else if (isRegularFile(path) && !existsInList(list, path))
            list.push_back(path);
    }
}

std::string expandFileList(std::vector<std::string> & list) {
    // The list is rebuilt in place, hence the copy. Paths that are neither a folder nor a regular
    // file drop out, and duplicates are added once.
    const std::vector<std::string> given = list;
    list.clear();
    for (const std::string & entry : given) {
        const std::string path = withoutTrailingSeparator(entry);
        if (isDirectoryPath(path))
            addDirectoryContents(path, list);
        else if (isRegularFile(path) && !existsInList(list, path))
            list.push_back(path);
    }
    if (list.empty())
        return std::string();
    // The search starts at the first path's folder and goes up until it holds every path. For
    // /p/a/x.txt and /p/b/y.txt it starts at /p/a and ends at /p. Relative paths without a shared
    // folder end with an empty root.
    std::string root = list.front();
    if (!isDirectoryPath(root)) {
        const std::size_t slash = root.rfind('/');
        root = slash == std::string::npos ? std::string() : root.substr(0, slash);
    }
    while (!root.empty() && !allStartWith(list, root)) {
        const std::size_t slash = root.rfind('/');
        if (slash == std::string::npos) {
            root.clear();
            break;
        }
        root = slash == 0 ? std::string("/") : root.substr(0, slash);
        // "/" would shorten to itself again, so a relative path in the list would keep the loop
        // running without this exit.
        if (root == "/")
            break;
    }
    return root;
}

int zipFiles(std::vector<std::string> & list, const std::string & archive, int level, bool fullPaths,
             const std::string & root) {
    // With nothing given no archive is created, and an existing one is not touched.
    if (list.empty())
        return RESULT_ZIP_OK;
    const std::string commonRoot = expandFileList(list);
    const std::string base = root.empty() ? commonRoot : withoutTrailingSeparator(root);
    // An earlier copy of the archive may lie in a packed folder and must not be packed into
    // itself. The paths are compared as text.
    list.erase(std::remove(list.begin(), list.end(), archive), list.end());

    // The returns inside the loop rely on this object's destructor, which discards the unfinished
    // archive.
    ZipFileHelper zip;
    if (!zip.open(archive))
        return RESULT_ZIP_CANNOT_CREATE;
    std::vector<char> buffer(BLOCK_SIZE);
    for (const std::string & path : list) {
        std::string relative;
        // Below the base, the base and its separator are cut: /p/a/x.txt with base /p becomes
        // a/x.txt. "/" already is the separator, so one character goes. Other paths stay whole.
        if (fullPaths || base.empty() || !startsWithFolder(path, base) || path == base)
            relative = path;
        else
            relative = path.substr(base == "/" ? 1 : base.size() + 1);
        // Entry names must be relative; splitEntryName() would refuse a leading separator when
        // unpacking.
        relative.erase(0, relative.find_first_not_of('/'));
        const bool folder = isDirectoryPath(path);
        if (!zip.openEntry(entryName(relative, folder), path, level))
            return RESULT_ZIP_CANNOT_START_ENTRY;
        if (!folder) {
            std::ifstream in(path, std::ios::binary);
            if (!in)
                return RESULT_ZIP_CANNOT_OPEN_FILE;
            for (;;) {
                // The last, short read sets the fail state along with eof. So the bytes read are
                // written first and eof is tested before the error: 9000 bytes arrive as 8192 and
                // 808.
                in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                const std::streamsize n = in.gcount();
                if (n > 0 && !zip.write(buffer.data(), static_cast<std::size_t>(n)))
                    return RESULT_ZIP_CANNOT_WRITE;
                if (in.eof())
                    break;
                if (!in)
                    return RESULT_ZIP_CANNOT_READ_FILE;
            }
        }
        if (!zip.closeEntry())
            return RESULT_ZIP_CANNOT_FINISH_ENTRY;
    }
    return zip.close() ? RESULT_ZIP_OK : RESULT_ZIP_CANNOT_CLOSE;
}

int unzipArchive(const std::string & archive, const std::string & target, bool junkPaths) {
    std::string folder = withoutTrailingSeparator(target);
    // Without a target the archive's own folder is used, or the current one when its path has no
    // slash.
    if (folder.empty()) {
        const std::size_t slash = archive.rfind('/');
        folder = slash == std::string::npos ? std::string(".") : archive.substr(0, slash);
    }
    std::unique_ptr<void, UnzipCloser> zip(unzOpen64(archive.c_str()));
    if (!zip)
        return RESULT_UNZIP_CANNOT_OPEN;
    unzFile z = static_cast<unzFile>(zip.get());

    // every name is checked before anything is written
    int result = unzGoToFirstFile(z);
    while (result == UNZ_OK) {
        unz_file_info64 info;
        std::string name;
        std::vector<std::string> parts;
        bool isFolder = false;
        if (!currentEntry(z, info, name) || !splitEntryName(name, parts, isFolder))
            return RESULT_UNZIP_CANNOT_CREATE;
        result = unzGoToNextFile(z);
    }
    // Any end other than the end of the list means the directory could not be read; nothing has
    // been written by then.
    if (result != UNZ_END_OF_LIST_OF_FILE)
        return result;

    result = unzGoToFirstFile(z);
    while (result == UNZ_OK) {
        // Entries extracted before a failure stay on disk.
        result = unzipCurrentEntry(z, folder, junkPaths);
        if (result != 0)
            return result;
        result = unzGoToNextFile(z);
    }
    return result == UNZ_END_OF_LIST_OF_FILE ? 0 : result;
}

bool fileDosTime(const std::string & file, std::uint32_t & dosDateTime) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0)
        return false;
    std::tm t;
    if (::localtime_r(&st.st_mtime, &t) == nullptr)
        return false;
    int year = t.tm_year + 1900;
    if (year < 1980) {  // the earliest MS-DOS time
        year = 1980;
        t.tm_mon = 0;
        t.tm_mday = 1;
        t.tm_hour = t.tm_min = t.tm_sec = 0;
    }
    // The date holds the years since 1980 from bit 9, the month from bit 5 and the day below; the
    // time holds hours, minutes and seconds in steps of two. 2024-03-15 14:30:20 gives 0x586F and
    // 0x73CA, together 0x586F73CA. An odd second is rounded down.
    const std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    const std::uint32_t time = static_cast<std::uint32_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    dosDateTime = (date << 16) | time;
    return true;
}

bool setFileDosTime(const std::string & file, std::uint32_t dosDateTime) {
    const std::uint32_t date = dosDateTime >> 16;
    const std::uint32_t time = dosDateTime & 0xFFFF;
    std::tm t;
    std::memset(&t, 0, sizeof(t));
    // tm_year counts from 1900 and the stored year from 1980, hence the 80; tm_mon counts from 0,
    // hence the 1 taken off below.
    t.tm_year = static_cast<int>((date >> 9) & 0x7F) + 80;
    t.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
    t.tm_mday = static_cast<int>(date & 0x1F);
    t.tm_hour = static_cast<int>((time >> 11) & 0x1F);
    t.tm_min = static_cast<int>((time >> 5) & 0x3F);
    t.tm_sec = static_cast<int>((time & 0x1F) * 2);
    // The stored local time does not say whether daylight saving applied; -1 leaves that to
    // mktime().
    t.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&t);
    if (seconds == static_cast<std::time_t>(-1))
        return false;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // The access time is left as it is; only the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = seconds;
    times[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

} // namespace ZLIB
