/*
 * Defines the strings that the salt readers compare with and print. The header must be included
 * here: its extern declarations give these const pointers external linkage.
 */
#include "substances/SaltConstants.h"

namespace SALT_LIB {

const char * const VERSION = "0.9.5";
const char * const ENTITY_KEYWORD = "ENTITY";

// SaltLibrary::readDatabase() compares block ids with these exactly, including case.
const char * const TABLE_ID_SPECIES = "SPECIES";
const char * const TABLE_ID_SALT_BASE_DATA = "SALT_BASE_DATA";
const char * const TABLE_ID_PITZER_ION_DATA = "PITZER_ION_DATA";
const char * const TABLE_ID_PITZER_IONPAIR_DATA = "PITZER_IONPAIR_DATA";
const char * const TABLE_ID_PITZER_IONPAIRSAMEKIND_DATA = "PITZER_IONPAIRSAMEKIND_DATA";
const char * const TABLE_ID_PITZER_IONTRIPLE_DATA = "PITZER_IONTRIPLE_DATA";
const char * const TABLE_ID_PITZER_SALT_DATA = "PITZER_SALT_DATA";
const char * const TABLE_ID_SALT_SOLUTION_DATA = "SALT_SOLUTION_DATA";

} // namespace SALT_LIB
