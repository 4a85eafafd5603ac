#ifndef PROJCONV_MOR_PHYSCONST_H
#define PROJCONV_MOR_PHYSCONST_H

// The physical constants of the converter and their optional file
// "PhysConst.ini".

#include <string>

#include "projconv/mor_remodo.h"

namespace projconv {

extern const char * const PHYSCONST_FILE;

/*! Sets the physical constants for a conversion; \a directory is the folder
    of "PhysConst.ini". Returns 1. */
int InitPhysConst(ProjectData & pd, const std::string & directory);

} // namespace projconv

#endif // PROJCONV_MOR_PHYSCONST_H
