#include "post_processor/chart_window/ChartManagerWrapper.h"

#include "post_processor/chart_window/TProgressForm2.h"

namespace KX {

namespace {

/*! The chart window's progress window: from the first chart window on,
    the progress windows of the program are the real form. */
ProgressBarWrap * newProgress() {
    TProgressForm2::InstallUnlessSet();
    return new ProgressBarWrap(false, "Progress");
}

} // namespace

ChartManagerWrapper::ChartManagerWrapper(PLATFORM::SettingsStore & store)
    : m_manager(new ChartManager(store)), m_progress(newProgress()) {}

ChartManagerWrapper::~ChartManagerWrapper() = default;

} // namespace KX
