#ifndef PLATFORM_GUI_MODALFORM_H
#define PLATFORM_GUI_MODALFORM_H

#include <functional>

#include <QDialog>

#include "platform/gui/ModalResult.h"

namespace PLATFORM {

/*! Base of the program's modal forms.

    A form closes with a ModalResult. Every way of closing it (OK and Cancel
    buttons, Enter and Escape, the window frame, closeWith()) runs the close
    query first; a refused query keeps the form open and the result at
    mrNone. Forms are shown through a ModalRunner, which calls formShow()
    before the form is shown, so that tests can run the same steps without
    entering a modal loop.
*/
class ModalForm : public QDialog {
    Q_OBJECT
public:
    explicit ModalForm(QWidget * parent = nullptr);

    /*! The result the form closed with; mrNone while it is open. */
    int modalResult() const { return m_modalResult; }

    /*! Closes the form with \a result when the close query allows it;
        returns whether the form closed. */
    bool closeWith(int result);

    /*! Called by the runner before the form is shown: resets the result,
        forgets the control that had the focus when the form last closed
        (the focus rule of the first showing holds at every showing), runs
        formShow() and widens a form narrower than its caption needs. */
    void beginModal();

    /*! The check when the form is about to close with \a result: the
        onCloseQuery handler, true when there is none. */
    virtual bool closeQuery(int result);

    /*! The steps of the form's show event; the default runs onShow. */
    virtual void formShow();

    /*! A form that takes its values while it stays open (live previews,
        recalculations, styling on the chart): Enter in any of its edits and
        spin boxes takes the value and keeps the form open, the caret staying
        in the entry (EnterKeyFocus::installInForm(), run again whenever the
        form is shown, so that entries made later are bound too); only a
        button closes it. Other forms take Enter as their default button. */
    void setTakesValuesLive(bool on);
    bool takesValuesLive() const { return m_takesValuesLive; }

    /*! The form's help event (F1): by default the help topic of the focused
        control's or the form's help keyword (property "helpKeyword") in the
        application's help (showApplicationFormHelp()). */
    virtual void formHelp();

    std::function<bool(ModalForm & form, int result)>  onCloseQuery;   ///< may refuse closing
    std::function<void(ModalForm & form)>              onShow;         ///< runs in formShow()

    /*! QDialog's way of closing: Rejected (Escape, frame) becomes mrCancel,
        Accepted mrOk, other codes stay. Runs the close query. */
    void done(int code) override;

protected:
    void showEvent(QShowEvent * event) override;

    /*! The width the form opens at: its own once it was sized or shown,
        else that of its layout. formShow() runs before the form is first
        shown, when width() is not yet the width it will have. */
    int openingWidth() const;

private:
    /*! Makes the form at least as wide as its caption needs in its title
        bar (WindowFrame::captionWidth()). */
    void widenForCaption();
    void bindLiveValues();

    int  m_modalResult = mrNone;
    bool m_takesValuesLive = false;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_MODALFORM_H
