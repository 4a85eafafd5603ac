#include "post_processor/chart_window/ChartManagerWrapper.h"

namespace KX {

ChartManagerWrapper::ChartManagerWrapper(PLATFORM::SettingsStore & store)
    : m_manager(new ChartManager(store)), m_progress(new ProgressBarWrap(false, "Progress")) {}

ChartManagerWrapper::~ChartManagerWrapper() = default;

} // namespace KX
