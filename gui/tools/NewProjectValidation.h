#ifndef GUI_NEWPROJECTVALIDATION_H
#define GUI_NEWPROJECTVALIDATION_H

#include <string>

#include "base/Path.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

/*! The check of the new-project dialog when it closes with OK. Every check
    runs before anything is written, and the test whether the project file
    can be written changes no file: an existing project that the user agreed
    to overwrite stays as it is until the main window saves the new project
    (which keeps it as ".bak"). */
class NewProjectValidation {
public:
    /*! Node numbers of the template tree. */
    enum Node {
        EMPTY_PROJECT   = -1,   ///< "Empty project (...)"
        TEMPLATES_ROOT  = -2,   ///< the root of the templates
        EXAMPLE_FOLDER  = -3    ///< "Example projects" and its folders
    };

    /*! The control that gets the focus after a refused check. */
    enum class Focus { None, FileName, Directory, Tree };

    /*! What the dialog holds when OK is pressed. */
    struct Input {
        std::string fileName;       ///< the file name edit (UTF-8)
        std::string directory;      ///< the directory edit (UTF-8)
        int         node = EMPTY_PROJECT;   ///< number of the selected node
    };

    /*! How the check ended. */
    struct Outcome {
        int         result = 0;     ///< ModalResult: mrOk (close), mrCancel (close), mrNone (stay open)
        Focus       focus = Focus::None;
        std::string fileName;       ///< the file name the edit shows afterwards
        ZBL::Path   projectFile;    ///< directory / file name once known
    };

    /*! The file name with the extension "qpj": "wall", "wall.txt" and
        "wall.QPJ" give "wall.qpj"; an empty name gives "CurrentProject.qpj". */
    static std::string normalisedFileName(const std::string & fileName);

    /*! Whether \a file can be written, found without changing it: an
        existing file is opened for appending, a missing one is tried as a
        temporary file in its folder, which is removed again. */
    static bool canWrite(const ZBL::Path & file);

    /*! Runs the checks in this order: file name given ("Please enter a
        filename!"), directory given ("Please enter a directory!"), a
        template or the empty project selected ("The selected node is a
        category or directory. Please select a template file!"), the
        directory exists or is created on the user's Yes ("Directory does not
        exist. Create?"; "Cannot create directory. Please select a different
        directory!"), the extension, an existing file is overwritten only on
        Yes ("Project file with that name already exists. Overwrite?"; No
        closes with Cancel), the file can be written ("Cannot write to
        project file. Please enter a valid filename!"). */
    static Outcome check(const Input & input, PLATFORM::MessageBoxes & boxes);
};

} // namespace MORVENA

#endif // GUI_NEWPROJECTVALIDATION_H
