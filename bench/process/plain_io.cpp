// The machine's own limit for the whole-process measurements: a file read
// with read() into one freshly allocated buffer, or bytes written from one
// buffer with write().
//
//   process_plain_io read FILE           read FILE whole into a new buffer
//   process_plain_io write FILE BYTES    fill a new buffer of BYTES bytes with the
//                                        value sequence of the result benchmarks
//                                        and write it to FILE
//   process_plain_io make BYTES          fill the buffer only (no file)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../ResultBenchData.h"

namespace {

std::unique_ptr<char[]> filledBuffer(std::size_t bytes) {
    std::unique_ptr<char[]> buffer(new char[bytes]);
    bench::ValueSequence values;
    std::size_t pos = 0;
    for (; pos + sizeof(double) <= bytes; pos += sizeof(double)) {
        const double v = values.next();
        std::memcpy(buffer.get() + pos, &v, sizeof v);
    }
    std::memset(buffer.get() + pos, 0, bytes - pos);
    return buffer;
}

} // namespace

int main(int argc, char * argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: process_plain_io read FILE | write FILE BYTES | make BYTES\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "read") {
        int fd = ::open(argv[2], O_RDONLY);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0)
            return 1;
        const std::size_t size = static_cast<std::size_t>(st.st_size);
        std::unique_ptr<char[]> buffer(new char[size + 1]);
        std::size_t have = 0;
        while (have < size) {
            ssize_t n = ::read(fd, buffer.get() + have, size - have);
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
        }
        ::close(fd);
        std::printf("%zu bytes\n", have);
        return have == size ? 0 : 1;
    }
    if (mode == "make") {
        const std::size_t bytes = std::strtoull(argv[2], nullptr, 10);
        std::unique_ptr<char[]> buffer = filledBuffer(bytes);
        std::printf("%zu bytes, last %d\n", bytes, bytes ? buffer[bytes - 1] : 0);
        return 0;
    }
    if (mode == "write" && argc >= 4) {
        const std::size_t bytes = std::strtoull(argv[3], nullptr, 10);
        std::unique_ptr<char[]> buffer = filledBuffer(bytes);
        int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return 1;
        std::size_t done = 0;
        while (done < bytes) {
            ssize_t n = ::write(fd, buffer.get() + done, bytes - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        std::printf("%zu bytes written\n", done);
        return done == bytes ? 0 : 1;
    }
    return 2;
}
