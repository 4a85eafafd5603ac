#include "model/FreezeThaw.h"

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/Parameter.h"
#include "materials/Material.h"

namespace MORVENA {

FreezeThaw::FreezeThaw() :
    frozen(false),
    material(nullptr),
    poreVolume(1.0),
    cycles(0),
    iceRatio(0)
{
}


void FreezeThaw::setMaterial(const MM::Material * m) {
    material = m;
    if (m == nullptr)
        throw ZBL::Exception("NULL pointer passed to FreezeThaw setMaterial().", "[FreezeThaw::setMaterial]");
    if (!takePoreVolume(m->m_paraStorage[MM::Material::MP_THETA_POR], m->m_paraStorage[MM::Material::MP_THETA_EFF]))
        material = nullptr;
}


bool FreezeThaw::takePoreVolume(const ZBL::Parameter & thetaPor, const ZBL::Parameter & thetaEff) {
    // values are held in the base unit m3/m3, also when the file gives Vol%
    if (!thetaPor.name.empty())
        poreVolume = thetaPor.value;
    else if (!thetaEff.name.empty())
        poreVolume = thetaEff.value;
    else
        return false;
    return true;
}


void FreezeThaw::update(double rhoIce, double T, double threshold, int thawCriterion) {
    // a material without pores (pore volume 0) holds no ice: its ratio is 0,
    // not the not-a-number of 0/0 that would reach the outputs
    iceRatio = (poreVolume > 0) ? rhoIce / ZBL::DENSITY_ICE / poreVolume : 0;
    if (!frozen) {
        frozen = (iceRatio >= threshold);
        return;
    }
    switch (thawCriterion) {
        case 0:
            if (T > 273.15) {
                frozen = false;
                ++cycles;
            }
            break;
        case 1:
            if (iceRatio < threshold) {
                frozen = false;
                ++cycles;
            }
            break;
        default:
            frozen = false;
            break;
    }
}

} // namespace MORVENA
