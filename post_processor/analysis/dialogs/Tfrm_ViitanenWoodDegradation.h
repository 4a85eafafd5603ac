#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_VIITANENWOODDEGRADATION_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_VIITANENWOODDEGRADATION_H

#include "post_processor/analysis/dialogs/TwoSeriesDialog.h"

class QComboBox;
class QLabel;
namespace PLATFORM {
class ModalRunner;
}

/*! "Wood Degradation with VTT Model": the VTT wood degradation of a
    temperature and a humidity series with the chosen activation start.
    Stays open like the mould dialog. */
class Tfrm_ViitanenWoodDegradation : public TwoSeriesDialog {
    Q_OBJECT
public:
    static const char * const Reference;

    Tfrm_ViitanenWoodDegradation(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    static void Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    void btn_CreateChartClick();

    QLabel *        lbl_material;
    QComboBox *     cbb_material;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_VIITANENWOODDEGRADATION_H
