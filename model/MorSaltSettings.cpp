#include "model/MorSaltSettings.h"

#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/KeywordLine.h"

namespace MORVENA {

MorSaltSettings::MorSaltSettings() {
    clear();
}

void MorSaltSettings::clear() {
    saltDatabase.clear();
    speciesDefinition.clear();
    useExtraSaltOutput = false;
    useDensity = true;
    flowResistanceFactor = 0;
    usePitzerDensitySingleSalt = true;
    useOversaturation = false;
    extraParameter.clear();
}

void MorSaltSettings::read(const std::string & data) {
    const char * const FUNC_ID = "[MorSaltSettings::read]";
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        try {
            std::string keyword, value;
            if (!ZBL::split_keyword_value(line, keyword, value))
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), FUNC_ID);
            if (value.empty())
                throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), FUNC_ID);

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
                try {
                    flowResistanceFactor = ZBL::string2val<double>(value);
                }
                catch (ZBL::Exception &) {
                    throw ZBL::Exception(ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                                         .arg(value).arg(keyword), FUNC_ID);
                }
            }
            else {
                ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_WARNING, FUNC_ID, 3);
            }
        }
        catch (std::exception & ex) {
            ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
            throw ZBL::Exception("Error reading salt specific solver data!", FUNC_ID);
        }
    }
}

void MorSaltSettings::write(std::ostream & out, unsigned int indent) const {
    out << '\n' << std::string(indent, ' ') << "[SALT_SETTINGS]\n";
    const unsigned int keyIndent = indent + 2;
    if (saltDatabase.isValid())
        writeKeywordLine(out, keyIndent, "SALT_DATABASE", saltDatabase.str());
    if (!speciesDefinition.empty())
        writeKeywordLine(out, keyIndent, "SALT_SPECIES_IDS", speciesDefinition);
    writeKeywordLine(out, keyIndent, "USE_EXTRA_SALT_OUTPUT", yesNo(useExtraSaltOutput));
    writeKeywordLine(out, keyIndent, "USE_OVERSATURATION", yesNo(useOversaturation));
    writeKeywordLine(out, keyIndent, "USE_DENSITY", yesNo(useDensity));
    writeKeywordLine(out, keyIndent, "FLOW_RESISTANCE_FACTOR", flowResistanceFactor);
    out << '\n';
    out.flush();
}

} // namespace MORVENA
