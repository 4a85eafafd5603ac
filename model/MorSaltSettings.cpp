/*
 * Converts the salt settings between member values and the keyword lines of a "SALT_SETTINGS"
 * block. Reading and writing share the same six keywords, so one added to only one side would not
 * survive a save and reload. Reading changes just the members whose keywords occur, so the
 * defaults set on construction stand for absent lines.
 */
#include "model/MorSaltSettings.h"

#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"

namespace MORVENA {

MorSaltSettings::MorSaltSettings() {
    clear();
}

void MorSaltSettings::clear() {
    saltDatabase.clear();
    speciesDefinition.clear();
    useExtraSaltOutput = false;
    // Stays true when a block has no USE_DENSITY line.
    useDensity = true;
    flowResistanceFactor = 0;
    usePitzerDensitySingleSalt = true;
    useOversaturation = false;
    extraParameter.clear();
}

// Does not call clear() first: on a reused object, settings without a line keep their earlier
// values. Switches are true only for "yes" in any letter case; "USE_DENSITY = on" therefore gives
// false.
void MorSaltSettings::read(const std::string & data) {
    const char * const FUNC_ID = "[MorSaltSettings::read]";
    readKeywordLines(data, "Error reading salt specific solver data!", FUNC_ID,
                     [&](const std::string & keyword, const std::string & value) {
        if (keyword == "SALT_DATABASE")
            saltDatabase = ZBL::Path(value);
        else if (keyword == "SALT_SPECIES_IDS")
            speciesDefinition = value;
        else if (keyword == "USE_EXTRA_SALT_OUTPUT")
            useExtraSaltOutput = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "USE_OVERSATURATION")
            useOversaturation = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "USE_DENSITY")
            useDensity = ZBL::string_nocase_equal(value, "yes");
        else if (keyword == "FLOW_RESISTANCE_FACTOR") {
            // the leading number counts, text behind it is ignored
            flowResistanceFactor = readKeywordNumber<double>(keyword, value, FUNC_ID);
        }
        else {
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}

void MorSaltSettings::write(std::ostream & out, unsigned int indent) const {
    out << '\n';
    writeSubsectionHeader(out, indent, "SALT_SETTINGS");
    const unsigned int keyIndent = indent + 2;
    // The database and species lines are left out when unset, and reading into a cleared object
    // then restores the unset state.
    if (saltDatabase.isValid())
        writeKeywordLine(out, keyIndent, "SALT_DATABASE", saltDatabase.str());
    if (!speciesDefinition.empty())
        writeKeywordLine(out, keyIndent, "SALT_SPECIES_IDS", speciesDefinition);
    writeKeywordLine(out, keyIndent, "USE_EXTRA_SALT_OUTPUT", yesNo(useExtraSaltOutput));
    writeKeywordLine(out, keyIndent, "USE_OVERSATURATION", yesNo(useOversaturation));
    writeKeywordLine(out, keyIndent, "USE_DENSITY", yesNo(useDensity));
    writeKeywordLine(out, keyIndent, "FLOW_RESISTANCE_FACTOR", flowResistanceFactor);
    out << '\n';
    // Flushing makes a failed write of buffered text show in the stream state here.
    out.flush();
}

} // namespace MORVENA
