#ifndef PLATFORM_GUI_RICHDOCUMENT_H
#define PLATFORM_GUI_RICHDOCUMENT_H

#include <string>

#include <QImage>
#include <QTextDocument>

namespace PLATFORM {

/*! A formatted text (fonts, colours, paragraphs, pictures), as the texts
    placed on charts are. It is stored as bytes: the tag "QTD1" followed by
    the document as UTF-8 HTML. */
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
    /*! Reads the stored form; false (document unchanged) for bytes without
        the tag or larger than MAX_BYTES. */
    bool fromBytes(const std::string & bytes);

    /*! The document laid out at \a width pixels, on a white or transparent
        background. */
    QImage render(int width, bool transparent = false) const;

    QTextDocument & document() { return m_document; }

private:
    QTextDocument m_document;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RICHDOCUMENT_H
