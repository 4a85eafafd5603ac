#ifndef SUBSTANCES_SALTCONSTANTS_H
#define SUBSTANCES_SALTCONSTANTS_H

/*! Constants of the salt library: version, keywords of the salt database file,
    table ids and physical constants. */
namespace SALT_LIB {

/*! Version of the salt library, listed in the about dialog. */
extern const char * const VERSION;

/*! Keyword that begins every entry of an entry table of the salt database. */
extern const char * const ENTITY_KEYWORD;

/*! Molar mass of water in kg/mol. */
const double MOLAR_MASS_H2O = 0.01801528;

/*! Marker of a number that a database record does not give. Record constructors
    set every number to it; tests for a given value compare with it exactly. */
const double UNDEFINED_VALUE = -1e-100;

/*! Table ids of the salt database file. */
extern const char * const TABLE_ID_SPECIES;
extern const char * const TABLE_ID_SALT_BASE_DATA;
extern const char * const TABLE_ID_PITZER_ION_DATA;
extern const char * const TABLE_ID_PITZER_IONPAIR_DATA;
extern const char * const TABLE_ID_PITZER_IONPAIRSAMEKIND_DATA;
extern const char * const TABLE_ID_PITZER_IONTRIPLE_DATA;
extern const char * const TABLE_ID_PITZER_SALT_DATA;
extern const char * const TABLE_ID_SALT_SOLUTION_DATA;

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTCONSTANTS_H
