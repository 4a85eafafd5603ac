#ifndef POST_PROCESSOR_STYLING_COLORGRADIENT_H
#define POST_PROCESSOR_STYLING_COLORGRADIENT_H

#include <vector>

#include "platform/TColor.h"

/*! Colours between \a first and \a last in \a count steps (count + 1
    colours, the first and the last included) by \a model: 1 hue, lightness
    and saturation together; 2 and 3 the hue alone, with the lightness and
    saturation of the colour of lower hue. False (colours unchanged) for a
    count below 2 or another model. */
bool makeColorGradient(PLATFORM::TColor first, PLATFORM::TColor last, int count,
                       std::vector<PLATFORM::TColor> & colors, int model);

/*! Black or white, whichever reads better on \a background. */
PLATFORM::TColor contrastTextColor(PLATFORM::TColor background);

#endif // POST_PROCESSOR_STYLING_COLORGRADIENT_H
