#include "gui/main_window/Morvena5Start.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <QTimer>

#include "gui/common/MorConfig.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/tools/TMorSplashForm.h"
#include "model/MorProject.h"
#include "platform/gui/HelpWindowViewer.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScreenshotRun.h"

namespace MORVENA {

int Morvena5Start::run(int argc, char ** argv) {
    return run(argc, argv, Hooks());
}

int Morvena5Start::run(int argc, char ** argv, const Hooks & hooks) {
    const std::string screenshots = PLATFORM::ScreenshotRun::takeFromArguments(argc, argv);
    PLATFORM::GuiApplication app(argc, argv);
    try {
        app.setApplicationName("Morvena 5");
        // The help opens in the program's own help window.
        PLATFORM::HelpWindowViewer help;
        help.install();
        MorSplashForm = nullptr;

        MorConfig & config = MorConfig::instance();
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(argv[i]);
        config.parseCommandLine(arguments);
        if (config.options[0]) {
            MorSplashForm = new TMorSplashForm;
            MorSplashForm->show();
            QApplication::processEvents();
        }
        config.options[1] = true;

        std::unique_ptr<PLATFORM::ScreenshotRun> pictures;
        std::unique_ptr<TMorMainForm> mainForm;
        if (!screenshots.empty()) {
            const std::string prefix = config.commandLineProject.isValid()
                                           ? config.commandLineProject.filename().withoutExtension().str()
                                           : std::string("Morvena5");
            pictures.reset(new PLATFORM::ScreenshotRun(
                screenshots, [&mainForm]() { return mainForm && mainForm->firstShowDone(); }, prefix));
            pictures->start();
        }
        mainForm.reset(new TMorMainForm(config, hooks.runner));
        // The program ends with its main window, whatever windows are
        // still open (the post-processor's close with it).
        QObject::connect(mainForm.get(), &TMorMainForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        mainForm->show();
        if (hooks.whenStarted) {
            TMorMainForm * form = mainForm.get();
            QTimer::singleShot(0, form, [form, &hooks]() { hooks.whenStarted(*form); });
        }
        app.exec();
        mainForm.reset();
    }
    catch (const std::exception & e) {
        app.showException(e.what());
    }
    catch (...) {
        app.showException(std::string());
    }
    return 0;
}

} // namespace MORVENA
