#ifndef POST_PROCESSOR_CHART_MODEL_COLORRECTMATRIX_H
#define POST_PROCESSOR_CHART_MODEL_COLORRECTMATRIX_H

#include <vector>

#include "post_processor/chart_model/ColorRect.h"

namespace KXCG {

/*! The cells of a colour map, addressed [x cell][z cell] from 0. */
class ColorRectMatrix {
public:
    /*! New default cells, x cells rows of z cells each. */
    void Resize(int xCells, int zCells);
    /*! No cells. */
    void Free();
    int XCells() const { return m_xCells; }
    int ZCells() const { return m_zCells; }
    ColorRect & Cell(int x, int z) { return m_rows[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)]; }
    const ColorRect & Cell(int x, int z) const { return m_rows[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)]; }
    /*! The blends of every cell toward its valid neighbours (white for an
        invalid cell, its own colour toward a missing or invalid one). */
    void ComputeBlends();

private:
    std::vector<std::vector<ColorRect>> m_rows;
    int m_xCells = 0;
    int m_zCells = 0;
};

} // namespace KXCG

#endif // POST_PROCESSOR_CHART_MODEL_COLORRECTMATRIX_H
