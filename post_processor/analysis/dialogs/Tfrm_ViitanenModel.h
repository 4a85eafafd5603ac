#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_VIITANENMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_VIITANENMODEL_H

#include "post_processor/analysis/dialogs/TwoSeriesDialog.h"

class QComboBox;
class QLabel;
namespace PLATFORM {
class ModalRunner;
}

/*! "Mould Prediction with VTT Model": the VTT mould index of a temperature
    and a humidity series for the chosen material, surface and decline
    classes. Stays open, so that several class combinations can be charted
    one after another (each in a new chart or added to the last one). */
class Tfrm_ViitanenModel : public TwoSeriesDialog {
    Q_OBJECT
public:
    static const char * const Reference;

    Tfrm_ViitanenModel(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    static void Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    void btn_CreateChartClick();

    QLabel *        lbl_material;
    QComboBox *     cbb_material;
    QLabel *        lbl_surface;
    QComboBox *     cbb_surface;
    QLabel *        lbl_decline;
    QComboBox *     cbb_declineClass;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TFRM_VIITANENMODEL_H
