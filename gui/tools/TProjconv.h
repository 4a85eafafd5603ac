#ifndef GUI_TPROJCONV_H
#define GUI_TPROJCONV_H

#include <string>

#include "base/DllHandler.h"

namespace MORVENA_PROJCONV {

/*! The binding of the converter of version-4 projects ("Projconv.dll",
    found as "libProjconv.so" in the program's folder), loaded at its first
    use. A library without one of its three exports is not usable: every
    call then behaves as if loading had failed. */
class TProjconv {
public:
    typedef const char * (*TextFunction)();
    typedef bool (*ConvertFunction)(const char * dataFolder, const char * projectFile);

    /*! An empty name means "Projconv.dll". Loads nothing. */
    explicit TProjconv(const std::string & fileName = std::string());
    virtual ~TProjconv() = default;

    /*! Loads the library (once) and binds "_get_version",
        "_convert_project" and "_get_error_msg", in this order. */
    virtual bool load();
    std::string versionText();
    /*! Converts the project; false when the library is not usable. */
    bool convert(const std::string & dataFolder, const std::string & projectFile);
    /*! The text of the last failure. */
    std::string errorMessage();

    const std::string & fileName() const { return m_fileName; }
    bool isLoaded() const { return m_library.isLoaded(); }

private:
    bool usable();

    std::string         m_fileName;
    ZBL::DllHandler     m_library;
    TextFunction        m_getVersion = nullptr;
    ConvertFunction     m_convert = nullptr;
    TextFunction        m_getErrorMsg = nullptr;
};

} // namespace MORVENA_PROJCONV

#endif // GUI_TPROJCONV_H
