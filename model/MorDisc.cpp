#include "model/MorDisc.h"

#include <memory>
#include <numeric>
#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

const char * const GEOMETRY_TYPE = "MorDisc::geometry_t";

double sum(const std::vector<double> & v) {
    return std::accumulate(v.begin(), v.end(), 0.0);
}

/*! Whether a step vector belongs into the XML form: two or more values, or
    one value that is not exactly one metre. */
bool differsFromOneMetre(const ZBL::UnitVector & v) {
    if (v.size() >= 2)
        return true;
    if (v.empty())
        return false;
    return MorDisc::valuesInBaseUnit(v)[0] != 1.0;
}

} // namespace


MorDisc::MorDisc() {
    clear();
}


void MorDisc::clear() {
    geometry = NUM_G;
    xSteps.clear();
    ySteps.clear();
    zSteps.clear();
    thetaZ = 0;
    pieSliceAngle = 360;
    totalWidth = 0;
    totalHeight = 0;
}


std::vector<double> MorDisc::valuesInBaseUnit(const ZBL::UnitVector & v) {
    ZBL::UnitVector base(v);
    base.convert(ZBL::Unit(v.unit.baseUnitId()));
    return base.values;
}


void MorDisc::read(const std::string & data) {
    const char * const FUNC_ID = "[MorDisc::read]";
    std::istringstream in(data);
    std::string line;
    try {
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (ZBL::trim_copy(line).empty())
                continue;
            std::string keyword, value;
            splitKeywordLine(line, keyword, value, FUNC_ID);

            if (keyword == "GEOMETRY") {
                geometry = static_cast<geometry_t>(readEnumeration(GEOMETRY_TYPE, value, "Error reading geometry type!",
                                                                   FUNC_ID));
            }
            else if (keyword == "X_STEPS" || keyword == "Y_STEPS" || keyword == "Z_STEPS") {
                ZBL::UnitVector & v = keyword[0] == 'X' ? xSteps : (keyword[0] == 'Y' ? ySteps : zSteps);
                try {
                    v.read(value, true);
                    if (&v == &xSteps)
                        totalWidth = sum(xStepsInMetres());
                    else if (&v == &ySteps)
                        totalHeight = sum(yStepsInMetres());
                }
                catch (std::exception & ex) {
                    ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
                    throw invalidValueError(value, keyword, FUNC_ID);
                }
            }
            else if (keyword == "THETA_Z" || keyword == "PIE_SLICE_ANGLE") {
                const double number = readKeywordNumber<double>(keyword, value, FUNC_ID);
                (keyword == "THETA_Z" ? thetaZ : pieSliceAngle) = number;
            }
            else {
                warnUnknownKeyword(keyword, FUNC_ID);
            }
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading discretization data!", FUNC_ID);
    }
}


void MorDisc::write(std::ostream & out) const {
    const char * const FUNC_ID = "[MorDisc::write]";
    if (geometry == NUM_G)
        return;

    // A step vector without values would be written as a bare unit name,
    // which the reader rejects: the saved project could not be opened again.
    const struct { const char * keyword; const ZBL::UnitVector * v; } steps[] = {
        { "X_STEPS", &xSteps }, { "Y_STEPS", &ySteps }, { "Z_STEPS", &zSteps }
    };
    for (const auto & s : steps) {
        if (s.v->empty())
            throw ZBL::Exception(ZBL::FormatString("Cannot write discretization data: %1 holds no values!")
                                 .arg(s.keyword), FUNC_ID);
    }

    // Compose the section first so that an error leaves the stream untouched.
    std::ostringstream text;
    text.flags(out.flags());
    text.precision(out.precision());
    try {
        writeSectionHeader(text, KeywordList::Keyword("MorProject::projectParts_t", 5));
        writeKeywordLine(text, 2, "GEOMETRY", KeywordList::Keyword(GEOMETRY_TYPE, geometry));
        for (const auto & s : steps)
            writeKeywordLine(text, 2, s.keyword, s.v->toString(true));
        writeKeywordLine(text, 2, "THETA_Z", thetaZ);
        writeKeywordLine(text, 2, "PIE_SLICE_ANGLE", pieSliceAngle);
        writeSectionEnd(text);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error writing discretization data!", FUNC_ID);
    }
    out << text.str();
}


void MorDisc::writeXML(TiXmlNode * parent) const {
    ZBL::appendXmlComment(parent, "Discretization data (grid and sketches)");
    TiXmlElement * disc = ZBL::appendXmlTextElement(parent, "Discretization", "", "", "");

    if (!xSteps.empty())
        ZBL::appendXmlUnitVector(disc, "XSteps", xSteps.unit.name(), xSteps.values, true);
    if (differsFromOneMetre(ySteps))
        ZBL::appendXmlUnitVector(disc, "YSteps", ySteps.unit.name(), ySteps.values, true);
    if (differsFromOneMetre(zSteps))
        ZBL::appendXmlUnitVector(disc, "ZSteps", zSteps.unit.name(), zSteps.values, true);
    if (thetaZ != 0)
        ZBL::appendXmlParameter(disc, "ThetaZ", "", thetaZ, false);

    ZBL::appendXmlSeparator(parent);
}

} // namespace MORVENA
