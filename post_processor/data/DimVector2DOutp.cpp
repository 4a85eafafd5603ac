#include "post_processor/data/DimVector2DOutp.h"

#include <stdexcept>

namespace {

const char * const NO_BINARY_FORM = "Vector output has no binary form";

/*! Smallest (\a largest false) or largest valid entry; invalid when none. */
DimValue extreme(const DimValueVector & v, bool largest) {
    if (v.size() == 0)
        return DimValue();
    return largest ? v.maxInRange(0, v.size() - 1) : v.minInRange(0, v.size() - 1);
}

} // namespace

DimVector2DOutp::DimVector2DOutp() :
    DimOutp(6)
{
}

DimVector2DOutp::DimVector2DOutp(const DimVector2DOutp & other) :
    DimOutp(other),
    m_x(other.m_x),
    m_first(other.m_first),
    m_second(other.m_second),
    m_direction(other.m_direction)
{
}

DimValue DimVector2DOutp::minValue() const {
    return extreme(m_first, false);
}

DimValue DimVector2DOutp::maxValue() const {
    return extreme(m_first, true);
}

DimValue DimVector2DOutp::minX() const {
    return extreme(m_x, false);
}

DimValue DimVector2DOutp::maxX() const {
    return extreme(m_x, true);
}

int DimVector2DOutp::readAscii(const std::string &, clib::Notification *, int, int, const DimHeader &,
                               std::istream &) {
    return 1;
}

void DimVector2DOutp::serialize(std::ostream &) const {
    throw std::logic_error(NO_BINARY_FORM);
}

void DimVector2DOutp::deserialize(std::istream &, int, const HeaderInformation &, clib::Notification *) {
    throw read_error(NO_BINARY_FORM);
}

bool DimVector2DOutp::isEqual(const DimOutp & other) const {
    const auto * o = dynamic_cast<const DimVector2DOutp *>(&other);
    return o != nullptr && name() == o->name() && m_direction == o->m_direction && m_x == o->m_x &&
           m_first == o->m_first && m_second == o->m_second;
}
