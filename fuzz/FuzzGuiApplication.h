#ifndef FUZZ_FUZZGUIAPPLICATION_H
#define FUZZ_FUZZGUIAPPLICATION_H

// The application object of the fuzz targets that reach chart models
// (fonts, colours, pictures): offscreen, made once at start.

#include <cstdlib>

#include "platform/gui/GuiApplication.h"

namespace fuzz {

inline void startGuiApplication() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "morvena_fuzz";
    static char * argv[] = { name, nullptr };
    static PLATFORM::GuiApplication * application = new PLATFORM::GuiApplication(argc, argv);
    (void)application;
}

} // namespace fuzz

#endif // FUZZ_FUZZGUIAPPLICATION_H
