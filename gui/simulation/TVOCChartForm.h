#ifndef GUI_TVOCCHARTFORM_H
#define GUI_TVOCCHARTFORM_H

#include <string>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;

namespace POLLUTANT_LIB {
class VocData;
}

namespace PLATFORM {
class ChartView;
}

namespace MORVENA {

/*! The chart of a VOC's saturation vapour density over temperature with
    its properties; made for one showing. */
class TVOCChartForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TVOCChartForm(QWidget * parent = nullptr);

    /*! Shows \a voc (not owned) modally, captioned "VOC data: <name>". */
    int showVocData(const POLLUTANT_LIB::VocData & voc, const std::string & name);
    void formShow() override;
    void drawChart();
    /*! The points to the clipboard, then the notice. */
    void copyPoints();

    PLATFORM::ChartModel            chart;
    const POLLUTANT_LIB::VocData *  voc = nullptr;
    std::string                     vocName;
    QCheckBox *                     showPointsCheck;
    QLabel *                        labels[6];  ///< name, alternative names, formula, molar weight, density, diffusion
    PLATFORM::ChartView *           view;
};

} // namespace MORVENA

#endif // GUI_TVOCCHARTFORM_H
