#ifndef PLATFORM_USERFOLDERS_H
#define PLATFORM_USERFOLDERS_H

#include <string>

namespace PLATFORM {

/*! Name of the program's own sub-folder below the user's configuration and
    data folders. */
extern const char * const USER_FOLDER_NAME;

/*! The user's home folder: $HOME when it is an absolute path, otherwise the
    home folder of the password database; empty when neither is known. */
std::string homeFolder();

/*! The user's configuration folder of the program (UTF-8, '/' separators,
    no trailing slash): "$XDG_CONFIG_HOME/Morvena", or "~/.config/Morvena"
    when XDG_CONFIG_HOME is unset, empty or not an absolute path.
    The folder is created (with its parents, accessible to the user only)
    when it is missing. Empty when no home folder is known or the folder
    cannot be created. */
std::string userConfigFolder();

/*! The folder that userConfigFolder() names, only looked up (it may not
    exist, and nothing is created): to say which folder could not be made.
    Empty when no home folder is known. */
std::string userConfigFolderName();

/*! The user's data folder of the program, the counterpart of the
    application-data folder: "$XDG_DATA_HOME/Morvena", or
    "~/.local/share/Morvena" when XDG_DATA_HOME is unset, empty or not an
    absolute path. Only looked up: the folder may not exist, and nothing is
    created. Empty when no home folder is known. */
std::string userDataFolder();

/*! userDataFolder(), created (with its parents, accessible to the user
    only) when it is missing: for callers that write into it. Empty when no
    home folder is known or the folder cannot be created. */
std::string createUserDataFolder();

} // namespace PLATFORM

#endif // PLATFORM_USERFOLDERS_H
