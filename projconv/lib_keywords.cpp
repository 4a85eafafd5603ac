/*
 * Turns a word read from an input file into the code, language words and unit of the matching
 * entry in a keyword list. readKeyWord and readKeyWordM share readKey, which reads the word, gets
 * the list from readKeyWordDefs, numbers it and calls match. readKeyWordList and setKeyWordValue
 * go the other way, from an entry number to its words. readKeyWordDefs asks a mutex-guarded,
 * process-wide cache first and parses only when nothing is kept for this file text and these
 * arguments. A key owns its list, so marks on its entries do not reach other keys.
 */
#include "projconv/lib_keywords.h"

#include <map>
#include <mutex>
#include <tuple>

#include "projconv/lib_text.h"

namespace projconv {

namespace {

// Gives an index that fits the NUM_LANGUAGES word arrays: a negative number gives 0, one too large
// the last language in use. Language 3 of 2 becomes 1; with numLanguages 0 one language is assumed
// and the result is 0.
int clampLanguage(int lang, int numLanguages) {
    if (lang < 0)
        return 0;
    const int n = numLanguages < 1 ? 1 : (numLanguages > NUM_LANGUAGES ? NUM_LANGUAGES : numLanguages);
    return lang < n ? lang : n - 1;
}

/*! Reads one entry line of a keyword list; 0 at "};" or after a damaged
    line (which is recorded as a warning). */
int readKeyWordDef(const std::string & ctx, Log log, KeyList & kl, const std::string & listName, bool withUnit,
                   InputFile & f, KeyDef & def)
{
    // The 0 returned here ends the list for readList: entries before the damaged line stay, those
    // after it are not read.
    auto warn = [&](const char * detail) {
        ProjectConvertWarning(ctx, detail, libErr(24), listName);
        return 0;
    };
    std::string constant;
    if (!readWords(ctx, log, 0, f, std::string(), 1, &constant))
        return warn("Constant cannot be read");
    if (constant == "};")
        return 0;
    if (kl.list->Num == 0) {
        if (!readInts(ctx, log, 0, f, std::string(), 1, &kl.offset))
            return warn("OffSet cannot be read");
        f.get();
    }
    std::string word;
    if (!readWords(ctx, log, 0, f, std::string(), 1, &word) || word != "/*=")
        return warn("\"/*\" cannot be found");
    const int n = kl.numLanguages < 1 ? 1 : kl.numLanguages;
    for (int l = 0; l < n; ++l)
        if (!readWords(ctx, log, 0, f, std::string(), 1, &def.words[l]))
            return warn("\"/*\" cannot be found");
    if (withUnit && !readUnits(ctx, log, 0, f, std::string(), 1, &def.unit))
        return warn("Unit cannot be read");
    // One "internal" word in any language in use marks the whole entry and hides it from
    // listValidWords; match() tests each language's word by itself.
    def.defined = 1;
    def.internal = 0;
    for (int l = 0; l < n; ++l)
        if (def.words[l] == "internal")
            def.internal = 1;
    std::string sep;
    if (!readWords(ctx, log, 0, f, std::string(), 1, &sep))
        return warn("Sep cannot be read");
    def.hasOldWords = 0;
    if (sep == "->") {
        for (int l = 0; l < n; ++l)
            if (!readWords(ctx, log, 0, f, std::string(), 1, &def.oldWords[l]))
                return warn("OldWord cannot be read");
        def.hasOldWords = 1;
    }
    skipLines(f, 1);
    return 1;
}

/*! Numbers the definitions: node number + offset. */
void numberDefinitions(KeyList & kl) {
    // Nodes count from 0, so with offset 100 the third entry has Nr 2 and gets value 102. The
    // offset must have been read by then.
    for (ListNode<KeyDef> * p = kl.list->Head; p != nullptr; p = p->Next)
        p->Data->value = p->Nr + kl.offset;
}

void takeEntry(KEYWORD & key, const KeyDef & def, int lang, std::string * unit) {
    for (int l = 0; l < NUM_LANGUAGES; ++l)
        key.languageWords[l] = def.words[l];
    key.unit = def.unit;
    if (unit != nullptr)
        *unit = def.unit;
    (void)lang;
}

/*! Matches key.word against the list; the last match wins. */
bool match(KEYWORD & key, int numLanguages, int lang, std::string * unit) {
    KeyList & kl = *key.list;
    bool matched = false;
    const int n = numLanguages < 1 ? 1 : (numLanguages > NUM_LANGUAGES ? NUM_LANGUAGES : numLanguages);
    const int chosen = clampLanguage(lang, numLanguages);
    // A copy, because an old word replaces key.word below while later entries must still be
    // compared with the word that was read.
    const std::string read = key.word;
    for (ListNode<KeyDef> * p = kl.list->Head; p != nullptr; p = p->Next) {
        const KeyDef & def = *p->Data;
        for (int i = 0; i < n; ++i) {
            if (def.words[i] != "internal" && def.words[i] == read) {
                key.value = p->Nr + kl.offset;
                takeEntry(key, def, lang, unit);
                matched = true;
            }
            // An old word may match in any language in use, but its replacement is in the chosen
            // one: with lang 0, a match in oldWords[1] puts words[0] into key.word.
            if (def.hasOldWords && def.oldWords[i] == read) {
                key.value = p->Nr + kl.offset;
                takeEntry(key, def, lang, unit);
                key.word = def.words[chosen];
                matched = true;
            }
        }
    }
    return matched;
}

void listValidWords(Log log, const KeyList & kl, int lang) {
    logText(log, "\n" + libMsg(8) + "\n");
    for (ListNode<KeyDef> * p = kl.list->Head; p != nullptr; p = p->Next) {
        const KeyDef & def = *p->Data;
        if (def.internal || def.words[lang] == "internal")
            continue;
        if (def.hasOldWords)
            logText(log, cfmt("  %s %s\n", def.words[lang].c_str(), def.oldWords[lang].c_str()));
        else
            logText(log, cfmt("  %s\n", def.words[lang].c_str()));
    }
}

/*! The shared steps of readKeyWord and readKeyWordM. */
KeywordPtr readKey(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                   const std::string & listName, KeywordPtr existing, int mode, InputFile * f,
                   const Keys & keywords, bool multi, std::string * unit, bool skipComment,
                   bool allowOutside, int numLanguages, int lang)
{
    const std::string shown = keywords.empty() ? std::string()
        : keywords[static_cast<std::size_t>(clampLanguage(lang, static_cast<int>(keywords.size())))];
    // An existing key is taken over, so a null return below destroys it too. Without keywords or a
    // file nothing is read, and the word already in the key is looked up.
    KeywordPtr key = existing ? std::move(existing) : KeywordPtr(new KEYWORD);
    key->numLanguages = numLanguages;
    if (!keywords.empty() && f != nullptr) {
        int readMode = mode;
        for (;;) {
            std::string word;
            const int got = multi ? readWordsM(ctx, log, readMode, *f, lang, keywords, 1, &word)
                                  : readWords(ctx, log, readMode, *f, keywords[0], 1, &word);
            if (!got)
                return nullptr;
            if (!word.empty() && word.back() == '=')
                word.pop_back();
            if (!word.empty() && word[0] == '[')
                return nullptr;
            // A value starting with ';' is a comment, so the search goes on to a later entry. Mode
            // 3 becomes 2 and 7 becomes 6; other modes are repeated unchanged.
            if (!word.empty() && word[0] == ';') {
                if (skipComment)
                    skipLines(*f, 1);
                // search on from here: rewinding again would find the same entry
                if (readMode == 3 || readMode == 7)
                    --readMode;
                continue;
            }
            key->word = word;
            break;
        }
    }
    // Passing a unit target also makes the parser expect a unit in each list entry, so it must
    // agree with how the list is written.
    key->list = readKeyWordDefs(ctx, log, listMode, enumsFile, listName, numLanguages, unit != nullptr);
    if (!key->list)
        return nullptr;
    key->offset = key->list->offset;
    numberDefinitions(*key->list);
    if (!match(*key, numLanguages, lang, unit)) {
        // The word is accepted as read with code -1; this return comes before name, given and read
        // are set.
        if (allowOutside) {
            key->value = -1;
            return key;
        }
        listValidWords(log, *key->list, clampLanguage(lang, numLanguages));
        ProjectConvertError(ctx, multi ? "readKeyWordM():" : "readKeyWord():", "invalid input value",
                            cfmt("%s= %s", shown.c_str(), key->word.c_str()));
    }
    if (!keywords.empty())
        key->name = shown;
    key->given = 1;
    if (!multi)
        key->read = 1;
    return key;
}

} // namespace

namespace {

/*! A keyword list as parsed from the text of its file. A conversion looks
    up the same few lists of the same file hundreds of times; parsing the
    list again means scanning the file from its top for the list's name.
    Parsed lists are kept with the file's whole text, and a look-up that
    finds the file's text unchanged takes a copy of the kept list: what the
    parse would give again. Parses that raised a warning are not kept, so
    that every look-up warns as before. */
class KeyListCache {
public:
    /*! A copy of the list kept for these arguments and this file text;
        \a found false when none is kept. */
    std::unique_ptr<KeyList> find(const std::string & path, const std::string & text, const std::string & listName,
                                  int listMode, int numLanguages, bool withUnit, bool & found) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_entries.find(Key(path, listName, listMode, numLanguages, withUnit));
        // Found together with a null result means the list is known to be empty, which spares a
        // new parse. A changed file text counts as not found.
        found = it != m_entries.end() && it->second.text == text;
        if (!found || !it->second.list)
            return nullptr;
        return copy(*it->second.list);
    }

    // Replaces what was kept for the same arguments, so only the latest text is held for them. A
    // null list records an empty one. When the map is full it is emptied as a whole; lists handed
    // out earlier are copies and stay intact.
    void keep(const std::string & path, const std::string & text, const std::string & listName, int listMode,
              int numLanguages, bool withUnit, const KeyList * list) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.size() >= MaxEntries)
            m_entries.clear();
        Entry & e = m_entries[Key(path, listName, listMode, numLanguages, withUnit)];
        e.text = text;
        e.list = list != nullptr ? copy(*list) : nullptr;
    }

private:
    using Key = std::tuple<std::string, std::string, int, int, bool>;
    struct Entry {
        std::string                 text;
        std::unique_ptr<KeyList>    list;   ///< null: the list holds no entry
    };
    /// Far more lists than the data files hold: a bound on the memory.
    static constexpr std::size_t MaxEntries = 512;

    /*! A deep copy: the callers number and mark the entries of their list. */
    static std::unique_ptr<KeyList> copy(const KeyList & from) {
        std::unique_ptr<KeyList> to(new KeyList);
        to->offset = from.offset;
        to->numLanguages = from.numLanguages;
        to->list = makeList<KeyDef>(from.list->Name);
        // Each node gets a new KeyDef, because nodes share elements by pointer and one caller's
        // marks would otherwise show in the kept list. Number 0 makes the nodes count from 0, as
        // in the parse.
        for (ListNode<KeyDef> * p = from.list->Head; p != nullptr; p = p->Next)
            makeNode(std::string(), nullptr, to->list.get(), 0, std::make_shared<KeyDef>(*p->Data));
        return to;
    }

    std::mutex              m_mutex;
    std::map<Key, Entry>    m_entries;
};

KeyListCache & keyListCache() {
    static KeyListCache cache;
    return cache;
}

} // namespace

std::unique_ptr<KeyList> readKeyWordDefs(const std::string & ctx, Log log, int listMode,
                                         const std::string & enumsFile, const std::string & listName,
                                         int numLanguages, bool withUnit)
{
    FilePtr f = openConfigFile(ctx, log, enumsFile);
    bool cached = false;
    std::unique_ptr<KeyList> kept =
        keyListCache().find(f->path, f->data, listName, listMode, numLanguages, withUnit, cached);
    if (cached)
        return kept;
    const std::size_t warningsBefore = library().warnings.size();
    std::unique_ptr<KeyList> kl(new KeyList);
    kl->numLanguages = numLanguages;
    kl->list = makeList<KeyDef>(listName);
    if (findKeyWord(ctx, log, listMode, *f, listName, nullptr)) {
        skipLines(*f, 2);
        KeyList & ref = *kl;
        // The list exists and no name is passed, so readList does no search and reads from the
        // current position until the reader returns 0.
        readList<KeyDef>(ctx, log, kl->list, [&](List<KeyDef> &, InputFile & file, KeyDef & def) {
            return readKeyWordDef(ctx, log, ref, listName, withUnit, file, def);
        }, 0, *f, std::string(), 0);
    }
    if (library().warnings.size() == warningsBefore)
        keyListCache().keep(f->path, f->data, listName, listMode, numLanguages, withUnit,
                            kl->list->Num == 0 ? nullptr : kl.get());
    closeFile(std::move(f));
    if (kl->list->Num == 0)
        return nullptr;
    return kl;
}

// An empty keyword becomes an empty key set, so readKey skips the reading and looks up the
// existing key's word.
KeywordPtr readKeyWord(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                       const std::string & listName, KeywordPtr existing, int mode, InputFile * f,
                       const std::string & keyword, std::string * unit, bool skipComment,
                       bool allowOutside, int numLanguages, int lang)
{
    return readKey(ctx, log, listMode, enumsFile, listName, std::move(existing), mode, f,
                   keyword.empty() ? Keys() : Keys{ keyword }, false, unit, skipComment, allowOutside,
                   numLanguages, lang);
}

KeywordPtr readKeyWordM(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                        const std::string & listName, KeywordPtr existing, int mode, InputFile * f,
                        const Keys & keywords, std::string * unit, bool skipComment,
                        bool allowOutside, int numLanguages, int lang)
{
    return readKey(ctx, log, listMode, enumsFile, listName, std::move(existing), mode, f, keywords, true,
                   unit, skipComment, allowOutside, numLanguages, lang);
}

// Builds a key from an entry number instead of a word in a file. The number is the node's, counted
// from 0, and value takes it unchanged, whereas match() adds the offset. A number without a node
// raises an error; an empty list gives null.
KeywordPtr readKeyWordList(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                           const std::string & listName, KeywordPtr existing, const char * tag, int entry,
                           std::string * unit, int numLanguages, int lang)
{
    KeywordPtr key = existing ? std::move(existing) : KeywordPtr(new KEYWORD);
    key->numLanguages = numLanguages;
    key->list = readKeyWordDefs(ctx, log, listMode, enumsFile, listName, numLanguages, unit != nullptr);
    if (!key->list)
        return nullptr;
    key->offset = key->list->offset;
    numberDefinitions(*key->list);
    // The reference outlives the temporary pointer because the node in key->list holds the
    // element.
    const KeyDef & def = *getNodeData(ctx, log, key->list->list.get(), entry);
    // An internal entry still gives its unit and value, but the key's words are left as they were.
    if (!def.internal) {
        key->word = def.words[clampLanguage(lang, numLanguages)];
        for (int l = 0; l < NUM_LANGUAGES; ++l)
            key->languageWords[l] = def.words[l];
    }
    key->unit = def.unit;
    if (unit != nullptr)
        *unit = def.unit;
    key->value = entry;
    if (tag != nullptr)
        key->name = tag;
    key->given = 1;
    return key;
}

// Moves a key that has its list to another entry, by node number as in readKeyWordList. The words
// follow, the unit stays. The value is already changed when a missing list or node raises an
// error.
void setKeyWordValue(const std::string & ctx, Log log, KEYWORD & key, int entry, int numLanguages, int lang) {
    key.value = entry;
    if (!key.list)
        ProjectConvertError(ctx, "setKeyWordValue():", "List==NULL", key.name);
    const KeyDef & def = *getNodeData(ctx, log, key.list->list.get(), entry);
    key.word = def.words[clampLanguage(lang, numLanguages)];
    for (int l = 0; l < NUM_LANGUAGES; ++l)
        key.languageWords[l] = def.words[l];
}

KeywordPtr Versions(const std::string & ctx, Log log, int mode, const std::string & enumsFile, InputFile & f,
                    int lang, const std::string & keyword, KeywordPtr existing)
{
    // With one language passed, only the first word of each entry is compared, whatever lang is.
    // An unlisted version raises an error; null means no entry, a value starting with '[' or an
    // empty list.
    KeywordPtr key = readKeyWord(ctx, log, 7, enumsFile, "Versions", std::move(existing), mode, &f, keyword,
                                 nullptr, false, false, 1, lang);
    // Done whether or not a version was found, so the caller's next read starts at the top.
    f.rewind();
    if (!key)
        ProjectConvertWarning(ctx, "Version specification not found or invalid file version", libErr(31), f.path);
    return key;
}

// Frees the key's list with it; the null result can be assigned to another pointer.
KeywordPtr FreeKeyWord(Log, KeywordPtr & key) {
    key.reset();
    return nullptr;
}

} // namespace projconv
