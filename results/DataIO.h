#ifndef RESULTS_DATAIO_H
#define RESULTS_DATAIO_H

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/Path.h"
#include "base/Unit.h"
#include "results/GeoFile.h"
#include "results/ValueCache.h"
#include "results/ValueTexts.h"

namespace ZBL {
class NotificationHandler;
}

namespace DATAIO {

/*! What DataIO::readTextSeries(), DataIO::readTextRecords() and the
    one-pass readers of binary results (readSeries(), readRecords()) throw
    when the values of a line or record cannot be read while every time
    could: an ordinary exception chain, told apart from the failures of the
    times by its type. */
class TextValuesError : public ZBL::Exception {
public:
    explicit TextValuesError(const ZBL::Exception & chain) : ZBL::Exception(chain) {}
};

/*! One result file of version 6 (".q6o" text, ".q6b" binary) or of
    version 5 (".out", recognised by its first line), read in two phases:
    read() takes the header and the list of time points; the values of a
    time point are read from the file when data() is first asked for them
    and then stay cached until the next read().

    The header names the geometry file (geoFileName) whose element or side
    table the \a indices refer to; version-5 files carry their geometry in
    the file instead (\a geometry).

    File positions are 64-bit, so results beyond 4 GiB read the right
    records. All failures are ZBL::Exception chains; findings that do not
    stop reading (an undeterminable data format, a material missing from an
    embedded geometry, decreasing times) go to the message handler.

    A container is used by one thread at a time; data() changes it (it
    caches). The binary file stays open between reads of values while it is
    the file that the name refers to: every read of values that goes to the
    file first checks the name, so a file that was removed cannot be read
    and a file that was replaced is opened anew. Values are read in blocks
    of consecutive records (the records that follow the one asked for are
    kept for the next calls), so reading every time point reads the file
    once. A file that grows while a simulation runs is seen with its new
    records after the next read(); a record that was incomplete is read
    again when it is next asked for.
*/
class DataIO {
public:
    /*! Header field TYPE. */
    enum class OutputType : std::int32_t {
        FIELD       = 0,    ///< values of elements
        FLUX        = 1,    ///< values of sides; indices are side numbers
        REFERENCE   = 2,    ///< always a time series
        UNKNOWN     = 3
    };
    /*! Header field SPACE_TYPE; everything but SINGLE gives one value per time point. */
    enum class SpaceType : std::int32_t {
        SINGLE      = 0,
        MEAN        = 1,
        INTEGRAL    = 2,
        UNKNOWN     = 3
    };
    /*! Header field TIME_TYPE. */
    enum class TimeType : std::int32_t {
        NONE        = 0,
        MEAN        = 1,
        INTEGRAL    = 2,
        UNKNOWN     = 3
    };
    /*! Layout of the values, see determineDataFormat(). */
    enum DataFormat {
        DF_2D       = 0,    ///< one value per time point: a time series
        DF_3D       = 1,    ///< values along one grid direction: a profile
        DF_4D       = 2,    ///< values over two grid directions: a field
        DF_5D       = 3,    ///< values over all three directions
        DF_UNKNOWN  = 4     ///< not (yet) determined
    };

    /*! Limits of the binary header fields (string bytes, index count). */
    static const unsigned int MAX_PATH_LENGTH = 10000;
    static const unsigned int MAX_QUANTITY_LENGTH = 500000;
    static const unsigned int MAX_UNIT_LENGTH = 100;
    static const unsigned int MAX_INDICES = 1000000;

    DataIO();
    ~DataIO();
    DataIO(const DataIO &) = delete;
    DataIO & operator=(const DataIO &) = delete;

    /*! Empties the header, the time points and the value caches and deletes
        the embedded geometry. The file versions, created, createdText,
        fileTimeUnit and dataOffset keep their values. */
    void clear();

    /*! Reads the result file \a fileName: the header and, unless
        \a headerOnly, the list of time points (values stay on demand).
        \a notification (may be null) receives the progress and 1.0 at the
        end of a full read. Throws ZBL::Exception with a message chain. */
    void read(const ZBL::Path & fileName, bool headerOnly, ZBL::NotificationHandler * notification);

    /*! The header phase of read() on \a in, which it opens. */
    void openAndReadHeader(const ZBL::Path & fileName, std::ifstream & in, ZBL::NotificationHandler * notification);
    /*! The version-6 binary header; \a in stands at offset 16. */
    void readBinaryHeader(std::istream & in);
    /*! The text header of version 6 (majorFileVersion above 5) or version 5,
        read by file name. */
    void readASCIIHeader(const ZBL::Path & fileName, ZBL::NotificationHandler * notification);
    /*! The binary header of version 5 with its geometry; \a in stands at byte 40. */
    void readBinaryHeaderPreV6(std::istream & in);

    /*! Scans the binary data section from dataOffset: the time of every
        record whose time value is complete. */
    void readBinaryData(std::istream & in, ZBL::NotificationHandler * notification);
    /*! Scans the text data section from dataOffset, one time point a line. */
    void readASCIIData(const ZBL::Path & fileName, ZBL::NotificationHandler * notification);
    /*! Takes one line of the text data section: the time (converted to
        seconds) and the unparsed rest of the line. Blank lines are ignored. */
    void addValueLine(const std::string & line);

    /*! The nValues values of time point \a timeIndex, read on first use.
        Throws ZBL::Exception when they cannot be read (also for an index
        beyond the time points). The pointer is valid until the next read()
        or clear(). */
    const double * data(std::size_t timeIndex);
    /*! The first value of every time point, in file order; cached. */
    const std::vector<double> & dataVector();
    /*! The first value of every time point handed to \a take in runs
        (take(first time index, values, count), values valid during the
        call), in time order, read and checked as dataVector() reads them
        but without keeping them: for callers that copy the series into
        storage of their own. A cached series is handed over as it is.
        Throws as dataVector() does; runs before the failing time point may
        have been handed over by then. */
    void forEachFirstValue(const std::function<void(std::size_t, const double *, std::size_t)> & take);
    /*! Reports every time point smaller than the one before it (a debug
        message each), as dataVector() does after reading the series. */
    void reportTimeOrder() const;

    /*! A run of lines of a text series, see readTextSeries(). */
    struct TextSeriesRun {
        std::size_t     first;          ///< time index of the first line of the run
        const double *  seconds;        ///< the times in seconds, as timePoints holds them
        const double *  values;         ///< the first value of each line, as dataVector() gives it
        std::size_t     count;          ///< lines of the run
        std::size_t     expectedTotal;  ///< estimate of the lines of the whole section (at least first + count)
        std::size_t     stride = 1;     ///< doubles from one value to the next in values
    };

    /*! Reads the data section of a version-6 text result whose header has
        been read (read(fileName, true, ...)) as read() and dataVector()
        read it together, but keeps neither the texts, the times nor the
        values: each line's time and first value are handed to \a take in
        runs, in time order, for callers that store the series themselves.
        Afterwards the container holds the header and the number of time
        points (values.size()), no times (timePoints is empty) and no
        values. Returns the number of time points.
        Throws what read() throws for a line whose time cannot be read
        (no run taken so far is valid then). When the values of a line are
        not nValues numbers, the runs before that line have been handed
        over, the times are still read to the end (a time that fails
        throws as above) and then what dataVector() throws is thrown, as a
        TextValuesError.
        Times smaller than the one before are reported as dataVector()
        reports them. */
    std::size_t readTextSeries(const std::function<void(const TextSeriesRun &)> & take,
                               ZBL::NotificationHandler * notification);

    /*! A run of lines of a text result, see readTextRecords(). */
    struct TextRecordRun {
        std::size_t     first;          ///< time index of the first line of the run
        const double *  values;         ///< the nValues values of each line, line after line, as data() gives them
        std::size_t     count;          ///< lines of the run
        std::size_t     expectedTotal;  ///< estimate of the lines of the whole section (at least first + count)
        std::size_t     stride = 0;     ///< doubles from one line's values to the next
    };

    /*! Reads the data section of a version-6 text result whose header has
        been read (read(fileName, true, ...)) as read() reads it, and hands
        the values of every line to \a take in runs, in time order, as
        forEachRecord() over all time points would give them, but keeps
        neither the texts nor the values: for callers that store the values
        themselves. Afterwards the container holds the header and the time
        points as after read() (timePoints, values.size()), no value texts
        and no values. Returns the number of time points.
        Throws what read() throws for a line whose time cannot be read
        (no run taken so far is valid then). When the values of a line are
        not nValues numbers, the runs before that line have been handed
        over, the times are still read to the end (a time that fails
        throws as above) and then what forEachRecord() throws is thrown,
        as a TextValuesError. */
    std::size_t readTextRecords(const std::function<void(const TextRecordRun &)> & take,
                                ZBL::NotificationHandler * notification);

    /*! readTextSeries() for a version-6 result of either form whose header
        has been read (read(fileName, true, ...)). A binary data section is
        read once: the time of every record whose time is complete counts
        as read() counts it, and each record's first value goes on with its
        time (run.stride doubles apart). No time point gives 0, as
        readTextSeries() gives it (dataVector() throws then). Afterwards the container holds the
        header and the number of time points, as after readTextSeries().
        Throws what read() throws for the times (nothing taken so far is
        valid then); when the values of a record are incomplete (the last
        record of a file in writing), the runs before it have been handed
        over and what dataVector() throws is thrown as a TextValuesError.
        Times smaller than the one before are reported as dataVector()
        reports them. Returns the number of time points. */
    std::size_t readSeries(const std::function<void(const TextSeriesRun &)> & take,
                           ZBL::NotificationHandler * notification);
    /*! readTextRecords() for a version-6 result of either form whose header
        has been read. A binary data section is read once: the time points
        are kept as read() keeps them and the values of every complete
        record go on in runs (run.stride doubles from one record's values
        to the next); when the values of a record are incomplete, the runs
        before it have been handed over and what forEachRecord() throws is
        thrown as a TextValuesError. Returns the number of time points. */
    std::size_t readRecords(const std::function<void(const TextRecordRun &)> & take,
                            ZBL::NotificationHandler * notification);

    /*! Hands the values of the \a count time points from \a first on to
        \a take (time index, nValues doubles valid during the call), in time
        order, as data() would give them but without keeping them: for
        callers that copy every time point into storage of their own. The
        file is read in blocks. Values already kept are taken from memory,
        text values are parsed without releasing their text. Throws as
        data() does, naming the first time point that fails. */
    void forEachRecord(std::size_t first, std::size_t count,
                       const std::function<void(std::size_t, const double *)> & take);

    /*! Drops every value read or kept (the cache, the series, the value
        texts) and closes the file; the header and the time points stay.
        For owners that have copied the values: data() reads binary values
        again from the file; text values come back with the next read(). */
    void releaseValues();

    /*! Classifies the layout of the values from the grid positions of the
        referenced elements (sides for FLUX) in \a geometry; sets the grid
        index ranges and stores the result. Reports problems as error
        messages (none without \a report) and gives DF_UNKNOWN for them. */
    DataFormat determineDataFormat(const GeoFile & geometry, bool report = true);

    /*! The data format determined by the last header read or determineDataFormat(). */
    DataFormat dataFormat() const { return m_dataFormat; }

    /*! Word searches of the text header values (first word found wins; none: UNKNOWN). */
    static OutputType outputTypeFromText(const std::string & text);
    static SpaceType spaceTypeFromText(const std::string & text);
    static TimeType timeTypeFromText(const std::string & text);

    ZBL::Path                           filename;           ///< set when a header has been read
    bool                                isBinary;
    std::vector<std::uint32_t>          indices;            ///< element or side numbers, in record order
    OutputType                          type;
    std::string                         projectFileName;
    std::string                         quantity;
    std::string                         quantityKeyword;
    SpaceType                           spaceType;
    TimeType                            timeType;
    std::string                         valueUnit;
    std::string                         timeUnit;           ///< unit of the times as stored in the file
    ZBL::Path                           geoFileName;        ///< as written in the header
    std::uint32_t                       geoFileHash;
    std::int32_t                        startYear;
    std::vector<double>                 timePoints;         ///< in seconds
    std::array<std::int32_t, 3>         minGridIndex;       ///< (i, j, k), set by determineDataFormat()
    std::array<std::int32_t, 3>         maxGridIndex;
    std::int32_t                        majorFileVersion = 0;
    std::int32_t                        minorFileVersion = 0;
    std::int64_t                        created = 0;        ///< binary header stamp, not interpreted
    std::string                         createdText;        ///< text header CREATED, not interpreted
    std::uint32_t                       nValues;            ///< values per time point
    ValueCache                          values;             ///< per time point, empty until read
    std::vector<double>                 seriesValues;       ///< cache of dataVector()
    ValueTexts                          valueLines;         ///< text form: unparsed values per time point
    std::int64_t                        fileSize;           ///< bytes, for progress fractions
    ZBL::Unit                           fileTimeUnit;       ///< timeUnit as a unit
    std::unique_ptr<GeoFile>            geometry;           ///< embedded geometry of version-5 files
    std::int64_t                        dataOffset = 0;     ///< byte offset of the data section

private:
    /*! Reads the values of binary record \a timeIndex, and of records
        after it that are not held yet (up to a block), into the cache;
        false when the values of \a timeIndex are incomplete. Throws
        "Cannot open output file for reading.". */
    bool readBinaryRecord(std::size_t timeIndex);
    /*! The open file, checked against its name (see the class); throws
        "Cannot open output file for reading." when the name names no
        readable file. */
    int openFile();
    /*! Closes the kept file. */
    void closeFile();
    /*! Reserves room for the lines of a text data section, estimated
        from the lines read so far. */
    void reserveForTextLines();
    /*! Parses the value text of time point \a t into m_parsed; throws the
        count message of data() when it does not hold nValues numbers. */
    void parseValueText(std::size_t t);
    /*! The first value of every binary record, in one pass through the
        file; returns the index of the first record whose values are
        incomplete (the number of time points when none is). */
    std::size_t readBinaryFirstValues(const std::function<void(std::size_t, const double *, std::size_t)> & take);
    /*! A record of a binary data section read once (readSeries(), readRecords()). */
    struct BinaryRun {
        std::size_t     first;          ///< time index of the first record
        const double *  seconds;        ///< the times of the run in seconds
        const double *  values;         ///< the first value of the first record
        std::size_t     stride;         ///< doubles from one record's values to the next
        std::size_t     count;          ///< records of the run, each with all its values
        std::size_t     expectedTotal;  ///< the time points of the whole section
    };
    /*! The data section of a binary version-6 result in one pass, as
        readBinaryData() scans it for the times (with the same failures),
        each run of complete records handed to \a take (with \a firstValues
        a record counts as complete as dataVector() counts it: a large one
        when its first value is). With \a keepTimes
        the times stay in timePoints; otherwise the times smaller than the
        one before are reported and timePoints stays empty. Returns the
        number of time points; \a complete is the number of records whose
        values are complete. */
    std::size_t readBinaryOnce(const std::function<void(const BinaryRun &)> & take, bool keepTimes,
                               bool firstValues, ZBL::NotificationHandler * notification, std::size_t & complete);
    /*! Renumbers the materials of the embedded geometry's elements into
        table positions (version-5 files, after a full read). */
    void materialIdsToPositions();
    /*! The space type, time type, value unit and time unit of a binary
        header (names \a terminated in version 5); errors name \a functionId. */
    void readBinaryTypesAndUnits(std::istream & in, bool terminated, const char * functionId);

    DataFormat                          m_dataFormat;
    int                                 m_fd = -1;          ///< the kept file, -1 when none
    std::uint64_t                       m_fileDevice = 0;   ///< its identity
    std::uint64_t                       m_fileInode = 0;
    std::vector<double>                 m_parsed;           ///< text values of one time point
    std::string                         m_textScratch;      ///< text of one time point
    std::vector<char>                   m_recordScratch;    ///< raw records of readRecords()
};

} // namespace DATAIO

#endif // RESULTS_DATAIO_H
