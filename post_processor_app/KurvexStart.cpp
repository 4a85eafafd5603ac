/*
 * Runs the program from its arguments to its exit code: it sets up the application and help,
 * creates the main window, opens the named chart file or starts without one, and returns once the
 * window's modal run is over. A screenshot run can be attached beforehand to take pictures of that
 * same window. A standard exception on the way is printed to stderr and gives exit code 1.
 */
#include "post_processor_app/KurvexStart.h"

#include <cstdio>
#include <memory>

#include "base/Path.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/HelpWindowViewer.h"
#include "platform/gui/ScreenshotRun.h"
#include "post_processor/main_window/KurvexCommandLine.h"
#include "post_processor/main_window/TKurvexForm.h"

int KurvexStart::run(int argc, char ** argv) {
    const std::string screenshots = PLATFORM::ScreenshotRun::takeFromArguments(argc, argv);
    try {
        PLATFORM::GuiApplication app(argc, argv);
        app.setApplicationName("Kurvex");
        // The main window's modal run decides the end, not the last window.
        app.setQuitOnLastWindowClosed(false);
        // The help opens in the program's own help window.
        PLATFORM::HelpWindowViewer help;
        help.install();
        PLATFORM::setApplicationHelpFile(PLATFORM::programHelpFolder(TKurvexForm::HELP_FOLDER));
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(argv[i]);
        const ZBL::Path file = KurvexCommandLine::FileOf(KurvexCommandLine::Join(arguments));

        // Created after the application and the help viewer, so that it is destroyed before them,
        // also when an exception unwinds the block.
        std::unique_ptr<TKurvexForm> form(new TKurvexForm);
        std::unique_ptr<PLATFORM::ScreenshotRun> pictures;
        if (!screenshots.empty()) {
            // A chart file named run1 gives the prefix "Kurvex_run1", its extension dropped; no
            // file gives "Kurvex".
            const std::string prefix =
                file.isValid() ? "Kurvex_" + file.filename().withoutExtension().str() : std::string("Kurvex");
            TKurvexForm * shown = form.get();
            pictures.reset(new PLATFORM::ScreenshotRun(
                screenshots,
                [shown]() {
                    // Ready once the window is up and a chart file to open at
                    // show has had its turn.
                    return shown->isVisible() && !shown->openChartAtShow;
                },
                prefix));
            pictures->start();
        }
        const TKurvexForm::CloseCallback noHost;
        // A path that names no existing file is not reported here; the window then opens with an
        // empty file list.
        if (file.isValid() && file.isFile())
            form->openCommandLineFile(file, true, noHost);
        else
            form->OpenFiles(true, noHost, std::vector<ZBL::Path>());
        const int pictureCode = form->ModalExitCode();
        // The exit code must be read before this line. The window goes while the picture run, help
        // viewer and application still exist.
        form.reset();
        // The modal exit code counts only for a screenshot run; an ordinary session returns 0
        // whatever it was.
        return pictures ? pictureCode : 0;
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
