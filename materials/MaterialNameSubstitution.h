#ifndef MATERIALS_MATERIALNAMESUBSTITUTION_H
#define MATERIALS_MATERIALNAMESUBSTITUTION_H

#include <string>

namespace MM {

/*! The current file name of the material that the path of a material file
    of an older database refers to ("Steel.mat" -> "Steel_238.m6"), from the
    primary table; the empty text when no old name of the table occurs in
    the path (compared without regard to the case of ASCII letters). */
std::string primaryNameSubstitution(const std::string & path);

/*! The same for the secondary table, which covers further old names and an
    older naming scheme. */
std::string secondaryNameSubstitution(const std::string & path);

} // namespace MM

#endif // MATERIALS_MATERIALNAMESUBSTITUTION_H
