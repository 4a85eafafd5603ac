/*
 * Works out where the sketch's lines run, which side a point belongs to and whether a choice may
 * be confirmed, purely from the passed size and side set.
 */
#include "gui/construction/SideChoiceSketch.h"

namespace MORVENA {

std::vector<SideChoiceSketch::Segment> SideChoiceSketch::segments(int w, int h, const Sides & sides) {
    const auto pen = [&sides](MorSelection::location_t s) { return sides.test(s) ? 3 : 1; };
    return { Segment{ 5, 5, w - 10, 5, pen(MorSelection::TOP), MorSelection::TOP },
             Segment{ w - 10, 5, w - 10, h - 10, pen(MorSelection::RIGHT), MorSelection::RIGHT },
             Segment{ w - 10, h - 10, 5, h - 10, pen(MorSelection::BOTTOM), MorSelection::BOTTOM },
             Segment{ 5, h - 10, 5, 5, pen(MorSelection::LEFT), MorSelection::LEFT } };
}

MorSelection::location_t SideChoiceSketch::sideAt(int x, int y, int w, int h) {
    // The bands reach 3 pixels to both sides of the drawn lines: y = 5 gives 2 to 8, and for h =
    // 100 the bottom line at 90 gives 87 to 93. Corners lie in two bands, so the order of the
    // tests decides: (5, 5) is TOP.
    if (1 < x && x < w - 6 && 1 < y && y < 9)
        return MorSelection::TOP;
    if (1 < x && x < w - 6 && h - 14 < y && y < h - 6)
        return MorSelection::BOTTOM;
    if (1 < x && x < 9 && 1 < y && y < h - 6)
        return MorSelection::LEFT;
    if (w - 14 < x && x < w - 6 && 1 < y && y < h - 6)
        return MorSelection::RIGHT;
    return MorSelection::NUM_L;
}

const char * SideChoiceSketch::refusal(const Sides & sides) {
    const bool any = sides.test(MorSelection::LEFT) || sides.test(MorSelection::RIGHT)
                     || sides.test(MorSelection::TOP) || sides.test(MorSelection::BOTTOM);
    return any ? "" : "You need to select at least one side.";
}

} // namespace MORVENA
