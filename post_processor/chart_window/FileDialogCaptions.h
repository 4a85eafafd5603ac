#ifndef POST_PROCESSOR_CHART_WINDOW_FILEDIALOGCAPTIONS_H
#define POST_PROCESSOR_CHART_WINDOW_FILEDIALOGCAPTIONS_H

#include <string>

namespace PLATFORM { struct FileDialogOptions; }

/*! The texts of the chart window's file dialogs: its open dialogs
    ("ChartOpenDlg", "DataOpenDlg", "OpenPictureDialog") and the main
    window's "DatenOpenDialog" read "Open",
    "Cancel", "File Type", "File Name" and "Search in:"; "ChartSaveDlg"
    "&Save", "&Cancel", ..., "Save in:" (titled "Save As Dialog" unless
    the command gives a title); "ExportDialog" "Save", "Cancel",
    ..., "Save in:". Other names leave the dialog's own texts. */
class FileDialogCaptions {
public:
    static void Apply(const std::string & dialog, PLATFORM::FileDialogOptions & options);
};

#endif // POST_PROCESSOR_CHART_WINDOW_FILEDIALOGCAPTIONS_H
