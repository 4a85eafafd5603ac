/*
 * Reads, writes and range-checks one wall entry, using a keyword list to translate between
 * keywords and positions in para. Reading does not call checkParameters(), so the caller has to
 * run it before relying on the ranges. Errors in reading and checking end in an exception, whereas
 * write() only reports them.
 */
#include "model/MorWallData.h"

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

const char * const KW_PARA = "MorWallData::para_t";

const double PI = 3.141592653589793;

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
    // Nothing is cleared beforehand: an object that is read into again keeps the old values of
    // keys the text omits.
    readEntryLines(text, "Error reading wall definition data!", FUNC_ID,
                   [&](const std::string & keyword, const std::string & value) {
        if (keyword == "NAME") {
            name = value;
        }
        else if (KeywordList::KeywordExists(KW_PARA, keyword)) {
            // The list position indexes para directly, so the keyword list must follow the order
            // of para_t and hold no more than NUM_WP entries.
            setParameter(para[KeywordList::Enumeration(KW_PARA, keyword)], keyword, value, FUNC_ID);
        }
        else {
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}


void MorWallData::write(std::ostream & out, unsigned int indent) const {
    try {
        // The header text is entry 0 of the condition type list, so reordering that list would
        // change it.
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 0));
        const unsigned int ind = indent + 2;
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        writeParameterLines(out, ind, para, NUM_WP, KW_PARA);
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
        // The method names take the bound's view: the value must be an upper bound of the lower
        // limit and a lower bound of the upper one. An orientation of 180 Deg is 3.14 rad and lies
        // within 0 to 6.28; 400 Deg is 6.98 rad and fails the second check.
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
