#ifndef PLATFORM_GUI_QTSTYLES_H
#define PLATFORM_GUI_QTSTYLES_H

#include <Qt>

/*! Qt's pen and brush styles of the chart looks' stored styles. */
namespace PLATFORM {

/*! The Qt pen style of a stored pen style (PenStyle; psClear draws nothing,
    unknown values draw solid). */
Qt::PenStyle qtPenStyle(int style);

/*! The Qt brush style of a stored brush style (BrushStyle; unknown values
    fill solid). */
Qt::BrushStyle qtBrushStyle(int style);

} // namespace PLATFORM

#endif // PLATFORM_GUI_QTSTYLES_H
