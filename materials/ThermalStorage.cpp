#include "materials/ThermalStorage.h"

#include "materials/SectionBinary.h"

namespace MM {

const MaterialFunctionBase::SectionFormat ThermalStorage::FORMAT = {
    "ThermalStorage::Functions", 1, false, "THERMAL_STORAGE", false, false,
    "[ThermalStorage::read]", "[ThermalStorage::write]", "Error reading moisture storage material data!", 1
};


ThermalStorage::ThermalStorage() {
    clear();
}


void ThermalStorage::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void ThermalStorage::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void ThermalStorage::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[ThermalStorage::readBinary]");
}


void ThermalStorage::write(std::ostream & out, unsigned int indent, int /*direction*/, bool writeEmpty) const {
    writeSection(out, indent, 3, writeEmpty, functions, FORMAT);
}


void ThermalStorage::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
}


void ThermalStorage::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
}

} // namespace MM
