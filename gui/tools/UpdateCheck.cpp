/*
 * Decides whether an update check is due, fetches a text through a library loaded at run time and
 * compares the version in it with the running one. check() leads the way: date test, storing the
 * date, loading, request, bounded copy of the answer. Then readAnswer() splits the copy and
 * newerVersionMessage() chooses the message, where an empty one means there is nothing to show.
 * What outlasts a check is kept in MorConfig: the date of the last check and the automatic
 * setting.
 */
#include "gui/tools/UpdateCheck.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <locale>
#include <sstream>

#include "base/DllHandler.h"
#include "gui/common/MorConfig.h"
#include "netreq/RequestResult.h"

namespace MORVENA {

const char * const UpdateCheck::REQUEST_PATH = "/downloads/morvena/current_morvena_version.txt";
const char * const UpdateCheck::LIBRARY_NAME = "Netreq.dll";
const int          UpdateCheck::DAYS_BETWEEN_CHECKS = 30;
const std::size_t  UpdateCheck::MAX_ANSWER_SIZE = 64 * 1024;
const std::size_t  UpdateCheck::MAX_NOTE_LINES = 500;
const std::size_t  UpdateCheck::MAX_LINE_LENGTH = 500;

const char * const UpdateCheck::LOAD_FAILED = "Failed to load Netreq.dll.";
const char * const UpdateCheck::INIT_FAILED = "Failed to initialize Netreq.dll.";
const char * const UpdateCheck::RETRIEVE_FAILED =
    "Failed to retrieve update information from the internet. This is likely due to limited connectivity or "
    "strict firewall settings.\n\nIf you don't want Morvena to continue to check for updates, open "
    "Help->Check for Updates and uncheck the auto-update option!";
const char * const UpdateCheck::MAJOR_MESSAGE = "A new major version of Morvena is avalailable.";
const char * const UpdateCheck::MINOR_MESSAGE = "A new version of Morvena with many new features is avalailable.";
const char * const UpdateCheck::PATCH_MESSAGE =
    "A new update for Morvena with bug fixes and improvements is avalailable.";

// "5.9.6" is read as 5, 9, 6. "6.1b" gives 6 and 1, then the "b" stops the reading and the patch
// stays 0. A text without a leading number counts as 5.6.0.
void UpdateCheck::readVersion(const std::string & text, int version[3]) {
    version[0] = 5;
    version[1] = 6;
    version[2] = 0;
    std::string blanks = text;
    for (char & c : blanks)
        if (c == '.')
            c = ' ';
    std::istringstream in(blanks);
    // The classic locale keeps digit grouping of a global locale out of the number reading.
    in.imbue(std::locale::classic());
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        if (!(in >> value))
            break;
        version[i] = value;
    }
}

std::string UpdateCheck::newerVersionMessage(const std::string & running, const std::string & offered) {
    int now[3];
    int next[3];
    readVersion(running, now);
    readVersion(offered, next);
    // A lower part counts only when the higher ones are equal. Against a running 5.9.6, 6.0.0 is a
    // major version, 5.10.0 a minor one (9 < 10 as numbers, not as text), and 4.12.0 yields no
    // message.
    if (now[0] < next[0])
        return MAJOR_MESSAGE;
    if (now[0] == next[0] && now[1] < next[1])
        return MINOR_MESSAGE;
    if (now[0] == next[0] && now[1] == next[1] && now[2] < next[2])
        return PATCH_MESSAGE;
    return std::string();
}

bool UpdateCheck::readAnswer(const std::string & content, std::string & version, std::vector<std::string> & notes) {
    version.clear();
    notes.clear();
    bool headerEnded = false;
    bool haveVersion = false;
    std::istringstream in(content.substr(0, MAX_ANSWER_SIZE));
    std::string line;
    while (std::getline(in, line)) {
        // getline() removes just the LF, so a CR LF line end would leave its CR in the version and
        // the notes.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > MAX_LINE_LENGTH)
            line.resize(MAX_LINE_LENGTH);
        // The line after the marker is the version, even an empty one. A further marker makes the
        // next line the version again, while notes collected before it stay.
        if (line.find("[HeaderEnd]") != std::string::npos) {
            headerEnded = true;
            haveVersion = false;
            continue;
        }
        if (!headerEnded)
            continue;
        if (!haveVersion) {
            version = line;
            haveVersion = true;
        }
        else if (notes.size() < MAX_NOTE_LINES)
            notes.push_back(line);
    }
    return haveVersion;
}

double UpdateCheck::now() {
    const std::time_t t = std::time(nullptr);
    std::tm local;
    ::localtime_r(&t, &local);
    // 25569 days lie between 1899-12-30 and 1970-01-01. Local noon on 1970-01-02 is 1.5 days after
    // the latter and gives 25570.5.
    return static_cast<double>(t + local.tm_gmtoff) / 86400.0 + 25569.0;
}

int UpdateCheck::check(bool onDemand, bool quiet, MorConfig & config, double now, const ZBL::Path & library,
                       UpdateCheckDisplay & display) {
    if (!onDemand) {
        if (config.automaticUpdateChecks == 2)
            return NO_CHECK;
        // Only whole days count: 29.9 days become 29 and skip the check, 30.0 lets it run. A
        // stored date in the future gives a negative number and skips it too.
        if (std::trunc(now - config.dateLastChecked) < DAYS_BETWEEN_CHECKS)
            return NO_CHECK;
    }
    config.dateLastChecked = now;   // also a failed check counts
    if (config.updateHost.empty()) {
        display.showError(RETRIEVE_FAILED);
        return FAILED;
    }

    ZBL::DllHandler netreq(library.str());
    if (!netreq.loadLibrary()) {
        if (!quiet)
            display.showError(LOAD_FAILED);
        return FAILED;
    }
    // The compiler cannot check this cast: the exported function must really have the signature of
    // RequestFunction.
    RequestFunction request = reinterpret_cast<RequestFunction>(netreq.symbol("_request"));
    if (request == nullptr) {
        if (!quiet)
            display.showError(INIT_FAILED);
        return FAILED;
    }
    const RequestResult * answer = request(config.updateHost.c_str(), REQUEST_PATH);
    if (answer == nullptr || answer->content == nullptr) {
        display.showError(RETRIEVE_FAILED);
        return FAILED;
    }
    // the answer is untrusted: read no more than the cap, even without its NUL
    std::size_t limit = MAX_ANSWER_SIZE;
    // contentSize includes the closing NUL, so a size of 101 allows 100 characters. Zero or a
    // negative size leaves the cap as the limit.
    if (answer->contentSize > 0 && static_cast<std::size_t>(answer->contentSize) - 1 < limit)
        limit = static_cast<std::size_t>(answer->contentSize) - 1;
    std::size_t size = 0;
    while (size < limit && answer->content[size] != '\0')
        ++size;
    const std::string content(answer->content, size);

    // An exception below returns this value, unless showNewVersion() has already come back and the
    // result was raised to NEWER_SHOWN.
    int result = NOT_NEWER;
    try {
        UpdateInfo info;
        if (!readAnswer(content, info.newVersion, info.notes))
            return result;
        info.currentVersion = MorConfig::VERSION;
        info.message = newerVersionMessage(info.currentVersion, info.newVersion);
        if (info.message.empty())
            return result;
        // The value 2 is the one that ends automatic checks at the top of check(); checks on
        // demand ignore it.
        if (display.showNewVersion(info))
            config.automaticUpdateChecks = 2;
        result = NEWER_SHOWN;
    }
    catch (...) {
        // a failure while showing leaves the result reached so far
    }
    return result;
}

} // namespace MORVENA
