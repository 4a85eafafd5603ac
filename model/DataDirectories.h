#ifndef MODEL_DATADIRECTORIES_H
#define MODEL_DATADIRECTORIES_H

#include <string>

#include "base/Path.h"

/*! The two roots of the default data directories.

    Below the installation directory lie "DB_material_data",
    "DB_climate_data" (its presence marks a folder as the installation
    directory), "DB_salt_data", "DB_VOC_data" and "examples"; below the user
    data directory lie the user's "ZBL/material_data" and "ZBL/climate_data".
    Both lookups return an empty path when they fail and write no messages.
*/
namespace MORVENA {

/*! File name of the main program. A program path ending in it is taken as
    lying in the installation directory without probing. */
extern const char * const MAIN_PROGRAM_NAME;

/*! Name of the folder whose presence marks the installation directory. */
extern const char * const INSTALLATION_MARKER;

/*! The current user's data folder of the program (the XDG data home's
    program folder, see PLATFORM::userDataFolder()), or the empty path.
    Only looked up: the folder may not exist yet, and nothing is created. */
ZBL::Path userDataDirectory();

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
