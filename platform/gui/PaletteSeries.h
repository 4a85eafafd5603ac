#ifndef PLATFORM_GUI_PALETTESERIES_H
#define PLATFORM_GUI_PALETTESERIES_H

#include <vector>

#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

/*! One step of a palette: values up to upToValue take the colour. */
struct PaletteEntry {
    double  upToValue = 0.0;
    TColor  color = 0;
    bool operator==(const PaletteEntry & o) const { return upToValue == o.upToValue && color == o.color; }
};

/*! The base of the series of values over x and z (the value is y): each
    point is coloured from its value by the palette (usePalette), by the
    colour range from startColor over midColor (unless clNone) to endColor
    (useColorRange), or else with the series colour; a point's own colour
    wins. Such series are drawn flat, seen from above: x on the horizontal
    axis, z on the vertical one, the values along the depth axis. */
class PaletteSeries : public ChartSeries {
public:
    PaletteSeries();

    void assign(const ChartSeries & source) override;

    std::vector<PaletteEntry>   palette;            ///< ascending up-to values
    int                         paletteSteps = 10;
    int                         paletteStyle = 0;   ///< 0 default, 1 pale, 2 strong, 3 grey, 4 inverted grey, 5 rainbow
    bool                        usePalette = false;
    bool                        useColorRange = true;
    bool                        irregularGrid = false;
    int                         timesZOrder = 3;
    ChartBrush                  brush;

    TColor startColor() const { return m_startColor; }
    TColor midColor() const { return m_midColor; }
    TColor endColor() const { return m_endColor; }
    /*! Set a colour of the range (also to its own value: the range is then
        taken up again at the next drawing). */
    void setStartColor(TColor c) { m_startColor = c; }
    void setMidColor(TColor c) { m_midColor = c; }
    void setEndColor(TColor c) { m_endColor = c; }

    /*! Adds a point at (x, z) of value y. */
    std::size_t addXYZ(double x, double y, double z, const std::string & label = std::string(),
                       TColor color = clDefault);
    double z(std::size_t i) const { return value(2, i); }
    const std::vector<double> & zValues() const { return values(2); }

    /*! A palette of \a steps colours (paletteSteps for 0) from blue to red
        with up-to values spread evenly over the values of the points (0..1
        without points). */
    void createDefaultPalette(int steps);
    /*! The colour of point \a index: its own colour, else valueColor(). */
    TColor getValueColor(std::size_t index) const;
    /*! The colour of a value by palette, colour range or series colour. */
    TColor valueColor(double value) const;

    /*! Takes up the value range of the points for the colour range; a
        palette without ascending up-to values gets them spread over it. */
    void doBeforeDrawChart() override;

    /*! Vertically the z values; the values themselves lie along the depth. */
    bool vertRange(bool positiveOnly, double & lo, double & hi) const override;
    bool depthRange(bool positiveOnly, double & lo, double & hi) const override;

    /*! The value range the colours were last taken up for. */
    double rangeMinimum() const { return m_rangeMin; }
    double rangeMaximum() const { return m_rangeMax; }

protected:
    PaletteSeries(const PaletteSeries &) = default;

private:
    TColor  m_startColor = clNavy;
    TColor  m_midColor = clNone;
    TColor  m_endColor = clWhite;
    double  m_rangeMin = 0.0;
    double  m_rangeMax = 0.0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_PALETTESERIES_H
