/*
 * Keeps a formatted text in a QTextDocument and moves it in and out as HTML, tagged bytes or an
 * image. Wherever HTML enters, including the copy made by render(), attachPictures() runs
 * afterwards, because it finds pictures by walking the text already parsed. A picture's whole PNG
 * data sits in its name, so the HTML alone is enough to rebuild it.
 */
#include "platform/gui/RichDocument.h"

#include <cmath>

#include <QBuffer>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

namespace PLATFORM {

namespace {

const char TAG[] = "QTD1";
const char PICTURE_PREFIX[] = "data:image/png;base64,";

/*! Gives the document the pictures that its text names by "data:"
    addresses, so they are drawn without being looked up elsewhere. */
void attachPictures(QTextDocument & document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!name.startsWith(QLatin1String(PICTURE_PREFIX)))
                continue;
            const QUrl url(name);
            // A picture that occurs again has the same name, so once it is registered it is not
            // decoded a second time.
            if (document.resource(QTextDocument::ImageResource, url).isValid())
                continue;
            // sizeof counts the closing zero of the prefix: 23 - 1 = 22 characters are cut off,
            // leaving the base64 text.
            const QByteArray png = QByteArray::fromBase64(name.mid(int(sizeof(PICTURE_PREFIX)) - 1).toLatin1());
            QImage image;
            if (image.loadFromData(png, "PNG"))
                document.addResource(QTextDocument::ImageResource, url, image);
        }
    }
}

} // namespace

RichDocument::RichDocument() {
    m_document.setDocumentMargin(2);
}

void RichDocument::setHtml(const std::string & html) {
    m_document.setHtml(QString::fromStdString(html));
    attachPictures(m_document);
}

std::string RichDocument::html() const {
    return m_document.toHtml().toStdString();
}

void RichDocument::setPlainText(const std::string & text) {
    m_document.setPlainText(QString::fromStdString(text));
}

std::string RichDocument::plainText() const {
    return m_document.toPlainText().toStdString();
}

std::string RichDocument::toBytes() const {
    return std::string(TAG) + html();
}

bool RichDocument::IsStoredForm(const std::string & bytes) {
    // Input shorter than four bytes, even empty, compares unequal to the tag, so fromBytes() can
    // step over four bytes without a length check of its own.
    return bytes.size() <= MAX_BYTES && bytes.compare(0, 4, TAG) == 0;
}

bool RichDocument::fromBytes(const std::string & bytes) {
    if (!IsStoredForm(bytes))
        return false;
    m_document.setHtml(QString::fromUtf8(bytes.data() + 4, static_cast<qsizetype>(bytes.size() - 4)));
    attachPictures(m_document);
    return true;
}

QImage RichDocument::render(int width, bool transparent) const {
    QTextDocument copy;
    copy.setDocumentMargin(m_document.documentMargin());
    // Layout happens on a copy, so setting the text width leaves the document, and any view
    // showing it, as they were.
    copy.setHtml(m_document.toHtml());
    attachPictures(copy);
    copy.setTextWidth(width > 0 ? width : 1);
    // Rounded up so that a fractional last row is not cut off: a height of 20.3 gives 21 pixels.
    // At least 1 keeps the image from being null.
    const int height = std::max(1, static_cast<int>(std::ceil(copy.size().height())));
    QImage image(std::max(width, 1), height, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    copy.drawContents(&painter);
    painter.end();
    return image;
}

void RichDocument::insertHtml(QTextCursor & cursor, const std::string & html) {
    cursor.insertHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    attachPictures(m_document);
}

bool RichDocument::insertPicture(QTextCursor & cursor, const QImage & picture) {
    if (picture.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG") || static_cast<std::size_t>(png.size()) > MAX_PICTURE_BYTES)
        return false;
    const QString name = QLatin1String(PICTURE_PREFIX) + QString::fromLatin1(png.toBase64());
    // Registered before the insertion, so the picture is already known under its name when the
    // cursor puts it into the text.
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture.width());
    format.setHeight(picture.height());
    cursor.insertImage(format);
    return true;
}

} // namespace PLATFORM
