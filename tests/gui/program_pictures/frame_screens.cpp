// Where the run monitor and a dialog centred on the screen stand, under a
// window manager that draws frames (title bars and borders), on the virtual
// X server's screen: a copy of the examples is opened through the program's own start-up; Simulation > Run,
// "Internal Solver", "Run simulation from start". The monitor's frame fills
// the work area's height at the screen's left edge, min(work area width,
// 1000) wide: while the run goes (it is then aborted) and when it shows
// the end of the run, waiting for Close. Help > About...: the about box's
// frame stands centred on the work area. The screen during the run is
// pictured ("<project>_run_monitor_<W>x<H>").
// Arguments: examples folder, project file name, folder of the pictures.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/gui/PictureContent.h"
#include "tests/gui/ScreenshotProgram.h"

#include "tests/gui/program_pictures/MeasuredFrames.h"
#include "tests/gui/program_pictures/ProgramPictures.h"

using namespace MORVENA;

namespace {

using measured_frames::frame;
using measured_frames::text;

bool framed(const QWidget & window) {
    return window.isVisible() && frame(window) != window.geometry();
}

/*! Runs \a form in the program's real modal loop until it is framed and
    has settled; then takes its frame into \a measured and closes it with
    \a close. */
void runMeasured(PLATFORM::ModalForm & form, QRect & measured, const std::function<void()> & close) {
    QTimer::singleShot(0, [&form, &measured, close]() {
        QDeadlineTimer until(10000);
        while (!framed(form) && !until.hasExpired())
            screenshot_program::settle(50);
        screenshot_program::settle(800);
        measured = frame(form);
        close();
    });
    PLATFORM::QtModalRunner().run(form);
}

} // namespace

int frameScreens(int argc, char ** argv) {
    return screenshot_program::run(argc, argv, "frame_screens", 1,
                                   [](TMorMainForm & main, const std::filesystem::path & pictures,
                                      const std::string & stem) {
        QDeadlineTimer deadline(10000);
        while (!framed(main) && !deadline.hasExpired())
            screenshot_program::settle(50);
        if (!framed(main))
            throw std::runtime_error("no window manager draws frames around the windows (openbox under the "
                                     "virtual X server)");
        screenshot_program::settle(500);
        QScreen * screen = QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        const QRect expected(area.left(), area.top(), std::min(area.width(), 1000), area.height());
        const std::string size =
            std::to_string(screen->geometry().width()) + "x" + std::to_string(screen->geometry().height());

        // while the run goes: once the monitor is framed and has settled, its
        // frame is taken and the run aborted
        QRect running;
        int written = 0;
        QTimer watch;
        QDeadlineTimer shownFor;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&]() {
            TMorRunMonitorForm * monitor = MorRunMonitorForm;
            if (monitor == nullptr || !monitor->running() || !framed(*monitor))
                return;
            if (shownFor.isForever()) {
                shownFor.setRemainingTime(800);
                return;
            }
            if (!shownFor.hasExpired())
                return;
            watch.stop();
            running = frame(*monitor);
            const std::string picture = (pictures / (stem + "_run_monitor_" + size + ".png")).string();
            if (screen->grabWindow(0).save(QString::fromStdString(picture), "PNG")) {
                picture_content::requireContent(picture);
                ++written;
            }
            monitor->abortBtn->click();
        });

        // the monitor showing the end of the run, in the program's real
        // modal loop until its frame is taken and Close pressed
        QRect ended;
        auto & runner = dynamic_cast<PLATFORM::ScriptedModalRunner &>(SimServices::runner());
        runner.script([&](PLATFORM::ModalForm & start) {
            auto & dialog = dynamic_cast<TMorSimStartForm &>(start);
            dialog.solverCombo->setCurrentIndex(0);     // "Internal Solver"
            dialog.solverComboChange();
            dialog.testInitCheck->setChecked(false);
            runner.script([&](PLATFORM::ModalForm & monitor) {
                runMeasured(monitor, ended, [&]() { dynamic_cast<TMorRunMonitorForm &>(monitor).closeBtn->click(); });
            });
            watch.start();
            dialog.runButton->click();
            dialog.closeButton->click();
        });
        main.action("ActionSimRun")->trigger();
        if (running.isNull())
            throw std::runtime_error("the run monitor was not seen while the run went");
        std::cout << "run monitor while running at " << text(running) << ", at the end at " << text(ended)
                  << ", work area " << text(area) << "\n";
        if (running != expected)
            throw std::runtime_error("the run monitor's frame stands at " + text(running) + " while the run goes "
                                     "instead of " + text(expected));
        if (ended != expected)
            throw std::runtime_error("the run monitor's frame stands at " + text(ended) + " at the end of the run "
                                     "instead of " + text(expected));

        // Help > About...: a dialog centred on the screen, by its frame
        QRect about;
        runner.script([&](PLATFORM::ModalForm & box) {
            runMeasured(box, about, [&]() { box.closeWith(PLATFORM::mrOk); });
        });
        main.action("ActionHelpAbout")->trigger();
        std::cout << "about box at " << text(about) << "\n";
        if (!area.contains(about) || std::abs(about.center().x() - area.center().x()) > 1
            || std::abs(about.center().y() - area.center().y()) > 1)
            throw std::runtime_error("the about box's frame stands at " + text(about) + ", not centred on the work area "
                                     + text(area));
        return written;
    });
}
