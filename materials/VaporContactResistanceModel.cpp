/*
 * Reads and writes the material section that holds two function tables and a set of weight and
 * scaling parameters. Both text readers hand each line to readLine(), which stores a parameter at
 * once or fetches two more lines for a table. The text writer leaves out parameters that still
 * have the values set by clear(), so reading its output into a cleared object restores them. The
 * binary form stores everything, tables before parameters.
 */
#include "materials/VaporContactResistanceModel.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"

#include "materials/KeywordList.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/SectionBinary.h"

namespace MM {

namespace {
const char * const READ_LOCATION = "[VaporContactResistanceModel::read]";
const char * const WRITE_LOCATION = "[VaporContactResistanceModel::write]";
const char * const PARAM_ENUM = "VaporContactResistanceModel::Param";
const char * const FUNCTIONS_ENUM = "VaporContactResistanceModel::Functions";
}


VaporContactResistanceModel::VaporContactResistanceModel() {
    clear();
}


// Handles one keyword line. nextLine fetches the following line from the same source and returns
// false when there is none, which lets a FUNCTION entry consume its data lines before the caller
// goes on. A malformed line or a missing value throws, while an unknown keyword only gives a
// warning.
template <typename NextLine>
void VaporContactResistanceModel::readLine(const std::string & line, NextLine nextLine) {
    std::string keyword, value;
    if (!ZBL::split_keyword_value(line, keyword, value))
        throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), READ_LOCATION);
    // Trimmed before the test, so that a value of blanks alone counts as missing.
    ZBL::trim(value, " \t\r");
    if (value.empty())
        throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), READ_LOCATION);

    if (KeywordList::KeywordExists(PARAM_ENUM, keyword)) {
        int index = KeywordList::Enumeration(PARAM_ENUM, keyword);
        params[index] = ZBL::string2val<double>(value);
        return;
    }
    if (keyword != "FUNCTION") {
        ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                     ZBL::MSG_WARNING, READ_LOCATION, 3);
        return;
    }
    // Both data lines are taken before the function name is checked. An unknown function is then
    // skipped as a whole, and its numbers are not mistaken for keyword lines.
    std::string xdata, ydata;
    if (!nextLine(xdata) || !nextLine(ydata))
        throw ZBL::Exception(ZBL::FormatString("Error reading data for function '%1'.").arg(value), READ_LOCATION);
    if (!KeywordList::KeywordExists(FUNCTIONS_ENUM, value)) {
        ZBL::message("Unknown function type '" + value + "'.", ZBL::MSG_WARNING, READ_LOCATION, 3);
        return;
    }
    int index = KeywordList::Enumeration(FUNCTIONS_ENUM, value);
    try {
        functions[index].read(xdata, ydata);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading data for function '%1'.").arg(value),
                             READ_LOCATION);
    }
}


// Nothing is cleared here: parameters and tables that the text does not name keep their present
// values, and a repeated parameter keeps the last value.
void VaporContactResistanceModel::read(const std::string & data) {
    try {
        forEachLine(data, blankLine, [this](const std::string & line, auto nextLine) { readLine(line, nextLine); });
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading vapor transport resistance section!", READ_LOCATION);
    }
}


void VaporContactResistanceModel::read(const std::vector<std::string> & data) {
    try {
        forEachLine(data, blankLine, [this](const std::string & line, auto nextLine) { readLine(line, nextLine); });
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading material vapor transport resistance section!", READ_LOCATION);
    }
}


void VaporContactResistanceModel::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[VaporContactResistanceModel::readBinary]");
    // Read into a local array, so that a short stream leaves the parameters unchanged. The tables
    // are already replaced by then.
    double p[NUM_P];
    in.read(reinterpret_cast<char *>(p), sizeof(p));
    if (!in)
        throw ZBL::Exception("Error reading parameters from binary stream.",
                             "[VaporContactResistanceModel::readBinary]");
    for (int i = 0; i < NUM_P; ++i)
        params[i] = p[i];
}


// With writeEmpty set, the parameters are written even at their default values.
void VaporContactResistanceModel::write(std::ostream & out, unsigned int indent, int /*direction*/,
                                        bool writeEmpty) const {
    try {
        const std::string ind(indent + 2, ' ');
        // numbers in the stream's precision, with full stops whatever the
        // stream's locale, and not-a-number as "1.#QNAN" as the reader takes it
        auto writeParam = [&](int p) {
            writeKeywordPrefix(out, ind, 24, KeywordList::Keyword(PARAM_ENUM, p));
            ZBL::writeNumber(out, params[p]);
            out << '\n';
        };
        out << '\n' << std::string(indent, ' ') << '[' << KeywordList::Keyword("Material::Sections", 16) << "]\n";
        writeFunctionBlock(out, ind, 24, functions[F_SD_PLUS_RH], KeywordList::Keyword(FUNCTIONS_ENUM, F_SD_PLUS_RH));
        // Compared with 1, the value that clear() sets; the scaling values below are compared with
        // 0 for the same reason.
        if (params[P_WEIGHT_FACTOR_POS] != 1 || writeEmpty)
            writeParam(P_WEIGHT_FACTOR_POS);
        // The three values are written together or not at all: with A 0, B 2 and C 0 all three
        // lines appear.
        if (params[P_SCALING_A_POS] != 0 || params[P_SCALING_B_POS] != 0 || params[P_SCALING_C_POS] != 0
            || writeEmpty)
        {
            writeParam(P_SCALING_A_POS);
            writeParam(P_SCALING_B_POS);
            writeParam(P_SCALING_C_POS);
        }
        writeFunctionBlock(out, ind, 24, functions[F_SD_MINUS_RH],
                           KeywordList::Keyword(FUNCTIONS_ENUM, F_SD_MINUS_RH));
        if (params[P_WEIGHT_FACTOR_NEG] != 1 || writeEmpty)
            writeParam(P_WEIGHT_FACTOR_NEG);
        if (params[P_SCALING_A_NEG] != 0 || params[P_SCALING_B_NEG] != 0 || params[P_SCALING_C_NEG] != 0
            || writeEmpty)
        {
            writeParam(P_SCALING_A_NEG);
            writeParam(P_SCALING_B_NEG);
            writeParam(P_SCALING_C_NEG);
        }
        out << '\n';
    }
    catch (std::exception & ex) {
        // Errors do not leave as the caught exception; the caller has to look at the state of the
        // stream.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, WRITE_LOCATION, -1);
        out.setstate(std::ios_base::failbit);
    }
}


void VaporContactResistanceModel::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    // Written as raw memory in index order, so a change to the order or number of the parameters
    // changes the binary format.
    out.write(reinterpret_cast<const char *>(params), sizeof(params));
}


void VaporContactResistanceModel::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    for (int i = 0; i < NUM_P; ++i)
        params[i] = 0;
    // Has to follow the loop, which sets every parameter to 0, the weight factors included.
    params[P_WEIGHT_FACTOR_POS] = 1;
    params[P_WEIGHT_FACTOR_NEG] = 1;
}

} // namespace MM
