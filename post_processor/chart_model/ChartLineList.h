#ifndef POST_PROCESSOR_CHART_MODEL_CHARTLINELIST_H
#define POST_PROCESSOR_CHART_MODEL_CHARTLINELIST_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "post_processor/chart_model/Chart2DLine.h"

/*! The line-list file (".lid") of a chart's vertical and horizontal lines:
    "NumVerticalLines= n", n text lines of line records, "NumHorizontalLines=
    m", m text lines. Orientation comes from the section; name and style are
    not stored. */
class ChartLineList {
public:
    /*! Writes the file (an existing one is replaced only on success);
        false when it cannot be written. */
    static bool WriteLineList(const std::vector<KX::Chart2DLine> & vertical,
                              const std::vector<KX::Chart2DLine> & horizontal, const ZBL::Path & path);
    /*! Reads both sections; false on a missing file, a count that is no
        number of 0 or more, or a line of fewer than 4 or more than 6 fields.
        Records read before a failure stay in the lists. */
    static bool ReadLineList(std::vector<KX::Chart2DLine> & vertical, std::vector<KX::Chart2DLine> & horizontal,
                             const ZBL::Path & path);
    /*! As above; on failure \a error names the file, the line and the
        cause. A section of more than MaxLines lines is refused. */
    static bool ReadLineList(std::vector<KX::Chart2DLine> & vertical, std::vector<KX::Chart2DLine> & horizontal,
                             const ZBL::Path & path, std::string & error);
    static constexpr int MaxLines = 100000;

    /*! A construction line of a result folder: the larger end first, black,
        width 1, solid, named "Line". */
    static KX::Chart2DLine MakeConstructionLine(double position, double endA, double endB, bool fullRange,
                                                bool vertical);
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTLINELIST_H
