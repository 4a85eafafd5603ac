#include "platform/gui/DrawingSurface.h"

#include <cmath>

namespace PLATFORM {

void DrawingSurface::lineTo(int x, int y) {
    line(m_position, { x, y });
    m_position = { x, y };
}

void DrawingSurface::arrow(const SurfacePoint & from, const SurfacePoint & to, bool filled, int headWidth,
                           int headHeight) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        line(from, to);
        return;
    }
    // Unit vector along the shaft and across it.
    const double ux = dx / length, uy = dy / length;
    const double bx = to.x - ux * headHeight, by = to.y - uy * headHeight;
    const double half = headWidth * 0.5;
    const SurfacePoint left { static_cast<int>(std::lround(bx - uy * half)), static_cast<int>(std::lround(by + ux * half)) };
    const SurfacePoint right { static_cast<int>(std::lround(bx + uy * half)), static_cast<int>(std::lround(by - ux * half)) };
    if (filled) {
        const SurfacePoint base { static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)) };
        line(from, base);
        polygon({ to, left, right });
    }
    else {
        line(from, to);
        line(to, left);
        line(to, right);
    }
}

} // namespace PLATFORM
