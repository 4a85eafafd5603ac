// The window arrangements of the whole program under a window manager that
// draws frames (title bars and borders), on the virtual X server's screen:
// a copy of the examples is opened through the program's own start-up, and
// the View menu's commands are triggered as a user chooses them.
// - At start-up, and after
//   "Default layout 1 (all views)" and "Default layout 2 (small
//   resolution)": every window's frame lies whole on the screen, no view's
//   frame covers the main window, and each frame stands where the layout's
//   stored rectangle says.
// - The same three arrangements against the columns and rows the screen's
//   size gives, with the real main window's height as top and the work
//   area's bottom as bottom: no view's frame is smaller than the view's
//   least size (its minimum plus the frame); where the plain columns and
//   rows give every view its least size the views stand exactly in them,
//   and on a screen of 1920 x 1080 or more they must (the construction view
//   of the start-up arrangement ends at 0.53 of the screen's width, 1017 on
//   1920 pixels).
// - "Save view layout", then "Restore view layout" five times: every frame
//   stays where it was.
// - The project's refresh of all views five times: no view (each keeps
//   itself below the main window whenever it is laid out) moves.
// - In "Default layout 1 (all views)", each of the construction,
//   assignments, materials, conditions and outputs views whose top edge is
//   dragged up into the main window's strip (the window manager resizing
//   it, its bottom edge staying unless at the screen's bottom) is pushed
//   down to the main window's lower edge at once, keeping its new height,
//   its left edge and its width; its stored layout follows.
// The screen with each layout is pictured ("<project>_layout<n>_<W>x<H>").
// Arguments: examples folder, project file name, folder of the pictures.
// Exit code 0 when both layouts were checked and pictured.

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAction>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMargins>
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

#include "tests/gui/program_pictures/MeasuredFrames.h"
#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

namespace {

struct PlacedWindow {
    const char * name;      ///< the layout's name
    QWidget *    window;
};

using measured_frames::frame;
using measured_frames::text;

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

/*! The least frame of a view: its minimum size plus the window frame. */
QSize leastFrame(const QWidget & view) {
    const QMargins m = view.windowHandle() != nullptr ? view.windowHandle()->frameMargins() : QMargins();
    return QSize(view.minimumWidth() + m.left() + m.right(), view.minimumHeight() + m.top() + m.bottom());
}

/*! The rectangle from (left, top) to (right, bottom), both exclusive. */
QRect span(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

/*! The frames of the views in the plain columns and rows of a default
    arrangement (\a second: the one for small screens) on a screen W x H,
    below a main window T high and above the work area's bottom B: the
    columns at fixed shares of the width (layout 1: 0.53 and 0.78 of a
    screen wider than 1700, 0.6 and 0.8 from 1280, 0.45 and 0.75 below;
    layout 2: 0.7, 0.65 below 1152 x 864, 0.6 below 1024 x 768), the rows at
    thirds (layout 1) or the half (layout 2) of T + B; the construction view
    ends at trunc(0.85 B) with the console below it where that is shown. */
std::map<std::string, QRect> plainArrangement(bool second, int W, int H, int T, int B, bool console) {
    const int constructionBottom = console ? T + static_cast<int>(B * 0.85 - T) : B;
    std::map<std::string, QRect> r;
    int x = 0;
    if (!second) {
        const double f1 = W > 1700 ? 0.53 : W >= 1280 ? 0.6 : 0.45;
        const double f2 = W > 1700 ? 0.78 : W >= 1280 ? 0.8 : 0.75;
        const int x1 = static_cast<int>(W * f1);
        const int x2 = static_cast<int>(W * f2);
        const int y1 = static_cast<int>((T + B) * (1.0 / 3.0));
        const int y2 = static_cast<int>((T + B) * (2.0 / 3.0));
        x = x1;
        r[MorLayoutManager::ASSIGNMENTS_FORM] = span(x1, T, x2, y2);
        r[MorLayoutManager::MATERIALS_FORM] = span(x2, T, W, y1);
        r[MorLayoutManager::CONDITIONS_FORM] = span(x2, y1, W, y2);
        r[MorLayoutManager::OUTPUTS_FORM] = span(x1, y2, W, B);
    }
    else {
        double f = 0.7;
        if (W < 1152 && H < 864)
            f = 0.65;
        if (W < 1024 && H < 768)
            f = 0.6;
        x = static_cast<int>(W * f);
        const int y = static_cast<int>((T + B) * 0.5);
        r[MorLayoutManager::ASSIGNMENTS_FORM] = span(x, y, W, B);
        for (const char * shared :
             { MorLayoutManager::MATERIALS_FORM, MorLayoutManager::CONDITIONS_FORM, MorLayoutManager::OUTPUTS_FORM })
            r[shared] = span(x, T, W, y);
    }
    r[MorLayoutManager::CONSTRUCTION_FORM] = span(0, T, x, constructionBottom);
    r[MorLayoutManager::CONSOLE_FORM] = span(0, constructionBottom, x, B);
    return r;
}

/*! The views of a default arrangement against the plain columns and rows
    of the screen: none smaller than its least frame; where the plain
    places give every view its least size, each view in its place, which
    on a screen of at least 1920 x 1080 they must. */
void checkDefaultPlaces(TMorMainForm & main, const std::vector<PlacedWindow> & windows, const std::string & layout,
                        bool second) {
    QScreen * screen = QGuiApplication::primaryScreen();
    const int W = screen->geometry().width();
    const int H = screen->geometry().height();
    const int T = frame(main).bottom() + 1;
    const int B = screen->availableGeometry().bottom() + 1;
    const bool console = MorConsoleForm->isVisible();
    const std::map<std::string, QRect> plain = plainArrangement(second, W, H, T, B, console);
    std::string cramped;
    for (const PlacedWindow & w : windows) {
        if (w.window == &main)
            continue;
        const QSize least = leastFrame(*w.window);
        const QRect place = plain.at(w.name);
        if (place.width() < least.width() || place.height() < least.height())
            cramped += std::string(cramped.empty() ? "" : ", ") + w.name + " needs " + std::to_string(least.width())
                       + " x " + std::to_string(least.height()) + " in " + text(place);
        if (!w.window->isVisible())
            continue;
        const QRect f = frame(*w.window);
        if (f.width() < least.width() || f.height() < least.height())
            throw std::runtime_error(layout + ": " + w.name + " at " + text(f) + " is smaller than its least size "
                                     + std::to_string(least.width()) + " x " + std::to_string(least.height()));
    }
    const bool large = W >= 1920 && H >= 1080;
    if (!cramped.empty()) {
        if (large)
            throw std::runtime_error(layout + ": the views' least sizes do not fit the screen's columns: " + cramped);
        std::cout << layout << ": the plain columns are too small (" << cramped << "); no view below its least size\n";
        return;
    }
    for (const PlacedWindow & w : windows) {
        if (w.window == &main || !w.window->isVisible())
            continue;
        const QRect f = frame(*w.window);
        if (f != plain.at(w.name))
            throw std::runtime_error(layout + ": " + w.name + " at " + text(f) + " (right edge " +
                                     std::to_string(f.right() + 1) + ") instead of " + text(plain.at(w.name))
                                     + " (right edge " + std::to_string(plain.at(w.name).right() + 1) + ")");
    }
    std::cout << layout << ": the views in the plain columns, the construction view's right edge at "
              << plain.at(MorLayoutManager::CONSTRUCTION_FORM).right() + 1 << "\n";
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

/*! The views whose top edge is dragged into the main window's strip by
    the window manager (as a user drags it) are pushed back below the main
    window, each keeping the size the drag gave it. */
void checkViewsKeptBelowMainWindow(TMorMainForm & main, const std::vector<PlacedWindow> & windows) {
    const int strip = frame(main).bottom() + 1;
    MorLayoutManager & manager = main.config().layoutManager;
    const int into = 20;    // how far the top edge is dragged into the strip
    const int screenBottom = QGuiApplication::primaryScreen()->geometry().bottom();
    std::string failures;
    for (const PlacedWindow & w : windows) {
        if (w.window == &main || w.window == MorConsoleForm)
            continue;
        if (!w.window->isVisible() || w.window->windowHandle() == nullptr)
            throw std::runtime_error(std::string(w.name) + " is not shown in \"Default layout 1 (all views)\"");
        const QRect before = frame(*w.window);
        // the top edge dragged up, the bottom edge where it was (a little
        // higher for a view at the screen's bottom, so that pushed down by
        // as much it stays on the screen, where the window manager keeps it)
        const QRect dragged(QPoint(before.left(), strip - into),
                            QPoint(before.right(), std::min(before.bottom(), screenBottom - into)));
        const QRect expected(before.left(), strip, dragged.width(), dragged.height());
        w.window->windowHandle()->setGeometry(dragged.marginsRemoved(w.window->windowHandle()->frameMargins()));
        QDeadlineTimer deadline(3000);
        screenshot_program::settle(200);
        while (frame(*w.window) != expected && !deadline.hasExpired())
            screenshot_program::settle(50);
        screenshot_program::settle(200);
        const QRect now = frame(*w.window);
        const ZBL::rectangle<int> & r = manager.layout(w.name).rect;
        const QRect stored(r.left, r.top, r.right - r.left, r.bottom - r.top);
        if (now != expected || stored != expected)
            failures += std::string(failures.empty() ? "" : "; ") + w.name + " dragged from " + text(before) + " to "
                        + text(dragged) + " stands at " + text(now) + " (stored " + text(stored) + ") instead of "
                        + text(expected);
    }
    if (!failures.empty())
        throw std::runtime_error("views dragged over the main window (lower edge " + std::to_string(strip)
                                 + "): " + failures);
    std::cout << "the five views dragged over the main window were pushed back below it\n";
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
        checkDefaultPlaces(main, windows, "start-up", false);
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
            checkDefaultPlaces(main, windows, name, layout == 2);
            checkSaveAndRestore(main, windows, name);
            ++written;
        }
        main.action("ActionViewDefaultLayout1")->trigger();
        screenshot_program::settle(800);
        checkViewsKeptBelowMainWindow(main, windows);
        return written;
    });
}
