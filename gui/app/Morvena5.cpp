// The program Morvena5: the editor of simulation projects.

#include "gui/KurvexHandler.h"
#include "gui/Morvena5Start.h"
#include "gui/kurvex_windows/KurvexWindows.h"

int main(int argc, char ** argv) {
    // The post-processor's windows behind the bridge, for the program's life.
    MORVENA_KURVEX::KurvexWindows postProcessor;
    MORVENA_KURVEX::KurvexHandler::instance().setFactory(&postProcessor);
    const int code = MORVENA::Morvena5Start::run(argc, argv);
    MORVENA_KURVEX::KurvexHandler::instance().setFactory(nullptr);
    return code;
}
