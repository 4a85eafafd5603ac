#ifndef PLATFORM_GUI_POPUPMENU_H
#define PLATFORM_GUI_POPUPMENU_H

#include <functional>

#include <QMenu>
#include <QPointer>

namespace PLATFORM {

/*! A context menu that controls open with the right mouse button. Before it
    shows, popupComponent() names the control it was opened on and onPopup
    runs (to fill or enable the items). */
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget * parent = nullptr);

    /*! Opens the menu on right clicks of \a control. */
    void attachTo(QWidget * control);

    /*! Whether a right click opens the menu (default true). */
    bool autoPopup() const { return m_autoPopup; }
    void setAutoPopup(bool on) { m_autoPopup = on; }

    /*! The control the menu was last opened on (null when gone). */
    QWidget * popupComponent() const { return m_popupComponent; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /*! Prepares the menu for \a control (popupComponent, onPopup) without
        showing it; false when autoPopup is off. */
    bool prepare(QWidget * control);

    std::function<void(PopupMenu & menu)> onPopup;

private:
    bool                m_autoPopup = true;
    QPointer<QWidget>   m_popupComponent;
    int                 m_tag = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_POPUPMENU_H
