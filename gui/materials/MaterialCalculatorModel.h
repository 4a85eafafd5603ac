#ifndef GUI_MATERIALS_MATERIALCALCULATORMODEL_H
#define GUI_MATERIALS_MATERIALCALCULATORMODEL_H

#include <array>
#include <string>

#include "materials/MaterialFunctors.h"

namespace MORVENA {

/*! The moisture state calculator of one prepared material at 293.15 K: the
    user gives one of moisture content, relative humidity, capillary
    pressure, its decimal logarithm or the saturation degree; the model
    derives the other storage quantities and the transport properties. The
    material is read only and must outlive the model. */
class MaterialCalculatorModel {
public:
    /*! The five input fields and the seven transport fields, in dialog order. */
    enum Field {
        MOISTURE_CONTENT, REL_HUM, PC, LG_PC, SAT_DEGREE,
        KL, DL, KV, DV, MEW, LAMBDA, KG,
        NUM_FIELDS
    };

    explicit MaterialCalculatorModel(const MM::Material & material);

    /*! False for a material without moisture storage (storage type 4):
        the calculator is not shown then. */
    bool hasStorage() const;
    /*! The state of an opened dialog: Θ 0, φ 0, pc at Θ 0; the contents
        THETA_EFF and THETA_POR read from the material. */
    void reset();

    /*! One input, as typed (either decimal separator). A text that is not a
        number, or a value outside the field's range, changes nothing;
        false then. Capillary pressure 0 is refused: its logarithm does not
        exist. */
    bool enter(Field field, const std::string & text);

    /*! The text of every field for the current state (6 significant digits). */
    std::array<std::string, NUM_FIELDS> fieldTexts() const;
    /*! "0 - " and THETA_EFF. */
    std::string moistureRangeLabel() const;

    double thetal() const { return m_thetal; }
    double rh() const { return m_rh; }
    double pc() const { return m_pc; }

    /*! The Kelvin relation with the limits 1e-10 and saturation (-1 Pa). */
    static double pcFromRH(double rh);
    static double rhFromPc(double pc);

private:
    const MM::Material &    m_material;
    MM::RHFromThetal        m_rhFromThetal;
    MM::ThetalFromRH        m_thetalFromRH;
    MM::ThetalFromLgPc      m_thetalFromLgPc;
    MM::PcFromThetal        m_pcFromThetal;
    MM::LambdaFromThetal    m_lambda;
    MM::KvFromThetal        m_kv;
    MM::MewFromRH           m_mew;
    MM::DvFromThetal        m_dv;
    MM::KlFromThetal        m_kl;
    MM::DlFromThetal        m_dl;
    MM::KgFromThetal        m_kg;
    double m_thetal = 0;
    double m_rh = 0;
    double m_pc = 0;
    double m_thetaEff = 0;
    double m_thetaPor = 0;
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALCALCULATORMODEL_H
