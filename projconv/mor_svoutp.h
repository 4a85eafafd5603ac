#ifndef PROJCONV_MOR_SVOUTP_H
#define PROJCONV_MOR_SVOUTP_H

// Writing the converted outputs: one output format per control and one
// output file per output assignment, or a note for what has no version-5
// form.

#include <ostream>

#include "projconv/mor_indisc.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_parts.h"

namespace projconv {

/*! The result file name of the new project for the old one \a oldName:
    its last three characters replaced by "out" (a shorter name stays). */
std::string outputFileName(const std::string & oldName);
/*! The result file name \a a is written with: its converted name once the
    outputs are written, else the one its old name gives. */
std::string resultFileName(const AssList & a);
/*! Sets the output type, the type line and the converted quantity word of
    \a c, a control of class \a classNum. */
void setConvertedNames(Control & c, int classNum);
/*! Whether the converted word of \a c has a version-5 form. */
bool convertible(const Control & c);

int SaveOutpFormat(std::ostream & out, NoteList & notes, Control * c);
int SaveFileFormat(std::ostream & out, NoteList & notes, const Control * c, const AssList * a);

} // namespace projconv

#endif // PROJCONV_MOR_SVOUTP_H
