/*
 * Maps ten named directories to paths and translates between real paths and text such as
 * "$(INSTALL_DIR)/x". The table is keyed by placeholder name, so an index is first translated by
 * placeholderNames(), which also registers the names with ZBL::Path on first use. resolve() turns
 * placeholders into directories; pathWithPlaceholder() and relativeDepth() resolve first and then
 * relate the result to one directory. readFromString() sets INSTALL and PROJECT before it parses,
 * because section values and defaults are built from them, and writeDataDirectories() writes the
 * six data directories back.
 */
#include "model/PathPlaceholders.h"

#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "model/DataDirectories.h"
#include "model/KeywordLine.h"
#include "model/KeywordList.h"

namespace MORVENA {

namespace {

// Reading and writing the section both translate keywords through this one list, so they agree on
// the spelling.
const char * const DD_TYPE = "PathPlaceholders::data_directories_t";

/*! Text of \a path relative to \a directory; empty when the path is the
    directory itself. Throws ZBL::Exception when no relative path exists. */
ZBL::Path relativeTo(const ZBL::Path & path, const ZBL::Path & directory) {
    // ZBL::Path::relativePath returns a path equal to its base unchanged;
    // relative to itself a directory is no component at all.
    if (path.isValid() && directory.isValid() && path.absolutePath() == directory.absolutePath())
        return ZBL::Path();
    // A path or directory that is not valid also arrives here; the exception raised for it is what
    // pathWithPlaceholder() and relativeDepth() turn into their failure results.
    return path.relativePath(directory);
}

/*! Replaces the first occurrence of \a placeholder in \a line by
    \a directory (see replaceDirectoryPlaceholders). */
void replaceInLine(std::string & line, const std::string & placeholder, const ZBL::Path & directory) {
    std::string::size_type pos = line.find(placeholder);
    // an unknown directory cannot stand in: the placeholder stays in place
    if (pos == std::string::npos || !directory.isValid())
        return;
    ZBL::Path result;
    std::string before = line.substr(0, pos);
    if (!before.empty())
        result = ZBL::Path(before) / directory;
    else
        result = directory;
    // The character directly behind the placeholder (the separator) is
    // dropped; a placeholder at the end of the line is the directory alone.
    std::string::size_type restPos = pos + placeholder.size() + 1;
    // For "$(INSTALL_DIR)/DB" pos is 0 and the placeholder has 14 characters, so restPos is 15 and
    // the rest is "DB". For the bare placeholder restPos is 15 in a line of 14 characters; the
    // comparison keeps substr() from being called past the end, where it would throw.
    if (restPos < line.size())
        result /= line.substr(restPos);
    line = result.str();
}

} // namespace

PathPlaceholders::PathPlaceholders(int syntax) :
    m_syntax(syntax)
{
    // These three entries exist from the start, which lets installDir() and projectDir() use at()
    // without a check. Other names enter the table through setPlaceholder().
    const NameMap & names = placeholderNames();
    m_placeholders[names.at(INSTALL)] = ZBL::Path();
    m_placeholders[names.at(PROJECT)] = ZBL::Path();
    m_placeholders[names.at(PROJECT_FILE)] = ZBL::Path();
}

const PathPlaceholders::NameMap & PathPlaceholders::placeholderNames() {
    // Built once, on the first call. The map is ordered by index, so loops over it run in
    // enumerator order whatever the order of the lines here.
    static const NameMap names = {
        {MATERIALS, "MATERIALS_DIR"},
        {USER_MATERIALS, "USER_MATERIALS_DIR"},
        {CLIMATE, "CLIMATE_DIR"},
        {SALT, "SALT_DIR"},
        {VOC, "VOC_DIR"},
        {USER_CLIMATE, "USER_CLIMATE_DIR"},
        {PROJECT, "PROJECT_DIR"},
        {INSTALL, "INSTALL_DIR"},
        {PROJECT_FILE, "PROJECT_FILE"},
        {EXAMPLES, "EXAMPLES_DIR"}
    };
    // the brace form "{NAME}" of these names is a placeholder also where no
    // table is at hand; other braced folder names stay plain names
    static const bool registered = [] {
        // Runs a single time, after names is complete, because the statics of a function are
        // initialised in the order in which control reaches them.
        for (const auto & n : names)
            ZBL::Path::registerPlaceholderName(n.second);
        return true;
    }();
    (void)registered;
    return names;
}

void PathPlaceholders::setPlaceholder(data_directories_t index, const ZBL::Path & directory) {
    const NameMap & names = placeholderNames();
    NameMap::const_iterator it = names.find(index);
    // NUM_DD and other indices without a name are ignored, so no entry with an empty name can
    // arise.
    if (it == names.end())
        return;
    m_placeholders[it->second] = directory;
    // EXAMPLES follows INSTALL: a directory set for EXAMPLES earlier is overwritten here.
    if (index == INSTALL) {
        // an unknown installation directory leaves no relative "examples" behind
        m_placeholders[names.at(EXAMPLES)] = directory.isValid() ? directory / "examples" : ZBL::Path();
    }
}

ZBL::Path PathPlaceholders::directory(int index) const {
    const NameMap & names = placeholderNames();
    NameMap::const_iterator it = names.find(index);
    if (it == names.end())
        return ZBL::Path();
    // A name may have no entry yet. find() reports that without adding one, which operator[] would
    // do.
    ZBL::Path::PlaceholderMap::const_iterator e = m_placeholders.find(it->second);
    if (e == m_placeholders.end())
        return ZBL::Path();
    return e->second;
}

const ZBL::Path & PathPlaceholders::installDir() const {
    // The reference points into the table and so follows later changes of the entry. at() finds it
    // because the constructor creates the entry and clear() keeps it.
    return m_placeholders.at(placeholderNames().at(INSTALL));
}

const ZBL::Path & PathPlaceholders::projectDir() const {
    return m_placeholders.at(placeholderNames().at(PROJECT));
}

void PathPlaceholders::clear() {
    // Only the paths are emptied; removing the entries would make installDir() and projectDir()
    // throw.
    for (auto & e : m_placeholders)
        e.second.clear();
}

std::string PathPlaceholders::placeholderText(int index, int syntax) {
    const NameMap & names = placeholderNames();
    NameMap::const_iterator it = names.find(index);
    std::string name = (it == names.end()) ? std::string() : it->second;
    switch (syntax) {
        case 0: return "$(" + name + ")";
        case 1: return "{" + name + "}";
        default: return std::string();
    }
}

int PathPlaceholders::placeholderIndex(const std::string & name) {
    for (const auto & e : placeholderNames()) {
        if (e.second == name)
            return e.first;
    }
    return NUM_DD;
}

int PathPlaceholders::placeholderOfText(const std::string & text) {
    std::string t = text;
    // In "$(SALT_DIR)" open is 0 and close is 10, so the name is the 8 characters from position 2.
    // An opening without its closing bracket leaves the text as it is.
    std::string::size_type open = t.find("$(");
    if (open != std::string::npos) {
        std::string::size_type close = t.find(')', open + 2);
        if (close != std::string::npos)
            t = t.substr(open + 2, close - open - 2);
    }
    // The brace form is tried on what the first step left. Text with neither form goes to the
    // lookup unchanged, so a bare "SALT_DIR" is found too.
    open = t.find('{');
    if (open != std::string::npos) {
        std::string::size_type close = t.find('}', open + 1);
        if (close != std::string::npos)
            t = t.substr(open + 1, close - open - 1);
    }
    return placeholderIndex(t);
}

ZBL::Path PathPlaceholders::resolve(const ZBL::Path & path) const {
    return path.withReplacedPlaceholders(m_placeholders);
}

ZBL::Path PathPlaceholders::pathWithPlaceholder(const ZBL::Path & path, int index, bool * success) const {
    if (success)
        *success = false;
    // Stands outside the try block so that only a failure to relate leads to the fallback, for
    // which the resolved path must already exist.
    ZBL::Path resolved = resolve(path);
    try {
        ZBL::Path rel = relativeTo(resolved, directory(index));
        ZBL::Path result = ZBL::Path(placeholderText(index, m_syntax)) / rel;
        if (success)
            *success = true;
        return result;
    }
    catch (ZBL::Exception &) {
        return resolved;
    }
}

int PathPlaceholders::relativeDepth(const ZBL::Path & path, int index) const {
    std::string rel;
    try {
        // Resolving is inside the try block here, so a path whose placeholders cannot be replaced
        // gives -1, where pathWithPlaceholder() would throw.
        rel = relativeTo(resolve(path), directory(index)).str();
    }
    catch (ZBL::Exception &) {
        return -1;
    }
    if (rel.empty())
        return 0;
    // Counts the separators that have text behind them: "DB/a/b.m6" has two and gives 3, and a
    // trailing '/' adds nothing. A ".." counts like any other component.
    int depth = 1;
    for (std::string::size_type i = 0; i < rel.size(); ++i) {
        if (rel[i] == '/' && i + 1 < rel.size())
            ++depth;
    }
    return depth;
}

int PathPlaceholders::placeholderOfDirectory(const ZBL::Path & path) const {
    if (path.isFile())
        return NUM_DD;
    for (const auto & n : placeholderNames()) {
        ZBL::Path::PlaceholderMap::const_iterator e = m_placeholders.find(n.second);
        // The texts are compared as stored, without resolving or making them absolute, so another
        // spelling of the same directory does not match.
        if (e != m_placeholders.end() && e->second.str() == path.str())
            return n.first;
    }
    return NUM_DD;
}

bool PathPlaceholders::readFromString(const std::string & data, const ZBL::Path & installDirectory,
                                      const ZBL::Path & projectDirectory)
{
    const char * const FUNC_ID = "[PathPlaceholders::readFromString()]";
    // Both must be set before the loop, which expands each value with installDir() and
    // projectDir().
    setPlaceholder(INSTALL, installDirectory);
    setPlaceholder(PROJECT, projectDirectory);

    std::istringstream in(data);
    std::string line;
    while (std::getline(in, line)) {
        // empty lines, blank lines and comments that begin the line are skipped
        if (line.empty() || line[0] == ';' || line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::string keyword, value;
        if (!ZBL::split_keyword_value(line, keyword, value))
            throw ZBL::Exception(ZBL::FormatString("Unexpected data in this section: '%1'!").arg(line), FUNC_ID);
        ZBL::strip_brackets(keyword);
        // An unknown keyword costs only its own line, while a line that cannot be split ends the
        // reading with an exception; entries set up to then stay set.
        if (!KeywordList::KeywordExists(DD_TYPE, keyword)) {
            ZBL::message(ZBL::FormatString("Invalid keyword '%1' in this section!").arg(keyword),
                         ZBL::MSG_WARNING, FUNC_ID, 3);
            continue;
        }
        data_directories_t index = static_cast<data_directories_t>(KeywordList::Enumeration(DD_TYPE, keyword));
        replaceDirectoryPlaceholders(value, installDir(), projectDir());
        // The path is made absolute after the expansion, so that this works on a real directory
        // and not on placeholder text.
        setPlaceholder(index, ZBL::Path(value).absolutePath());
    }

    // Without an existing installation directory no default is applied, not even for the two user
    // directories; what the section gave stays as it is.
    if (!installDir().isDirectory())
        return true;

    const ZBL::Path install = installDir();
    struct Default {
        data_directories_t index;
        ZBL::Path directory;
    };
    const Default defaults[] = {
        {MATERIALS, install / "DB_material_data"},
        {USER_MATERIALS, defaultUserMaterialsDirectory()},
        {CLIMATE, install / "DB_climate_data"},
        {USER_CLIMATE, defaultUserClimateDirectory()},
        {SALT, install / "DB_salt_data"},
        {VOC, install / "DB_VOC_data"}
    };
    for (const Default & d : defaults) {
        if (directory(d.index).isDirectory())
            continue;
        // The default is set without a check of its own, so it may name a folder that does not
        // exist.
        setPlaceholder(d.index, d.directory);
        ZBL::message(ZBL::FormatString("Setting path placeholder %1 = %2\n")
                     .arg(KeywordList::Keyword(DD_TYPE, d.index)).arg(d.directory),
                     ZBL::MSG_PROGRESS, FUNC_ID, 2);
    }
    return true;
}

void PathPlaceholders::writeDataDirectories(std::ostream & out) const {
    bool any = false;
    // Relies on the six data directories being the first enumerators, MATERIALS to USER_CLIMATE; a
    // new one has to go between them to be written.
    for (int i = MATERIALS; i <= USER_CLIMATE; ++i)
        any = any || directory(i).isValid();
    if (!any)
        return;

    writeSectionHeader(out, KeywordList::Keyword("MorProject::projectParts_t", 1));
    for (int i = MATERIALS; i <= USER_CLIMATE; ++i) {
        ZBL::Path dir = directory(i);
        std::string text = dir.str();
        if (i != USER_MATERIALS && i != USER_CLIMATE && dir.isValid()) {
            // database folders are written relative to the installation, so a
            // project moves with it; a directory that cannot be related (or
            // holds a placeholder that does not resolve) is kept as it stands
            try {
                // A failure to relate is reported through ok, a failure to resolve by an
                // exception. In both cases text keeps the stored directory.
                bool ok = false;
                ZBL::Path p = pathWithPlaceholder(dir, INSTALL, &ok);
                if (ok)
                    text = p.str();
            }
            catch (ZBL::Exception &) {
            }
        }
        if (!text.empty())
            writeKeywordLine(out, 2, KeywordList::Keyword(DD_TYPE, i), text);
    }
    out << "\n\n" << sectionSeparator() << "\n\n" << '\n';
    out.flush();
}

void replaceDirectoryPlaceholders(std::string & text, const ZBL::Path & installDir, const ZBL::Path & projectDir) {
    const ZBL::Path install = installDir.absolutePath();
    const ZBL::Path project = projectDir.absolutePath();
    const ZBL::Path examples = install.isValid() ? install / "examples" : ZBL::Path();
    std::string result;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The three replacements work on the same line in turn, so one line may hold several of
        // the placeholders.
        replaceInLine(line, "$(INSTALL_DIR)", install);
        replaceInLine(line, "$(PROJECT_DIR)", project);
        replaceInLine(line, "$(EXAMPLES_DIR)", examples);
        result += line;
        // The last piece gets no '\n', so the line breaks of the text are kept exactly. A text
        // that ends in '\n' has one more, empty, piece that adds nothing.
        if (end == std::string::npos)
            break;
        result += '\n';
        start = end + 1;
    }
    text = result;
}

} // namespace MORVENA
