#ifndef MATERIALS_MOISTURESTORAGE_H
#define MATERIALS_MOISTURESTORAGE_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"
#include "materials/MrcVG.h"
#include "materials/SaturationPolynomial.h"
#include "materials/ScaledTables.h"

namespace MM {

class Material;

/*! Number of iterations of the iterative inversion of the retention curve
    (MoistureStorage::pC_Thetal_iterative) in the whole process: 0 at program
    start, never reset, raised by one per iteration in any material. The
    console solver reports it after a run. A plain counter: the solver that
    evaluates the material functions runs on one thread. */
extern int m_mrcIterationCount;

/*! The moisture storage functions of a material (section "MOISTURE_STORAGE"):
    the moisture retention curve and its inverse, the sorption isotherm, the
    adsorption branches and mwu(T), optionally a retention model block.

    prepareCalculation() decides which function is in force, scales
    normalised tables, generates the retention table from a Gaussian model
    block and checks the tables; afterwards Thetal_pl() and pl_Thetal() give
    the water content from the liquid pressure and back. Both only read the
    prepared object: table look-ups through the prepared splines and closed
    formulas, no allocation.

    Units: liquid pressure p_l in Pa (negative below saturation), pC =
    log10(-p_l), water content in m3/m3, relative humidity as a fraction,
    temperature in K.
*/
class MoistureStorage : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list MoistureStorage::Functions. */
    enum Functions {
        F_THETA_L_PC_DE,    ///< "Theta_l(pC)_de", retention curve (desorption)
        F_PC_THETA_L_DE,    ///< "pC(Theta_l)_de", its inverse
        F_THETA_L_RH,       ///< "Theta_l(RH)", sorption isotherm
        F_THETA_L_PC_AD,    ///< "Theta_l(pC)_ad", adsorption branch
        F_PC_THETA_L_AD,    ///< "pC(Theta_l)_ad", adsorption branch inverse
        F_MWU_T,            ///< "mwu(T)"
        NUM_F
    };

    /*! Storage function in force after preparation. */
    enum moistureStorageType_t {
        MST_PC_SPLINE = 0,  ///< table Theta_l(pC) in force
        MST_RH_SPLINE = 2,  ///< table Theta_l(RH) in force
        MST_NONE      = 4   ///< not prepared, or nothing to prepare
    };

    MoistureStorage();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! The direction is ignored. */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    /*! Prepares the functions for a calculation with the base parameters
        and flags of \a mat. May change tables 0 to 2 (scaling of normalised
        tables, the end point pC 12, a table generated from a GAUSS block).
        Throws ZBL::Exception. */
    void prepareCalculation(const Material & mat);
    /*! Scales normalised tables 0 to 2 by THETA_EFF of \a mat. */
    void denormalize(const Material & mat);
    /*! Warns about tables that break the rules of the storage type in force. */
    void checkLimits(const Material & mat);
    /*! Warns when tables 0 and 1 are not each other's inverse. */
    void doReverseCheck();

    /*! Water content (m3/m3) at the liquid pressure \a pl (Pa) and the
        temperature \a T (K). Throws ZBL::Exception when no storage function is
        prepared. */
    double Thetal_pl(double pl, double T) const;
    /*! Liquid pressure (Pa) at the water content \a Thetal (m3/m3) and the
        temperature \a T (K). \a plStart seeds the iterative inversion when
        the inverse table is missing (-100 Pa, or the previous pressure).
        The table look-up starts from the caller's remembered interval
        \a hint when given (one per grid element), else from the table's own.
        Throws ZBL::Exception when no storage function is prepared. */
    double pl_Thetal(double Thetal, double T, double plStart, std::size_t * hint = nullptr) const;
    /*! pC at which table 0 gives \a Thetal, by a secant iteration from
        \a pCStart. Never fails: after 49 iterations it warns and returns its
        last value. */
    double pC_Thetal_iterative(double Thetal, double pCStart) const;

    /*! The storage function in force (storageType): 0 retention table,
        2 sorption isotherm, 4 none. */
    int type() const { return storageType; }

    /*! The tables, indexed by Functions. */
    ZBL::LinearSpline     functions[NUM_F];
    /*! Storage function in force. */
    moistureStorageType_t storageType;
    /*! THETA_EFF of the material (m3/m3), copied by the preparation. */
    double                thetaEff;
    /*! Slope dTheta_l/dp_l at and above the reference pressure (1/Pa). */
    double                satSlope;
    /*! Theta_l at the reference pressure (m3/m3). */
    double                thetaRef;
    /*! Reference liquid pressure (Pa). */
    double                plRef;
    /*! RH(Theta_l), the sorption isotherm with x and y exchanged. */
    ZBL::LinearSpline     rhInverse;
    /*! Van Genuchten retention curve; no material data give it modes yet. */
    MrcVG                 mrcVG;
    /*! Theta_l(p_l) between -100 Pa and saturation. */
    SaturationPolynomial  wetEnd;

private:
    static const SectionFormat FORMAT;

    /*! Tables 0 to 2 as the last scaling left them. */
    ScaledTables<3>       m_scaled;
};

} // namespace MM

#endif // MATERIALS_MOISTURESTORAGE_H
