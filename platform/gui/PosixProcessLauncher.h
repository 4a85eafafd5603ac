#ifndef PLATFORM_GUI_POSIXPROCESSLAUNCHER_H
#define PLATFORM_GUI_POSIXPROCESSLAUNCHER_H

#include "platform/gui/ProcessLauncher.h"

namespace PLATFORM {

/*! Starts programs with fork and exec, detached from the caller (a new
    session, re-parented so that no zombie is left). A failing exec is
    reported back through a pipe, so a missing program is an error of
    startDetached(), not a silent failure of the child. */
class PosixProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const ProcessRequest & request, std::string & errorText) override;

    /*! Lowers the calling process to ProcessPriority::BelowNormal (nice
        level 10, or keeps its own when that is higher); false with errno
        set when that is refused. Async-signal-safe: runs in a forked child
        before exec. */
    static bool lowerOwnPriority();
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_POSIXPROCESSLAUNCHER_H
