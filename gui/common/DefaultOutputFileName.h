#ifndef GUI_DEFAULTOUTPUTFILENAME_H
#define GUI_DEFAULTOUTPUTFILENAME_H

#include <string>
#include <vector>

namespace MORVENA {

class MorOutputFile;
class MorOutputFormat;

/*! A file name for a new output file of \a format, unique among the output
    files of the open project: a base name by the quantity and the space
    type (see defaultOutputBaseName()), made unique with makeUniqueName()
    among the files' names without their extensions, and ".out". */
std::string defaultOutputFileName(const MorOutputFormat & format);

/*! The same among the output files \a files. */
std::string defaultOutputFileName(const MorOutputFormat & format, const std::vector<MorOutputFile> & files);

/*! The base name of a new output file: for a field format the name of its
    quantity ("field_output" for an unknown one) followed by "_field",
    "_average" or "_integral" by its space type; for a flux format the name
    of its flux ("flux_output" for an unknown one) followed by "_average" or
    "_integral" for those space types; "new_output" for any other type. */
std::string defaultOutputBaseName(const MorOutputFormat & format);

/*! \a wanted when \a taken is empty; otherwise the first of the base of
    \a wanted (cut before its last '[' and the blanks in front of it; the
    whole of \a wanted when nothing stands before that '['), then
    "base [2]", "base [3]", ... that is not in \a taken. */
std::string makeUniqueName(const std::string & wanted, const std::vector<std::string> & taken);

} // namespace MORVENA

#endif // GUI_DEFAULTOUTPUTFILENAME_H
