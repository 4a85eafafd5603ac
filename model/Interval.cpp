/*
 * Writes a schedule interval as an XML element and compares two intervals, both by walking the
 * same fixed parameter array.
 */
#include "model/Interval.h"

#include <tinyxml.h>

#include "base/XmlForms.h"

namespace MORVENA {

void Interval::writeXML(TiXmlElement * parent) const {
    TiXmlElement * e = new TiXmlElement("Interval");
    parent->LinkEndChild(e);
    for (const ZBL::Parameter & p : parameters)
        if (!p.name.empty())
            ZBL::appendXmlParameter(e, p.name, p.IO_unit.name(), p.get_IO_value(), false);
}


bool Interval::operator!=(const Interval & other) const {
    for (int i = 0; i < NUM_IP; ++i) {
        const ZBL::Parameter & a = parameters[i];
        const ZBL::Parameter & b = other.parameters[i];
        // Slots without a name are compared too, so a leftover value there makes intervals differ
        // although writeXML skips it; IO units that share a base unit count as equal.
        if (a.name != b.name || a.IO_unit.baseUnitId() != b.IO_unit.baseUnitId() || a.value != b.value)
            return true;
    }
    return false;
}

} // namespace MORVENA
