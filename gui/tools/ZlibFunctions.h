#ifndef GUI_ZLIBFUNCTIONS_H
#define GUI_ZLIBFUNCTIONS_H

#include <cstdint>
#include <string>
#include <vector>

/*! The program's zip functions: a list of files and folders written into a
    new zip archive, and an archive extracted into a folder. Paths are UTF-8
    texts with '/' as separator; entry names in the archives written here use
    '\' between their parts, and names of folder entries end in '/'. The
    functions never change the working folder and report only through their
    result codes. */
namespace ZLIB {

/*! Result codes of zipFiles() and unzipArchive(). */
enum ZipResult {
    RESULT_ZIP_OK                  = 0,
    RESULT_ZIP_CANNOT_CREATE       = 100,  ///< the archive file cannot be created
    RESULT_ZIP_CANNOT_START_ENTRY  = 101,  ///< an entry cannot be started
    RESULT_ZIP_CANNOT_OPEN_FILE    = 102,  ///< a file of the list cannot be opened for reading
    RESULT_ZIP_CANNOT_READ_FILE    = 103,  ///< a file cannot be read to its end
    RESULT_ZIP_CANNOT_WRITE        = 104,  ///< writing into the archive failed
    RESULT_ZIP_CANNOT_FINISH_ENTRY = 105,  ///< an entry cannot be finished
    RESULT_ZIP_CANNOT_CLOSE        = 106,  ///< the archive cannot be closed
    RESULT_UNZIP_CANNOT_OPEN       = 107,  ///< the archive cannot be opened
    RESULT_UNZIP_CANNOT_CREATE     = 110   ///< an entry's file cannot be created, or its name leads out of the target
};

/*! Writes the files of \a list into the new archive \a archive; returns 0 or
    a ZipResult. Folders of the list are replaced by their contents (the list
    is changed in place, see expandFileList()); a sub-folder gets an entry of
    its own after its contents, a folder of the list none. The archive itself
    is never packed. Entry names are the paths relative to \a root (empty:
    the list's common root), or with \a fullPaths the paths without their
    leading '/'. An empty list writes nothing and returns 0. On failure no
    archive is left and an existing \a archive is unchanged. */
int zipFiles(std::vector<std::string> & list, const std::string & archive, int level, bool fullPaths,
             const std::string & root);

/*! Extracts \a archive into \a target (empty: the archive's folder); with
    \a junkPaths every file lands directly in the target under its own name.
    Entry names may use '\' or '/'; a name ending in one of them is a folder.
    Returns 0, 107 when the archive cannot be opened, 110 when a file cannot
    be created or an entry's name would lead outside the target (an absolute
    name, a drive or a ".." part: then nothing at all is written), -1 for a
    short write, or the unzip library's negative code for a damaged archive.
    Existing files are replaced; every file is written whole or not at all
    and gets the entry's MS-DOS time. */
int unzipArchive(const std::string & archive, const std::string & target, bool junkPaths);

/*! Replaces each folder of \a list by its contents (see
    addDirectoryContents()), keeps existing files, drops everything else, and
    returns the common root folder of the result (without trailing '/';
    "" for an empty result). */
std::string expandFileList(std::vector<std::string> & list);

/*! Appends the contents of \a folder to \a list, sorted by name: a
    sub-folder's contents first, then the sub-folder itself; paths already in
    the list are not added again. */
void addDirectoryContents(const std::string & folder, std::vector<std::string> & list);

/*! Whether every path of \a list is \a folder or lies below it. */
bool allStartWith(const std::vector<std::string> & list, const std::string & folder);

/*! Whether \a path names an existing folder. */
bool isDirectoryPath(const std::string & path);

/*! The MS-DOS date and time (date in the high word) of the last write of
    \a file, in local time; false when the file is not found. */
bool fileDosTime(const std::string & file, std::uint32_t & dosDateTime);

/*! Sets the last-write time of \a file to the local time \a dosDateTime;
    the last-access time stays. */
bool setFileDosTime(const std::string & file, std::uint32_t dosDateTime);

} // namespace ZLIB

#endif // GUI_ZLIBFUNCTIONS_H
