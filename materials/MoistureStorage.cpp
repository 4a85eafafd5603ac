#include "materials/MoistureStorage.h"

#include <string>

#include "materials/SectionBinary.h"

namespace MM {

const MaterialFunctionBase::SectionFormat MoistureStorage::FORMAT = {
    "MoistureStorage::Functions", MoistureStorage::NUM_F, true, "MOISTURE_STORAGE", false, true,
    "[MoistureStorage::read]", "[MoistureStorage::write]", "Error reading moisture storage material data!", 1
};


MoistureStorage::MoistureStorage() {
    clear();
}


void MoistureStorage::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void MoistureStorage::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void MoistureStorage::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[MoistureStorage::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void MoistureStorage::write(std::ostream & out, unsigned int indent, int /*direction*/, bool writeEmpty) const {
    writeSection(out, indent, 3, writeEmpty, functions, FORMAT);
}


void MoistureStorage::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void MoistureStorage::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    storageType = MST_NONE;
    thetaEff = 0;
    satSlope = 1e-7;
    thetaRef = 0;
    plRef = 0;
    rhInverse.clear();
    wetEnd = SaturationPolynomial();
}

} // namespace MM
