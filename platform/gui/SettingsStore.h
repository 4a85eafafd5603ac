#ifndef PLATFORM_GUI_SETTINGSSTORE_H
#define PLATFORM_GUI_SETTINGSSTORE_H

#include <cstdint>
#include <string>
#include <vector>

namespace PLATFORM {

/*! The settings of one program: a tree of keys below the program key, each
    key holding named values of a fixed type (integer, text or bytes) and an
    unnamed default value (the name ""). Key and value names keep the order
    in which they were made.

    Keys are written with '\' between their parts, relative to the program
    key ("MRU List"); a path that starts with the program key itself
    ("\Software\ZBL\Morvena 5.9\MRU List") names the same key, and "" or the
    program key name the program key.

    Reads of a missing value or of a value of another type throw
    ZBL::Exception ("Invalid data type for 'X'."), never answer 0; writes that
    cannot be stored throw ZBL::Exception as well.
*/
class SettingsStore {
public:
    enum class ValueType {
        None,       ///< no such value
        Integer,    ///< signed 32-bit
        String,     ///< UTF-8 text
        Binary      ///< bytes
    };

    virtual ~SettingsStore() = default;

    virtual bool keyExists(const std::string & key) const = 0;
    /*! Creates the key and its missing parents; nothing when it exists. */
    virtual void createKey(const std::string & key) = 0;
    /*! Removes the key with its values and sub-keys; false when it is missing.
        The program key itself is emptied instead. */
    virtual bool deleteKey(const std::string & key) = 0;
    /*! Names of the direct sub-keys, in the order they were made. */
    virtual std::vector<std::string> subKeys(const std::string & key) const = 0;
    /*! Names of the key's values, in the order they were made ("" for the
        unnamed value). */
    virtual std::vector<std::string> valueNames(const std::string & key) const = 0;
    virtual ValueType valueType(const std::string & key, const std::string & name) const = 0;
    bool valueExists(const std::string & key, const std::string & name) const {
        return valueType(key, name) != ValueType::None;
    }
    /*! Removes a value; false when it is missing. */
    virtual bool deleteValue(const std::string & key, const std::string & name) = 0;

    /*! Writing creates the key when needed and replaces a value of any type. */
    virtual void writeInteger(const std::string & key, const std::string & name, std::int32_t value) = 0;
    virtual void writeString(const std::string & key, const std::string & name, const std::string & value) = 0;
    virtual void writeBinary(const std::string & key, const std::string & name,
                             const std::vector<std::uint8_t> & value) = 0;
    void writeBool(const std::string & key, const std::string & name, bool value) {
        writeInteger(key, name, value ? 1 : 0);
    }

    virtual std::int32_t readInteger(const std::string & key, const std::string & name) const = 0;
    virtual std::string readString(const std::string & key, const std::string & name) const = 0;
    virtual std::vector<std::uint8_t> readBinary(const std::string & key, const std::string & name) const = 0;
    /*! An integer value, true when not 0. */
    bool readBool(const std::string & key, const std::string & name) const {
        return readInteger(key, name) != 0;
    }
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SETTINGSSTORE_H
