#include "solver/CalculationPreparation.h"

#include <cmath>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"

#include "materials/MaterialIdentification.h"

#include "model/PathPlaceholders.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

namespace {

const char * const FUNC_ID = "[prepare_calculation]";

// the project's balance-equation bits consulted here
const unsigned long BALANCE_ENERGY = 1;
const unsigned long BALANCE_MOISTURE = 2;
const unsigned long BALANCE_AIR = 8;

} // namespace


void prepare_climate_conditions(std::vector<MorClimateCond> & climateConds, const PathPlaceholders & placeholders) {
    ZBL::message("Initializing climate conditions\n", ZBL::MSG_PROGRESS, FUNC_ID, 1);
    ZBL::MessageIndentor indent;
    for (MorClimateCond & cc : climateConds) {
        cc.prepareCalculation(placeholders);
        if (cc.data.size() > 0)
            ZBL::message(ZBL::FormatString("Read climate data for '%1' [%2]\n")
                             .arg(cc.name).arg(static_cast<unsigned long>(cc.data.size())),
                         ZBL::MSG_PROGRESS, FUNC_ID, 2);
    }
}


void check_material_capabilities(unsigned long balanceEquations, const std::vector<MaterialDescription> & materials,
                                 const PathPlaceholders * placeholders)
{
    ZBL::message("Checking calculation capabilities of materials\n", ZBL::MSG_PROGRESS, FUNC_ID, 1);
    ZBL::MessageIndentor indent;
    for (const MaterialDescription & m : materials) {
        // The file as it was looked for: its placeholders resolved. A
        // referenced file that is missing left the material empty when the
        // project was read; that is the cause to report, not the missing
        // functions.
        ZBL::Path file = m.filePath();
        bool resolved = true;
        if (placeholders != nullptr && file.isValid()) {
            try {
                file = file.withReplacedPlaceholders(placeholders->placeholders());
            }
            catch (std::exception &) {
                resolved = false;
            }
        }
        const ZBL::Path absolute = file.absolutePath();
        std::string fileText = absolute.str();
        if (fileText.empty())
            fileText = "internal Material";
        if (m.external() == MaterialDescription::REFERENCE && file.isValid() && (!resolved || !absolute.isFile()))
            throw ZBL::Exception(ZBL::FormatString("Material file '%1' not found (material '%2')")
                                     .arg(fileText).arg(m.name()), FUNC_ID);
        ZBL::message("Checking material '" + m.name() + "'\n" + "from file: " + fileText, ZBL::MSG_PROGRESS,
                     FUNC_ID, 2);

        const int caps = m.balanceEquationFlags();
        const unsigned int flags = m.m_identification.flags;
        auto fail = [&](const char * what) {
            throw ZBL::Exception(ZBL::FormatString("Material '%1' misses parametrization for %2.\n%3")
                                     .arg(m.name()).arg(what).arg(fileText),
                                 FUNC_ID);
        };
        if ((caps & MM::Material::BE_ENERGY) == 0)
            fail("energy balance equation");
        // The heat storage of the dry material is RHO * CE. Its parametrization
        // is not part of the capabilities (they follow from the thermal
        // conductivity alone), but an energy balance with a missing or zero
        // value would store no heat in the material and run on with wrong
        // temperatures: such a material is refused by the parameter's name.
        if ((balanceEquations & BALANCE_ENERGY) != 0) {
            for (int para : {MM::Material::MP_RHO, MM::Material::MP_CE}) {
                const ZBL::Parameter & p = m.m_paraStorage[para];
                const char * const name = para == MM::Material::MP_RHO ? "RHO" : "CE";
                if (p.name.empty())
                    throw ZBL::Exception(ZBL::FormatString("Material '%1' misses the storage parameter %2, which "
                                                           "the energy balance equation needs.\n%3")
                                             .arg(m.name()).arg(name).arg(fileText),
                                         FUNC_ID);
                if (!(p.value > 0) || !std::isfinite(p.value))
                    throw ZBL::Exception(ZBL::FormatString("Material '%1': the storage parameter %2 must be greater "
                                                           "than 0 for the energy balance equation.\n%3")
                                             .arg(m.name()).arg(name).arg(fileText),
                                         FUNC_ID);
            }
        }
        if ((balanceEquations & BALANCE_MOISTURE) != 0) {
            const unsigned int tight = MM::MaterialIdentification::VAPOR_TIGHT | MM::MaterialIdentification::WATER_TIGHT;
            const bool passes = (flags & MM::MaterialIdentification::AIR) != 0 || (flags & tight) == tight
                                || (caps & (MM::Material::BE_VAPOR | MM::Material::BE_LIQUID)) != 0;
            if (!passes)
                fail("moisture balance equation");
        }
        if ((balanceEquations & BALANCE_AIR) != 0) {
            const bool passes = (flags & MM::MaterialIdentification::AIR_TIGHT) != 0
                                || (caps & MM::Material::BE_AIR) != 0;
            if (!passes)
                fail("air flow calculation");
        }
    }
}

} // namespace MORVENA_SOLVER_LIB
