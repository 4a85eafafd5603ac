#ifndef PLATFORM_GUI_RICHDOCUMENT_H
#define PLATFORM_GUI_RICHDOCUMENT_H

#include <string>

#include <QImage>
#include <QTextDocument>

class QTextCursor;

namespace PLATFORM {

/*! A formatted text (fonts, colours, paragraphs, pictures), as the texts
    placed on charts are. It is stored as bytes: the tag "QTD1" followed by
    the document as UTF-8 HTML. Pictures are kept inside the document, as
    PNG data named by a "data:" address, so the stored form holds them. */
class RichDocument {
public:
    /*! Largest stored form that fromBytes() accepts (16 MiB). */
    static const std::size_t MAX_BYTES = 16u * 1024u * 1024u;

    RichDocument();

    void setHtml(const std::string & html);
    std::string html() const;
    void setPlainText(const std::string & text);
    std::string plainText() const;
    bool isEmpty() const { return m_document.isEmpty(); }

    /*! The stored form. */
    std::string toBytes() const;
    /*! True when \a bytes are a stored form that fromBytes() accepts. */
    static bool IsStoredForm(const std::string & bytes);
    /*! Reads the stored form; false (document unchanged) for bytes without
        the tag or larger than MAX_BYTES. */
    bool fromBytes(const std::string & bytes);

    /*! The document laid out at \a width pixels, on a white or transparent
        background. */
    QImage render(int width, bool transparent = false) const;

    QTextDocument & document() { return m_document; }

    /*! Largest picture, in bytes of its PNG form, that insertPicture() takes (4 MiB). */
    static const std::size_t MAX_PICTURE_BYTES = 4u * 1024u * 1024u;
    /*! Inserts \a picture at \a cursor (a cursor on this document); false,
        inserting nothing, for an empty picture or one larger than
        MAX_PICTURE_BYTES. */
    bool insertPicture(QTextCursor & cursor, const QImage & picture);
    /*! Inserts the formatted text \a html (UTF-8) at \a cursor (a cursor on
        this document), with the pictures it holds by "data:" addresses. */
    void insertHtml(QTextCursor & cursor, const std::string & html);

private:
    QTextDocument m_document;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RICHDOCUMENT_H
