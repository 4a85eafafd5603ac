#include "model/MorProject.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <locale>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/ErrorRecorder.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/MessageIndentor.h"
#include "base/NotificationHandler.h"
#include "base/SafeFileWriter.h"
#include "base/StringUtils.h"
#include "model/DataDirectories.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"
#include "model/MaterialDescription.h"

#include <sys/stat.h>
#include <unistd.h>

namespace MORVENA {

const char * const MorProject::FILE_VERSION = "5.9.6";

namespace {

const char * const PARTS_TYPE = "MorProject::projectParts_t";

const char * sectionKeyword(int part) {
    return KeywordList::Keyword(PARTS_TYPE, part);
}


/*! The text of one top-level section as the part readers get it, with the
    number of the file line that each of its lines came from. */
struct SectionText {
    std::string                 text;
    std::vector<unsigned int>   lineNumbers;
    std::vector<std::size_t>    lineStarts; ///< Where each line begins in text.

    /*! Appends one line (trimmed, comment cut) from file line \a number. */
    void append(std::string_view line, unsigned int number) {
        lineStarts.push_back(text.size());
        lineNumbers.push_back(number);
        text += line;
        text += '\n';
    }
    /*! The lines as appended; only needed to tell where an error lies. */
    std::vector<std::string> lines() const {
        std::vector<std::string> result;
        result.reserve(lineStarts.size());
        for (std::size_t i = 0; i < lineStarts.size(); ++i) {
            const std::size_t end = (i + 1 < lineStarts.size()) ? lineStarts[i + 1] - 1 : text.size() - 1;
            result.push_back(text.substr(lineStarts[i], end - lineStarts[i]));
        }
        return result;
    }
};


/*! Reads the whole file \a in into \a content (reserved from the file
    size, read until the end whatever size the file reports). False when
    reading fails. */
bool readWholeFile(std::ifstream & in, std::string & content) {
    content.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (!in)
        return false;
    if (size > 0)
        content.reserve(static_cast<std::size_t>(size) + 1);
    char block[65536];
    while (in.read(block, sizeof(block)) || in.gcount() > 0)
        content.append(block, static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}


/*! True when \a keyword names a section of the project file; \a part is
    then set to it. */
bool isSectionName(std::string_view keyword, int & part) {
    // the names are single words: a text with blanks or tabs is none
    if (keyword.empty())
        return false;
    for (char c : keyword)
        if (c == ' ' || c == '\t')
            return false;
    const std::string name(keyword);
    if (!KeywordList::KeywordExists(PARTS_TYPE, name))
        return false;
    part = KeywordList::Enumeration(PARTS_TYPE, name);
    return true;
}


/*! The texts between pairs of single quotes in \a text. */
std::vector<std::string> quotedTexts(const std::string & text) {
    std::vector<std::string> result;
    std::string::size_type pos = 0;
    for (;;) {
        std::string::size_type open = text.find('\'', pos);
        if (open == std::string::npos)
            break;
        std::string::size_type close = text.find('\'', open + 1);
        if (close == std::string::npos)
            break;
        result.push_back(text.substr(open + 1, close - open - 1));
        pos = close + 1;
    }
    return result;
}


/*! The index of the line of \a section where the error described by
    \a messages (causes first) lies, or -1 when no line can be told.

    Section readers quote what they refuse: a whole line, or a value
    together with its keyword. A line that matches a message's keyword and
    value, or equals a quoted text, is taken; a value alone is taken only
    when exactly one line of the section carries it. */
int findErrorLine(const std::vector<std::string> & lines, const std::vector<std::string> & messages) {
    std::vector<std::pair<std::string, std::string> > keywordValue(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ZBL::split_keyword_value(lines[i], keywordValue[i].first, keywordValue[i].second);

    for (const std::string & m : messages) {
        std::vector<std::string> quoted = quotedTexts(m);
        for (std::string & q : quoted)
            ZBL::trim(q);
        // a value and its keyword quoted in one message
        for (std::size_t a = 0; a < quoted.size(); ++a) {
            for (std::size_t b = 0; b < quoted.size(); ++b) {
                if (a == b || quoted[a].empty() || quoted[b].empty())
                    continue;
                for (std::size_t i = 0; i < keywordValue.size(); ++i) {
                    std::string kw = keywordValue[i].first;
                    ZBL::strip_brackets(kw);
                    if (kw == quoted[b] && keywordValue[i].second == quoted[a])
                        return static_cast<int>(i);
                }
            }
        }
        // a whole line
        for (const std::string & q : quoted) {
            if (q.empty())
                continue;
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (ZBL::trim_copy(lines[i]) == q)
                    return static_cast<int>(i);
        }
        // a value that only one line carries
        for (const std::string & q : quoted) {
            if (q.empty())
                continue;
            int found = -1;
            int count = 0;
            for (std::size_t i = 0; i < keywordValue.size(); ++i) {
                if (keywordValue[i].second == q) {
                    found = static_cast<int>(i);
                    ++count;
                }
            }
            if (count == 1)
                return found;
        }
    }
    // a word of a value, or a longer piece of text, that only one line holds
    for (const std::string & m : messages) {
        std::vector<std::string> quoted = quotedTexts(m);
        for (std::string & q : quoted) {
            ZBL::trim(q);
            if (q.empty() || q.find('\n') != std::string::npos)
                continue;
            int found = -1;
            int count = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                bool holds = false;
                if (q.size() >= 3) {
                    holds = lines[i].find(q) != std::string::npos;
                }
                else {
                    std::istringstream words(keywordValue[i].second);
                    std::string w;
                    while (words >> w)
                        holds = holds || w == q;
                }
                if (holds) {
                    found = static_cast<int>(i);
                    ++count;
                }
            }
            if (count == 1)
                return found;
        }
    }
    return -1;
}


/*! The message that tells where in the project file a failed section
    reader found its error. */
std::string errorPlace(const ZBL::Path & file, int part, const SectionText & section,
                       const std::vector<std::string> & causes)
{
    const std::string keyword = sectionKeyword(part);
    if (section.lineNumbers.empty())
        return ZBL::FormatString("Error in section [%1] of project file '%2'.").arg(keyword).arg(file).str();
    const std::vector<std::string> lines = section.lines();
    int line = findErrorLine(lines, causes);
    if (line >= 0)
        return ZBL::FormatString("Error in line %1 of project file '%2' (section [%3]): '%4'")
            .arg(section.lineNumbers[line]).arg(file).arg(keyword).arg(lines[line]).str();
    return ZBL::FormatString("Error in section [%1] of project file '%2', lines %3 to %4.")
        .arg(keyword).arg(file).arg(section.lineNumbers.front()).arg(section.lineNumbers.back()).str();
}


/*! The stored paths and states that writing changes before the file is
    complete, so that a failed save can put them back. */
class WriteSnapshot {
public:
    explicit WriteSnapshot(const MorProject & p) :
        m_placeholders(p.placeholders),
        m_outputFolder(p.outputs.outputFolder)
    {
        for (const MorClimateCond & c : p.conditions.climateConditions)
            m_climateFiles.push_back(c.filename);
        for (const MaterialDescription & m : p.materials)
            m_materialFiles.push_back(m.filePath());
    }

    void restore(MorProject & p) const {
        p.placeholders = m_placeholders;
        p.outputs.outputFolder = m_outputFolder;
        for (std::size_t i = 0; i < m_climateFiles.size() && i < p.conditions.climateConditions.size(); ++i)
            p.conditions.climateConditions[i].filename = m_climateFiles[i];
        std::size_t i = 0;
        for (MaterialDescription & m : p.materials) {
            if (i >= m_materialFiles.size())
                break;
            if (m.filePath() != m_materialFiles[i] && m_materialFiles[i].isValid())
                m.setFilePath(m_materialFiles[i]);
            ++i;
        }
    }

private:
    PathPlaceholders        m_placeholders;
    ZBL::Path               m_outputFolder;
    std::vector<ZBL::Path>  m_climateFiles;
    std::vector<ZBL::Path>  m_materialFiles;
};


/*! Gives the regular file \a target the second name \a backup (through a
    temporary name, so that an existing backup is replaced at once). The
    previous file is kept as it is: nothing is copied and nothing needs to
    reach the disk again. False, with nothing changed, for a file that has
    other names already (the backup would change with them), for anything but
    a regular file, and where the file system has no hard links. */
bool linkAsBackup(const std::string & target, const std::string & backup) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)
        return false;
    static std::atomic<unsigned int> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = backup + ".tmp~" + std::to_string(static_cast<long>(::getpid())) + "_"
                + std::to_string(counter++);
        if (::link(target.c_str(), name.c_str()) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (std::rename(name.c_str(), backup.c_str()) != 0) {
            ::unlink(name.c_str());
            return false;
        }
        return true;
    }
    return false;
}


/*! Keeps the file \a target as "<target>.bak": as a second name of the
    file where possible, otherwise as a copy written through a temporary
    file. Nothing happens when \a target is no existing file. */
void keepBackup(const ZBL::Path & target) {
    const char * const FUNC_ID = "[MorProject::write]";
    if (!target.isFile())
        return;
    const ZBL::Path backup = target + ".bak";
    if (linkAsBackup(target.str(), backup.str()))
        return;
    std::ifstream in(target.str(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in.good() && !in.eof())
        throw ZBL::Exception(ZBL::FormatString("Cannot read the previous project file '%1' to keep it as backup '%2'.")
                             .arg(target).arg(backup), FUNC_ID);
    in.close();
    ZBL::SafeFileWriter writer(backup.str());
    if (!writer.open() || !writer.write(content.str()) || !writer.commit())
        throw ZBL::Exception(ZBL::FormatString("Cannot keep the previous project file as backup '%1'.")
                             .arg(backup), FUNC_ID);
}


/*! The first line of \a text (from \a from on) that the project reader would
    cut at a ';' although it is no comment line, or empty when there is none.
    Names and paths come from the user and from the folders a project is moved
    to; a ';' in one of them would silently end its value on the next read. */
std::string lineCutByComment(const std::string & text, std::string::size_type from) {
    std::istringstream lines(text.substr(from));
    std::string line;
    while (std::getline(lines, line)) {
        const std::string::size_type first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == ';')
            continue;
        if (line.find(';', first) != std::string::npos)
            return ZBL::trim_copy(line);
    }
    return std::string();
}


/*! Why \a text cannot be stored as one value line, or empty when it can. */
std::string unstorableValue(const std::string & text) {
    if (text.find(';') != std::string::npos)
        return "';' begins a comment in the project file";
    if (text.find_first_of("\n\r") != std::string::npos)
        return "a value must not hold a line break";
    return std::string();
}

} // namespace


// --- construction and state ------------------------------------------------------

MorProject::MorProject() :
    placeholders(0),
    fileVersion(FILE_VERSION),
    changeNotify(nullptr),
    roomInterfaceLeft(nullptr),
    roomInterfaceRight(nullptr),
    spare1(0),
    spare2(0),
    modified(true)
{
    clear();
}


void MorProject::clear() {
    init.clear();
    materials.clear();
    conditions.clear();
    disc.clear();
    outputs.clear();
    assignments.clear();
    created.clear();
    lastEdited.clear();
    comment.clear();
    spare1 = 0;
    spare2 = 0;
    roomInterfaceLeft = nullptr;
    roomInterfaceRight = nullptr;
    placeholders.clear();
    setModified(true);
}


void MorProject::setModified(bool flag) {
    modified = flag;
    if (changeNotify != nullptr)
        changeNotify->notify();
}


// --- reading ----------------------------------------------------------------------

int MorProject::read(const ZBL::Path & projectFileArg, std::string & errorText) {
    const char * const FUNC_ID = "[MorProject::read]";
    ZBL::message("Begin reading project '" + projectFileArg.str() + "'\n", ZBL::MSG_PROGRESS, FUNC_ID, 1);
    ZBL::MessageIndentor indent;

    try {
        placeholders.setPlaceholder(PathPlaceholders::INSTALL, installationDirectory(solverFlags.programPath));

        const ZBL::Path resolved = projectFileArg.withReplacedPlaceholders(placeholders.placeholders());
        // a device or a pipe counts as missing: it would be read without end
        if (!resolved.isRegularFile()) {
            errorText = ZBL::FormatString("Error reading project file '%1'!").arg(resolved).str() + FUNC_ID;
            return 2;
        }
        projectFile = resolved.absolutePath();
        m_writtenFile = ZBL::Path();
        m_writtenFrom = ZBL::Path();

        try {
            placeholders.setPlaceholder(PathPlaceholders::PROJECT, projectFile.parentPath().absolutePath());
        }
        catch (ZBL::Exception &) {
            ZBL::message("Cannot set placeholder from project dir = '" + projectFile.str() + "'\n",
                         ZBL::MSG_WARNING, FUNC_ID, 2);
        }
        ZBL::message("Installation directory = '" + placeholders.installDir().str() + "'\n", ZBL::MSG_PROGRESS, FUNC_ID, 2);
        ZBL::message("Project directory      = '" + placeholders.projectDir().str() + "'\n", ZBL::MSG_PROGRESS, FUNC_ID, 2);
        ZBL::message("Full project filename  = '" + projectFile.str() + "'\n", ZBL::MSG_PROGRESS, FUNC_ID, 2);

        // split the file into its sections: the file is read whole, its
        // lines are looked at in place
        SectionText sections[NUM_PP];
        std::ifstream in(projectFile.str(), std::ios::binary);
        if (!in)
            throw ZBL::Exception(ZBL::FormatString("Cannot open project: '%1'").arg(projectFile), FUNC_ID);
        std::string content;
        if (!readWholeFile(in, content)) {
            const auto linesRead = std::count(content.begin(), content.end(), '\n');
            throw ZBL::Exception(ZBL::FormatString("Error while reading project file '%1' after line %2.")
                                 .arg(projectFile).arg(static_cast<unsigned long>(linesRead)), FUNC_ID);
        }
        in.close();

        int current = NUM_PP;
        unsigned int lineNumber = 0;
        unsigned int lastContentLine = 0;       // last line that is neither blank nor a comment
        std::string_view lastContent;
        bool hasSeparator = false;              // the file holds closing lines of sections
        bool endsWithSeparator = false;
        std::string_view rest(content);
        while (!rest.empty()) {
            // the lines as std::getline delivers them
            const std::size_t lineEnd = rest.find('\n');
            const bool terminated = (lineEnd != std::string_view::npos);
            std::string_view line = rest.substr(0, lineEnd);
            rest = terminated ? rest.substr(lineEnd + 1) : std::string_view();
            ++lineNumber;
            if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF")
                line.remove_prefix(3);
            const bool atColumnZero = !line.empty() && line[0] == '[';
            line = ZBL::trim_view(line);
            if (line.substr(0, 3) == "; *") {
                hasSeparator = true;
                endsWithSeparator = true;
            }
            line = line.substr(0, line.find(';'));
            if (!line.empty()) {
                lastContentLine = lineNumber;
                lastContent = line;
                endsWithSeparator = false;
            }
            // A file that this program wrote ends every section with a
            // closing line and a line break: when such a file ends inside a
            // line, it was cut off. A hand-written file without closing
            // lines may end without a line break.
            if (!terminated && !line.empty() && hasSeparator)
                throw ZBL::Exception(ZBL::FormatString("The project file '%1' ends inside line %2 ('%3'), "
                                                       "without a line break: it seems to be truncated. If the line "
                                                       "is complete, add a line break at its end.")
                                     .arg(projectFile).arg(lineNumber).arg(std::string(line)), FUNC_ID);
            const std::string_view keyword = ZBL::bracketed_keyword(line);
            // section names are single words: a text with blanks is none
            if (!line.empty() && isSectionName(keyword, current))
                continue;
            if (line.empty() && current != PP_PROJECT_INFO)
                continue;
            // sub-sections are indented: a bracketed name at the line start
            // that names no section is most likely a section of another
            // program version, whose lines the current section's reader
            // judges
            if (atColumnZero && current != NUM_PP && line.back() == ']')
                ZBL::message(ZBL::FormatString("Unknown section '%1' in line %2 of project file '%3': its lines are "
                                               "read as part of section [%4].\n")
                             .arg(std::string(line)).arg(lineNumber).arg(projectFile).arg(sectionKeyword(current)),
                             ZBL::MSG_WARNING, FUNC_ID, 1);
            if (current == NUM_PP) {
                ZBL::Exception cause(ZBL::FormatString("Expected keyword, got '%1'!").arg(std::string(keyword)), FUNC_ID);
                throw ZBL::Exception(cause, ZBL::FormatString("Error in line %1 of project file '%2': '%3'")
                                     .arg(lineNumber).arg(projectFile).arg(std::string(line)), FUNC_ID);
            }
            sections[current].append(line, lineNumber);
        }
        // every section that this program writes ends with a separator line
        if (hasSeparator && !endsWithSeparator)
            ZBL::message(ZBL::FormatString("The project file '%1' does not end with the closing line of its last "
                                           "section: it may be truncated after line %2 ('%3').\n")
                         .arg(projectFile).arg(lastContentLine).arg(std::string(lastContent)), ZBL::MSG_WARNING,
                         FUNC_ID, 1);

        // hand the sections to their readers; the error messages they send
        // are recorded so that the failing line can be named
        ZBL::ErrorRecorder recorder;
        auto readSection = [&](int part, const std::function<void()> & reader) {
            recorder.errors.clear();
            try {
                reader();
            }
            catch (ZBL::Exception & ex) {
                std::vector<std::string> causes = recorder.errors;
                for (const ZBL::Exception::MsgInfo & m : ex.messages())
                    causes.push_back(m.text);
                throw ZBL::Exception(ex, errorPlace(projectFile, part, sections[part], causes), FUNC_ID);
            }
            catch (std::exception & ex) {
                std::vector<std::string> causes = recorder.errors;
                causes.push_back(ex.what());
                std::string text = ex.what();
                if (text.empty())
                    text = ZBL::FormatString("Error reading section [%1]!").arg(sectionKeyword(part)).str();
                ZBL::Exception cause(text, FUNC_ID);
                throw ZBL::Exception(cause, errorPlace(projectFile, part, sections[part], causes), FUNC_ID);
            }
        };

        readSection(PP_DIRECTORIES, [&]() {
            placeholders.readFromString(sections[PP_DIRECTORIES].text, placeholders.installDir(),
                                        placeholders.projectDir());
        });
        readSection(PP_PROJECT_INFO, [&]() { readProjectInfo(sections[PP_PROJECT_INFO].text); });
        readSection(PP_INIT, [&]() { init.read(sections[PP_INIT].text); });
        readSection(PP_MATERIALS, [&]() {
            materials.read(sections[PP_MATERIALS].text);
            materials.readExternalMaterials(placeholders);
        });
        readSection(PP_CONDITIONS, [&]() { conditions.read(sections[PP_CONDITIONS].text); });
        readSection(PP_DISCRETISATION, [&]() { disc.read(sections[PP_DISCRETISATION].text); });
        readSection(PP_OUTPUTS, [&]() {
            outputs.read(sections[PP_OUTPUTS].text);
            outputs.setDefaultOutputFolder(projectFile);
        });
        readSection(PP_ASSIGNMENTS, [&]() {
            assignments.read(sections[PP_ASSIGNMENTS].text);
            renameMaterialReferences();
        });
    }
    catch (ZBL::Exception & ex) {
        ex.writeToMessageHandler();
        errorText = ZBL::FormatString("Error reading project file '%1'!").arg(projectFileArg).str();
        return 1;
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        errorText = ZBL::FormatString("Error reading project file '%1'!").arg(projectFileArg).str();
        return 1;
    }

    setModified(false);
    return 0;
}


void MorProject::readProjectInfo(const std::string & data) {
    const char * const FUNC_ID = "[MorProject::readProjectInfo]";
    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        std::string keyword, value;
        const bool hasValue = ZBL::split_keyword_value(line, keyword, value);
        ZBL::strip_brackets(keyword);
        if (hasValue) {
            if (keyword == "FILE_VERSION")
                fileVersion = value;
            else if (keyword.find("CREATED") != std::string::npos)
                created = value;
            else if (keyword.find("LAST_EDIT") != std::string::npos)
                lastEdited = value;
            else
                ZBL::message(ZBL::FormatString("Invalid keyword '%1' in this section!").arg(keyword),
                             ZBL::MSG_PROGRESS, FUNC_ID, -1);
        }
        else if (line.find("COMMENTS:") != std::string::npos) {
            // everything that follows is comment text
            while (std::getline(in, line)) {
                comment += line;
                comment += '\n';
            }
            std::string::size_type end = comment.find_last_not_of('\n');
            if (end != std::string::npos)
                comment.erase(end + 1);
        }
        else if (!ZBL::trim_copy(line).empty()) {
            throw ZBL::Exception(ZBL::FormatString("Unexpected data in this section: '%1'!").arg(line), FUNC_ID);
        }
    }
}


void MorProject::renameMaterialReferences() {
    const char * const FUNC_ID = "[MorProject::read]";
    for (MorSelection & s : assignments) {
        if (s.type != MorSelection::MATERIAL || s.name == "VOID")
            continue;
        bool found = false;
        for (const MaterialDescription & m : materials) {
            if (m.name() == s.name) {
                found = true;
                break;
            }
        }
        if (found)
            continue;
        const std::string displayName = englishText(s.name);
        if (displayName == s.name)
            continue;
        for (const MaterialDescription & m : materials) {
            if (m.name() == displayName) {
                ZBL::message(ZBL::FormatString("Renaming material assignment '%1' to '%2'.\n")
                             .arg(s.name).arg(displayName), ZBL::MSG_PROGRESS, FUNC_ID, 2);
                s.name = displayName;
                break;
            }
        }
    }
}


// --- writing ----------------------------------------------------------------------

void MorProject::write(const ZBL::Path & file, std::string * backupFailure) {
    const char * const FUNC_ID = "[MorProject::write]";
    const ZBL::FormatString failure = ZBL::FormatString("Error writing project data to file '%1'!").arg(file);

    ZBL::Path target = file;
    try {
        if (target.hasPlaceholder())
            target = target.withReplacedPlaceholders(placeholders.placeholders());
        target = target.absolutePath();
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, failure, FUNC_ID);
    }

    ZBL::SafeFileWriter writer(target.str());
    if (!target.isValid() || target.isDirectory() || !writer.open())
        throw ZBL::Exception(failure, FUNC_ID);

    const WriteSnapshot snapshot(*this);
    try {
        // move the paths stored relative to the project to the new folder
        try {
            const ZBL::Path newDir = target.parentPath().absolutePath();
            const ZBL::Path & base = relocationBase();
            if (base.isValid()) {
                const ZBL::Path oldDir = base.parentPath().absolutePath();
                updateProjectPaths(oldDir, newDir);
            }
            placeholders.setPlaceholder(PathPlaceholders::PROJECT, newDir);
        }
        catch (ZBL::Exception & ex) {
            ZBL::message(ZBL::FormatString("Error while update internal project directories to new location '%1' !\n While: %2")
                         .arg(file).arg(ex.what()), ZBL::MSG_WARNING, FUNC_ID, -1);
        }

        // The sections are written into memory and reach the file in one
        // piece: one buffered write and one flush, not one per line.
        std::ostringstream out;
        out.imbue(std::locale::classic());

        // Section writers report some errors and return normally, or leave
        // the stream failed; either fails the save, so that an incomplete
        // file never replaces the project file.
        ZBL::ErrorRecorder recorder;
        auto writeSection = [&](int part, const std::function<void()> & sectionWriter) {
            recorder.errors.clear();
            const std::string::size_type sectionStart = out.str().size();
            try {
                sectionWriter();
                // The data directories are written as this machine has them
                // (the user folders absolute, below the home folder): a ';'
                // there is no entry the user could rename, and a directory
                // cut short is read only where it names an existing folder
                // (else its default); refusing it would refuse every save.
                const std::string cut = part == PP_DIRECTORIES ? std::string()
                                                               : lineCutByComment(out.str(), sectionStart);
                if (!cut.empty())
                    throw ZBL::Exception(ZBL::FormatString("Cannot store the line '%1': ';' begins a comment in the "
                                                           "project file, the rest of the line would be lost. "
                                                           "Rename the entry or the folder without ';'.")
                                         .arg(cut), FUNC_ID);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, ZBL::FormatString("Error writing section [%1]!").arg(sectionKeyword(part)),
                                     FUNC_ID);
            }
            catch (std::exception & ex) {
                std::string text = ex.what();
                ZBL::Exception cause(text.empty() ? std::string("Unknown error.") : text, FUNC_ID);
                throw ZBL::Exception(cause, ZBL::FormatString("Error writing section [%1]!").arg(sectionKeyword(part)),
                                     FUNC_ID);
            }
            if (!recorder.errors.empty()) {
                ZBL::Exception causes(recorder.errors.front(), FUNC_ID);
                for (std::size_t i = 1; i < recorder.errors.size(); ++i)
                    causes = ZBL::Exception(causes, recorder.errors[i], FUNC_ID);
                throw ZBL::Exception(causes, ZBL::FormatString("Error writing section [%1]!").arg(sectionKeyword(part)),
                                     FUNC_ID);
            }
            if (!out)
                throw ZBL::Exception(ZBL::FormatString("Error writing section [%1]!").arg(sectionKeyword(part)),
                                     FUNC_ID);
        };

        writeSection(PP_PROJECT_INFO, [&]() { writeProjectInfo(out); });
        writeSection(PP_DIRECTORIES, [&]() { placeholders.writeDataDirectories(out); });
        writeSection(PP_INIT, [&]() { init.write(out); });
        writeSection(PP_MATERIALS, [&]() { materials.write(out, placeholders); });
        writeSection(PP_CONDITIONS, [&]() { conditions.write(out); });
        writeSection(PP_DISCRETISATION, [&]() { disc.write(out); });
        writeSection(PP_OUTPUTS, [&]() {
            outputs.setDefaultOutputFolder(file);
            outputs.write(out);
        });
        writeSection(PP_ASSIGNMENTS, [&]() { assignments.write(out); });

        if (backupFailure == nullptr)
            keepBackup(target);
        else {
            backupFailure->clear();
            try {
                keepBackup(target);
            }
            catch (ZBL::Exception & ex) {
                *backupFailure = ex.what();
            }
        }
        if (!writer.write(out.str()) || !writer.commit())
            throw ZBL::Exception(ZBL::FormatString("Cannot replace '%1' by the new project file.").arg(target), FUNC_ID);
    }
    catch (ZBL::Exception & ex) {
        writer.discard();
        snapshot.restore(*this);
        throw ZBL::Exception(ex, failure, FUNC_ID);
    }
    catch (std::exception & ex) {
        writer.discard();
        snapshot.restore(*this);
        ZBL::Exception cause(ex.what(), FUNC_ID);
        throw ZBL::Exception(cause, failure, FUNC_ID);
    }

    // the stored paths are now relative to the written file
    m_writtenFile = target;
    m_writtenFrom = projectFile;
    setModified(false);
}


const ZBL::Path & MorProject::relocationBase() const {
    if (m_writtenFile.isValid() && projectFile == m_writtenFrom)
        return m_writtenFile;
    return projectFile;
}


std::string MorProject::commentProblem(const std::string & comment) {
    std::istringstream lines(comment);
    std::string line;
    unsigned int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        if (line.find(';') != std::string::npos)
            return ZBL::FormatString("Cannot store line %1 of the project comment ('%2'): "
                                     "';' begins a comment in the project file.").arg(n).arg(line).str();
        std::string keyword = ZBL::trim_copy(line);
        ZBL::strip_brackets(keyword);
        if (!keyword.empty() && KeywordList::KeywordExists(PARTS_TYPE, keyword))
            return ZBL::FormatString("Cannot store line %1 of the project comment ('%2'): "
                                     "it would start the section [%3].").arg(n).arg(line).arg(keyword).str();
    }
    return std::string();
}


void MorProject::writeProjectInfo(std::ostream & out) const {
    const char * const FUNC_ID = "[MorProject::writeProjectInfo]";
    try {
        // refuse texts that would not read back as they are
        const std::pair<const char *, const std::string *> times[] = {
            {"CREATED", &created}, {"LAST_EDIT", &lastEdited}
        };
        for (const auto & t : times) {
            std::string why = unstorableValue(*t.second);
            if (!why.empty())
                throw ZBL::Exception(ZBL::FormatString("Cannot store the project information %1 = '%2': %3.")
                                     .arg(t.first).arg(*t.second).arg(why), FUNC_ID);
        }
        const bool hasComment = comment.find_first_not_of('\n') != std::string::npos;
        const std::string problem = commentProblem(comment);
        if (!problem.empty())
            throw ZBL::Exception(problem, FUNC_ID);

        out << '[' << sectionKeyword(PP_PROJECT_INFO) << "]\n\n";
        writeKeywordLine(out, 2, "FILE_VERSION", FILE_VERSION);
        writeKeywordLine(out, 2, "CREATED", created.empty() ? std::string("unknown") : created);
        writeKeywordLine(out, 2, "LAST_EDIT", lastEdited.empty() ? std::string("unknown") : lastEdited);
        if (hasComment)
            out << "\nCOMMENTS:\n" << comment;
        out << "\n\n" << sectionSeparator() << "\n\n" << '\n';
        out.flush();
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, FUNC_ID, -1);
        out.setstate(std::ios::failbit);
    }
}

} // namespace MORVENA
