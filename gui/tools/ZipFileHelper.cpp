/*
 * Writes a zip archive with minizip into the temporary file of a SafeFileWriter. The order is
 * open(), then openEntry(), write() and closeEntry() for each entry, and at last close(), which
 * alone commits the file to its target. The zip handle, the writer and the open-entry flag are the
 * shared state; discard() resets them when an archive is given up.
 */
#include "gui/tools/ZipFileHelper.h"

#include <cstring>

#include <sys/stat.h>

#include <minizip/zip.h>

#include "base/SafeFileWriter.h"
#include "gui/tools/ZlibFunctions.h"

namespace ZLIB {

namespace {

// Windows file attributes stored as the entries' external attributes.
const unsigned long ATTR_READONLY  = 0x01;
const unsigned long ATTR_DIRECTORY = 0x10;
const unsigned long ATTR_ARCHIVE   = 0x20;

} // namespace

ZipFileHelper::ZipFileHelper() = default;

ZipFileHelper::~ZipFileHelper() {
    discard();
}

bool ZipFileHelper::open(const std::string & file) {
    // An archive still being written is dropped first, so one object can serve for several
    // archives in turn.
    discard();
    m_writer.reset(new ZBL::SafeFileWriter(file));
    if (!m_writer->open()) {
        m_writer.reset();
        return false;
    }
    m_zip = zipOpen64(m_writer->tempFile().c_str(), APPEND_STATUS_CREATE);
    if (m_zip == nullptr) {
        m_writer.reset();
        return false;
    }
    return true;
}

bool ZipFileHelper::openEntry(const std::string & name, const std::string & source, int level) {
    // An entry left open is finished here; if that fails, no new one is started.
    if (m_zip == nullptr || !closeEntry())
        return false;
    struct stat st;
    if (::stat(source.c_str(), &st) != 0)
        return false;
    const bool folder = S_ISDIR(st.st_mode);
    zip_fileinfo info;
    std::memset(&info, 0, sizeof(info));
    std::uint32_t dosTime = 0;
    if (!fileDosTime(source, dosTime))
        return false;
    // minizip takes a nonzero dosDate as it stands and then ignores the separate date fields,
    // which stay zero.
    info.dosDate = dosTime;
    info.internal_fa = 0;
    info.external_fa = folder ? ATTR_DIRECTORY : ATTR_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0)
        info.external_fa |= ATTR_READONLY;
    // Folders have no data to deflate and are stored at any level. The negative window bits below
    // ask for raw deflate data without a zlib header, as the zip format requires.
    const int method = (level == 0 || folder) ? 0 : Z_DEFLATED;
    // names are UTF-8: general purpose bit 11 says so
    const int result = zipOpenNewFileInZip4_64(static_cast<zipFile>(m_zip), name.c_str(), &info, nullptr, 0,
                                               nullptr, 0, nullptr, method, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                               Z_DEFAULT_STRATEGY, nullptr, 0, 0, 1 << 11, 0);
    if (result != ZIP_OK)
        return false;
    m_entryOpen = true;
    return true;
}

bool ZipFileHelper::write(const char * data, std::size_t size) {
    if (m_zip == nullptr || !m_entryOpen)
        return false;
    return zipWriteInFileInZip(static_cast<zipFile>(m_zip), data, static_cast<unsigned int>(size)) == ZIP_OK;
}

bool ZipFileHelper::closeEntry() {
    if (m_zip == nullptr || !m_entryOpen)
        return true;
    // The flag falls before the call, so close() or discard() does not try to finish a failed
    // entry a second time.
    m_entryOpen = false;
    return zipCloseFileInZip(static_cast<zipFile>(m_zip)) == ZIP_OK;
}

bool ZipFileHelper::close() {
    if (m_zip == nullptr)
        return true;
    const bool entryClosed = closeEntry();
    // zipClose() must run even after a failed entry because it frees the handle. It also writes
    // the central directory, so the commit has to come after it.
    const bool zipClosed = zipClose(static_cast<zipFile>(m_zip), nullptr) == ZIP_OK;
    m_zip = nullptr;
    const bool ok = entryClosed && zipClosed && m_writer->commit();
    m_writer.reset();
    return ok;
}

void ZipFileHelper::discard() {
    if (m_zip != nullptr) {
        // Results are ignored because the file is thrown away; the handle is closed before the
        // writer removes it.
        if (m_entryOpen)
            zipCloseFileInZip(static_cast<zipFile>(m_zip));
        zipClose(static_cast<zipFile>(m_zip), nullptr);
        m_zip = nullptr;
    }
    m_entryOpen = false;
    m_writer.reset();   // removes the temporary file
}

} // namespace ZLIB
