#ifndef TESTS_SUPPORT_TEMPFOLDER_H
#define TESTS_SUPPORT_TEMPFOLDER_H

// A temporary folder for tests and whole-file reading and writing.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace test_support {

/*! A fresh, empty folder below the system's temporary folder, made on
    construction (its name starts with \a prefix) and removed with
    everything in it on destruction. Throws std::runtime_error when the
    folder cannot be made. */
class TempFolder {
public:
    explicit TempFolder(const std::string & prefix = "morvena_test") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(&tmpl[0]) == nullptr)
            throw std::runtime_error("cannot create a temporary folder from '" + tmpl + "'");
        m_path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder & operator=(const TempFolder &) = delete;

    const std::filesystem::path & path() const { return m_path; }
    std::string str() const { return m_path.string(); }

    /*! The path of \a name inside the folder. */
    std::string file(const std::string & name) const { return (m_path / name).string(); }

    /*! Writes \a content byte for byte to the file \a name inside the
        folder and returns its path. */
    std::string write(const std::string & name, const std::string & content) const {
        const std::string p = file(name);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << content;
        return p;
    }

    /*! Names of the entries of the folder, sorted. */
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto & e : std::filesystem::directory_iterator(m_path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

/*! The whole content of a file, byte for byte; empty when it cannot be read. */
inline std::string readFile(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/*! Writes \a content byte for byte, replacing the file. */
inline void writeFile(const std::string & path, const std::string & content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

} // namespace test_support

#endif // TESTS_SUPPORT_TEMPFOLDER_H
