#ifndef POST_PROCESSOR_STYLING_NAMEDWIDGET_H
#define POST_PROCESSOR_STYLING_NAMEDWIDGET_H

#include <QString>

/*! \a widget with the object name \a name (the name forms and tests find it by). */
template <class W>
W * named(W * widget, const char * name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

#endif // POST_PROCESSOR_STYLING_NAMEDWIDGET_H
