#ifndef POST_PROCESSOR_DATA_FILECREATORBASE_H
#define POST_PROCESSOR_DATA_FILECREATORBASE_H

#include <cstdint>
#include <functional>
#include <string>

#include "base/Path.h"
#include "post_processor/data/DimOutpCreatorBase.h"

namespace morvena_data {

/*! The creator of a data set read from a file: it remembers the file (and a
    second name of it relative to a base folder) and a stamp of the file
    (size and last-write time) taken at the last successful read.
    updateStatus() compares the stamp with the file; update() of the
    concrete classes reads the file again into the same data set when it
    changed.

    A re-read keeps this creator: the readers are called so that they do not
    attach a creator of their own, and the stamp is refreshed here after a
    successful read. So a creator is never deleted while its update runs,
    and the dependents registered with it stay bound.

    Binary form (serialize()): the type signature, the data set's kind
    (byte), int32 1, int32 length and characters of the absolute file name,
    the same for the relative name (empty: length 0), useRelativeName
    (byte), the size (int64) and the time (int32).
*/
class FileCreatorBase : public DimOutpCreatorBase {
public:
    /*! useRelativeName is true when \a relativeFileName names an existing
        directory; the stamp is 0 (the concrete classes take it). */
    FileCreatorBase(const std::string & fileName, const std::string & relativeFileName, DimOutp * data);

    int creatorKind() const override { return 1; }
    int dataKind() const override { return 0; }
    int arrayKind() const override { return 0; }
    void clearParents() override {}
    CreatorBase * clone() const override { return cloneFor(data()); }
    std::string & serialize(std::string & buffer) const override;
    /*! 0 when the file's size is the stamp's and it is not newer; 1 when it
        changed (a missing file has size -1); 4 when that cannot be told. */
    int updateStatus() const override;

    const std::string & fileName() const { return m_fileName; }
    const std::string & relativeFileName() const { return m_relativeFileName; }
    bool useRelativeName() const { return m_useRelativeName; }
    /*! Sets the relative name; returns the new useRelativeName. */
    bool setRelativeFileName(const std::string & name);
    /*! When the relative name, taken relative to \a folder, names an
        existing file, that file becomes the file name; true then. So a
        folder of data files and the file that links them may move
        together. An absolute or empty relative name changes nothing. */
    bool locateIn(const ZBL::Path & folder);
    std::int64_t fileSize() const { return m_fileSize; }
    std::int32_t fileTime() const { return m_fileTime; }
    /*! Takes the stamp of \a other (a creator of a copy that read the same
        file again). */
    void takeStampOf(const FileCreatorBase & other) {
        m_fileSize = other.m_fileSize;
        m_fileTime = other.m_fileTime;
    }

protected:
    /*! The file to read: the relative name when it is to be used and
        exists, otherwise the file name. */
    std::string pathToRead() const;
    /*! The stamp from the file \a path now. */
    void takeStamp(const std::string & path);
    /*! The course of update() of the classes whose data set's own reader
        reads the file: true at once when the file is unchanged; otherwise
        \a read (the path, \a message) gives 0 on success, which refreshes
        the stamp, a read-error code, which puts \a failureText into
        \a message, or -1 when it has put its own text there. */
    bool rereadFile(std::string & message, const std::function<int(const std::string &, std::string &)> & read,
                    const std::string & failureText);
    /*! The stamp given as two halves of the size and a time. */
    void setStamp(std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time);

private:
    std::string     m_fileName;
    std::string     m_relativeFileName;
    bool            m_useRelativeName = false;
    std::int64_t    m_fileSize = 0;
    std::int32_t    m_fileTime = 0;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_FILECREATORBASE_H
