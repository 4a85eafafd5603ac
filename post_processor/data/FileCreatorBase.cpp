#include "post_processor/data/FileCreatorBase.h"

#include "base/Exception.h"
#include "base/Path.h"
#include "post_processor/data/BinaryBuffer.h"

namespace morvena_data {

namespace {

void appendText(std::string & buffer, const std::string & text) {
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(text.size()));
    buffer += text;
}

} // namespace

FileCreatorBase::FileCreatorBase(const std::string & fileName, const std::string & relativeFileName, DimOutp * data) :
    DimOutpCreatorBase(data),
    m_fileName(fileName),
    m_relativeFileName(relativeFileName),
    m_useRelativeName(!relativeFileName.empty() && ZBL::Path(relativeFileName).isDirectory())
{
}

bool FileCreatorBase::setRelativeFileName(const std::string & name) {
    m_relativeFileName = name;
    m_useRelativeName = !name.empty() && ZBL::Path(name).isDirectory();
    return m_useRelativeName;
}

bool FileCreatorBase::locateIn(const ZBL::Path & folder) {
    if (m_relativeFileName.empty() || !folder.isValid())
        return false;
    try {
        const ZBL::Path relative(m_relativeFileName);
        if (relative.isAbsolute())
            return false;
        const ZBL::Path candidate = folder / relative;
        if (!candidate.exists() || candidate.isDirectory())
            return false;
        m_fileName = candidate.absolutePath().str();
        return true;
    }
    catch (const ZBL::Exception &) {
        return false;
    }
}

std::string FileCreatorBase::pathToRead() const {
    if (m_useRelativeName && ZBL::Path(m_relativeFileName).exists())
        return m_relativeFileName;
    return m_fileName;
}

void FileCreatorBase::takeStamp(const std::string & path) {
    const ZBL::Path p(path);
    m_fileSize = p.fileSize();
    m_fileTime = static_cast<std::int32_t>(p.lastWriteTime());
}

bool FileCreatorBase::rereadFile(std::string & message,
                                 const std::function<int(const std::string &, std::string &)> & read,
                                 const std::string & failureText)
{
    if (updateStatus() == 0)
        return true;
    const std::string path = pathToRead();
    const int code = read(path, message);
    if (code != 0) {
        if (code > 0)
            message = failureText;
        return false;
    }
    takeStamp(path);
    return true;
}

void FileCreatorBase::setStamp(std::int32_t sizeLow, std::int32_t sizeHigh, std::int32_t time) {
    m_fileSize = static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(sizeHigh)) << 32 |
                                           static_cast<std::uint32_t>(sizeLow));
    m_fileTime = time;
}

int FileCreatorBase::updateStatus() const {
    try {
        const ZBL::Path p(pathToRead());
        const std::int64_t size = p.fileSize();
        const std::int64_t time = p.lastWriteTime();
        if (size != m_fileSize)
            return 1;
        return static_cast<double>(time) - static_cast<double>(m_fileTime) > 0.0 ? 1 : 0;
    }
    catch (...) {
        return 4;
    }
}

std::string & FileCreatorBase::serialize(std::string & buffer) const {
    serializeHeader(buffer);
    binary_buffer::appendInt32(buffer, 1);
    appendText(buffer, m_fileName.empty() ? m_fileName : ZBL::Path(m_fileName).absolutePath().str());
    // the relative name stays relative: it is resolved against the folder
    // of the file that holds this record when that is read again
    appendText(buffer, m_relativeFileName);
    binary_buffer::appendByte(buffer, m_useRelativeName ? 1 : 0);
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(static_cast<std::uint64_t>(m_fileSize) & 0xFFFFFFFFu));
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(static_cast<std::uint64_t>(m_fileSize) >> 32));
    binary_buffer::appendInt32(buffer, m_fileTime);
    return buffer;
}

} // namespace morvena_data
