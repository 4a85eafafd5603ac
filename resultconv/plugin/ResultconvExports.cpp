// The exports of the converter plug-in libResultconv.so ("Resultconv.dll"
// to the main program): its version and the converter window.

#include <memory>
#include <string>

#include <QApplication>
#include <QVariant>

#include "base/DllHandler.h"
#include "resultconv/ConversionOptions.h"
#include "resultconv/window/TMainForm.h"
#include "resultconv/window/TProgressForm.h"

#define RESULTCONV_EXPORT __attribute__((visibility("default")))

extern "C" {

/*! The converter window while _show_outputConverter() runs; null otherwise. */
RESULTCONV_EXPORT TMainForm * _MainForm = nullptr;
/*! The progress window of that converter window; null otherwise. */
RESULTCONV_EXPORT TProgressForm * _ProgressForm = nullptr;

/*! "1.6.0"; static text of the library. */
RESULTCONV_EXPORT const char * _get_version() {
    return RESULTCONV::VERSION;
}

} // extern "C"

namespace {

/// The application property that holds the help while a converter runs.
const char * const HELP_FILE_PROPERTY = "helpFile";

} // namespace

extern "C" {

/*! Shows the converter window modally for \a directory and returns when it
    is closed: 1, or 0 when no window could be set up or an exception
    escaped. Uses the host's application object, or one of its own for the
    call when the host has none. */
RESULTCONV_EXPORT int _show_outputConverter(const char * directory) {
    const std::string folder = directory != nullptr ? directory : "";
    std::unique_ptr<QApplication> ownApplication;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "Resultconv";
        static char * argv[] = { name, nullptr };
        ownApplication.reset(new QApplication(argc, argv));
    }
    else if (qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr)
        return 0;   // a console host: no windows

    const QVariant previousHelp = qApp->property(HELP_FILE_PROPERTY);
    int result = 0;
    try {
        std::unique_ptr<TMainForm> form(new TMainForm);
        _MainForm = form.get();
        _ProgressForm = form->progressForm();
        form->setDirectory(folder);
        const std::string help = ZBL::DllHandler::installationDirectory().str() + "/resultconv_help";
        qApp->setProperty(HELP_FILE_PROPERTY, QString::fromUtf8(help.c_str()));
        form->setHelpFile(help);
        form->exec();
        result = 1;
    }
    catch (...) {
        result = 0;
    }
    _MainForm = nullptr;
    _ProgressForm = nullptr;
    qApp->setProperty(HELP_FILE_PROPERTY, previousHelp);
    return result;
}

} // extern "C"
