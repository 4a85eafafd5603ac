#ifndef PLATFORM_GUI_QTFILEDIALOGS_H
#define PLATFORM_GUI_QTFILEDIALOGS_H

#include "platform/gui/FileDialogs.h"

namespace PLATFORM {

/*! The file dialogs as modal QFileDialog windows over the active window. */
class QtFileDialogs : public FileDialogs {
public:
    FileDialogResult openFile(const FileDialogOptions & options) override;
    FileDialogResult openFiles(const FileDialogOptions & options) override;
    FileDialogResult saveFile(const FileDialogOptions & options) override;
    FileDialogResult browseForFolder(const FileDialogOptions & options) override;

private:
    FileDialogResult run(Kind kind, const FileDialogOptions & options);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_QTFILEDIALOGS_H
