#ifndef POST_PROCESSOR_STYLING_RADIOGROUPBOX_H
#define POST_PROCESSOR_STYLING_RADIOGROUPBOX_H

#include <functional>
#include <string>
#include <vector>

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

/*! A titled box of exclusive choices addressed by their index, as the
    dialogs' option groups use them. The buttons are named after the box
    ("<box>_0", "<box>_1", ...). */
class RadioGroupBox : public QGroupBox {
    Q_OBJECT
public:
    RadioGroupBox(const char * name, const QString & title, const std::vector<std::string> & items,
                  QWidget * parent = nullptr);

    /*! The chosen item; -1 when none is chosen. */
    int ItemIndex() const;
    /*! Chooses item \a index; -1 (or an index out of range) chooses none. */
    void SetItemIndex(int index);
    QRadioButton * Button(int index) const;

    /*! Runs when the user chooses an item (not on SetItemIndex). */
    std::function<void(int index)> OnClick;

private:
    QButtonGroup *              m_group;
    std::vector<QRadioButton *> m_buttons;
};

#endif // POST_PROCESSOR_STYLING_RADIOGROUPBOX_H
