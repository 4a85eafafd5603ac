/*
 * Hands out the process-wide services, preferring an installed replacement over a built-in
 * default. The setters just store a pointer that the getters read on every call, so a change takes
 * effect at the next call, while a reference fetched earlier still refers to the previous object.
 */
#include "platform/gui/GuiServices.h"

#include "platform/gui/PosixProcessLauncher.h"
#include "platform/gui/QtFileDialogs.h"
#include "platform/gui/QtMessageBoxes.h"

namespace PLATFORM {

namespace {

MessageBoxes * g_boxes = nullptr;
FileDialogs * g_dialogs = nullptr;
ProcessLauncher * g_launcher = nullptr;

} // namespace

MessageBoxes & GuiServices::messageBoxes() {
    // Built on the first call, even when a replacement is installed, and kept until the program
    // ends.
    static QtMessageBoxes qtBoxes;
    return g_boxes != nullptr ? *g_boxes : qtBoxes;
}

void GuiServices::setMessageBoxes(MessageBoxes * boxes) {
    g_boxes = boxes;
}

FileDialogs & GuiServices::fileDialogs() {
    static QtFileDialogs qtDialogs;
    return g_dialogs != nullptr ? *g_dialogs : qtDialogs;
}

void GuiServices::setFileDialogs(FileDialogs * dialogs) {
    g_dialogs = dialogs;
}

ProcessLauncher & GuiServices::processLauncher() {
    static PosixProcessLauncher posix;
    return g_launcher != nullptr ? *g_launcher : posix;
}

void GuiServices::setProcessLauncher(ProcessLauncher * launcher) {
    g_launcher = launcher;
}

} // namespace PLATFORM
