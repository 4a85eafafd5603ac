/*
 * Keeps one entry of a project's material list and moves it between the text block of the project
 * file, a separate material file and XML. setFilePath(), makeEmbedded(), writeMaterialFile() and
 * readFromSection() switch the storage state, and write() follows it: a reference stores path,
 * name and colour, other states store the whole material. Display name and colour live beside the
 * name and colour in the material's identification, and several methods copy between the two
 * pairs.
 */
#include "model/MaterialDescription.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MultiLanguageString.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"

#include "materials/KeywordList.h"

#include "model/KeywordLine.h"
#include "model/PathPlaceholders.h"

namespace MORVENA {

namespace {

// The colour (0,0,0,0) stands for "no display colour chosen". Alpha belongs to the test: opaque
// black (0,0,0,255) is a chosen colour.
bool isDefaultColor(const ZBL::Color & c) {
    return c.red == 0 && c.green == 0 && c.blue == 0 && c.alpha == 0;
}

// Leaves alpha out, so that a display colour which differs only in opacity does not make write()
// build a changed copy of the material.
bool sameRgb(const ZBL::Color & a, const ZBL::Color & b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool holdsLineBreakOrComment(const std::string & text) {
    return text.find_first_of(";\n\r") != std::string::npos;
}

/*! Why the material text \a text (as the material writer gives it) of the
    embedded material \a name cannot be stored in a project file, naming the
    first such line; empty when it can. */
std::string embeddedTextProblem(const std::string & name, const std::string & text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string trimmed = ZBL::trim_copy(line);
        // a line that begins with ';' is a comment of the material text itself
        const std::string::size_type pos = trimmed.find(';');
        // After trimming, position 0 means a whole comment line, indented or not, which carries no
        // data. "; note" passes, while "A = 1 ; note" has its ';' at position 6 and is refused.
        if (pos != std::string::npos && pos > 0)
            return ZBL::FormatString("Cannot store embedded material '%1': its line '%2' holds a ';', which begins "
                                     "a comment in the project file.").arg(name).arg(trimmed).str();
    }
    return std::string();
}

} // namespace


MaterialDescription::MaterialDescription() :
    m_used(false),
    m_external(NOT_SET)
{
}


MaterialDescription & MaterialDescription::operator=(const MM::Material & material) {
    // The call names the base class because a plain assignment of the material to *this would come
    // back to this overload.
    MM::Material::operator=(material);
    return *this;
}


bool MaterialDescription::isStorableName(const std::string & name) {
    if (holdsLineBreakOrComment(name))
        return false;
    // Must come before front() and back(), which are undefined for an empty string.
    if (name.empty())
        return true;
    const char first = name.front();
    const char last = name.back();
    return first != ' ' && first != '\t' && last != ' ' && last != '\t';
}


bool MaterialDescription::isStorablePath(const ZBL::Path & path) {
    return !holdsLineBreakOrComment(path.str());
}


void MaterialDescription::setName(const std::string & name) {
    if (!isStorableName(name))
        throw ZBL::Exception(ZBL::FormatString("Invalid material name '%1': a name must not contain ';' or line "
                                               "breaks and must not begin or end with blanks.").arg(name),
                             "[MaterialDescription::setName]");
    m_name = name;
}


void MaterialDescription::setFilePath(const ZBL::Path & path) {
    // An invalid path does more than empty the stored one: makeEmbedded() also overwrites the
    // material's own colour.
    if (!path.isValid()) {
        makeEmbedded();
        return;
    }
    if (!isStorablePath(path))
        throw ZBL::Exception(ZBL::FormatString("Invalid material file path '%1': a path must not contain ';' or "
                                               "line breaks.").arg(path),
                             "[MaterialDescription::setFilePath]");
    m_referencedFile = path;
    m_external = REFERENCE;
}


// Brings the identification in line with the display values. A material name that exists is kept,
// and write() settles a difference later; the colour is replaced in every case.
void MaterialDescription::makeEmbedded() {
    m_external = EMBEDDED;
    m_referencedFile.clear();
    if (m_identification.name.empty())
        m_identification.name.setEncodedString(m_name);
    m_identification.color = m_color;
}


void MaterialDescription::clear() {
    m_referencedFile.clear();
    m_name.clear();
    MM::Material::clear();
    m_color = ZBL::Color();
}


void MaterialDescription::updatePathPlaceholder(const PathPlaceholders & placeholders) {
    if (m_external != REFERENCE || m_referencedFile.hasPlaceholder())
        return;
    // The material directories come first: a user material directory that
    // lies inside the project folder still gets its own placeholder.
    if (placeholders.relativeDepth(m_referencedFile, PathPlaceholders::MATERIALS) == 1) {
        m_referencedFile = placeholders.pathWithPlaceholder(m_referencedFile, PathPlaceholders::MATERIALS);
        return;
    }
    if (placeholders.relativeDepth(m_referencedFile, PathPlaceholders::USER_MATERIALS) == 1) {
        m_referencedFile = placeholders.pathWithPlaceholder(m_referencedFile, PathPlaceholders::USER_MATERIALS);
        return;
    }
    // Depth 2, such as a file in a subfolder of the project, is rewritten, while depth 4 leaves
    // the path as it is.
    const int depth = placeholders.relativeDepth(m_referencedFile, PathPlaceholders::PROJECT);
    if (depth >= 1 && depth <= 3)
        m_referencedFile = placeholders.pathWithPlaceholder(m_referencedFile, PathPlaceholders::PROJECT);
}


void MaterialDescription::write(std::ostream & out) {
    const char * const FUNC_ID = "[MaterialDescription::write]";
    // The reader cuts lines at ';' and trims them: refuse what would come
    // back different rather than write it.
    if (!isStorableName(m_name))
        throw ZBL::Exception(ZBL::FormatString("Cannot write material '%1': a name must not contain ';' or line "
                                               "breaks and must not begin or end with blanks.").arg(m_name),
                             FUNC_ID);

    // The block is built in memory and reaches the output in one piece at the end, so a check that
    // throws midway leaves the stream untouched.
    std::ostringstream block;
    block << "  [MATERIAL]\n";
    if (m_external == REFERENCE) {
        if (!isStorablePath(m_referencedFile))
            throw ZBL::Exception(ZBL::FormatString("Cannot write material '%1': its file path '%2' must not contain "
                                                   "';' or line breaks.").arg(m_name).arg(m_referencedFile),
                                 FUNC_ID);
        // readFromSection() answers false for a reference without a name, so such a block could
        // not be read back.
        if (m_name.empty())
            throw ZBL::Exception(ZBL::FormatString("Cannot write the reference to material file '%1': the material "
                                                   "has no name.").arg(m_referencedFile),
                                 FUNC_ID);
        writeKeywordLine(block, 4, "EXTERNAL", m_referencedFile.str());
        block << "\n    [" << MM::KeywordList::Keyword("Material::Sections", S_IDENTIFICATION) << "]\n";
        writeKeywordLine(block, 6, "NAME", m_name);
        m_color.write(block, 6);
        writeKeywordLine(block, 6, "UNIQUE_ID", m_id);
        block << '\n';
    }
    else {
        // An embedded material is read back with the name and colour of its
        // identification. When the display name or colour was changed apart
        // from them, the identification written carries the display values,
        // so that assignments still find the material after the project is
        // read again.
        std::string text;
        const std::string & encoded = m_identification.name.encodedString();
        // Compares with the text that englishText() yields, the form in which readFromSection()
        // sets the display name. If the identification's English text is "Brick", the display name
        // "Brick" changes nothing and "Brick 2" calls for a copy; an empty display name does not
        // override.
        const bool nameDiffers = !m_name.empty() && englishText(encoded) != m_name;
        const bool colorDiffers = !isDefaultColor(m_color) && !sameRgb(m_color, m_identification.color);
        if (nameDiffers || colorDiffers) {
            std::unique_ptr<MM::Material> copy(new MM::Material(constMaterial()));
            if (nameDiffers) {
                // In an encoded text only the English part is set and the other languages stay; a
                // plain name is replaced as a whole.
                if (isMultiLanguageText(encoded))
                    copy->m_identification.name.setString(m_name, "en");
                else
                    copy->m_identification.name.setEncodedString(m_name);
            }
            if (colorDiffers) {
                copy->m_identification.color = m_color;
                // A chosen colour with alpha 0 is stored opaque: (10,20,30,0) is written as
                // (10,20,30,255).
                if (copy->m_identification.color.alpha == 0)
                    copy->m_identification.color.alpha = 255;
            }
            text = copy->writeASCII(4, false);
        }
        else {
            text = writeASCII(4, false);
        }
        // The project reader cuts every line at its first ';' (the text
        // behind it is a comment there), while material files keep it: a
        // material whose data hold one cannot be embedded as it is. Refuse it
        // rather than write what would come back shortened.
        const std::string problem = embeddedTextProblem(m_name, text);
        if (!problem.empty())
            throw ZBL::Exception(problem, FUNC_ID);
        block << text;
    }
    block << '\n';
    out << block.str();
}


void MaterialDescription::writeMaterialFile(const ZBL::Path & path, const PathPlaceholders & placeholders) {
    // The material writer gives the file the extension "m6"; the reference
    // must name the file that was written.
    ZBL::Path stored = path.withoutExtension();
    stored.addExtension("m6");
    if (!isStorablePath(stored))
        throw ZBL::Exception(ZBL::FormatString("Invalid material file path '%1': a path must not contain ';' or "
                                               "line breaks.").arg(path),
                             "[MaterialDescription::writeMaterialFile]");
    // The placeholders are resolved only for the file access. The entry keeps them:
    // "$(MATERIALS_DIR)/Brick.txt" is stored as "$(MATERIALS_DIR)/Brick.m6".
    const ZBL::Path target = path.withReplacedPlaceholders(placeholders.placeholders()).absolutePath();
    MM::Material::write(target, false);

    // The members change only after the file has been written, so a failed write leaves the entry
    // as it was.
    m_referencedFile = stored;
    m_external = REFERENCE;
    if (m_name.empty())
        m_name = ZBL::trim_copy(m_identification.name.string(ZBL::MultiLanguageString::currentLanguage(), true));
    if (isDefaultColor(m_color))
        m_color = m_identification.color;
}


// Scans the lines for path, name and colour first. With a path the block is a reference; without
// one the whole text goes to the material reader, and the name and colour found in the scan remain
// as display values. The storage state is set only on success.
bool MaterialDescription::readFromSection(const std::string & data) {
    const char * const FUNC_ID = "[MaterialDescription::readFromSection]";
    // Needed before the scan: a path or name left from an earlier read could complete a reference
    // that the block does not hold.
    clear();
    // A separate flag, because the colour value alone cannot tell "not read" from a line that
    // gives (0,0,0,0).
    bool colourRead = false;

    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        std::string keyword, value;
        if (!ZBL::split_keyword_value(line, keyword, value) || value.empty())
            continue;
        if (keyword == "EXTERNAL") {
            m_referencedFile = value;
        }
        else if (keyword == "NAME") {
            m_name = englishText(value);
        }
        else if (keyword == "COLOR" || keyword == "COLOUR") {
            try {
                m_color.read(line);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, ZBL::FormatString("Invalid parameter value '%1' for keyword '%2'!")
                                             .arg(line).arg("COLOR"),
                                     FUNC_ID);
            }
            colourRead = true;
        }
        // The three lines may come in any order; the scan stops when the last of them has been
        // found.
        if (m_referencedFile.isValid() && !m_name.empty() && colourRead) {
            m_external = REFERENCE;
            return true;
        }
    }

    if (m_referencedFile.isValid()) {
        if (m_name.empty())
            return false;
        m_color = ZBL::Color(0, 255, 0, 255);
        m_external = REFERENCE;
        return true;
    }

    // An embedded material: "[GENERAL]" marks the format before version 6,
    // "[STORAGE_BASE_PARAMETERS]" the current one, whichever comes first.
    bool preV6 = true;
    const std::string::size_type general = data.find("[GENERAL]");
    const std::string::size_type storage = data.find("[STORAGE_BASE_PARAMETERS]");
    // With "[STORAGE_BASE_PARAMETERS]" at position 80 and "[GENERAL]" at 300 the block counts as
    // current; with neither header it is read as the old format.
    if (storage != std::string::npos && (general == std::string::npos || storage < general))
        preV6 = false;
    try {
        try {
            if (preV6) {
                readASCII(data, true);
            }
            else {
                std::string text = data;
                const std::string header = "[MATERIAL]";
                const std::string::size_type pos = text.find(header);
                // Removes everything up to the header and the one character after it, its line
                // break. The limit by text.size() covers a header that ends the text.
                if (pos != std::string::npos)
                    text.erase(0, std::min(text.size(), pos + header.size() + 1));
                readASCII(text, false);
            }
        }
        catch (ZBL::Exception &) {
            throw;
        }
        catch (std::exception & ex) {
            throw ZBL::Exception(ex.what(), FUNC_ID);
        }
    }
    catch (ZBL::Exception & ex) {
        ZBL::Exception inner(ex, "Error reading material description!", FUNC_ID);
        throw ZBL::Exception(inner, "Error reading material description!", "[read_range]");
    }
    m_external = EMBEDDED;
    return true;
}


bool MaterialDescription::readMaterialFile(const ZBL::Path::PlaceholderMap & placeholders,
                                           const std::string & languageId)
{
    const ZBL::Path resolved = m_referencedFile.withReplacedPlaceholders(placeholders);
    if (!resolved.exists())
        return false;
    MM::Material::read(resolved.absolutePath());
    std::string name = m_identification.name.string(languageId, false);
    if (name.empty())
        name = m_identification.name.string(languageId, true);
    m_name = name;
    m_color = m_identification.color;
    return true;
}


bool MaterialDescription::writeXML(TiXmlElement * parent) const {
    if (!m_referencedFile.isValid())
        return false;
    ZBL::appendXmlTextElement(parent, "MaterialReference", "name", m_name, m_referencedFile.str());
    return true;
}


// A case-sensitive search anywhere in the text: "Wall|Roof" counts as encoded although it names no
// language, "en:Wall" does not.
bool isMultiLanguageText(const std::string & text) {
    return text.find("DE:") != std::string::npos || text.find("EN:") != std::string::npos
        || text.find('|') != std::string::npos;
}


std::string englishText(const std::string & text) {
    if (!isMultiLanguageText(text))
        return text;
    return ZBL::MultiLanguageString(text).string("en", true);
}

} // namespace MORVENA
