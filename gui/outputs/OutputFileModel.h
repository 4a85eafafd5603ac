#ifndef GUI_OUTPUTFILEMODEL_H
#define GUI_OUTPUTFILEMODEL_H

#include <string>
#include <vector>

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class MorOutputFile;
class MorOutputFormat;
class MorProject;

/*! The output file dialog without widgets: the file name rule, the checks
    on OK and the salt species of a format; and the renaming of the
    references of output files when a format or grid is renamed. */
class OutputFileModel {
public:
    /*! The name on leaving the name field: ".out" in place of any other
        extension (case matters), appended to a name without one. */
    static std::string nameOnExit(const std::string & text);
    /*! The name on OK: nameOnExit(), "temp.out" for an empty text. */
    static std::string nameOnOk(const std::string & text);

    /*! Whether a format takes a salt species: a field of SALT, SALTMOLAL or
        SALTMOLNUM. */
    static bool takesSpecies(const MorOutputFormat & format);

    /*! What the dialog's fields give on OK. */
    struct Entry {
        std::string name;               ///< the name field's text
        std::string currentName;        ///< the definition's name before the edit
        int         formatEntry = 0;    ///< format combo entry (0: the placeholder)
        int         gridEntry = 0;      ///< grid combo entry (0: the placeholder)
        std::string speciesText;        ///< the species field's text
    };

    /*! Checks \a entry against the project: "" and the new definition's
        name and species in \a file (format and grid names stay to the
        caller) when it passes; otherwise the message. With \a saltOption
        the species of a salt field format is required and must be one word;
        other field formats clear it; flux formats keep it. */
    static std::string check(const Entry & entry, const MorProject & project, bool saltOption, MorOutputFile & file);

    /*! The output files that name the format (\a grid false) or grid
        \a name. */
    static std::size_t users(const MorProject & project, bool grid, const std::string & name);

    /*! After a format or grid was renamed from \a oldName to \a newName:
        when files use it, asks once whether to rename their references;
        No gives false and changes nothing, Yes renames them and marks the
        project modified. True when nothing was to be renamed. */
    static bool renameReferences(MorProject & project, bool grid, const std::string & oldName,
                                 const std::string & newName, PLATFORM::MessageBoxes & boxes);
};

} // namespace MORVENA

#endif // GUI_OUTPUTFILEMODEL_H
