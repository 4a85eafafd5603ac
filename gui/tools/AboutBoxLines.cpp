/*
 * Supplies the about box with its texts, its layout figures and the program's web addresses, all
 * through static functions that keep no state between calls. The version page is built from
 * versionLines() followed by one moduleLine() per entry of moduleLabels(); both use versionLine(),
 * so the versions line up in one column. The addresses come from macros that the build may set,
 * and openAddress() hands one to the desktop through the process launcher.
 */
#include "gui/tools/AboutBoxLines.h"

#include <algorithm>

#include <sundials/sundials_config.h>

#include "gui/common/MorConfig.h"
#include "platform/gui/ProcessLauncher.h"

#ifndef MORVENA_HOMEPAGE_URL
// Takes effect only when the build has not defined the macro. A definition from the build has to
// be a quoted string, since homePage() converts it to std::string; the same holds for the two
// macros below.
#define MORVENA_HOMEPAGE_URL ""
#endif
#ifndef MORVENA_FORUM_URL
#define MORVENA_FORUM_URL ""
#endif
#ifndef MORVENA_TRACKER_URL
#define MORVENA_TRACKER_URL ""
#endif

namespace MORVENA {

std::string AboutBoxLines::versionLine(const std::string & label, const std::string & version) {
    // "SUNDIALS Library" takes 2 + 16 = 18 places and gets 14 blanks, so its version starts at
    // column 32. A label of 30 characters or more is not padded or cut, and the version follows it
    // directly.
    std::string line = "  " + label;
    if (line.size() < static_cast<std::size_t>(LABEL_WIDTH))
        line.resize(LABEL_WIDTH, ' ');
    return line + version;
}

std::vector<std::string> AboutBoxLines::versionLines() {
    // SUNDIALS_VERSION comes from the library's header and so follows the installation that the
    // build uses. The version texts of the other libraries are literals here and have to be
    // changed by hand when a library changes.
    return {
        "",
        "Installed version...",
        "",
        std::string("  Morvena 5 Version ") + MorConfig::VERSION,
        "",
        "",
        "",
        "Library and Module versions...",
        "",
        "  Static libraries",
        "  ----------------",
        versionLine("SUNDIALS Library", SUNDIALS_VERSION), // the integrator this program is linked with
        versionLine("ZBL Library", "4.2.4"),
        versionLine("Model and Solver Library", "5.9.6"),
        versionLine("Tarnel Library", "1.5.2"),
        versionLine("Sorvel Library", "1.3.1"),
        versionLine("Salt Library", "0.9.5"),
        "",
        "  Modules (DLLs)",
        "  --------------",
    };
}

const std::vector<std::string> & AboutBoxLines::moduleLabels() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::string> labels = { "Post Processing", "MORVENA4 Project Converter",
                                                     "Output Converter" };
    return labels;
}

std::string AboutBoxLines::moduleLine(const std::string & label, const std::string & version) {
    return versionLine(label, version.empty() ? "(not installed)" : version);
}

std::string AboutBoxLines::copyrightText() {
    return "Morvena 5\n"
           "Copyright (c) the Morvena developers. All rights reserved.\n"
           "\n"
           "This software is provided \"as is\", without warranty of any kind, express or implied, including but "
           "not limited to the warranties of merchantability, fitness for a particular purpose and "
           "non-infringement. In no event shall the authors be liable for any claim, damages or other liability "
           "arising from the use of this software.\n"
           "\n"
           "Material data: the supplied material data were measured or collected with care, but their origin and "
           "accuracy cannot be guaranteed; check them against the data of the actual products.\n"
           "\n"
           "Climate data: restrictions of use apply to the supplied climate data; see the notes in the climate "
           "database folder.";
}

std::string AboutBoxLines::feedbackText() {
    return "Morvena 5 is continuously improved and extended and feedback is always greatly appreciated!\n\n"
           "Please use our task tracker (see links below) to report bugs or problems. You can also use the tracker "
           "to let us know about any feature wishes or comments that you may have, so that we can improve this "
           "software further.";
}

AboutBoxLines::Sizes AboutBoxLines::sizes(int pictureWidth, int pictureHeight, int pageHeight) {
    // For a picture of 300 x 200 and a page height of 250, the panel is max(304, 380) = 380 wide
    // and 202 high, the page starts at 218 and the client area is 396 x 476. The 24 in the height
    // is the gap of 16 above the page plus 8 below it, so a change to pageTop has to be made there
    // as well.
    Sizes s;
    s.panelWidth = std::max(pictureWidth + 4, 380);
    s.panelHeight = pictureHeight + 2;
    s.pageTop = s.panelHeight + 16;
    s.pageWidth = s.panelWidth;
    s.clientWidth = s.panelWidth + 16;
    s.clientHeight = s.panelHeight + pageHeight + 24;
    return s;
}

std::string AboutBoxLines::homePage() { return MORVENA_HOMEPAGE_URL; }
std::string AboutBoxLines::forumPage() { return MORVENA_FORUM_URL; }
std::string AboutBoxLines::trackerPage() { return MORVENA_TRACKER_URL; }

std::string AboutBoxLines::trackerNewEntryPage() {
    const std::string tracker = trackerPage();
    // Has to come before back(), which is undefined on an empty string.
    if (tracker.empty())
        return tracker;
    // Adds the separator only when the address does not already end in one, so both spellings lead
    // to the same page.
    return tracker + (tracker.back() == '/' ? "" : "/") + "new";
}

bool AboutBoxLines::openAddress(const std::string & address, PLATFORM::ProcessLauncher & launcher) {
    if (address.empty())
        return false;
    PLATFORM::ProcessRequest request;
    request.program = "xdg-open";
    // The address is passed as one argument of its own, so blanks or special characters in it do
    // not split it.
    request.arguments = { address };
    std::string reason;
    // The launcher's reason for a failure is dropped; callers learn only that the start failed.
    return launcher.startDetached(request, reason);
}

} // namespace MORVENA
