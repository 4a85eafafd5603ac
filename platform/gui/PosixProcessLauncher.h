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
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_POSIXPROCESSLAUNCHER_H
