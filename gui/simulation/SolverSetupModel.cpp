#include "gui/simulation/SolverSetupModel.h"

#include "base/Unit.h"
#include "base/UnitList.h"
#include "model/KeywordList.h"
#include "model/MorInit.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

namespace {

const char * const SOLVER_PARA = "MorSolverCVODESettings::solver_para_t";

void showStep(const ZBL::Parameter & p, std::string & text, std::string & unit) {
    if (p.name.empty() || p.IO_unit.id() == 0) {
        text.clear();
        unit = "s";
        return;
    }
    text = PLATFORM::generalFormat(p.get_IO_value());
    unit = p.IO_unit.name();
}

/*! The number of a field in seconds; false after the number-entry message. */
bool seconds(const std::string & text, const std::string & unit, double & value) {
    if (!PLATFORM::readDouble(text, value))
        return false;
    try {
        ZBL::UnitList::instance().convert(ZBL::Unit(unit).id(), ZBL::Unit("s").id(), value);
    }
    catch (...) {
    }
    return true;
}

bool positive(const std::string & text, PLATFORM::MessageBoxes & boxes) {
    double v = 0;
    if (!PLATFORM::readDouble(text, v))
        return false;
    if (v <= 0) {
        boxes.messageDlg("Please enter a positive value!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    return true;
}

double number(const std::string & text, double fallback) {
    double v = fallback;
    PLATFORM::strToDouble(text, v);
    return v;
}

} // namespace

SolverSetupFields SolverSetupModel::fields(const MorInit & init) {
    const MorSolverCVODESettings & c = init.solverSettings.cvodeSettings;
    SolverSetupFields f;
    showStep(c.para[MorSolverCVODESettings::SP_INITIAL_DT], f.initialDt, f.initialDtUnit);
    showStep(c.para[MorSolverCVODESettings::SP_MAX_DT], f.maxDt, f.maxDtUnit);
    showStep(c.para[MorSolverCVODESettings::SP_MIN_DT], f.minDt, f.minDtUnit);
    f.relTol = PLATFORM::generalFormat(c.relTol);
    f.absTolMoisture = PLATFORM::generalFormat(c.absTolMoisture);
    f.absTolSalt = PLATFORM::generalFormat(c.absTolSalt);
    f.absTolPollutant = PLATFORM::generalFormat(c.absTolPollutant);
    f.maxOrder = c.maxOrder >= 1 && c.maxOrder <= 5 ? c.maxOrder : 5;
    f.maxSteps = c.maxSteps > 10 && c.maxSteps < 5000000 ? c.maxSteps : 10000;
    f.useMonitors = c.useMonitorsFile;
    f.oneStepMonitors = c.useOneStepMonitors;
    f.preventOverfilling = c.preventOverfilling;
    f.strictRangeChecking = c.useStrictRangeChecking;
    f.autoRecover = c.useAutoRecover;
    f.writeSolverOutput = init.solverSettings.writeSolverOutputFile;
    return f;
}

SolverSetupModel::field_t SolverSetupModel::check(const SolverSetupFields & f, PLATFORM::MessageBoxes & boxes) {
    double initial = 0, max = 0, min = 0;
    if (!seconds(f.initialDt, f.initialDtUnit, initial))
        return INITIAL_DT;
    if (!seconds(f.maxDt, f.maxDtUnit, max))
        return MAX_DT;
    if (!seconds(f.minDt, f.minDtUnit, min))
        return MIN_DT;
    if (max < min) {
        boxes.messageDlg("Maximum time step must not be smaller then minimum time step!", PLATFORM::MsgDlgType::Error,
                         PLATFORM::mbOK);
        return MAX_DT;
    }
    if (initial < min || initial > max) {
        boxes.messageDlg("Initial time step must not be smaller then the minimum time step or\n the bigger then the "
                         "maximum time step!",
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return INITIAL_DT;
    }
    if (min < 1e-12
        && boxes.messageDlg("Are you sure you want to set the time step limit so low? This may cause the solver to "
                            "\"freeze\".",
                            PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo)
               != PLATFORM::mrYes)
        return MIN_DT;
    if (!positive(f.relTol, boxes))
        return REL_TOL;
    if (!positive(f.absTolMoisture, boxes))
        return ABS_TOL_MOISTURE;
    if (f.saltVisible && !positive(f.absTolSalt, boxes))
        return ABS_TOL_SALT;
    if (!positive(f.absTolPollutant, boxes))
        return ABS_TOL_POLLUTANT;
    return NONE;
}

void SolverSetupModel::store(const SolverSetupFields & f, MorInit & init) {
    MorSolverCVODESettings & c = init.solverSettings.cvodeSettings;
    const std::string * texts[3][2] = { { &f.initialDt, &f.initialDtUnit }, { &f.maxDt, &f.maxDtUnit },
                                        { &f.minDt, &f.minDtUnit } };
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        if (PLATFORM::strToDouble(*texts[i][0], v))
            c.para[i].set(KeywordList::Keyword(SOLVER_PARA, i), v, *texts[i][1]);
    }
    c.relTol = number(f.relTol, c.relTol);
    c.absTolMoisture = number(f.absTolMoisture, c.absTolMoisture);
    if (f.saltVisible)
        c.absTolSalt = number(f.absTolSalt, c.absTolSalt);
    c.absTolPollutant = number(f.absTolPollutant, c.absTolPollutant);
    c.maxOrder = f.maxOrder;
    c.maxSteps = f.maxSteps;
    c.useMonitorsFile = f.useMonitors;
    c.useOneStepMonitors = f.oneStepMonitors;
    c.preventOverfilling = f.preventOverfilling;
    c.useStrictRangeChecking = f.strictRangeChecking;
    c.useAutoRecover = f.autoRecover;
    init.solverSettings.writeSolverOutputFile = f.writeSolverOutput;
}

} // namespace MORVENA
