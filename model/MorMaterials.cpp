/*
 * Turns the material section of a project into a list of entries, loads the files these entries
 * refer to, and writes the list back as text or XML. read() has to come before
 * readExternalMaterials(), which works only on entries already in the list. Loading can change an
 * entry's stored path, and the text output rewrites paths into placeholder form in the entries
 * themselves, so both change the list; the XML output leaves it as it is.
 */
#include "model/MorMaterials.h"

#include <exception>
#include <ostream>
#include <sstream>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"

#include "materials/MaterialNameSubstitution.h"

#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/PathPlaceholders.h"

namespace MORVENA {

MorMaterials::MorMaterials() :
    language("en")
{
}


// Works in two passes: the text is first cut into blocks, then each block is parsed into an entry.
// Text without any block gives an empty list.
void MorMaterials::read(const std::string & data) {
    const char * const FUNC_ID = "[MorMaterials::read]";
    ZBL::message("Reading embedded materials and material references\n", ZBL::MSG_PROGRESS, FUNC_ID, 2);
    ZBL::MessageIndentor indent;
    try {
        // Split the section into one text per "[MATERIAL]" block.
        std::vector<std::string> blocks;
        std::istringstream in(data);
        std::string line;
        while (std::getline(in, line)) {
            // getline() removes only '\n', so text with Windows line ends would otherwise keep a
            // '\r' at the end of each line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            ZBL::strip_comment(line);
            // The trimmed copy serves only to recognise headers and blank lines. The block
            // receives the line itself, with its indentation.
            std::string word = ZBL::trim_copy(line);
            ZBL::strip_brackets(word);
            if (word.empty())
                continue;
            if (word == "MATERIAL") {
                // The header stays in the block as its first line.
                blocks.push_back(line + '\n');
                continue;
            }
            if (blocks.empty())
                throw ZBL::Exception(ZBL::FormatString("Expected [MATERIAL] section header while reading material "
                                                       "data block from string:\n%1\n").arg(data),
                                     FUNC_ID);
            blocks.back() += line;
            blocks.back() += '\n';
        }

        // The old entries are dropped only after the whole text has been split, so a misplaced
        // line found above cannot cost the existing list.
        clear();
        for (const std::string & block : blocks) {
            MaterialDescription entry;
            // The reported number counts from 1: with two entries already stored, a rejected block
            // is reported as entry 3.
            if (!entry.readFromSection(block))
                throw ZBL::Exception(ZBL::FormatString("Error reading entry %1!").arg(static_cast<unsigned long>(size() + 1)),
                                     "[read_range]");
            push_back(entry);
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading material data section:\n%1").arg(data), FUNC_ID);
    }
    catch (std::exception & ex) {
        // The outer exception is built around another ZBL::Exception, so a standard exception is
        // converted to one first.
        throw ZBL::Exception(ZBL::Exception(ex.what(), FUNC_ID),
                             ZBL::FormatString("Error reading material data section:\n%1").arg(data), FUNC_ID);
    }
}


void MorMaterials::readExternalMaterials(const PathPlaceholders & placeholders) {
    const char * const FUNC_ID = "[MorMaterials::readExternalMaterials]";
    ZBL::message("Reading referenced material files\n", ZBL::MSG_PROGRESS, FUNC_ID, 2);
    ZBL::MessageIndentor indent;
    const ZBL::Path::PlaceholderMap & map = placeholders.placeholders();

    for (MaterialDescription & entry : *this) {
        // Copies are taken because reading a material file works on the entry itself; they are
        // used below to put back what has to survive the read.
        const ZBL::Path storedPath = entry.m_referencedFile;
        const std::string storedName = entry.m_name;
        const ZBL::Color storedColor = entry.m_color;
        // An entry without a file reference has nothing to load.
        if (!storedPath.isValid())
            continue;

        // An unknown placeholder or an empty directory ends the loading.
        const ZBL::Path resolved = storedPath.withReplacedPlaceholders(map);
        ZBL::message(ZBL::FormatString("Reading material file '%1'\n").arg(resolved), ZBL::MSG_PROGRESS, FUNC_ID, 2);
        // The name tables are searched with the absolute path, and the second table is asked only
        // when the first has no answer.
        const ZBL::Path absolute = resolved.absolutePath();

        // Successor of a material of an older database, if any.
        std::string newer = MM::primaryNameSubstitution(absolute.str());
        if (newer.empty())
            newer = MM::secondaryNameSubstitution(absolute.str());

        // The path to read, stored (with its placeholder) and resolved.
        ZBL::Path readPath;
        ZBL::Path readResolved;
        // An existing file wins over its successor, so a project keeps its material data until the
        // old file is gone. The successor is then only mentioned in a warning.
        if (resolved.isFile()) {
            if (!newer.empty())
                ZBL::message(ZBL::FormatString("A newer material file '%1' that replaces '%2' is available. Since the "
                                               "old file still exists, the solver will use the old file.\n")
                                 .arg(newer).arg(absolute),
                             ZBL::MSG_WARNING, FUNC_ID, 2);
            readPath = storedPath;
            readResolved = resolved;
        }
        else {
            // A replacement is taken only when its file exists; otherwise the
            // stored reference stays as it is.
            if (!newer.empty()) {
                // Built with the material directory placeholder instead of the real folder, so
                // that the path stored later does not depend on this computer.
                const ZBL::Path successor =
                    ZBL::Path(PathPlaceholders::placeholderText(PathPlaceholders::MATERIALS, 0)) / newer;
                try {
                    const ZBL::Path successorResolved = successor.withReplacedPlaceholders(map);
                    if (successorResolved.isFile()) {
                        readPath = successor;
                        readResolved = successorResolved;
                    }
                }
                catch (ZBL::Exception &) {
                    // no material directory: the successor cannot be found
                }
            }
            // A path that is still invalid here means that no successor was found, which makes the
            // ".m6" file the last choice.
            if (!readPath.isValid()) {
                // Starts as the missing file's path so that the warning in the handler has a path
                // to show if building the new name fails.
                ZBL::Path candidate = absolute;
                try {
                    // Only the extension changes: "brick.m5" in some folder becomes "brick.m6" in
                    // the same folder.
                    candidate = resolved.parentPath() / (resolved.filename().withoutExtension().str() + ".m6");
                }
                catch (ZBL::Exception & ex) {
                    ZBL::message(ZBL::FormatString("Cannot find material file '%1' and cannot find name "
                                                   "substition.\n%2").arg(candidate.absolutePath()).arg(ex.what()),
                                 ZBL::MSG_WARNING, FUNC_ID, 1);
                    continue;
                }
                if (!candidate.isFile()) {
                    ZBL::message(ZBL::FormatString("Cannot find material file '%1' and cannot find name substition.")
                                     .arg(candidate.absolutePath()),
                                 ZBL::MSG_WARNING, FUNC_ID, 1);
                    // The entry has not been touched yet, so skipping it leaves the stored
                    // reference intact, and the remaining entries are still loaded.
                    continue;
                }
                // This path is already resolved and has no placeholder; write() calls
                // updatePathPlaceholder() on the entry before putting it out.
                readPath = candidate;
                readResolved = candidate;
            }
        }

        // Read; the stored name and colour stay, the stored path changes
        // only when the replacement was read.
        entry.m_referencedFile = readPath;
        bool found = false;
        try {
            found = entry.readMaterialFile(map, language);
        }
        catch (ZBL::Exception & ex) {
            // The entry is put back before the exception leaves, so a failed replacement does not
            // end up in the project. Entries loaded earlier in the loop stay loaded.
            entry.m_referencedFile = storedPath;
            entry.m_name = storedName;
            entry.m_color = storedColor;
            throw ZBL::Exception(ex, ZBL::FormatString("Error reading material file '%1' (-> '%2')")
                                         .arg(storedPath.absolutePath()).arg(readResolved.absolutePath()),
                                 FUNC_ID);
        }
        // Done whether or not the file was found, because the project's own name is what
        // assignments use to find the entry.
        entry.m_name = storedName;
        entry.m_color = storedColor;
        if (!found) {
            // the file vanished between the test and the read
            entry.m_referencedFile = storedPath;
            ZBL::message(ZBL::FormatString("Cannot find material file '%1' and cannot find name substition.")
                             .arg(readResolved.absolutePath()),
                         ZBL::MSG_WARNING, FUNC_ID, 1);
        }
    }
}


void MorMaterials::write(std::ostream & out, const PathPlaceholders & placeholders) {
    if (empty())
        return;
    // Entries are composed here first, so an exception halfway through leaves the output stream
    // without a partial section.
    std::ostringstream section;
    try {
        writeSectionHeader(section, KeywordList::Keyword("MorProject::projectParts_t", 3));
        for (MaterialDescription & entry : *this) {
            // Changes the stored path of the entry, which is why this method is not const and the
            // loop uses a non-const reference.
            entry.updatePathPlaceholder(placeholders);
            entry.write(section);
        }
        writeSectionEnd(section);
        section << '\n';
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error writing material data section!", "[MorMaterials::write]");
    }
    catch (std::exception & ex) {
        throw ZBL::Exception(ZBL::Exception(ex.what(), "[MorMaterials::write]"),
                             "Error writing material data section!", "[MorMaterials::write]");
    }
    out << section.str() << std::flush;
}


void MorMaterials::writeXML(TiXmlElement * parent) const {
    if (empty())
        return;
    ZBL::appendXmlComment(parent, "List of all materials used in this construction");
    // The element is added even if none of the entries puts a child into it.
    TiXmlElement * materials = ZBL::appendXmlTextElement(parent, "Materials", "", "", "");
    for (const MaterialDescription & entry : *this)
        entry.writeXML(materials);
    ZBL::appendXmlSeparator(parent);
}

} // namespace MORVENA
