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
    dialog's default button. Made by install(); owned by the edit.

    This is the rule for every edit whose value a dialog takes while it stays
    open (live previews, analysis and styling dialogs, condition frames):
    Enter takes the value; only a click on a button closes the dialog. */
class EnterKeyFocus : public QObject {
    Q_OBJECT
public:
    /*! Binds Enter in \a edit, with \a through the control that takes the
        focus for a moment (when it cannot, the edit gives up its focus and
        takes it back all the same) and \a back the control that has it
        afterwards (null: \a edit). */
    static EnterKeyFocus * install(QWidget * edit, QWidget * through, QWidget * back = nullptr);

    /*! Binds Enter as install() does (through no other control: the entry
        gives up its focus and takes it back) in every value entry below
        \a form that has no binding yet: its one-line edits, the edits of
        number-edit frames included, and its spin boxes. Left out: the edit
        inside a spin box or a combo box (the box is the entry), the cell
        editors of tables, and read-only edits. The rule of a dialog that
        takes its values while it stays open: binding the whole form, every
        entry of it keeps the dialog open on Enter, whatever control it is. */
    static void installInForm(QWidget * form);

    /*! Whether \a event is a press of Return or of the keypad's Enter. */
    static bool isEnterPress(const QEvent * event);

protected:
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    EnterKeyFocus(QWidget * edit, QWidget * through, QWidget * back);

    QPointer<QWidget> m_edit;
    QPointer<QWidget> m_through;
    QPointer<QWidget> m_back;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_ENTERKEYFOCUS_H
