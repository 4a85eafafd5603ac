#ifndef BASE_DLLHANDLER_H
#define BASE_DLLHANDLER_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace ZBL {

/*! Binds a plug-in library and reads its version text through the exported
    function "_get_version" (no arguments, returns a NUL-terminated text owned
    by the library). Meant as base class: derived bindings override load(),
    call the base load() first and then bind their own exports with symbol().

    Libraries are only ever loaded from an absolute path, never through the
    loader's search path: an absolute name is used as given, a relative name is
    looked up in the installation folder (the folder of the running program).
    A Windows name "x.dll" is looked for as "libx.so" and "x.so"; a name
    without extension also as "libx.so" and "x.so".
*/
class DllHandler {
public:
    typedef const char * (*GetVersionFunction)();

    /*! Stores the library file name; loads nothing. */
    explicit DllHandler(const std::string & libraryFileName);
    /*! Frees the library when it is loaded. */
    virtual ~DllHandler();

    DllHandler(const DllHandler &) = delete;
    DllHandler & operator=(const DllHandler &) = delete;

    /*! The library's version text; "" when the library cannot be loaded or
        has no "_get_version". */
    virtual const char * versionText();
    /*! Major, minor and patch number of the version text "1.6.5"; parts that
        cannot be read are -1. Never throws. */
    virtual void version(int & major, int & minor, int & patch);
    /*! Loads the library when it is not loaded yet and binds "_get_version".
        False when the library cannot be loaded or lacks that export (a loaded
        library stays loaded). */
    virtual bool load();

    /*! Loads the library when it is not loaded yet, without binding anything:
        for libraries that export no "_get_version". False when it cannot be
        loaded. */
    bool loadLibrary();
    /*! True while the library is loaded. */
    bool isLoaded() const { return moduleHandle != nullptr; }
    /*! Frees the library when it is loaded; every bound function is then
        invalid. */
    void freeLibrary();

    /*! Address of the exported symbol \a name of the loaded library, or null. */
    void * symbol(const char * name) const;

    /*! The absolute files tried for the library name, in order. */
    std::vector<std::string> candidateFiles() const;

    /*! The folder of the running program; empty when unknown. */
    static Path installationDirectory();

protected:
    GetVersionFunction  getVersionFunction; ///< Bound "_get_version", or null.
    std::string         libraryFileName;    ///< The name given to the constructor.
    void *              moduleHandle;       ///< Handle of the loaded library, or null.
};

} // namespace ZBL

#endif // BASE_DLLHANDLER_H
