// The window arrangements of the whole program under a window manager that
// draws frames (title bars and borders), on the virtual X server's screen:
// a copy of the examples is opened through the program's own start-up, and
// the View menu's commands are triggered as a user chooses them.
// - At start-up, and after
//   "Default layout 1 (all views)" and "Default layout 2 (small
//   resolution)": every window's frame lies whole on the screen, no view's
//   frame covers the main window, and each frame stands where the layout's
//   stored rectangle says.
// - "Save view layout", then "Restore view layout" five times: every frame
//   stays where it was.
// - The project's refresh of all views five times: the assignments list
//   (which keeps itself below the main window) does not move.
// The screen with each layout is pictured ("<project>_layout<n>_<W>x<H>").
// Arguments: examples folder, project file name, folder of the pictures.
// Exit code 0 when both layouts were checked and pictured.

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "gui/commands/MorGlobals.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/common/TMorConsoleForm.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

namespace {

struct PlacedWindow {
    const char * name;      ///< the layout's name
    QWidget *    window;
};

std::string text(const QRect & r) {
    std::ostringstream s;
    s << r.left() << ", " << r.top() << " " << r.width() << " x " << r.height();
    return s.str();
}

/*! The outer frame of \a window as the window system reports it. */
QRect frame(const QWidget & window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->frameGeometry() : window.geometry();
}

/*! The main window and the views, under their layout names. */
std::vector<PlacedWindow> placedWindows(TMorMainForm & main) {
    return { { MorLayoutManager::MAIN_FORM, &main },
             { MorLayoutManager::CONSTRUCTION_FORM, MorConstructionForm },
             { MorLayoutManager::ASSIGNMENTS_FORM, MorAssignmentsForm },
             { MorLayoutManager::MATERIALS_FORM, MorMaterialsForm },
             { MorLayoutManager::CONDITIONS_FORM, MorConditionsForm },
             { MorLayoutManager::OUTPUTS_FORM, MorOutputsForm },
             { MorLayoutManager::CONSOLE_FORM, MorConsoleForm } };
}

/*! The outer frames of the visible windows, as the window system reports
    them. */
std::vector<QRect> frames(const std::vector<PlacedWindow> & windows) {
    std::vector<QRect> result;
    for (const PlacedWindow & w : windows)
        result.push_back(w.window->isVisible() ? frame(*w.window) : QRect());
    return result;
}

/*! Waits until the window manager has framed the main window (the views
    are framed like it). */
void waitForFrames(QWidget & main) {
    QDeadlineTimer deadline(10000);
    while (frame(main) == main.geometry() && !deadline.hasExpired())
        screenshot_program::settle(50);
    if (frame(main) == main.geometry())
        throw std::runtime_error("no window manager draws frames around the windows: the arrangements need one "
                                 "(openbox under the virtual X server)");
}

/*! Every visible window whole on the screen, no view over the main window,
    each frame where the stored rectangle of its layout says. */
void checkArrangement(TMorMainForm & main, const std::vector<PlacedWindow> & windows, const std::string & layout,
                      int leastViews) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect mainFrame = frame(main);
    MorLayoutManager & manager = main.config().layoutManager;
    int visibleViews = 0;
    for (const PlacedWindow & w : windows) {
        if (!w.window->isVisible())
            continue;
        const QRect f = frame(*w.window);
        const std::string where = layout + ": " + w.name + " at " + text(f);
        if (!screen.contains(f))
            throw std::runtime_error(where + " leaves the screen " + text(screen));
        const ZBL::rectangle<int> & r = manager.layout(w.name).rect;
        const QRect stored(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (f != stored)
            throw std::runtime_error(where + " instead of its layout's " + text(stored));
        if (w.window == &main)
            continue;
        ++visibleViews;
        if (f.top() <= mainFrame.bottom())
            throw std::runtime_error(where + " covers the main window " + text(mainFrame));
    }
    if (visibleViews < leastViews)
        throw std::runtime_error(layout + ": only " + std::to_string(visibleViews) + " views are shown");
}

/*! The frames after "Save view layout" and five times "Restore view layout",
    and after five refreshes of the views, are the frames before. */
void checkSaveAndRestore(TMorMainForm & main, const std::vector<PlacedWindow> & windows, const std::string & layout) {
    main.action("ActionViewSaveLayout")->trigger();
    screenshot_program::settle(300);
    const std::vector<QRect> saved = frames(windows);
    auto compare = [&](const std::string & after) {
        const std::vector<QRect> now = frames(windows);
        for (std::size_t i = 0; i < windows.size(); ++i)
            if (now[i] != saved[i])
                throw std::runtime_error(layout + ", " + after + ": " + windows[i].name + " moved from "
                                         + text(saved[i]) + " to " + text(now[i]));
    };
    if (!main.action("ActionViewRestoreLayout")->isEnabled())
        throw std::runtime_error(layout + ": \"Restore view layout\" is disabled after \"Save view layout\"");
    for (int i = 1; i <= 5; ++i) {
        main.action("ActionViewRestoreLayout")->trigger();
        screenshot_program::settle(300);
        compare("restored " + std::to_string(i) + " times");
    }
    for (int i = 1; i <= 5; ++i) {
        main.updateAllViews(false);
        screenshot_program::settle(200);
        compare("views refreshed " + std::to_string(i) + " times");
    }
}

} // namespace

int layoutScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "layout_screens", 2,
                                   [](TMorMainForm & main, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        waitForFrames(main);
        screenshot_program::settle(500);
        const std::vector<PlacedWindow> windows = placedWindows(main);
        // the start-up arrangement, placed again once the frames are there
        checkArrangement(main, windows, "start-up", 0);
        QScreen * screen = QGuiApplication::primaryScreen();
        const std::string size =
            std::to_string(screen->geometry().width()) + "x" + std::to_string(screen->geometry().height());
        int written = 0;
        for (int layout : { 1, 2 }) {
            const std::string name = "layout" + std::to_string(layout) + "_" + size;
            main.action(layout == 1 ? "ActionViewDefaultLayout1" : "ActionViewDefaultLayout2")->trigger();
            screenshot_program::settle(800);
            const std::string picture = (pictures / (stem + "_" + name + ".png")).string();
            if (!screen->grabWindow(0).save(QString::fromStdString(picture), "PNG"))
                throw std::runtime_error("cannot write " + picture);
            picture_content::requireContent(picture);
            checkArrangement(main, windows, name, 5);
            checkSaveAndRestore(main, windows, name);
            ++written;
        }
        return written;
    });
}
