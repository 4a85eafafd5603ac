/*
 * Reserves a uniquely named file for the lifetime of an object, using /tmp when the system's
 * temporary folder cannot be determined.
 */
#include "post_processor/data/TemporaryFile.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

TemporaryFile::TemporaryFile(const std::string & prefix) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec)
        folder = "/tmp";
    std::string name = (folder / (prefix + "_XXXXXX")).string();
    // mkstemp() creates the file and replaces the X characters within name, so name is the real
    // path only afterwards.
    const int fd = ::mkstemp(&name[0]);
    if (fd < 0)
        throw std::runtime_error("Cannot create a temporary file in '" + folder.string() + "'");
    ::close(fd);
    m_path = name;
}

TemporaryFile::~TemporaryFile() {
    std::remove(m_path.c_str());
}
