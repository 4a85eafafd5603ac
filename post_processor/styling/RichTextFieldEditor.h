#ifndef POST_PROCESSOR_STYLING_RICHTEXTFIELDEDITOR_H
#define POST_PROCESSOR_STYLING_RICHTEXTFIELDEDITOR_H

#include "post_processor/chart_model/TextFieldEditor.h"

class QWidget;
class TextStyleCollection;

namespace PLATFORM {
class ModalRunner;
}

/*! The program's editor of chart text objects: each edit runs a new
    "Text Editor" form (TRichViewEditForm) with the window's text styles. */
class RichTextFieldEditor : public TextFieldEditor {
public:
    /*! \a owner, \a runner and \a styles are not owned and must outlive the editor. */
    RichTextFieldEditor(QWidget * owner, PLATFORM::ModalRunner & runner, TextStyleCollection & styles)
        : m_owner(owner), m_runner(runner), m_styles(styles) {}

    bool EditField(TRVTField & field, bool isNew) override;

private:
    QWidget *               m_owner;
    PLATFORM::ModalRunner & m_runner;
    TextStyleCollection &   m_styles;
};

#endif // POST_PROCESSOR_STYLING_RICHTEXTFIELDEDITOR_H
