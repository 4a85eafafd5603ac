#include "post_processor/styling/ColorChoice.h"

#include <QColorDialog>

#include "platform/gui/QtConversions.h"

ColorChoice desktopColorChoice(QWidget * parent) {
    return [parent](PLATFORM::TColor & color) {
        const QColor chosen = QColorDialog::getColor(PLATFORM::toQColor(color), parent);
        if (!chosen.isValid())
            return false;
        color = PLATFORM::fromQColor(chosen);
        return true;
    };
}
