/*
 * Turns classic console colour attributes into ANSI escapes and writes them to standard output
 * when the colour mode allows it. The mode is one process-wide variable without locking. In Auto
 * mode the terminal test is repeated on every call, so nothing is cached.
 */
#include "platform/Console.h"

#include <iostream>

#include <unistd.h>

namespace PLATFORM {

namespace {

ConsoleColorMode g_colorMode = ConsoleColorMode::Auto;

// Classic console colour bits (blue 1, green 2, red 4) to the ANSI colour
// number (red 1, green 2, blue 4).
int ansiColorNumber(int bits) {
    int n = 0;
    if (bits & 1) n |= 4; // blue
    if (bits & 2) n |= 2; // green
    if (bits & 4) n |= 1; // red
    return n;
}

} // namespace

void setConsoleColorMode(ConsoleColorMode mode) {
    g_colorMode = mode;
}

ConsoleColorMode consoleColorMode() {
    return g_colorMode;
}

bool stdoutIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool consoleUsesColors() {
    switch (g_colorMode) {
        case ConsoleColorMode::Always: return true;
        case ConsoleColorMode::Never:  return false;
        case ConsoleColorMode::Auto:   break;
    }
    return stdoutIsTerminal();
}

// Attribute 0x1E has bright text 14 and background 1: 90 + 3 and 40 + 4 give "\033[0;93;44m".
std::string ansiColorSequence(int attribute) {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x0F;
    // normal text: back to the terminal's own colours
    if (bg == 0 && (fg == 7 || fg == 15))
        return "\033[0m";
    // The leading 0 resets earlier attributes, so a background set by a previous call does not
    // linger.
    std::string seq = "\033[0;";
    const int fgBase = (fg & 8) ? 90 : 30;
    seq += std::to_string(fgBase + ansiColorNumber(fg & 7));
    if (bg != 0) {
        const int bgBase = (bg & 8) ? 100 : 40;
        seq += ';';
        seq += std::to_string(bgBase + ansiColorNumber(bg & 7));
    }
    seq += 'm';
    return seq;
}

void setConsoleTextColor(int attribute) {
    if (!consoleUsesColors())
        return;
    // Goes through the same stream as the text, so buffering cannot reorder the two.
    std::cout << ansiColorSequence(attribute);
}

} // namespace PLATFORM
