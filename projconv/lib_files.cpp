/*
 * Turns names into paths and opens them, either as text held wholly in memory or as a writer whose
 * output is put in place at the close. openFile() is the main way in: it sorts out names that mean
 * "no file", lets buildPath() form the path and picks reading or writing by the mode letter, which
 * also decides whether a failure gives null or ends the conversion. A written file has to go
 * through closeFile(), because the commit happens there. openConfigFile() uses the null-on-failure
 * mode to try several folders in turn.
 */
#include "projconv/lib_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "projconv/lib_text.h"

namespace projconv {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

/*! Reads the whole file \a path into \a data; false when it is no regular
    file, cannot be read or is too large. */
bool loadFile(const std::string & path, std::string & data) {
    std::error_code ec;
    // The overloads with an error code do not throw, so a missing file is an ordinary false and
    // the callers can try the next folder.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    // The error code is tested first, as the size means nothing after a failure. A file of exactly
    // 268435456 bytes is still read.
    if (ec || size > MAX_INPUT_FILE_SIZE)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    // The input stream is tested, not the string stream: copying an empty file sets the fail bit
    // of the latter, yet an empty file counts as read.
    if (in.bad())
        return false;
    data = s.str();
    return true;
}

namespace {

/*! A project file whose last line has no line end may have been cut short
    (a copy that broke off, a full disk): whatever followed would be missing
    from the converted project without a word. An editor that leaves the last
    line end off gives the same note, which then costs nothing. */
void noteUnendedLastLine(const InputFile & f) {
    const std::string & d = f.data;
    if (d.empty() || d.back() == '\n' || d.back() == '\r')
        return;
    const std::size_t end = d.find_last_of("\r\n");
    // In a file of one line without a line end nothing is found, and the line starts at 0.
    std::string line = d.substr(end == std::string::npos ? 0 : end + 1);
    if (line.size() > 60)
        line = line.substr(0, 60) + "...";
    ProjectConvertWarning("lib_files::openFile()", "File '" + f.path + "' ends inside its last line '" + line + "'",
                          "The file may be cut short: check that the converted project holds all of its entries.",
                          nullptr);
}

} // namespace

FilePtr openForReading(const std::string & path) {
    FilePtr f(new InputFile);
    if (!loadFile(path, f->data))
        return nullptr;
    f->mode = "r";
    f->path = path;
    f->opened = true;
    return f;
}

FilePtr openForWriting(const std::string & path, bool append) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return nullptr;
    FilePtr f(new InputFile);
    f->writer.reset(new ZBL::SafeFileWriter(path));
    if (!f->writer->open())
        return nullptr;
    // The old content goes into the new writer first, so that whatever the caller adds follows it;
    // a file that does not exist yet starts empty.
    if (append) {
        std::string old;
        if (loadFile(path, old))
            f->writer->write(old);
    }
    f->mode = append ? "a" : "w";
    f->path = path;
    f->opened = true;
    return f;
}

} // namespace

int isSpecified(const std::string & text) {
    static const char * const noneWords[] = {
        "no", "none", "NO", "NONE", "No", "None", "--", "---", "----" };
    if (text.empty())
        return 0;
    // Whole words are compared, case included: "None" names no file, while "nOne" or a single "-"
    // is taken as a file name.
    for (const char * w : noneWords)
        if (text == w)
            return 0;
    return 1;
}

int isAbsolutePath(const std::string & text) {
    if (text.empty())
        return 0;
    if (isSeparator(text[0]))
        return 1;
    // Only the second character counts, so "C:data" is absolute just like "C:/data".
    return text.size() > 1 && text[1] == ':' ? 1 : 0;
}

void replaceChar(std::string & text, char a, char b) {
    for (char & c : text)
        if (c == a)
            c = b;
}

// Repeated calls climb the folders: "a/b" becomes "a", and the next call returns 0 and leaves "a"
// alone. "/a" becomes empty with result 1, so callers that climb must test for an empty text too.
int cutLastPathPart(std::string & text) {
    const std::size_t p = text.find_last_of("/\\");
    if (p == std::string::npos)
        return 0;
    text.erase(p);
    return 1;
}

std::string joinPath(const std::string & a, const std::string & b) {
    if (a.empty())
        return b;
    if (isSeparator(a.back()))
        return a + b;
    return a + "/" + b;
}

std::string namePart(const std::string & path) {
    const std::size_t p = path.find_last_of("/\\");
    return p == std::string::npos ? path : path.substr(p + 1);
}

int staysInFolder(const std::string & name) {
    if (name.empty() || isAbsolutePath(name))
        return 0;
    std::size_t start = 0;
    // Runs up to and including the size, where the part after a closing separator is empty. Whole
    // parts are compared: "a/../b" is refused, "a..b" is accepted.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return 0;
        start = end + 1;
    }
    return 1;
}

// The first absolute part from the right wins. With the variable holding "/base", folder "in" and
// name "x" give "/base/in/x", folder "/d" gives "/d/x", and name "/x" stays "/x". If the variable
// is not set, the path is relative to the working folder.
std::string buildPath(const char * env, const std::string & dir, const std::string & name) {
    std::string path;
    if (!isAbsolutePath(name)) {
        if (!isAbsolutePath(dir) && env != nullptr) {
            const char * value = std::getenv(env);
            if (value != nullptr)
                path = value;
        }
        if (!dir.empty())
            path = joinPath(path, dir);
    }
    path = joinPath(path, name);
    replaceChar(path, '\\', '/');
    return path;
}

FilePtr openFile(const std::string & ctx, Log log, const char * env, const std::string & dir,
                 const std::string & name, const std::string & mode)
{
    // An empty mode becomes '\0', which matches no case and ends in the error of the default
    // branch.
    const char letter = mode.empty() ? '\0' : mode[0];
    if (!isSpecified(name)) {
        // These two letters pass over a name that means "no file" with null; for the others it is
        // an error.
        if (letter == 't' || letter == 'n')
            return nullptr;
        ProjectConvertError(ctx, nullptr, libErr(30), libErr(37));
    }
    const std::string path = buildPath(env, dir, name);
    FilePtr f;
    switch (letter) {
    case 's':
    case 'x': {
        f = openForReading(path);
        // A copy is shortened step by step: for "p/q/r" the retries use "p/q" and "p", then the
        // cut finds no separator and the loop ends.
        std::string d = dir;
        // retry in the parent folders, but never at the root or in the working folder
        while (!f && cutLastPathPart(d) && !d.empty())
            f = openForReading(buildPath(env, d, name));
        if (!f && letter == 's')
            ProjectConvertError(ctx, libMsg(30), libErr(32), path);
        if (f && letter == 's')
            noteUnendedLastLine(*f);
        return f;
    }
    case 't':
        return openForReading(path);
    case 'n':
        return openForWriting(path, false);
    case 'u':
        // The caller can tell the two outcomes apart by the mode of the result, "r" or "w".
        f = openForReading(path);
        if (!f)
            f = openForWriting(path, false);
        if (!f)
            ProjectConvertError(ctx, libMsg(31), libErr(32), path);
        return f;
    case 'r':
        f = openForReading(path);
        if (!f)
            ProjectConvertError(ctx, libMsg(30), libErr(32), path);
        noteUnendedLastLine(*f);
        // The caller's whole mode text replaces the plain "r", here and likewise for 'w' and 'a'.
        f->mode = mode;
        return f;
    case 'w':
        f = openForWriting(path, false);
        if (!f)
            ProjectConvertError(ctx, libMsg(31), libErr(32), path);
        f->mode = mode;
        return f;
    case 'a':
        f = openForWriting(path, true);
        if (!f)
            ProjectConvertError(ctx, libMsg(32), libErr(32), path);
        f->mode = mode;
        return f;
    default:
        // ProjectConvertError() does not return, so this branch needs no return value.
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("Flag=%s", mode.c_str()));
    }
}

FilePtr openConfigFile(const std::string & ctx, Log log, const std::string & name) {
    // Mode 't' gives null instead of an error, which lets the search go on. With no converter
    // folder set, this first try already looks in the working folder.
    FilePtr f = openFile(ctx, log, nullptr, library().converterDirectory, name, "t");
    if (!f)
        f = openFile(ctx, log, "MORVENAPATH", std::string(), name, "t");
    if (!f) {
        f = openForReading(name);
        if (!f)
            ProjectConvertError(ctx, "openConfigFile():", "Cannot open file", name);
    }
    return f;
}

void makeDirectory(const std::string & ctx, Log log, const char * env, const std::string & dir,
                   const std::string & name)
{
    if (!isSpecified(name))
        ProjectConvertError(ctx, nullptr, libErr(29), libErr(36));
    std::error_code ec;
    // Makes one level only, so the parent folder must exist already.
    std::filesystem::create_directory(buildPath(env, dir, name), ec);
}

// Takes over the file, so the record is destroyed on return, and also when the commit fails and
// the error is thrown. Null and files opened for reading pass without further work.
FilePtr closeFile(FilePtr file) {
    if (file && file->writer) {
        // the data reach the disk here: a full disk fails the close, not the opening
        if (!file->writer->commit())
            ProjectConvertError("lib_files::closeFile()", libMsg(31), libErr(34), file->path);
    }
    return nullptr;
}

void rewindFile(InputFile * file) {
    if (file != nullptr)
        file->rewind();
}

} // namespace projconv
