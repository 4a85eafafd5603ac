#ifndef PLATFORM_GUI_CONTOURSERIES_H
#define PLATFORM_GUI_CONTOURSERIES_H

#include <optional>

#include "platform/gui/PaletteSeries.h"

namespace PLATFORM {

/*! One level of a contour series. */
struct ContourLevel {
    double  upToValue = 0.0;
    TColor  color = clBlack;
    bool operator==(const ContourLevel & o) const { return upToValue == o.upToValue && color == o.color; }
};

/*! The smoothing of a contour series' level lines. */
struct ContourSmoothing {
    bool    active = false;
    bool    interpolate = false;
};

/*! How the level marks of a contour series are spread along the lines. */
struct ContourMarks {
    int     density = 0;
    int     margin = 0;
    bool    atSegments = false;
};

/*! Contours of the values over x and z: bands between the levels filled
    in the level colours (when filled) and the level lines drawn with the
    pen. */
class ContourSeries : public PaletteSeries {
public:
    static const char * const ClassName;    ///< "TContourSeries"

    std::string className() const override { return ClassName; }
    std::unique_ptr<ChartSeries> clone() const override { return std::unique_ptr<ChartSeries>(new ContourSeries(*this)); }
    void assign(const ChartSeries & source) override;

    int                         numLevels = 10;
    std::vector<ContourLevel>   levels;     ///< ascending up-to values
    bool                        filled = true;
    bool                        levelMarksVisible = false;
    std::optional<ContourSmoothing> smoothing;  ///< none until asked for
    ContourMarks                levelMarks;

    /*! numLevels levels spread evenly over the values of the points (level
        i up to min + (i + 1) (max - min) / numLevels), each in the colour
        of its value. */
    void createAutoLevels();
    /*! Creates the levels when there are none or their count differs. */
    void doBeforeDrawChart() override;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CONTOURSERIES_H
