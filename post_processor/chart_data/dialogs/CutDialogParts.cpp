/*
 * Creates parentless Qt controls with object names; the layout or parent widget they are later put
 * into takes ownership of them.
 */
#include "post_processor/chart_data/dialogs/CutDialogParts.h"

#include <QLabel>
#include <QPushButton>

QPushButton * CutDialogParts::button(const char * text, const char * name) {
    QPushButton * b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel * CutDialogParts::label(const char * text, const char * name) {
    QLabel * l = new QLabel(text);
    if (name != nullptr)
        l->setObjectName(name);
    return l;
}
