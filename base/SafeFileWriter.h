#ifndef BASE_SAFEFILEWRITER_H
#define BASE_SAFEFILEWRITER_H

#include <fstream>
#include <string>

namespace ZBL {

/*! Writes a file so that it either appears complete or not at all.

    The content goes into a new temporary file beside the target (same
    folder, so that the final rename stays on one file system). commit()
    flushes it to disk and renames it over the target; an existing target
    keeps its old content until that moment. When writing fails, or the
    writer is destroyed without commit(), the temporary file is removed and
    the target is left as it was.

    Content is written either through write() or through the stream().
*/
class SafeFileWriter {
public:
    /*! Prepares writing \a target (UTF-8 path); opens nothing yet. With
        \a syncToDisk false, commit() does not wait for the data to reach the
        disk: the file still appears whole or not at all to every reader and
        after a crash of the program, but not necessarily after a power
        failure; meant for files rewritten many times a second. */
    explicit SafeFileWriter(const std::string & target, bool syncToDisk = true);
    /*! Removes the temporary file unless commit() succeeded. */
    ~SafeFileWriter();

    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter & operator=(const SafeFileWriter &) = delete;

    /*! Creates the temporary file (binary mode). False when it cannot be created. */
    bool open();
    /*! Appends \a data. False when the file is not open or the write fails;
        the writer then stays failed. */
    bool write(const std::string & data);
    /*! The stream of the temporary file; valid after a successful open(). */
    std::ostream & stream() { return m_stream; }
    /*! Flushes, syncs (unless switched off), closes and renames the temporary file over the target.
        False when anything failed before or now (including a stream error);
        the temporary file is then removed and the target is unchanged. */
    bool commit();
    /*! Closes and removes the temporary file; the target is unchanged. */
    void discard();

    /*! The file that commit() replaces. */
    const std::string & target() const { return m_target; }
    /*! The temporary file (empty until open() succeeded). */
    const std::string & tempFile() const { return m_tempFile; }

private:
    std::string     m_target;
    std::string     m_tempFile;
    std::ofstream   m_stream;
    bool            m_open = false;
    bool            m_failed = false;
    bool            m_committed = false;
    bool            m_syncToDisk = true;
};

} // namespace ZBL

#endif // BASE_SAFEFILEWRITER_H
