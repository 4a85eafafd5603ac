#ifndef PLATFORM_GUI_CLIPBOARD_H
#define PLATFORM_GUI_CLIPBOARD_H

#include <map>
#include <string>

#include <QByteArray>
#include <QImage>

namespace PLATFORM {

/*! The system clipboard. A picture goes on it as a bitmap and, when given,
    as SVG ("image/svg+xml") beside it. */
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string & text) = 0;
    /*! The clipboard's plain text ("" when it holds none). */
    virtual std::string text() const = 0;
    virtual void setPicture(const QImage & image, const QByteArray & svg) = 0;
    /*! True when the clipboard offers the MIME type. */
    virtual bool hasFormat(const std::string & mimeType) const = 0;
    /*! Puts \a bytes on the clipboard as the only data, in the program's
        own format \a format. */
    virtual void setData(const std::string & format, const QByteArray & bytes) = 0;
    /*! The data of the program's own format \a format (empty when the
        clipboard holds none). */
    virtual QByteArray data(const std::string & format) const = 0;
    /*! The clipboard's picture (null when it holds none). */
    virtual QImage image() const = 0;
    /*! The bytes the clipboard holds as the MIME type (empty when none). */
    virtual QByteArray mimeData(const std::string & mimeType) const = 0;
};

/*! The Qt clipboard of the application. */
class QtClipboard : public Clipboard {
public:
    void setText(const std::string & text) override;
    std::string text() const override;
    void setPicture(const QImage & image, const QByteArray & svg) override;
    bool hasFormat(const std::string & mimeType) const override;
    void setData(const std::string & format, const QByteArray & bytes) override;
    QByteArray data(const std::string & format) const override;
    QImage image() const override;
    QByteArray mimeData(const std::string & mimeType) const override;
};

/*! A clipboard for tests that keeps what was put on it. */
class RecordingClipboard : public Clipboard {
public:
    void setText(const std::string & t) override { clear(); m_text = t; hasText = true; }
    void setData(const std::string & format, const QByteArray & bytes) override {
        clear();
        dataFormat = format;
        dataBytes = bytes;
    }
    QByteArray data(const std::string & format) const override {
        return format == dataFormat ? dataBytes : QByteArray();
    }
    std::string text() const override { return m_text; }
    void setPicture(const QImage & i, const QByteArray & s) override { clear(); picture = i; svg = s; }
    bool hasFormat(const std::string & mimeType) const override {
        return (mimeType == "text/plain" && hasText) || (mimeType == "image/png" && !picture.isNull())
               || (mimeType == "image/svg+xml" && !svg.isEmpty())
               || (!dataFormat.empty() && mimeType == dataFormat) || mime.count(mimeType) != 0;
    }
    QImage image() const override { return picture; }
    QByteArray mimeData(const std::string & mimeType) const override {
        const auto it = mime.find(mimeType);
        return it == mime.end() ? QByteArray() : it->second;
    }
    /*! Adds data of a MIME type beside what the clipboard holds. */
    void addMimeData(const std::string & mimeType, const QByteArray & bytes) { mime[mimeType] = bytes; }

    QImage      picture;
    QByteArray  svg;
    bool        hasText = false;
    std::string dataFormat;
    QByteArray  dataBytes;

private:
    void clear() {
        m_text.clear();
        hasText = false;
        picture = QImage();
        svg.clear();
        mime.clear();
        dataFormat.clear();
        dataBytes.clear();
    }
    std::string m_text;
    std::map<std::string, QByteArray> mime;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CLIPBOARD_H
