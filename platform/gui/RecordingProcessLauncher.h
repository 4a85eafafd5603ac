#ifndef PLATFORM_GUI_RECORDINGPROCESSLAUNCHER_H
#define PLATFORM_GUI_RECORDINGPROCESSLAUNCHER_H

#include <vector>

#include "platform/gui/ProcessLauncher.h"

namespace PLATFORM {

/*! Records the programs it is asked to start and starts nothing; answers
    success, or the set error text. */
class RecordingProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const ProcessRequest & request, std::string & errorText) override {
        requests.push_back(request);
        errorText = failWith;
        return failWith.empty();
    }

    std::vector<ProcessRequest> requests;   ///< in order
    std::string                 failWith;   ///< non-empty: every start fails with it
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RECORDINGPROCESSLAUNCHER_H
