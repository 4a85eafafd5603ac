/*
 * Moves one assignment record between the keyword block of the project file, the version-6 XML
 * element and a short display text. read() takes the block line by line and changes the fields
 * that its keywords name, while write() lets appendText() build the block in a string and hands it
 * to the stream in one piece. Both use the same keyword lists, so what one writes the other
 * understands. writeXML() and rangeText() take their words from the two static name functions,
 * which throw for a value that has no version-6 name.
 */
#include "model/MorSelection.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>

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

const char * const ASSIGNMENT_TYPE = "MorSelection::assignment_t";
const char * const LOCATION_TYPE = "MorSelection::location_t";

/*! Reads exactly four integers separated by white space from the start of
    \a text into \a r, as a stream extraction of each would (classic
    locale: white space skipped, an optional sign, the digits as far as they
    go, a number outside the range of int fails); text after the fourth
    number is ignored. */
bool readRange(std::string_view text, ZBL::rectangle<int> & r) {
    const char * p = text.data();
    const char * const end = p + text.size();
    int v[4];
    // The numbers are collected in v first, so a failure leaves r as it was. "0 3 12 3" gives 0,
    // 3, 12 and 3; "1.5 2 3 4" fails at the second number, because the first one stops before the
    // dot.
    for (int & x : v) {
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r'))
            ++p;
        // from_chars takes a minus sign but no plus sign
        if (p != end && *p == '+') {
            ++p;
            // Once the plus is skipped, from_chars would accept the minus of "+-5", so a digit has
            // to follow directly.
            if (p == end || *p < '0' || *p > '9')
                return false;
        }
        const std::from_chars_result res = std::from_chars(p, end, x);
        if (res.ec != std::errc())
            return false;
        p = res.ptr;
    }
    r.set(v[0], v[1], v[2], v[3]);
    return true;
}

/*! Appends "left top right bottom" of \a r in decimal to \a text, as
    rectangle::write writes it to a stream with default flags. */
void appendRange(std::string & text, const ZBL::rectangle<int> & r) {
    // Four 32-bit numbers of at most 11 characters, such as -2147483648, and three blanks need 47
    // characters. The buffer therefore cannot overflow, and the error code of to_chars needs no
    // check.
    char buf[64];
    char * p = buf;
    const int v[4] = { r.left, r.top, r.right, r.bottom };
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            *p++ = ' ';
        p = std::to_chars(p, buf + sizeof(buf), v[i]).ptr;
    }
    text.append(buf, p);
}

} // namespace


// A record left in this state cannot be exported: writeXML() throws for NUM_A.
MorSelection::MorSelection() :
    type(NUM_A),
    range(-1, -1, -1, -1),
    referenceId(0)
{
}


MorSelection::MorSelection(assignment_t t) :
    type(t),
    range(0, 0, 0, 0),
    referenceId(0)
{
}


void MorSelection::read(const std::string & data) {
    const char * const FUNC_ID = "[MorSelection::read]";
    // The id is not part of the block, so one from earlier use would not belong to the name read
    // here. The other fields are not reset: a keyword that does not occur leaves its field as it
    // was.
    referenceId = 0;
    std::size_t pos = 0;
    std::string_view keyword, value;
    try {
        while (nextKeywordLine(data, pos, keyword, value, FUNC_ID)) {
            if (keyword == "TYPE") {
                type = readEnumeration(ASSIGNMENT_TYPE, std::string(value), "Error reading assignment type!", FUNC_ID);
            }
            else if (keyword == "RANGE") {
                if (!readRange(value, range))
                    throw ZBL::Exception(ZBL::FormatString("Error reading selection range from string '%1'!")
                                             .arg(std::string(value)), FUNC_ID);
            }
            else if (keyword == "NAME") {
                name.assign(value);
            }
            else if (keyword == "CONDITION_TYPE") {
                conditionType.assign(value);
            }
            else if (keyword == "LOCATION") {
                // Each word turns on one more flag, so "LEFT TOP" sets two bits. No flag is turned
                // off here, and those set before the call stay set.
                readEnumerationWords(LOCATION_TYPE, std::string(keyword), std::string(value), FUNC_ID,
                                     [this](int l) { location.set(static_cast<std::size_t>(l)); });
            }
            else {
                warnUnknownKeyword(std::string(keyword), FUNC_ID);
            }
        }
    }
    catch (std::exception & ex) {
        // The cause has to be sent now, because the exception thrown next carries just a general
        // text.
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        throw ZBL::Exception("Error reading selection/assignment definition!", FUNC_ID);
    }
}


void MorSelection::write(std::ostream & out, unsigned int indent) const {
    std::string text;
    appendText(text, indent);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}


void MorSelection::appendText(std::string & text, unsigned int indent) const {
    try {
        appendSubsectionHeader(text, indent, "SELECTION");
        appendKeywordLine(text, indent + 2, "TYPE", KeywordList::Keyword(ASSIGNMENT_TYPE, type));
        // This starts the line without a value; appendRange() and the line break after it complete
        // it.
        appendKeywordField(text, indent + 2, "RANGE");
        appendRange(text, range);
        text += '\n';
        // an empty value could not be read back: such lines are left out
        if (!name.empty())
            appendKeywordLine(text, indent + 2, "NAME", name);
        appendFlagsLine(text, indent + 2, "LOCATION", LOCATION_TYPE, location);
        if ((type == BOUNDARYCOND || type == INITIALCOND || type == FIELDCOND) && !conditionType.empty())
            appendKeywordLine(text, indent + 2, "CONDITION_TYPE", conditionType);
        text += '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorSelection::write]", -1);
    }
}


void MorSelection::writeXML(TiXmlElement * parent) const {
    if (type == BOUNDARYCOND)
        return;
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * e = new TiXmlElement("Assignment");
    // Linking hands e over to parent, so nothing is deleted here. It comes before the name
    // lookups: if one of them throws, the element is not leaked but stays in parent half filled.
    parent->LinkEndChild(e);
    e->SetAttribute("type", assignment2Q6String(type));
    for (int i = 0; i < NUM_L; ++i)
        if (location.test(static_cast<std::size_t>(i)))
            e->SetAttribute("location", location2Q6String(i));

    ZBL::appendXmlTextElement(e, "Reference", "", "", name);

    // rows are written smaller first, compared as unsigned numbers, but
    // printed signed: the mirroring of the export can make them negative
    int r1 = range.top;
    int r2 = range.bottom;
    // Rows -1 and 3 show the effect: -1 compares as 4294967295, the two are swapped, and the text
    // gets 3 as its first row and -1 as its second. A signed comparison would leave -1 in front.
    if (static_cast<unsigned int>(r1) > static_cast<unsigned int>(r2))
        std::swap(r1, r2);
    std::ostringstream r;
    // The classic locale keeps digit grouping out, so that 1000 is not written as 1,000.
    r.imbue(std::locale::classic());
    r << static_cast<unsigned int>(range.left) << ' ' << r1 << ' ' << static_cast<unsigned int>(range.right) << ' '
      << r2;
    ZBL::appendXmlTextElement(e, "Range", "", "", r.str());
}


bool MorSelection::operator==(const MorSelection & other) const {
    // The strings come last and are compared just when kind, locations and range already agree.
    return type == other.type
        && location == other.location
        && range.left == other.range.left
        && range.top == other.range.top
        && range.right == other.range.right
        && range.bottom == other.range.bottom
        && name == other.name
        && conditionType == other.conditionType;
}


void MorSelection::setReference(int id, const std::string & refName) {
    referenceId = id;
    // refName is ignored for the id -1. The name set here is also what write() stores as NAME and
    // writeXML() exports as Reference, so "VOID" reaches both outputs.
    if (id == -1)
        name = "VOID";
    else
        name = refName;
}


std::string MorSelection::rangeText() const {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << range.left << ',' << range.top << " - " << range.right << ',' << range.bottom;
    // With ELEMENT set, side flags are not shown even if some are on. Range 0 3 12 3 with LEFT and
    // TOP gives "0,3 - 12,3 : Left : Top"; without a location the text ends after the range.
    if (!location.test(ELEMENT)) {
        for (int i = LEFT; i < NUM_L; ++i)
            if (location.test(static_cast<std::size_t>(i)))
                s << " : " << location2Q6String(i);
    }
    return s.str();
}


std::string MorSelection::assignment2Q6String(int t) {
    switch (t) {
        case MATERIAL:      return "Material";
        // writeXML() returns before it would ask for this name, so the empty text does not end up
        // in a "type" attribute.
        case BOUNDARYCOND:  return "";
        case INITIALCOND:   return "InitialCondition";
        case FIELDCOND:     return "FieldCondition";
        case CONTACTCOND:   return "ContactCondition";
        case FIELDOUTPUT:   return "Output";
        // Both output kinds share one name, so the exported text alone does not tell them apart.
        case FLUXOUTPUT:    return "Output";
        case INTERFACE:     return "Interface";
        default:            throw std::runtime_error("Implement selection assignment type!!!");
    }
}


std::string MorSelection::location2Q6String(int loc) {
    switch (loc) {
        case ELEMENT:   return "Element";
        case LEFT:      return "Left";
        case RIGHT:     return "Right";
        case TOP:       return "Top";
        case BOTTOM:    return "Bottom";
        default:        throw std::runtime_error("Implement selection location type!!!");
    }
}

} // namespace MORVENA
