#ifndef MATERIALS_MEASUREDDATA_H
#define MATERIALS_MEASUREDDATA_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "base/UnitVector.h"

namespace MM {

/*! Measured data of a material: samples of experiments and specimen
    geometries (section "MEASURED_DATA" of the material file).

    The system does not interpret this section. Its lines are kept exactly as
    read and written back unchanged, so that saving a material never drops
    data it cannot parse; the two maps stay empty.
*/
class MeasuredData {
public:
    /*! One sample of an experiment. */
    struct DataSample {
        /*! The experiment kind, a value of MeasuredData::Experiments. */
        unsigned int                experiment = 0;
        /*! Specimen designation. */
        std::string                 specimen;
        /*! The x values of the sample. */
        ZBL::UnitVector             xValues;
        /*! The measured quantities over the x values. */
        std::vector<ZBL::UnitVector> values;
    };

    /*! Geometry of a specimen (keys of MeasuredData::GeometryKeys). */
    struct GeometryData {
        bool   cylindric = false;
        double width[4]  = {0, 0, 0, 0};
        double length[4] = {0, 0, 0, 0};
        double height[4] = {0, 0, 0, 0};
    };

    /*! Empties both maps and the kept section lines. */
    void clear();

    /*! Replaces the kept lines by those of the section given as one text (lines separated by
        line feeds); nothing is parsed. */
    void read(const std::string & data);

    /*! Replaces the kept lines by the section's lines; nothing is parsed. */
    void read(const std::vector<std::string> & data);

    /*! Writes the kept section unchanged: an empty line, the header at
        \a indent blanks, the kept lines and an empty line. Writes nothing
        when no lines are kept. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Sample name -> samples. */
    std::map<std::string, std::vector<DataSample> > dataSamples;
    /*! Specimen name -> geometry. */
    std::map<std::string, GeometryData>             geometryData;
    /*! The section's lines as read (line ends removed). */
    std::vector<std::string>                        lines;
};

} // namespace MM

#endif // MATERIALS_MEASUREDDATA_H
