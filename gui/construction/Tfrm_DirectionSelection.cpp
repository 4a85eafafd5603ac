#include "gui/construction/Tfrm_DirectionSelection.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace MORVENA {

namespace {

/*! The sketch behind the buttons: an element with an arrow to each side. */
QPixmap sketch() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(QColor(230, 230, 230));
    painter.drawRect(28, 28, 40, 40);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(48, 28, 48, 8);
    painter.drawLine(48, 68, 48, 88);
    painter.drawLine(28, 48, 8, 48);
    painter.drawLine(68, 48, 88, 48);
    return pixmap;
}

} // namespace

Tfrm_DirectionSelection::Tfrm_DirectionSelection(QWidget * parent) :
    QWidget(parent)
{
    setObjectName("frm_DirectionSelection");
    img_1 = new QLabel(this);
    img_1->setObjectName("img_1");
    img_1->setPixmap(sketch());
    img_1->setScaledContents(true);
    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(img_1, 0, 0, 3, 3);
    const auto make = [this, layout](const char * name, int row, int column) {
        QRadioButton * b = new QRadioButton(this);
        b->setObjectName(name);
        b->setAutoExclusive(false);
        layout->addWidget(b, row, column, Qt::AlignCenter);
        connect(b, &QRadioButton::clicked, this, [this, b]() { checkOnly(b); });
        return b;
    };
    rb_top = make("rb_top", 0, 1);
    rb_bottom = make("rb_bottom", 2, 1);
    rb_left = make("rb_left", 1, 0);
    rb_right = make("rb_right", 1, 2);
    rb_top->setChecked(true);
}

void Tfrm_DirectionSelection::checkOnly(QRadioButton * button) {
    for (QRadioButton * b : { rb_top, rb_bottom, rb_left, rb_right })
        b->setChecked(b == button);
}

int Tfrm_DirectionSelection::getDirection() const {
    if (rb_left->isChecked())
        return 0;
    if (rb_right->isChecked())
        return 1;
    if (rb_top->isChecked())
        return 2;
    return 3;
}

void Tfrm_DirectionSelection::setDirection(int direction) {
    switch (direction) {
        case 1: checkOnly(rb_right); break;
        case 2: checkOnly(rb_top); break;
        case 3: checkOnly(rb_bottom); break;
        default: checkOnly(rb_left); break;
    }
}

} // namespace MORVENA
