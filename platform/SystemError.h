#ifndef PLATFORM_SYSTEMERROR_H
#define PLATFORM_SYSTEMERROR_H

#include <string>

/*! Texts of the operating system's error codes (errno values). */
namespace PLATFORM {

/*! The calling thread's last error code (errno). */
int lastSystemError();

/*! The system's text for the error code \a code (strerror_r), without a line
    end. Returns false and leaves \a text empty when the system knows no text
    for the code. */
bool systemErrorText(int code, std::string & text);

/*! The report of a failed system call: "function: " + \a functionName +
    " failed with error " + the last error code + "\n" + the system's text for
    it. */
std::string formatSystemError(const std::string & functionName);

/*! The same report with the GUI helpers' wording ("falied"). */
std::string formatLastError(const std::string & functionName);

} // namespace PLATFORM

#endif // PLATFORM_SYSTEMERROR_H
