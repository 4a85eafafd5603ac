#ifndef GUI_CLIMATEFOLDERCONVERTER_H
#define GUI_CLIMATEFOLDERCONVERTER_H

#include <functional>
#include <string>

#include "base/Path.h"

namespace MORVENA {

/*! Converts the ".cli" climate files of the previous program version in a
    folder (and its subfolders) into ".ccd" files beside them, logging every
    file and folder. */
class ClimateFolderConverter {
public:
    struct Options {
        bool recursive = true;      ///< subfolders too
        bool defaultNames = true;   ///< known old names get their descriptive new names
        bool remove = false;        ///< delete each source after its target was written
        bool compress = true;       ///< drop redundant points
    };
    typedef std::function<void(const std::string & line)> Log;

    /*! The target name of the source file \a source. */
    static std::string targetName(const std::string & source, bool defaultNames);

    /*! The condition type of an old quantity name ("Temper"), -1 when unknown. */
    static int conditionOfOldName(const std::string & climaCond);

    /*! Converts the folder \a root as \a options say; \a log gets every line. */
    static void convert(const ZBL::Path & root, const Options & options, const Log & log);
};

} // namespace MORVENA

#endif // GUI_CLIMATEFOLDERCONVERTER_H
