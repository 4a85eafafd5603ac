/*
 * Lets an external library produce a temperature and a humidity file and turns them into two
 * climate conditions and two indoor boundary conditions that refer to them. The project is touched
 * only after the library has been loaded and called and both files have been found; each earlier
 * failure is reported and ends the run with false. New entries go through appendListEntry together
 * with the undo manager.
 */
#include "gui/conditions/IndoorClimateGenerator.h"

#include <vector>

#include "base/DllHandler.h"
#include "base/Message.h"
#include "gui/conditions/ActionDisabler.h"
#include "gui/conditions/AerogenEntry.h"
#include "gui/commands/UndoConditionActions.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/SystemError.h"

namespace MORVENA {

const char * const IndoorClimateGenerator::FUNCTION_ID = "TMorConditionsForm::act_createIndoorClimateExecute";

namespace {

void report(const std::string & text) {
    ZBL::message(text, ZBL::MSG_ERROR, IndoorClimateGenerator::FUNCTION_ID, 0);
}

/*! A climate condition of a data file. */
MorClimateCond fileCondition(const MorConditions & c, MorClimateCond::condition_t type, const ZBL::Path & file,
                             const char * shiftUnit) {
    // The condition gets the file's name without extension, made unique among the climate
    // conditions present at this moment. The shift is zero, and its unit has to suit the quantity:
    // K for temperature, % for humidity.
    MorClimateCond cc;
    cc.name = c.uniqueClimateCondName(file.filename().withoutExtension().str());
    cc.type = type;
    cc.kind = MorClimateCond::DATLINEAR;
    cc.filename = file;
    cc.para[MorClimateCond::CP_SHIFTVALUE] = ZBL::Parameter("SHIFTVALUE", 0, shiftUnit);
    cc.useInterpolation = true;
    cc.extendData = true;
    cc.cyclicData = true;
    return cc;
}

/*! A boundary condition of kind EXCHANGE with its coefficient. */
MorBoundaryCond exchangeCondition(const MorConditions & c, const char * baseName, MorBoundaryCond::condition_t type,
                                  const ZBL::Parameter & coefficient) {
    // The climate references are left to the caller, since they differ between heat and vapour
    // transfer.
    MorBoundaryCond bc;
    bc.name = c.uniqueBoundaryCondName(baseName);
    bc.type = type;
    bc.kind = MorBoundaryCond::EXCHANGE;
    bc.para[MorBoundaryCond::EXCOEFF] = coefficient;
    return bc;
}

} // namespace

IndoorClimateGenerator::IndoorClimateGenerator(UndoListViewHooks & listHooks, UndoListManager * undo) :
    m_listHooks(listHooks),
    m_undo(undo)
{
}

std::string IndoorClimateGenerator::missingFilesText(const ZBL::Path & temperatureFile,
                                                     const ZBL::Path & humidityFile) {
    // An empty path counts as missing without asking the file system. Both files are judged before
    // any text is built, so one message can name both.
    const bool t = !temperatureFile.str().empty() && temperatureFile.exists();
    const bool h = !humidityFile.str().empty() && humidityFile.exists();
    if (t && h)
        return "";
    std::string text = "Error with created climate files.\n";
    if (!t)
        text += "Temperature file not found: '" + temperatureFile.str() + "'\n";
    if (!h)
        text += "Humidity file not found: '" + humidityFile.str() + "'\n";
    return text;
}

void IndoorClimateGenerator::createConditions(MorProject & project, const ZBL::Path & temperatureFile,
                                              const ZBL::Path & humidityFile) {
    MorConditions & c = project.conditions;
    const auto addClimate = [&](const MorClimateCond & cc) {
        appendListEntry<UndoListKind::CLIMATE_CONDITION>(project, m_listHooks, m_undo, cc);
    };
    const auto addBoundary = [&](const MorBoundaryCond & bc) {
        appendListEntry<UndoListKind::BOUNDARY_CONDITION>(project, m_listHooks, m_undo, bc);
    };

    const MorClimateCond t = fileCondition(c, MorClimateCond::TEMPER, temperatureFile, "K");
    // The temperature condition is appended before the next climate name is formed. If both files
    // had the same base name, the uniqueness check for the humidity condition would otherwise not
    // see the first one.
    addClimate(t);
    MorBoundaryCond heat = exchangeCondition(c, "HeatTransfer Indoor DIN 13788", MorBoundaryCond::HEATCOND,
                                             ZBL::Parameter("EXCOEFF", 8, "W/m2K"));
    // Boundary conditions refer to climate conditions by name, so the name must be the unique one
    // from fileCondition and not the bare file name.
    heat.climateCondNames[MorClimateCond::TEMPER] = t.name;
    addBoundary(heat);

    const MorClimateCond rh = fileCondition(c, MorClimateCond::RELHUM, humidityFile, "%");
    addClimate(rh);
    MorBoundaryCond vapour = exchangeCondition(c, "VaporTransfer Indoor DIN 13788", MorBoundaryCond::VAPDIFF,
                                               ZBL::Parameter("EXCOEFF", 3e-08, "s/m"));
    // Vapour transfer refers to both climates, the heat condition above to the temperature alone.
    vapour.climateCondNames[MorClimateCond::TEMPER] = t.name;
    vapour.climateCondNames[MorClimateCond::RELHUM] = rh.name;
    addBoundary(vapour);

    // Set once, after all four entries are in place.
    project.setModified(true);
}

bool IndoorClimateGenerator::run(MorProject & project, const ZBL::Path & installDir,
                                 const ZBL::Path & climateFolder, const std::function<void(bool)> & setEnabled) {
    // This object lives until run returns, so it spans the library call and every early exit.
    const ActionDisabler disabler(setEnabled);
    ZBL::Path file = installDir;
    file /= AEROGEN_LIBRARY;
    ZBL::DllHandler library(file.str());
    // One existing candidate is enough. The separate test gives a missing library its own plain
    // message, while a library that exists but fails to load is reported with the system's error
    // text.
    bool present = false;
    for (const std::string & f : library.candidateFiles())
        present = present || ZBL::Path(f).exists();
    if (!present) {
        report("Cannot load Aerogen.");
        return false;
    }
    if (!library.loadLibrary()) {
        report(PLATFORM::formatSystemError("Aerogen"));
        return false;
    }
    // The cast is unchecked: ShowAerogenFunction must match the signature of the exported function
    // exactly.
    const ShowAerogenFunction show = reinterpret_cast<ShowAerogenFunction>(library.symbol(AEROGEN_ENTRY));
    if (show == nullptr) {
        report(PLATFORM::formatSystemError("Aerogen"));
        return false;
    }
    // The buffers start zeroed, so if the library writes nothing the paths come out empty and
    // missingFilesText reports both files as not found.
    std::vector<char> temperature(AEROGEN_BUFFER_SIZE, 0), humidity(AEROGEN_BUFFER_SIZE, 0);
    // Kept in a variable so that the pointer from c_str() stays valid during the call.
    const std::string folder = climateFolder.absolutePath().str();
    show(folder.c_str(), temperature.data(), humidity.data());
    // a library that filled a buffer to its end still leaves a terminated text
    temperature.back() = 0;
    humidity.back() = 0;
    const ZBL::Path t(std::string(temperature.data())), h(std::string(humidity.data()));
    // Tested before createConditions, so a missing file leaves the project without half of the
    // conditions.
    const std::string missing = missingFilesText(t, h);
    if (!missing.empty()) {
        report(missing);
        return false;
    }
    createConditions(project, t, h);
    return true;
}

} // namespace MORVENA
