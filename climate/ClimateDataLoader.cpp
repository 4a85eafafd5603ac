#include "climate/ClimateDataLoader.h"

#include <algorithm>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MultiLanguageString.h"
#include "base/StringUtils.h"

namespace ZQM {

namespace {

/*! Text of an element: the text of its first child when that is a text node. */
std::string elementText(const TiXmlElement * element) {
    const char * text = element->GetText();
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace


void ClimateDataLoader::readDescriptionCCD(const ZBL::Path & descriptionFile) {
    const char * const FUNC_ID = "[ClimateDataLoader::readDescriptionCCD]";

    if (!descriptionFile.isFile())
        throw ZBL::Exception(ZBL::FormatString("File '%1' does not exist or cannot be opened for reading.")
                             .arg(descriptionFile), FUNC_ID);

    // the file system takes UTF-8 names here: the path text is used unchanged
    TiXmlDocument doc;
    if (!doc.LoadFile(descriptionFile.str().c_str(), TIXML_ENCODING_UTF8)) {
        // TinyXML counts its error rows from 1 already: the row is the line.
        // It knows no row (0) for a document without any content, whose one
        // line is then named.
        throw ZBL::Exception(ZBL::FormatString("Error in line %1 of project file '%2':\n%3")
                             .arg(std::max(doc.ErrorRow(), 1)).arg(descriptionFile).arg(doc.ErrorDesc()),
                             FUNC_ID);
    }

    const TiXmlElement * root = doc.FirstChildElement();
    if (root == nullptr)
        throw ZBL::Exception(ZBL::FormatString("%1 - not available").arg(descriptionFile), FUNC_ID);
    if (root->ValueStr() != "ClimateDataLocation")
        throw ZBL::Exception(ZBL::FormatString("Expected 'ClimateDataLocation' as root node in description "
                                               "XML file %1.").arg(descriptionFile), FUNC_ID);

    // position
    const TiXmlElement * position = root->FirstChildElement("Position");
    if (position == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Expected tag 'Position' in description XML file %1.")
                             .arg(descriptionFile), FUNC_ID);
    const char * attrib = position->Attribute("latitude");
    if (attrib == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Expected attribute 'latitude' in 'Position' tag in description "
                                               "XML file %1.").arg(descriptionFile), FUNC_ID);
    latitude = ZBL::string2val<double>(attrib);
    attrib = position->Attribute("longitude");
    if (attrib == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Expected attribute 'longitude' in 'Position' tag in description "
                                               "XML file %1.").arg(descriptionFile), FUNC_ID);
    longitude = ZBL::string2val<double>(attrib);
    attrib = position->Attribute("altitude");
    if (attrib == nullptr) {
        ZBL::message(ZBL::FormatString("Expected attribute 'altitude' in 'Position' tag in description XML "
                                       "file %1.").arg(descriptionFile), ZBL::MSG_WARNING, FUNC_ID, -1);
        altitude = 0;
    }
    else
        altitude = ZBL::string2val<double>(attrib);

    // time zone
    const TiXmlElement * tz = root->FirstChildElement("TimeZone");
    if (tz == nullptr) {
        ZBL::message(ZBL::FormatString("Expected tag 'TimeZone' in description XML file %1.")
                     .arg(descriptionFile), ZBL::MSG_WARNING, FUNC_ID, -1);
        timeZone = 1;
    }
    else
        timeZone = ZBL::string2val<int>(elementText(tz));

    // names of city and country, one description per language
    ZBL::MultiLanguageString cityNames{std::string()};
    ZBL::MultiLanguageString countryNames{std::string()};
    const TiXmlElement * description = root->FirstChildElement("Description");
    if (description == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Expected tag 'Description' in description XML file %1.")
                             .arg(descriptionFile), FUNC_ID);
    for (; description != nullptr; description = description->NextSiblingElement("Description")) {
        const char * langid = description->Attribute("langid");
        if (langid == nullptr)
            throw ZBL::Exception(ZBL::FormatString("Expected attribute 'langid' in 'Description' tag in "
                                                   "description XML file %1.").arg(descriptionFile), FUNC_ID);
        std::vector<std::string> parts;
        ZBL::explode(elementText(description), parts, ',', false);
        if (parts.size() < 2)
            throw ZBL::Exception(ZBL::FormatString("Expected city and country inside 'Description' tag in "
                                                   "description XML file %1.").arg(descriptionFile), FUNC_ID);
        ZBL::trim(parts[0], " \t\r");
        ZBL::trim(parts[1], " \t\r");
        cityNames.setString(parts[0], langid);
        countryNames.setString(parts[1], langid);
    }
    city = cityNames.encodedString();
    country = countryNames.encodedString();

    const TiXmlElement * sourceElement = root->FirstChildElement("Source");
    if (sourceElement != nullptr)
        source = elementText(sourceElement);
    else
        source = descriptionFile.parentPath().str();

    const TiXmlElement * commentElement = root->FirstChildElement("Comment");
    if (commentElement != nullptr)
        comment = elementText(commentElement);
    else
        comment = "Data converted from CCD format";
}

} // namespace ZQM
