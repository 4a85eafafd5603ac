/*
 * Marks a new side as not yet set up, with -1 for numbers and null for elements.
 */
#include "model/MorSide.h"

namespace MORVENA {

MorSide::MorSide()
    : ZBL::point2D<int>(-1, -1),
      number(-1),
      horizontal(false),
      element1(nullptr),
      element2(nullptr),
      xCoord(-1.0),
      yCoord(-1.0),
      weight1(-1.0),
      weight2(-1.0),
      inverseDistance(-1.0),
      area(-1.0)
{
}

} // namespace MORVENA
