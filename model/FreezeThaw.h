#ifndef MODEL_FREEZETHAW_H
#define MODEL_FREEZETHAW_H

namespace MM {
class Material;
}

namespace ZBL {
class Parameter;
}

namespace MORVENA {

/*! Freeze-thaw counting of one element of a calculation: the pore volume
    that ice may fill, whether the element counts as frozen, its current ice
    ratio and the number of completed freeze-thaw cycles. The solver keeps one
    record per element, sets each one's material once and updates all of
    them every 10 s of simulated time. A cycle is counted at the thawing that
    ends a frozen period. A plain copyable record.
*/
class FreezeThaw {
public:
    /*! Not frozen, no material, pore volume 1, no cycles, ice ratio 0. */
    FreezeThaw();

    /*! Keeps the material \a m and takes its pore volume: THETA_POR when
        given, else THETA_EFF, each in m3/m3 (the base unit, whatever unit the
        material file gives). Without either the material pointer becomes
        null and the pore volume stays. Throws ZBL::Exception "NULL pointer
        passed to FreezeThaw setMaterial()." for a null pointer. */
    void setMaterial(const MM::Material * m);

    /*! Takes the pore volume from the two material parameters (see
        setMaterial()); returns false, leaving the pore volume unchanged,
        when neither is given. */
    bool takePoreVolume(const ZBL::Parameter & thetaPor, const ZBL::Parameter & thetaEff);

    /*! Recomputes ice ratio, frozen state and cycle count from the ice mass
        density \a rhoIce (kg/m3), the temperature \a T (K), the freezing
        threshold \a threshold (an ice ratio) and the thaw criterion
        \a thawCriterion (0 by temperature, 1 by ice content, other values
        clear the frozen state without counting). A pore volume that is not
        positive gives the ice ratio 0. */
    void update(double rhoIce, double T, double threshold, int thawCriterion);

    bool                    frozen;
    const MM::Material *    material;
    double                  poreVolume;     ///< m3/m3
    int                     cycles;
    double                  iceRatio;
};

} // namespace MORVENA

#endif // MODEL_FREEZETHAW_H
