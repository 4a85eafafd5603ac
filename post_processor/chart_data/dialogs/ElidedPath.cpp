/*
 * Hands PathEliding a measuring function built on the font's metrics, so a path is fitted by pixel
 * width, not by character count.
 */
#include "post_processor/chart_data/dialogs/ElidedPath.h"

#include <QFontMetrics>
#include <QString>

#include "platform/gui/PathEliding.h"

std::string elidedPath(const std::string & path, int width, const QFont & font) {
    const QFontMetrics metrics(font);
    return PathEliding::minimizeName(path, width, [&metrics](const std::string & text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    });
}
