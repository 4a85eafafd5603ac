#ifndef PLATFORM_GUI_INISETTINGSSTORE_H
#define PLATFORM_GUI_INISETTINGSSTORE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/SettingsStore.h"

namespace PLATFORM {

/*! The settings of one program key in an ini file of its own:
    "<folder>/<last part of the key>.ini", by default in the user's
    configuration folder ("$XDG_CONFIG_HOME/Morvena/Morvena 5.9.ini" for the
    key "Software\ZBL\Morvena 5.9").

    Every key is a group named by its full path ("[Software\ZBL\Morvena 5.9\MRU List]");
    a value line is "name=type:data" with the types "dword" (decimal),
    "sz" (text, with "\\", "\n" and "\r" escaped) and "hex" (two hexadecimal
    digits per byte); the unnamed value is written "@". Names are escaped
    with %XX where they would be misread.

    The file is read once on construction (lines it cannot read are reported
    as warnings naming file and line, and skipped) and replaced whole, through
    a temporary file, after every change. A change that cannot be written
    throws ZBL::Exception; the change stays in memory. A file that is there
    but cannot be read (a folder, a read error) or holds no key of the
    program is reported and refused: it reads as empty and is never
    replaced, every change throws. A file that is a symbolic link to a file
    is read and replaced where the link leads; the link stays.
*/
class IniSettingsStore : public SettingsStore {
public:
    /*! Opens the settings of \a programKey ("Software\ZBL\Kurvex") in
        \a folder; an empty folder means userConfigFolder(). */
    explicit IniSettingsStore(const std::string & programKey, const std::string & folder = std::string());

    /*! The ini file. */
    const std::string & fileName() const { return m_fileName; }
    /*! The program key without leading or trailing '\'. */
    const std::string & programKey() const { return m_programKey; }

    bool keyExists(const std::string & key) const override;
    void createKey(const std::string & key) override;
    bool deleteKey(const std::string & key) override;
    std::vector<std::string> subKeys(const std::string & key) const override;
    std::vector<std::string> valueNames(const std::string & key) const override;
    ValueType valueType(const std::string & key, const std::string & name) const override;
    bool deleteValue(const std::string & key, const std::string & name) override;

    void writeInteger(const std::string & key, const std::string & name, std::int32_t value) override;
    void writeString(const std::string & key, const std::string & name, const std::string & value) override;
    void writeBinary(const std::string & key, const std::string & name,
                     const std::vector<std::uint8_t> & value) override;

    std::int32_t readInteger(const std::string & key, const std::string & name) const override;
    std::string readString(const std::string & key, const std::string & name) const override;
    std::vector<std::uint8_t> readBinary(const std::string & key, const std::string & name) const override;

    /*! The file's text as save() writes it. */
    std::string fileText() const;
    /*! Why the file was not taken: it exists but is no file, cannot be read
        or holds no key of the program (then it reads as empty and every
        change throws, so that the file is never replaced); "" when it was
        taken or did not exist. */
    const std::string & refusal() const { return m_refusal; }
    /*! The warnings of the reading on construction, as they were sent:
        the refusal, or the lines skipped. */
    const std::vector<std::string> & loadWarnings() const { return m_loadWarnings; }

private:
    struct Value {
        std::string                 name;
        ValueType                   type = ValueType::None;
        std::int32_t                integer = 0;
        std::string                 text;
        std::vector<std::uint8_t>   bytes;
    };
    struct Key {
        std::string         path;   ///< relative to the program key, "" for it
        std::vector<Value>  values;
    };

    std::string relativePath(const std::string & key) const;
    const Key * findKey(const std::string & relPath) const;
    Key & makeKey(const std::string & relPath);
    const Value & typedValue(const std::string & key, const std::string & name, ValueType type,
                             const char * functionId) const;
    Value & valueToWrite(const std::string & key, const std::string & name);
    void indexKeys();
    void load();
    void refuse(const std::string & why);
    void save() const;

    std::string         m_programKey;
    std::string         m_fileName;
    /*! The file that a save replaces: m_fileName, or the file that it
        leads to when it is a symbolic link to a file (the link stays). */
    std::string         m_saveName;
    std::vector<Key>    m_keys;     ///< in the order they were made
    /*! The index in m_keys of each key, by its path in lower case. */
    std::unordered_map<std::string, std::size_t> m_keyIndex;
    std::string         m_refusal;
    std::vector<std::string> m_loadWarnings;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_INISETTINGSSTORE_H
