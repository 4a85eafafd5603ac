#ifndef POST_PROCESSOR_CHART_MODEL_CMYCOLORGRID_H
#define POST_PROCESSOR_CHART_MODEL_CMYCOLORGRID_H

#include <stdexcept>
#include <string>
#include <vector>

#include <QImage>

#include "post_processor/chart_model/CMyCustom3DGridSeries.h"
#include "post_processor/chart_model/ColorRectMatrix.h"

/*! A grid series drawn as a colour map: one rectangle per grid cell, as
    wide and high as the coordinate spacing gives, so that unevenly spaced
    grids keep their proportions. The cells are painted into a bitmap of
    one pixel per scaled unit (adapted to the chart's size) that is
    stretched onto the plot. Coordinates are cell centres with the first
    cell starting at 0, or cell boundaries (node mode, switched on when the
    coordinates show it and never off). A failure of the geometry is
    reported to the chart once until the geometry is invalidated again. */
class CMyColorGrid : public CMyCustom3DGridSeries {
public:
    static const char * const ClassName;    ///< "CMyColorGrid"

    class XVectorError : public std::domain_error {
    public:
        explicit XVectorError(const std::string & text) : std::domain_error(text) {}
    };
    class YVectorError : public std::domain_error {
    public:
        explicit YVectorError(const std::string & text) : std::domain_error(text) {}
    };

    explicit CMyColorGrid(bool xNodeMode = false, bool zNodeMode = false);

    /*! Registers both grid series classes with the chart kit's registry. */
    static void Register();

    std::string className() const override { return ClassName; }
    std::unique_ptr<PLATFORM::ChartSeries> clone() const override;
    void assign(const PLATFORM::ChartSeries & source) override;

    /*! Frees the cells and marks the geometry stale, then clears the points. */
    void clear() override;
    /*! Marks the geometry stale and repaints the chart. */
    void InvalidateBitmap();

    bool Transparent() const { return m_transparent; }
    bool Interpolate() const { return m_interpolate; }
    bool GetAdaptiveBitmap() const { return m_adaptive; }
    void SetTransparent(bool on);
    void SetInterpolate(bool on);
    void SetAdaptiveBitmap(bool on);
    /*! No point is ever hit. */
    int Clicked(int, int) const { return -1; }

    /*! Widths, pixel edges and cell matrix for a data range of
        \a targetWidth x \a targetHeight screen pixels. Throws
        std::logic_error, XVectorError, YVectorError or std::range_error. */
    void CalcGeometry(int targetWidth, int targetHeight);
    /*! Colours and bounds of every cell from the grid index and palette. */
    void FillRects();
    /*! The cells painted into a bitmap of the bitmap size. */
    QImage PaintBitmap() const;

    /*! Draws the map onto the chart (see the class). */
    bool drawAllValues(PLATFORM::ChartCanvas & canvas) override;

    bool GeometryValid() const { return m_geometryValid; }
    bool XNodeMode() const { return m_xNodeMode; }
    bool ZNodeMode() const { return m_zNodeMode; }
    const std::vector<double> & XWidths() const { return m_xWidths; }
    const std::vector<double> & ZWidths() const { return m_zWidths; }
    const std::vector<int> & XEdges() const { return m_xEdges; }
    const std::vector<int> & ZEdges() const { return m_zEdges; }
    double XOrigin() const { return m_xOrigin; }
    double XEnd() const { return m_xEnd; }
    double ZOrigin() const { return m_zOrigin; }
    double ZEnd() const { return m_zEnd; }
    int BitmapWidth() const { return m_bitmapWidth; }
    int BitmapHeight() const { return m_bitmapHeight; }
    const KXCG::ColorRectMatrix & Cells() const { return m_cells; }

protected:
    CMyColorGrid(const CMyColorGrid &) = default;
    /*! New or changed points make the cell index and the geometry stale. */
    void pointsChanged() override {
        CMyCustom3DGridSeries::pointsChanged();
        m_geometryValid = false;
    }

private:
    /*! The first point of grid column \a line (or row), searched along it. */
    int linePoint(int line, bool column) const;
    /*! Appends the widths of cells centred on \a centres, the first from 0:
        each twice the distance of its centre from the last boundary. A width
        that is not positive makes it false, or becomes 0.001 when
        \a widenTiny. */
    static bool centreWidths(const std::vector<double> & centres, std::vector<double> & widths, bool widenTiny);
    /*! Appends the widths between neighbouring nodes; false when there are
        fewer than two or a width is not positive. */
    static bool nodeWidths(const std::vector<double> & nodes, std::vector<double> & widths);
    /*! Edges of the cells of \a widths at \a scale units per pixel. */
    static std::vector<int> edgesOf(const std::vector<double> & widths, double scale);
    void paintInterpolated(QImage & image, int j, int i) const;
    /*! Sets a drawing switch and repaints when it changes; true then. */
    bool changeSwitch(bool & value, bool on);
    void report(const std::string & text);

    int                     m_bandLimit = 1;
    bool                    m_geometryValid = false;
    bool                    m_xNodeMode = false;
    bool                    m_zNodeMode = false;
    bool                    m_transparent = false;
    bool                    m_interpolate = false;
    bool                    m_adaptive = true;
    /*! A failure of drawing was reported and the map has not been drawn
        since: the same failure is reported once, not at every repaint,
        as the window shows it in a box and closing a box repaints. */
    bool                    m_failureReported = false;
    std::vector<int>        m_xEdges;
    std::vector<int>        m_zEdges;
    int                     m_targetWidth = -1;     ///< screen size the geometry was made for
    int                     m_targetHeight = -1;
    int                     m_bitmapWidth = 0;
    int                     m_bitmapHeight = 0;
    int                     m_xCells = 0;
    int                     m_zCells = 0;
    std::vector<double>     m_xWidths;
    std::vector<double>     m_zWidths;
    KXCG::ColorRectMatrix   m_cells;
    double                  m_xOrigin = 0.0;
    double                  m_xEnd = 0.0;
    double                  m_zOrigin = 0.0;
    double                  m_zEnd = 0.0;
};

#endif // POST_PROCESSOR_CHART_MODEL_CMYCOLORGRID_H
