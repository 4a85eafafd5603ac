#include "model/MorInitialCond.h"

#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"

#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

const char * const KW_CONDITION = "MorInitialCond::condition_t";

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


void MorInitialCond::read(const std::string & text) {
    const char * const FUNC_ID = "[MorInitialCond::read]";
    try {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            std::string keyword, val;
            if (!splitEntryLine(line, keyword, val, FUNC_ID))
                continue;
            if (keyword == "TYPE") {
                try {
                    type = static_cast<condition_t>(KeywordList::Enumeration(KW_CONDITION, val));
                }
                catch (ZBL::Exception & ex) {
                    ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
                    throw ZBL::Exception("Error reading condition type!", FUNC_ID);
                }
            }
            else if (keyword == "NAME") {
                name = val;
            }
            else if (keyword == "REFERENCED_NAME") {
                referencedName = val;
            }
            else if (keyword == "VALUE") {
                ZBL::Parameter p;
                bool ok = false;
                try {
                    ok = p.set("VALUE", val);
                }
                catch (std::exception &) {
                    ok = false;     // unknown unit name
                }
                if (!ok)
                    throw ZBL::Exception(ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                                         .arg(val).arg(keyword), FUNC_ID);
                value = p;
            }
            else {
                ZBL::message(ZBL::FormatString("Invalid or deprecated keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_WARNING, FUNC_ID, 3);
            }
        }
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading initial condition data!", FUNC_ID);
    }
}


void MorInitialCond::write(std::ostream & out, unsigned int indent) const {
    try {
        out << std::string(indent, ' ') << "[" << KeywordList::Keyword("MorConditions::conditionType_t", 3) << "]\n";
        const unsigned int ind = indent + 2;
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        writeKeywordLine(out, ind, "TYPE", KeywordList::Keyword(KW_CONDITION, type));
        if (!value.name.empty()) {
            ZBL::Parameter p = value;
            p.name = "VALUE";     // the reader knows it only under this keyword
            p.write(out, ind, KEYWORD_WIDTH, true);
        }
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
    parent->LinkEndChild(e);
    e->SetAttribute("name", name);
    if (type >= 0 && type < NUM_IC)
        e->SetAttribute("type", Q6_TYPES[type]);
    if (!referencedName.empty())
        ZBL::appendXmlTextElement(e, "ReferencedName", "", "", referencedName);
    ZBL::appendXmlParameter(e, value.name, value.IO_unit.name(), value.get_IO_value(), false);
}

} // namespace MORVENA
