/*
 * Runs the open dialog for palette files, starting in the folder used last, and stores the folder
 * for next time. Asking does not remember anything by itself; the caller passes the file to
 * rememberPaletteFolder().
 */
#include "post_processor/styling/PaletteFiles.h"

#include "base/Exception.h"
#include "platform/gui/FileDialogs.h"
#include "post_processor/chart_model/KurvexGlobals.h"

const char * const PaletteFileFilter = "Color Palette| *.pal";

ZBL::Path paletteStartFolder() {
    const single::KurvexGlobals * globals = single::KurvexGlobals::instance();
    const ZBL::Path last = globals->lastPaletteDirectory();
    // The remembered folder may be unset or deleted since, in which case the default folder is
    // used.
    if (!last.str().empty() && last.isDirectory())
        return last;
    return globals->defaultFileDirectory();
}

std::string askPaletteFileToOpen(PLATFORM::FileDialogs & files, const std::string & proposed) {
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "pal";
    options.fileName = proposed;
    options.filter = PaletteFileFilter;
    options.initialDir = paletteStartFolder().str();
    const PLATFORM::FileDialogResult answer = files.openFile(options);
    // An empty result tells the caller that the dialog was cancelled.
    return answer.accepted ? answer.file() : std::string();
}

void rememberPaletteFolder(const ZBL::Path & file) {
    try {
        single::KurvexGlobals::instance()->setLastPaletteDirectory(file);
    } catch (const ZBL::Exception &) {
        // the folder is only remembered for the next dialog
    }
}
