#ifndef PROJCONV_MOR_CHECK_H
#define PROJCONV_MOR_CHECK_H

// The start checks of a calculation run on a converted project: what the
// console solver's test of the start ("-t") refuses, found through the
// solver library without integrating.

#include <string>
#include <vector>

namespace projconv {

/*! The error messages with which a calculation refuses to start the
    project file \a projectFile (none: it starts). The project is read and
    set up as a test of the start does; file names are resolved from the
    project's folder (its placeholder), whatever the working folder is. The
    results go to a temporary folder that is removed afterwards, so that no
    file beside the project is written or changed. Messages of the check do
    not reach the caller's message handler. Where a message names
    \a projectFile, it names \a shownAs instead (the name the project is put
    under, when \a projectFile is the temporary file it is written to). */
std::vector<std::string> StartCheckRefusals(const std::string & projectFile, const std::string & shownAs = std::string());

} // namespace projconv

#endif // PROJCONV_MOR_CHECK_H
