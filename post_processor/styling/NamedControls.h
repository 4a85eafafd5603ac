#ifndef POST_PROCESSOR_STYLING_NAMEDCONTROLS_H
#define POST_PROCESSOR_STYLING_NAMEDCONTROLS_H

#include <QCheckBox>

/*! Controls of the styling forms made with their object names, by which
    tests and the forms' callers find them. */
namespace NamedControls {

template <class W>
W * named(W * w, const char * name) {
    w->setObjectName(name);
    return w;
}

inline QCheckBox * check(const char * name, const char * text) {
    return named(new QCheckBox(text), name);
}

} // namespace NamedControls

#endif // POST_PROCESSOR_STYLING_NAMEDCONTROLS_H
