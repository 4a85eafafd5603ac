#ifndef PROJCONV_LIB_FILES_H
#define PROJCONV_LIB_FILES_H

// Files and paths of the converter: the open-file record, opening by mode
// letter with the converter's path rule, the data files of the converter
// folder, and output folders. '/' and '\' both separate path parts.

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "base/SafeFileWriter.h"
#include "projconv/lib_error.h"

namespace projconv {

/*! Files larger than this are not read (they cannot be part of an old project). */
const std::size_t MAX_INPUT_FILE_SIZE = 256u * 1024u * 1024u;

/*! An open file of the converter. A file opened for reading is held in
    memory and read character by character; a file opened for writing goes
    through a ZBL::SafeFileWriter and appears when it is closed. */
struct InputFile {
    std::string mode;       ///< "r", "w" or "a".
    std::string path;       ///< The full path used to open the file.
    bool        opened = false;

    std::string data;       ///< Content of a file opened for reading.
    std::size_t pos = 0;    ///< Read position in data.
    std::unique_ptr<ZBL::SafeFileWriter> writer;   ///< Set for a file opened for writing.

    /*! The next character, or EOF. */
    int get() { return pos < data.size() ? static_cast<unsigned char>(data[pos++]) : EOF; }
    /*! The next character without taking it, or EOF. */
    int peek() const { return pos < data.size() ? static_cast<unsigned char>(data[pos]) : EOF; }
    /*! Steps back over the character last taken. */
    void unget() { if (pos > 0) --pos; }
    bool atEnd() const { return pos >= data.size(); }
    void rewind() { pos = 0; }
    /*! The unread text (NUL-terminated). */
    const char * rest() const { return data.c_str() + pos; }
    /*! The output stream of a file opened for writing. */
    std::ostream & out() { return writer->stream(); }
};

using FilePtr = std::unique_ptr<InputFile>;

/*! Opens \a name by the path rule (environment variable \a env, folder
    \a dir, both optional) in the mode given by the first letter of \a mode:
    s (read, retrying in the parent folders), x (as s, null on failure),
    t (read, null on failure), n (write, null on failure), u (read, else
    write), r (read), w (write), a (append). */
FilePtr openFile(const std::string & ctx, Log log, const char * env, const std::string & dir,
                 const std::string & name, const std::string & mode);

/*! Opens the data file \a name: in the converter folder, then in the folder
    named by MORVENAPATH, then in the working folder. Never null. */
FilePtr openConfigFile(const std::string & ctx, Log log, const std::string & name);

/*! Creates the folder \a name by the path rule; an existing folder is fine. */
void makeDirectory(const std::string & ctx, Log log, const char * env, const std::string & dir,
                   const std::string & name);

/*! Closes \a file (a file opened for writing is put in place now; a failure
    to do so is an error) and returns null. */
FilePtr closeFile(FilePtr file);

/*! Rewinds \a file; nothing for null. */
void rewindFile(InputFile * file);

/*! 0 for a text that names no file (empty, "no", "none", "--", ...), else 1. */
int isSpecified(const std::string & text);
/*! 1 for a path that starts at a root: "/...", "\...", or a drive "X:...". */
int isAbsolutePath(const std::string & text);
/*! Replaces every \a a by \a b. */
void replaceChar(std::string & text, char a, char b);
/*! Ends \a text at its last '/' or '\' (removed with what follows): 1; 0
    when it holds neither. */
int cutLastPathPart(std::string & text);
/*! The path of \a name by the path rule; separators written as '/'. */
std::string buildPath(const char * env, const std::string & dir, const std::string & name);
/*! \a a and \a b joined with one '/' (\a b alone when \a a is empty). */
std::string joinPath(const std::string & a, const std::string & b);
/*! The name part of \a path (after the last '/' or '\'). */
std::string namePart(const std::string & path);
/*! 1 when \a name is a plain relative name that stays inside its folder
    (not absolute, no ".." part). */
int staysInFolder(const std::string & name);

} // namespace projconv

#endif // PROJCONV_LIB_FILES_H
