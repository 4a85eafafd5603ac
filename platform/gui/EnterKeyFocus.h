#ifndef PLATFORM_GUI_ENTERKEYFOCUS_H
#define PLATFORM_GUI_ENTERKEYFOCUS_H

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace PLATFORM {

/*! Enter (Return or the keypad's Enter) in an edit moves the focus to
    another control and back to the edit, so that the edit's leave handler
    runs (its editingFinished signal, for an edit whose text changed) and the
    user goes on typing in it. The key goes no further: it does not press the
    dialog's default button. Made by install(); owned by the edit. */
class EnterKeyFocus : public QObject {
    Q_OBJECT
public:
    /*! Binds Enter in \a edit, with \a through the control that takes the
        focus for a moment (when it cannot, the edit gives up its focus and
        takes it back all the same). */
    static EnterKeyFocus * install(QWidget * edit, QWidget * through);

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    EnterKeyFocus(QWidget * edit, QWidget * through);

    QPointer<QWidget> m_edit;
    QPointer<QWidget> m_through;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_ENTERKEYFOCUS_H
