#ifndef PROJCONV_MOR_SVMAT_H
#define PROJCONV_MOR_SVMAT_H

// Writing a converted material: the material file in the keyword format
// before version 6 (identification, base parameters and the storage and
// transport functions sampled from the old models), its colour, its
// category and a safe file name.

#include <ostream>
#include <set>
#include <string>

#include "projconv/mor_inmat.h"

namespace projconv {

/*! Number of entries of the colour table. */
const int NUM_MATERIAL_COLORS = 99;

/*! The colour (0x00BBGGRR) of the material at list position \a number; the
    table repeats its entries 1 to 98 from position 99 on. */
long materialColor(int number);

/*! The category keyword of the material files that names the same class as
    the old category \a old, or empty when there is none. */
std::string categoryKeyword(const std::string & old);

/*! A file name for the material \a name: characters other than letters,
    digits, '-', '_', '.', '+' and blanks become '_', no leading dot or
    blank; numbered "_2", "_3", ... until it is not in \a taken (compared
    without case). Adds the result to \a taken. */
std::string materialFileName(const std::string & name, std::set<std::string> & taken);

/*! Writes the material file of \a m; returns 0 without a material. Notes of
    what was not converted go to \a notes. */
int SaveMaterial(std::ostream & out, const MATERIAL * m, std::vector<std::string> & notes);

} // namespace projconv

#endif // PROJCONV_MOR_SVMAT_H
