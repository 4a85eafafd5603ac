#include "gui/materials/MaterialCalculatorModel.h"

#include <cmath>

#include "base/CheckedMath.h"
#include "base/StringUtils.h"
#include "gui/materials/MaterialFunctionCurves.h"
#include "materials/Material.h"
#include "platform/NumberText.h"
#include "platform/ValueText.h"

namespace MORVENA {

MaterialCalculatorModel::MaterialCalculatorModel(const MM::Material & material) :
    m_material(material),
    m_rhFromThetal(material),
    m_thetalFromRH(material),
    m_thetalFromLgPc(material),
    m_pcFromThetal(material, false),
    m_lambda(material),
    m_kv(material),
    m_mew(material),
    m_dv(material),
    m_kl(material),
    m_dl(material),
    m_kg(material)
{
}

bool MaterialCalculatorModel::hasStorage() const {
    return m_material.m_moistureStorage.type() != MM::MoistureStorage::MST_NONE;
}

void MaterialCalculatorModel::reset() {
    m_thetal = 0;
    m_rh = 0;
    m_pc = m_pcFromThetal.value(0);
    const ZBL::Parameter & eff = m_material.m_paraStorage[MM::Material::MP_THETA_EFF];
    const ZBL::Parameter & por = m_material.m_paraStorage[MM::Material::MP_THETA_POR];
    m_thetaEff = eff.name.empty() ? 0.0 : eff.value;
    m_thetaPor = por.name.empty() ? 0.0 : por.value;
}

double MaterialCalculatorModel::pcFromRH(double rh) {
    return MaterialFunctionCurves::plFromRH(rh);
}

double MaterialCalculatorModel::rhFromPc(double pc) {
    return MaterialFunctionCurves::rhFromPl(pc);
}

bool MaterialCalculatorModel::enter(Field field, const std::string & text) {
    double x = 0;
    if (!PLATFORM::strToDouble(text, x))
        return false;
    switch (field) {
    case MOISTURE_CONTENT:
        if (x < 0 || x > m_rhFromThetal.thetaMax)
            return false;
        m_thetal = x;
        m_rh = m_rhFromThetal.value(x);
        m_pc = m_pcFromThetal.value(x);
        return true;
    case REL_HUM:
        if (x / 100 < 0 || x / 100 > 1)
            return false;
        m_rh = x / 100;
        m_thetal = m_thetalFromRH.value(m_rh);
        m_pc = pcFromRH(m_rh);
        return true;
    case PC:
        if (x < -1e12 || x >= 0)
            return false;
        m_pc = x;
        m_rh = rhFromPc(x);
        m_thetal = m_thetalFromLgPc.value(std::log10(-x));
        return true;
    case LG_PC:
        if (x < 0 || x > 12)
            return false;
        m_pc = -std::pow(10.0, x);
        m_rh = rhFromPc(m_pc);
        m_thetal = m_thetalFromLgPc.value(x);
        return true;
    case SAT_DEGREE:
        if (x / 100 < 0 || x / 100 > 1)
            return false;
        m_thetal = x / 100 * m_thetaEff;
        m_rh = m_rhFromThetal.value(m_thetal);
        m_pc = m_pcFromThetal.value(m_thetal);
        return true;
    default:
        return false;
    }
}

std::array<std::string, MaterialCalculatorModel::NUM_FIELDS> MaterialCalculatorModel::fieldTexts() const {
    std::array<std::string, NUM_FIELDS> t;
    t[MOISTURE_CONTENT] = ZBL::val2string(m_thetal);
    t[REL_HUM] = ZBL::val2string(m_rh * 100);
    t[PC] = ZBL::val2string(m_pc);
    t[LG_PC] = ZBL::val2string(ZBL::f_log10(-m_pc));
    t[SAT_DEGREE] = ZBL::val2string(m_thetaPor != 0 ? m_thetal / m_thetaPor * 100 : std::nan(""));
    t[KL] = ZBL::val2string(m_kl.value(m_thetal));
    t[DL] = ZBL::val2string(m_dl.value(m_thetal));
    t[KV] = ZBL::val2string(m_kv.value(m_thetal));
    t[DV] = ZBL::val2string(m_dv.value(m_thetal));
    t[MEW] = ZBL::val2string(m_mew.value(m_rh));
    t[LAMBDA] = ZBL::val2string(m_lambda.value(m_thetal));
    t[KG] = ZBL::val2string(m_kg.value(m_thetal));
    return t;
}

std::string MaterialCalculatorModel::moistureRangeLabel() const {
    return "0 - " + PLATFORM::FloatToStr(m_thetaEff);
}

} // namespace MORVENA
