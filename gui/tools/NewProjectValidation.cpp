/*
 * Checks the input of the new-project dialog and settles the project file's path. check() first
 * tests the entries themselves, then makes sure the directory exists, and only then forms the file
 * name with normalisedFileName() and tries it with canWrite(). A refusal carries the field to
 * focus.
 */
#include "gui/tools/NewProjectValidation.h"

#include <fstream>

#include <stdlib.h>
#include <unistd.h>

#include "base/StringUtils.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

std::string NewProjectValidation::normalisedFileName(const std::string & fileName) {
    ZBL::Path name(fileName);
    if (!name.isValid())
        name = ZBL::Path("CurrentProject.qpj");
    // "House" and "House.txt" both become "House.qpj"; a name that already ends in "qpj" is left
    // alone.
    if (name.extension() != "qpj") {
        name = name.withoutExtension();
        name.addExtension("qpj");
    }
    return name.str();
}

bool NewProjectValidation::canWrite(const ZBL::Path & file) {
    if (file.isFile()) {
        // Append mode opens the file for writing without truncating it, so the test leaves its
        // contents intact.
        std::ofstream out(file.str(), std::ios::binary | std::ios::app);
        return out.is_open();
    }
    if (file.exists())
        return false;
    // For a new file the test is whether its folder accepts one. mkstemp() replaces the six X in
    // place, so it needs a writable buffer, and the probe is removed again at once.
    std::string probe = (file.parentPath() / ".morvena_write_test_XXXXXX").str();
    const int fd = ::mkstemp(&probe[0]);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

NewProjectValidation::Outcome NewProjectValidation::check(const Input & input, PLATFORM::MessageBoxes & boxes) {
    using namespace PLATFORM;
    Outcome out;
    out.fileName = input.fileName;
    // Works on the shared `out` by reference and returns a copy, so values already set there stay
    // in the result.
    auto refuse = [&](const char * text, Focus focus) {
        boxes.messageDlg(text, MsgDlgType::Error, mbOK);
        out.result = mrNone;
        out.focus = focus;
        return out;
    };
    std::string name = input.fileName;
    std::string dir = input.directory;
    ZBL::trim(name);
    ZBL::trim(dir);
    if (name.empty())
        return refuse("Please enter a filename!", Focus::FileName);
    if (dir.empty())
        return refuse("Please enter a directory!", Focus::Directory);
    if (input.node < EMPTY_PROJECT)
        return refuse("The selected node is a category or directory. Please select a template file!", Focus::Tree);
    const ZBL::Path directory(dir);
    if (!directory.isDirectory()) {
        // Asked only after the entries have passed, so that a refused entry does not create a
        // directory. One created here stays even if a later step refuses.
        if (boxes.messageDlg("Directory does not exist. Create?", MsgDlgType::Confirmation, mbYes | mbNo) != mrYes) {
            out.result = mrNone;
            out.focus = Focus::Directory;
            return out;
        }
        if (!directory.makePath())
            return refuse("Cannot create directory. Please select a different directory!", Focus::Directory);
    }
    out.fileName = normalisedFileName(name);
    out.projectFile = directory / out.fileName;
    if (out.projectFile.exists()) {
        if (boxes.messageDlg("Project file with that name already exists. Overwrite?", MsgDlgType::Confirmation,
                             mbYes | mbNo) != mrYes) {
            // Declining to overwrite gives mrCancel, unlike the other refusals with mrNone, and
            // sets no focus.
            out.result = mrCancel;
            return out;
        }
    }
    if (!canWrite(out.projectFile))
        return refuse("Cannot write to project file. Please enter a valid filename!", Focus::FileName);
    out.result = mrOk;
    return out;
}

} // namespace MORVENA
