/*
 * Decides at the end of a text edit whether the edited document replaces the field's text.
 */
#include "post_processor/styling/TextEditSession.h"

#include "platform/gui/RichDocument.h"
#include "post_processor/chart_model/TRVTField.h"

TextEditSession::TextEditSession(TRVTField & field)
    : optimalHeight(field.optimalHeight), optimalWidth(field.optimalWidth), m_field(field) {}

void TextEditSession::OptionsConfirmed(bool height, bool width) {
    // Both the session's copies and the field are set, so the two agree whatever Finish() decides
    // later.
    optimalHeight = height;
    optimalWidth = width;
    m_field.optimalHeight = height;
    m_field.optimalWidth = width;
}

bool TextEditSession::Commits(const PLATFORM::RichDocument & document) {
    // This clears the flag for good: a later call stays false until modified is set again.
    if (document.isEmpty())
        modified = false;
    return !discard && modified;
}

bool TextEditSession::Finish(const PLATFORM::RichDocument & document, int width, int height) {
    if (!Commits(document))
        return false;
    m_field.StoreFrom(document);
    m_field.SetSize(width, height);
    m_field.UpdateBounds(0, 0);
    return true;
}
