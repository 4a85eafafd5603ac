#ifndef TESTS_SUPPORT_RESTARTFILETEXT_H
#define TESTS_SUPPORT_RESTARTFILETEXT_H

// The restart file of a run as tests change it: line 1 holds the restart
// time and, after it, what identifies the run and the file's content; an
// earlier version wrote the time alone there. What -r says of either.

#include <string>

namespace test_support {

/*! \a text, the content of a restart file, with its line 1 cut to the
    time alone, as an earlier version wrote it (a line 1 that holds the
    time alone stays as it is). */
inline std::string withoutRestartSeal(const std::string & text) {
    const std::size_t lineEnd = text.find_first_of("\r\n");
    const std::size_t afterTime = text.find_first_of(" \t", 0);
    if (lineEnd == std::string::npos || afterTime >= lineEnd)
        return text;
    return text.substr(0, afterTime) + text.substr(lineEnd);
}

/*! The warning of -r on the restart file \a path without what identifies
    its run (line 1 the time alone): continued. */
inline std::string uncheckedRestartWarning(const std::string & path) {
    return "The restart file '" + path + "' does not name the run that wrote it (written by an earlier version?): "
           "it could not be checked to be this run's own restart point. The run continues from it.";
}

/*! The refusal of -r of the restart file \a path whose content was changed
    after the run wrote it there (its check no longer matches). */
inline std::string editedRestartRefusal(const std::string & path) {
    return "The restart file '" + path + "' is not as its run wrote it: the check on its line 1 does not match its "
           "content (edited, cut or glued together?).";
}

} // namespace test_support

#endif // TESTS_SUPPORT_RESTARTFILETEXT_H
