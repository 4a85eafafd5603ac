#ifndef SUBSTANCES_SALTDISSOCIATIONREF_H
#define SUBSTANCES_SALTDISSOCIATIONREF_H

#include <cstdint>

namespace SALT_LIB {

class Species;

/*! One resolved term of a dissociation string: the species, its position in
    the library's species table and its stoichiometric number. The pointer is
    valid while the species table is unchanged. */
struct dissociation_ref_t {
    const Species * species = nullptr;
    std::uint32_t   index = 0xFFFFFFFFu;
    std::int32_t    count = -1;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTDISSOCIATIONREF_H
