#ifndef GUI_POLLUTANTOPTIONSMODEL_H
#define GUI_POLLUTANTOPTIONSMODEL_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "substances/PollutantLibrary.h"

namespace MORVENA {

/*! The pollutant options dialog and its VOC chart without widgets: the
    database read with its status text, the VOC and material lists, the
    coefficients of a pair, and the chart's points, labels and clipboard
    text. */
class PollutantOptionsModel {
public:
    /*! The single entry of the VOC list while no database is read. */
    static const char * const NO_VOC;

    /*! The result of a database read. */
    struct ReadResult {
        bool        ok = false;         ///< the status is shown in black (else red)
        std::string status;             ///< the status label
        std::string consoleText;        ///< the library's error text for the console ("" when none)
        std::vector<std::string> vocs;  ///< the VOC list (NO_VOC when the database holds none)
    };

    /*! Reads \a file ("" reads nothing) into the library, rebuilds the VOC
        and material name lists and the material x VOC matrix. A failed read
        keeps the previous name lists. */
    ReadResult read(const std::string & file);

    /*! The materials with data for \a voc, in database order. */
    std::vector<std::string> materialsOf(const std::string & voc) const;

    /*! The diffusion correction factor and the partition coefficient of a
        pair as texts (15 significant digits); false when either name is not
        in the lists or the pair has no data. */
    bool coefficients(const std::string & voc, const std::string & material, std::string & muFactor,
                      std::string & partCoeff) const;

    /*! The VOC record named \a voc; null when there is none. */
    const POLLUTANT_LIB::VocData * vocData(const std::string & voc) const;

    /*! The VOC name to store for the list's text: the text itself, or
        \a previous when the list shows NO_VOC. */
    static std::string vocNameToStore(const std::string & listText, const std::string & previous);

    POLLUTANT_LIB::PollutantLibrary library;
    std::vector<std::string>        vocNames;       ///< VOCs of the VOC-material records, first appearance
    std::vector<std::string>        materialNames;  ///< materials of those records, first appearance
};

/*! A point of the VOC chart: temperature in °C and saturation density. */
struct VocChartPoint {
    double x;
    double y;
};

/*! The VOC chart without widgets. */
class VocChartModel {
public:
    /*! The points of the saturation density table (x - 273.15); empty when
        the table is empty or its two columns differ in length. */
    static std::vector<VocChartPoint> points(const POLLUTANT_LIB::VocData & voc);
    /*! The top of the left axis: 1.05 times the largest y. */
    static double axisMaximum(const std::vector<VocChartPoint> & points);
    /*! The label of the diffusion coefficient in air: its first tabulated
        value, "" when the table is empty. */
    static std::string dairLabel(const POLLUTANT_LIB::VocData & voc);
    /*! The clipboard text: a header line with the two axis titles and one
        line per point, each field left-aligned in 20 characters (numbers
        with 14 significant digits), separated by " \t", lines ended by a
        line feed. */
    static std::string clipboardText(const std::vector<VocChartPoint> & points, const std::string & xTitle,
                                     const std::string & yTitle);
};

} // namespace MORVENA

#endif // GUI_POLLUTANTOPTIONSMODEL_H
