/*
 * Turns the air permeability data of a material into a value that can be asked for at a given
 * liquid water content. Reading only fills the stored data; prepareCalculation() must run before
 * Kg_Thetal(), since it picks the model, copies kg and thetaSat from the material and has the
 * table checked. Until then, and after clear(), modelType is 2 and the permeability is 0.
 */
#include "materials/AirTransport.h"

#include <cfloat>
#include <cmath>

#include "base/CheckedMath.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"

#include "materials/Material.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/SectionBinary.h"

namespace MM {

// Shared by both text readers and the writer, so they agree on the section name. The first field
// names the keyword list whose value 0, Kg(Theta_l), is also the index F_KG_THETA_L into
// functions.
const MaterialFunctionBase::SectionFormat AirTransport::FORMAT = {
    "AirTransport::Functions", AirTransport::NUM_F, false, "AIR_TRANSPORT", true, true,
    "[AirTransport::read]", "[AirTransport::write]", "Error reading air transport data!", 1
};


AirTransport::AirTransport() {
    // Gives the plain members modelType, thetaSat and kg their first values; without this call
    // they would be undefined.
    clear();
}


void AirTransport::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void AirTransport::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void AirTransport::readBinary(std::istream & in) {
    // The table comes first in the stream and the base class part after it. writeBinary() keeps
    // the same order, and changing one of them alone makes stored data unreadable.
    readTablesBinary(in, functions, NUM_F, "[AirTransport::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void AirTransport::write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const {
    writeSection(out, indent, direction, writeEmpty, functions, FORMAT);
}


void AirTransport::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void AirTransport::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    modelType = 2;
    thetaSat = 0;
    kg = 0;
}


namespace {

const char * const PREPARE_LOC = "[AirTransport::prepareCalculation]";
const char * const LIMITS_LOC = "[AirTransport::checkLimits]";

/*! Tolerance of the checks and width of the smooth step at saturation (m3/m3). */
const double EPS = 0.001;

} // namespace


void AirTransport::prepareCalculation(Material & mat, int direction) {
    modelType = 2;
    ZBL::message("Initializing air transport functions.\n", ZBL::MSG_PROGRESS, PREPARE_LOC, 3);
    ZBL::MessageIndentor indentor;
    unsigned int & flags = mat.m_identification.flags;
    // modelType is already 2 here, so an air-tight material leaves with zero permeability and none
    // of its base parameters is looked at.
    if (flags & MaterialIdentification::AIR_TIGHT)
        return;

    try {
        int index;
        switch (direction) {
            case 0: index = Material::MP_KG; break;
            case 1: index = Material::MP_KG_V; break;
            case 2: index = Material::MP_KG_W; break;
            default:
                throw ZBL::Exception("Invalid value for material direction.", PREPARE_LOC);
        }
        const char * const purpose = "standard airflow model";
        if (!checkParaTransport(mat, index, purpose, PREPARE_LOC, 1e-20, DBL_MAX)) {
            // The flag stays in the material, so later calls return at the check above with model
            // 2.
            flags |= MaterialIdentification::AIR_TIGHT;
            ZBL::message("No KG in base parameter section given. Material is set to air tight.",
                         ZBL::MSG_WARNING, PREPARE_LOC, 1);
            return;
        }
        kg = mat.m_paraTransport[index].value;

        // THETA_POR goes first and THETA_EFF is the fallback; only a material flagged AIR may lack
        // both.
        if (checkParaStorage(mat, Material::MP_THETA_POR, purpose, PREPARE_LOC, 1e-20, DBL_MAX)) {
            thetaSat = mat.m_paraStorage[Material::MP_THETA_POR].value;
        }
        else {
            if (!checkParaStorage(mat, Material::MP_THETA_EFF, purpose, PREPARE_LOC, 1e-20, DBL_MAX)) {
                if ((flags & MaterialIdentification::AIR) == 0)
                    throw ZBL::Exception("THETA_POR or THETA_EFF necessary for air flow model.", PREPARE_LOC);
                // air fills its whole volume
                mat.m_paraStorage[Material::MP_THETA_POR].set("THETA_POR", 1.0, "m3/m3");
                mat.m_paraStorage[Material::MP_THETA_EFF].set("THETA_EFF", 1.0, "m3/m3");
            }
            thetaSat = mat.m_paraStorage[Material::MP_THETA_EFF].value;
        }

        modelType = functions[F_KG_THETA_L].empty() ? 1 : 0;
        checkLimits(mat);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error initializing air transport functionality for calculation.", PREPARE_LOC);
    }
}


void AirTransport::checkLimits(const Material & mat) {
    // The standard model has no table to check. Model 0 is chosen only for a table that is not
    // empty, which the front() and back() calls below rely on.
    if (modelType != 0)
        return;
    const ZBL::LinearSpline & t = functions[F_KG_THETA_L];
    const std::string name = mat.m_identification.name.string("en", true);
    if (t.x().front() > EPS)
        throw ZBL::Exception(ZBL::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe minimum "
                                               "Theta_l value (%2 m3/m3) should be zero!").arg(name).arg(t.x().front()),
                             LIMITS_LOC);
    // The table may end up to EPS short of saturation: with thetaSat 0.4 an end at 0.3995 passes
    // and one at 0.398 is refused.
    if (t.x().back() < thetaSat - EPS)
        throw ZBL::Exception(ZBL::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe maximum "
                                               "Thetal value (%2 m3/m3) should be equal to 'THETA_POR' (%3 m3/m3)!")
                             .arg(name).arg(t.x().back()).arg(thetaSat), LIMITS_LOC);
    if (std::fabs(t.y().front() - kg) > EPS)
        throw ZBL::Exception(ZBL::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe Kg-value "
                                               "(%2 s) at zero must match KG_DRY (%3 s)!")
                             .arg(name).arg(t.y().front()).arg(kg), LIMITS_LOC);
    // a table that reaches 0 (at saturation, as the standard model does) is
    // accepted; only negative permeabilities are refused
    for (double y : t.y())
        if (y < 0)
            throw ZBL::Exception(ZBL::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe Kg "
                                                   "spline must be higher than 0!").arg(name), LIMITS_LOC);
}


double AirTransport::Kg_Thetal(double Thetal) const {
    switch (modelType) {
        case 0: {
            const ZBL::LinearSpline & t = functions[F_KG_THETA_L];
            return t.empty() ? 0 : t.value(Thetal);
        }
        case 1:
            // Falls linearly from kg at 0 to the edge of the smooth step: with kg 2e-5 s and
            // thetaSat 0.4, a content of 0.1 gives 2e-5 * 0.3 / 0.4 = 1.5e-5 s.
            if (Thetal <= thetaSat - EPS)
                return kg * (thetaSat - Thetal) / thetaSat;
            if (Thetal >= thetaSat)
                return 0;
            // Covers the last 0.001 m3/m3 before saturation. The factor kg * EPS / thetaSat is the
            // linear value at the lower edge, 5e-8 s for kg 2e-5 s and thetaSat 0.4.
            return kg * EPS / thetaSat * ZBL::scale2(thetaSat - Thetal, EPS);
        default:
            return 0;
    }
}

} // namespace MM
