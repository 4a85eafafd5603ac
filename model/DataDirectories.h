#ifndef MODEL_DATADIRECTORIES_H
#define MODEL_DATADIRECTORIES_H

#include <string>

#include "base/Path.h"

/*! The two roots of the default data directories.

    Below the installation directory lie "DB_material_data",
    "DB_climate_data" (its presence marks a folder as the installation
    directory), "DB_salt_data", "DB_VOC_data" and "examples"; below the user
    data directory (the user's application-data folder) lie the program's
    folder "ZBL" and in it the user's "material_data" and "climate_data".
    Both lookups return an empty path when they fail and write no messages.
*/
namespace MORVENA {

/*! File name of the main program. A program path ending in it is taken as
    lying in the installation directory without probing. */
extern const char * const MAIN_PROGRAM_NAME;

/*! Name of the folder whose presence marks the installation directory. */
extern const char * const INSTALLATION_MARKER;

/*! The current user's application-data folder (ZBL::appDataDirectory():
    the XDG data home), or the empty path. Only looked up: the folder may
    not exist yet, and nothing is created. */
ZBL::Path userDataDirectory();

/*! The program's folder of user data: userDataDirectory() / "ZBL"; the
    relative path "ZBL" when the application-data folder is not known. */
ZBL::Path programUserDataDirectory();

/*! The default folders of the user's own material and climate files:
    programUserDataDirectory() / "material_data" and / "climate_data". The
    project model's defaults and the editor's settings both take them, so
    that the settings' folder and the one a project resolves
    $(USER_MATERIALS_DIR) and $(USER_CLIMATE_DIR) to are one folder each. */
ZBL::Path defaultUserMaterialsDirectory();
ZBL::Path defaultUserClimateDirectory();

/*! The installation directory, or the empty path.

    \a programPath names a program file or a folder (UTF-8) and may be
    empty. It is made absolute; an existing file is replaced by its folder.
    Unless the file name is the main program's, the folder must hold
    "DB_climate_data", or else its parent must; when neither does, the
    result is empty (no fallback). An empty or unusable program path, or a
    result that is no existing directory, falls back to the folder of the
    running program (without probing). */
ZBL::Path installationDirectory(const std::string & programPath);

/*! The path's text in the ANSI code page (Windows-1252), for 8-bit
    interfaces and messages. */
std::string PathToANSIString(const ZBL::Path & path);

/*! A UTF-8 text in the ANSI code page (Windows-1252). */
std::string UTF8ToANSIString(const std::string & text);

} // namespace MORVENA

#endif // MODEL_DATADIRECTORIES_H
