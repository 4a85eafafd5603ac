/*
 * Holds the settings of the CVODE time integrator and moves them to and from their sub-section of
 * the project file. clear() sets the defaults and is also what the constructor runs, so read()
 * changes just the values whose keywords occur. The three time steps are parameters with a unit,
 * kept in the array para and found through a keyword list; the other settings are plain numbers
 * and switches matched by literal keywords. write() puts out the parameters first and then the
 * rest.
 */
#include "model/MorSolverCVODESettings.h"

#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

const char * const PARA_TYPE = "MorSolverCVODESettings::solver_para_t";

} // namespace

MorSolverCVODESettings::MorSolverCVODESettings() {
    clear();
}

void MorSolverCVODESettings::clear() {
    try {
        // Each parameter gets its own keyword as name, the same word by which read() finds its
        // place in para.
        para[SP_INITIAL_DT].set(KeywordList::Keyword(PARA_TYPE, SP_INITIAL_DT), 0.01, "s");
        para[SP_MAX_DT].set(KeywordList::Keyword(PARA_TYPE, SP_MAX_DT), 30, "min");
        para[SP_MIN_DT].set(KeywordList::Keyword(PARA_TYPE, SP_MIN_DT), 1e-9, "s");
    }
    catch (std::exception &) {
        // If one default cannot be set, all the parameters are emptied, including those that
        // succeeded. write() then leaves them out, because it tests for an empty name.
        for (ZBL::Parameter & p : para)
            p.clear();
    }
    // CVODE weighs the error of a value y with relTol * |y| + absTol, so the absolute part
    // dominates below absTol / relTol. That is 1e5 for energy (1 / 1e-5) but 0.1 for moisture
    // (1e-6 / 1e-5), which is why each balance quantity has its own absolute tolerance.
    relTol = 1e-5;
    absTolEnergy = 1;
    absTolMoisture = 1e-6;
    absTolAir = 1e-6;
    absTolSalt = 1e-10;
    absTolPollutant = 1e-12;
    useAutoRecover = true;
    // 5 is the highest order that CVODE's BDF method supports.
    maxOrder = 5;
    maxSteps = 1000000;
    useMonitorsFile = false;
    useOneStepMonitors = false;
    preventOverfilling = true;
    useStrictRangeChecking = false;
}

void MorSolverCVODESettings::read(const std::string & data) {
    const char * const FUNC_ID = "[MorSolverCVODESettings::read]";
    readKeywordLines(data, "Error reading CVODE solver settings!", FUNC_ID,
                     [&](const std::string & keyword, const std::string & value) {
        // The number behind the keyword is used directly as index into para, so the keyword list
        // and the order of the SP_ constants must agree. A new time step needs an entry in both
        // and a default in clear().
        if (KeywordList::KeywordExists(PARA_TYPE, keyword)) {
            int idx = KeywordList::Enumeration(PARA_TYPE, keyword);
            setParameter(para[idx], keyword, value, FUNC_ID, UnknownUnit::OwnError);
        }
        else if (keyword == "REL_TOL")
            relTol = readKeywordNumber<double>(keyword, value, FUNC_ID);
        else if (keyword == "ABS_TOL_ENERGY")
            absTolEnergy = readKeywordNumber<double>(keyword, value, FUNC_ID);
        else if (keyword == "ABS_TOL_MOISTURE")
            absTolMoisture = readKeywordNumber<double>(keyword, value, FUNC_ID);
        else if (keyword == "ABS_TOL_AIR")
            absTolAir = readKeywordNumber<double>(keyword, value, FUNC_ID);
        else if (keyword == "ABS_TOL_SALT")
            absTolSalt = readKeywordNumber<double>(keyword, value, FUNC_ID);
        else if (keyword == "ABS_TOL_POLLUTANT")
            absTolPollutant = readKeywordNumber<double>(keyword, value, FUNC_ID);
        else if (keyword == "MAX_ORDER")
            maxOrder = readKeywordNumber<int>(keyword, value, FUNC_ID);
        else if (keyword == "MAX_STEPS")
            maxSteps = readKeywordNumber<int>(keyword, value, FUNC_ID);
        else if (keyword == "USE_AUTO_RECOVER")
            useAutoRecover = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "USE_MONITORS_FILE")
            useMonitorsFile = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "USE_ONE_STEP_MONITORS")
            useOneStepMonitors = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "PREVENT_OVERFILLING")
            preventOverfilling = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "USE_STRICT_RANGE_CHECKING")
            useStrictRangeChecking = ZBL::string_nocase_equal(value, "yes");
        else {
            // An unknown keyword does not end the read; the lines after it are still evaluated.
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}

// Nothing is caught here, so an exception from the stream or a parameter reaches the caller, with
// part of the section possibly written.
void MorSolverCVODESettings::write(std::ostream & out, unsigned int indent) const {
    writeSubsectionHeader(out, indent, "CVODE_SOLVER_SETTINGS");
    const unsigned int keyIndent = indent + 2;
    for (const ZBL::Parameter & p : para) {
        // Skips parameters that clear() had to empty; without a name there would be no keyword to
        // write.
        if (!p.name.empty())
            p.write(out, keyIndent, KEYWORD_WIDTH);
    }
    writeKeywordLine(out, keyIndent, "REL_TOL", relTol);
    writeKeywordLine(out, keyIndent, "ABS_TOL_ENERGY", absTolEnergy);
    writeKeywordLine(out, keyIndent, "ABS_TOL_MOISTURE", absTolMoisture);
    writeKeywordLine(out, keyIndent, "ABS_TOL_AIR", absTolAir);
    writeKeywordLine(out, keyIndent, "ABS_TOL_SALT", absTolSalt);
    writeKeywordLine(out, keyIndent, "ABS_TOL_POLLUTANT", absTolPollutant);
    // The switches are written as words that read() compares with "yes" regardless of case. Any
    // other word, "true" or "1" included, reads as off.
    writeKeywordLine(out, keyIndent, "USE_AUTO_RECOVER", yesNo(useAutoRecover));
    writeKeywordLine(out, keyIndent, "MAX_ORDER", maxOrder);
    writeKeywordLine(out, keyIndent, "MAX_STEPS", maxSteps);
    writeKeywordLine(out, keyIndent, "USE_MONITORS_FILE", yesNo(useMonitorsFile));
    writeKeywordLine(out, keyIndent, "USE_ONE_STEP_MONITORS", yesNo(useOneStepMonitors));
    writeKeywordLine(out, keyIndent, "PREVENT_OVERFILLING", yesNo(preventOverfilling));
    writeKeywordLine(out, keyIndent, "USE_STRICT_RANGE_CHECKING", yesNo(useStrictRangeChecking));
    out << '\n';
    // Flushing passes the buffered text on before the return, so a failed write already shows in
    // the stream's state here.
    out.flush();
}

} // namespace MORVENA
