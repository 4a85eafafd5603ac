#include "projconv/lib_read.h"

#include <cctype>
#include <climits>

#include "projconv/lib_text.h"
#include "projconv/lib_units.h"

namespace projconv {

namespace {

bool isBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/*! Skips white space; false at the end of the file. */
bool skipBlanks(InputFile & f) {
    while (!f.atEnd() && isBlank(f.peek()))
        f.get();
    return !f.atEnd();
}

/*! Reads the next word; an overlong word is skipped and reported in
    \a overlong (false at the end of the file). */
bool nextWord(InputFile & f, std::string & word, std::size_t maxLength, bool & overlong) {
    word.clear();
    overlong = false;
    if (!skipBlanks(f))
        return false;
    while (!f.atEnd() && !isBlank(f.peek())) {
        const char c = static_cast<char>(f.get());
        if (word.size() < maxLength)
            word += c;
        else
            overlong = true;
    }
    return true;
}

[[noreturn]] void nameSizeError(const std::string & ctx, const InputFile & f) {
    ProjectConvertError(ctx, nullptr, libErr(21), cfmt("NAMESIZE exceeded in %s", f.path.c_str()));
}

std::string withEq(const std::string & k) { return k + "="; }

Keys withEq(const Keys & keys) { return keyTokens(keys); }

/*! The keyword of \a keys that names the entry in messages. */
const std::string & shownKey(const Keys & keys, int lang) {
    static const std::string none;
    if (keys.empty())
        return none;
    if (lang >= 0 && static_cast<std::size_t>(lang) < keys.size())
        return keys[static_cast<std::size_t>(lang)];
    return keys[0];
}

/*! Whether \a word agrees with \a key character by character up to and
    including an '=' (a value written against its keyword). */
bool writtenAgainst(const std::string & word, const std::string & key) {
    const std::size_t eq = key.find('=');
    if (eq == std::string::npos)
        return false;
    return word.size() > eq && word.compare(0, eq + 1, key, 0, eq + 1) == 0;
}

std::string entryInfo(const std::string & key, const InputFile & f) {
    return cfmt("%s\n%s %s", key.c_str(), libMsg(9).c_str(), f.path.c_str());
}

/*! The keyword search of findKeyWord and findKeyWordM. */
int search(const std::string & ctx, int mode, InputFile & f, const Keys & keys, int lang,
           bool multi, const char * stop)
{
    if (mode > 7 || mode < 0)
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("ReadMode=%d", mode));
    if (keys.empty())
        ProjectConvertError(ctx, nullptr, libErr(1), "SearchStr=NULL");
    for (const std::string & k : keys)
        if (k.empty())
            ProjectConvertError(ctx, nullptr, libErr(1), "SearchStr=NULL");
    if (mode == 0 || mode == 4)
        return 1;
    const std::string & key = shownKey(keys, lang);
    auto matches = [&](const std::string & w) {
        for (const std::string & k : keys)
            if (w == k)
                return true;
        return false;
    };
    std::string word;
    bool overlong = false;
    if (mode == 1 || mode == 5) {
        const bool got = nextWord(f, word, NAMESIZE - 1, overlong);
        if (got && !overlong && matches(word))
            return 1;
        if (mode == 1)
            return 0;
        bool against = false;
        for (const std::string & k : keys)
            against = against || writtenAgainst(word, k);
        const std::string detail = multi
            ? cfmt("%s %s %s\n%s %s\n", libMsg(4).c_str(), key.c_str(), libMsg(6).c_str(),
                   libMsg(5).c_str(), word.c_str())
            : cfmt("%s %s\n%s %s\n", libMsg(4).c_str(), key.c_str(), libMsg(5).c_str(), word.c_str());
        ProjectConvertError(ctx, detail, libErr(against ? 20 : 19), entryInfo(key, f));
    }
    if (mode == 3 || mode == 7)
        f.rewind();
    while (nextWord(f, word, NAMESIZE - 1, overlong)) {
        if (overlong)
            continue;   // cannot be the keyword nor the stop word
        if (stop != nullptr && word == stop)
            break;
        if (matches(word))
            return 1;
    }
    if (mode <= 3)
        return 0;
    const std::string detail = multi
        ? cfmt("%s %s %s\n%s\n", libMsg(4).c_str(), key.c_str(), libMsg(6).c_str(), libMsg(7).c_str())
        : cfmt("%s %s\n%s\n", libMsg(4).c_str(), key.c_str(), libMsg(7).c_str());
    ProjectConvertError(ctx, detail, libErr(19), entryInfo(key, f));
}

/*! Outcome of reading one value. */
enum class Got { Value, NoValue, End };

/*! The failure rule of the value readers: 0 in modes 0 to 3, else error 21
    (not convertible) or 22 (end of the file). */
int failed(const std::string & ctx, int mode, Got got, const std::string & key, const InputFile & f) {
    if (mode <= 3)
        return 0;
    ProjectConvertError(ctx, nullptr, libErr(got == Got::End ? 22 : 21), entryInfo(key, f));
}

Got scanInteger(InputFile & f, long long & v) {
    if (!skipBlanks(f))
        return Got::End;
    bool overflow = false;
    const std::size_t used = parseInteger(f.rest(), v, overflow);
    if (used == 0 || overflow || v < INT32_MIN || v > INT32_MAX)
        return Got::NoValue;
    f.pos += used;
    return Got::Value;
}

Got scanDouble(InputFile & f, double & v) {
    if (!skipBlanks(f))
        return Got::End;
    const std::size_t used = parseDouble(f.rest(), v);
    if (used == 0)
        return Got::NoValue;
    f.pos += used;
    return Got::Value;
}

Got scanWord(const std::string & ctx, InputFile & f, std::string & w, std::size_t maxLength) {
    bool overlong = false;
    if (!nextWord(f, w, maxLength, overlong))
        return Got::End;
    if (overlong)
        nameSizeError(ctx, f);
    return Got::Value;
}

/*! Searches the entry (unless there is no keyword) and reads \a count
    values with \a one. */
template <typename ReadOne>
int readValues(const std::string & ctx, int mode, InputFile & f, const Keys & keys, int lang, bool multi,
               int count, ReadOne one)
{
    if (!keys.empty() && !search(ctx, mode, f, withEq(keys), lang, multi, nullptr))
        return 0;
    for (int i = 0; i < count; ++i) {
        const Got got = one(i);
        if (got != Got::Value)
            return failed(ctx, mode, got, withEq(shownKey(keys, lang)), f);
    }
    return 1;
}

Keys single(const std::string & k) { return k.empty() ? Keys() : Keys{ k }; }

int intsImpl(const std::string & ctx, int mode, InputFile & f, const Keys & keys, int lang, bool multi,
             int count, int * values)
{
    return readValues(ctx, mode, f, keys, lang, multi, count, [&](int i) {
        long long v = 0;
        const Got g = scanInteger(f, v);
        if (g == Got::Value)
            values[i] = static_cast<int>(v);
        return g;
    });
}

int wordsImpl(const std::string & ctx, int mode, InputFile & f, const Keys & keys, int lang, bool multi,
              int count, std::string * values, std::size_t slot)
{
    return readValues(ctx, mode, f, keys, lang, multi, count, [&](int i) {
        return scanWord(ctx, f, values[i], slot - 1);
    });
}

/*! Reads the rest of the line as readLine does after its search: 1, or 0
    at the end of the file or when the text holds \a stop. */
int restOfLine(const std::string & ctx, InputFile & f, std::string & text, const char * stop) {
    text.clear();
    while (f.peek() == ' ' || f.peek() == '\t')
        f.get();
    bool atEnd = false;
    for (;;) {
        const int c = f.get();
        if (c == EOF) {
            atEnd = true;
            break;
        }
        if (c == '\n')
            break;
        if (c == '<' || c == '>') {
            f.unget();
            break;
        }
        if (text.size() >= NAMESIZE - 1)
            nameSizeError(ctx, f);
        text += static_cast<char>(c);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    if (atEnd || (stop != nullptr && *stop != '\0' && text.find(stop) != std::string::npos))
        return 0;
    return 1;
}

int lineImpl(const std::string & ctx, int mode, InputFile & f, const Keys & keys, int lang, bool multi,
             std::string & text, const char * stop)
{
    if (!keys.empty() && !search(ctx, mode, f, withEq(keys), lang, multi, nullptr))
        return 0;
    return restOfLine(ctx, f, text, stop);
}

const char * kindText(int kind) {
    switch (kind) {
    case 4: return ">=";
    case 5: return ">";
    case 2: return "<=";
    case 1: return "<";
    default: return "";
    }
}

int parameterImpl(const std::string & ctx, Log log, int mode, InputFile & f, const Keys & keys, int lang,
                  bool multi, const char * unit, int count, PARAMETER * records,
                  int lowKind, double low, int highKind, double high)
{
    const std::string key = shownKey(keys, lang);
    if (!keys.empty() && !search(ctx, mode, f, withEq(keys), lang, multi, nullptr))
        return 0;
    const std::string callerUnit = unit != nullptr ? unit : "";
    for (int i = 0; i < count; ++i) {
        PARAMETER & r = records[i];
        double v = 0;
        Got got = scanDouble(f, v);
        if (got != Got::Value) {
            std::string rest;
            restOfLine(ctx, f, rest, nullptr);
            if (rest == "not specified") {
                r.given = 0;
                if (!keys.empty())
                    records[0].name = key;
                return 1;
            }
            return failed(ctx, mode, got, withEq(key), f);
        }
        std::string u;
        got = scanWord(ctx, f, u, UNITSIZE - 1);
        if (got != Got::Value)
            return failed(ctx, mode, got, withEq(key), f);
        if (u == "---" && callerUnit == "/")
            u = "/";
        r.unit = u;
        if (unit != nullptr) {
            r.baseUnit = callerUnit;
            ConvertUnits(ctx, log, key, 1, &v, u, callerUnit);
        }
        const bool lowFails = (lowKind == 4 && !(v >= low)) || (lowKind == 5 && !(v > low));
        const bool highFails = !lowFails &&
            ((highKind == 2 && !(v <= high)) || (highKind == 1 && !(v < high)));
        if (lowFails || highFails) {
            const int kind = lowFails ? lowKind : highKind;
            const double limit = lowFails ? low : high;
            ProjectConvertError(ctx,
                cfmt("%s %s %s %e %s", key.c_str(), libMsg(1).c_str(), kindText(kind), limit, callerUnit.c_str()),
                libErr(10), cfmt("%s = %e %s", key.c_str(), v, callerUnit.c_str()));
        }
        r.value = v;
        r.given = 1;
    }
    if (!keys.empty())
        records[0].name = key;
    return 1;
}

} // namespace

Keys keyTokens(const Keys & keywords) {
    Keys k;
    for (const std::string & s : keywords)
        k.push_back(s + "=");
    return k;
}

bool readWordBounded(const std::string & ctx, Log, InputFile & f, std::string & word, std::size_t maxLength) {
    return scanWord(ctx, f, word, maxLength) == Got::Value;
}

std::string peekWord(const std::string & ctx, InputFile & f) {
    const std::size_t pos = f.pos;
    std::string w;
    scanWord(ctx, f, w, NAMESIZE - 1);
    f.pos = pos;
    return w;
}

int findKeyWord(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
                const char * stop)
{
    return search(ctx, mode, f, Keys{ keyword }, 0, false, stop);
}

int findKeyWordM(const std::string & ctx, Log, int mode, InputFile & f, int lang, const Keys & keywords,
                 const char * stop)
{
    return search(ctx, mode, f, keywords, lang, true, stop);
}

int readInts(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
             int count, int * values)
{
    return intsImpl(ctx, mode, f, single(keyword), 0, false, count, values);
}

int readLongs(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
              int count, std::int32_t * values)
{
    return readInts(ctx, log, mode, f, keyword, count, reinterpret_cast<int *>(values));
}

int readDoubles(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
                int count, double * values)
{
    return readValues(ctx, mode, f, single(keyword), 0, false, count, [&](int i) {
        return scanDouble(f, values[i]);
    });
}

int readChars(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
              int count, char * values)
{
    std::string w;
    return readValues(ctx, mode, f, single(keyword), 0, false, count, [&](int i) {
        const Got g = scanWord(ctx, f, w, NAMESIZE - 1);
        if (g == Got::Value)
            values[i] = w[0];
        return g;
    });
}

int readFlag(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
             int count, unsigned char & flag)
{
    return readValues(ctx, mode, f, single(keyword), 0, false, count > 0 ? 1 : 0, [&](int) {
        long long v = 0;
        const Got g = scanInteger(f, v);
        if (g == Got::Value)
            flag = v != 0 ? 1 : 0;
        return g;
    });
}

int readStrings(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
                int count, std::string * values)
{
    return wordsImpl(ctx, mode, f, single(keyword), 0, false, count, values, NAMESIZE);
}

int readWords(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
              int count, std::string * values)
{
    return wordsImpl(ctx, mode, f, single(keyword), 0, false, count, values, WORDSIZE);
}

int readUnits(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
              int count, std::string * values)
{
    return wordsImpl(ctx, mode, f, single(keyword), 0, false, count, values, UNITSIZE);
}

int readLine(const std::string & ctx, Log, int mode, InputFile & f, const std::string & keyword,
             std::string & text, const char * stop)
{
    return lineImpl(ctx, mode, f, single(keyword), 0, false, text, stop);
}

int readIntsM(const std::string & ctx, Log, int mode, InputFile & f, int lang, const Keys & keywords,
              int count, int * values)
{
    return intsImpl(ctx, mode, f, keywords, lang, true, count, values);
}

int readStringsM(const std::string & ctx, Log, int mode, InputFile & f, int lang, const Keys & keywords,
                 int count, std::string * values)
{
    return wordsImpl(ctx, mode, f, keywords, lang, true, count, values, NAMESIZE);
}

int readWordsM(const std::string & ctx, Log, int mode, InputFile & f, int lang, const Keys & keywords,
               int count, std::string * values)
{
    return wordsImpl(ctx, mode, f, keywords, lang, true, count, values, WORDSIZE);
}

int readUnitsM(const std::string & ctx, Log, int mode, InputFile & f, int lang, const Keys & keywords,
               int count, std::string * values)
{
    return wordsImpl(ctx, mode, f, keywords, lang, true, count, values, UNITSIZE);
}

int readLineM(const std::string & ctx, Log, int mode, InputFile & f, int lang, const Keys & keywords,
              std::string & text, const char * stop)
{
    return lineImpl(ctx, mode, f, keywords, lang, true, text, stop);
}

int readParameter(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                  const char * unit, int count, PARAMETER * records,
                  int lowKind, double low, int highKind, double high)
{
    return parameterImpl(ctx, log, mode, f, single(keyword), 0, false, unit, count, records,
                         lowKind, low, highKind, high);
}

int readParameterM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
                   const char * unit, int count, PARAMETER * records,
                   int lowKind, double low, int highKind, double high)
{
    return parameterImpl(ctx, log, mode, f, keywords, lang, true, unit, count, records,
                         lowKind, low, highKind, high);
}

void setParameter(PARAMETER & record, const std::string & name, double value, const std::string & unit,
                  const char * displayUnit)
{
    record.name = name;
    record.value = value;
    record.baseUnit = unit;
    record.unit = (displayUnit != nullptr && *displayUnit != '\0') ? displayUnit : unit;
    record.given = 1;
}

bool readTextBlock(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                   bool stopAtBegin, std::string & text)
{
    text.clear();
    if (!keyword.empty() && !findKeyWord(ctx, log, mode, f, keyword, nullptr))
        return false;
    const std::size_t maxChars = 99995;
    while (text.size() < maxChars) {
        const int c = f.get();
        if (c == EOF)
            break;
        if (stopAtBegin && c == 'B' && f.data.compare(f.pos, 4, "EGIN") == 0) {
            f.pos += 4;
            break;
        }
        text += static_cast<char>(c);
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        text.clear();
        return true;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    return true;
}

int checkNextKeyWord(const std::string & ctx, Log log, InputFile & f, int lang, const Keys & keywords,
                     const char * skipMarker)
{
    std::string word;
    scanWord(ctx, f, word, NAMESIZE - 1);
    if (skipMarker != nullptr && word == skipMarker) {
        std::string rest;
        restOfLine(ctx, f, rest, nullptr);
        scanWord(ctx, f, word, NAMESIZE - 1);
    }
    if (!word.empty() && word[0] == '[')
        return 0;
    for (const std::string & k : keywords)
        if (word == k)
            return 1;
    bool against = false;
    for (const std::string & k : keywords)
        against = against || writtenAgainst(word, k);
    const std::string & key = shownKey(keywords, lang);
    ProjectConvertError(ctx,
        cfmt("%s %s\n%s %s\n", libMsg(4).c_str(), key.c_str(), libMsg(5).c_str(), word.c_str()),
        libErr(against ? 20 : 19), entryInfo(key, f));
}

int readConstantEntry(const std::string & ctx, Log log, InputFile & f, int numLanguages,
                      ConstantRecord & record, bool withUnit)
{
    std::string name;
    if (scanWord(ctx, f, name, NAMESIZE - 1) != Got::Value)
        failed(ctx, 4, Got::End, "", f);
    if (name == "};")
        return 0;
    // the names follow "/*=" ("*/" or the end first: the entry is damaged)
    std::string word;
    bool found = false;
    while (scanWord(ctx, f, word, NAMESIZE - 1) == Got::Value) {
        if (word == "*/")
            break;
        if (word == "/*=") {
            found = true;
            break;
        }
    }
    if (!found)
        ProjectConvertError(ctx, cfmt("%s %s\n%s\n", libMsg(4).c_str(), "/*=", libMsg(7).c_str()),
                            libErr(19), entryInfo(name, f));
    const int n = numLanguages < NUM_LANGUAGES ? numLanguages : NUM_LANGUAGES;
    for (int l = 0; l < n; ++l)
        readStrings(ctx, log, 4, f, std::string(), 1, &record.names[l]);
    if (withUnit)
        readUnits(ctx, log, 4, f, std::string(), 1, &record.unit);
    findKeyWord(ctx, log, 6, f, "*/", "/*=");
    return 1;
}

int readConstantTable(const std::string & ctx, Log log, const std::string & fileName, int numLanguages,
                      const std::string & section, std::vector<ConstantRecord> & records)
{
    FilePtr f = openConfigFile(ctx, log, fileName);
    findKeyWord(ctx, log, 7, *f, section, nullptr);
    skipLines(*f, 2);
    records.clear();
    ConstantRecord r;
    while (readConstantEntry(ctx, log, *f, numLanguages, r, true)) {
        records.push_back(r);
        r = ConstantRecord();
    }
    closeFile(std::move(f));
    return 1;
}

std::string readStdString(InputFile & f) {
    int c;
    do {
        c = f.get();
    } while (c != EOF && c != '"');
    if (c == EOF)
        ProjectConvertError(nullptr, "readStdString():", "Cannot find \" in file", nullptr);
    std::string text;
    for (;;) {
        c = f.get();
        if (c == EOF)
            ProjectConvertError(nullptr, "readStdString():", "cc==EOF", nullptr);
        if (c == '"')
            return text;
        if (text.size() >= 10000)
            ProjectConvertError(nullptr, "readStdString():", "text too long", f.path);
        text += static_cast<char>(c);
    }
}

int readCommentLine(InputFile & f, std::string & text, const std::string & endText) {
    text.clear();
    for (std::size_t taken = 0;;) {
        const int c = f.get();
        if (c == '\n' || c == '\r') {
            text += "\n";
            return 1;
        }
        if (c == EOF)
            return 0;
        text += static_cast<char>(c);
        ++taken;
        if (c == '}')
            return 1;
        if ((!endText.empty() && text.find(endText) != std::string::npos) || taken >= 10000)
            return 0;
    }
}

int findWord(InputFile & f, const std::string & word, const char * stop) {
    std::string w;
    bool overlong = false;
    while (nextWord(f, w, NAMESIZE - 1, overlong)) {
        if (overlong)
            continue;
        if (w == word)
            return 1;
        if (stop != nullptr && w == stop)
            return 0;
    }
    return 0;
}

void skipLines(InputFile & f, int n) {
    for (int passed = 0; passed < n;) {
        const int c = f.get();
        if (c == EOF)
            return;
        if (c == '\n')
            ++passed;
    }
}

int countLines(InputFile & f) {
    int n = 0;
    for (int c = f.get(); c != EOF; c = f.get())
        if (c == '\n' && n < INT_MAX)
            ++n;
    return n;
}

int notInNames(const std::vector<std::string> & list, const std::string & text) {
    for (const std::string & s : list)
        if (s == text)
            return 0;
    return 1;
}

} // namespace projconv
