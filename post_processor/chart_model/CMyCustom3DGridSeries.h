#ifndef POST_PROCESSOR_CHART_MODEL_CMYCUSTOM3DGRIDSERIES_H
#define POST_PROCESSOR_CHART_MODEL_CMYCUSTOM3DGRIDSERIES_H

#include <vector>

#include "platform/TColor.h"

/*! The points of a grid series over x and z (value y) and the index that
    finds the point of a grid cell. With the irregular grid the cells are
    the distinct coordinates, else the coordinates rounded to integers. */
class CMyCustom3DGridSeries {
public:
    struct Point {
        double              x = 0.0;
        double              y = 0.0;
        double              z = 0.0;
        PLATFORM::TColor    color = 0x20000000;
    };

    CMyCustom3DGridSeries();

    /*! Removes the points and resets the index to the x and z counts. */
    void Clear();
    void AddXYZ(double x, double y, double z, PLATFORM::TColor color = 0x20000000);
    const std::vector<Point> & Points() const { return m_points; }

    void SetIrregularGrid(bool on) { m_irregular = on; }
    int NumXValues() const { return m_numX; }
    int NumZValues() const { return m_numZ; }
    void SetNumXValues(int n) { m_numX = n; }
    void SetNumZValues(int n) { m_numZ = n; }

    /*! An index of nx + 1 rows of nz + 1 entries, all -1. */
    void InitGridIndex(int nx, int nz);
    /*! Builds the index from the points from \a firstPoint on (the
        irregular index only when it is not up to date) and stores the
        numbers of x and z positions. The regular fill offsets the rounded
        coordinates so that the smallest lands in cell 1. */
    void FillGridIndex(int firstPoint = 0);
    /*! Point index of cell (x, z), -1 for an empty cell. Throws
        std::range_error outside the index. */
    int GetGridIndex(int x, int z) const;
    /*! First rounded x and z of the last regular fill (cell 0). */
    int BaseX() const { return m_baseX; }
    int BaseZ() const { return m_baseZ; }

private:
    void fillIrregular(int firstPoint);
    void fillRegular(int firstPoint);

    std::vector<Point>              m_points;
    bool                            m_irregular = false;
    int                             m_numX = 10;
    int                             m_numZ = 10;
    bool                            m_gridValid = false;
    int                             m_baseX = 0;
    int                             m_baseZ = 0;
    std::vector<std::vector<int>>   m_grid;
};

#endif // POST_PROCESSOR_CHART_MODEL_CMYCUSTOM3DGRIDSERIES_H
