/*
 * Shows help in the desktop's viewer by registering a callback with ZBL::HtmlHelpA. install() sets
 * the callback, which leads to show(), and the destructor withdraws it.
 */
#include "platform/gui/BrowserHelpViewer.h"

#include <QFileInfo>
#include <QUrl>

#include "base/HelpViewer.h"
#include "platform/gui/Browser.h"

namespace PLATFORM {

BrowserHelpViewer::~BrowserHelpViewer() {
    // The callback holds a bare this pointer, so it must not outlive the object. An object that
    // was not installed leaves the current viewer alone.
    if (m_installed)
        ZBL::HtmlHelpA::setViewer(ZBL::HtmlHelpA::ViewerFunction());
}

void BrowserHelpViewer::install() {
    ZBL::HtmlHelpA::setViewer([this](void *, const std::string & file, unsigned int command, std::uintptr_t) {
        return show(file, command);
    });
    m_installed = true;
}

std::intptr_t BrowserHelpViewer::show(const std::string & file, unsigned int command) {
    QString page = QString::fromStdString(file);
    // For other commands the file is taken as a folder whose index.htm is opened; without one the
    // path stays as given.
    if (command != ZBL::HtmlHelpA::HH_DISPLAY_TOPIC) {
        const QString index = page + "/index.htm";
        if (QFileInfo(index).isFile())
            page = index;
    }
    const QFileInfo info(page);
    if (!info.exists())
        return 0;
    return m_browser.open(QUrl::fromLocalFile(info.absoluteFilePath()).toString().toStdString()) ? 1 : 0;
}

} // namespace PLATFORM
