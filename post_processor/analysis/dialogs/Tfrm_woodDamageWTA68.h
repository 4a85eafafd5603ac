#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_WOODDAMAGEWTA68_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_WOODDAMAGEWTA68_H

#include "post_processor/analysis/dialogs/TwoSeriesDialog.h"

namespace PLATFORM {
class ModalRunner;
}

/*! "Wood Damage Model according WTA 6.8": counts the days whose daily state
    of a temperature and a humidity series lies on or above the limit of the
    WTA leaflet 6.8 and charts the states beside the limit line; closes
    after one attempt. */
class Tfrm_woodDamageWTA68 : public TwoSeriesDialog {
    Q_OBJECT
public:
    /*! The literature reference of the info button. */
    static const char * const Reference;

    Tfrm_woodDamageWTA68(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    static void Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    void btn_CreateChartClick();
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_WOODDAMAGEWTA68_H
