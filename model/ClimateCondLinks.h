#ifndef MODEL_CLIMATECONDLINKS_H
#define MODEL_CLIMATECONDLINKS_H

#include <string>
#include <vector>

#include "model/MorClimateCond.h"

/*! Linking of conditions to the climate conditions they name: the lookup by
    name and the texts of its two failures, shared by boundary conditions,
    field conditions and the convection model. */
namespace MORVENA {

/*! The first climate condition of \a conds named \a name, or null. */
const MorClimateCond * findClimateCond(const std::vector<MorClimateCond> & conds, const std::string & name);

/*! "Could not find climate condition with type '<typeKeyword>' and name
    '<name>'!" */
std::string missingClimateCondText(const std::string & typeKeyword, const std::string & name);

/*! "Invalid climate condition assignment with name '<name>', should be of
    type '<typeKeyword>'" */
std::string wrongClimateCondTypeText(const std::string & name, const std::string & typeKeyword);

} // namespace MORVENA

#endif // MODEL_CLIMATECONDLINKS_H
