/*
 * Turns the moisture transport tables of a material into functions the solver can evaluate.
 * prepareCalculation() drives the work in a fixed order: normalised tables are scaled to absolute
 * values, the liquid model is chosen, its table is checked for falling intervals and integrated
 * into the Kirchhoff potential psi, and the vapour model is chosen last. The evaluations then
 * branch on liquidModel and vaporModel. The potential is built from the material's moisture
 * storage, so that has to be prepared first.
 */
#include "materials/MoistureTransport.h"

#include <cfloat>
#include <cmath>
#include <vector>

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

const char * const PREPARE_LOC = "[MoistureTransport::prepareCalculation]";
const char * const DENORMALIZE_LOC = "[MoistureTransport::denormalize]";
const char * const MONOTONY_LOC = "[MoistureTransport::checkLiquidFunctionMonotony]";
const char * const KIRCHHOFF_LOC = "[MoistureTransport::prepareKichhoffPotential]";

/*! Tolerance of the normalisation tests. */
const double EPS = 0.001;

/*! Vapour permeability of still air at the reference temperature of vapour
    diffusion (s). */
constexpr double KV_AIR = ZBL::DIFFUSIVITY_VAPOUR_AIR / (ZBL::GAS_CONSTANT_VAPOUR * ZBL::T_REF_23C);

/*! Smallest vapour permeability of the resistance factor models (s). */
const double KV_MIN = 1e-20;

/*! Temperature at which the Kirchhoff potential reads the storage function. */
const double T_KIRCHHOFF = ZBL::T_REF_20C;

/*! One row of the normalisation table of the transport functions. */
struct Normalisation {
    // Also the slot number in m_scaled, which holds three entries, so a row may only name tables 0
    // to 2.
    MoistureTransport::Functions table;
    Material::ParaTransport      reference;     ///< parameter that gives the level
    const char *                 referenceName;
    const char *                 referenceUnit; ///< unit text in the messages
    Material::ParaStorage        scale;         ///< parameter that scales x
    const char *                 scaleName;
    const char *                 function;      ///< name of the function in the messages
    const char *                 progress;
};

// The liquid functions are scaled over THETA_EFF, but the vapour function over the whole pore
// volume THETA_POR, because vapour moves through the pore space that the liquid leaves free.
const Normalisation NORMALISATIONS[3] = {
    {MoistureTransport::F_LGKL_THETA_L, Material::MP_KLEFF, "KLEFF", " s", Material::MP_THETA_EFF, "THETA_EFF",
     "Kl_Thetal", "Denormalizing Kl(Theta_l) spline.\n"},
    {MoistureTransport::F_LGDL_THETA_L, Material::MP_DLEFF, "DLEFF", " m2/s", Material::MP_THETA_EFF, "THETA_EFF",
     "Dl_Thetal", "Denormalizing Dl(Theta_l) spline.\n"},
    {MoistureTransport::F_LGKV_THETA_L, Material::MP_MEW, "MEW", " -", Material::MP_THETA_POR, "THETA_POR",
     "Kv_Thetal", "Denormalizing Kv(Theta_l) spline.\n"},
};

} // namespace


const MaterialFunctionBase::SectionFormat MoistureTransport::FORMAT = {
    "MoistureTransport::Functions", MoistureTransport::NUM_F, true, "MOISTURE_TRANSPORT", true, true,
    "[MoistureTransport::read]", "[MoistureTransport::write]", "Error reading moisture transport material data!", -1
};


MoistureTransport::MoistureTransport() {
    // The model enums and doubles have no initialisers, so clear() gives them their first values.
    // Called from a constructor, it resolves to this class's version even when a derived object is
    // being built.
    clear();
}


void MoistureTransport::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void MoistureTransport::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void MoistureTransport::readBinary(std::istream & in) {
    // The tables come before the base class part, in the same order as writeBinary() puts them
    // out; the two must be changed together. Models and psi are not part of the stream, so a
    // material that has been read needs a preparation.
    readTablesBinary(in, functions, NUM_F, "[MoistureTransport::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void MoistureTransport::write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const {
    writeSection(out, indent, direction, writeEmpty, functions, FORMAT);
}


void MoistureTransport::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void MoistureTransport::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    psi.clear();
    liquidModel = LTM_NONE;
    vaporModel = VTM_NONE;
    mewConstant = 0;
    thetaPorVapor = 0;
    // The remembered scaling results belong to the tables just emptied and go with them.
    m_scaled.clear();
}


// ---------------------------------------------------------------------------
// Preparation
// ---------------------------------------------------------------------------

void MoistureTransport::prepareCalculation(const Material & mat, int direction) {
    // Both models start at "none" so that each early return below leaves a defined state: a model
    // not reached gives no transport instead of the one from an earlier preparation.
    liquidModel = LTM_NONE;
    vaporModel = VTM_NONE;
    // a potential of an earlier preparation must not outlive its liquid model
    psi.clear();
    ZBL::message("Initializing moisture transport functions.\n", ZBL::MSG_PROGRESS, PREPARE_LOC, 3);
    ZBL::MessageIndentor indentor;

    try {
        // Has to run before the potential is built, since the integration reads the tables as
        // absolute values over the real water content.
        denormalize(mat);
        const unsigned int flags = mat.m_identification.flags;

        // Air and watertight materials skip the liquid part but still go on to the vapour part.
        // For other materials an lgKl table takes precedence over an lgDl table when both are
        // present.
        if ((flags & (MaterialIdentification::AIR | MaterialIdentification::WATER_TIGHT)) == 0) {
            if (!functions[F_LGKL_THETA_L].empty())
                liquidModel = LTM_KL;
            else if (!functions[F_LGDL_THETA_L].empty())
                liquidModel = LTM_DL;
            else
                return;     // without a liquid function the material has no moisture transport
            // This call and the next read liquidModel to pick their table, so the model must be
            // set before them. A falling interval only produces a warning; the potential is built
            // all the same.
            checkLiquidFunctionMonotony(mat);
            prepareKichhoffPotential(mat);
        }

        if ((flags & MaterialIdentification::VAPOR_TIGHT) == 0) {
            if (flags & MaterialIdentification::AIR) {
                // Air counts as pore space throughout, so no THETA_POR parameter is needed.
                thetaPorVapor = 1.0;
            }
            else {
                // thetaPorVapor is a divisor in Kv_Thetal(), hence the lower bound above zero.
                // When the check returns false, vaporModel stays VTM_NONE while the liquid model
                // chosen above remains in force. The check also applies when an lgKv table is
                // used.
                if (!checkParaStorage(mat, Material::MP_THETA_POR, "standard vapor diffusion model", PREPARE_LOC,
                                      1e-20, DBL_MAX))
                    return;
                thetaPorVapor = mat.m_paraStorage[Material::MP_THETA_POR].value;
            }

            // Order of preference: the lgKv table, then the mew(RH) table, then the constant
            // factor. The direction matters only for the last, so an invalid direction is rejected
            // only when neither table exists.
            if (!functions[F_LGKV_THETA_L].empty()) {
                vaporModel = VTM_KV;
            }
            else if (!functions[F_MEW_RH].empty()) {
                vaporModel = VTM_MEW_RH;
            }
            else {
                int index;
                switch (direction) {
                    case 0: index = Material::MP_MEW; break;
                    case 1: index = Material::MP_MEW_V; break;
                    case 2: index = Material::MP_MEW_W; break;
                    default:
                        throw ZBL::Exception("Invalid value for material direction.", PREPARE_LOC);
                }
                // The factor is a divisor in Kv_Thetal(), so it must be above zero; otherwise the
                // vapour model stays VTM_NONE.
                if (!checkParaTransport(mat, index, "standard vapor diffusion model", PREPARE_LOC, 1e-20, DBL_MAX))
                    return;
                mewConstant = mat.m_paraTransport[index].value;
                vaporModel = VTM_MEW;
            }
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error initializing moisture transport functionality for calculation.", PREPARE_LOC);
    }
}


void MoistureTransport::denormalize(const Material & mat) {
    for (const Normalisation & n : NORMALISATIONS) {
        ZBL::LinearSpline & table = functions[n.table];
        // A table that an earlier call already scaled is skipped, which keeps repeated
        // preparations from applying the factors twice.
        if (table.empty() || m_scaled.isScaled(n.table, table))
            continue;
        const double x0 = table.x().front();
        const double xN = table.x().back();
        const double y0 = table.y().front();
        const double yN = table.y().back();
        // Normalised tables are recognised by their end points alone. The x range must be 0 to 1
        // within EPS. A liquid table rises from -5 or lower to 0, for example (0, -10) to (1, 0);
        // a vapour table falls from 0 to -5 or lower. A table ending at x = 0.3 is taken as
        // absolute and left as it is.
        bool normalised = std::fabs(x0) <= EPS && std::fabs(xN - 1) <= EPS;
        if (n.table == F_LGKV_THETA_L)
            normalised = normalised && std::fabs(y0) <= EPS && yN <= -5;
        else
            normalised = normalised && y0 <= -5 && std::fabs(yN) <= EPS;
        if (!normalised)
            continue;

        const ZBL::Parameter & ref = mat.m_paraTransport[n.reference];
        if (ref.name.empty())
            throw ZBL::Exception(ZBL::FormatString("Require %1 parameter for denormalization of %2 spline.")
                                 .arg(n.referenceName).arg(n.function), DENORMALIZE_LOC);
        // Written as a negated comparison so that not-a-number is rejected too; the logarithm
        // taken below needs a positive value.
        if (!(ref.value > 0)) {
            if (n.table == F_LGKV_THETA_L)
                throw ZBL::Exception(ZBL::FormatString("Invalid MEW value (%1 -) for denormalization of Kv_Thetal "
                                                       "spline, must be > 0.").arg(ref.value), DENORMALIZE_LOC);
            throw ZBL::Exception(ZBL::FormatString("Invalid %1 value (%2%3) for denormalization of %4 spline, "
                                                   "must be > 0%3.")
                                 .arg(n.referenceName).arg(ref.value).arg(n.referenceUnit).arg(n.function),
                                 DENORMALIZE_LOC);
        }
        // Scaling x by a missing or zero pore volume would collapse the
        // table into one point and lose it.
        const ZBL::Parameter & scale = mat.m_paraStorage[n.scale];
        if (scale.name.empty() || !(scale.value > 0))
            throw ZBL::Exception(ZBL::FormatString("Require %1 parameter for denormalization of %2 spline.")
                                 .arg(n.scaleName).arg(n.function), DENORMALIZE_LOC);

        // The tables hold logarithms, so multiplying by the reference level becomes an addition.
        // With KLEFF = 1e-9 s the shift is -9, and the saturated end moves from 0 to -9. For
        // vapour the level is the permeability of still air divided by MEW, which belongs to the
        // dry end.
        const double shift = (n.table == F_LGKV_THETA_L)
            ? ZBL::f_log10(KV_AIR / ref.value)
            : ZBL::f_log10(ref.value);
        ZBL::message(n.progress, ZBL::MSG_PROGRESS, DENORMALIZE_LOC, 3);
        transformTable(table, scale.value, 1, shift);
        // Must follow the transformation, because the scaled state is what isScaled() has to
        // recognise next time.
        m_scaled.remember(n.table, table);
    }
}


void MoistureTransport::checkLiquidFunctionMonotony(const Material & mat) {
    // Expects LTM_KL or LTM_DL; any other value would select the lgDl table.
    const bool kl = liquidModel == LTM_KL;
    const ZBL::LinearSpline & table = functions[kl ? F_LGKL_THETA_L : F_LGDL_THETA_L];
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const double slope = (table.y()[i + 1] - table.y()[i]) / (table.x()[i + 1] - table.x()[i]);
        // Equal neighbouring values pass, only a real drop is reported. The interval number in the
        // message counts from 0.
        if (slope < 0) {
            if (kl)
                ZBL::message(ZBL::FormatString("Check for monotonic liquid conductivity function failed for material "
                                               "'%1'. Invalid spline data for lgKl(Thetal), found negative slope in "
                                               "interval #%2.").arg(mat.m_identification.name)
                             .arg(static_cast<unsigned int>(i)), ZBL::MSG_WARNING, MONOTONY_LOC, 1);
            else {
                // the material file's name; a material without file (one
                // embedded in a project) is named by its name instead
                const std::string file = mat.m_filePath.isValid() ? mat.m_filePath.filename().str()
                                                                  : mat.m_identification.name.string("en", true);
                ZBL::message(ZBL::FormatString("Check for monotonic liquid conductivity function failed for material "
                                               "'%1'. Invalid spline data for lgDl(Thetal), found negative slope in "
                                               "interval #%2.").arg(file)
                             .arg(static_cast<unsigned int>(i)), ZBL::MSG_WARNING, MONOTONY_LOC, 1);
            }
            // One warning per table is enough, so the search ends at the first falling interval.
            return;
        }
    }
}


void MoistureTransport::prepareKichhoffPotential(const Material & mat) {
    ZBL::message("Generating Kirchhoff potential functions.\n", ZBL::MSG_PROGRESS, KIRCHHOFF_LOC, 3);
    ZBL::MessageIndentor indentor;
    if (liquidModel != LTM_KL && liquidModel != LTM_DL)
        return;

    const MoistureStorage & storage = mat.m_moistureStorage;
    // Both models start from the point (0, 0): the potential is counted from the dry state.
    std::vector<double> theta(1, 0.0);
    std::vector<double> potential(1, 0.0);
    try {
        if (liquidModel == LTM_KL) {
            ZBL::message("Converting: Kl -> Psi\n", ZBL::MSG_PROGRESS, KIRCHHOFF_LOC, 3);
            // trapezoid rule over the liquid pressure, 100 steps per decade
            // from -1e10 Pa to -1 Pa; steps in which the water content does
            // not rise are merged into the next one
            double pPrev = -1e10;
            double thetaPrev = storage.Thetal_pl(pPrev, T_KIRCHHOFF);
            double kPrev = Kl_Thetal(thetaPrev);
            for (int k = 1; k <= 1000; ++k) {
                // The exponent is computed from the integer step, so rounding errors do not add
                // up. It runs from 9.99 down to 0: k = 100 gives -1e9 Pa and k = 1000 gives -1 Pa.
                const double e = 10 - 0.01 * k;
                const double p = -ZBL::f_pow10(e);
                const double th = storage.Thetal_pl(p, T_KIRCHHOFF);
                const double K = Kl_Thetal(th);
                // The trapezoid spans from the last kept point, not from the last step. With
                // conductivities of 1e-10 and 2e-10 s and a pressure rise from -2000 to -1000 Pa
                // it adds 1.5e-7 kg/ms.
                const double P = potential.back() + (K + kPrev) * 0.5 * (p - pPrev);
                // Keeps the water contents strictly rising, as the test before setValues()
                // demands. The previous values move on only with a kept point, so the pressure
                // range of a skipped step is covered by the next trapezoid.
                if (th > theta.back()) {
                    theta.push_back(th);
                    potential.push_back(P);
                    pPrev = p;
                    thetaPrev = th;
                    kPrev = K;
                }
            }
            const double thetaSat = mat.m_paraStorage[Material::MP_THETA_EFF].value;
            // Closes the gap between the last kept pressure and 0 Pa with the last conductivity
            // held constant. A remainder of 1e-6 or less is left out, so no point lands almost on
            // top of its neighbour.
            if (thetaSat - thetaPrev > 1e-6) {
                theta.push_back(thetaSat);
                potential.push_back(potential.back() + (0 - pPrev) * kPrev);
            }
            // over saturation up to +200000 Pa, counted from 0 Pa
            theta.push_back(storage.Thetal_pl(200000, T_KIRCHHOFF));
            potential.push_back(potential.back() + 200000 * kPrev);
        }
        else {
            ZBL::message("Converting: Dl -> Psi\n", ZBL::MSG_PROGRESS, KIRCHHOFF_LOC, 3);
            // integral of rho_w Dl over the water content, from (0, D = 0);
            // the table's first point is not used
            const ZBL::LinearSpline & dl = functions[F_LGDL_THETA_L];
            double thetaPrev = 0;
            double dPrev = 0;
            for (std::size_t i = 1; i < dl.size(); ++i) {
                const double B = dl.x()[i];
                // Adding 3 to the logarithm multiplies by the water density of 1000 kg/m3: lgDl =
                // -7 gives 1e-4 kg/ms.
                const double D = ZBL::f_pow10(dl.y()[i] + 3);
                theta.push_back(B);
                // The first trapezoid is a triangle, since dPrev starts at 0: a point at 0.1 m3/m3
                // with D = 1e-4 adds 5e-6 kg/ms.
                potential.push_back(potential.back() + (dPrev + D) * 0.5 * (B - thetaPrev));
                thetaPrev = B;
                dPrev = D;
            }
            // Extends the potential past the table to the water content at +1000 Pa with the last
            // diffusivity held constant. That water content must lie above the last x of the
            // table, or the test below throws.
            const double thetaEnd = storage.Thetal_pl(1000, T_KIRCHHOFF);
            theta.push_back(thetaEnd);
            potential.push_back(potential.back() + (thetaEnd - thetaPrev) * dPrev);
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error while generating Psi spline!", KIRCHHOFF_LOC);
    }

    // The potential is a function of the water content only when the water
    // content rises strictly from point to point (a storage function that
    // gives no more water above saturation than below breaks this).
    for (std::size_t i = 1; i < theta.size(); ++i)
        if (!(theta[i] > theta[i - 1]))
            throw ZBL::Exception("Error while generating Psi spline!", KIRCHHOFF_LOC);
    psi.setValues(theta, potential);
    if (!psi.valid) {
        // An empty psi makes Psi_Thetal() return 0, so a rejected spline must not stay in place.
        psi.clear();
        throw ZBL::Exception("Error while generating Psi spline!", KIRCHHOFF_LOC);
    }
}


// ---------------------------------------------------------------------------
// Evaluation
// ---------------------------------------------------------------------------

double MoistureTransport::Kv_Thetal(double Thetal, double RH, std::size_t * hint) const {
    double mew;
    // Only one table is read under a given model, so a single hint serves both cases. It is an
    // interval of the table in force: over water content for lgKv, over relative humidity for mew.
    switch (vaporModel) {
        case VTM_KV:
            return ZBL::f_pow10(functions[F_LGKV_THETA_L].value(Thetal, hint));
        case VTM_MEW_RH:
            mew = functions[F_MEW_RH].value(RH, hint);
            break;
        case VTM_MEW:
            mew = mewConstant;
            break;
        default:
            return 0;
    }
    // still air reduced by the resistance factor and by the share of the
    // pore volume that liquid water fills
    const double kv = ZBL::DIFFUSIVITY_VAPOUR_AIR / (mew * ZBL::GAS_CONSTANT_VAPOUR * ZBL::T_REF_23C)
                      * (thetaPorVapor - Thetal) / thetaPorVapor;
    // At a pore volume of 0.4 and a water content of 0.1 the share factor is 0.75. From a water
    // content equal to the pore volume upwards it is zero or negative, and the floor keeps the
    // result positive. The lgKv branch returns before this and has no floor.
    return kv < KV_MIN ? KV_MIN : kv;
}


double MoistureTransport::Kl_Thetal_pl(double Thetal, double pl, double Psi, const Material & mat) const {
    // The table gives the conductivity directly; the difference quotient below serves the lgDl
    // model, where the conductivity is the derivative of the potential over the liquid pressure.
    if (liquidModel == LTM_KL)
        return Kl_Thetal(Thetal);
    // The step grows with the pressure, about 0.01 Pa at -1e6 Pa, and the constant part keeps the
    // divisor above zero at 0 Pa.
    const double d = std::fabs(pl) * 1e-8 + 1e-8;
    // Uses the temperature at which the potential was built. Psi has to belong to the water
    // content at pl itself, because only the point at pl - d is evaluated here; a Psi from another
    // state would give a meaningless quotient.
    const double thetaD = mat.m_moistureStorage.Thetal_pl(pl - d, T_KIRCHHOFF);
    return (Psi - Psi_Thetal(thetaD)) / d;
}

} // namespace MM
