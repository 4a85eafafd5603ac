#ifndef POST_PROCESSOR_CHART_MODEL_CHARTSTREAM_H
#define POST_PROCESSOR_CHART_MODEL_CHARTSTREAM_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/SeriesEnums.h"

class ChartInfos;

/*! One chart of a chart file with all its series. Form (little-endian):
    u16 magic 0x3060, u16 version (0x1400 written); from version 0x1301 on
    the int32 chart type; the chart's component record (ChartComponentRecord:
    looks and series without points); a byte, non-zero when the series data
    follow; then one series data record per series in series order:

        kind (byte, SeriesEnums::TSeriesType), int32 contour levels (kind 3,
        else 0), for kind 4 from version 0x0300 on two bytes (transparent,
        interpolate), point-field flags (byte: bit 0 first value, 1 colours,
        2 labels, 3 mark positions), int32 point count N and N point
        records: first value (f64, bit 0), mandatory value (f64), colour
        (u32, bit 1), label (length byte and characters, bit 2), the values
        of further lists (f64 each), mark position (34 bytes, bit 3).

    The first value is the x of an ordinary series and the y of a
    horizontal one. Stateless. */
class ChartStream {
public:
    static constexpr std::uint16_t Magic = 0x3060;
    static constexpr std::uint16_t Version = 0x1400;
    /*! Only points up to this index are examined for own colours and
        labels. */
    static constexpr std::size_t ScanLimit = 10000;

    enum PointFlags : unsigned char {
        pfFirstValue = 0x01,
        pfColors = 0x02,
        pfLabels = 0x04,
        pfMarkPositions = 0x08
    };

    /*! Writes the chart stream of \a chart; false when the stream failed. */
    static bool WriteChartStream(const PLATFORM::ChartModel & chart, std::ostream & out, bool withSeriesData,
                                 int chartType);
    /*! Reads a chart stream into the chart of \a record (its series and
        looks are replaced) and returns the stream's version. Throws
        WrongTeeFileFormat: "invalid chart file header" for a wrong magic
        (nothing changed), "invalid chart file" for a damaged or foreign
        chart record, a damaged series data record or a stream that ends
        early. */
    static std::uint16_t ReadChartStream(ChartInfos & record, std::istream & in);

    /*! The series data records of all series of \a chart. */
    static void WriteSeriesData(const PLATFORM::ChartModel & chart, std::ostream & out,
                                const std::vector<SeriesEnums::TSeriesType> & kinds,
                                const std::vector<int> & levels);
    /*! Reads one series data record into series \a index of \a chart (a
        surface of kind 3 becomes a contour again); \a header is the
        stream's first four bytes (magic low, version high). */
    static void ReadSeriesData(std::istream & in, PLATFORM::ChartModel & chart, std::size_t index,
                               std::uint32_t header);

    static unsigned char SeriesPointFlags(const PLATFORM::ChartSeries & series);
    static void WriteSeriesPoints(std::ostream & out, const PLATFORM::ChartSeries & series);
    static void WriteSeriesPoint(std::ostream & out, const PLATFORM::ChartSeries & series, std::size_t index,
                                 unsigned char flags);
    static void ReadSeriesPoint(std::istream & in, std::size_t index, unsigned char flags, int valueLists,
                                bool horizontal, PLATFORM::ChartSeries & series);
    /*! A label: one length byte and the characters; labels longer than 255
        bytes are cut there (at the start of a character). */
    static void WriteShortText(std::ostream & out, const std::string & text);
    static std::string ReadShortText(std::istream & in);
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTSTREAM_H
