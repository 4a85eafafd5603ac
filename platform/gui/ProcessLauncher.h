#ifndef PLATFORM_GUI_PROCESSLAUNCHER_H
#define PLATFORM_GUI_PROCESSLAUNCHER_H

#include <string>
#include <vector>

namespace PLATFORM {

enum class ProcessPriority {
    Normal,
    BelowNormal     ///< nice level 10 (or the caller's, when that is higher)
};

/*! A program to start: the program file (a name without '/' is looked up in
    PATH) and its arguments, each passed to the program as it stands: no
    shell sees them, so blanks, quotes and "$(x)" arrive unchanged. */
struct ProcessRequest {
    std::string                 program;
    std::vector<std::string>    arguments;
    std::string                 workingDir;     ///< "" keeps the caller's
    ProcessPriority             priority = ProcessPriority::Normal;
};

/*! Starts programs that run on by themselves: the caller does not wait for
    them and they outlive it. */
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    /*! Starts the program; false with the reason in \a errorText when it
        cannot be started (missing program, folder, rights). */
    virtual bool startDetached(const ProcessRequest & request, std::string & errorText) = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_PROCESSLAUNCHER_H
