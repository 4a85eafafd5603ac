#ifndef GUI_UPDATECHECK_H
#define GUI_UPDATECHECK_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace MORVENA {

class MorConfig;

/*! What a check that found a newer version shows. Every text comes from
    the server: plain text, size-capped, never acted on. */
struct UpdateInfo {
    std::string                 currentVersion;     ///< the running version, "5.9.6"
    std::string                 newVersion;         ///< the version text as received
    std::string                 message;            ///< which kind of version is new
    std::vector<std::string>    notes;              ///< release notes, one line each
};

/*! The windows of an update check: error boxes and the update information. */
class UpdateCheckDisplay {
public:
    virtual ~UpdateCheckDisplay() = default;
    /*! An error box with an OK button. */
    virtual void showError(const std::string & text) = 0;
    /*! Shows \a info modally; true when the user asked not to be checked
        again ("Do not check again for updates!"). */
    virtual bool showNewVersion(const UpdateInfo & info) = 0;
};

/*! The check whether the update server offers a newer version: one HTTP
    GET through the request library (loaded for the check, released after
    it), the answer's version compared with the running one. Widget-free:
    its windows go through an UpdateCheckDisplay. */
class UpdateCheck {
public:
    /*! Results of check(). */
    enum Result {
        NO_CHECK        = 0,    ///< automatic mode: checks off, or the last one is recent
        FAILED          = -1,   ///< library missing or nothing received
        NOT_NEWER       = 1,    ///< the server names no newer version
        NEWER_SHOWN     = 2     ///< a newer version was shown
    };

    static const char * const REQUEST_PATH;         ///< the update file on the server
    static const char * const LIBRARY_NAME;         ///< "Netreq.dll"
    static const int          DAYS_BETWEEN_CHECKS;  ///< 30
    static const std::size_t  MAX_ANSWER_SIZE;      ///< bytes of the answer read at most
    static const std::size_t  MAX_NOTE_LINES;       ///< release-note lines kept at most
    static const std::size_t  MAX_LINE_LENGTH;      ///< characters of a line kept at most

    static const char * const LOAD_FAILED;
    static const char * const INIT_FAILED;
    static const char * const RETRIEVE_FAILED;
    static const char * const MAJOR_MESSAGE;
    static const char * const MINOR_MESSAGE;
    static const char * const PATCH_MESSAGE;

    /*! Major, minor and patch of \a text: dots read as blanks, three
        integers read in turn; the first that cannot be read and those after
        it keep their presets 5, 6 and 0. */
    static void readVersion(const std::string & text, int version[3]);

    /*! The message for \a offered against \a running; "" when \a offered is
        not newer. */
    static std::string newerVersionMessage(const std::string & running, const std::string & offered);

    /*! Takes the version line and the release notes from the answer
        \a content (header lines, a line holding "[HeaderEnd]", body). False
        when there is no header end or no line after it. Lines lose their
        CR, are cut to MAX_LINE_LENGTH, and at most MAX_NOTE_LINES notes are
        kept. */
    static bool readAnswer(const std::string & content, std::string & version, std::vector<std::string> & notes);

    /*! The present local time as a day count since 1899-12-30. */
    static double now();

    /*! The check: with \a onDemand false only when automatic checks are on
        (or undecided) and \a now is DAYS_BETWEEN_CHECKS whole days after the
        last check. Stores the check's date before the request. \a library is
        the request library's file; \a quiet silences the library errors (not
        the one of a failed request). The server is config.updateHost; with
        none nothing is requested and the request is reported as failed.
        Returns a Result. */
    static int check(bool onDemand, bool quiet, MorConfig & config, double now, const ZBL::Path & library,
                     UpdateCheckDisplay & display);
};

} // namespace MORVENA

#endif // GUI_UPDATECHECK_H
