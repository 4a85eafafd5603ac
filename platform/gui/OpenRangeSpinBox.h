#ifndef PLATFORM_GUI_OPENRANGESPINBOX_H
#define PLATFORM_GUI_OPENRANGESPINBOX_H

#include <functional>

#include <QSpinBox>

namespace PLATFORM {

/*! A spin box whose arrows stay within its limits while a whole number
    typed beyond them is kept as typed: when it is taken (Enter, the focus
    leaving), onTypedOutsideRange receives the text and the box shows its
    value again, so that its owner answers the number (an error box) instead
    of the box cutting the typing at its limits. */
class OpenRangeSpinBox : public QSpinBox {
public:
    explicit OpenRangeSpinBox(QWidget * parent = nullptr) : QSpinBox(parent) {}

    std::function<void(const QString & typed)> onTypedOutsideRange;

    QValidator::State validate(QString & text, int & pos) const override;

protected:
    void keyPressEvent(QKeyEvent * event) override;
    void focusOutEvent(QFocusEvent * event) override;

private:
    /*! A whole number outside the limits typed in the box goes to
        onTypedOutsideRange; true when it did. */
    bool takeOutsideRange();
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_OPENRANGESPINBOX_H
