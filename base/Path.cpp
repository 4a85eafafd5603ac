/*
 * Keeps a path as one normalised text and derives other paths from it by working on its '/'
 * components. Text from outside goes through set(), which tidies separators, a leading "./", the
 * drive letter and ".." parts; joining with operator/= only appends, so callers that need ".."
 * resolved run removeRelativeParts() afterwards. absolutePath() builds on both, and relativePath()
 * compares two absolute forms component by component. Placeholder replacement rebuilds the path in
 * passes until nothing changes. The one state shared between paths is the set of registered
 * placeholder names, guarded by a mutex; it decides whether a bare "{NAME}" is a placeholder or a
 * folder.
 */
#include "base/Path.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

#include "base/Encoding.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"

namespace ZBL {

namespace {

// Splits a path text at '/' into its non-empty components; a rooted text
// ("/...") gets "/" as its first component.
std::vector<std::string> componentsWithRoot(const std::string & text) {
    std::vector<std::string> comps;
    explode(text, comps, '/');
    if (!text.empty() && text[0] == '/')
        comps.insert(comps.begin(), "/");
    return comps;
}

// Longest text that replacing placeholders may produce. Directories that each
// hold many placeholders could otherwise blow a path up exponentially.
const std::size_t MAX_REPLACED_PATH_LENGTH = 65536;

// The registered placeholder names and the lock that guards them.
std::mutex & placeholderNamesMutex() {
    // A function-local static is created on first use, so names can be registered even from static
    // initialisers that run before those of this source file.
    static std::mutex m;
    return m;
}

// The returned reference is not protected by itself: hold placeholderNamesMutex() for as long as
// the set is used.
std::set<std::string> & registeredPlaceholderNames() {
    static std::set<std::string> names;
    return names;
}

// The first whole component "{NAME}" of the text whose NAME is registered,
// or an empty text.
std::string registeredBraceComponent(const std::string & text) {
    // Each candidate takes the names lock through isRegisteredPlaceholderName(). The mutex is not
    // recursive, so never call this while holding it.
    std::vector<std::string> comps;
    explode(text, comps, '/');
    for (const std::string & c : comps)
        if (c.size() >= 2 && c.front() == '{' && c.back() == '}'
            && Path::isRegisteredPlaceholderName(c.substr(1, c.size() - 2)))
        {
            return c;
        }
    return std::string();
}

} // namespace

void Path::registerPlaceholderName(const std::string & name) {
    std::lock_guard<std::mutex> lock(placeholderNamesMutex());
    registeredPlaceholderNames().insert(name);
}

bool Path::isRegisteredPlaceholderName(const std::string & name) {
    std::lock_guard<std::mutex> lock(placeholderNamesMutex());
    return registeredPlaceholderNames().count(name) != 0;
}

// Stricter than hasPlaceholder(): the closing bracket must follow the opening one, and a bare
// "{x}" counts only when x is registered. Testing the first "$(" is enough, because a ')' behind
// any later one is also behind the first.
bool Path::hasPlaceholderComponent() const {
    std::string::size_type pos = m_text.find("$(");
    if (pos != std::string::npos && m_text.find(')', pos) != std::string::npos)
        return true;
    pos = m_text.find("${");
    if (pos != std::string::npos && m_text.find('}', pos) != std::string::npos)
        return true;
    return !registeredBraceComponent(m_text).empty();
}


Path::Path(const std::string & text) {
    set(text);
}

Path::Path(const char * text) {
    set(text == nullptr ? std::string() : std::string(text));
}

Path & Path::operator=(const std::string & text) {
    set(text);
    return *this;
}

Path & Path::operator=(const char * text) {
    set(text == nullptr ? std::string() : std::string(text));
    return *this;
}

void Path::set(const std::string & text) {
    m_text = text;
    trim(m_text, " \t\r");
    // A text of blanks only ends up empty, which is the invalid path.
    if (m_text.empty())
        return;
    std::replace(m_text.begin(), m_text.end(), '\\', '/');
    // only one trailing separator is removed: "a//" becomes "a/", "/" stays
    if (m_text.size() >= 2 && m_text.back() == '/')
        m_text.pop_back();
    removeRelativeParts();
    if (m_text.size() > 2 && m_text[0] == '.' && m_text[1] == '/')
        m_text.erase(0, 2);
    // drive letter in upper case; in UTF-8 only an ASCII first character can
    // be followed by ':' as second byte
    if (m_text.size() >= 2 && m_text[1] == ':') {
        // drive() values are compared byte for byte in canCreateRelativePath(), so "c:/a" and
        // "C:/a" must have the same spelling here.
        char & c = m_text[0];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

std::wstring Path::wstr() const {
    return UTF8ToWstring(m_text);
}

std::string Path::windowsStr() const {
    std::string s = m_text;
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

std::wstring Path::windowsWstr() const {
    return UTF8ToWstring(windowsStr());
}

bool Path::isAbsolute() const {
    return (!m_text.empty() && m_text[0] == '/') || (m_text.size() >= 2 && m_text[1] == ':');
}

std::string Path::drive() const {
    if (m_text.size() >= 2 && m_text[1] == ':')
        return m_text.substr(0, 2);
    return std::string();
}

// A loose test: the order of the brackets is ignored and a plain folder "{x}" passes too. Use
// hasPlaceholderComponent() to decide whether a path can go to the file system.
bool Path::hasPlaceholder() const {
    if (m_text.find('{') != std::string::npos && m_text.find('}') != std::string::npos)
        return true;
    return m_text.find("$(") != std::string::npos && m_text.find(')') != std::string::npos;
}

// The "$(" form takes precedence, so a path holding both kinds is treated as one with round
// brackets.
std::pair<char, char> Path::placeholderBrackets() const {
    if (m_text.find("$(") != std::string::npos && m_text.find(')') != std::string::npos)
        return std::make_pair('(', ')');
    if (m_text.find('{') != std::string::npos && m_text.find('}') != std::string::npos)
        return std::make_pair('{', '}');
    return std::make_pair('\0', '\0');
}

std::string Path::placeholderName() const {
    std::pair<char, char> br = placeholderBrackets();
    if (br.first == '\0')
        return std::string();
    std::string::size_type open = m_text.find(br.first);
    if (open == std::string::npos)
        return std::string();
    // Searching from behind the opening bracket skips any stray closing one before it. In
    // "$(SRC)/a" open is 1 and close is 5, so 3 characters from index 2 are returned: "SRC".
    std::string::size_type close = m_text.find(br.second, open + 1);
    if (close == std::string::npos)
        return std::string();
    return m_text.substr(open + 1, close - open - 1);
}

unsigned int Path::branchCount() const {
    if (m_text.empty())
        return 0;
    // Starts at one and adds one for every '/' except one in last position. "/a/b" has separators
    // at 0 and 2 and gives 3, "a/b" gives 2, and "/" alone gives 1.
    unsigned int n = 1;
    for (std::string::size_type i = 0; i + 1 < m_text.size(); ++i)
        if (m_text[i] == '/')
            ++n;
    return n;
}

void Path::removeRelativeParts() {
    // Relative paths keep their ".." because what it refers to is not known yet. Placeholders
    // block the step because one may stand for several levels: with A = "p/q", "/$(A)/../b" means
    // "/p/b", but cancelling the component now would give "/b".
    if (m_text.find("/../") == std::string::npos || !isAbsolute() || hasPlaceholderComponent())
        return;
    const bool rooted = m_text[0] == '/';
    std::vector<std::string> comps;
    explode(m_text, comps, '/');
    // A ".." never climbs above the root: "/" for rooted texts, the drive
    // component ("C:") otherwise. So "C:/../x" gives "C:/x" and
    // "/a/../../b" gives "/b", as the file system resolves them, rather than
    // dropping the drive ("x") or emptying the path, which would turn an
    // absolute path into a relative or invalid one.
    const std::size_t rootCount = rooted ? 0 : 1;
    // Works as a stack: a name is pushed, and ".." pops the name before it. A ".." that finds only
    // the root is dropped without an error.
    std::vector<std::string> kept;
    kept.reserve(comps.size());
    for (const std::string & c : comps) {
        if (c == "..") {
            if (kept.size() > rootCount)
                kept.pop_back();
        }
        else {
            kept.push_back(c);
        }
    }
    std::string result;
    // The leading '/' is not among the components, so it is put back here. It also keeps the
    // result valid when nothing is left: "/a/b/../.." gives "/".
    if (rooted) {
        result = "/";
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i > 0)
                result += '/';
            result += kept[i];
        }
    }
    else {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (i > 0)
                result += '/';
            result += kept[i];
        }
    }
    m_text = result;
}

Path Path::absolutePath() const {
    if (m_text.empty())
        return *this;
    // Building from the text normalises it again, which matters because operator/= and
    // addExtension() change the text without doing so.
    Path p(m_text);
    if (p.hasPlaceholderComponent())
        return p;
    p.removeRelativeParts();
    if (p.isAbsolute())
        return p;
    Path cwd = current();
    if (!cwd.isValid())
        return Path(); // the current directory is unknown: no absolute form
    std::string t = p.m_text;
    if (t.size() >= 2 && t[0] == '.' && t[1] == '/')
        t.erase(0, 2);
    // The join leaves ".." in place, so it has to be resolved afterwards: "../x" in "/home/u" is
    // first "/home/u/../x" and then "/home/x".
    Path r = cwd / t;
    r.removeRelativeParts();
    return r;
}

bool Path::canCreateRelativePath(const Path & other, std::string & errmsg) const {
    if (!isValid()) {
        errmsg = "Empty/invalid path.";
        return false;
    }
    if (!other.isValid()) {
        errmsg = "Other path argument is an empty/invalid path.";
        return false;
    }
    // Both sides are compared in absolute form. A path with placeholders comes back from
    // absolutePath() unchanged, so it takes part with its text as it stands.
    Path a = absolutePath();
    Path b = other.absolutePath();
    if (!a.isValid() || !b.isValid()) {
        errmsg = "Cannot create absolute path.";
        return false;
    }
    if (a.m_text == b.m_text)
        return true;
    // A path rooted at '/' has an empty drive, so two such paths pass, while "/a" against "C:/a"
    // is refused.
    if (a.drive() != b.drive()) {
        errmsg = "Different drives.";
        return false;
    }
    return true;
}

// Skips the components both absolute paths share, writes one ".." for each component left in the
// base, and then adds what is left of this path. For "/p/q/r" relative to "/p/s" the lists are
// "/", p, q, r and "/", p, s, so k is 2; one ".." and "q/r" give "../q/r". On failure the message
// of canCreateRelativePath() is thrown.
Path Path::relativePath(const Path & basePath) const {
    const char * const FUNC_ID = "[Path::relativePath]";
    std::string errmsg;
    if (!canCreateRelativePath(basePath, errmsg))
        throw Exception(errmsg, FUNC_ID);
    Path a = absolutePath();
    Path b = basePath.absolutePath();
    if (a.m_text == b.m_text)
        return *this;
    std::vector<std::string> ca = componentsWithRoot(a.m_text);
    std::vector<std::string> cb = componentsWithRoot(b.m_text);
    if (ca.empty())
        throw Exception(FormatString("Invalid original path: '%1'").arg(*this), FUNC_ID);
    if (cb.empty())
        throw Exception(FormatString("Invalid to path: '%1'").arg(b), FUNC_ID);
    std::size_t k = 0;
    while (k < ca.size() && k < cb.size() && ca[k] == cb[k])
        ++k;
    Path r;
    for (std::size_t i = k; i < cb.size(); ++i)
        r /= Path("..");
    // The base is a leading part of this path, so no ".." is needed. The "." start disappears
    // again when the rest is joined, since operator/= strips a leading "./".
    if (cb.size() == k && a.m_text[0] == '/')
        r = Path(".");
    if (ca.size() > k)
        r /= a.subBranch(static_cast<unsigned int>(k), static_cast<unsigned int>(ca.size() - k));
    // Joining onto an empty path puts a '/' in front, as in "/../q/r". It must go, or the result
    // would read as absolute.
    if (!r.m_text.empty() && r.m_text[0] == '/')
        r.m_text.erase(0, 1);
    return r;
}

// Climbing with repeated calls ends in an exception at a root, but a relative path ends at ".",
// whose parent is "." again. Loops over relative paths need their own stop there.
Path Path::parentPath() const {
    const char * const FUNC_ID = "[Path::parentPath]";
    if (m_text.empty())
        throw Exception(FormatString("Invalid path: '%1'").arg(*this), FUNC_ID);
    // a root alone has no parent: a drive ("C:") or "/"
    if ((m_text.size() == 2 && m_text.find(':') != std::string::npos) || m_text == "/")
        throw Exception("No parent possible.", FUNC_ID);
    std::string::size_type pos = m_text.rfind('/');
    if (pos == std::string::npos)
        return Path(".");
    if (pos == 0)
        return Path("/"); // the parent of "/a" is the root
    return Path(m_text.substr(0, pos));
}

Path Path::filename() const {
    if (m_text.empty())
        throw Exception(FormatString("Invalid path: '%1'").arg(*this), "[Path::filename]");
    // A text that names no entry of its own, such as "." or "/", gives an empty path instead of an
    // exception.
    if (m_text.size() == 1) {
        if (m_text == "." || m_text == "/")
            return Path();
        return *this;
    }
    if (m_text.size() == 2) {
        if (m_text[1] == ':' || m_text == "./")
            return Path();
        return *this;
    }
    std::string::size_type pos = m_text.rfind('/');
    if (pos == std::string::npos)
        return *this;
    return Path(m_text.substr(pos + 1));
}

std::string Path::extension() const {
    if (m_text.empty())
        return std::string();
    // Only the file name is searched, so the dot in "a.d/c" is not taken for an extension. For
    // "a.tar.gz" the last dot counts and the result is "gz".
    std::string fname = filename().m_text;
    std::string::size_type pos = fname.rfind('.');
    if (pos == std::string::npos)
        return std::string();
    return fname.substr(pos + 1);
}

Path Path::withoutExtension() const {
    if (m_text.empty())
        return *this;
    std::string fname = filename().m_text;
    // Without this test the search for the last dot below could cut inside a directory name:
    // "a.d/c" would become "a". Once the file name holds a dot, the last dot of the whole text
    // lies in it.
    if (fname.find('.') == std::string::npos)
        return *this;
    return Path(m_text.substr(0, m_text.rfind('.')));
}

// A leading '/' is component 0. For "/a/b/c", start 1 and count 2 give "a/b", while start 0 and
// count 2 give "/a".
Path Path::subBranch(unsigned int start, unsigned int count) const {
    const char * const FUNC_ID = "[Path::subBranch]";
    if (start == 0 && count == 0)
        return *this;
    if (m_text.empty())
        throw Exception(FormatString("Invalid path: '%1'").arg(*this), FUNC_ID);
    std::vector<std::string> comps = componentsWithRoot(m_text);
    const unsigned int n = branchCount();
    if (count > n)
        throw Exception("Insufficient branches for given count.", FUNC_ID);
    // Needed above all for count 0, where the end is n and a start beyond it would read past the
    // list. The text is not empty here, so n is at least 1 and n - 1 cannot wrap.
    if (start > n - 1)
        throw Exception("Illegal index for branch start.", FUNC_ID);
    // The sum is formed in a wider type so that a large start plus count cannot wrap around and
    // pass the check below.
    const unsigned long long end = (count == 0) ? n : static_cast<unsigned long long>(start) + count;
    // The second test covers doubled separators: "a//b" has a branchCount() of 3 but only two
    // components.
    if (end > n || end > comps.size())
        throw Exception("Start index or count too large.", FUNC_ID);
    Path r(comps[start]);
    for (std::size_t i = start + 1; i < end; ++i)
        r /= comps[i];
    return r;
}

namespace {

// True when the component is a placeholder of the given name in the bracket
// kind of the path: "$(NAME)", or "${NAME}" and "{NAME}" for braces.
bool isPlaceholderFor(const std::string & comp, const std::string & name, char open, char close) {
    // The size test comes first: it makes the indexing valid and forces a match of the whole
    // component. With the name "SRC", "$(SRC)" has 3 + 3 characters and "{SRC}" has 3 + 2, while
    // "a$(SRC)" does not match.
    if (comp.size() == name.size() + 3 && comp[0] == '$' && comp[1] == open && comp.back() == close
        && comp.compare(2, name.size(), name) == 0)
    {
        return true;
    }
    if (open == '{' && comp.size() == name.size() + 2 && comp[0] == '{' && comp.back() == '}'
        && comp.compare(1, name.size(), name) == 0)
    {
        return true;
    }
    return false;
}

// The first placeholder left in a resolved text, or an empty text.
std::string unresolvedPlaceholder(const std::string & text, char open, char close) {
    // The dollar form is found anywhere in the text, also inside a component. So "a$(SRC)", which
    // replacement passes over, is reported as unknown and not returned as a folder name.
    std::string::size_type pos = text.find(std::string("$") + open);
    if (pos != std::string::npos) {
        std::string::size_type end = text.find(close, pos + 2);
        if (end != std::string::npos)
            return text.substr(pos, end - pos + 1);
    }
    if (open == '{') {
        // brace form without dollar: only whole components with a registered
        // name count, so that folders such as "{x}" or "a{1}b" are plain names
        return registeredBraceComponent(text);
    }
    return std::string();
}

} // namespace

Path Path::withReplacedPlaceholders(const PlaceholderMap & placeholders) const {
    const char * const FUNC_ID = "[Path::withReplacedPlaceholders]";
    Path cur(m_text);
    const std::pair<char, char> br = cur.placeholderBrackets();
    if (br.first == '\0')
        return cur;
    const char open = br.first;
    const char close = br.second;

    // Splitting loses the leading '/', so it is remembered here. Once set it stays set for later
    // passes, which may also discover it when a replacement has made the path absolute.
    bool rooted = false;
    bool replaced = true;
    std::size_t replacingPasses = 0;
    while (replaced) {
        replaced = false;
        if (!cur.m_text.empty() && cur.m_text[0] == '/')
            rooted = true;
        std::vector<std::string> comps;
        explode(cur.m_text, comps, '/');
        std::string firstReplaced;
        Path text;
        for (const std::string & comp : comps) {
            const Path * repl = nullptr;
            for (const auto & entry : placeholders) {
                if (!isPlaceholderFor(comp, entry.first, open, close))
                    continue;
                // Only a directory that is really used is checked, so empty entries for other
                // names in the map do no harm.
                if (!entry.second.isValid())
                    throw Exception(FormatString("Path for placeholder '%1' is empty.").arg(entry.first), FUNC_ID);
                repl = &entry.second;
                break;
            }
            if (repl != nullptr) {
                replaced = true;
                if (firstReplaced.empty())
                    firstReplaced = comp;
                // An absolute directory can only start the path. "/$(A)/x" with A = "/p" is still
                // accepted, because nothing has been collected yet, and gives "/p/x".
                if (repl->isAbsolute()) {
                    if (text.isValid())
                        throw Exception(FormatString("Cannot add absolute path '%1' (from replacing placeholder '%2') to path part '%3'.")
                                        .arg(*repl).arg(comp).arg(text), FUNC_ID);
                    text = *repl;
                }
                else if (text.isValid()) {
                    text /= *repl;
                }
                else if (!repl->drive().empty() || !rooted) {
                    text = *repl;
                }
                else {
                    // Joining onto the still empty path writes the '/' that splitting removed.
                    text /= *repl;
                }
            }
            else {
                if (text.isValid()) {
                    text /= comp;
                }
                else {
                    Path x(comp);
                    if (!x.drive().empty() || !rooted)
                        text = x;
                    else
                        text /= comp;
                }
            }
        }
        cur = text;
        // With A = "$(B)/x" and B = "/b", "$(A)/y" becomes "$(B)/x/y" and then "/b/x/y": two
        // passes for two entries. A third pass replaces nothing, is not counted and ends the loop.
        // With the single entry A = "$(A)/x", the second replacing pass exceeds the limit and
        // throws.
        if (replaced) {
            // A chain of placeholders without a cycle is resolved in at most
            // as many replacing passes as there are entries in the map.
            if (++replacingPasses > placeholders.size())
                throw Exception(FormatString("Path placeholder '%1' resolves to itself (directly or through other placeholders).")
                                .arg(firstReplaced), FUNC_ID);
            if (cur.m_text.size() > MAX_REPLACED_PATH_LENGTH)
                throw Exception(FormatString("Path grows beyond %1 characters while replacing placeholders.")
                                .arg(static_cast<unsigned int>(MAX_REPLACED_PATH_LENGTH)), FUNC_ID);
        }
    }

    // Components without an entry pass through the loop unchanged, so unknown names are looked for
    // only once everything else is resolved.
    std::string unknown = unresolvedPlaceholder(cur.m_text, open, close);
    if (!unknown.empty()) {
        // list the known placeholders in the form the path uses
        const bool bareBraces = unknown[0] == '{';
        std::string known;
        for (const auto & entry : placeholders) {
            if (!known.empty())
                known += "\n";
            if (bareBraces)
                known += "{" + entry.first + "}";
            else
                known += std::string("$") + open + entry.first + close;
            known += " = " + entry.second.absolutePath().str();
        }
        throw Exception(FormatString("Unknown or undefined path placeholder '%1'. Known placeholders are:\n%2")
                        .arg(unknown).arg(known), "[Project::replacePlaceHolders]");
    }
    return cur;
}

// "txt", ".txt" and " txt " all append ".txt"; an empty extension or a lone dot leaves the path
// alone. The old extension is kept, not replaced.
void Path::addExtension(const std::string & ext) {
    std::string e = trim_copy(ext, " \t\r");
    if (e.empty() || e == ".")
        return;
    if (e[0] != '.')
        e.insert(e.begin(), '.');
    m_text += e;
}

Path & Path::operator/=(const Path & p) {
    // These right sides add no component, so the left side stays as it is, even when it is empty.
    if (p.m_text.empty() || p.m_text == "." || p.m_text == "/")
        return *this;
    if (m_text == "/") {
        // joining onto the root adds no second separator
        m_text = (p.m_text[0] == '/') ? p.m_text : "/" + p.m_text;
        return *this;
    }
    // An empty left side also gets the separator, so "" joined with "a" is "/a". relativePath()
    // and withReplacedPlaceholders() depend on this. An absolute right side does not replace the
    // left one: "/a" joined with "/b" is "/a/b".
    if (p.m_text[0] != '/')
        m_text += '/';
    m_text += p.m_text;
    if (m_text.size() >= 2 && m_text[0] == '.' && m_text[1] == '/')
        m_text.erase(0, 2);
    return *this;
}

Path & Path::operator/=(const std::string & p) {
    if (p.empty())
        return *this;
    // The text is normalised on its own before the join, so ".." is not resolved against the left
    // side.
    return *this /= Path(p);
}

Path & Path::operator/=(const char * p) {
    if (p == nullptr)
        return *this;
    return *this /= std::string(p);
}

bool Path::onSameBranch(const Path & other) const {
    std::vector<std::string> a;
    std::vector<std::string> b;
    explode(m_text, a, '/');
    explode(other.m_text, b, '/');
    // Only the shorter length is compared, so either path may be the longer one, and an empty path
    // matches every other. Whole components are compared: "a/b" goes with "a/b/c" but not with
    // "a/bc".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool operator==(const Path & a, const char * text) {
    // A null text equals no path, not even the empty one.
    return text != nullptr && a.str() == text;
}

Path operator/(const Path & a, const Path & b) {
    Path r(a);
    r /= b;
    return r;
}

Path operator/(const Path & a, const std::string & b) {
    Path r(a);
    r /= b;
    return r;
}

Path operator/(const Path & a, const char * b) {
    Path r(a);
    r /= b;
    return r;
}

Path operator/(const std::string & a, const Path & b) {
    Path r(a);
    r /= b;
    return r;
}

Path operator+(const Path & a, const char * suffix) {
    // No separator is added: "a" plus "b" is "ab". The combined text is normalised as a whole, so
    // "a" plus "/b/" gives "a/b".
    return Path(a.str() + trim_copy(suffix == nullptr ? std::string() : std::string(suffix), " \t\r"));
}

Path operator+(const Path & a, const std::string & suffix) {
    return Path(a.str() + trim_copy(suffix, " \t\r"));
}

FormatString & FormatString::arg(const Path & path) {
    return arg(path.str());
}

} // namespace ZBL
