#ifndef MORVENA_SOLVER_ROTATINGFILEWRITER_H
#define MORVENA_SOLVER_ROTATINGFILEWRITER_H

#include <string>

namespace MORVENA_SOLVER_LIB {

/*! Replaces a small file that is rewritten very often (the restart file, at
    every output time) and keeps its previous content as a backup.

    Creating a temporary file for every write and renaming it over the target
    costs a new inode, the removal of an old one and, on ext4, a forced
    allocation of the data on every replacing rename: about a tenth of a
    millisecond each time, more than the whole integration step of a small
    construction. So the two files take turns: the backup holds the content
    before the target's, which is no longer needed once the new content is
    ready, so the new content is written into the backup file in place, and
    then the two names are exchanged atomically (renameat2 RENAME_EXCHANGE):
    the target names the new content, the backup the previous one. No file
    is created or removed once the two exist.

    What a reader sees at any moment, also after the program was killed
    (SIGKILL) at any point of a write:
    - the target is always whole: the content of the previous write until
      the exchange, the new one from then on (a continued run reads it);
    - the backup is whole, with the content before the target's, except
      while the new content is being written into it (between the start of
      that write and the exchange), when it may be incomplete.
    So at least one of the two, the target, is always whole and readable.
    Nothing here protects against a power failure (no data is forced to the
    disk).

    The writer keeps both files open while it serves one target and follows
    which of them holds which name, so that a write costs three system calls:
    a check of the file under the backup's name (fstat: still a regular file
    with this one name), the write into it in place (with a truncation when
    the content became shorter) and the exchange, without opening a file. A
    backup that was replaced, removed or given a second name since is opened
    anew (a file with a second name is replaced by a new one, so that no
    other name sees the write).

    Where the file system cannot exchange names, each write goes through a
    new temporary file (ZBL::SafeFileWriter) and the backup becomes a second
    name of the previous target.
*/
class RotatingFileWriter {
public:
    RotatingFileWriter() = default;
    /*! Closes the files (close()). */
    ~RotatingFileWriter();

    RotatingFileWriter(const RotatingFileWriter &) = delete;
    RotatingFileWriter & operator=(const RotatingFileWriter &) = delete;

    /*! Makes \a text the content of \a target (UTF-8 path); the previous
        content of \a target, if it existed, becomes that of \a backup (when
        \a target did not exist, \a backup does not exist afterwards either).
        False when the new content could not be written: \a target is then
        unchanged, \a backup may have lost its content. */
    bool write(const std::string & target, const std::string & backup, const std::string & text);

    /*! Closes the files held open; the next write opens them again. */
    void close();

private:
    /*! Writes through a new temporary file (file systems without name exchange). */
    bool writeWithTemporaryFile(const std::string & target, const std::string & backup, const std::string & text);

    bool        m_exchangeUnsupported = false;
    int         m_targetFd = -1;            ///< The file under the target's name (-1: unknown).
    int         m_backupFd = -1;            ///< The file under the backup's name (-1: unknown).
    std::string m_target;                   ///< Target of the files held open.
    std::string m_backup;                   ///< Backup of the files held open.
};

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_ROTATINGFILEWRITER_H
