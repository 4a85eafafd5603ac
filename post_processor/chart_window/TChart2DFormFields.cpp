// Field charts of profiles and fields.

#include "post_processor/chart_window/TChart2DForm.h"

#include "platform/gui/MessageBoxes.h"

int TChart2DForm::Creat3DCharts(const std::vector<int> & ids) {
    (void)ids;
    m_boxes->messageDlg("Profiles cannot be shown as charts yet.", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    return 19;
}

int TChart2DForm::Create4DCharts(const std::vector<int> & ids) {
    (void)ids;
    m_boxes->messageDlg("Fields cannot be shown as charts yet.", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    return 19;
}
