#ifndef PLATFORM_GUI_SCRIPTEDFILEDIALOGS_H
#define PLATFORM_GUI_SCRIPTEDFILEDIALOGS_H

#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/gui/FileDialogs.h"

namespace PLATFORM {

/*! File dialogs for tests: records every dialog (kind and options) and
    answers with the scripted results in order; a dialog without a scripted
    answer throws std::logic_error. */
class ScriptedFileDialogs : public FileDialogs {
public:
    /*! The next dialog chooses these files (or folder). */
    void choose(const std::vector<std::string> & files, int filterIndex = 1) {
        FileDialogResult result;
        result.accepted = true;
        result.files = files;
        result.filterIndex = filterIndex;
        m_answers.push_back(result);
    }
    /*! The next dialog is cancelled. */
    void cancel() { m_answers.push_back(FileDialogResult()); }

    FileDialogResult openFile(const FileDialogOptions & options) override { return next(Kind::OpenFile, options); }
    FileDialogResult openFiles(const FileDialogOptions & options) override { return next(Kind::OpenFiles, options); }
    FileDialogResult saveFile(const FileDialogOptions & options) override {
        FileDialogResult result = next(Kind::SaveFile, options);
        for (std::string & f : result.files)
            f = withDefaultExtension(f, options.defaultExt);
        return result;
    }
    FileDialogResult browseForFolder(const FileDialogOptions & options) override {
        return next(Kind::BrowseForFolder, options);
    }

    std::vector<std::pair<Kind, FileDialogOptions>> calls;  ///< every dialog, in order

private:
    FileDialogResult next(Kind kind, const FileDialogOptions & options) {
        calls.emplace_back(kind, options);
        if (m_answers.empty())
            throw std::logic_error("unscripted file dialog '" + options.title + "'");
        FileDialogResult result = m_answers.front();
        m_answers.pop_front();
        return result;
    }

    std::deque<FileDialogResult> m_answers;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SCRIPTEDFILEDIALOGS_H
