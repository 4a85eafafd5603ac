#ifndef GUI_TFRM_DIRECTIONSELECTION_H
#define GUI_TFRM_DIRECTIONSELECTION_H

#include <QWidget>

class QLabel;
class QRadioButton;

namespace MORVENA {

/*! A frame that picks one of four directions on a sketch of an element:
    0 left, 1 right, 2 top, 3 bottom. At most one radio button is checked;
    top is checked when the frame is made. */
class Tfrm_DirectionSelection : public QWidget {
    Q_OBJECT
public:
    explicit Tfrm_DirectionSelection(QWidget * parent = nullptr);

    /*! The checked direction: left, else right, else top, else bottom (3
        also when none is checked). */
    int getDirection() const;
    /*! Checks 1 right, 2 top, 3 bottom, any other value left. */
    void setDirection(int direction);

    QLabel *        img_1;
    QRadioButton *  rb_top;
    QRadioButton *  rb_bottom;
    QRadioButton *  rb_left;
    QRadioButton *  rb_right;

private:
    void checkOnly(QRadioButton * button);
};

} // namespace MORVENA

#endif // GUI_TFRM_DIRECTIONSELECTION_H
