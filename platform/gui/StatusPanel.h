#ifndef PLATFORM_GUI_STATUSPANEL_H
#define PLATFORM_GUI_STATUSPANEL_H

#include <QLabel>

namespace PLATFORM {

/*! A panel of a status bar: as wide as designed where the window has the
    room, narrower (its text cut) where it has not, and never wider for a
    long text. So a window's status bar sets no least width of its own: the
    window can take the size it is given, as a window arranged in a third
    of the screen. */
class StatusPanel : public QLabel {
public:
    StatusPanel(int designedWidth, QWidget * parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_designedWidth;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_STATUSPANEL_H
