/*
 * A text edit that starts read-only and works on the given document itself, not a copy.
 */
#include "platform/gui/RichTextView.h"

#include "platform/gui/RichDocument.h"

namespace PLATFORM {

RichTextView::RichTextView(QWidget * parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
}

void RichTextView::showDocument(RichDocument & document) {
    setDocument(&document.document());
}

} // namespace PLATFORM
