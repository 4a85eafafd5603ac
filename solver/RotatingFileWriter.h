#ifndef MORVENA_SOLVER_ROTATINGFILEWRITER_H
#define MORVENA_SOLVER_ROTATINGFILEWRITER_H

#include <string>

namespace MORVENA_SOLVER_LIB {

/*! Replaces a small file that is rewritten very often (the restart file, at
    every output time) and keeps its previous content as a backup.

    Every reader sees the target and the backup whole, old or new, and a
    failed write leaves both as they were. Creating a temporary file for
    every write and renaming it over the target costs a new inode, the
    removal of an old one and, on ext4, a forced allocation of the data on
    every replacing rename: about a tenth of a millisecond each time, more
    than the whole integration step of a small construction. So the writer
    keeps a third file beside the two, the spare (target + ".spare~"): the
    new content is written into the spare in place, then the spare swaps
    names with the target and then with the backup (atomic exchanges of two
    names); the spare ends up holding the oldest content, to be overwritten
    next time. No file is created or removed once the three exist, and at no
    moment is the target or the backup missing or half written.

    Where the file system cannot exchange names, each write goes through a
    new temporary file (ZBL::SafeFileWriter) and the backup becomes a second
    name of the previous target.

    The writer keeps the three files open while it serves one target and
    follows which of them holds which name, so that a write costs one check
    of the spare (fstat: still a regular file with this one name), the write
    into it in place and the two exchanges, without opening a file. A spare
    that was replaced, removed or given a second name since is opened anew.

    The spare is removed by removeSpare() and the destructor; a spare left
    behind by a killed program is reused.
*/
class RotatingFileWriter {
public:
    RotatingFileWriter() = default;
    /*! Removes the spare file (removeSpare()). */
    ~RotatingFileWriter();

    RotatingFileWriter(const RotatingFileWriter &) = delete;
    RotatingFileWriter & operator=(const RotatingFileWriter &) = delete;

    /*! Makes \a text the content of \a target (UTF-8 path); the previous
        content of \a target, if it existed, becomes that of \a backup.
        False when the new content could not be written: \a target and
        \a backup are then unchanged. A failure to update the backup after
        the target was replaced is not reported (the backup then keeps its
        older content). */
    bool write(const std::string & target, const std::string & backup, const std::string & text);

    /*! Removes the spare file of the last write, if any, and closes the files. */
    void removeSpare();

    /*! The spare file of \a target. */
    static std::string spareFile(const std::string & target) { return target + ".spare~"; }

private:
    /*! Writes through a new temporary file (file systems without name exchange). */
    bool writeWithTemporaryFile(const std::string & target, const std::string & backup, const std::string & text);

    /*! Closes the files held open. */
    void closeFiles();

    std::string m_spare;                    ///< Spare file that may exist (empty: none).
    bool        m_exchangeUnsupported = false;
    int         m_spareFd = -1;             ///< The file under the spare's name (-1: unknown).
    int         m_targetFd = -1;            ///< The file under the target's name (-1: unknown).
    int         m_backupFd = -1;            ///< The file under the backup's name (-1: unknown).
    std::string m_backup;                   ///< Backup of the files held open.
};

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_ROTATINGFILEWRITER_H
