#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

// Helpers of the fuzz targets: a scratch folder of the process, files
// written from the input, and the input split into parts.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

/*! A folder of its own for the process (removed at exit): the files a
    reader is given are written there. */
inline const std::string & scratchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "morvena_fuzz_XXXXXX").string();
        if (::mkdtemp(&pattern[0]) == nullptr)
            std::abort();
        static const std::string keep = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(keep, ignored);
        });
        return pattern;
    }();
    return folder;
}

/*! An empty sub-folder \a name of the scratch folder, made anew. */
inline std::string freshFolder(const std::string & name) {
    const std::string path = scratchFolder() + "/" + name;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path);
    return path;
}

inline void writeFile(const std::string & path, const std::string & bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/*! The input as bytes: a selector (the first byte, 0 when empty) and the
    rest. */
struct Input {
    Input(const std::uint8_t * data, std::size_t size) :
        selector(size > 0 ? data[0] : 0),
        rest(size > 1 ? std::string(reinterpret_cast<const char *>(data) + 1, size - 1) : std::string()) {}

    unsigned    selector;
    std::string rest;
};

/*! \a bytes split into two parts at the little-endian 32-bit length in
    front (the whole rest goes to \a first when the length does not fit). */
inline void splitTwo(const std::string & bytes, std::string & first, std::string & second) {
    if (bytes.size() < 4) {
        first = bytes;
        second.clear();
        return;
    }
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    const std::string body = bytes.substr(4);
    if (n > body.size())
        n = static_cast<std::uint32_t>(body.size());
    first = body.substr(0, n);
    second = body.substr(n);
}

/*! The inverse of splitTwo(), for the seeds. */
inline std::string joinTwo(const std::string & first, const std::string & second) {
    std::string bytes;
    const std::uint32_t n = static_cast<std::uint32_t>(first.size());
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
    return bytes + first + second;
}

} // namespace fuzz

#endif // FUZZ_FUZZSUPPORT_H
