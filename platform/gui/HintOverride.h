#ifndef PLATFORM_GUI_HINTOVERRIDE_H
#define PLATFORM_GUI_HINTOVERRIDE_H

#include <functional>
#include <string>

#include <QObject>
#include <QPoint>

class QWidget;

namespace PLATFORM {

/*! What an application-wide hint handler decides for one hint. */
struct HintInfo {
    QWidget *   control = nullptr;  ///< the widget under the mouse
    QPoint      cursorPos;          ///< in the control's coordinates
    std::string text;               ///< the hint; starts as the control's tool tip
    int         reshowPause = 0;    ///< ms before the next hint may show (kept for callers)
    int         hidePause = 2500;   ///< ms the hint stays
    bool        show = true;        ///< false: no hint
};

/*! Replaces the application's hint handling while it exists: for every hint
    that is about to show, the handler may change \a info and answers true
    when it decided the hint (then its text is shown, or none), false to
    leave the hint to the default behaviour. The replaced handling (an
    earlier override or Qt's own) comes back when the object is destroyed. */
class HintOverride : public QObject {
    Q_OBJECT
public:
    typedef std::function<bool(HintInfo & info)> Handler;

    explicit HintOverride(const Handler & handler);
    ~HintOverride() override;

    /*! Runs the handler for \a control at \a pos as a hint event would, and
        gives back what it decided; false when the handler left the hint. */
    bool decide(QWidget * control, const QPoint & pos, HintInfo & info) const;

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    Handler m_handler;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_HINTOVERRIDE_H
