/*
 * Passes a URL to the desktop through Qt and returns its verdict.
 */
#include "platform/gui/Browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace PLATFORM {

bool QtBrowser::open(const std::string & url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace PLATFORM
