#ifndef MODEL_INTERVAL_H
#define MODEL_INTERVAL_H

#include "base/Parameter.h"

class TiXmlElement;

namespace MORVENA {

/*! A time span of a version-6 schedule: start, end or duration, and step
    size. Built by the export to the version-6 format; never part of the
    version-5 project file. A parameter is given when its name is not empty.
    A plain copyable value class.
*/
class Interval {
public:
    /*! Parameters; keyword list "Interval::para_t". */
    enum para_t {
        IP_START,       ///< Start time point.
        IP_END,         ///< End time point.
        IP_DURATION,    ///< Duration (alternative to End).
        IP_STEPSIZE,    ///< Step size.
        NUM_IP
    };

    /*! Appends the element "Interval" with one parameter element per given
        parameter (its own name, its unit, the value in that unit). */
    void writeXML(TiXmlElement * parent) const;

    /*! True when the intervals differ in any parameter: in its name, in its
        base unit or in its value in the base unit (compared exactly). */
    bool operator!=(const Interval & other) const;
    bool operator==(const Interval & other) const { return !(*this != other); }

    ZBL::Parameter  parameters[NUM_IP];
};

} // namespace MORVENA

#endif // MODEL_INTERVAL_H
