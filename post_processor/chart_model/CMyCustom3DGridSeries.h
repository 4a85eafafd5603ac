#ifndef POST_PROCESSOR_CHART_MODEL_CMYCUSTOM3DGRIDSERIES_H
#define POST_PROCESSOR_CHART_MODEL_CMYCUSTOM3DGRIDSERIES_H

#include <functional>
#include <vector>

#include "platform/TColor.h"
#include "platform/gui/PaletteSeries.h"
#include "post_processor/data/DimValue.h"

class Dim3DOutp;
class GridValueConversion;

/*! A field of values over x and z (the value is the point's y) whose
    coordinates need not be evenly spaced: loads a profile with unit
    conversion and keeps an index from every grid cell to the point drawn
    there. With the irregular grid the cells are the distinct coordinates,
    else the coordinates rounded to integers. Cells count from 1; row and
    column 0 of the index stay empty (-1). */
class CMyCustom3DGridSeries : public PLATFORM::PaletteSeries {
public:
    static const char * const ClassName;    ///< "CMyCustom3DGridSeries"

    /*! Supplies the value of grid position (x, z) to CreateValues(). */
    typedef std::function<double(CMyCustom3DGridSeries & sender, int x, int z)> GetYValueEvent;

    CMyCustom3DGridSeries();

    std::string className() const override { return ClassName; }
    std::unique_ptr<PLATFORM::ChartSeries> clone() const override;
    /*! Takes the counts and the irregular-grid flag of another grid series. */
    void assign(const PLATFORM::ChartSeries & source) override;

    /*! Removes the points, resets the index to the x and z counts and marks
        it stale; the loaded data stay. */
    void clear() override;
    void Clear() { clear(); }
    void AddXYZ(double x, double y, double z, PLATFORM::TColor color = PLATFORM::clDefault) { addXYZ(x, y, z, std::string(), color); }

    /*! Replaces the points by those of the profile's selection: values
        converted by \a conversion (null: as they are), z ascending, and a
        point of value 0 and colour clNone for a missing value in the first
        row or column. False when the profile could not be read; the points
        added so far then stay. */
    bool LoadDataSet(const Dim3DOutp & data, const GridValueConversion * conversion);
    bool Loaded() const { return m_loaded; }
    bool Ready() const { return m_ready; }
    const std::vector<DimValue> & XCoordinates() const { return m_xCoords; }
    const std::vector<DimValue> & ZCoordinates() const { return m_zCoords; }
    /*! The loaded values as read, [x position][z position] from 0. */
    const std::vector<std::vector<DimValue>> & ValueMatrix() const { return m_matrix; }

    /*! The palette series' irregular-grid switch: one flag, whether set
        here or by the series' look. */
    void SetIrregularGrid(bool on) {
        if (on != irregularGrid)
            m_gridValid = m_indexFresh = false;
        irregularGrid = on;
    }
    bool IrregularGrid() const { return irregularGrid; }
    int NumXValues() const { return m_numX; }
    int NumZValues() const { return m_numZ; }
    /*! A new count re-creates the points (CreateValues); the same does nothing. */
    void SetNumXValues(int n);
    void SetNumZValues(int n);
    GetYValueEvent OnGetYValue;

    /*! An index of nx + 1 rows of nz + 1 entries, all -1. */
    void InitGridIndex(int nx, int nz);
    /*! Builds the index from the points from \a firstPoint on (the
        irregular index only when it is not up to date) and stores the
        numbers of x and z positions. The regular fill offsets the rounded
        coordinates so that the smallest lands in cell 1. */
    void FillGridIndex(int firstPoint = 0);
    /*! The index was built from all points as they are now (no point
        added, removed or changed since, the grid kind the same). */
    bool GridIndexFresh() const { return m_indexFresh; }
    /*! Point index of cell (x, z), -1 for an empty cell. Throws
        std::range_error outside the index. */
    int GetGridIndex(int x, int z) const;
    /*! Rows of the index (nx + 1 after a fill). */
    int GridIndexRows() const { return static_cast<int>(m_grid.size()); }
    /*! Entries of row \a x, 0 when there is no such row. */
    int GridIndexRowLength(int x) const;
    /*! First rounded x and z of the last regular fill (cell 0). */
    int BaseX() const { return m_baseX; }
    int BaseZ() const { return m_baseZ; }

    /*! Replaces the points by a regular grid of nx x nz points at integer
        positions 1.., valued by GetXZValue(). */
    void CreateValues(int nx, int nz);
    /*! The value for grid position (x, z) from 0: the event's, the loaded
        matrix's, the sample surface's, else 0. */
    double GetXZValue(int x, int z);
    /*! A sample surface of count x count points (nothing for count <= 0). */
    void AddSampleValues(int count);
    int NumSampleValues() const { return m_numX; }
    /*! Takes the counts and points of another grid series and builds the index. */
    void AddValues(const CMyCustom3DGridSeries & source);
    static bool IsValidSeriesSource(const PLATFORM::ChartSeries * source);

    /*! While ready: the palette's preparation, then the grid index when
        there are points. */
    void doBeforeDrawChart() override;

protected:
    CMyCustom3DGridSeries(const CMyCustom3DGridSeries &) = default;
    /*! New or changed points make the index stale. */
    void pointsChanged() override { m_gridValid = m_indexFresh = false; }

private:
    /*! Sets a count; a new one re-creates the points. */
    void setCount(int & count, int n);
    void fillIrregular(int firstPoint);
    void fillRegular(int firstPoint);

    int                                 m_numX = 10;
    int                                 m_numZ = 10;
    bool                                m_ready = true;
    bool                                m_sampleMode = false;
    std::vector<DimValue>               m_xCoords;
    std::vector<DimValue>               m_zCoords;
    std::vector<std::vector<DimValue>>  m_matrix;
    bool                                m_loaded = false;
    bool                                m_gridValid = false;
    bool                                m_indexFresh = false;
    int                                 m_baseX = 0;
    int                                 m_baseZ = 0;
    std::vector<std::vector<int>>       m_grid;
};

#endif // POST_PROCESSOR_CHART_MODEL_CMYCUSTOM3DGRIDSERIES_H
