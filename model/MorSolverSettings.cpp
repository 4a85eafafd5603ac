/*
 * Splits the solver settings text into blocks, passes the integrator block to cvodeSettings, and
 * writes the settings back as text or as XML. Nothing is reset before reading, so keys missing
 * from the text keep their former values unless clear() runs first. The flag writeSolverOutputFile
 * is set in clear() alone and appears in neither output.
 */
#include "model/MorSolverSettings.h"

#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/XmlForms.h"

namespace MORVENA {

MorSolverSettings::MorSolverSettings() {
    clear();
}

void MorSolverSettings::clear() {
    cvodeSettings.clear();
    writeSolverOutputFile = false;
}

void MorSolverSettings::read(const std::string & data) {
    // Blocks: 0 integrator settings, 1 general solver options, 2 coefficient
    // averaging. Only block 0 is read; the others are left from older files.
    std::string blocks[3];
    int current = 0;
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        // A marker is found anywhere in its line, so brackets and indentation do not matter, and
        // the line itself is dropped. From "[CVODE_SOLVER_SETTINGS]", "MAX_DT = 30 min",
        // "[COEFFICIENT_AVERAGING]", "X = 1" only the MAX_DT line reaches block 0. A repeated
        // marker appends to its block.
        if (line.find("CVODE_SOLVER_SETTINGS") != std::string::npos)
            current = 0;
        else if (line.find("GENERAL_SOLVER_OPTIONS") != std::string::npos)
            current = 1;
        else if (line.find("COEFFICIENT_AVERAGING") != std::string::npos)
            current = 2;
        else
            blocks[current] += line + '\n';
    }
    cvodeSettings.read(blocks[0]);
}

void MorSolverSettings::write(std::ostream & out, unsigned int indent) const {
    out << '\n' << std::string(indent, ' ') << "[SOLVER_SETTINGS]\n\n";
    cvodeSettings.write(out, indent + 2);
    out << '\n';
    out.flush();
}

void MorSolverSettings::writeXML(TiXmlElement * parent) const {
    TiXmlElement * e = ZBL::appendXmlTextElement(parent, "SolverParameter", "", "", "");
    // Each time step is written as its IO unit together with get_IO_value(), so number and unit
    // must come from the same parameter.
    const ZBL::Parameter & maxDt = cvodeSettings.para[MorSolverCVODESettings::SP_MAX_DT];
    const ZBL::Parameter & minDt = cvodeSettings.para[MorSolverCVODESettings::SP_MIN_DT];
    const ZBL::Parameter & initialDt = cvodeSettings.para[MorSolverCVODESettings::SP_INITIAL_DT];
    ZBL::appendXmlParameter(e, "MaxTimeStep", maxDt.IO_unit.name(), maxDt.get_IO_value(), false);
    ZBL::appendXmlParameter(e, "MinTimeStep", minDt.IO_unit.name(), minDt.get_IO_value(), false);
    ZBL::appendXmlParameter(e, "InitialTimeStep", initialDt.IO_unit.name(), initialDt.get_IO_value(), false);
    // From here on the values are plain numbers without a unit of their own, hence "---" as the
    // unit text.
    ZBL::appendXmlParameter(e, "MaxOrder", "---", static_cast<unsigned int>(cvodeSettings.maxOrder), false);
    ZBL::appendXmlParameter(e, "RelTol", "---", cvodeSettings.relTol, false);
    ZBL::appendXmlParameter(e, "AbsTolEnergy", "---", cvodeSettings.absTolEnergy, false);
    ZBL::appendXmlParameter(e, "AbsTolMoisture", "---", cvodeSettings.absTolMoisture, false);
    ZBL::appendXmlParameter(e, "AbsTolAir", "---", cvodeSettings.absTolAir, false);
    ZBL::appendXmlParameter(e, "AbsTolPollutant", "---", cvodeSettings.absTolPollutant, false);
    ZBL::appendXmlParameter(e, "AbsTolSalt", "---", cvodeSettings.absTolSalt, false);
}

} // namespace MORVENA
