#ifndef POST_PROCESSOR_CHART_MODEL_CHARTCOMPONENTRECORD_H
#define POST_PROCESSOR_CHART_MODEL_CHARTCOMPONENTRECORD_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "platform/gui/ChartModel.h"

/*! The chart itself inside a chart stream: titles, legend, margins, axes
    and the series with their looks, but not their points (the chart stream
    writes those after it).

    Form (little-endian): the signature "KXCR", int32 record version
    (currently 3; version 1 lacks the pointers' vertical size, the line
    series' stairs, stacking and 3D options, the surface and contour looks
    and, at the end of the body, the chart's colour and background picture;
    versions 1 and 2 lack the chart's display switches at the end of the
    chart's own part and the axes' tick lengths, minor tick count,
    date-time display and label angle at the end of the body), int32 byte
    length n of the body, n body bytes. The length
    makes the record self-delimiting; a reader refuses other signatures
    (such as a foreign component stream), unknown versions, bodies longer
    than the stream and bodies whose parts do not add up to n. Written and
    read again, a chart gives the same bytes. Version 2 also keeps the
    legend's looks, after the series; version 4 the background gradient
    at the very end. Version 5 has the form of version 4; records before it were
    written while the vertical axes' titles were drawn turned whatever
    their angle: a left (right) axis title angle of 0 there reads as 90
    (270), so that such charts look as they did. */
class ChartComponentRecord {
public:
    static constexpr std::int32_t Version = 5;
    static const char Signature[4];

    /*! Writes the record of \a chart in record version \a version (1 to
        Version; an earlier version leaves out what it cannot hold);
        returns the bytes written. Throws std::invalid_argument for another
        version. */
    static std::int64_t Write(const PLATFORM::ChartModel & chart, std::ostream & out,
                              std::int32_t version = Version);
    /*! Replaces the looks and series of \a chart by the record's (the
        series come without points). Throws WrongTeeFileFormat "invalid
        chart file" for a damaged or foreign record; \a chart may then hold
        part of the record. */
    static void Read(std::istream & in, PLATFORM::ChartModel & chart);
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTCOMPONENTRECORD_H
