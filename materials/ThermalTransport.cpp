#include "materials/ThermalTransport.h"

#include "materials/SectionBinary.h"

namespace MM {

const MaterialFunctionBase::SectionFormat ThermalTransport::FORMAT = {
    "ThermalTransport::Functions", ThermalTransport::NUM_F, false, "HEAT_TRANSPORT", true, true,
    "[ThermalTransport::read]", "[ThermalTransport::write]", "Error reading thermal transport data!", -1
};


ThermalTransport::ThermalTransport() {
    clear();
}


void ThermalTransport::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void ThermalTransport::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void ThermalTransport::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[ThermalTransport::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void ThermalTransport::write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const {
    writeSection(out, indent, direction, writeEmpty, functions, FORMAT);
}


void ThermalTransport::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void ThermalTransport::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    modelType = 4;
    lambda = 0;
}

} // namespace MM
