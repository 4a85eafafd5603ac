#ifndef GUI_COLROWCHANGERULES_H
#define GUI_COLROWCHANGERULES_H

#include <string>
#include <vector>

#include "base/Rectangle.h"

namespace MORVENA {

/*! What the column and row change dialog shows, without widgets. */
class ColRowChangeRules {
public:
    /*! The text naming the selected element or range (1-based). */
    static std::string rangeInfo(const ZBL::rectangle<int> & selection);
    /*! The step first..last have in common in \a steps, -1 when they are not
        all exactly equal (or the run is not within \a steps). */
    static double commonStep(const std::vector<double> & steps, int first, int last);
};

} // namespace MORVENA

#endif // GUI_COLROWCHANGERULES_H
