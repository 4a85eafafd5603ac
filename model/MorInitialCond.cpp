/*
 * Moves one initial condition between its fields, its text entry and its version-6 XML element.
 * read() fills the fields keyword by keyword and write() puts them out under the same keywords,
 * with one shared keyword list translating the type in both directions. The link to a solution
 * definition and the used flag are only reset here, by clear(), which the constructor also runs.
 */
#include "model/MorInitialCond.h"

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

const char * const KW_CONDITION = "MorInitialCond::condition_t";

/*! The version-6 "type" attribute of each quantity. */
const char * const Q6_TYPES[MorInitialCond::NUM_IC] = {
    "Temperature", "MoistureContent", "MoistureMass", "RelativeHumidity", "CapillaryPressure",
    "GasPressure", "VOCMass", "SolutionMass", "SolutionContent", "SaltMass"
};

} // namespace


MorInitialCond::MorInitialCond() {
    clear();
}


void MorInitialCond::clear() {
    type = NUM_IC;
    name.clear();
    referencedName.clear();
    value.clear();
    solution = nullptr;
    used = false;
}


// Does not call clear() first, so a field whose keyword is absent from the text keeps the value it
// had before.
void MorInitialCond::read(const std::string & text) {
    const char * const FUNC_ID = "[MorInitialCond::read]";
    readEntryLines(text, "Error reading initial condition data!", FUNC_ID,
                   [&](const std::string & keyword, const std::string & val) {
        if (keyword == "TYPE") {
            type = static_cast<condition_t>(readEnumeration(KW_CONDITION, val, "Error reading condition type!",
                                                            FUNC_ID));
        }
        else if (keyword == "NAME") {
            name = val;
        }
        else if (keyword == "REFERENCED_NAME") {
            referencedName = val;
        }
        else if (keyword == "VALUE") {
            setParameter(value, keyword, val, FUNC_ID);
        }
        else {
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}


void MorInitialCond::write(std::ostream & out, unsigned int indent) const {
    try {
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 3));
        const unsigned int ind = indent + 2;
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(KW_CONDITION, type));
        if (!value.name.empty())
            writeParameterLine(out, ind, value, "VALUE");     // the reader knows it only under this keyword
        if (!referencedName.empty())
            writeKeywordLine(out, ind, "REFERENCED_NAME", referencedName);
        out << "\n";
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorInitialCond::write]", -1);
    }
}


void MorInitialCond::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("InitialCondition");
    // The parent takes ownership of the linked element, so it is not deleted here and the pointer
    // stays usable for the calls below.
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    // NUM_IC is 10 while Q6_TYPES has the indices 0 to 9, so an undefined type must not be used as
    // an index. RELHUM, for example, is 3 and gives "RelativeHumidity". Without a valid type the
    // attribute is left out.
    if (type >= 0 && type < NUM_IC)
        e->SetAttribute("type", Q6_TYPES[type]);
    if (!referencedName.empty())
        ZBL::appendXmlTextElement(e, "ReferencedName", "", "", referencedName);
    ZBL::appendXmlParameter(e, value.name, value.IO_unit.name(), value.get_IO_value(), false);
}

} // namespace MORVENA
