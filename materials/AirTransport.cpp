#include "materials/AirTransport.h"

#include "materials/SectionBinary.h"

namespace MM {

const MaterialFunctionBase::SectionFormat AirTransport::FORMAT = {
    "AirTransport::Functions", AirTransport::NUM_F, false, "AIR_TRANSPORT", true, true,
    "[AirTransport::read]", "[AirTransport::write]", "Error reading air transport data!", 1
};


AirTransport::AirTransport() {
    clear();
}


void AirTransport::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void AirTransport::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void AirTransport::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[AirTransport::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void AirTransport::write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const {
    writeSection(out, indent, direction, writeEmpty, functions, FORMAT);
}


void AirTransport::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void AirTransport::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    modelType = 2;
    thetaSat = 0;
    kg = 0;
}

} // namespace MM
