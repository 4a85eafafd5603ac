/*
 * Resets an interface record and writes it as an "Interface" XML element. Enum values index the
 * name tables below, and a value outside its table means "not set", so the attribute or child
 * element is left out.
 */
#include "model/Interface.h"

#include <stdexcept>

#include <tinyxml.h>

#include "base/XmlForms.h"

namespace MORVENA {

namespace {

// Entries in this and the following tables must keep the order of their enum; a missing entry
// would become a null pointer.
const char * const TYPE_NAMES[Interface::NUM_T] = { "Standard", "Detailed", "External" };
const char * const CLIMATE_NAMES[Interface::NUM_CT] = {
    "IndoorConstant", "IndoorDIN4108", "OutdoorDIN4108", "OutdoorStation", "OutdoorTRY", "OutdoorUserDefined"
};
const char * const TRY_NAMES[Interface::NUM_TRY] = { "Normal", "ExtremeSummer", "ExtremeWinter", "ExtremeYear" };
const char * const PARA_NAMES[Interface::NUM_P] = {
    "Orientation", "Inclination", "Area", "Alpha", "Beta", "AdsorptionCoefficient", "EmissionCoefficient"
};

} // namespace


void Interface::clear() {
    name.clear();
    type = DETAILED;
    for (ZBL::Parameter & p : parameters)
        p.clear();
    // The count value serves as "no climate chosen": it fails the range check in writeXML(), so no
    // ClimateType is written.
    climateType = NUM_CT;
    climateId.clear();
    trySpecification = NUM_TRY;
}


void Interface::writeXML(TiXmlElement * parent) const {
    TiXmlElement * e = new TiXmlElement("Interface");
    // The parent owns the element from here on and deletes it.
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    if (type >= 0 && type < NUM_T)
        e->SetAttribute("type", TYPE_NAMES[type]);
    for (const std::string & bc : bcReferences)
        ZBL::appendXmlTextElement(e, "BCReference", "", "", bc);
    if (trySpecification >= 0 && trySpecification < NUM_TRY)
        ZBL::appendXmlTextElement(e, "TRYSpecification", "", "", TRY_NAMES[trySpecification]);
    if (climateType >= 0 && climateType < NUM_CT)
        ZBL::appendXmlTextElement(e, "ClimateType", "", "", CLIMATE_NAMES[climateType]);
    for (int i = 0; i < NUM_P; ++i) {
        const ZBL::Parameter & p = parameters[i];
        // An empty name marks a parameter as unset.
        if (!p.name.empty())
            ZBL::appendXmlParameter(e, para2Q6String(i), p.IO_unit.name(), p.get_IO_value(), false);
    }
    if (!climateId.empty())
        ZBL::appendXmlTextElement(e, "ClimateId", "", "", climateId);
}


// Index 3 gives "Alpha"; an index outside 0 to NUM_P - 1 throws.
std::string Interface::para2Q6String(int p) {
    if (p < 0 || p >= NUM_P)
        throw std::runtime_error("Implement boundary condition parameter!!!");
    return PARA_NAMES[p];
}

} // namespace MORVENA
