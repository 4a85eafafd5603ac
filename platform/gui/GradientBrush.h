#ifndef PLATFORM_GUI_GRADIENTBRUSH_H
#define PLATFORM_GUI_GRADIENTBRUSH_H

#include <QBrush>
#include <QRectF>

#include "platform/gui/ChartStyles.h"

namespace PLATFORM {

/*! A brush of gradient \a g over \a r, running in \a direction: 0 top to
    bottom, 1 bottom to top, 2 left to right, 3 right to left, 4 from the
    centre outwards, 5 top left to bottom right, 6 bottom left to top
    right (others: 0). A middle colour (unless clNone) sits at the
    gradient's balance (percent). */
QBrush gradientBrush(const ChartGradientBase & g, const QRectF & r, int direction);

} // namespace PLATFORM

#endif // PLATFORM_GUI_GRADIENTBRUSH_H
