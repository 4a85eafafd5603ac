#ifndef BASE_XMLFORMS_H
#define BASE_XMLFORMS_H

#include <string>
#include <vector>

class TiXmlNode;
class TiXmlElement;

namespace ZBL {

/*! XML forms of values with units for the XML project files. Each function
    creates one element and appends it as the last child of \a parent (which
    must not be null).

    With \a nameAsElement the element is named \a name; otherwise it is
    "ZBL:Parameter" (or "ZBL:UnitVector") with the attribute name = \a name.
*/

/*! Parameter element; the value with up to 10 significant digits. The
    attribute "unit" is always written, also when empty. */
void appendXmlParameter(TiXmlNode * parent, const std::string & name, const std::string & unit,
                        double value, bool nameAsElement);
/*! Parameter element of an integer; "unit" only when not empty. */
void appendXmlParameter(TiXmlNode * parent, const std::string & name, const std::string & unit,
                        int value, bool nameAsElement);
/*! Parameter element of an unsigned integer; "unit" only when not empty. */
void appendXmlParameter(TiXmlNode * parent, const std::string & name, const std::string & unit,
                        unsigned int value, bool nameAsElement);

/*! UnitVector element; the values with 6 significant digits, each followed
    by a blank. The attribute "unit" is always written. */
void appendXmlUnitVector(TiXmlNode * parent, const std::string & name, const std::string & unit,
                         const std::vector<double> & values, bool nameAsElement);

/*! "ZBL:LinearSpline" element with the attributes name and (when not empty)
    interpolation, holding the UnitVector elements "X" and "Y". */
void appendXmlLinearSpline(TiXmlNode * parent, const std::string & name, const std::string & interpolation,
                           const std::string & xUnit, const std::vector<double> & x,
                           const std::string & yUnit, const std::vector<double> & y);

/*! Appends a child element \a name to \a parent and returns it. Sets the
    attribute \a attribute = \a attributeValue when \a attribute is not
    empty; appends a text node only when \a text is not empty. */
TiXmlElement * appendXmlTextElement(TiXmlNode * parent, const std::string & name,
                                    const std::string & attribute, const std::string & attributeValue,
                                    const std::string & text);

/*! Appends a "ZBL:Flag" element with the attribute name = \a name and the
    text "true" or "false". */
TiXmlElement * appendXmlFlag(TiXmlNode * parent, const std::string & name, bool flag);

/*! Appends an XML comment with \a text (an empty text gives an empty comment). */
void appendXmlComment(TiXmlNode * parent, const std::string & text);

/*! Appends the separator comment: a line break, 100 '~' and a line break. */
void appendXmlSeparator(TiXmlNode * parent);

} // namespace ZBL

#endif // BASE_XMLFORMS_H
