/*
 * Fills in the labels of a file dialog by its object name, matched exactly and with case. The
 * branches set the texts that differ between dialogs, and the recognised names then share the last
 * two labels.
 */
#include "post_processor/chart_window/FileDialogCaptions.h"

#include "platform/gui/FileDialogs.h"

void FileDialogCaptions::Apply(const std::string & dialog, PLATFORM::FileDialogOptions & options) {
    if (dialog == "ChartOpenDlg" || dialog == "DataOpenDlg" || dialog == "OpenPictureDialog"
        || dialog == "DatenOpenDialog") {
        options.acceptLabel = "Open";
        options.rejectLabel = "Cancel";
        options.lookInLabel = "Search in:";
    }
    else if (dialog == "ChartSaveDlg") {
        options.acceptLabel = "&Save";
        options.rejectLabel = "&Cancel";
        options.lookInLabel = "Save in:";
        // the dialog's own title where its command gives none
        if (options.title.empty())
            options.title = "Save As Dialog";
    }
    else if (dialog == "ExportDialog") {
        options.acceptLabel = "Save";
        options.rejectLabel = "Cancel";
        options.lookInLabel = "Save in:";
    }
    else
        return;
    // An unknown name has returned by now, with its options untouched.
    options.fileTypeLabel = "File Type";
    options.fileNameLabel = "File Name";
}
