#ifndef TESTS_MATERIALS_FUNCTIONFIXTURES_H
#define TESTS_MATERIALS_FUNCTIONFIXTURES_H

#include <string>
#include <vector>

#include "base/LinearSpline.h"

#include "materials/KeywordList.h"
#include "materials/Material.h"

/*! A table with these points (prepared). */
inline ZBL::LinearSpline table(const std::vector<double> & x, const std::vector<double> & y) {
    ZBL::LinearSpline s;
    s.setValues(x, y);
    return s;
}

/*! Sets storage base parameter \a index to \a value in its default unit. */
inline void setStorage(MM::Material & m, int index, double value) {
    const char * list = "Material::ParaStorage";
    m.m_paraStorage[index].set(MM::KeywordList::Keyword(list, index), value,
                               std::string(MM::KeywordList::Unit(list, index)));
}

/*! Sets transport base parameter \a index to \a value in its default unit. */
inline void setTransport(MM::Material & m, int index, double value) {
    const char * list = "Material::ParaTransport";
    m.m_paraTransport[index].set(MM::KeywordList::Keyword(list, index), value,
                                 std::string(MM::KeywordList::Unit(list, index)));
}

/*! rho_w * R_v * T at 20 C (Pa): the Kelvin relation p = C20 * ln(RH). */
const double C20 = 1000.0 * 461.89 * 293.15;

#endif // TESTS_MATERIALS_FUNCTIONFIXTURES_H
