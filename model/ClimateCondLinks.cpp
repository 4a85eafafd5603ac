#include "model/ClimateCondLinks.h"

#include "base/FormatString.h"

namespace MORVENA {

const MorClimateCond * findClimateCond(const std::vector<MorClimateCond> & conds, const std::string & name) {
    for (const MorClimateCond & c : conds)
        if (c.name == name)
            return &c;
    return nullptr;
}


std::string missingClimateCondText(const std::string & typeKeyword, const std::string & name) {
    return ZBL::FormatString("Could not find climate condition with type '%1' and name '%2'!")
           .arg(typeKeyword).arg(name).str();
}


std::string wrongClimateCondTypeText(const std::string & name, const std::string & typeKeyword) {
    return ZBL::FormatString("Invalid climate condition assignment with name '%1', should be of type '%2'")
           .arg(name).arg(typeKeyword).str();
}

} // namespace MORVENA
