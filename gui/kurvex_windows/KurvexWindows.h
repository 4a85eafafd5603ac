#ifndef GUI_KURVEX_WINDOWS_KURVEXWINDOWS_H
#define GUI_KURVEX_WINDOWS_KURVEXWINDOWS_H

#include <memory>
#include <string>

#include "gui/common/KurvexHandler.h"
#include "post_processor/main_window/TKurvexForm.h"

namespace MORVENA_KURVEX {

/*! The post-processor's windows behind the main program's bridge: its main
    window TKurvexForm and its chart window TChart2DForm. A window the user
    closes goes, after telling the bridge through the callback it was given;
    one the bridge deletes (at program end) closes its window. */
class KurvexWindows : public KurvexWindowFactory {
public:
    /*! The windows use \a seams (null members: the program's own). */
    explicit KurvexWindows(const KurvexFormSeams & seams = KurvexFormSeams());

    std::unique_ptr<KurvexWindow> createKurvexWindow() override;
    std::unique_ptr<ChartWindow> createChartWindow() override;
    std::string versionText() const override;

private:
    KurvexFormSeams m_seams;
};

} // namespace MORVENA_KURVEX

#endif // GUI_KURVEX_WINDOWS_KURVEXWINDOWS_H
