/*
 * Decides texts and settings for the small dialogs without touching a widget. The functions keep
 * no state of their own between calls: the notice functions read and write the flags of the
 * configuration passed in, and the unit function changes the output formats of the project passed
 * in. Notice indices out of range are absorbed here, so callers need no check of their own.
 */
#include "gui/common/SmallDialogRules.h"

#include <exception>

#include "base/FileReader.h"
#include "base/Unit.h"
#include "gui/common/MainCommandStates.h"
#include "gui/common/MorConfig.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"

namespace MORVENA {

namespace {

// A missing or unreadable file adds nothing, not even the blank separator, because that line is
// pushed only after the read has succeeded.
void appendFile(const ZBL::Path & file, bool blankFirst, std::vector<std::string> & lines) {
    if (!file.isFile())
        return;
    std::vector<std::string> read;
    if (ZBL::FileReader::readAll(file, read, std::vector<std::string>()) < 0)
        return;
    if (blankFirst)
        lines.push_back(std::string());
    for (const std::string & line : read) {
        try {
            lines.push_back(PLATFORM::ansiToUtf8(line));
        }
        catch (const std::exception &) {
            // A line that cannot be converted to UTF-8 is kept with its raw bytes instead of being
            // lost.
            lines.push_back(line);
        }
    }
}

} // namespace

std::vector<std::string> SmallDialogRules::newVersionLines(const ZBL::Path & installDir) {
    std::vector<std::string> lines;
    const std::string greeting = std::string("Thanks for installing/upgrading ") + MainCommandStates::PROGRAM_TITLE
                                 + ", version " + MorConfig::VERSION;
    lines.push_back(greeting);
    lines.push_back(std::string(greeting.size(), '-'));
    lines.push_back(std::string());
    appendFile(installDir / "upgrade_info.txt", false, lines);
    appendFile(installDir / (std::string("new_features_") + MorConfig::VERSION + ".txt"), true, lines);
    return lines;
}

const char * SmallDialogRules::splashPicture(int random) {
    // The numbers 1, 51 and 101 give the rare picture, 0 and 50 do not. A negative number never
    // does, since its remainder is zero or negative.
    return random % 50 == 1 ? "KEVRA_SPLASHPICTURE" : "MORVENA_SPLASHPICTURE";
}

std::string SmallDialogRules::splashVersionText() {
    return std::string("Version ") + MorConfig::VERSION;
}

const std::vector<std::string> & SmallDialogRules::timeUnits() {
    static const std::vector<std::string> units = { "s", "min", "h", "d", "a" };
    return units;
}

bool SmallDialogRules::applyTimeUnit(MorProject * project, const std::string & unitName) {
    if (project == nullptr)
        return false;
    ZBL::Unit unit;
    try {
        // The unit is built before the first format is touched, so a bad name cannot leave the
        // formats half changed.
        unit = ZBL::Unit(unitName);
    }
    catch (const std::exception &) {
        return false;
    }
    for (MorOutputFormat & format : project->outputs.formats)
        format.timeUnit = unit;
    return true;
}

const char * SmallDialogRules::noticeText(int index) {
    static const char * const TEXTS[3] = {
        "You are going to remove a climate condition that is already assigned to a boundary condition, so this "
        "assignment will be removed.",
        "When you setup a new construction the current discretisation and all assignments will be removed.",
        "You are removing an output interval while some output formats are still defined for this interval. They "
        "will be assigned to the first interval available. Please remember to check your output formats!"
    };
    return index >= 0 && index < 3 ? TEXTS[index] : "";
}

bool SmallDialogRules::noticeShown(const MorConfig & config, int index) {
    return index >= 0 && index < 3 && config.infoWindowFlags[index];
}

void SmallDialogRules::noticeClosed(MorConfig & config, int index, bool hideChecked) {
    // The flag means "still show", hence the negation: a checked box stores false.
    if (index >= 0 && index < 3)
        config.infoWindowFlags[index] = !hideChecked;
}

bool SmallDialogRules::updateCheckBoxState(int automaticUpdateChecks, bool current) {
    if (automaticUpdateChecks == 0 || automaticUpdateChecks == 1)
        return true;
    if (automaticUpdateChecks == 2)
        return false;
    return current;
}

int SmallDialogRules::automaticUpdateChecksAfter(bool checked) {
    // The 0 that updateCheckBoxState() shows as checked is not written back: a box left checked
    // stores 1.
    return checked ? 1 : 2;
}

} // namespace MORVENA
