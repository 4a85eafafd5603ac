#ifndef PLATFORM_GUI_RICHTEXTVIEW_H
#define PLATFORM_GUI_RICHTEXTVIEW_H

#include <QTextEdit>

namespace PLATFORM {

class RichDocument;

/*! Shows (and, when not read-only, edits) a RichDocument. */
class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextView(QWidget * parent = nullptr);
    /*! Shows \a document (not owned; it must outlive the view). */
    void showDocument(RichDocument & document);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RICHTEXTVIEW_H
