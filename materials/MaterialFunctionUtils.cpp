/*
 * Shared helpers for writing material function sections, rescaling and comparing tables, and
 * range-testing base parameters. The two writers put text on the caller's stream and hand the same
 * stream back, so calls can be chained. The two parameter tests look up the keyword by index and
 * pass the parameter to one local test, which reports through the message system and returns a
 * bool, leaving the reaction to the caller.
 */
#include "materials/MaterialFunctionUtils.h"

#include <iomanip>
#include <ostream>
#include <vector>

#include "base/FormatString.h"
#include "base/LinearSpline.h"
#include "base/Message.h"

#include "materials/KeywordList.h"
#include "materials/Material.h"

namespace MM {

// An empty line counts as blank too, because the search then finds nothing. Including the carriage
// return lets a line left over from CRLF text pass as blank.
bool blankLine(const std::string & line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}


std::ostream & writeKeywordPrefix(std::ostream & out, const std::string & indent,
                                  unsigned int fieldWidth, const std::string & keyword) {
    out << indent << keyword;
    // The sizes are unsigned, so without this test a keyword longer than the field would wrap to a
    // huge blank count. With a width of 20, a 6-character keyword gets 14 blanks and a
    // 25-character one gets none.
    if (keyword.size() < fieldWidth)
        out << std::string(fieldWidth - keyword.size(), ' ');
    return out << " = ";
}


std::ostream & writeFunctionBlock(std::ostream & out, const std::string & indent,
                                  unsigned int fieldWidth, const ZBL::LinearSpline & table,
                                  const std::string & functionId) {
    if (table.empty())
        return out;
    const std::string prefix = "FUNCTION = ";
    out << indent << prefix;
    // The prefix already contains the equals sign and is 11 characters long, so the padding
    // follows the sign here, unlike in writeKeywordPrefix. A width of 20 adds 9 blanks.
    if (prefix.size() < fieldWidth)
        out << std::string(fieldWidth - prefix.size(), ' ');
    out << functionId << '\n';
    table.write(out, static_cast<unsigned int>(indent.size() + 4));
    return out;
}


// Both coordinates are changed in copies and set together in one call. With xFactor 0.5, yFactor 2
// and yShift 1, the point (4, 3) becomes (2, 7).
void transformTable(ZBL::LinearSpline & table, double xFactor, double yFactor, double yShift) {
    std::vector<double> x = table.x();
    std::vector<double> y = table.y();
    for (double & v : x)
        v *= xFactor;
    for (double & v : y)
        v = v * yFactor + yShift;
    table.setValues(x, y);
}


// The comparison is exact, without tolerance: a rounding difference in one value, or a NaN in
// either table, gives false.
bool samePoints(const ZBL::LinearSpline & a, const ZBL::LinearSpline & b) {
    return a.x() == b.x() && a.y() == b.y();
}


namespace {

// The tests stop at the first failure, so one call gives at most one warning. A missing parameter
// is recognised by its empty name, not its value, so 0 is an ordinary value. Both limits are
// inclusive.
bool checkPara(const ZBL::Parameter & para, const char * keyword, const std::string & purpose,
               const char * functionId, double minimum, double maximum) {
    if (para.name.empty()) {
        ZBL::message(ZBL::FormatString("Parameter %1 missing for %2.").arg(keyword).arg(purpose),
                     ZBL::MSG_WARNING, functionId, 3);
        return false;
    }
    // a value that is not a number fails here, instead of passing both tests
    // and spreading through every function of the material
    if (!(para.value >= minimum)) {
        ZBL::message(ZBL::FormatString("Parameter %1 (=%2) should be >= %3.").arg(keyword).arg(para.value).arg(minimum),
                     ZBL::MSG_WARNING, functionId, 3);
        return false;
    }
    if (para.value > maximum) {
        ZBL::message(ZBL::FormatString("Parameter %1 (=%2) should be <= %3.").arg(keyword).arg(para.value).arg(maximum),
                     ZBL::MSG_WARNING, functionId, 3);
        return false;
    }
    return true;
}

} // namespace


bool checkParaStorage(const Material & mat, int index, const std::string & purpose,
                      const char * functionId, double minimum, double maximum) {
    // the keyword lookup throws for an index outside the array
    const char * keyword = KeywordList::Keyword("Material::ParaStorage", index);
    return checkPara(mat.m_paraStorage[index], keyword, purpose, functionId, minimum, maximum);
}


bool checkParaTransport(const Material & mat, int index, const std::string & purpose,
                        const char * functionId, double minimum, double maximum) {
    // The keyword is looked up before the array is indexed, in the same order as in
    // checkParaStorage.
    const char * keyword = KeywordList::Keyword("Material::ParaTransport", index);
    return checkPara(mat.m_paraTransport[index], keyword, purpose, functionId, minimum, maximum);
}


bool isCompleteForCalculation(const Material & mat) {
    return mat.usableForHygrothermal();
}

} // namespace MM
