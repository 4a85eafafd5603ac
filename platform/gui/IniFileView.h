#ifndef PLATFORM_GUI_INIFILEVIEW_H
#define PLATFORM_GUI_INIFILEVIEW_H

#include <string>
#include <vector>

#include "platform/gui/SettingsStore.h"

namespace PLATFORM {

/*! The sections-and-idents view of a program's settings: a section is a
    sub-key of the program key, an ident a value in it. Reads answer the
    given default when the value is missing or has another type; writes go
    straight to the store (and throw as it does). */
class IniFileView {
public:
    explicit IniFileView(SettingsStore & store) : m_store(store) {}

    bool SectionExists(const std::string & section) const { return m_store.keyExists(section); }
    bool ValueExists(const std::string & section, const std::string & ident) const {
        return m_store.valueExists(section, ident);
    }
    /*! The idents of a section, in the order they were made. */
    std::vector<std::string> ReadSection(const std::string & section) const { return m_store.valueNames(section); }
    void EraseSection(const std::string & section) { m_store.deleteKey(section); }
    void DeleteKey(const std::string & section, const std::string & ident) { m_store.deleteValue(section, ident); }

    int ReadInteger(const std::string & section, const std::string & ident, int defaultValue) const {
        if (m_store.valueType(section, ident) != SettingsStore::ValueType::Integer)
            return defaultValue;
        return m_store.readInteger(section, ident);
    }
    bool ReadBool(const std::string & section, const std::string & ident, bool defaultValue) const {
        return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
    }
    std::string ReadString(const std::string & section, const std::string & ident,
                           const std::string & defaultValue) const {
        if (m_store.valueType(section, ident) != SettingsStore::ValueType::String)
            return defaultValue;
        return m_store.readString(section, ident);
    }

    void WriteInteger(const std::string & section, const std::string & ident, int value) {
        m_store.writeInteger(section, ident, value);
    }
    void WriteBool(const std::string & section, const std::string & ident, bool value) {
        m_store.writeInteger(section, ident, value ? 1 : 0);
    }
    void WriteString(const std::string & section, const std::string & ident, const std::string & value) {
        m_store.writeString(section, ident, value);
    }

private:
    SettingsStore & m_store;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_INIFILEVIEW_H
