/*
 * Turns errno values into text and builds the two failure reports from them. Both report functions
 * share errorReport(), which reads the thread's errno itself, so they must be called before
 * another library call can change it.
 */
#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace PLATFORM {

namespace {

// strerror_r comes in two forms: the GNU one returns the text, the POSIX one
// fills the buffer and returns 0 on success. Overloading picks the right one.
[[maybe_unused]] const char * errorText(char * result, const char * /*buf*/) { return result; }
[[maybe_unused]] const char * errorText(int result, const char * buf) { return result == 0 ? buf : nullptr; }

// strerror_r also delivers a text for codes it does not know, so a text alone proves nothing.
// Newer glibc is asked for the symbolic name, which is null for an unknown code; elsewhere the
// wording of the text decides.
bool knownError(int code, const char * text) {
    if (code <= 0 || text == nullptr || *text == '\0')
        return false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    return strerrorname_np(code) != nullptr;
#else
    return std::strncmp(text, "Unknown error", 13) != 0;
#endif
}

} // namespace


int lastSystemError() {
    return errno;
}


bool systemErrorText(int code, std::string & text) {
    text.clear();
    char buf[512] = { 0 };
    // The GNU form may return a constant string and leave buf untouched, so msg must be used from
    // here on, not buf.
    const char * msg = errorText(strerror_r(code, buf, sizeof(buf)), buf);
    if (!knownError(code, msg))
        return false;
    text = msg;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return true;
}


namespace {

std::string errorReport(const std::string & functionName, const char * failed) {
    // Read first, because the string work below may change errno.
    const int code = lastSystemError();
    std::string text;
    // The result can be ignored: for an unknown code text is empty and the report ends after the
    // line break.
    systemErrorText(code, text);
    return "function: " + functionName + " " + failed + " with error " + std::to_string(code) + "\n" + text;
}

} // namespace

std::string formatSystemError(const std::string & functionName) {
    return errorReport(functionName, "failed");
}

std::string formatLastError(const std::string & functionName) {
    return errorReport(functionName, "falied");
}

} // namespace PLATFORM
