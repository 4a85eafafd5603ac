#ifndef GUI_INITIALCONDITIONTYPES_H
#define GUI_INITIALCONDITIONTYPES_H

#include <string>
#include <vector>

#include "model/MorInitialCond.h"

namespace MORVENA {

/*! The quantities the initial condition dialog offers, with their display
    texts and the default units of their values. Widget-free. */
class InitialConditionTypes {
public:
    /*! Temperature, total moisture mass density, volumetric liquid moisture
        content, relative humidity, capillary pressure, VOC mass density;
        with salt also solution mass density, volumetric solution content
        and salt mass density. The gas pressure is never offered. */
    static std::vector<MorInitialCond::condition_t> offered(bool saltAllowed);
    /*! The keyword description, else "[" + keyword + "]". */
    static std::string text(int type);
    /*! The default unit of a type's value; a value above the last type
        counts as temperature. */
    static const char * defaultUnit(int type);
    /*! True for the types whose value may be negative (temperature and
        capillary pressure). */
    static bool mayBeNegative(int type);
    /*! The words of a species ID text (separated by white space). */
    static std::vector<std::string> speciesIds(const std::string & text);
};

} // namespace MORVENA

#endif // GUI_INITIALCONDITIONTYPES_H
