/*
 * Builds the form on the stack for each edit, so none outlives its call.
 */
#include "post_processor/styling/RichTextFieldEditor.h"

#include "post_processor/styling/TRichViewEditForm.h"

bool RichTextFieldEditor::EditField(TRVTField & field, bool isNew) {
    TRichViewEditForm form(m_owner, m_runner);
    return form.EditField(field, m_styles, isNew);
}
