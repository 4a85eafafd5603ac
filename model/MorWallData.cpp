#include "model/MorWallData.h"

#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"

#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

const char * const KW_PARA = "MorWallData::para_t";

const double PI = 3.141592653589793;

/*! Splits an entry line into keyword and value. Returns false for a blank
    line; throws for a line without "=" and for an empty value. */
bool splitEntryLine(const std::string & line, std::string & keyword, std::string & value,
                    const char * functionId)
{
    const std::string trimmed = ZBL::trim_copy(line);
    if (trimmed.empty())
        return false;
    if (!ZBL::split_keyword_value(trimmed, keyword, value))
        throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(trimmed), functionId);
    if (value.empty())
        throw ZBL::Exception(ZBL::FormatString("Missing value for keyword '%1'!").arg(keyword), functionId);
    return true;
}

} // namespace


MorWallData::MorWallData() {
    clear();
}


void MorWallData::clear() {
    name.clear();
    for (ZBL::Parameter & p : para)
        p.clear();
    used = false;
}


void MorWallData::read(const std::string & text) {
    const char * const FUNC_ID = "[MorWallData::read]";
    try {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::string keyword, value;
            if (!splitEntryLine(line, keyword, value, FUNC_ID))
                continue;
            if (keyword == "NAME") {
                name = value;
            }
            else if (KeywordList::KeywordExists(KW_PARA, keyword)) {
                ZBL::Parameter p;
                bool ok = false;
                try {
                    ok = p.set(keyword, value);
                }
                catch (std::exception &) {
                    ok = false;     // unknown unit name
                }
                if (!ok)
                    throw ZBL::Exception(ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                                         .arg(value).arg(keyword), FUNC_ID);
                para[KeywordList::Enumeration(KW_PARA, keyword)] = p;
            }
            else {
                ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_WARNING, FUNC_ID, 3);
            }
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading wall definition data!", FUNC_ID);
    }
}


void MorWallData::write(std::ostream & out, unsigned int indent) const {
    try {
        out << std::string(indent, ' ') << "[" << KeywordList::Keyword("MorConditions::conditionType_t", 0) << "]\n";
        const unsigned int ind = indent + 2;
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        for (int i = 0; i < NUM_WP; ++i) {
            if (para[i].name.empty())
                continue;
            // written under its keyword, so that the reader finds it again
            ZBL::Parameter p = para[i];
            p.name = KeywordList::Keyword(KW_PARA, i);
            p.write(out, ind, KEYWORD_WIDTH, true);
        }
        out << "\n";
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorWallData::write]", -1);
    }
}


void MorWallData::checkParameters() const {
    const char * const FUNC_ID = "[MorWallData::checkParameters]";
    // each check: the parameter must lie in [lower, upper], both inclusive
    auto check = [this](para_t p, double lower, double upper, const char * unit) {
        const std::string keyword = KeywordList::Keyword(KW_PARA, p);
        para[p].checkIfValueIsUpperBound(ZBL::Parameter(keyword, lower, unit), true);
        para[p].checkIfValueIsLowerBound(ZBL::Parameter(keyword, upper, unit), true);
    };
    try {
        check(ORIENTATION, 0, 2 * PI, "Rad");
        check(INCLINATION, 0, PI / 2, "Rad");
        check(LATITUDE, -PI / 2, PI / 2, "Rad");
        if (!para[LONGITUDE].name.empty())
            check(LONGITUDE, -PI, PI, "Rad");
        if (!para[TIMEZONE].name.empty())
            check(TIMEZONE, -12, 12, "h");
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error in wall definition '" + name + "'", FUNC_ID);
    }
}

} // namespace MORVENA
