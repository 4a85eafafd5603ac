#ifndef PROJCONV_MOR_ENV_H
#define PROJCONV_MOR_ENV_H

// The environment of a conversion: message texts, units, options, language,
// the old project index and the search strings of the part readers.

#include <string>

#include "projconv/lib_files.h"
#include "projconv/lib_read.h"
#include "projconv/mor_remodo.h"

namespace projconv {

const int NUM_SEARCH_STRINGS = 112;

struct ENVIRE {
    int notAProject = 0;    ///< 1 when the argument named a folder, not a ".qpj" index.
    int n = 0, w = 0, r = 0, t = 0, e = 0, c = 0, l = 0, a = 0;   ///< Option flags.
    std::string projectName;    ///< The argument that names the project.
    std::string projectPath;    ///< The project folder.
    ConstantRecord searchStrings[NUM_SEARCH_STRINGS];

    /*! Search string \a i in the current language. */
    const std::string & searchString(int i) const;
    /*! Search string \a i in all languages. */
    Keys searchKeys(int i) const;
};

/*! Task 2 sets up the environment, 3 returns it, 5 frees it with the units. */
ENVIRE * HandleEnvire(const std::string & ctx, ProjectData * pd, int argc, char ** argv, int task);
std::unique_ptr<ENVIRE> InitEnvire(ProjectData & pd, int argc, char ** argv, InputFile & enums);

} // namespace projconv

#endif // PROJCONV_MOR_ENV_H
