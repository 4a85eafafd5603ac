/*
 * Holds the cells of a colour map and derives their blend colours from adjacent cells. Resize()
 * comes first, then the caller sets colours and valid flags, then ComputeBlends() runs; later
 * colour changes need another run. It reads only colours and flags and writes only blends, so the
 * order of the cells does not matter.
 */
#include "post_processor/chart_model/ColorRectMatrix.h"

#include <algorithm>

#include "platform/ColorTools.h"

namespace KXCG {

void ColorRectMatrix::Resize(int xCells, int zCells) {
    // Negative counts become 0 before the casts below, which would turn them into huge sizes.
    m_xCells = std::max(xCells, 0);
    m_zCells = std::max(zCells, 0);
    m_rows.assign(static_cast<std::size_t>(m_xCells), std::vector<ColorRect>(static_cast<std::size_t>(m_zCells)));
}

void ColorRectMatrix::Free() {
    m_rows.clear();
    m_xCells = m_zCells = 0;
}

void ColorRectMatrix::ComputeBlends() {
    const auto neighbour = [this](int x, int z) -> const ColorRect * {
        if (x < 0 || z < 0 || x >= m_xCells || z >= m_zCells)
            return nullptr;
        const ColorRect & c = Cell(x, z);
        return c.valid ? &c : nullptr;
    };
    for (int i = 0; i < m_zCells; ++i)
        for (int j = 0; j < m_xCells; ++j) {
            ColorRect & c = Cell(j, i);
            if (!c.valid) {
                c.leftBlend = c.rightBlend = c.lowerBlend = c.upperBlend = 0xFFFFFF;
                continue;
            }
            const auto blend = [&](const ColorRect * n) { return n ? PLATFORM::BlendColor(c.color, n->color) : c.color; };
            c.leftBlend = blend(neighbour(j - 1, i));
            c.rightBlend = blend(neighbour(j + 1, i));
            c.lowerBlend = blend(neighbour(j, i - 1));
            c.upperBlend = blend(neighbour(j, i + 1));
        }
}

} // namespace KXCG
