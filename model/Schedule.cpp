#include "model/Schedule.h"

#include <tinyxml.h>

namespace MORVENA {

void Schedule::clear() {
    name = "Default";
    enabled = true;
    intervals.clear();
}


void Schedule::writeXML(TiXmlElement * parent) const {
    TiXmlElement * e = new TiXmlElement("Schedule");
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    e->SetAttribute("enabled", enabled ? "true" : "false");
    for (const Interval & i : intervals)
        i.writeXML(e);
}

} // namespace MORVENA
