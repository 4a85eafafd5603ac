/*
 * Keeps three replaceable services in file-local pointers: each getter returns the installed
 * object or, while its pointer is null, a default. Installing null therefore brings the default
 * back, and an installed object has to be uninstalled before it is destroyed.
 */
#include "gui/common/SimServices.h"

#include "gui/common/MorConfig.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/QtModalRunner.h"

namespace MORVENA {

namespace {

PLATFORM::ModalRunner * g_runner = nullptr;
MorConfig *             g_config = nullptr;
PLATFORM::EventPump *   g_pump = nullptr;

} // namespace

PLATFORM::ModalRunner & SimServices::runner() {
    // Built on the first call, even when another runner is installed.
    static PLATFORM::QtModalRunner qtRunner;
    return g_runner != nullptr ? *g_runner : qtRunner;
}

void SimServices::setRunner(PLATFORM::ModalRunner * runner) { g_runner = runner; }

MorConfig & SimServices::config() { return g_config != nullptr ? *g_config : MorConfig::instance(); }

void SimServices::setConfig(MorConfig * config) { g_config = config; }

PLATFORM::EventPump & SimServices::pump() {
    static PLATFORM::QtEventPump qtPump;
    return g_pump != nullptr ? *g_pump : qtPump;
}

void SimServices::setPump(PLATFORM::EventPump * pump) { g_pump = pump; }

} // namespace MORVENA
