#include "platform/KeyWait.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

#include <termios.h>
#include <unistd.h>

namespace PLATFORM {

bool stdinIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}


bool waitForKey() {
    if (!stdinIsTerminal())
        return false;
    std::cout << "Press any key to continue . . . " << std::flush;

    // Read a single key without waiting for the line end: switch the
    // terminal to non-canonical mode without echo for one read.
    termios saved{};
    const bool haveSettings = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (haveSettings) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    char c = 0;
    ssize_t n;
    do {
        n = ::read(STDIN_FILENO, &c, 1);
    } while (n < 0 && errno == EINTR);
    if (haveSettings)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cout << std::endl;
    return true;
}

} // namespace PLATFORM
