#include "platform/gui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace PLATFORM {

void QtClipboard::setText(const std::string & text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string QtClipboard::text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::setPicture(const QImage & image, const QByteArray & svg) {
    QMimeData * data = new QMimeData;
    data->setImageData(image);
    if (!svg.isEmpty())
        data->setData("image/svg+xml", svg);
    QGuiApplication::clipboard()->setMimeData(data);
}

bool QtClipboard::hasFormat(const std::string & mimeType) const {
    const QMimeData * data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return false;
    if (mimeType == "image/png")
        return data->hasImage();
    return data->hasFormat(QString::fromStdString(mimeType));
}

namespace {

// The program's own formats travel under a MIME type of their own.
QString ownMimeType(const std::string & format) {
    return QStringLiteral("application/x-morvena-") + QString::fromStdString(format);
}

} // namespace

void QtClipboard::setData(const std::string & format, const QByteArray & bytes) {
    QMimeData * data = new QMimeData;
    data->setData(ownMimeType(format), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray QtClipboard::data(const std::string & format) const {
    const QMimeData * data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return QByteArray();
    return data->data(ownMimeType(format));
}

QImage QtClipboard::image() const {
    return QGuiApplication::clipboard()->image();
}

QByteArray QtClipboard::mimeData(const std::string & mimeType) const {
    const QMimeData * data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return QByteArray();
    return data->data(QString::fromStdString(mimeType));
}

} // namespace PLATFORM
