#ifndef PLATFORM_GUI_SURFACESERIES_H
#define PLATFORM_GUI_SURFACESERIES_H

#include "platform/gui/PaletteSeries.h"

namespace PLATFORM {

/*! A surface over x and z; drawn flat, each cell between four neighbouring
    points in the colour of their mean value. */
class SurfaceSeries : public PaletteSeries {
public:
    static const char * const ClassName;    ///< "TSurfaceSeries"

    std::string className() const override { return ClassName; }
    std::unique_ptr<ChartSeries> clone() const override { return std::unique_ptr<ChartSeries>(new SurfaceSeries(*this)); }
    void assign(const ChartSeries & source) override;

    /*! In a chart shown in 3D the values stand up: the vertical axis spans
        the values and the depth axis the z values. Drawn flat, as every
        palette series (z vertically, the values along the depth). */
    bool vertRange(bool positiveOnly, double & lo, double & hi) const override;
    bool depthRange(bool positiveOnly, double & lo, double & hi) const override;
    /*! The smallest and largest value of the points that are drawn: a
        point of colour clNone (a cell without a value, whose place in the
        grid is kept by a point of value 0) is left out, as the surface
        leaves it out; only positive values when \a positiveOnly; false
        when no point is drawn. */
    bool drawnValueRange(bool positiveOnly, double & lo, double & hi) const;

    bool        wireFrame = false;
    ChartPen    sideLines;                  ///< the second pen of a surface
    bool        dotFrame = false;           ///< only the points drawn (wireFrame wins)
    bool        smoothPalette = false;
    bool        waterLinesVisible = false;
    ChartBrush  sideBrush = noSideWalls();  ///< side walls unless its style is bsClear

    static ChartBrush noSideWalls() { ChartBrush b; b.style = bsClear; return b; }
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SURFACESERIES_H
