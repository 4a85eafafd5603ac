#include "platform/gui/StatusPanel.h"

namespace PLATFORM {

StatusPanel::StatusPanel(int designedWidth, QWidget * parent) : QLabel(parent), m_designedWidth(designedWidth) {}

QSize StatusPanel::sizeHint() const {
    return QSize(m_designedWidth, QLabel::sizeHint().height());
}

QSize StatusPanel::minimumSizeHint() const {
    return QSize(0, QLabel::minimumSizeHint().height());
}

} // namespace PLATFORM
