#ifndef MODEL_FIELDMODELAMBIENTRADIATION_H
#define MODEL_FIELDMODELAMBIENTRADIATION_H

#include <vector>

#include "base/Matrix.h"
#include "model/FieldConditionModelBase.h"

namespace MORVENA {

class MorSelection;

/*! Model of the field-condition kind AMBIENTRADIATION: a strip of elements,
    one column wide or one row high, exchanges long-wave radiation with the
    surroundings through the side that faces air in one direction.

    prepare() picks the direction from the emission coefficient the condition
    gives (of LEFT, RIGHT, TOP, BOTTOM the last given one wins) and checks the
    assignment's geometry and the air beside it. The solver evaluates the
    exchange from the direction; the model computes nothing itself.
*/
class FieldModelAmbientRadiation : public FieldConditionModelBase {
public:
    enum direction_t {
        D_LEFT,
        D_RIGHT,
        D_TOP,
        D_BOTTOM,
        D_NONE
    };

    FieldModelAmbientRadiation() : direction(D_NONE) {}

    void write(std::ostream & out, unsigned int indent) const override {}
    void read(MorFieldCond & fc, std::istream & in) override {}
    void assignClimateCond(std::vector<MorClimateCond> & climateConds) override {}
    void clear() override { direction = D_NONE; }

    /*! Chooses the direction and checks the assignment (columns x1..x2, rows
        y1..y2 of the range). Throws ZBL::Exception (location
        "[FieldModelAmbientRadiation::prepare]"); a neighbour position outside
        the grid fails with the element-number table's range error.
        Returns true. Defined in FieldModelAmbientRadiation.tpp. */
    template <typename Element>
    bool prepare(MorFieldCond & fc, const MorSelection & assignment,
                 const simple_matrix<int> & elementNumbers, const std::vector<Element> & elements);

    /*! Nothing to compute. */
    template <typename Element>
    void calculate(const MorFieldCond & fc, const std::vector<Element> & elements,
                   const std::vector<double> & T, const std::vector<double> & thetaL) {}

    /*! A direction_t value: the side through which every element exchanges. */
    int direction;
};

} // namespace MORVENA

#endif // MODEL_FIELDMODELAMBIENTRADIATION_H
