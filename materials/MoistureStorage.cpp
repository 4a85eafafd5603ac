/*
 * Prepares and evaluates the relation between liquid pressure and moisture content in both
 * directions. prepareCalculation must run after reading and before Thetal_pl or pl_Thetal: it
 * scales normalised tables, picks the source (retention table, then sorption isotherm, then model
 * block) and sets the reference point for saturation. storageType carries that choice to the
 * evaluation methods, which throw while it is MST_NONE. The retention branch works with pC, the
 * log10 of the suction in Pa, and the isotherm branch with relative humidity.
 */
#include "materials/MoistureStorage.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "base/CheckedMath.h"
#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"
#include "base/SplineGenerator.h"

#include "materials/KeywordList.h"
#include "materials/Material.h"
#include "materials/MaterialFunctionUtils.h"
#include "materials/MrcGAUSS.h"
#include "materials/SectionBinary.h"

namespace MM {

// Counts the search passes of pC_Thetal_iterative; it is shared by all MoistureStorage objects
// despite its m_ prefix, and nothing in this code resets it.
int m_mrcIterationCount = 0;

namespace {

const char * const PREPARE_LOC = "[MoistureStorage::prepareCalculation]";
const char * const LIMITS_LOC = "[MoistureStorage::checkLimits]";
const char * const REVERSE_LOC = "[MoistureStorage::doReverseCheck]";

/*! Tolerance of the comparisons of table values in the preparation. */
const double EPS = 0.001;

/*! Upper end of the retention table: pC 12 stands for the dry state. */
const double PC_DRY = 12;

/*! Lower end of the table range of the retention curve: 100 Pa suction;
    between it and saturation the wet-end polynomial applies. */
const double PL_WET_END = -100;

bool near(double a, double b) {
    return std::fabs(a - b) <= EPS;
}

/*! Slope of interval i of a table. */
double intervalSlope(const ZBL::LinearSpline & s, std::size_t i) {
    return (s.y()[i + 1] - s.y()[i]) / (s.x()[i + 1] - s.x()[i]);
}

} // namespace


const MaterialFunctionBase::SectionFormat MoistureStorage::FORMAT = {
    "MoistureStorage::Functions", MoistureStorage::NUM_F, true, "MOISTURE_STORAGE", false, true,
    "[MoistureStorage::read]", "[MoistureStorage::write]", "Error reading moisture storage material data!", 1
};


MoistureStorage::MoistureStorage() {
    clear();
}


void MoistureStorage::read(const std::string & data) {
    readSection(data, functions, FORMAT);
}


void MoistureStorage::read(const std::vector<std::string> & data) {
    readSection(data, functions, FORMAT);
}


void MoistureStorage::readBinary(std::istream & in) {
    readTablesBinary(in, functions, NUM_F, "[MoistureStorage::readBinary]");
    MaterialFunctionBase::readBinary(in);
}


void MoistureStorage::write(std::ostream & out, unsigned int indent, int /*direction*/, bool writeEmpty) const {
    writeSection(out, indent, 3, writeEmpty, functions, FORMAT);
}


void MoistureStorage::writeBinary(std::ostream & out) const {
    writeTablesBinary(out, functions, NUM_F);
    MaterialFunctionBase::writeBinary(out);
}


void MoistureStorage::clear() {
    MaterialFunctionBase::clear();
    for (ZBL::LinearSpline & s : functions)
        s.clear();
    storageType = MST_NONE;
    thetaEff = 0;
    satSlope = 1e-7;
    thetaRef = 0;
    plRef = 0;
    rhInverse.clear();
    mrcVG = MrcVG();
    wetEnd = SaturationPolynomial();
    m_scaled.clear();
}


// ---------------------------------------------------------------------------
// Preparation
// ---------------------------------------------------------------------------

void MoistureStorage::prepareCalculation(const Material & mat) {
    // Reset first, so that each early return below leaves MST_NONE and the evaluation methods
    // throw instead of using the result of an earlier preparation.
    storageType = MST_NONE;
    satSlope = 1e-7;
    ZBL::message("Initializing moisture storage functions.\n", ZBL::MSG_PROGRESS, PREPARE_LOC, 3);
    ZBL::MessageIndentor indentor;

    // the storage of air follows from the vapour content, not from tables
    if (mat.m_identification.flags & MaterialIdentification::AIR)
        return;

    try {
        // Scaling comes before the other steps, since the wet-end fit, the inverse isotherm and
        // the limit checks work with moisture contents in m3/m3, not with fractions of THETA_EFF.
        denormalize(mat);
        if (!checkParaStorage(mat, Material::MP_THETA_EFF, "moisture storage models", PREPARE_LOC, 1e-20, DBL_MAX))
            return;
        thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;

        ZBL::LinearSpline & mrc = functions[F_THETA_L_PC_DE];
        if (!mrc.empty()) {
            storageType = MST_PC_SPLINE;
            // a table that reaches 0 before pC 12 is extended to pC 12, so
            // that the driest states keep a slope
            if (mrc.y().back() == 0 && mrc.x().back() < PC_DRY) {
                // The mark is tested before the table changes and renewed afterwards, so that the
                // moved end point does not make a scaled table look unscaled in the next
                // preparation.
                const bool scaled = m_scaled.isScaled(F_THETA_L_PC_DE, mrc);
                std::vector<double> x = mrc.x();
                // The last point is moved, not a new one added: a table ending at (10, 0) then
                // ends at (12, 0), and its last interval becomes flatter.
                x.back() = PC_DRY;
                mrc.setValues(x, mrc.y());
                if (scaled)
                    m_scaled.remember(F_THETA_L_PC_DE, mrc);
                ZBL::LinearSpline & inverse = functions[F_PC_THETA_L_DE];
                if (!inverse.empty()) {
                    const bool inverseScaled = m_scaled.isScaled(F_PC_THETA_L_DE, inverse);
                    std::vector<double> y = inverse.y();
                    // This table runs over rising moisture, so the dry end is its first point. It
                    // has to move along, or doReverseCheck would find the two dry ends apart.
                    y.front() = PC_DRY;
                    inverse.setValues(inverse.x(), y);
                    if (inverseScaled)
                        m_scaled.remember(F_PC_THETA_L_DE, inverse);
                }
            }
            wetEnd.fit(mrc, satSlope, thetaEff);
        }
        else if (!functions[F_THETA_L_RH].empty()) {
            storageType = MST_RH_SPLINE;
            // Swapping the columns gives relative humidity over moisture content, which pl_Thetal
            // needs; this has to follow the scaling of the isotherm.
            rhInverse.setValues(functions[F_THETA_L_RH].y(), functions[F_THETA_L_RH].x());
        }
        else {
            if (modelData.empty())
                return;
            if (modelData.size() > 1)
                throw ZBL::Exception("There must not be more than one moisture storage model parameter section.",
                                     PREPARE_LOC);
            const ModelDataContainer & block = modelData.begin()->second;
            const std::string modelType = block.type.empty() ? modelData.begin()->first : block.type;
            if (!KeywordList::KeywordExists("MoistureStorage::ModelTypes", modelType)) {
                ZBL::message(ZBL::FormatString("Unknown MRC model type '%1'.").arg(modelType),
                             ZBL::MSG_WARNING, PREPARE_LOC, 3);
                // No exception here: the preparation ends with a warning, storageType stays
                // MST_NONE, and the first evaluation throws.
                return;
            }
            if (KeywordList::Enumeration("MoistureStorage::ModelTypes", modelType) == 0) {
                // GAUSS: the model is sampled once into table 0
                storageType = MST_PC_SPLINE;
                MrcGAUSS gauss;
                gauss.setData(thetaEff, block);
                gauss.tolerance = 1e-7;
                ZBL::message("Generating MRC spline data from GAUSS model.\n", ZBL::MSG_PROGRESS, PREPARE_LOC, 2);
                {
                    ZBL::MessageIndentor generatorIndentor;
                    ZBL::LinearSplineGenerator::generate(mrc, gauss, 0, 10, 1e-5, 1e-4, 10000, false);
                }
                std::vector<double> x = mrc.x();
                std::vector<double> y = mrc.y();
                // The generated points get the same dry end as a read table. The result stays in
                // functions, so a later preparation finds a retention table and does not sample
                // the model again until clear empties it.
                x.push_back(PC_DRY);
                y.push_back(0);
                mrc.setValues(x, y);
                ZBL::message(ZBL::FormatString("MRC spline generated with %1 points.\n").arg(mrc.size()),
                             ZBL::MSG_PROGRESS, PREPARE_LOC, 2);
                // the wet end joins the generated table as it joins a read one
                wetEnd.fit(mrc, satSlope, thetaEff);
            }
            else {
                ZBL::message("VAN GENUCHTEN Model is recognized, but not supported yet.",
                             ZBL::MSG_ERROR, PREPARE_LOC, -1);
            }
        }

        if (storageType == MST_PC_SPLINE)
            doReverseCheck();
        checkLimits(mat);

        if (!mrc.empty() || !functions[F_THETA_L_RH].empty()) {
            plRef = 0;
            thetaRef = thetaEff;
        }
        else {
            thetaRef = Thetal_pl(PL_WET_END, ZBL::T_REF_20C);
            plRef = PL_WET_END;
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error initializing moisture storage functionality for calculation.", PREPARE_LOC);
    }
}


void MoistureStorage::denormalize(const Material & mat) {
    const char * const loc = "[MoistureStorage::denormalize]";
    const ZBL::Parameter & thetaEffPara = mat.m_paraStorage[Material::MP_THETA_EFF];
    // Without a usable THETA_EFF the tables are left as they are: scaling by
    // 0 would destroy them, and the preparation stops at its THETA_EFF check.
    if (thetaEffPara.name.empty() || !(thetaEffPara.value > 0))
        return;
    const double factor = thetaEffPara.value;

    ZBL::LinearSpline & mrc = functions[F_THETA_L_PC_DE];
    // Only a table from about (0, 1) down to about 0 counts as normalised; with THETA_EFF 0.4 its
    // first value 1 becomes 0.4. The mark is needed besides the shape test: with THETA_EFF 0.9995
    // the scaled table still starts within EPS of 1 and would be scaled again.
    if (!mrc.empty() && !m_scaled.isScaled(F_THETA_L_PC_DE, mrc)
        && near(mrc.x().front(), 0) && near(mrc.y().front(), 1) && near(mrc.y().back(), 0))
    {
        transformTable(mrc, 1, factor, 0);
        m_scaled.remember(F_THETA_L_PC_DE, mrc);
        ZBL::message("Denormalizing Theta_l(pC) spline.\n", ZBL::MSG_PROGRESS, loc, 2);
    }

    ZBL::LinearSpline & inverse = functions[F_PC_THETA_L_DE];
    if (!inverse.empty() && !m_scaled.isScaled(F_PC_THETA_L_DE, inverse)
        && near(inverse.x().front(), 0) && near(inverse.x().back(), 1) && near(inverse.y().back(), 0))
    {
        // Moisture is the argument of this table, so the factor goes to x and the pC values keep
        // factor 1.
        transformTable(inverse, factor, 1, 0);
        m_scaled.remember(F_PC_THETA_L_DE, inverse);
        ZBL::message("Denormalizing pC(Theta_l) spline.\n", ZBL::MSG_PROGRESS, loc, 2);
    }

    // A sorption isotherm counts as normalised when it runs from (RH 0, 0)
    // to (RH 1, 1): no material holds 1 m3/m3 of water at 100 % RH.
    ZBL::LinearSpline & isotherm = functions[F_THETA_L_RH];
    if (!isotherm.empty() && !m_scaled.isScaled(F_THETA_L_RH, isotherm)
        && near(isotherm.x().front(), 0) && near(isotherm.x().back(), 1)
        && near(isotherm.y().front(), 0) && near(isotherm.y().back(), 1))
    {
        transformTable(isotherm, 1, factor, 0);
        m_scaled.remember(F_THETA_L_RH, isotherm);
        ZBL::message("Denormalizing Theta_l(rh) spline.\n", ZBL::MSG_PROGRESS, loc, 2);
    }
}


// Reports through warnings only: no table is changed and no finding stops the preparation.
void MoistureStorage::checkLimits(const Material & /*mat*/) {
    ZBL::message("Checking parameter and function limits.\n", ZBL::MSG_PROGRESS, LIMITS_LOC, 3);
    auto warn = [](const ZBL::FormatString & text) {
        ZBL::message(text, ZBL::MSG_WARNING, LIMITS_LOC, 3);
    };

    if (storageType == MST_PC_SPLINE) {
        const ZBL::LinearSpline & mrc = functions[F_THETA_L_PC_DE];
        // The bound is written as i + 1 < size() because size() - 1 would wrap around for an empty
        // table; a single point has no interval to test.
        for (std::size_t i = 0; i + 1 < mrc.size(); ++i)
            if (intervalSlope(mrc, i) > 0)
                warn(ZBL::FormatString("Invalid spline data for Theta_l(pC), found positive slope in interval #%1.")
                     .arg(static_cast<unsigned int>(i)));
        if (!near(mrc.y().front(), thetaEff))
            warn(ZBL::FormatString("Material has an invalid Theta_l(pC) spline: the maximum Thetal value (%1 m3/m3) "
                                   "should be equal to 'THETA_EFF' (%2 m3/m3)!").arg(mrc.y().front()).arg(thetaEff));
        if (mrc.y().back() != 0)
            warn(ZBL::FormatString("Material has an invalid Theta_l(pC) spline: the minimum Thetal value (%1 m3/m3) "
                                   "must be zero!").arg(mrc.y().back()));
        if (!near(mrc.x().front(), 0))
            warn(ZBL::FormatString("Material has an invalid Theta_l(pC) spline: the minimum pC value (%1 logPa) "
                                   "must be zero!").arg(mrc.x().front()));

        const ZBL::LinearSpline & inverse = functions[F_PC_THETA_L_DE];
        if (!inverse.empty()) {
            // Flat intervals are reported here as well, while Theta_l(pC) may have them: in this
            // table one would give two moisture contents the same pC.
            for (std::size_t i = 0; i + 1 < inverse.size(); ++i)
                if (intervalSlope(inverse, i) >= 0)
                    warn(ZBL::FormatString("Invalid spline data for pC(Theta_l), found positive slope in interval #%1.")
                         .arg(static_cast<unsigned int>(i)));
            if (!near(inverse.x().back(), thetaEff))
                warn(ZBL::FormatString("Material has an invalid pC(Theta_l) spline: the maximum Thetal value "
                                       "(%1 m3/m3) must be equal to 'THETA_EFF' (%2 m3/m3)!")
                     .arg(inverse.x().back()).arg(thetaEff));
            if (!near(inverse.x().front(), 0))
                warn(ZBL::FormatString("Material has an invalid pC(Theta_l) spline: the minimum Thetal value "
                                       "(%1 m3/m3) must be zero!").arg(inverse.x().front()));
            if (!near(inverse.y().back(), 0))
                warn(ZBL::FormatString("Material has an invalid pC(Theta_l) spline: the minimum pC value "
                                       "(%1 logPa) must be zero!").arg(inverse.y().back()));
        }
    }
    else if (storageType == MST_RH_SPLINE) {
        const ZBL::LinearSpline & isotherm = functions[F_THETA_L_RH];
        for (std::size_t i = 0; i + 1 < isotherm.size(); ++i)
            if (intervalSlope(isotherm, i) < 0)
                warn(ZBL::FormatString("Invalid spline data for Theta_l(rh), found negative slope in interval #%1.")
                     .arg(static_cast<unsigned int>(i)));
        for (std::size_t i = 0; i + 1 < rhInverse.size(); ++i)
            if (intervalSlope(rhInverse, i) < 0)
                warn(ZBL::FormatString("Invalid spline data for rh(Theta_l), found negative slope in interval #%1.")
                     .arg(static_cast<unsigned int>(i)));
    }
}


// Sends the points of each table through the other one and counts those that do not come back
// within EPS. Both directions are needed, as the tables may have different supporting points, and
// a deviation between the points of one shows only at points of the other. The findings are
// messages; nothing is corrected.
void MoistureStorage::doReverseCheck() {
    const ZBL::LinearSpline & mrc = functions[F_THETA_L_PC_DE];
    const ZBL::LinearSpline & inverse = functions[F_PC_THETA_L_DE];
    if (inverse.empty() || mrc.empty())
        return;
    ZBL::message("Performing consistency check between storage functions.\n", ZBL::MSG_PROGRESS, REVERSE_LOC, 3);
    ZBL::MessageIndentor indentor;

    unsigned int errors = 0;
    for (std::size_t j = 0; j < mrc.size(); ++j) {
        const double pC = mrc.x()[j];
        const double theta = mrc.y()[j];
        const double back = inverse.value(theta);
        // EPS is a pC difference here and a moisture content in the second loop. Where Theta_l(pC)
        // is flat, several pC share one moisture content, and the inverse table can return only
        // one of them.
        if (std::fabs(back - pC) > EPS) {
            ZBL::message(ZBL::FormatString("pC = %1 -> Theta_l = %2 m3/m3 --(rMRC)-> pC = %3.\n")
                         .arg(pC).arg(theta).arg(back), ZBL::MSG_PROGRESS, REVERSE_LOC, 3);
            ++errors;
        }
    }
    if (errors != 0)
        ZBL::message(ZBL::FormatString("Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions "
                                       "(%1 errors in rMRC check).").arg(errors), ZBL::MSG_WARNING, REVERSE_LOC, 3);

    errors = 0;
    for (std::size_t k = 0; k < inverse.size(); ++k) {
        const double theta = inverse.x()[k];
        const double pC = inverse.y()[k];
        const double back = mrc.value(pC);
        if (std::fabs(back - theta) > EPS) {
            ZBL::message(ZBL::FormatString("Theta_l = %1 m3/m3 -> pC = %2 --(MRC)-> Theta_l = %3 m3/m3\n")
                         .arg(theta).arg(pC).arg(back), ZBL::MSG_PROGRESS, REVERSE_LOC, 3);
            ++errors;
        }
    }
    if (errors != 0)
        ZBL::message(ZBL::FormatString("Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions "
                                       "(%1 errors in MRC check).").arg(errors), ZBL::MSG_WARNING, REVERSE_LOC, 3);
}


// ---------------------------------------------------------------------------
// Evaluation
// ---------------------------------------------------------------------------

double MoistureStorage::Thetal_pl(double pl, double T) const {
    if (storageType != MST_PC_SPLINE && storageType != MST_RH_SPLINE)
        throw ZBL::Exception("Unsupported type of moisture storage function or missing initialisation.",
                             "[MoistureStorage::Thetal_pl]");
    if (pl == 0)
        return thetaEff;
    // overhygroscopic range: a slightly compressible filling
    if (pl >= 0)
        return pl * satSlope + thetaEff;
    if (storageType == MST_PC_SPLINE) {
        // Below -100 Pa the logarithm gives pC above 2, for example 3 for -1000 Pa. Closer to
        // saturation it would fall towards minus infinity, so the polynomial takes over, at -100
        // Pa itself too.
        if (pl >= PL_WET_END)
            return wetEnd.value(pl);
        return functions[F_THETA_L_PC_DE].value(std::log10(-pl));
    }
    // Kelvin relation: pl is negative here, so rh does not exceed 1; for pl equal to minus the
    // divisor it is exp(-1), about 0.37.
    const double rh = std::exp(pl / (ZBL::DENSITY_WATER * ZBL::GAS_CONSTANT_VAPOUR * T));
    return functions[F_THETA_L_RH].value(rh);
}


double MoistureStorage::pl_Thetal(double Thetal, double T, double plStart, std::size_t * hint) const {
    if (storageType != MST_PC_SPLINE && storageType != MST_RH_SPLINE)
        throw ZBL::Exception("Unsupported type of moisture storage function or missing initialization.",
                             "[MoistureStorage::pl_Thetal]");
    // Reverse of the linear branch of Thetal_pl: with thetaRef 0.3, plRef 0 and satSlope 1e-7, a
    // moisture content of 0.3001 gives 0.0001 / 1e-7 = 1000 Pa.
    if (Thetal >= thetaRef)
        return (Thetal - thetaRef) / satSlope + plRef;
    if (storageType == MST_PC_SPLINE) {
        const ZBL::LinearSpline & inverse = functions[F_PC_THETA_L_DE];
        if (!inverse.empty())
            return -ZBL::f_pow10(inverse.value(Thetal, hint));
        // a start value above -1 Pa counts as -1 Pa (pC 0)
        const double pC0 = std::log10(-std::min(plStart, -1.0));
        return -ZBL::f_pow10(pC_Thetal_iterative(Thetal, pC0));
    }
    if (rhInverse.empty())
        return 0;
    const double rh = rhInverse.value(Thetal, hint);
    const double rhoRT = ZBL::DENSITY_WATER * ZBL::GAS_CONSTANT_VAPOUR * T;
    // Kelvin relation, limited at both ends
    if (rh < ZBL::RELHUM_MIN)
        return ZBL::PC_RELHUM_MIN_PER_K * T;
    // The bound is the humidity at which the last line would give -1 Pa, so wetter states,
    // including rh 1 and above, are held at -1 Pa instead of reaching zero or positive pressure.
    if (rh >= std::exp(-1 / rhoRT))
        return -1;
    return rhoRT * std::log(rh);
}


// Finds the pC at which the retention table gives Thetal, by a secant search: the line through the
// last two points predicts the next one. pl_Thetal uses it when there is no inverse table, and
// converts the returned pC to a pressure itself.
double MoistureStorage::pC_Thetal_iterative(double Thetal, double pCStart) const {
    const char * const loc = "[MoistureStorage::pC_Thetal_iterative]";
    if (storageType != MST_PC_SPLINE)
        throw ZBL::Exception("Invalid MRC function type.", loc);
    // Dry material skips the search and gets a fixed pC, which pl_Thetal turns into -1e14 Pa.
    if (Thetal == 0)
        return 14;
    const ZBL::LinearSpline & mrc = functions[F_THETA_L_PC_DE];
    const double pCMin = plRef < 0 ? std::log10(-plRef) : 0;
    double pC = std::max(pCStart, pCMin + 1e-12);
    double pC2 = 0;
    double F2 = 0;
    double next = pC;
    for (int it = 0; it < 49; ++it) {
        ++m_mrcIterationCount;
        const double F1 = mrc.value(pC) - Thetal;
        if (F1 == 0)
            return pC;
        if (it == 0) {
            // The first pass has no earlier point, so a second one is set close by. The added
            // 1e-12 keeps the two apart when pC is near 0, where the relative part vanishes.
            pC2 = pC + pC * 1e-10 + 1e-12;
            F2 = mrc.value(pC2) - Thetal;
        }
        // Secant step: with a slope of -0.1 per unit of pC and F1 0.05 the step is 0.5. On a flat
        // stretch F1 equals F2, and the 1e-20 keeps the divisor from being zero; the step then
        // becomes very large and is cut to 1.1 units of pC.
        double step = -F1 / (F1 - F2 + 1e-20) * (pC - pC2);
        step = std::min(1.1, std::max(-1.1, step));
        // When the step pushes below the bound from the bound itself, next equals pC and the test
        // below ends the search there.
        next = std::max(pC + step, pCMin);
        // Compares the move with 1e-10 of pC plus 1e-12, about 3e-10 at pC 3; squaring makes the
        // sign irrelevant.
        const double r = (next - pC) / (std::fabs(pC) * 1e-10 + 1e-12);
        if (r * r < 1)
            return next;
        // The current point becomes the older one before pC is overwritten; its function value is
        // reused, so each later pass reads the table only once.
        pC2 = pC;
        F2 = F1;
        pC = next;
    }
    // After 49 passes the latest estimate is returned with a warning and no exception, so the
    // caller cannot tell from the value that the search did not converge.
    ZBL::message("Error converging on rMRC calculation with given number of iteration. Returning best bet so far "
                 "(may lead to Newton convergence errors).", ZBL::MSG_WARNING, loc, 1);
    return next;
}

} // namespace MM
