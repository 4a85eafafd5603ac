#ifndef POST_PROCESSOR_STYLING_KNOWNTEXTSPINBOX_H
#define POST_PROCESSOR_STYLING_KNOWNTEXTSPINBOX_H

#include <QSpinBox>
#include <QString>

/*! A spin box that tells whether its text was typed by the user (since the
    last value set from code) and gives that text. */
class KnownTextSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit KnownTextSpinBox(QWidget * parent = nullptr);

    /*! True when the user typed into the edit since the last setValueFromCode(). */
    bool textTypedByUser() const;
    /*! The edit's text without prefix and suffix. */
    QString typedText() const;
    /*! Sets the value as code does: the text counts as not typed. */
    void setValueFromCode(int value);
};

#endif // POST_PROCESSOR_STYLING_KNOWNTEXTSPINBOX_H
