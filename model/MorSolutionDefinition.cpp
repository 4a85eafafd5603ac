/*
 * Keeps a salt solution's name, species and concentrations and converts them to and from the entry
 * of the project file. read() dispatches each line by its keyword and fills the two lists from
 * blank-separated values, and write() produces the same keywords and separators again. Species and
 * concentrations belong together by position, so their order has to survive both ways. The XML
 * export carries just the name.
 */
#include "model/MorSolutionDefinition.h"

#include <locale>
#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/XmlForms.h"

#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

const char * const KW_CONCENTRATION = "MorSolutionDefinition::concentration_t";

} // namespace


MorSolutionDefinition::MorSolutionDefinition() {
    clear();
}


MorSolutionDefinition::~MorSolutionDefinition() {
}


// The constructor relies on this to give concentrationType a first value; the strings and lists
// would start empty anyway.
void MorSolutionDefinition::clear() {
    name.clear();
    concentrationType = MOLALITY;
    speciesNames.clear();
    speciesConcentrations.clear();
    percentage.clear();
}


void MorSolutionDefinition::read(const std::string & text) {
    const char * const FUNC_ID = "[MorSolutionDefinition::read]";
    readEntryLines(text, "Error reading salt solution definition data!", FUNC_ID,
                   [&](const std::string & keyword, const std::string & value) {
        if (keyword == "NAME") {
            name = value;
        }
        else if (keyword == "CONCENTRATION_TYPE") {
            // The assignment happens after the lookup, so a word that makes it throw leaves the
            // earlier type in place.
            concentrationType = static_cast<concentration_t>(
                readEnumerationOf(KW_CONCENTRATION, value, keyword, value, FUNC_ID));
        }
        else if (keyword == "SPECIES_NAMES") {
            std::istringstream words(value);
            std::string w;
            // Words are appended, not replaced: a second SPECIES_NAMES line, or a read into a
            // filled record, extends the list. Call clear() first to start afresh. The
            // concentrations below behave the same way.
            while (words >> w)
                speciesNames.push_back(w);
        }
        else if (keyword == "SPECIES_CONCENTRATIONS") {
            // numbers up to the end or the first text that is no number
            std::istringstream numbers(value);
            double v;
            while (ZBL::readNumber(numbers, v))
                speciesConcentrations.push_back(v);
        }
        else if (keyword == "PERCENTAGE") {
            percentage = value;
        }
        else {
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}


void MorSolutionDefinition::write(std::ostream & out, unsigned int indent) const {
    try {
        // The heading is looked up by position in the keyword list of condition types, so this
        // index must stay in step with that list.
        writeSubsectionHeader(out, indent, KeywordList::Keyword("MorConditions::conditionType_t", 6));
        const unsigned int ind = indent + 2;
        if (!name.empty())
            writeKeywordLine(out, ind, "NAME", name);
        writeKeywordLine(out, ind, "CONCENTRATION_TYPE", KeywordList::Keyword(KW_CONCENTRATION, concentrationType));
        if (!speciesNames.empty()) {
            writeKeywordField(out, ind, "SPECIES_NAMES");
            // A blank follows each name, the last one too; read() splits at white space and does
            // not notice it. For the same reason a name containing a blank would come back as two
            // species.
            for (const std::string & s : speciesNames)
                out << s << ' ';
            out << '\n';
        }
        if (!speciesConcentrations.empty()) {
            writeKeywordField(out, ind, "SPECIES_CONCENTRATIONS");
            for (double c : speciesConcentrations) {
                writeNumber(out, c);
                out << ' ';
            }
            out << '\n';
        }
        if (!percentage.empty())
            writeKeywordLine(out, ind, "PERCENTAGE", percentage);
        out << "\n";
    }
    catch (std::exception & ex) {
        // The error ends here, and the lines already written stay in the stream.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorSolutionDefinition::write]", -1);
    }
}


void MorSolutionDefinition::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("SolutionDefinition");
    e->SetAttribute("name", name);
    // From here on parent owns the element and deletes it.
    parent->LinkEndChild(e);
}

} // namespace MORVENA
