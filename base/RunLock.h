#ifndef BASE_RUNLOCK_H
#define BASE_RUNLOCK_H

#include <string>

namespace ZBL {

/*! Marks a results folder (or a run's log file) as owned by one run.

    Two runs that write into the same results folder at once mix their
    records into the same files, cut each other's records away and both end
    as if all went well. A run therefore owns its results folder: it holds an
    exclusive lock (flock) on the file RUN_LOCK_FILE in the folder from
    before it touches any result or restart file until it ends, and a second
    run of the same folder is refused. The lock belongs to the open file, so
    the kernel releases it when the process ends in any way (also by SIGKILL):
    a killed run leaves no lock behind, only possibly the empty lock file,
    which the next run takes over. The lock file is removed again by the run
    that created it.

    The same lock on a log file itself (lockFile()) keeps a second run from
    emptying the log that another run is writing.

    The lock is advisory: it keeps out other runs of this program, on one
    machine and on network file systems that pass locks on. */
class RunLock {
public:
    /*! Name of the lock file in a results folder. */
    static const char * const RUN_LOCK_FILE;

    RunLock() = default;
    /*! Releases the lock (release()). */
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock & operator=(const RunLock &) = delete;

    /*! Locks the results folder \a folder (an existing directory, absolute
        UTF-8 path) through its lock file, creating the lock file when
        missing; a lock held so far is released first. False when another run
        holds the folder's lock. Throws ZBL::Exception naming the folder when
        the lock file cannot be created or locked for another reason. */
    bool lockFolder(const std::string & folder);

    /*! Locks the file \a path itself, creating it (empty) when missing; the
        file is never removed. False when another run holds its lock; throws
        as lockFolder(). */
    bool lockFile(const std::string & path);

    /*! True while this object holds the lock of the results folder \a folder
        (the path as given to lockFolder()). */
    bool holdsFolder(const std::string & folder) const;

    /*! Releases the lock; a lock file this object created is removed first. */
    void release();

private:
    bool lock(const std::string & path, bool removeWhenCreated);

    int         m_fd = -1;
    std::string m_folder;       ///< the locked folder (empty for a locked file)
    std::string m_path;         ///< the locked file
    bool        m_created = false;
};

} // namespace ZBL

#endif // BASE_RUNLOCK_H
