#ifndef GUI_SIDECHOICESKETCH_H
#define GUI_SIDECHOICESKETCH_H

#include <bitset>
#include <vector>

#include "model/MorSelection.h"

namespace MORVENA {

/*! The sketch of the side choice dialog: a rectangle whose chosen sides are
    drawn bold, and the bands near its sides that toggle them. */
class SideChoiceSketch {
public:
    typedef std::bitset<MorSelection::NUM_L> Sides;

    struct Segment {
        int                     x1, y1, x2, y2;
        int                     penWidth;   ///< 3 for a chosen side, else 1
        MorSelection::location_t side;
    };

    /*! The top, right, bottom and left side, in this order, of a box of
        \a w x \a h pixels: (5,5) - (w-10,5) - (w-10,h-10) - (5,h-10). */
    static std::vector<Segment> segments(int w, int h, const Sides & sides);

    /*! The side whose band holds (x, y): top, bottom, left, right in this
        order of precedence; NUM_L for none. */
    static MorSelection::location_t sideAt(int x, int y, int w, int h);

    /*! The refusal of confirming \a sides ("" when at least one of the four
        sides is chosen). */
    static const char * refusal(const Sides & sides);
};

} // namespace MORVENA

#endif // GUI_SIDECHOICESKETCH_H
