/*
 * Fills a foil record from the lines of a foil file. Each line is split into keyword and value,
 * and the keyword lists decide where the value goes: a text or id, a number by way of param(), or
 * a table from the two lines after FUNCTION. Members that the lines do not name keep what they
 * had, as nothing is reset first.
 */
#include "materials/Foils.h"

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"

#include "materials/KeywordList.h"
#include "materials/MaterialFunctionUtils.h"

namespace MM {

namespace {

const char * const LOC = "[Foils::read]";

} // namespace


double & Foils::param(int index) {
    // The order is that of the Foils::Param keyword list: SCALING_A_POS has value 3 and so reaches
    // scalingAPos. The index must lie in 0 to 8; it is not checked here.
    double * const params[] = {
        &sdValue, &weightFactorPos, &weightFactorNeg,
        &scalingAPos, &scalingBPos, &scalingCPos, &scalingANeg, &scalingBNeg, &scalingCNeg
    };
    return *params[index];
}


void Foils::read(const std::vector<std::string> & lines) {
    try {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (blankLine(lines[i]))
                continue;
            std::string keyword, value;
            if (!ZBL::split_keyword_value(lines[i], keyword, value))
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(lines[i]), LOC);
            // Removes the '\r' of Windows line ends too, so a value made only of such characters
            // counts as missing.
            ZBL::trim(value, " \t\r");
            if (value.empty())
                throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), LOC);

            if (KeywordList::KeywordExists("Foils::Ident", keyword)) {
                switch (KeywordList::Enumeration("Foils::Ident", keyword)) {
                    case 0: name.setEncodedString(value); break;
                    case 1: idPlus = ZBL::string2val<int>(value); break;
                    case 2: idMinus = ZBL::string2val<int>(value); break;
                    default: comment.setEncodedString(value); break;
                }
            }
            else if (KeywordList::KeywordExists("Foils::Param", keyword)) {
                param(KeywordList::Enumeration("Foils::Param", keyword)) = ZBL::string2val<double>(value);
            }
            else if (keyword == "FUNCTION") {
                // Two more lines must follow: with 5 lines, FUNCTION at index 3 is refused since 3
                // + 2 = 5.
                if (i + 2 >= lines.size())
                    throw ZBL::Exception(ZBL::FormatString("Error reading data for function '%1'.").arg(value), LOC);
                const std::string & xdata = lines[i + 1];
                const std::string & ydata = lines[i + 2];
                // Done before the name is checked, so that an unknown function skips its data
                // lines too instead of having them taken for keyword lines.
                i += 2;
                if (!KeywordList::KeywordExists("Foils::Functions", value)) {
                    ZBL::message("Unknown function type '" + value + "'.", ZBL::MSG_WARNING, LOC, 3);
                    continue;
                }
                try {
                    functions[KeywordList::Enumeration("Foils::Functions", value)].read(xdata, ydata);
                }
                catch (ZBL::Exception & ex) {
                    throw ZBL::Exception(ex, ZBL::FormatString("Error reading data for function '%1'.").arg(value),
                                         LOC);
                }
            }
            // any other keyword of a foil file is ignored
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading material identification section!", LOC);
    }
}

} // namespace MM
