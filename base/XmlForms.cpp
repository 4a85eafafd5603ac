/*
 * Builds TinyXML nodes for numbers with units, flags, plain text and comments and hangs them under
 * a parent that the caller supplies. The value functions share one path: appendValueElement()
 * makes and links the element, the unit goes in as an attribute, and setText() adds the formatted
 * number as a text child. LinkEndChild() hands each node to the tree, so no function here deletes
 * one, and a returned pointer is good only while the tree keeps that node.
 */
#include "base/XmlForms.h"

#include <cmath>
#include <locale>
#include <sstream>

#include <tinyxml.h>

namespace ZBL {

namespace {

/*! Creates the element for a value and appends it to parent. */
TiXmlElement * appendValueElement(TiXmlNode * parent, const std::string & name, const char * elementName,
                                  bool nameAsElement)
{
    // With the name "Width" and the flag true, the element itself is called Width and gets no name
    // attribute, so the name must then be legal as an XML element name. With the flag false, Width
    // moves into the attribute.
    TiXmlElement * e = new TiXmlElement(nameAsElement ? name : std::string(elementName));
    if (!nameAsElement)
        e->SetAttribute("name", name);
    parent->LinkEndChild(e);
    return e;
}

void setText(TiXmlElement * e, const std::string & text) {
    e->LinkEndChild(new TiXmlText(text));
}

/*! Writes a number independent of the process locale; a not-a-number is
    written "1.#QNAN". */
void writeDouble(std::ostream & os, double value) {
    // Tested first because the text a stream gives for a not-a-number differs between C libraries;
    // UnitVector::read() accepts this fixed word.
    if (std::isnan(value))
        os << "1.#QNAN";
    else
        os << value;
}

} // namespace


void appendXmlParameter(TiXmlNode * parent, const std::string & name, const std::string & unit,
                        double value, bool nameAsElement)
{
    TiXmlElement * e = appendValueElement(parent, name, "ZBL:Parameter", nameAsElement);
    e->SetAttribute("unit", unit);
    std::ostringstream os;
    // A new stream takes the global locale, which could write 0.5 as "0,5"; the classic locale has
    // to be set before the number goes in.
    os.imbue(std::locale::classic());
    // Significant digits, not decimals: 1234.56789012 is written "1234.56789".
    os.precision(10);
    writeDouble(os, value);
    setText(e, os.str());
}


// An argument of another integer type, such as std::size_t, must be cast by the caller: its
// conversions to double, int and unsigned int rank equally, so the call would be ambiguous.
void appendXmlParameter(TiXmlNode * parent, const std::string & name, const std::string & unit,
                        int value, bool nameAsElement)
{
    TiXmlElement * e = appendValueElement(parent, name, "ZBL:Parameter", nameAsElement);
    if (!unit.empty())
        e->SetAttribute("unit", unit);
    setText(e, std::to_string(value));
}


void appendXmlParameter(TiXmlNode * parent, const std::string & name, const std::string & unit,
                        unsigned int value, bool nameAsElement)
{
    TiXmlElement * e = appendValueElement(parent, name, "ZBL:Parameter", nameAsElement);
    if (!unit.empty())
        e->SetAttribute("unit", unit);
    setText(e, std::to_string(value));
}


void appendXmlUnitVector(TiXmlNode * parent, const std::string & name, const std::string & unit,
                         const std::vector<double> & values, bool nameAsElement)
{
    TiXmlElement * e = appendValueElement(parent, name, "ZBL:UnitVector", nameAsElement);
    e->SetAttribute("unit", unit);
    std::ostringstream os;
    os.imbue(std::locale::classic());
    // The precision stays at the stream's default, so 1234567 becomes "1.23457e+06". The values
    // 0.5 and 2 give "0.5 2 "; an empty vector still gets a text node, with empty text.
    for (double v : values) {
        writeDouble(os, v);
        os << ' ';
    }
    setText(e, os.str());
}


void appendXmlLinearSpline(TiXmlNode * parent, const std::string & name, const std::string & interpolation,
                           const std::string & xUnit, const std::vector<double> & x,
                           const std::string & yUnit, const std::vector<double> & y)
{
    TiXmlElement * e = new TiXmlElement("ZBL:LinearSpline");
    e->SetAttribute("name", name);
    if (!interpolation.empty())
        e->SetAttribute("interpolation", interpolation);
    parent->LinkEndChild(e);
    // Passing true makes X and Y the element names themselves.
    appendXmlUnitVector(e, "X", xUnit, x, true);
    appendXmlUnitVector(e, "Y", yUnit, y, true);
}


TiXmlElement * appendXmlTextElement(TiXmlNode * parent, const std::string & name,
                                    const std::string & attribute, const std::string & attributeValue,
                                    const std::string & text)
{
    TiXmlElement * e = new TiXmlElement(name);
    // Only the attribute's name decides: an empty attributeValue is still written.
    if (!attribute.empty())
        e->SetAttribute(attribute, attributeValue);
    if (!text.empty())
        e->LinkEndChild(new TiXmlText(text));
    parent->LinkEndChild(e);
    return e;
}


TiXmlElement * appendXmlFlag(TiXmlNode * parent, const std::string & name, bool flag) {
    return appendXmlTextElement(parent, "ZBL:Flag", "name", name, flag ? "true" : "false");
}


void appendXmlComment(TiXmlNode * parent, const std::string & text) {
    TiXmlComment * c = new TiXmlComment();
    c->SetValue(text);
    parent->LinkEndChild(c);
}


void appendXmlSeparator(TiXmlNode * parent) {
    appendXmlComment(parent, "\n" + std::string(100, '~') + "\n");
}

} // namespace ZBL
