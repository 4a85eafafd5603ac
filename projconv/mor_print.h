#ifndef PROJCONV_MOR_PRINT_H
#define PROJCONV_MOR_PRINT_H

// Writing the converted project: the file "Q5_<name>", the folder
// "Q5_Materials" and the report "conversion.log".

#include "projconv/mor_remodo.h"

namespace projconv {

/*! The product name and version written into the files. */
extern const char * const PRODUCT_TEXT;
/*! The author line of the usage text and of the file header. */
extern const char * const AUTHOR_TEXT;

/*! Writes the new project file, its material files and "conversion.log"
    into the project folder; nothing for a null \a pd. */
void SaveProjectFile(ProjectData * pd);

} // namespace projconv

#endif // PROJCONV_MOR_PRINT_H
