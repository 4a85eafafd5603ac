#ifndef MODEL_WTACONVECTIONMODEL_H
#define MODEL_WTACONVECTIONMODEL_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Matrix.h"
#include "base/Parameter.h"
#include "model/FieldConditionModelBase.h"

class TiXmlElement;

namespace MORVENA {

class MorSelection;

/*! Model of the field-condition kind CONVECTIVE_SOURCE: moist indoor air
    that leaks through the building envelope deposits moisture in the
    assigned part of the construction (convection moisture source after the
    WTA guideline 6-2).

    The driving pressure difference is the stack effect of the indoor-outdoor
    temperature difference over half the height of the air space plus a
    mechanical pressure difference; the air flow follows from the envelope's
    air permeability q50 (flow coefficient = q50 in m3/m2s / 750); the air
    deposits the vapour by which its density exceeds the saturation density
    at the coldest assigned element, spread over the assignment's thickness.

    Unlike the other kinds, such a condition keeps its lines in the project
    file through the model (after the condition's TYPE, NAME, START_TIME,
    END_TIME and FLAGS lines):

          CMP_Q50                  = 3 m3/m2h
          CMP_HEIGHT               = 2.5 m
          CMP_DIFFPRESSURE_MECH    = 0 Pa
          CMC_INDOOR_TEMPER        = Indoor temperature
          CMC_OUTDOOR_TEMPER       = Outdoor temperature
          CMC_INDOOR_RELHUM        = Indoor humidity
*/
class WTAConvectionModel : public FieldConditionModelBase {
public:
    /*! Climate links; keyword list "WTAConvectionModel::convectionModelClimate_t". */
    enum convectionModelClimate_t {
        CMC_INDOOR_TEMPER,      ///< Indoor temperature (TEMPER)
        CMC_OUTDOOR_TEMPER,     ///< Outdoor temperature (TEMPER)
        CMC_INDOOR_RELHUM,      ///< Indoor relative humidity (RELHUM)
        NUM_CMC
    };
    /*! Parameters; keyword list "WTAConvectionModel::convectionModelParam_t". */
    enum convectionModelParam_t {
        CMP_Q50,                ///< Volume air flow through the building envelope (q50)
        CMP_HEIGHT,             ///< Height of the contiguous air space (room height)
        CMP_DIFFPRESSURE_MECH,  ///< Pressure difference due to mechanical ventilation
        NUM_CMP
    };

    /*! Density of air in the stack-effect pressure, kg/m3. */
    static const double AIR_DENSITY;

    WTAConvectionModel() { clear(); }

    /*! Writes the given parameters and the non-empty climate names, indented
        by \a indent + 2. Never throws: errors are reported. */
    void write(std::ostream & out, unsigned int indent) const override;

    /*! Reads every remaining line of the condition's entry (NAME,
        START_TIME, END_TIME and FLAGS set the condition \a fc). On the first
        failure the cause (followed by "\nin '<name>'") and "Error reading
        field condition data!" are sent to the message handler (error,
        level -1, "[WTAConvectionModel::read]"), followed by a warning that
        names the condition and the line; the rest is not read, values read
        before the failure stay set. Never throws. */
    void read(MorFieldCond & fc, std::istream & in) override;

    /*! Links the three climate names (outdoor temperature, indoor
        temperature, indoor humidity) to the first climate condition of that
        name. A missing or wrongly typed condition is reported and
        std::runtime_error with an empty text is thrown. */
    void assignClimateCond(std::vector<MorClimateCond> & climateConds) override;

    /*! Empty names, links, elements and copy of the name; parameters
        cleared; thickness, flow coefficient, results and flag 0. */
    void clear() override;

    /*! Takes the assignment's elements (row by row) and its thickness across
        the construction. Throws ZBL::Exception (location
        "[WTAConvectionModel::prepare]"). Returns true. Defined in
        WTAConvectionModel.tpp. */
    template <typename Element>
    bool prepare(MorFieldCond & fc, const MorSelection & assignment,
                 const simple_matrix<int> & numberTable, const std::vector<Element> & elements);

    /*! Computes the moisture source and the air flow from the temperatures
        \a T (K) and the linked climate values; \a thetaL is not read.
        Throws ZBL::Exception for a missing climate link. Allocates nothing. */
    template <typename Element>
    void calculate(const MorFieldCond & fc, const std::vector<Element> & elements,
                   const std::vector<double> & T, const std::vector<double> & thetaL);

    /*! Appends the model's parameters, flow direction and climate references
        to the condition's version-6 element \a e. */
    void writeXML(TiXmlElement * e) const;

    /*! Sets the flow coefficient from the q50 parameter (value in m3/m2s
        divided by 750). Throws ZBL::Exception when q50 is not convertible. */
    void updateFlowCoefficient();

    /*! Moisture source and air flow for the given state: \a Ti, \a Te indoor
        and outdoor temperature (K), \a phi indoor relative humidity,
        \a rhoSat saturation vapour density at the coldest element. Sets
        moistureSource and airFlow. */
    void computeSource(double Ti, double Te, double phi, double rhoSat);

    std::string             climateCondNames[NUM_CMC];  ///< Climate condition names; empty for none.
    const MorClimateCond *  climateConds[NUM_CMC];      ///< Links into the calculation's climate conditions.
    ZBL::Parameter          para[NUM_CMP];              ///< Given when the name is not empty.
    double                  thickness;                  ///< Extent of the assignment across the construction, m.
    double                  flowCoefficient;            ///< q50 in m3/m2s / 750.
    double                  minTemperature;             ///< Lowest element temperature of the last calculate(), K.
    double                  satVapourDensity;           ///< Saturation vapour density at minTemperature, kg/m3.
    double                  moistureSource;             ///< g, kg/m3s.
    double                  airFlow;                    ///< q, m3/m2s.
    bool                    transportX;                 ///< Copy of the condition's flag CONVECTION_X.
    std::string             condName;                   ///< Copy of the condition's name (messages).
    std::vector<unsigned int> elementNumbers;           ///< Assigned elements, row by row.
};

} // namespace MORVENA

#endif // MODEL_WTACONVECTIONMODEL_H
