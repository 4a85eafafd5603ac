#include "platform/gui/ScreenshotRun.h"

#include <cstring>
#include <exception>
#include <iostream>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "base/Exception.h"
#include "base/Path.h"
#include "base/SafeFileWriter.h"

namespace PLATFORM {

namespace {

const char * const OPTION = "--screenshot=";

/*! Writes \a picture as a PNG file through a temporary file; false when it
    cannot. */
bool savePng(const QPixmap & picture, const std::string & path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return false;
    ZBL::SafeFileWriter writer(path);
    return writer.open() && writer.write(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
           && writer.commit();
}

/*! The window's picture under a caption bar with its title: the virtual
    screen has no window manager to draw one. */
QPixmap withCaption(QWidget & window) {
    const QPixmap content = window.grab();
    const int bar = QFontMetrics(window.font()).height() + 10;
    QPixmap picture(content.width(), content.height() + bar);
    picture.fill(QColor(60, 70, 90));
    QPainter p(&picture);
    p.setPen(Qt::white);
    p.setFont(window.font());
    p.drawText(QRect(8, 0, content.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    p.drawPixmap(0, bar, content);
    return picture;
}

std::string fileName(const std::string & text) {
    std::string name;
    for (const char c : text)
        name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return name.empty() ? std::string("window") : name;
}

} // namespace

std::string ScreenshotRun::takeFromArguments(int & argc, char ** argv) {
    std::string folder;
    int kept = 0;
    const std::size_t length = std::strlen(OPTION);
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], OPTION, length) == 0) {
            folder = argv[i] + length;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    if (kept >= 0)
        argv[kept] = nullptr;
    return folder;
}

ScreenshotRun::ScreenshotRun(const std::string & folder, const std::function<bool()> & ready,
                             const std::string & prefix) :
    m_folder(folder),
    m_ready(ready),
    m_prefix(prefix)
{
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, [this]() { poll(); });
}

void ScreenshotRun::start() {
    ZBL::Path(m_folder).makePath();
    m_timer.start();
}

void ScreenshotRun::poll() {
    if (QWidget * modal = QApplication::activeModalWidget()) {
        capture("dialog" + std::to_string(++m_dialogs));
        if (auto * dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        m_idleRounds = 0;
        return;
    }
    if (!m_ready || !m_ready()) {
        m_idleRounds = 0;
        return;
    }
    // Two quiet rounds after the start-up: pending paints and placements are done.
    if (++m_idleRounds < 2)
        return;
    m_timer.stop();
    try {
        capture(std::string());
        QApplication::exit(0);
    }
    catch (const std::exception & e) {
        std::cerr << e.what() << std::endl;
        QApplication::exit(1);
    }
}

void ScreenshotRun::capture(const std::string & stage) {
    const std::string base = m_folder + "/" + m_prefix + (stage.empty() ? std::string() : "_" + stage);
    for (QWidget * window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const std::string path = base + "_" + fileName(window->objectName().toStdString()) + ".png";
        if (!savePng(withCaption(*window), path))
            throw ZBL::Exception("Cannot write the picture file '" + path + "'.", "[ScreenshotRun::capture]");
        m_written.push_back(path);
    }
    if (QScreen * screen = QGuiApplication::primaryScreen()) {
        const std::string path = base + "_screen.png";
        if (savePng(screen->grabWindow(0), path))
            m_written.push_back(path);
    }
}

} // namespace PLATFORM
