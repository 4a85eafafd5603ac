#ifndef BASE_PATH_H
#define BASE_PATH_H

#include <cstdint>
#include <map>
#include <utility>
#include <string>

namespace ZBL {

/*! A file-system path held as one UTF-8 text with '/' as the only separator.

    The text is normalised whenever it is assigned from text: blanks, tabs and
    carriage returns at both ends are removed, '\' becomes '/', one trailing
    separator is dropped, a leading "./" is dropped, a drive letter is put in
    upper case and ".." components of absolute paths are resolved. A ".." never
    climbs above the root: "/" and a drive ("C:") are roots, so "/a/../../b"
    reads "/b" and "C:/../x" reads "C:/x".

    Path placeholders are whole components "$(NAME)", "${NAME}" or "{NAME}" that
    withReplacedPlaceholders() replaces by the directories of a map. The form
    without dollar sign counts only for a name of the map or a registered
    placeholder name (registerPlaceholderName()); any other braced component,
    such as "{x}", is a plain folder name.

    The members that touch the file system (existence, sizes, times, the
    current directory, creating, removing and copying) follow the POSIX rules;
    they never throw for a file-system failure but return a neutral value or
    false and write an error message.
*/
class Path {
public:
    /*! Placeholder name (without brackets) -> directory. */
    typedef std::map<std::string, Path> PlaceholderMap;

    Path() = default;
    Path(const std::string & text);
    Path(const char * text);
    Path(const Path &) = default;
    Path & operator=(const Path &) = default;
    Path & operator=(const std::string & text);
    Path & operator=(const char * text);

    /*! Replaces the text and normalises it. */
    void set(const std::string & text);

    // --- text access ---

    /*! The path text (UTF-8, '/' separators). */
    std::string str() const { return m_text; }
    /*! The path text as wide string. */
    std::wstring wstr() const;
    /*! The path text with '\' as separator. */
    std::string windowsStr() const;
    /*! windowsStr() as wide string. */
    std::wstring windowsWstr() const;

    void clear() { m_text.clear(); }
    void swap(Path & other) { m_text.swap(other.m_text); }

    // --- queries ---

    /*! The path is not empty. */
    bool isValid() const { return !m_text.empty(); }
    /*! The text begins with '/' or its second character is ':'. */
    bool isAbsolute() const;
    /*! "C:" for a path with a drive letter, otherwise empty. */
    std::string drive() const;
    /*! True when the text contains "{" and "}" or "$(" and ")" anywhere. */
    bool hasPlaceholder() const;
    /*! The bracket characters of the placeholders of this path: '(' and ')'
        when the text holds "$(" and ")", otherwise '{' and '}' when it holds
        "{" and "}", otherwise two zero characters. */
    std::pair<char, char> placeholderBrackets() const;
    /*! Text between the first opening and the following closing bracket. */
    std::string placeholderName() const;
    /*! True when the text holds "$(" with a ")" after it, "${" with a "}"
        after it, or a whole component "{NAME}" with a registered NAME: what
        cannot be used as a file-system path before its placeholders are
        replaced. A folder name such as "{x}" is none. */
    bool hasPlaceholderComponent() const;
    /*! Number of components; a leading '/' counts as one ("/a/b" has 3). */
    unsigned int branchCount() const;

    // --- derived paths ---

    /*! The absolute form; relative paths are taken relative to the current
        directory. Paths with placeholders (hasPlaceholderComponent()) are
        returned unchanged. */
    Path absolutePath() const;
    /*! This path expressed relative to the directory \a basePath.
        Throws ZBL::Exception ("Different drives." ...). */
    Path relativePath(const Path & basePath) const;
    /*! Whether relativePath() with \a other can be formed; sets \a errmsg
        when not. Never throws. */
    bool canCreateRelativePath(const Path & other, std::string & errmsg) const;
    /*! The path without its last component ("a" gives ".", "/a" gives "/").
        Throws for the empty path and for a root alone ("C:", "/"). */
    Path parentPath() const;
    /*! The last component. Throws for the empty path. */
    Path filename() const;
    /*! Text after the last '.' of the file name, without the dot. */
    std::string extension() const;
    /*! The path without the file name's extension and its dot. */
    Path withoutExtension() const;
    /*! \a count components from \a start on (count 0: up to the last one). */
    Path subBranch(unsigned int start, unsigned int count) const;
    /*! The path with every placeholder component replaced by its directory
        from \a placeholders; directories that hold placeholders themselves
        are resolved too. Throws for an unknown placeholder, an empty
        directory, an absolute directory after other components, and for a
        placeholder that resolves to itself. */
    Path withReplacedPlaceholders(const PlaceholderMap & placeholders) const;

    // --- editing ---

    /*! Appends ".ext" (a leading dot of \a ext is optional). */
    void addExtension(const std::string & ext);
    /*! Resolves ".." components of an absolute path without placeholders
        (hasPlaceholderComponent()). */
    void removeRelativeParts();
    /*! Joins \a p with a separator (see the class notes: no normalisation). */
    Path & operator/=(const Path & p);
    Path & operator/=(const std::string & p);
    Path & operator/=(const char * p);

    // --- placeholder names ---

    /*! Registers \a name as a placeholder name, so that a whole component
        "{NAME}" is taken for a placeholder also where no map is at hand
        (hasPlaceholderComponent(), absolutePath(), remove()) and is reported
        as unknown by withReplacedPlaceholders() when the map lacks it. The
        project model registers its directory placeholders. Thread-safe. */
    static void registerPlaceholderName(const std::string & name);
    /*! True when \a name has been registered. Thread-safe. */
    static bool isRegisteredPlaceholderName(const std::string & name);

    // --- file system: queries ---

    /*! 2 when the path does not exist or cannot be reached, 0 for a
        directory, 1 otherwise. Symbolic links are followed. */
    int fileType() const;
    bool isFile() const { return fileType() == 1; }
    /*! True for a regular file (symbolic links followed). A device, a pipe
        or a socket is a file to isFile() but has no end: readers that take
        a named file whole open only regular files. */
    bool isRegularFile() const;
    bool isDirectory() const { return isDrive() || fileType() == 0; }
    bool exists() const { return isDrive() || fileType() != 2; }
    /*! Kind of a drive path: 7 unless the text is a drive ("C:"); a drive
        gives 0 (no such device): there are no drive letters here. */
    int driveType() const;
    /*! driveType() lies in 2 to 6; never true on this platform. */
    bool isDrive() const;
    /*! Size of the file in bytes; -1 when the path is not an existing file,
        0 when its size cannot be read. */
    std::int64_t fileSize() const;
    /*! Last modification time in seconds since 1970-01-01 00:00 UTC;
        0 when the file cannot be reached. */
    std::int64_t lastWriteTime() const;
    /*! Same as lastWriteTime(). */
    std::int64_t fileTime() const;

    // --- file system: current directory ---

    /*! The process's current working directory; empty on failure (with an
        error message). */
    static Path current();
    /*! Makes \a p the current working directory. */
    static bool setCurrent(const Path & p);

    // --- file system: changes ---

    /*! Creates the directory with all missing parents. False for the empty
        path, an existing file and a failed creation (with a message). */
    bool makePath() const;
    /*! Deletes the file, symbolic link or whole directory tree. Symbolic links
        inside the tree are removed, never followed. Refuses (false with an
        error message) the empty path, a root, the user's home folder or a
        folder that contains it, and a path with unresolved placeholders
        (hasPlaceholderComponent()).
        When the current directory lies inside the removed tree, it is moved
        to the removed path's parent first. Messages are suppressed when
        \a quiet is true. */
    bool remove(bool quiet = false) const;
    /*! Copies this file, or the contents of this directory, to \a target
        (see the source for the rules). */
    bool copy(const Path & target) const;
    /*! True when the components of one path are a leading part of the other's
        (texts compared as they are, not made absolute). */
    bool onSameBranch(const Path & other) const;

private:
    std::string m_text;
};

/*! Byte-wise comparison of the texts. */
inline bool operator==(const Path & a, const Path & b) { return a.str() == b.str(); }
inline bool operator!=(const Path & a, const Path & b) { return !(a == b); }
inline bool operator<(const Path & a, const Path & b) { return a.str() < b.str(); }
/*! True when the path text equals \a text byte for byte (no normalisation). */
bool operator==(const Path & a, const char * text);
inline bool operator!=(const Path & a, const char * text) { return !(a == text); }

/*! Joins (see Path::operator/=); a text side is normalised first. */
Path operator/(const Path & a, const Path & b);
Path operator/(const Path & a, const std::string & b);
Path operator/(const Path & a, const char * b);
Path operator/(const std::string & a, const Path & b);

/*! A new path made of the path's text followed by the trimmed suffix. */
Path operator+(const Path & a, const char * suffix);
Path operator+(const Path & a, const std::string & suffix);

} // namespace ZBL

#endif // BASE_PATH_H
