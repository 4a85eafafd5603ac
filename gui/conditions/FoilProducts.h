#ifndef GUI_FOILPRODUCTS_H
#define GUI_FOILPRODUCTS_H

#include <string>
#include <vector>

#include "materials/Foils.h"

namespace MORVENA {

/*! Helpers over the foil product lists of the settings. */
class FoilProducts {
public:
    /*! The English name (falling back to the language-independent one). */
    static std::string name(const MM::Foils & foil);
    /*! The English comment (no fallback). */
    static std::string comment(const MM::Foils & foil);
    /*! The first product named \a name; null when there is none. */
    static MM::Foils * find(std::vector<MM::Foils> & list, const std::string & name);
    /*! \a name when no product carries it, else the first free of
        name + "_1", name + "_2", ... */
    static std::string freeName(std::vector<MM::Foils> & list, const std::string & name);
};

} // namespace MORVENA

#endif // GUI_FOILPRODUCTS_H
