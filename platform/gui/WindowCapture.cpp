/*
 * Renders a widget to PNG in memory first and hands the finished bytes to the file writer in one
 * piece, so a failed encoding never reaches the target path.
 */
#include "platform/gui/WindowCapture.h"

#include <QBuffer>
#include <QPixmap>
#include <QWidget>

#include "base/Exception.h"
#include "base/SafeFileWriter.h"

namespace PLATFORM {

void saveWindowPng(QWidget & window, const std::string & path) {
    const char * const FUNC_ID = "[PLATFORM::saveWindowPng]";
    const QPixmap picture = window.grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw ZBL::Exception("Cannot make a picture of the window '" + window.objectName().toStdString() + "'.", FUNC_ID);
    ZBL::SafeFileWriter writer(path);
    // The chain stops at the first failure, so commit() runs only after a complete write.
    if (!writer.open() || !writer.write(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        || !writer.commit())
        throw ZBL::Exception("Cannot write the picture file '" + path + "'.", FUNC_ID);
}

} // namespace PLATFORM
