/*
 * Splits the text of a conditions section into typed condition lists, writes them back as text and
 * builds an XML tree from them. Reading works in two passes: read() sorts the lines by list
 * header, then explodeList() cuts each list's text into one string per entry, and the entry
 * classes parse those strings. The two outputs cover different members: walls and default
 * conditions appear only in the text form, interfaces and schedules only in the XML form. Both
 * leave out empty lists. The small templates at the top carry the steps that are the same for
 * different entry types.
 */
#include "model/MorConditions.h"

#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/ReadRange.h"

namespace MORVENA {

namespace {

const char * const LIST_TYPE = "MorConditions::conditionList_t";
const char * const ENTRY_TYPE = "MorConditions::conditionType_t";
const char * const DEFAULT_TYPE = "MorConditions::defaultInitialCond_t";

/*! The default conditions after clear(). */
void setDefaults(ZBL::Parameter (&defaults)[MorConditions::NUM_DIC]) {
    // Both clear() and write() take the defaults from here. write() can leave out a section that
    // holds nothing but these values, and such a file carries no record of them, so changing a
    // value here changes what those files mean.
    defaults[MorConditions::DEFAULT_TEMPERATURE].set("DEFAULT_TEMPERATURE", "20 C");
    defaults[MorConditions::DEFAULT_RELHUM].set("DEFAULT_RELHUM", "80 %");
}

// The unit counts as well as the value: a temperature equal to the default but shown in another
// unit is a difference, so write() keeps it and the chosen unit is not lost. Exact comparison of
// the values works because an untouched default was set from the same text.
bool sameParameter(const ZBL::Parameter & a, const ZBL::Parameter & b) {
    return a.name == b.name && a.value == b.value && a.IO_unit == b.IO_unit;
}

/*! The line's keyword candidate: trimmed, without brackets and a trailing
    "=". \a line is cut at its first ";" in place. */
std::string prepareLine(std::string & line) {
    ZBL::strip_comment(line);
    std::string candidate = ZBL::trim_copy(line);
    ZBL::strip_brackets(candidate);
    return candidate;
}

// Requires a write(out, indent) member in T. The list header stands at 2 blanks and entry headers
// at 4, which puts the keys of a climate condition at 6.
template <typename T>
void writeList(std::ostream & out, int list, const std::vector<T> & entries) {
    if (entries.empty())
        return;
    out << "  [" << KeywordList::Keyword(LIST_TYPE, list) << "]\n\n";
    for (const T & e : entries)
        e.write(out, 4);
    out << "\n\n";
}

template <typename T>
void writeXMLList(TiXmlElement * conditions, int list, const std::vector<T> & entries) {
    if (entries.empty())
        return;
    ZBL::appendXmlComment(conditions, "");
    TiXmlElement * e = new TiXmlElement(MorConditions::conditionList2Q6String(list));
    // The tree owns the element from here on, so it is not leaked when an entry's writeXML()
    // throws, as a climate condition of undefined type does. The entries written up to then stay
    // in the tree.
    conditions->LinkEndChild(e);
    for (const T & entry : entries)
        entry.writeXML(e);
}

// Valid positions run from 0 to size - 1: with three entries 2 is accepted and 3 throws, and an
// empty list rejects every position. The reference points into the vector and becomes invalid when
// the vector reallocates.
template <typename T>
T & checkedAt(std::vector<T> & v, unsigned int pos, const char * funcId) {
    if (pos >= v.size())
        throw ZBL::Exception("Index out of range!", funcId);
    return v[pos];
}

// Returns the first free number, so gaps are filled: with "Wall_1" and "Wall_3" present, "Wall"
// gives "Wall_2". The suffix is added even when the bare name is free. The loop ends because n
// conditions can block at most n candidates. Nothing is reserved: a second call before the new
// condition is inserted returns the same name.
template <typename T>
std::string uniqueName(const std::vector<T> & conditions, const std::string & baseName) {
    for (unsigned int n = 1; ; ++n) {
        const std::string candidate = baseName + "_" + std::to_string(n);
        bool taken = false;
        for (const T & c : conditions)
            if (c.name == candidate) {
                taken = true;
                break;
            }
        if (!taken)
            return candidate;
    }
}

} // namespace


void MorConditions::clear() {
    walls.clear();
    climateConditions.clear();
    boundaryConditions.clear();
    initialConditions.clear();
    fieldConditions.clear();
    contactConditions.clear();
    solutionDefinitions.clear();
    setDefaults(defaultConditions);
}


void MorConditions::read(const std::string & data) {
    const char * const FUNC_ID = "[MorConditions::read]";
    try {
        // split the section into the texts of its sub-lists
        std::vector<std::string> texts(NUM_CL);
        // NUM_CL stands for "no list header seen yet". Blank and comment-only lines are skipped
        // before this is tested, so they may precede the first header; other text there is an
        // error.
        int current = NUM_CL;
        std::istringstream in(data);
        std::string line;
        while (std::getline(in, line)) {
            const std::string candidate = prepareLine(line);
            if (candidate.empty())
                continue;
            if (KeywordList::KeywordExists(LIST_TYPE, candidate)) {
                current = KeywordList::Enumeration(LIST_TYPE, candidate);
                continue;
            }
            if (current == NUM_CL)
                throw ZBL::Exception(ZBL::FormatString("Expected keyword indicating a new condition list, got '%1'!")
                                         .arg(line), FUNC_ID);
            // The line itself is kept, not the candidate, which has lost brackets and a trailing
            // "=" that later steps may need. Appending means that a list header occurring twice
            // continues the same list.
            texts[current] += line + "\n";
        }

        std::vector<std::vector<std::string> > entries(NUM_CT);
        // One index selects both the list's text and its entry keyword, so the first NUM_CT values
        // of the list and entry enumerations must keep the same order.
        for (int i = 0; i < NUM_CT; ++i)
            explodeList(i, texts[i], entries[i]);

        // All lists are split before the first entry is parsed, so a misplaced line throws before
        // any member changes. A failure from here on does not undo the lists already read.
        read_range(entries[WALLS].begin(), entries[WALLS].end(), walls);
        read_range(entries[CLIMATE_CONDITIONS].begin(), entries[CLIMATE_CONDITIONS].end(), climateConditions);
        read_range(entries[BOUNDARY_CONDITIONS].begin(), entries[BOUNDARY_CONDITIONS].end(), boundaryConditions);
        read_range(entries[INITIAL_CONDITIONS].begin(), entries[INITIAL_CONDITIONS].end(), initialConditions);
        read_range(entries[FIELD_CONDITIONS].begin(), entries[FIELD_CONDITIONS].end(), fieldConditions);
        read_range(entries[CONTACT_CONDITIONS].begin(), entries[CONTACT_CONDITIONS].end(), contactConditions);
        read_range(entries[SOLUTION_DEFINITIONS].begin(), entries[SOLUTION_DEFINITIONS].end(), solutionDefinitions);

        // the default conditions
        std::istringstream defaults(texts[DEFAULT_CONDITIONS]);
        while (std::getline(defaults, line)) {
            if (ZBL::trim_copy(line).empty())
                continue;
            std::string keyword, value;
            if (!ZBL::split_keyword_value(line, keyword, value))
                throw ZBL::Exception(ZBL::FormatString("Expected keyword, got '%1'!").arg(line), FUNC_ID);
            // An unknown keyword only leads to a warning call, while a known keyword with an
            // unusable value ends the reading.
            if (KeywordList::KeywordExists(DEFAULT_TYPE, keyword)) {
                ZBL::Parameter & p = defaultConditions[KeywordList::Enumeration(DEFAULT_TYPE, keyword)];
                if (!trySetParameter(p, keyword, value))
                    throw invalidValueError(value, keyword, FUNC_ID);
            }
            else {
                warnUnknownKeyword(keyword, FUNC_ID);
            }
        }
    }
    catch (std::exception & ex) {
        // entry readers that report their causes themselves throw with an empty text
        if (*ex.what() != '\0')
            ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        ZBL::message("Error reading conditions!", ZBL::MSG_ERROR, FUNC_ID, -1);
        throw std::runtime_error("");
    }
}


// Each entry keyword starts a new string and is itself dropped, since entry readers expect text
// without the header. "[CLIMATE_COND]", "TYPE = TEMPER", "[CLIMATE_COND]" gives two entries, "TYPE
// = TEMPER\n" and an empty one. Only text before the first entry keyword is rejected here; a
// foreign header further down is passed on as a line of the current entry.
void MorConditions::explodeList(int list, const std::string & text, std::vector<std::string> & entries) {
    const std::string keyword = KeywordList::Keyword(ENTRY_TYPE, list);
    entries.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string candidate = prepareLine(line);
        if (candidate.empty())
            continue;
        if (candidate == keyword) {
            entries.push_back(std::string());
            continue;
        }
        if (entries.empty())
            throw ZBL::Exception(ZBL::FormatString("Expected condition '%1' but got '%2'!").arg(keyword).arg(line),
                                 "[MorConditions::explodeList]");
        entries.back() += line + "\n";
    }
}


void MorConditions::write(std::ostream & out) const {
    ZBL::Parameter cleared[NUM_DIC];
    setDefaults(cleared);
    const bool defaultsCleared = sameParameter(defaultConditions[DEFAULT_TEMPERATURE], cleared[DEFAULT_TEMPERATURE])
                              && sameParameter(defaultConditions[DEFAULT_RELHUM], cleared[DEFAULT_RELHUM]);
    // Defaults that differ from those of clear() are enough to have the section written, even with
    // all lists empty.
    if (walls.empty() && climateConditions.empty() && boundaryConditions.empty() && initialConditions.empty()
        && fieldConditions.empty() && contactConditions.empty() && solutionDefinitions.empty() && defaultsCleared)
    {
        return;
    }

    writeSectionHeader(out, KeywordList::Keyword("MorProject::projectParts_t", 4));
    writeList(out, WALLS, walls);
    writeList(out, CLIMATE_CONDITIONS, climateConditions);
    writeList(out, BOUNDARY_CONDITIONS, boundaryConditions);
    writeList(out, INITIAL_CONDITIONS, initialConditions);
    writeList(out, FIELD_CONDITIONS, fieldConditions);
    writeList(out, CONTACT_CONDITIONS, contactConditions);
    writeList(out, SOLUTION_DEFINITIONS, solutionDefinitions);

    out << "\n  [" << KeywordList::Keyword(LIST_TYPE, DEFAULT_CONDITIONS) << "]\n\n";
    // An empty name marks a parameter that is not given.
    for (const ZBL::Parameter & p : defaultConditions)
        if (!p.name.empty())
            p.write(out, 4, KEYWORD_WIDTH);
    writeSectionEnd(out);
    out << '\n';
}


void MorConditions::writeXML(TiXmlElement * parent) const {
    // Walls and default conditions are not tested because they have no XML form here; on their own
    // they produce no element.
    if (interfaces.empty() && schedules.empty() && climateConditions.empty() && boundaryConditions.empty()
        && initialConditions.empty() && fieldConditions.empty() && contactConditions.empty()
        && solutionDefinitions.empty())
    {
        return;
    }
    ZBL::appendXmlComment(parent, "Conditions data, specifies how construction interacts with environment");
    TiXmlElement * conditions = new TiXmlElement("Conditions");
    parent->LinkEndChild(conditions);
    writeXMLList(conditions, NCL_INTERFACES, interfaces);
    writeXMLList(conditions, NCL_SCHEDULES, schedules);
    writeXMLList(conditions, NCL_CLIMATE_CONDITIONS, climateConditions);
    writeXMLList(conditions, NCL_BOUNDARY_CONDITIONS, boundaryConditions);
    writeXMLList(conditions, NCL_INITIAL_CONDITIONS, initialConditions);
    writeXMLList(conditions, NCL_FIELD_CONDITIONS, fieldConditions);
    writeXMLList(conditions, NCL_CONTACT_CONDITIONS, contactConditions);
    writeXMLList(conditions, NCL_SOLUTION_DEFINITIONS, solutionDefinitions);
    ZBL::appendXmlSeparator(parent);
}


// Takes the NCL_ values of the XML lists, not the list values used by read() and write(). A list
// added to writeXML() needs a case here, or writing throws as soon as that list has an entry.
std::string MorConditions::conditionList2Q6String(int list) {
    switch (list) {
        case NCL_CLIMATE_CONDITIONS:    return "ClimateConditions";
        case NCL_BOUNDARY_CONDITIONS:   return "BoundaryConditions";
        case NCL_INITIAL_CONDITIONS:    return "InitialConditions";
        case NCL_FIELD_CONDITIONS:      return "FieldConditions";
        case NCL_CONTACT_CONDITIONS:    return "ContactConditions";
        case NCL_SOLUTION_DEFINITIONS:  return "SolutionDefinitions";
        case NCL_SCHEDULES:             return "Schedules";
        case NCL_INTERFACES:            return "Interfaces";
        default:
            throw ZBL::Exception("Implement condition list!!!", "[MorConditions::conditionList2Q6String]");
    }
}


MorBoundaryCond & MorConditions::BC(unsigned int pos) {
    return checkedAt(boundaryConditions, pos, "[MorConditions::BC]");
}

const MorBoundaryCond & MorConditions::BC(unsigned int pos) const {
    // Casting const away is valid only because the other overload does nothing but look up the
    // element. It must not start to modify the object; the same holds for IC, FC and KC.
    return const_cast<MorConditions *>(this)->BC(pos);
}

MorInitialCond & MorConditions::IC(unsigned int pos) {
    return checkedAt(initialConditions, pos, "[MorConditions::IC]");
}

const MorInitialCond & MorConditions::IC(unsigned int pos) const {
    return const_cast<MorConditions *>(this)->IC(pos);
}

MorFieldCond & MorConditions::FC(unsigned int pos) {
    return checkedAt(fieldConditions, pos, "[MorConditions::FC]");
}

const MorFieldCond & MorConditions::FC(unsigned int pos) const {
    return const_cast<MorConditions *>(this)->FC(pos);
}

MorContactCond & MorConditions::KC(unsigned int pos) {
    return checkedAt(contactConditions, pos, "[MorConditions::KC]");
}

const MorContactCond & MorConditions::KC(unsigned int pos) const {
    return const_cast<MorConditions *>(this)->KC(pos);
}


std::string MorConditions::uniqueBoundaryCondName(const std::string & baseName) const {
    return uniqueName(boundaryConditions, baseName);
}


// Compares names across all climate quantities, which is stricter than needed, as a condition is
// identified by type and name together.
std::string MorConditions::uniqueClimateCondName(const std::string & baseName) const {
    return uniqueName(climateConditions, baseName);
}

} // namespace MORVENA
