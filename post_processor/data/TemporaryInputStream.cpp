/*
 * Presents a cleaned private copy of a source file as an input stream, with failbit set when there
 * is no copy or no line in it.
 */
#include "post_processor/data/TemporaryInputStream.h"

#include <stdexcept>

#include "base/Path.h"
#include "post_processor/data/TextFileCleaning.h"

namespace kx_lib {

TemporaryInputStream::TemporaryInputStream(const std::string & source) {
    try {
        m_file.reset(new TemporaryFile("morvena_read"));
    }
    catch (std::runtime_error &) {
        setstate(std::ios::failbit);
        return;
    }
    m_lineCount = cleanTextFile(source, m_file->path(), 0, 4096);
    if (m_lineCount == 0) {
        setstate(std::ios::failbit);
        return;
    }
    open(m_file->path(), std::ios::binary);
    m_byteCount = ZBL::Path(m_file->path()).fileSize();
}

TemporaryInputStream::~TemporaryInputStream() {
    // Closes before m_file deletes the copy: members are destroyed before the ifstream base.
    close();
}

} // namespace kx_lib
