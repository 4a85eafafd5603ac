#ifndef PLATFORM_GUI_FILEDIALOGS_H
#define PLATFORM_GUI_FILEDIALOGS_H

#include <string>
#include <vector>

namespace PLATFORM {

/*! What a file dialog is opened with. The filter is in the form the
    program's code writes it: pairs of description and patterns separated by
    '|', patterns separated by ';' ("Salt database (*.sdb)|*.sdb|All files (*.*)|*.*"). */
struct FileDialogOptions {
    std::string title;
    /*! A line of text above the dialog's folders that tells what to choose
        ("Select Directory with Climate Data"); none when empty. */
    std::string description;
    std::string filter;
    int         filterIndex = 1;    ///< 1-based entry of the filter selected at first
    std::string initialDir;         ///< UTF-8
    std::string fileName;           ///< proposed file name
    std::string defaultExt;         ///< without '.'; appended to a typed name without extension
    bool        overwritePrompt = true; ///< save: ask before replacing a file
    /*! Texts of the dialog's controls; empty ones keep the dialog's own. */
    std::string acceptLabel;        ///< the OK button ("Open", "Save")
    std::string rejectLabel;        ///< the Cancel button
    std::string fileTypeLabel;      ///< the label of the file type list
    std::string fileNameLabel;      ///< the label of the file name field
    std::string lookInLabel;        ///< the label of the folder list
};

/*! The answer of a file dialog. */
struct FileDialogResult {
    bool                     accepted = false;
    std::vector<std::string> files;             ///< chosen files or folder (UTF-8)
    int                      filterIndex = 1;   ///< 1-based filter entry in use at the end

    /*! The first chosen file, or "". */
    std::string file() const { return files.empty() ? std::string() : files.front(); }
};

/*! The common dialogs for opening and saving files and choosing a folder.
    Tests answer through a scripted double. */
class FileDialogs {
public:
    enum class Kind { OpenFile, OpenFiles, SaveFile, BrowseForFolder };

    virtual ~FileDialogs() = default;

    /*! One existing file. */
    virtual FileDialogResult openFile(const FileDialogOptions & options) = 0;
    /*! Several existing files. */
    virtual FileDialogResult openFiles(const FileDialogOptions & options) = 0;
    /*! A file to write; defaultExt is appended to a name without extension. */
    virtual FileDialogResult saveFile(const FileDialogOptions & options) = 0;
    /*! An existing folder (title, description and initialDir of the options
        are used). */
    virtual FileDialogResult browseForFolder(const FileDialogOptions & options) = 0;
};

/*! The filter in Qt's form: "Salt database (*.sdb);;All files (*)"; a
    description's own trailing "(...)" is replaced by the entry's patterns,
    "*.*" becomes "*". An entry without patterns is dropped. */
std::string qtFileFilter(const std::string & filter);

/*! The Qt filter entry of the 1-based entry \a index; "" when out of range. */
std::string qtFileFilterEntry(const std::string & filter, int index);

/*! \a fileName with ".<defaultExt>" appended when its last part has no
    extension and \a defaultExt is not empty. */
std::string withDefaultExtension(const std::string & fileName, const std::string & defaultExt);

} // namespace PLATFORM

#endif // PLATFORM_GUI_FILEDIALOGS_H
