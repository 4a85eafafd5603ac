#ifndef GUI_ZIPFILEHELPER_H
#define GUI_ZIPFILEHELPER_H

#include <cstdint>
#include <memory>
#include <string>

namespace ZBL {
class SafeFileWriter;
}

namespace ZLIB {

/*! A zip archive being written. The archive goes into a temporary file
    beside its target and replaces the target only when close() succeeds, so
    a failed archive never leaves a partial file and an existing archive
    stays as it was. Entries carry the MS-DOS time of their source file and
    its attributes; their data are deflated at the entry's level (0 stores).
    Not copyable; the destructor discards an archive that was not closed. */
class ZipFileHelper {
public:
    ZipFileHelper();
    ~ZipFileHelper();
    ZipFileHelper(const ZipFileHelper &) = delete;
    ZipFileHelper & operator=(const ZipFileHelper &) = delete;

    /*! Starts the archive \a file (UTF-8 path). False when it cannot be created. */
    bool open(const std::string & file);
    /*! Starts the entry \a name with the time and attributes of the file or
        folder \a source; \a level 0 stores, any other level deflates. A
        folder entry gets no data. False on failure or without an archive. */
    bool openEntry(const std::string & name, const std::string & source, int level);
    /*! Appends \a size bytes to the open entry. */
    bool write(const char * data, std::size_t size);
    /*! Finishes the open entry; true when none is open. */
    bool closeEntry();
    /*! Finishes the archive and puts it in place of the target; true when
        none is open. */
    bool close();
    /*! Drops the archive being written; the target is left as it was. */
    void discard();
    bool isOpen() const { return m_zip != nullptr; }

private:
    void *                              m_zip = nullptr;
    bool                                m_entryOpen = false;
    std::unique_ptr<ZBL::SafeFileWriter> m_writer;
};

} // namespace ZLIB

#endif // GUI_ZIPFILEHELPER_H
