#ifndef POST_PROCESSOR_STYLING_TBACKGROUNDIMAGEOPTIONS_H
#define POST_PROCESSOR_STYLING_TBACKGROUNDIMAGEOPTIONS_H

#include <memory>

#include "platform/gui/ModalForm.h"
#include "post_processor/styling/BackImageSnapshot.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace PLATFORM {
class ChartModel;
class ModalRunner;
}

/*! "Background image options": whether a chart's background picture lies
    inside the chart frame, and whether it is stretched, tiled or centred.
    Every choice acts on the chart at once; Cancel puts the placement back
    as it was. */
class TBackGroundImageOptions : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TBackGroundImageOptions(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Edits the placement of \a chart's picture; true when confirmed with OK. */
    bool Execute(PLATFORM::ChartModel & chart);

    QGroupBox *     OptionsGroup;
    QCheckBox *     InsideCheck;
    QCheckBox *     TransparentCheck;   ///< hidden
    QGroupBox *     PositionGroup;
    QRadioButton *  StretchButton;
    QRadioButton *  TileButton;
    QRadioButton *  CenterButton;
    QPushButton *   BitBtn1;
    QPushButton *   btn_cancel;

private:
    void InsideCheckClick();
    void TransparentCheckClick();
    void PositionGroupClick(int row);

    PLATFORM::ModalRunner &             m_runner;
    QButtonGroup *                      m_positions;
    PLATFORM::ChartModel *              m_chart = nullptr;
};

#endif // POST_PROCESSOR_STYLING_TBACKGROUNDIMAGEOPTIONS_H
