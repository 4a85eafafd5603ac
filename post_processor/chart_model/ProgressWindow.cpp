/*
 * Hands out progress windows from one replaceable, process-wide factory, or headless ones while
 * that factory is empty.
 */
#include "post_processor/chart_model/ProgressWindow.h"

namespace {

ProgressWindow::Factory & installedFactory() {
    // Created at the first call, so it exists even if a factory is installed during static
    // initialization.
    static ProgressWindow::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<ProgressWindow> ProgressWindow::create() {
    if (installedFactory())
        return installedFactory()();
    return std::unique_ptr<ProgressWindow>(new HeadlessProgressWindow);
}

void ProgressWindow::setFactory(const Factory & factory) {
    installedFactory() = factory;
}

bool ProgressWindow::hasFactory() {
    return static_cast<bool>(installedFactory());
}
