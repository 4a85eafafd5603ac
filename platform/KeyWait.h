#ifndef PLATFORM_KEYWAIT_H
#define PLATFORM_KEYWAIT_H

namespace PLATFORM {

/*! Waits for one key press, as a console window does before it closes:
    writes "Press any key to continue . . . " and reads one key from the
    terminal. Runs no shell. When the standard input is not a terminal
    (unattended runs, pipes, CI) it returns at once without writing anything,
    so that nothing ever blocks on input that cannot come.
    \return true when it waited for a key. */
bool waitForKey();

/*! True when the standard input is a terminal. */
bool stdinIsTerminal();

} // namespace PLATFORM

#endif // PLATFORM_KEYWAIT_H
