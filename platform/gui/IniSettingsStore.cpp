/*
 * Keeps a program's settings as a flat list of keys in memory and mirrors them in one text file.
 * The constructor fills the list through load(); later reads are answered from memory alone. A key
 * may be named by its full or its relative path: relativePath() reduces both to one form, then
 * findKey() looks it up or makeKey() adds it. A change ends in save(), which writes the whole of
 * fileText(), so fileText() and the parser in load() must stay in step. The program key itself
 * stays m_keys[0], with an empty path.
 */
#include "platform/gui/IniSettingsStore.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Exception.h"
#include "base/Message.h"
#include "base/SafeFileWriter.h"
#include "platform/UserFolders.h"

namespace PLATFORM {

namespace {

// load() stops reading beyond this size and refuses the file. The refusal text there spells out
// "16 MiB" and has to change together with this number.
const std::size_t MAX_FILE_SIZE = 16u * 1024u * 1024u;
/*! Unreadable lines reported one by one; the rest are counted. */
const std::size_t MAX_LINE_WARNINGS = 10;

// Changes ASCII letters only, byte for byte, so the result has the same length as the input.
// relativePath() and subKeys() rely on that when they cut the original path at a position measured
// on the lower-case one.
std::string lower(std::string text) {
    for (char & c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

/*! Key path without leading, trailing or doubled '\'. */
std::string normalizedPath(const std::string & path) {
    // A separator is dropped at the start or after another one, so "\A\\B\" first becomes "A\B\"
    // and the loop below takes off the last one.
    std::string result;
    for (char c : path) {
        if (c == '\\' && (result.empty() || result.back() == '\\'))
            continue;
        result += c;
    }
    while (!result.empty() && result.back() == '\\')
        result.pop_back();
    return result;
}

std::string lastPart(const std::string & path) {
    const std::string::size_type pos = path.rfind('\\');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// Escapes what would break a line or end a name too early. The characters in special are escaped
// everywhere; those that have a meaning at the start of a line only at position 0, and only with
// escapeFirst. With "=" as special, "a=b" becomes "a%3Db", and a value really named "@" becomes
// "%40", which keeps it apart from the unnamed value.
std::string percentEscape(const std::string & text, const std::string & special, bool escapeFirst) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool escape = c == '%' || c == '\n' || c == '\r' || special.find(static_cast<char>(c)) != std::string::npos
                            || (escapeFirst && i == 0 && (c == '@' || c == '[' || c == ';' || c == '#' || c == ' '));
        if (escape) {
            result += '%';
            result += HEX[c >> 4];
            result += HEX[c & 0xF];
        }
        else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses percentEscape(). A '%' without two hexadecimal digits after it makes it return false,
// and result then holds only the part decoded so far, so callers must not use it.
bool percentUnescape(const std::string & text, std::string & result) {
    result.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return false;
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        result += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Keeps a text on one line of the file. Escaping '\r' matters at the end of a text too, because
// load() strips a bare '\r' from the end of each line.
std::string escapeText(const std::string & text) {
    std::string result;
    for (char c : text) {
        switch (c) {
            case '\\': result += "\\\\"; break;
            case '\n': result += "\\n"; break;
            case '\r': result += "\\r"; break;
            default: result += c;
        }
    }
    return result;
}

bool unescapeText(const std::string & text, std::string & result) {
    result.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A single backslash at the end, like an unknown escape below, makes the whole text
        // unreadable instead of being guessed at.
        if (++i >= text.size())
            return false;
        switch (text[i]) {
            case '\\': result += '\\'; break;
            case 'n': result += '\n'; break;
            case 'r': result += '\r'; break;
            default: return false;
        }
    }
    return true;
}

} // namespace

IniSettingsStore::IniSettingsStore(const std::string & programKey, const std::string & folder)
    : m_programKey(normalizedPath(programKey))
{
    const std::string base = folder.empty() ? userConfigFolder() : folder;
    if (!base.empty())
        m_fileName = base + "/" + lastPart(m_programKey) + ".ini";
    // Set before load(), which points it elsewhere when the file is a symbolic link.
    m_saveName = m_fileName;
    // The program key has to be in the list and the index before load() runs, since load() and
    // makeKey() build on it.
    m_keys.push_back(Key());
    indexKeys();
    if (base.empty() && folder.empty() && !userConfigFolderName().empty()) {
        // a file (or a folder without access) in the way of the configuration folder
        m_loadWarnings.push_back("The configuration folder '" + userConfigFolderName()
                                 + "' cannot be made: no settings are stored. Rename or remove the file of that "
                                   "name (or give access to the folders above it) to store settings again.");
        ZBL::message(m_loadWarnings.back(), ZBL::MSG_WARNING, "[IniSettingsStore]", 0);
    }
    // Without a file name load() returns at once, so the warning stored above is kept; save() then
    // throws on every change.
    load();
}

// Rebuilds the index from nothing. It is needed whenever keys are removed or the list is replaced,
// because the positions shift; makeKey() only appends and adds its own entry.
void IniSettingsStore::indexKeys() {
    m_keyIndex.clear();
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        m_keyIndex.emplace(lower(m_keys[i].path), i);
}

std::string IniSettingsStore::relativePath(const std::string & key) const {
    const std::string path = normalizedPath(key);
    // Paths are compared without regard to case, but the returned part keeps the caller's
    // spelling. For the program key "Software\ZBL\Kurvex", "software\zbl\kurvex\MRU List" gives
    // "MRU List".
    const std::string lowerPath = lower(path), lowerProgram = lower(m_programKey);
    if (lowerPath == lowerProgram)
        return std::string();
    // The separator is part of the comparison, so "Software\ZBL\Kurvex2" is not taken for a
    // sub-key of "Software\ZBL\Kurvex".
    if (lowerPath.compare(0, lowerProgram.size() + 1, lowerProgram + "\\") == 0)
        return path.substr(m_programKey.size() + 1);
    // Any other path counts as relative already, also one that starts at a different program;
    // load() therefore checks the group itself before it calls this.
    return path;
}

// Expects a path from relativePath(). The pointer leads into m_keys and holds only until a key is
// added or removed.
const IniSettingsStore::Key * IniSettingsStore::findKey(const std::string & relPath) const {
    const auto it = m_keyIndex.find(lower(relPath));
    return it == m_keyIndex.end() ? nullptr : &m_keys[it->second];
}

// Returns the key, made with its missing parents if needed: "A\B\C" adds "A", then "A\B", then
// "A\B\C". The recursion ends at the latest at a path without a separator. A new key keeps the
// spelling of its first use, and the reference holds only until the next key is added.
IniSettingsStore::Key & IniSettingsStore::makeKey(const std::string & relPath) {
    if (const Key * k = findKey(relPath))
        return const_cast<Key &>(*k);
    const std::string::size_type pos = relPath.rfind('\\');
    if (pos != std::string::npos)
        makeKey(relPath.substr(0, pos));
    Key k;
    k.path = relPath;
    m_keys.push_back(k);
    m_keyIndex.emplace(lower(relPath), m_keys.size() - 1);
    return m_keys.back();
}

bool IniSettingsStore::keyExists(const std::string & key) const {
    return findKey(relativePath(key)) != nullptr;
}

void IniSettingsStore::createKey(const std::string & key) {
    const std::string rel = relativePath(key);
    if (findKey(rel) != nullptr)
        return;
    makeKey(rel);
    save();
}

bool IniSettingsStore::deleteKey(const std::string & key) {
    const std::string rel = lower(relativePath(key));
    if (findKey(rel) == nullptr)
        return false;
    if (rel.empty()) {
        // The program key cannot go away: deleting it drops its values and all sub-keys but leaves
        // an empty key in its place.
        m_keys.assign(1, Key());
    }
    else {
        m_keys.erase(std::remove_if(m_keys.begin(), m_keys.end(), [&](const Key & k) {
            const std::string p = lower(k.path);
            // Takes the key and everything below it. With the separator in the comparison,
            // deleting "MRU" leaves "MRU List" alone.
            return p == rel || p.compare(0, rel.size() + 1, rel + "\\") == 0;
        }), m_keys.end());
    }
    // The removal has shifted the positions, so the index must be rebuilt before the next lookup.
    indexKeys();
    save();
    return true;
}

std::vector<std::string> IniSettingsStore::subKeys(const std::string & key) const {
    const std::string rel = relativePath(key);
    const std::string prefix = rel.empty() ? std::string() : lower(rel) + "\\";
    std::vector<std::string> names;
    for (const Key & k : m_keys) {
        if (k.path.empty())
            continue;
        const std::string p = lower(k.path);
        // Only direct children count: the path must go on after the prefix without a further
        // separator. For the key "A" the prefix is "a\", so "A\B" gives "B" and "A\B\C" is passed
        // over.
        if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0
            && k.path.find('\\', prefix.size()) == std::string::npos)
            names.push_back(k.path.substr(prefix.size()));
    }
    return names;
}

std::vector<std::string> IniSettingsStore::valueNames(const std::string & key) const {
    std::vector<std::string> names;
    if (const Key * k = findKey(relativePath(key)))
        for (const Value & v : k->values)
            names.push_back(v.name);
    return names;
}

// Answers None for a missing key or value instead of throwing, so callers can test before a typed
// read. Value names are compared exactly, unlike key paths.
SettingsStore::ValueType IniSettingsStore::valueType(const std::string & key, const std::string & name) const {
    if (const Key * k = findKey(relativePath(key)))
        for (const Value & v : k->values)
            if (v.name == name)
                return v.type;
    return ValueType::None;
}

bool IniSettingsStore::deleteValue(const std::string & key, const std::string & name) {
    const Key * found = findKey(relativePath(key));
    if (found == nullptr)
        return false;
    Key & k = const_cast<Key &>(*found);
    const auto it = std::find_if(k.values.begin(), k.values.end(), [&](const Value & v) { return v.name == name; });
    if (it == k.values.end())
        return false;
    k.values.erase(it);
    save();
    return true;
}

// Finds or makes the value, and its key if needed, and returns it with no type yet. The caller
// must set the type and the data and then call save(). The reference holds only until keys or
// values are added or removed.
IniSettingsStore::Value & IniSettingsStore::valueToWrite(const std::string & key, const std::string & name) {
    Key & k = makeKey(relativePath(key));
    for (Value & v : k.values)
        if (v.name == name) {
            // Resets everything but the place in the list, so that data of an earlier type, such
            // as the bytes of a former binary value, does not stay behind.
            v = Value();
            v.name = name;
            return v;
        }
    k.values.push_back(Value());
    k.values.back().name = name;
    return k.values.back();
}

void IniSettingsStore::writeInteger(const std::string & key, const std::string & name, std::int32_t value) {
    Value & v = valueToWrite(key, name);
    v.type = ValueType::Integer;
    v.integer = value;
    save();
}

void IniSettingsStore::writeString(const std::string & key, const std::string & name, const std::string & value) {
    Value & v = valueToWrite(key, name);
    v.type = ValueType::String;
    v.text = value;
    save();
}

void IniSettingsStore::writeBinary(const std::string & key, const std::string & name,
                                   const std::vector<std::uint8_t> & value) {
    Value & v = valueToWrite(key, name);
    v.type = ValueType::Binary;
    v.bytes = value;
    save();
}

// The common lookup of the three read methods. A missing key, a missing value and a value of
// another type all end in the same exception; nothing is converted.
const IniSettingsStore::Value & IniSettingsStore::typedValue(const std::string & key, const std::string & name,
                                                             ValueType type, const char * functionId) const {
    if (const Key * k = findKey(relativePath(key)))
        for (const Value & v : k->values)
            if (v.name == name && v.type == type)
                return v;
    throw ZBL::Exception("Invalid data type for '" + name + "'.", functionId);
}

std::int32_t IniSettingsStore::readInteger(const std::string & key, const std::string & name) const {
    return typedValue(key, name, ValueType::Integer, "[IniSettingsStore::readInteger]").integer;
}

std::string IniSettingsStore::readString(const std::string & key, const std::string & name) const {
    return typedValue(key, name, ValueType::String, "[IniSettingsStore::readString]").text;
}

std::vector<std::uint8_t> IniSettingsStore::readBinary(const std::string & key, const std::string & name) const {
    return typedValue(key, name, ValueType::Binary, "[IniSettingsStore::readBinary]").bytes;
}

std::string IniSettingsStore::fileText() const {
    static const char HEX[] = "0123456789abcdef";
    std::string text;
    for (const Key & k : m_keys) {
        // The program key's group is written even when it holds no values, so load() recognizes
        // the file as this program's after everything was deleted.
        const std::string group = k.path.empty() ? m_programKey : m_programKey + "\\" + k.path;
        text += "[" + percentEscape(group, "]", false) + "]\n";
        for (const Value & v : k.values) {
            // An integer 640 named "Width" gives "Width=dword:640"; a value without a name gives
            // "@=dword:640".
            text += v.name.empty() ? std::string("@") : percentEscape(v.name, "=", true);
            text += '=';
            switch (v.type) {
                case ValueType::Integer:
                    text += "dword:" + std::to_string(v.integer);
                    break;
                case ValueType::String:
                    text += "sz:" + escapeText(v.text);
                    break;
                case ValueType::Binary:
                    text += "hex:";
                    for (std::uint8_t b : v.bytes) {
                        text += HEX[b >> 4];
                        text += HEX[b & 0xF];
                    }
                    break;
                case ValueType::None:
                    break;
            }
            text += '\n';
        }
        text += '\n';
    }
    return text;
}

// Throws when there is no file name or the file was refused, both before the writer is made, so
// that a refused file is not touched.
void IniSettingsStore::save() const {
    const char * const FUNC_ID = "[IniSettingsStore::save]";
    if (m_fileName.empty())
        throw ZBL::Exception("Cannot store the settings of '" + m_programKey
                             + "': the user's configuration folder is not available.", FUNC_ID);
    if (!m_refusal.empty())
        throw ZBL::Exception(m_refusal, FUNC_ID);
    ZBL::SafeFileWriter writer(m_saveName);
    // Each step runs only when the one before it worked, so commit() is not reached after a failed
    // write. The message names m_fileName, the path the user knows, even when a link leads the
    // write elsewhere.
    if (!writer.open() || !writer.write(fileText()) || !writer.commit())
        throw ZBL::Exception("Cannot write the settings file '" + m_fileName + "'.", FUNC_ID);
}

// Empties the store and sets m_refusal, which nothing clears again: for the rest of this object's
// life save() throws. The single warning replaces any stored before.
void IniSettingsStore::refuse(const std::string & why) {
    m_keys.assign(1, Key());
    indexKeys();
    m_refusal = "The settings file '" + m_fileName + "' " + why
                + ": it is left as it is and no settings are stored in it. Rename or remove it to store settings again.";
    m_loadWarnings.assign(1, m_refusal);
    ZBL::message(m_refusal, ZBL::MSG_WARNING, "[IniSettingsStore::load]", 0);
}

void IniSettingsStore::load() {
    const char * const FUNC_ID = "[IniSettingsStore::load]";
    if (m_fileName.empty())
        return;
    std::error_code ec;
    // symlink_status() looks at the link itself, so a link that leads nowhere is not taken for a
    // first start but refused below. The type is tested before ec, because a missing file may set
    // ec as well.
    const std::filesystem::file_status status = std::filesystem::symlink_status(m_fileName, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return;     // a first start: the file is made by the first write
    if (ec || !std::filesystem::is_regular_file(m_fileName, ec)) {
        refuse("is no file that can be read");
        return;
    }
    // A link to a file (the user's own settings kept elsewhere): the file it
    // leads to is replaced on a save, so that the link stays a link.
    if (std::filesystem::is_symlink(status)) {
        std::filesystem::path target(m_fileName);
        // Follows a chain of links one by one. The limit ends a circle of links; a target that is
        // still a link afterwards fails the regular file test below and is refused.
        for (int hop = 0; hop < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)); ++hop) {
            const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
            if (ec)
                break;
            // A relative link counts from the folder that holds it: "/a/x.ini" leading to
            // "../b/y.ini" gives "/a/../b/y.ini".
            target = next.is_absolute() ? next : target.parent_path() / next;
        }
        if (!ec && std::filesystem::is_regular_file(std::filesystem::symlink_status(target, ec)))
            m_saveName = target.string();   // as it stands: ".." after a linked folder is the system's to resolve
        else {
            refuse("is no file that can be read");
            return;
        }
    }
    std::string content;
    try {
        std::ifstream in(m_fileName, std::ios::binary);
        if (!in) {
            refuse("cannot be read");
            return;
        }
        char buffer[65536];
        // The last, shorter block makes read() fail although it delivered bytes, so gcount() is
        // tested too. A file of 70000 bytes comes as 65536 and then 4464.
        while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) {
            content.append(buffer, static_cast<std::size_t>(in.gcount()));
            if (content.size() > MAX_FILE_SIZE)
                break;
        }
        if (in.bad()) {
            refuse("cannot be read");
            return;
        }
    }
    catch (const std::exception &) {
        refuse("cannot be read");
        return;
    }
    if (content.size() > MAX_FILE_SIZE) {
        refuse("is larger than 16 MiB");
        return;
    }
    // Drops a UTF-8 byte order mark; with it, the first group line would not start with '[' and
    // would be taken for a value outside a key.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        content.erase(0, 3);

    int unreadable = 0;
    std::vector<std::string> warnings;
    // Counts every unreadable line but builds the text for the first MAX_LINE_WARNINGS only, so a
    // large foreign file does not fill the memory with messages.
    auto warn = [&](int lineNo, const std::string & what) {
        ++unreadable;
        if (warnings.size() < MAX_LINE_WARNINGS)
            warnings.push_back(m_fileName + ":" + std::to_string(lineNo) + ": " + what + "; the line is skipped.");
    };

    std::istringstream lines(content);
    std::string line;
    int lineNo = 0;
    bool ours = false;      // a key of this program was found
    // the key whose values follow, and the index of every value read by
    // key and name, so that a file of many values is read in linear time
    const std::size_t NONE = static_cast<std::size_t>(-1);
    std::size_t current = NONE;
    std::vector<std::unordered_map<std::string, std::size_t>> valueAt;
    while (std::getline(lines, line)) {
        ++lineNo;
        // The file is read in binary mode, so lines ending in "\r\n" still carry the '\r' here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            std::string group;
            // The test for ']' comes first: a line of only "[" fails it, and the length size() - 2
            // is not computed below zero.
            if (line.back() != ']' || !percentUnescape(line.substr(1, line.size() - 2), group)) {
                warn(lineNo, "unreadable key name");
                // With no current key, the values below this group are skipped too and do not land
                // in the key before it.
                current = NONE;
                continue;
            }
            // Needed because relativePath() would accept a foreign path as a relative one and file
            // it below the program key.
            const std::string lowerGroup = lower(normalizedPath(group)), lowerProgram = lower(m_programKey);
            if (lowerGroup != lowerProgram && lowerGroup.compare(0, lowerProgram.size() + 1, lowerProgram + "\\") != 0) {
                warn(lineNo, "key '" + group + "' is not below '" + m_programKey + "'");
                current = NONE;
                continue;
            }
            const std::string rel = relativePath(group);
            makeKey(rel);
            // The position is kept, not a pointer, since later groups can make m_keys grow and
            // move. A group that occurs twice goes on filling the same key.
            current = m_keyIndex.at(lower(rel));
            ours = true;
            continue;
        }
        if (current == NONE) {
            warn(lineNo, "value outside a key");
            continue;
        }
        const std::string::size_type eq = line.find('=');
        // The first ':' after the '=' ends the type, so names and data may contain colons:
        // "a:b=sz:c:d" is the name "a:b", the type "sz" and the text "c:d".
        const std::string::size_type colon = eq == std::string::npos ? eq : line.find(':', eq);
        std::string name;
        // A plain "@" skips the decoding and leaves name empty, which is the unnamed value.
        if (eq == std::string::npos || colon == std::string::npos
            || !(line.substr(0, eq) == "@" || percentUnescape(line.substr(0, eq), name))) {
            warn(lineNo, "no value of the form name=type:data");
            continue;
        }
        const std::string type = line.substr(eq + 1, colon - eq - 1);
        const std::string data = line.substr(colon + 1);
        Value v;
        v.name = name;
        if (type == "dword") {
            errno = 0;
            char * end = nullptr;
            const long long number = std::strtoll(data.c_str(), &end, 10);
            // Empty data needs its own test, as strtoll() then stops at the terminator without an
            // error. *end catches trailing characters ("12x"), errno a number too large for long
            // long, and the limits one such as 2147483648.
            if (data.empty() || *end != '\0' || errno != 0 || number < INT32_MIN || number > INT32_MAX) {
                warn(lineNo, "unreadable integer '" + data + "'");
                continue;
            }
            v.type = ValueType::Integer;
            v.integer = static_cast<std::int32_t>(number);
        }
        else if (type == "sz") {
            if (!unescapeText(data, v.text)) {
                warn(lineNo, "unreadable text");
                continue;
            }
            v.type = ValueType::String;
        }
        else if (type == "hex") {
            // Two digits make one byte, so an odd length is unreadable, while empty data is a
            // valid value of no bytes.
            bool ok = data.size() % 2 == 0;
            for (std::size_t i = 0; ok && i < data.size(); i += 2) {
                const int hi = hexDigit(data[i]), lo = hexDigit(data[i + 1]);
                ok = hi >= 0 && lo >= 0;
                if (ok)
                    v.bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
            }
            if (!ok) {
                warn(lineNo, "unreadable bytes");
                continue;
            }
            v.type = ValueType::Binary;
        }
        else {
            warn(lineNo, "unknown value type '" + type + "'");
            continue;
        }
        // Groups read since the last value may have added keys; each key needs its own name table
        // at the same position as in m_keys.
        if (valueAt.size() < m_keys.size())
            valueAt.resize(m_keys.size());
        std::vector<Value> & values = m_keys[current].values;
        // Tries to enter the name with the position an appended value would get. If the name is
        // there already, the later line replaces the value in its old place: A=1, B=2, A=3 ends as
        // A=3, B=2.
        const auto found = valueAt[current].emplace(v.name, values.size());
        if (found.second)
            values.push_back(std::move(v));
        else
            values[found.first->second] = std::move(v);
    }
    // An empty file, or one of blank and ';' lines only, has no unreadable line and is taken as a
    // store without settings.
    if (!ours && unreadable > 0) {
        // not one key of this program: another file, or one damaged beyond use
        refuse("holds no settings of '" + m_programKey + "'");
        return;
    }
    // With 25 unreadable lines, ten are named and this line reports 15 more.
    if (unreadable > static_cast<int>(warnings.size()))
        warnings.push_back(m_fileName + ": " + std::to_string(unreadable - static_cast<int>(warnings.size()))
                           + " more unreadable lines are skipped.");
    // Sent only now, so that a refused file gives the one refusal message and not its line
    // warnings as well.
    for (const std::string & w : warnings)
        ZBL::message(w, ZBL::MSG_WARNING, FUNC_ID, 0);
    m_loadWarnings = warnings;
}

} // namespace PLATFORM
