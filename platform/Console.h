#ifndef PLATFORM_CONSOLE_H
#define PLATFORM_CONSOLE_H

#include <string>

namespace PLATFORM {

/*! When console text colours are written.
    Auto writes colour escapes only when the standard output is a terminal,
    so that redirected output (pipes, files) stays free of control codes. */
enum class ConsoleColorMode {
    Auto,
    Always,
    Never
};

/*! Selects when colours are written (default: Auto). */
void setConsoleColorMode(ConsoleColorMode mode);

/*! The mode set by setConsoleColorMode(). */
ConsoleColorMode consoleColorMode();

/*! True when the standard output is a terminal. */
bool stdoutIsTerminal();

/*! True when setConsoleTextColor() writes escapes in the current mode. */
bool consoleUsesColors();

/*! The ANSI escape sequence for a console text attribute.
    The attribute uses the classic 8-bit layout: bits 0-2 are the blue, green
    and red parts of the text colour, bit 3 its intensity, bits 4-7 the same
    for the background. Attributes 7 and 15 (normal and bright white on black)
    are the console's normal text and give the reset sequence, so that the
    terminal's own colours come back. A background of 0 (black) leaves the
    terminal's background unchanged. */
std::string ansiColorSequence(int attribute);

/*! Sets the colour of following text on the standard output: writes the
    escape sequence of ansiColorSequence() to std::cout when
    consoleUsesColors() is true; writes nothing otherwise. */
void setConsoleTextColor(int attribute);

} // namespace PLATFORM

#endif // PLATFORM_CONSOLE_H
