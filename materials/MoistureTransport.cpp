#include "materials/MoistureTransport.h"

#include "materials/SectionBinary.h"

namespace MM {

const MaterialFunctionBase::SectionFormat MoistureTransport::FORMAT = {
    "MoistureTransport::Functions", MoistureTransport::NUM_F, true, "MOISTURE_TRANSPORT", true, true,
    "[MoistureTransport::read]", "[MoistureTransport::write]", "Error reading moisture transport material data!", -1
};


MoistureTransport::MoistureTransport() {
    clear();
}


void MoistureTransport::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void MoistureTransport::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void MoistureTransport::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[MoistureTransport::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void MoistureTransport::write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const {
    writeSection(out, indent, direction, writeEmpty, functions, FORMAT);
}


void MoistureTransport::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void MoistureTransport::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    psi.clear();
    liquidModel = LTM_NONE;
    vaporModel = VTM_NONE;
    mewConstant = 0;
    thetaPorVapor = 0;
}

} // namespace MM
