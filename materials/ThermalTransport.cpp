/*
 * Gives the thermal conductivity of a material from its tables, its dry conductivity and its ice
 * content. Reading fills the tables; prepareCalculation() then scales normalised ones, copies
 * LAMBDA of the direction, picks the model by which tables hold points, and checks the result. The
 * order matters, because the checks and lambda() both work with the scaled tables and the chosen
 * modelType. A new LAMBDA in the material reaches lambda() only through another preparation.
 */
#include "materials/ThermalTransport.h"

#include <cfloat>
#include <cmath>

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"

#include "materials/Material.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/SectionBinary.h"

namespace MM {

namespace {

const char * const PREPARE_LOC = "[ThermalTransport::prepareCalculation]";
const char * const DENORMALIZE_LOC = "[ThermalTransport::denormalize]";
const char * const LIMITS_LOC = "[ThermalTransport::checkLimits]";

/*! Tolerance of the normalisation tests and the checks. */
const double EPS = 0.001;

/*! Temperature (C) at which a lambda(T) table is normalised to 1. */
const double T_NORM_C = 23;

/*! Conductivity added per m3/m3 of liquid water by the standard model (W/mK). */
const double LAMBDA_PER_WATER = 0.56;

/*! Value of a table that may have been emptied since the preparation. */
inline double tableValue(const ZBL::LinearSpline & t, double x, std::size_t * hint) {
    // An emptied table counts as 0, so in model 2 the whole product vanishes and only the ice term
    // is left.
    return t.empty() ? 0 : t.value(x, hint);
}

} // namespace


const MaterialFunctionBase::SectionFormat ThermalTransport::FORMAT = {
    "ThermalTransport::Functions", ThermalTransport::NUM_F, false, "HEAT_TRANSPORT", true, true,
    "[ThermalTransport::read]", "[ThermalTransport::write]", "Error reading thermal transport data!", -1
};


ThermalTransport::ThermalTransport() {
    clear();
}


void ThermalTransport::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void ThermalTransport::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


// The tables come first and the base class part second, the same order as in writeBinary();
// changing one alone would make the stream unreadable.
void ThermalTransport::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[ThermalTransport::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void ThermalTransport::write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const {
    writeSection(out, indent, direction, writeEmpty, functions, FORMAT);
}


void ThermalTransport::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void ThermalTransport::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    // Until a preparation succeeds in choosing a model, lambda() returns 0.
    modelType = 4;
    lambdaDry = 0;
    // Without this, a table read later with the same points as an earlier scaled one would be
    // taken as scaled already.
    m_scaled.clear();
}


void ThermalTransport::prepareCalculation(const Material & mat, int direction) {
    ZBL::message("Initializing thermal transport functions.\n", ZBL::MSG_PROGRESS, PREPARE_LOC, 3);
    ZBL::MessageIndentor indentor;
    // Set back first, so that leaving before the model is chosen, by return or by exception, does
    // not keep the model of an earlier preparation.
    modelType = 4;
    try {
        // Has to come before the checks, which compare the tables in W/mK with LAMBDA in models 0
        // and 1. The scaling uses LAMBDA of direction u, whichever direction is asked for.
        denormalize(mat);
        int index;
        switch (direction) {
            case 0: index = Material::MP_LAMBDA; break;
            case 1: index = Material::MP_LAMBDA_V; break;
            case 2: index = Material::MP_LAMBDA_W; break;
            default:
                throw ZBL::Exception("Invalid value for material direction.", PREPARE_LOC);
        }
        // When the parameter fails this check, the function returns without throwing and the model
        // stays at 4.
        if (!checkParaTransport(mat, index, "thermal transport model", PREPARE_LOC, 1e-20, DBL_MAX))
            return;
        lambdaDry = mat.m_paraTransport[index].value;
        // The model follows from the tables alone: both filled give 2, only lambda(Theta_l) gives
        // 0, only lambda(T) gives 1, none gives 3. Whether a table was scaled plays no part.
        const bool withTheta = !functions[F_LAMBDA_THETA_L].empty();
        const bool withT = !functions[F_LAMBDA_T].empty();
        if (withTheta && withT)
            modelType = 2;
        else if (withTheta)
            modelType = 0;
        else if (withT)
            modelType = 1;
        else
            modelType = 3;
        checkLimits(mat);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error initializing thermal transport functionality for calculation.", PREPARE_LOC);
    }
}


// Scales at most one table. When both are present neither is touched, because model 2 uses them as
// plain factors and multiplies by lambdaDry itself; scaling them here would apply LAMBDA more than
// once.
void ThermalTransport::denormalize(const Material & mat) {
    ZBL::LinearSpline & overTheta = functions[F_LAMBDA_THETA_L];
    ZBL::LinearSpline & overT = functions[F_LAMBDA_T];
    const double lambdaU = mat.m_paraTransport[Material::MP_LAMBDA].value;

    if (!overTheta.empty()) {
        // Normalised means that the water content runs from 0 to 1 and the first conductivity is
        // 1, each within EPS. With THETA_POR 0.4 and LAMBDA 0.5, the points (0, 1) and (1, 3)
        // become (0, 0.5) and (0.4, 1.5).
        if (overT.empty() && !m_scaled.isScaled(F_LAMBDA_THETA_L, overTheta)
            && std::fabs(overTheta.x().front()) <= EPS && std::fabs(overTheta.x().back() - 1) <= EPS
            && std::fabs(overTheta.y().front() - 1) <= EPS)
        {
            // scaling by a missing or zero parameter would destroy the table
            const char * const purpose = "denormalization of lambda(Theta_l) spline";
            if (!checkParaStorage(mat, Material::MP_THETA_POR, purpose, DENORMALIZE_LOC, 1e-20, DBL_MAX)
                || !checkParaTransport(mat, Material::MP_LAMBDA, purpose, DENORMALIZE_LOC, 1e-20, DBL_MAX))
                return;
            ZBL::message("Denormalizing lambda(Theta_l) spline.\n", ZBL::MSG_PROGRESS, DENORMALIZE_LOC, 2);
            try {
                transformTable(overTheta, mat.m_paraStorage[Material::MP_THETA_POR].value, lambdaU, 0);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error creating denormalized lambda(Theta_l) spline.", DENORMALIZE_LOC);
            }
            // Recorded only after the scaling has succeeded; a table whose scaling threw is tested
            // again by the next preparation.
            m_scaled.remember(F_LAMBDA_THETA_L, overTheta);
        }
        // Leaves lambda(T) alone whenever lambda(Theta_l) has points, scaled or not.
        return;
    }

    // A lambda(T) table counts as normalised when its value at 23 C is 1 within EPS.
    if (!overT.empty() && !m_scaled.isScaled(F_LAMBDA_T, overT) && std::fabs(overT.value(T_NORM_C) - 1) <= EPS) {
        if (!checkParaTransport(mat, Material::MP_LAMBDA, "denormalization of lambda(T) spline", DENORMALIZE_LOC,
                                1e-20, DBL_MAX))
            return;
        ZBL::message("Denormalizing lambda(T) spline.\n", ZBL::MSG_PROGRESS, DENORMALIZE_LOC, 2);
        try {
            // The factor 1 keeps the temperatures, and only the conductivities change: with LAMBDA
            // 0.5 a value of 1.02 becomes 0.51 W/mK.
            transformTable(overT, 1, lambdaU, 0);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error creating denormalized lambda(T) spline.", DENORMALIZE_LOC);
        }
        m_scaled.remember(F_LAMBDA_T, overT);
    }
}


void ThermalTransport::checkLimits(const Material & mat) {
    const std::string name = mat.m_identification.name.string("en", true);
    auto warn = [](const ZBL::FormatString & text) {
        ZBL::message(text, ZBL::MSG_WARNING, LIMITS_LOC, 2);
    };
    const ZBL::LinearSpline & f0 = functions[F_LAMBDA_THETA_L];
    const ZBL::LinearSpline & f1 = functions[F_LAMBDA_T];
    switch (modelType) {
        case 0: {
            const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
            if (std::fabs(f0.x().front()) > EPS)
                warn(ZBL::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe minimum Theta_l "
                                       "value (%2 m3/m3) should be zero!").arg(name).arg(f0.x().front()));
            if (std::fabs(f0.x().back() - thetaEff) > EPS)
                warn(ZBL::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe maximum Thetal "
                                       "value (%2 m3/m3) should be equal to 'THETA_EFF' (%3 m3/m3)!")
                     .arg(name).arg(f0.x().back()).arg(thetaEff));
            if (std::fabs(f0.y().front() - lambdaDry) > EPS)
                warn(ZBL::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe lambda-value "
                                       "(%2 W/mK) at zero must match LAMBDA (%3 W/mK)!")
                     .arg(name).arg(f0.y().front()).arg(lambdaDry));
            break;
        }
        case 1: {
            const double at23 = f1.value(T_NORM_C);
            if (std::fabs(at23 - lambdaDry) > EPS)
                warn(ZBL::FormatString("Material '%1' has an invalid lambda(T) spline:\nThe lambda-value (%2 W/mK) "
                                       "at 23 C must match LAMBDA (%3 W/mK)!").arg(name).arg(at23).arg(lambdaDry));
            break;
        }
        // In this model both tables are factors on lambdaDry, so they are compared with 1 and not
        // with LAMBDA.
        case 2: {
            const double at23 = f1.value(T_NORM_C);
            // The negated range also catches not-a-number, for which both comparisons are false.
            if (!(at23 > 1 - EPS && at23 < 1 + EPS))
                warn(ZBL::FormatString("Material '%1' has an invalid lambda(T) spline:\nThe lambda(T) scaling value "
                                       "(%2) at 23 C must be 1!").arg(name).arg(at23));
            const double at0 = f0.value(0);
            if (!(at0 > 1 - EPS && at0 < 1 + EPS))
                warn(ZBL::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe lambda(Theta_l) "
                                       "scaling value (%2) at 0 m3/m3 must be 1!").arg(name).arg(at0));
            break;
        }
        // Model 3 uses no table, so there is nothing to compare.
        default:
            break;
    }
}


double ThermalTransport::lambda(double Thetal, double T, double Thetaice, std::size_t * hints) const {
    std::size_t * hintThetal = hints;
    // The second hint belongs to lambda(T). The null test avoids forming an address from a null
    // pointer when the caller keeps no hints.
    std::size_t * hintT = hints != nullptr ? hints + 1 : nullptr;
    switch (modelType) {
        case 0:
            return tableValue(functions[F_LAMBDA_THETA_L], Thetal, hintThetal) + ZBL::CONDUCTIVITY_ICE * Thetaice;
        case 1:
            // The table runs over degrees Celsius while T is in K. This model depends on
            // temperature alone; water and ice contents do not enter.
            return tableValue(functions[F_LAMBDA_T], T - 273.15, hintT);
        case 2:
            // Factors of 1.5 for the water and 1.02 for the temperature with lambdaDry 0.5 give
            // 0.765 W/mK, to which the ice share is added unscaled.
            return tableValue(functions[F_LAMBDA_THETA_L], Thetal, hintThetal)
                   * tableValue(functions[F_LAMBDA_T], T - 273.15, hintT)
                   * lambdaDry + ZBL::CONDUCTIVITY_ICE * Thetaice;
        case 3:
            // A water content of 0.1 with lambdaDry 0.5 gives 0.056 + 0.5 = 0.556 W/mK without
            // ice.
            return LAMBDA_PER_WATER * Thetal + lambdaDry + ZBL::CONDUCTIVITY_ICE * Thetaice;
        default:
            return 0;
    }
}

} // namespace MM
