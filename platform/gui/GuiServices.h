#ifndef PLATFORM_GUI_GUISERVICES_H
#define PLATFORM_GUI_GUISERVICES_H

namespace PLATFORM {

class FileDialogs;
class MessageBoxes;
class ProcessLauncher;

/*! The process-wide message boxes, file dialogs and process launcher that
    the shared GUI helpers and frames use. By default the Qt boxes and
    dialogs and the POSIX launcher; a program or a test installs its own
    (not owned, to be kept alive while installed; null restores the
    default). GUI thread only. */
class GuiServices {
public:
    static MessageBoxes & messageBoxes();
    static void setMessageBoxes(MessageBoxes * boxes);

    static FileDialogs & fileDialogs();
    static void setFileDialogs(FileDialogs * dialogs);

    static ProcessLauncher & processLauncher();
    static void setProcessLauncher(ProcessLauncher * launcher);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_GUISERVICES_H
