// The program Morvena5: the editor of simulation projects.

#include "gui/common/KurvexHandler.h"
#include "gui/main_window/Morvena5Start.h"
#include "gui/kurvex_windows/KurvexWindows.h"

#ifdef MORVENA5_TEST_AUTOMATION
// The tests build this program once more with an automation that acts as a
// user through the program's own commands (tests/gui/user_path); the
// program's own build has none of it.
MORVENA::Morvena5Start::Hooks morvena5Automation();
int morvena5AutomationResult(int code);
#endif

int main(int argc, char ** argv) {
    // The post-processor's windows behind the bridge, for the program's life.
    MORVENA_KURVEX::KurvexWindows postProcessor;
    MORVENA_KURVEX::KurvexHandler::instance().setFactory(&postProcessor);
#ifdef MORVENA5_TEST_AUTOMATION
    const int code = morvena5AutomationResult(MORVENA::Morvena5Start::run(argc, argv, morvena5Automation()));
#else
    const int code = MORVENA::Morvena5Start::run(argc, argv);
#endif
    MORVENA_KURVEX::KurvexHandler::instance().setFactory(nullptr);
    return code;
}
