#ifndef MATERIALS_AIRTRANSPORT_H
#define MATERIALS_AIRTRANSPORT_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"

namespace MM {

class Material;

/*! The air permeability of a material in one direction (sections
    "AIR_TRANSPORT", "AIR_TRANSPORT_V", "AIR_TRANSPORT_W"), as a table
    Kg(Theta_l) or from the dry air permeability KG. */
class AirTransport : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list AirTransport::Functions. */
    enum Functions {
        F_KG_THETA_L,       ///< "Kg(Theta_l)", s over m3/m3
        NUM_F
    };

    AirTransport();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! direction 0, 1, 2 gives the header suffix none, "_V", "_W". */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    /*! Prepares the air permeability of \a direction (0 u, 1 v, 2 w). May add
        the flag AIR_TIGHT to \a mat and set its THETA_POR and THETA_EFF (air).
        Throws ZBL::Exception, also when the table fails a check. */
    void prepareCalculation(Material & mat, int direction);
    /*! Checks the table against the base parameters; throws ZBL::Exception
        at the first violation. */
    void checkLimits(const Material & mat);

    /*! Air permeability (s) at the liquid water content \a Thetal (m3/m3) by
        the model in force; 0 without air transport. Never throws. */
    double Kg_Thetal(double Thetal) const;

    /*! The model in force (modelType). */
    int kgType() const { return modelType; }

    ZBL::LinearSpline functions[NUM_F];
    /*! Air transport model: 0 table, 1 standard air-flow model, 2 none. */
    int               modelType;
    /*! Saturation water content of the standard model (m3/m3). */
    double            thetaSat;
    /*! Dry air permeability of this direction (s). */
    double            kg;

private:
    static const SectionFormat FORMAT;
};

} // namespace MM

#endif // MATERIALS_AIRTRANSPORT_H
