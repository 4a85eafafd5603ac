#include "solver/FieldCondAssignment.h"

#include <stdexcept>
#include <string>

#include "base/Exception.h"
#include "base/FormatString.h"

#include "model/MaterialDescription.h"

#include "solver/ElementAssignment.h"
#include "solver/SetupMessages.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

namespace {

const char * const LW_PREFIX = "Invalid field condition assignment of type LW_RADIATION";

/*! True when cell number \a n is an element of a material that is not air
    (an empty cell is not opaque). */
bool isOpaqueElement(const std::vector<MorElement> & elements, int n) {
    return n != -1 && !FieldConditionDetail::isAir(elements[static_cast<std::size_t>(n)].material);
}

} // namespace


void pair_radiation_walls(MorFieldCond & fc, const MorSelection & a, bool inX, const simple_matrix<int> & m,
                          std::vector<MorElement> & elements)
{
    const std::string dir = inX ? "X" : "Y";
    // along: the direction across the cavity (wall to wall); across: the
    // rows (inX) or columns whose walls are paired
    const int first = inX ? a.range.left : a.range.top;
    const int last = inX ? a.range.right : a.range.bottom;
    const int lineFirst = inX ? a.range.top : a.range.left;
    const int lineLast = inX ? a.range.bottom : a.range.right;
    if (last - first < 2)
        throw std::runtime_error(std::string(LW_PREFIX) + ": Range must have at least 3 elements in " + dir
                                 + "-direction.");

    auto cell = [&](int pos, int line) {
        return inX ? m.at(static_cast<unsigned int>(pos), static_cast<unsigned int>(line))
                   : m.at(static_cast<unsigned int>(line), static_cast<unsigned int>(pos));
    };
    for (int line = lineFirst; line <= lineLast; ++line) {
        const int wall1 = cell(first, line);
        const int inner1 = cell(first + 1, line);
        const int wall2 = cell(last, line);
        const int inner2 = cell(last - 1, line);
        if (wall1 == -1 || wall2 == -1)
            throw std::runtime_error(std::string(LW_PREFIX) + ", " + dir + "-direction: Selection encloses voids.");
        if (isOpaqueElement(elements, inner1) || isOpaqueElement(elements, inner2)) {
            if (line == lineFirst || line == lineLast)
                continue;
            throw std::runtime_error(std::string(LW_PREFIX) + ", " + dir
                                     + "-direction: Selection must enclose edges of materials with radiation "
                                       "exchange.");
        }
        for (int pos = first + 2; pos <= last - 1; ++pos)
            if (isOpaqueElement(elements, cell(pos, line)))
                throw std::runtime_error(std::string(LW_PREFIX) + ", different internal materials used.");

        MorElement & e1 = elements[static_cast<std::size_t>(wall1)];
        MorElement & e2 = elements[static_cast<std::size_t>(wall2)];
        e1.fieldConds.push_back(&fc);
        e2.fieldConds.push_back(&fc);
        if (inX) {
            e1.radiationPartnerRight = wall2;
            e2.radiationPartnerLeft = wall1;
        }
        else {
            e1.radiationPartnerBottom = wall2;
            e2.radiationPartnerTop = wall1;
        }
    }
}


void assign_fc(const std::vector<MorSelection> & assignments, std::vector<MorFieldCond> & fieldConds,
               const simple_matrix<int> & m, std::vector<MorElement> & elements)
{
    for (const MorSelection & a : assignments) {
        if (a.type != MorSelection::FIELDCOND)
            continue;
        MorFieldCond * fc = find_by_name(fieldConds, a.name);
        if (fc == nullptr)
            throw std::runtime_error("Field condition '" + a.name + "' is not defined!");

        for_each_element_in_range(a, m, [&](int n) {
            MorElement & e = elements[static_cast<std::size_t>(n)];
            e.fieldConds.push_back(fc);
            fc->elementNumbers.push_back(static_cast<unsigned int>(n));
            fc->totalVolume += e.volume;
        });

        switch (fc->type) {
            case MorFieldCond::LW_RADIATION:
                if (fc->flag(MorFieldCond::LW_RADIATION_X))
                    pair_radiation_walls(*fc, a, true, m, elements);
                if (fc->flag(MorFieldCond::LW_RADIATION_Y))
                    pair_radiation_walls(*fc, a, false, m, elements);
                break;
            case MorFieldCond::GAS_CONVECTION:
                fc->gasConvectionModel.prepare(*fc, a, m, elements);
                break;
            case MorFieldCond::CONVECTIVE_SOURCE:
                fc->wtaModel.prepare(*fc, a, m, elements);
                break;
            case MorFieldCond::AMBIENTRADIATION:
                fc->ambientRadiationModel.prepare(*fc, a, m, elements);
                break;
            default:
                break;
        }
    }
}


void check_remote_water_sinks(const std::vector<MorFieldCond> & fieldConds, const std::vector<MorElement> & elements) {
    for (const MorFieldCond & fc : fieldConds) {
        if (fc.type != MorFieldCond::REMWATSINK)
            continue;
        for (unsigned int n : fc.elementNumbers) {
            const MaterialDescription * mat = elements.at(n).material;
            if (mat == nullptr || FieldConditionDetail::thetaEff(mat) > 0)
                continue;
            throw ZBL::Exception(ZBL::FormatString("Field condition '%1' of type '%2' is assigned to material '%3', "
                                                   "which has no effective saturation moisture content "
                                                   "(THETA_EFF)!")
                                     .arg(fc.name).arg(fc.typeText()).arg(mat->name()),
                                 SETUP_FUNC_ID);
        }
    }
}

} // namespace MORVENA_SOLVER_LIB
