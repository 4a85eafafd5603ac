#ifndef MATERIALS_AIRTRANSPORT_H
#define MATERIALS_AIRTRANSPORT_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"

namespace MM {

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
