#ifndef MODEL_SCHEDULE_H
#define MODEL_SCHEDULE_H

#include <string>
#include <vector>

#include "model/Interval.h"

class TiXmlElement;

namespace MORVENA {

/*! A named, switchable list of time intervals that the version-6 project
    format attaches to conditions. Only the export to the version-6 format
    creates schedules; the version-5 project file has none.
    A plain copyable value class; a new schedule is cleared.
*/
class Schedule {
public:
    Schedule() { clear(); }

    /*! Name "Default", enabled, no intervals. */
    void clear();

    /*! Appends the element "Schedule" (attributes "name" and "enabled") with
        one element per interval in vector order. */
    void writeXML(TiXmlElement * parent) const;

    std::string             name;
    bool                    enabled;
    std::vector<Interval>   intervals;
};

} // namespace MORVENA

#endif // MODEL_SCHEDULE_H
