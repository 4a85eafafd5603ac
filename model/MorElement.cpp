#include "model/MorElement.h"

#include "model/MorSide.h"

namespace MORVENA {

MorElement::MorElement()
    : ZBL::point2D<int>(-1, -1),
      number(-1),
      radiationPartnerLeft(-1),
      radiationPartnerRight(-1),
      radiationPartnerTop(-1),
      radiationPartnerBottom(-1),
      leftSide(nullptr),
      rightSide(nullptr),
      topSide(nullptr),
      bottomSide(nullptr),
      material(nullptr),
      dx(-1.0),
      dy(-1.0),
      dz(-1.0),
      xCenter(-1.0),
      yCenter(-1.0),
      volume(-1.0)
{
}

MorElement * MorElement::leftNeighbour() const {
    return leftSide != nullptr ? leftSide->element1 : nullptr;
}

MorElement * MorElement::rightNeighbour() const {
    return rightSide != nullptr ? rightSide->element2 : nullptr;
}

MorElement * MorElement::topNeighbour() const {
    return topSide != nullptr ? topSide->element1 : nullptr;
}

} // namespace MORVENA
