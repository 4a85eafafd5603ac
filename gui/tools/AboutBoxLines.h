#ifndef GUI_ABOUTBOXLINES_H
#define GUI_ABOUTBOXLINES_H

#include <string>
#include <vector>

namespace PLATFORM {
class ProcessLauncher;
}

namespace MORVENA {

/*! The texts and sizes of the about box, and the program's web addresses
    (build settings; empty when the build names none). */
class AboutBoxLines {
public:
    /*! Width of a version label with its two leading blanks. */
    static const int LABEL_WIDTH = 32;

    /*! "  <label>" padded with blanks to LABEL_WIDTH, then \a version. */
    static std::string versionLine(const std::string & label, const std::string & version);
    /*! The first 20 lines of the "Versions" page: program and static
        libraries, up to the heading of the modules. */
    static std::vector<std::string> versionLines();
    /*! The labels of the three modules, in the order of their lines. */
    static const std::vector<std::string> & moduleLabels();
    /*! A module's line; an empty version reads "(not installed)". */
    static std::string moduleLine(const std::string & label, const std::string & version);

    /*! The copyright notes of the "Copyright" page. */
    static std::string copyrightText();
    /*! The text of the "Feedback" page's first label. */
    static std::string feedbackText();

    /*! Sizes of the box for a picture of \a pictureWidth x \a pictureHeight
        pixels and a page control \a pageHeight high. */
    struct Sizes {
        int panelWidth, panelHeight, pageTop, pageWidth, clientWidth, clientHeight;
    };
    static Sizes sizes(int pictureWidth, int pictureHeight, int pageHeight);

    /*! The makers' home page, forum, task tracker list and its page for a
        new entry; "" when the build has none. */
    static std::string homePage();
    static std::string forumPage();
    static std::string trackerPage();
    static std::string trackerNewEntryPage();

    /*! Opens \a address in the desktop's web browser ("xdg-open", no shell);
        false when it is empty or cannot be started. */
    static bool openAddress(const std::string & address, PLATFORM::ProcessLauncher & launcher);
};

} // namespace MORVENA

#endif // GUI_ABOUTBOXLINES_H
