/*
 * Reads the names and comments of foil products and looks products up by exact name, which
 * freeName uses to find an unused one.
 */
#include "gui/conditions/FoilProducts.h"

namespace MORVENA {

std::string FoilProducts::name(const MM::Foils & foil) {
    return foil.name.string("en", true);
}

std::string FoilProducts::comment(const MM::Foils & foil) {
    return foil.comment.string("en", false);
}

// The pointer refers into the list and becomes invalid when the vector reallocates.
MM::Foils * FoilProducts::find(std::vector<MM::Foils> & list, const std::string & name) {
    for (MM::Foils & f : list)
        if (FoilProducts::name(f) == name)
            return &f;
    return nullptr;
}

std::string FoilProducts::freeName(std::vector<MM::Foils> & list, const std::string & name) {
    if (find(list, name) == nullptr)
        return name;
    // With "Foil" and "Foil_1" taken, the result is "Foil_2".
    for (unsigned long n = 1;; ++n) {
        const std::string candidate = name + "_" + std::to_string(n);
        if (find(list, candidate) == nullptr)
            return candidate;
    }
}

} // namespace MORVENA
