/*
 * Reads, writes and prepares the thermal storage tables, leaving the text and binary forms to
 * shared helpers. F_T_U is derived from F_U_T by prepareCalculation(), which has to run again
 * after F_U_T changes.
 */
#include "materials/ThermalStorage.h"

#include "base/Exception.h"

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


// Builds the inverse by swapping the columns: the points (0, 0) and (20, 4000) of F_U_T become (0,
// 0) and (4000, 20) in F_T_U. The material is not used.
void ThermalStorage::prepareCalculation(const Material & /*mat*/) {
    const char * const loc = "[ThermalStorage::prepareCalculation]";
    ZBL::LinearSpline & uT = functions[F_U_T];
    ZBL::LinearSpline & Tu = functions[F_T_U];
    try {
        // Cleared before the test, so that an empty F_U_T leaves no inverse of an earlier table
        // behind.
        Tu.clear();
        if (uT.empty())
            return;
        // the same points with the axes exchanged; consecutive equal u values
        // are reduced to the first (with warnings)
        Tu.setValues(uT.y(), uT.x());
        std::string errmsg;
        if (!Tu.makeSpline(errmsg))
            throw ZBL::Exception("Error generating inverse thermal storage function T(u):\n" + errmsg, loc);
    }
    catch (ZBL::Exception & ex) {
        // No half-built inverse stays behind when the preparation fails.
        Tu.clear();
        throw ZBL::Exception(ex, "Error initializing moisture storage functionality for calculation.", loc);
    }
}

} // namespace MM
