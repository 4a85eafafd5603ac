#ifndef RESULTCONV_SELECTIONSUMMARY_H
#define RESULTCONV_SELECTIONSUMMARY_H

#include <cstddef>
#include <string>
#include <vector>

#include "results/Morvena5OutputData.h"

namespace RESULTCONV {

/*! The headers of the selected result files folded into one description.

    A property that is not set yet has its unset value (as after
    construction); a property on which the folded files disagree is mixed:
    -2 for codes, "<...>" for texts, the single entry -1 for the list of
    element or side numbers, an empty material table.
*/
class SelectionSummary {
public:
    static const int MIXED = -2;
    static const char * const MIXED_TEXT;   ///< "<...>"

    /*! Folds one file's header in, member by member. False when one of the
        texts (quantity, value unit, time unit) differs from those folded
        before, so that the files cannot be merged. */
    bool add(const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & file);

    /*! The lines of the file information, in order. \a mergeable is set to
        false when the output, space or time type is not one known value. */
    std::vector<std::string> informationLines(bool & mergeable) const;

    int                 type = 2;           ///< 0 field, 1 flux, 2 unset
    int                 spaceType = 3;      ///< 0 SINGLE, 1 MEAN, 2 INTEGRAL, 3 unset
    int                 timeType = 3;       ///< 0 NONE, 1 MEAN, 2 INTEGRAL, 3 unset
    int                 dataFormat = 4;     ///< 0..3 as the result record, 4 unset
    int                 geometryType = -1;  ///< 0 plane 1D, 1 plane 2D, 2 rotation symmetric, -1 unset
    std::string         quantity;
    std::string         valueUnit;
    std::string         timeUnit;
    std::vector<int>    indices;            ///< element or side numbers; {-1} when mixed
    std::vector<MORVENA5_OUTPUT_FILE_FILTERS::MaterialDef> materials;
    std::size_t         columnCount = 0;    ///< grid columns of the first file with a geometry
    std::size_t         rowCount = 0;       ///< grid rows of that file
};

} // namespace RESULTCONV

#endif // RESULTCONV_SELECTIONSUMMARY_H
