#include "climate/SafeFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace CCONF {

namespace {
std::atomic<unsigned int> tempFileCounter{0};
}

SafeFileWriter::SafeFileWriter(const std::string & target) :
    m_target(target)
{
}


SafeFileWriter::~SafeFileWriter() {
    if (!m_committed)
        discard();
}


bool SafeFileWriter::open() {
    if (m_file != nullptr)
        return !m_failed;
    if (m_target.empty()) {
        m_failed = true;
        return false;
    }
    // "x": create exclusively, never overwrite a file of the same name
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = m_target + ".tmp~" + std::to_string(static_cast<long>(::getpid())) + "_"
                + std::to_string(tempFileCounter++);
        std::FILE * f = std::fopen(name.c_str(), "wbx");
        if (f != nullptr) {
            m_file = f;
            m_tempFile = name;
            m_failed = false;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    m_failed = true;
    return false;
}


bool SafeFileWriter::write(const std::string & data) {
    if (m_file == nullptr || m_failed)
        return false;
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), m_file) != data.size())
        m_failed = true;
    return !m_failed;
}


bool SafeFileWriter::commit() {
    if (m_file == nullptr || m_failed) {
        discard();
        return false;
    }
    bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    if (ok)
        ok = ::fsync(::fileno(m_file)) == 0;
    if (std::fclose(m_file) != 0)
        ok = false;
    m_file = nullptr;
    if (ok)
        ok = std::rename(m_tempFile.c_str(), m_target.c_str()) == 0;
    if (!ok) {
        m_failed = true;
        std::remove(m_tempFile.c_str());
        m_tempFile.clear();
        return false;
    }
    m_tempFile.clear();
    m_committed = true;
    return true;
}


void SafeFileWriter::discard() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempFile.empty()) {
        std::remove(m_tempFile.c_str());
        m_tempFile.clear();
    }
    m_failed = true;
}

} // namespace CCONF
