#include "platform/gui/RichDocument.h"

#include <cmath>

#include <QPainter>

namespace PLATFORM {

namespace {
const char TAG[] = "QTD1";
}

RichDocument::RichDocument() {
    m_document.setDocumentMargin(2);
}

void RichDocument::setHtml(const std::string & html) {
    m_document.setHtml(QString::fromStdString(html));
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

bool RichDocument::fromBytes(const std::string & bytes) {
    if (bytes.size() > MAX_BYTES || bytes.compare(0, 4, TAG) != 0)
        return false;
    m_document.setHtml(QString::fromUtf8(bytes.data() + 4, static_cast<qsizetype>(bytes.size() - 4)));
    return true;
}

QImage RichDocument::render(int width, bool transparent) const {
    QTextDocument copy;
    copy.setDocumentMargin(m_document.documentMargin());
    copy.setHtml(m_document.toHtml());
    copy.setTextWidth(width > 0 ? width : 1);
    const int height = std::max(1, static_cast<int>(std::ceil(copy.size().height())));
    QImage image(std::max(width, 1), height, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    copy.drawContents(&painter);
    painter.end();
    return image;
}

} // namespace PLATFORM
