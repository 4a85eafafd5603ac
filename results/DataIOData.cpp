// The data section of result files: the scans for the time points, the
// values read on demand, the time series of one-value results and the
// classification of the value layout.

#include "results/DataIO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/DigitWords.h"
#include "base/Exception.h"
#include "base/LargeBlock.h"
#include "base/FileReader.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/NotificationHandler.h"
#include "base/StringUtils.h"
#include "base/Time.h"
#include "base/UnitList.h"
#include "base/UnitVector.h"
#include "results/FileReaderDataProcessorAddData.h"
#include "results/Morvena5TextNumbers.h"
#include "results/TextFields.h"

namespace DATAIO {

namespace {

/// Text lines read before the number of lines is estimated.
const std::size_t LINES_BEFORE_ESTIMATE = 4096;

/// Bytes read at a time from the data section.
const std::uint64_t BLOCK_BYTES = 1u << 20;

/// Records of at least this size are scanned by seeking from time value to
/// time value; smaller ones are read through in blocks.
const std::uint64_t SEEK_SCAN_RECORD_BYTES = 1u << 16;

unsigned int secondsUnitId() {
    static const unsigned int id = ZBL::Unit("s").id();
    return id;
}

/// Reads \a bytes bytes at \a offset; returns the number of bytes read
/// (fewer at the end of the file), -1 on a read error.
std::int64_t preadAll(int fd, char * dest, std::uint64_t bytes, std::uint64_t offset) {
    std::uint64_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, dest + done, static_cast<std::size_t>(bytes - done),
                                  static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::uint64_t>(n);
    }
    return static_cast<std::int64_t>(done);
}

/// Lines of a text series per run handed on by readTextSeries().
const std::size_t TEXT_SERIES_RUN = 4096;

/*! The time item of the value line [\a line, \a lineEnd), the text before
    \a itemEnd, in the file's time unit; throws the reader's error for a line
    whose time cannot be read. */
double timeItem(const char * line, const char * itemEnd, const char * lineEnd) {
    double t = 0;
    if (MORVENA5_OUTPUT_FILE_FILTERS::parseDouble(line, itemEnd, t) == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Error parsing time point from line '%1', using substr '%2'.")
                                 .arg(text_fields::quotedLine(std::string(line, lineEnd)))
                                 .arg(text_fields::quotedLine(std::string(line, itemEnd))),
                             "[DataIO::addValueLine]");
    return t;
}


/*! A run of lines of a text data section: their times in seconds and
    the values kept of each line (perLine a line, line after line). */
struct TextRun {
    std::size_t     first;
    const double *  seconds;
    const double *  values;
    std::size_t     count;
    std::size_t     expectedTotal;
};

/*! The lines of a text data section for DataIO::readTextSeries() and
    DataIO::readTextRecords(): each line's time and its first \a perLine
    values go on in runs, as addValueLine() and data() would read them;
    no text is kept. With \a keepTimes the times are appended to the
    container's time points as read() appends them. */
class TextSectionLines : public ZBL::AbstractFileReaderDataProcessor {
public:
    TextSectionLines(DataIO & io, std::size_t perLine, bool keepTimes,
                     const std::function<void(const TextRun &)> & take, std::int64_t sectionBytes) :
        m_take(take),
        m_nValues(io.nValues),
        m_perLine(perLine),
        m_times(keepTimes ? &io.timePoints : nullptr),
        m_fromUnit(io.fileTimeUnit.id()),
        m_sectionBytes(static_cast<double>(std::max<std::int64_t>(0, sectionBytes)))
    {
        // the relation of the time unit to seconds once, applied as
        // UnitList::convert() applies it; units it cannot relate (and
        // special units) are converted line by line, so that a failure
        // names the line as ever
        try {
            const ZBL::UnitList & list = ZBL::UnitList::instance();
            list.relate_units(*list.retrieve(m_fromUnit), *list.retrieve(secondsUnitId()), m_factor, m_op);
            m_convertEachLine = m_op == ZBL::UnitData::OP_SPECIAL;
        }
        catch (std::exception &) {
            m_convertEachLine = true;
        }
        // a run holds up to TEXT_SERIES_RUN lines and about a MiB of values
        m_runLines = std::max<std::size_t>(1, std::min<std::size_t>(TEXT_SERIES_RUN,
                                                                    (1u << 17) / std::max<std::size_t>(1, perLine)));
        m_seconds.resize(m_runLines);
        m_values.resize(m_runLines * perLine);
    }

    void processLine(const std::string & line) override {
        // a line view needs its padding
        m_padded.resize(line.size() + LINE_VIEW_PADDING);
        std::memcpy(m_padded.data(), line.data(), line.size());
        processLineView(m_padded.data(), m_padded.data() + line.size());
    }
    /*! The lines are read where the file reader holds them: no text is
        copied for a line, except into the texts of an error. Numbers are
        read with the padding after the line (see digit_words::parseDoublesPadded()). */
    bool takesLineViews() const override { return true; }
    void processLineView(const char * first, const char * last) override {
        try {
            addLine(first, last);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, ZBL::FormatString("Error extracting data from line '%1'.")
                                         .arg(text_fields::quotedLine(std::string(first, last))),
                                 "[FileReaderDataProcessorAddData::processLine]");
        }
    }
    int lineCount() const override { return static_cast<int>(m_count); }

    /*! Hands on the last run. */
    void finish() { flush(); }
    std::size_t count() const { return m_count; }
    /*! The time index whose values failed, or the count when none did. */
    std::size_t failedAt() const { return m_failed ? m_failedAt : m_count; }
    std::size_t failedGot() const { return m_failedGot; }
    /*! Pairs (time before, time) of times smaller than the one before, in seconds. */
    const std::vector<std::pair<double, double> > & backwards() const { return m_backwards; }

private:
    static bool blankOrTab(char c) { return c == ' ' || c == '\t'; }

    void addLine(const char * line, const char * lineEnd) {
        // the blanks and tabs before the time item
        const char * first = line;
        while (first != lineEnd && blankOrTab(*first))
            ++first;
        if (first == lineEnd)
            return;
        // the time item as addValueLine() finds it: a number of the common
        // form up to a blank, a tab or the line's end is the item itself
        double t = 0;
        const char * itemEnd = ZBL::digit_words::readPaddedDecimal(first, lineEnd, t);
        if (itemEnd == nullptr || (itemEnd != lineEnd && !blankOrTab(*itemEnd))) {
            itemEnd = first;
            while (itemEnd != lineEnd && !blankOrTab(*itemEnd))
                ++itemEnd;
            t = timeItem(line, itemEnd, lineEnd);
        }
        if (m_convertEachLine)
            ZBL::UnitList::instance().convert(m_fromUnit, secondsUnitId(), t);
        else if (m_op == ZBL::UnitData::OP_ADD)
            t += m_factor;
        else if (m_op == ZBL::UnitData::OP_MULTIPLY)
            t *= m_factor;
        if (m_count > 0 && m_previous > t)
            m_backwards.emplace_back(m_previous, t);
        m_previous = t;
        m_bytes += static_cast<std::uint64_t>(lineEnd - line) + 1;
        if (m_times != nullptr) {
            if (m_times->size() == m_times->capacity())
                reserveTimes();
            m_times->push_back(t);
        }
        if (!m_failed) {
            const std::size_t got = ZBL::digit_words::parseDoublesPadded(itemEnd, lineEnd, m_values.data() + m_inRun * m_perLine,
                                                            m_perLine);
            if (got != m_nValues) {
                flush();
                m_failed = true;
                m_failedAt = m_count;
                m_failedGot = got;
            }
            else {
                m_seconds[m_inRun++] = t;
                if (m_inRun == m_runLines)
                    flush();
            }
        }
        ++m_count;
    }

    /*! The lines of the whole section, estimated from those so far, with a tenth more. */
    std::size_t expectedLines() const {
        const double bytesPerLine = static_cast<double>(m_bytes) / static_cast<double>(m_count + 1);
        return static_cast<std::size_t>(1.1 * m_sectionBytes / bytesPerLine);
    }

    void reserveTimes() {
        std::size_t room = m_times->size() < LINES_BEFORE_ESTIMATE ? LINES_BEFORE_ESTIMATE : expectedLines();
        room = std::max(room, m_times->size() + m_times->size() / 2 + 1);
        m_times->reserve(room);
        ZBL::large_block::adviseHugePages(m_times->data(), m_times->capacity() * sizeof(double));
    }

    void flush() {
        if (m_inRun == 0)
            return;
        TextRun run;
        run.first = m_runFirst;
        run.seconds = m_seconds.data();
        run.values = m_values.data();
        run.count = m_inRun;
        const std::size_t lines = m_runFirst + run.count;
        run.expectedTotal = std::max(lines, expectedLines());
        m_take(run);
        m_runFirst = lines;
        m_inRun = 0;
    }

    const std::function<void(const TextRun &)> & m_take;
    std::uint32_t               m_nValues;
    std::size_t                 m_perLine;
    std::vector<double> *       m_times;
    unsigned int                m_fromUnit;
    double                      m_sectionBytes;
    double                      m_factor = 1.0;
    ZBL::UnitData::operation_t  m_op = ZBL::UnitData::OP_NONE;
    bool                        m_convertEachLine = false;
    std::size_t                 m_runLines = 1;
    std::vector<double>         m_seconds;      ///< the times of the run (m_inRun of them)
    std::size_t                 m_inRun = 0;
    std::vector<double>         m_values;
    std::size_t                 m_runFirst = 0;
    std::size_t                 m_count = 0;
    std::uint64_t               m_bytes = 0;
    double                      m_previous = 0;
    bool                        m_failed = false;
    std::size_t                 m_failedAt = 0;
    std::size_t                 m_failedGot = 0;
    std::vector<std::pair<double, double> > m_backwards;
    std::vector<char>           m_padded;
};
static_assert(ZBL::AbstractFileReaderDataProcessor::LINE_VIEW_PADDING >= ZBL::digit_words::READ_AHEAD,
              "the numbers of a line are read with the padding after it");

/*! The data section of the text result \a io (header read) through
    \a lines, as read() reads it: the container is emptied of times,
    values and texts first; failures throw read()'s chain. */
void scanTextSection(DataIO & io, const std::function<TextSectionLines * ()> & makeLines,
                     ZBL::NotificationHandler * notification)
{
    const char * const READ_ID = "[DataIO::read]";
    const char * const FUNC_ID = "[DataIO::readASCIIData]";
    try {
        try {
            io.fileTimeUnit.set(io.timeUnit);
            std::vector<double>().swap(io.timePoints);
            std::vector<double>().swap(io.seriesValues);
            io.values.clear();
            io.values.resize(0, io.nValues);
            io.valueLines.clear();
            std::ifstream in(io.filename.str(), std::ios::in | std::ios::binary);
            if (!in.is_open())
                throw ZBL::Exception("Error reading file with FileReader.", FUNC_ID);
            in.seekg(static_cast<std::streamoff>(io.dataOffset), std::ios::beg);
            TextSectionLines * lines = makeLines();
            try {
                // a last line without line end is torn (a record still in
                // writing, a number in it possibly cut): left out
                ZBL::FileReader::readFunct(in, lines, 1u << 16, std::vector<std::string>(), 0, notification,
                                           io.fileSize, false);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error reading file with FileReader.", FUNC_ID);
            }
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error reading ASCII data.", FUNC_ID);
        }
        if (notification != nullptr)
            notification->notify(1.0);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading DataIO file '%1'").arg(io.filename), READ_ID);
    }
}

/*! dataVector()'s error of time index \a t, with the cause below it. */
ZBL::Exception timeIndexError(const ZBL::Exception & cause, std::size_t t) {
    return ZBL::Exception(cause, ZBL::FormatString("Error retrieving values for time index %1.")
                                     .arg(static_cast<unsigned long long>(t)),
                          "[DataIO::dataVector]");
}

/*! dataVector()'s debug note on time \a next that follows the later time
    \a previous (both in seconds, shown in \a unit). */
void noteBackwardTime(double previous, double next, const ZBL::Unit & unit) {
    ZBL::message(ZBL::FormatString("Time value %1 follows %2, not monotonically increasing time points found.")
                     .arg(ZBL::formatTime(next, unit.name()))
                     .arg(ZBL::formatTime(previous, unit.name())),
                 ZBL::MSG_DEBUG, "[DataIO::dataVector]", -1);
}

/*! The error of data() for the values of time point \a t that are \a got
    numbers instead of \a needed. */
ZBL::Exception valueCountError(std::size_t t, std::size_t got, std::uint32_t needed) {
    return ZBL::Exception(ZBL::FormatString("Not enough values for time index %1 in output file, only got %2 "
                                            "values, but needed %3.")
                              .arg(static_cast<unsigned long long>(t))
                              .arg(static_cast<unsigned long long>(got)).arg(needed),
                          "[DataIO::data]");
}

} // namespace


void DataIO::readBinaryData(std::istream & in, ZBL::NotificationHandler * notification) {
    const char * const FUNC_ID = "[DataIO::readBinaryData]";
    try {
        timePoints.clear();
        values.clear();
        fileTimeUnit.set(timeUnit);

        // the file may have grown since the header was read
        in.clear();
        in.seekg(0, std::ios::end);
        const std::int64_t end = static_cast<std::int64_t>(in.tellg());
        if (end > fileSize)
            fileSize = end;
        const std::uint64_t recordBytes = (static_cast<std::uint64_t>(nValues) + 1) * 8;
        std::vector<double> times;
        if (end > dataOffset) {
            // every record whose time value is complete counts
            const std::uint64_t available = static_cast<std::uint64_t>(end - dataOffset);
            const std::uint64_t count = available / recordBytes + (available % recordBytes >= 8 ? 1 : 0);
            times.reserve(static_cast<std::size_t>(count));
            ZBL::large_block::adviseHugePages(times.data(), times.capacity() * sizeof(double));
            if (recordBytes < SEEK_SCAN_RECORD_BYTES) {
                const std::uint64_t perBlock = std::max<std::uint64_t>(1, BLOCK_BYTES / recordBytes);
                std::vector<char> block(static_cast<std::size_t>(perBlock * recordBytes));
                in.clear();
                in.seekg(static_cast<std::streamoff>(dataOffset), std::ios::beg);
                std::uint64_t r = 0;
                while (r < count) {
                    const std::uint64_t want = std::min(perBlock * recordBytes, available - r * recordBytes);
                    in.read(block.data(), static_cast<std::streamsize>(want));
                    const std::uint64_t got = static_cast<std::uint64_t>(in.gcount());
                    for (std::uint64_t q = 0; q * recordBytes + 8 <= got && r < count; ++q, ++r) {
                        double t;
                        std::memcpy(&t, block.data() + q * recordBytes, 8);
                        times.push_back(t);
                    }
                    if (notification != nullptr && fileSize > 0)
                        notification->notify(static_cast<double>(dataOffset + static_cast<std::int64_t>(r * recordBytes))
                                             / static_cast<double>(fileSize));
                    if (got < want)
                        break; // the file shrank meanwhile
                }
            }
            else {
                for (std::uint64_t r = 0; r < count; ++r) {
                    double t;
                    in.seekg(static_cast<std::streamoff>(dataOffset + static_cast<std::int64_t>(r * recordBytes)),
                             std::ios::beg);
                    if (!in.read(reinterpret_cast<char *>(&t), 8))
                        break;
                    times.push_back(t);
                    if (notification != nullptr && fileSize > 0 && r % 64 == 0)
                        notification->notify(static_cast<double>(in.tellg()) / static_cast<double>(fileSize));
                }
            }
        }
        ZBL::UnitVector converted;
        converted.unit = fileTimeUnit;
        converted.values.swap(times);
        converted.convert(ZBL::Unit(secondsUnitId()));
        timePoints.swap(converted.values);
        values.resize(timePoints.size(), nValues);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error on read binary data.", FUNC_ID);
    }
}


void DataIO::readASCIIData(const ZBL::Path & fileName, ZBL::NotificationHandler * notification) {
    const char * const FUNC_ID = "[DataIO::readASCIIData]";
    try {
        fileTimeUnit.set(timeUnit);
        timePoints.clear();
        values.clear();
        values.resize(0, nValues);
        valueLines.clear();
        // the value texts are a part of the data section
        if (fileSize > dataOffset)
            valueLines.reserve(static_cast<std::size_t>(fileSize - dataOffset));
        std::ifstream in(fileName.str(), std::ios::in | std::ios::binary);
        if (!in.is_open())
            throw ZBL::Exception("Error reading file with FileReader.", FUNC_ID);
        in.seekg(static_cast<std::streamoff>(dataOffset), std::ios::beg);
        FileReaderDataProcessorAddData processor(this);
        try {
            // a torn last line (without line end) is left out, as in the scans
            ZBL::FileReader::readFunct(in, &processor, 1u << 16, std::vector<std::string>(), 0, notification,
                                       fileSize, false);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error reading file with FileReader.", FUNC_ID);
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error reading ASCII data.", FUNC_ID);
    }
}


std::size_t DataIO::readTextSeries(const std::function<void(const TextSeriesRun &)> & take,
                                   ZBL::NotificationHandler * notification)
{
    const std::function<void(const TextRun &)> takeRun = [&take](const TextRun & r) {
        take(TextSeriesRun{ r.first, r.seconds, r.values, r.count, r.expectedTotal, 1 });
    };
    std::unique_ptr<TextSectionLines> lines;
    scanTextSection(*this, [&] {
        lines.reset(new TextSectionLines(*this, 1, false, takeRun, fileSize - dataOffset));
        return lines.get();
    }, notification);
    const std::size_t count = lines->count();
    values.resize(count, nValues);
    if (count == 0)
        return 0;
    if (nValues == 0)
        throw TextValuesError(ZBL::Exception("No data in output file.", "[DataIO::dataVector]"));
    lines->finish();
    for (const std::pair<double, double> & b : lines->backwards())
        noteBackwardTime(b.first, b.second, fileTimeUnit);
    const std::size_t failed = lines->failedAt();
    if (failed < count)
        throw TextValuesError(timeIndexError(valueCountError(failed, lines->failedGot(), nValues), failed));
    return count;
}


std::size_t DataIO::readTextRecords(const std::function<void(const TextRecordRun &)> & take,
                                    ZBL::NotificationHandler * notification)
{
    const std::size_t perLine = nValues;
    const std::function<void(const TextRun &)> takeRun = [&take, perLine](const TextRun & r) {
        take(TextRecordRun{ r.first, r.values, r.count, r.expectedTotal, perLine });
    };
    std::unique_ptr<TextSectionLines> lines;
    scanTextSection(*this, [&] {
        lines.reset(new TextSectionLines(*this, nValues, true, takeRun, fileSize - dataOffset));
        return lines.get();
    }, notification);
    const std::size_t count = lines->count();
    values.resize(count, nValues);
    lines->finish();
    const std::size_t failed = lines->failedAt();
    if (failed < count)
        throw TextValuesError(valueCountError(failed, lines->failedGot(), nValues));
    return count;
}


std::size_t DataIO::readBinaryOnce(const std::function<void(const BinaryRun &)> & take, bool keepTimes,
                                   bool firstValues, ZBL::NotificationHandler * notification, std::size_t & complete)
{
    const char * const READ_ID = "[DataIO::read]";
    const char * const FUNC_ID = "[DataIO::readBinaryData]";
    std::size_t count = 0;
    complete = 0;
    std::vector<std::pair<double, double> > backwards;
    try {
        try {
            std::vector<double>().swap(timePoints);
            std::vector<double>().swap(seriesValues);
            valueLines.clear();
            values.clear();
            fileTimeUnit.set(timeUnit);
            // the relation of the time unit to seconds, as read() applies it
            // to all times at once (a unit that is none fails here as there)
            const ZBL::Unit seconds(secondsUnitId());
            ZBL::UnitVector converted;
            converted.unit = fileTimeUnit;
            converted.convert(seconds);

            const int fd = openFile();
            struct stat st;
            const std::int64_t end = ::fstat(fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
            // the file may have grown since the header was read
            if (end > fileSize)
                fileSize = end;
            const std::uint64_t stride = static_cast<std::uint64_t>(nValues) + 1;
            const std::uint64_t recordBytes = stride * 8;
            // the bytes of a record whose values count as complete: the
            // first value of large records (as dataVector() reads them), the
            // whole record otherwise
            const std::uint64_t neededBytes = firstValues && recordBytes >= SEEK_SCAN_RECORD_BYTES ? 16 : recordBytes;
            if (end > dataOffset) {
                // every record whose time value is complete counts
                const std::uint64_t available = static_cast<std::uint64_t>(end - dataOffset);
                const std::uint64_t total = available / recordBytes + (available % recordBytes >= 8 ? 1 : 0);
                if (keepTimes) {
                    timePoints.reserve(static_cast<std::size_t>(total));
                    ZBL::large_block::adviseHugePages(timePoints.data(), timePoints.capacity() * sizeof(double));
                }
                const std::uint64_t perBlock = std::max<std::uint64_t>(1, BLOCK_BYTES / recordBytes);
                std::vector<double> block(static_cast<std::size_t>(perBlock * stride));
                converted.values.reserve(static_cast<std::size_t>(perBlock));
                bool valuesFailed = false;
                double previous = 0;
                std::uint64_t r = 0;
                while (r < total) {
                    const std::uint64_t want = std::min(perBlock * recordBytes, available - r * recordBytes);
                    const std::int64_t read = preadAll(fd, reinterpret_cast<char *>(block.data()), want,
                                                       static_cast<std::uint64_t>(dataOffset) + r * recordBytes);
                    const std::uint64_t got = read < 0 ? 0 : static_cast<std::uint64_t>(read);
                    // the records whose time was read, and of those the ones whose values were
                    const std::uint64_t times = got < 8 ? 0 : std::min(total - r, (got - 8) / recordBytes + 1);
                    const std::uint64_t whole = got < neededBytes ? 0
                                                                  : std::min(times, (got - neededBytes) / recordBytes + 1);
                    // the times of the block in seconds, each converted as read() converts it
                    converted.unit = fileTimeUnit;
                    converted.values.clear();
                    for (std::uint64_t q = 0; q < times; ++q)
                        converted.values.push_back(block[static_cast<std::size_t>(q * stride)]);
                    converted.convert(seconds);
                    const double * secs = converted.values.data();
                    if (keepTimes) {
                        timePoints.insert(timePoints.end(), secs, secs + times);
                    }
                    else {
                        for (std::uint64_t q = 0; q < times; ++q) {
                            if ((r + q) > 0 && previous > secs[q])
                                backwards.emplace_back(previous, secs[q]);
                            previous = secs[q];
                        }
                    }
                    if (!valuesFailed) {
                        if (whole > 0 && nValues > 0)
                            take(BinaryRun{ static_cast<std::size_t>(r), secs, block.data() + 1,
                                            static_cast<std::size_t>(stride), static_cast<std::size_t>(whole),
                                            static_cast<std::size_t>(total) });
                        complete = static_cast<std::size_t>(r + whole);
                        valuesFailed = whole < times;
                    }
                    r += times;
                    if (notification != nullptr && fileSize > 0)
                        notification->notify(static_cast<double>(dataOffset + static_cast<std::int64_t>(r * recordBytes))
                                             / static_cast<double>(fileSize));
                    if (got < want)
                        break; // the file shrank meanwhile
                }
                count = static_cast<std::size_t>(r);
            }
            values.resize(count, nValues);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Error on read binary data.", FUNC_ID);
        }
        if (notification != nullptr)
            notification->notify(1.0);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading DataIO file '%1'").arg(filename), READ_ID);
    }
    for (const std::pair<double, double> & b : backwards)
        noteBackwardTime(b.first, b.second, fileTimeUnit);
    return count;
}


std::size_t DataIO::readSeries(const std::function<void(const TextSeriesRun &)> & take,
                               ZBL::NotificationHandler * notification)
{
    if (!isBinary)
        return readTextSeries(take, notification);
    std::size_t complete = 0;
    const std::size_t count = readBinaryOnce([&take](const BinaryRun & r) {
        take(TextSeriesRun{ r.first, r.seconds, r.values, r.count, r.expectedTotal, r.stride });
    }, false, true, notification, complete);
    if (count == 0)
        return 0;
    if (nValues == 0)
        throw TextValuesError(ZBL::Exception("No data in output file.", "[DataIO::dataVector]"));
    if (complete < count)
        throw TextValuesError(timeIndexError(
            ZBL::Exception("Error reading data for this time index.", "[DataIO::data]"), complete));
    return count;
}


std::size_t DataIO::readRecords(const std::function<void(const TextRecordRun &)> & take,
                                ZBL::NotificationHandler * notification)
{
    if (!isBinary)
        return readTextRecords(take, notification);
    std::size_t complete = 0;
    const std::size_t count = readBinaryOnce([&take](const BinaryRun & r) {
        take(TextRecordRun{ r.first, r.values, r.count, r.expectedTotal, r.stride });
    }, true, false, notification, complete);
    if (complete < count)
        throw TextValuesError(ZBL::Exception("Error reading data for this time index.", "[DataIO::data]"));
    return count;
}


void DataIO::reserveForTextLines() {
    // the lines to come, estimated from those so far (their texts and time
    // items, one line end each), with a tenth more; room that is reserved
    // but never used costs address space only
    const std::size_t lines = timePoints.size();
    const double bytesPerLine = static_cast<double>(valueLines.textBytes()) / static_cast<double>(lines) + 2.0;
    const double rest = static_cast<double>(std::max<std::int64_t>(0, fileSize - dataOffset));
    const std::size_t estimate = static_cast<std::size_t>(1.1 * rest / bytesPerLine) + lines;
    if (estimate <= timePoints.capacity())
        return;
    timePoints.reserve(estimate);
    ZBL::large_block::adviseHugePages(timePoints.data(), timePoints.capacity() * sizeof(double));
    valueLines.reserveTexts(estimate);
}


void DataIO::addValueLine(const std::string & line) {
    const std::string::size_type first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return;
    std::string::size_type itemEnd = line.find_first_of(" \t", first);
    if (itemEnd == std::string::npos)
        itemEnd = line.size();
    double t = timeItem(line.data(), line.data() + itemEnd, line.data() + line.size());
    ZBL::UnitList::instance().convert(fileTimeUnit.id(), secondsUnitId(), t);
    if (timePoints.size() == LINES_BEFORE_ESTIMATE)
        reserveForTextLines();
    timePoints.push_back(t);
    valueLines.push_back(line.data() + itemEnd, line.size() - itemEnd);
    values.addTimePoint();
}


int DataIO::openFile() {
    const std::string path = filename.str();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        closeFile();
        throw ZBL::Exception("Cannot open output file for reading.", "[DataIO::data]");
    }
    if (m_fd >= 0 && static_cast<std::uint64_t>(st.st_dev) == m_fileDevice
            && static_cast<std::uint64_t>(st.st_ino) == m_fileInode)
        return m_fd;
    // first use, or the name now names another file
    closeFile();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw ZBL::Exception("Cannot open output file for reading.", "[DataIO::data]");
    }
    m_fd = fd;
    m_fileDevice = static_cast<std::uint64_t>(st.st_dev);
    m_fileInode = static_cast<std::uint64_t>(st.st_ino);
    return m_fd;
}


void DataIO::closeFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_fileDevice = 0;
    m_fileInode = 0;
}


bool DataIO::readBinaryRecord(std::size_t timeIndex) {
    const int fd = openFile();
    const std::uint64_t stride = static_cast<std::uint64_t>(nValues) + 1;
    const std::uint64_t recordBytes = stride * 8;
    // the records from timeIndex on that are not held yet, up to a block
    const std::size_t maxRecords = static_cast<std::size_t>(std::max<std::uint64_t>(1, BLOCK_BYTES / recordBytes));
    std::size_t k = 1;
    while (k < maxRecords && timeIndex + k < values.size() && values.at(timeIndex + k) == nullptr)
        ++k;
    const std::size_t doubles = static_cast<std::size_t>(k * stride);
    double * block = values.allocate(doubles);
    const std::uint64_t offset = static_cast<std::uint64_t>(dataOffset) + timeIndex * recordBytes;
    const std::int64_t got = preadAll(fd, reinterpret_cast<char *>(block), k * recordBytes, offset);
    // only records whose values are complete are kept
    const std::size_t complete = got < 0 ? 0 : static_cast<std::size_t>(static_cast<std::uint64_t>(got) / recordBytes);
    if (complete == 0) {
        values.unallocate(block, doubles);
        return false;
    }
    for (std::size_t q = 0; q < complete; ++q)
        values.set(timeIndex + q, block + q * stride + 1);
    return true;
}


void DataIO::parseValueText(std::size_t t) {
    const std::string_view text = valueLines[t];
    m_textScratch.assign(text.data(), text.size());
    m_parsed.clear();
    m_parsed.reserve(nValues);
    ZBL::string2vector(m_textScratch, m_parsed);
    if (m_parsed.size() != nValues)
        throw valueCountError(t, m_parsed.size(), nValues);
}


std::size_t DataIO::readBinaryFirstValues(const std::function<void(std::size_t, const double *, std::size_t)> & take) {
    const int fd = openFile();
    const std::uint64_t recordBytes = (static_cast<std::uint64_t>(nValues) + 1) * 8;
    const std::size_t count = values.size();
    if (recordBytes >= SEEK_SCAN_RECORD_BYTES) {
        // large records: the first value of each alone
        for (std::size_t t = 0; t < count; ++t) {
            const std::uint64_t offset = static_cast<std::uint64_t>(dataOffset) + t * recordBytes + 8;
            double v;
            if (preadAll(fd, reinterpret_cast<char *>(&v), 8, offset) != 8)
                return t;
            take(t, &v, 1);
        }
        return count;
    }
    const std::size_t perBlock = static_cast<std::size_t>(std::max<std::uint64_t>(1, BLOCK_BYTES / recordBytes));
    m_recordScratch.resize(static_cast<std::size_t>(perBlock * recordBytes));
    char * const block = m_recordScratch.data();
    std::vector<double> run(std::min(perBlock, count));
    for (std::size_t t = 0; t < count;) {
        const std::size_t k = std::min(perBlock, count - t);
        const std::uint64_t offset = static_cast<std::uint64_t>(dataOffset) + t * recordBytes;
        const std::int64_t got = preadAll(fd, block, k * recordBytes, offset);
        // only records whose values are complete count
        const std::size_t complete = got < 0 ? 0 : static_cast<std::size_t>(static_cast<std::uint64_t>(got) / recordBytes);
        for (std::size_t q = 0; q < complete; ++q)
            std::memcpy(&run[q], block + q * recordBytes + 8, 8);
        if (complete > 0)
            take(t, run.data(), complete);
        if (complete < k)
            return t + complete;
        t += k;
    }
    return count;
}


const double * DataIO::data(std::size_t timeIndex) {
    const char * const FUNC_ID = "[DataIO::data]";
    if (timeIndex >= values.size())
        throw ZBL::Exception(ZBL::FormatString("Time index %1 out of range, the output file holds %2 time points.")
                                 .arg(static_cast<unsigned long long>(timeIndex))
                                 .arg(static_cast<unsigned long long>(values.size())), FUNC_ID);
    if (const double * held = values.at(timeIndex))
        return held;
    if (nValues == 0)
        return nullptr;
    if (isBinary) {
        if (!readBinaryRecord(timeIndex))
            throw ZBL::Exception("Error reading data for this time index.", FUNC_ID);
    }
    else {
        parseValueText(timeIndex);
        double * v = values.allocate(nValues);
        std::copy(m_parsed.begin(), m_parsed.end(), v);
        values.set(timeIndex, v);
        valueLines.release(timeIndex);
    }
    return values.at(timeIndex);
}


void DataIO::forEachRecord(std::size_t first, std::size_t count,
                           const std::function<void(std::size_t, const double *)> & take)
{
    const char * const FUNC_ID = "[DataIO::data]";
    if (count == 0)
        return;
    if (first >= values.size() || count > values.size() - first)
        throw ZBL::Exception(ZBL::FormatString("Time index %1 out of range, the output file holds %2 time points.")
                                 .arg(static_cast<unsigned long long>(std::max(first, values.size())))
                                 .arg(static_cast<unsigned long long>(values.size())), FUNC_ID);
    const std::size_t end = first + count;
    if (!isBinary) {
        for (std::size_t t = first; t < end; ++t) {
            if (const double * held = values.at(t)) {
                take(t, held);
                continue;
            }
            parseValueText(t);
            take(t, m_parsed.data());
        }
        return;
    }
    const int fd = openFile();
    const std::uint64_t recordBytes = (static_cast<std::uint64_t>(nValues) + 1) * 8;
    const std::size_t maxRecords = static_cast<std::size_t>(std::max<std::uint64_t>(1, BLOCK_BYTES / recordBytes));
    for (std::size_t t = first; t < end;) {
        if (const double * held = values.at(t)) {
            take(t, held);
            ++t;
            continue;
        }
        // a run of records not held, up to a block
        std::size_t k = 1;
        while (k < maxRecords && t + k < end && values.at(t + k) == nullptr)
            ++k;
        m_recordScratch.resize(static_cast<std::size_t>(k * recordBytes));
        const std::uint64_t offset = static_cast<std::uint64_t>(dataOffset) + t * recordBytes;
        const std::int64_t got = preadAll(fd, m_recordScratch.data(), k * recordBytes, offset);
        const std::size_t complete = got < 0 ? 0 : static_cast<std::size_t>(static_cast<std::uint64_t>(got) / recordBytes);
        const double * records = reinterpret_cast<const double *>(m_recordScratch.data());
        for (std::size_t q = 0; q < complete; ++q)
            take(t + q, records + q * (nValues + 1) + 1);
        if (complete < k)
            throw ZBL::Exception("Error reading data for this time index.", FUNC_ID);
        t += k;
    }
}


void DataIO::releaseValues() {
    const std::size_t count = values.size();
    values.clear();
    values.resize(count, nValues);
    std::vector<double>().swap(seriesValues);
    valueLines.clear();
    std::vector<double>().swap(m_parsed);
    std::string().swap(m_textScratch);
    std::vector<char>().swap(m_recordScratch);
    closeFile();
}


const std::vector<double> & DataIO::dataVector() {
    if (!seriesValues.empty() && !timePoints.empty() && nValues != 0)
        return seriesValues;
    std::vector<double> series;
    if (!timePoints.empty() && nValues != 0) {
        series.reserve(timePoints.size());
        ZBL::large_block::adviseHugePages(series.data(), series.capacity() * sizeof(double));
    }
    forEachFirstValue([&series](std::size_t, const double * v, std::size_t n) {
        series.insert(series.end(), v, v + n);
    });
    seriesValues.swap(series);
    return seriesValues;
}


void DataIO::forEachFirstValue(const std::function<void(std::size_t, const double *, std::size_t)> & take) {
    const char * const FUNC_ID = "[DataIO::dataVector]";
    // the number of time points as the value cache holds it: an owner may
    // have given up the times themselves (see Dim2DOutp::fromQ6)
    const std::size_t count = values.size();
    if (count == 0 || nValues == 0)
        throw ZBL::Exception("No data in output file.", FUNC_ID);
    if (!seriesValues.empty()) {
        take(0, seriesValues.data(), std::min(count, seriesValues.size()));
        return;
    }
    std::size_t failed = count;
    if (isBinary) {
        // the first values of all records in one pass through the file
        try {
            failed = readBinaryFirstValues(take);
        }
        catch (ZBL::Exception & ex) {
            throw timeIndexError(ex, 0);
        }
    }
    else {
        // Each text is parsed as data() parses it; the values are not
        // kept one time point at a time, they go on in runs.
        const std::size_t RUN = 4096;
        std::vector<double> run;
        run.reserve(std::min(RUN, count));
        std::size_t first = 0;
        for (std::size_t t = 0; t < count; ++t) {
            try {
                if (const double * held = values.at(t)) {
                    run.push_back(held[0]);
                }
                else {
                    parseValueText(t);
                    run.push_back(m_parsed[0]);
                }
            }
            catch (ZBL::Exception & ex) {
                throw timeIndexError(ex, t);
            }
            if (run.size() == RUN) {
                take(first, run.data(), run.size());
                first = t + 1;
                run.clear();
            }
        }
        if (!run.empty())
            take(first, run.data(), run.size());
    }
    if (failed < count)
        throw timeIndexError(ZBL::Exception("Error reading data for this time index.", "[DataIO::data]"), failed);
    reportTimeOrder();
}


void DataIO::reportTimeOrder() const {
    for (std::size_t t = 1; t < timePoints.size(); ++t) {
        if (timePoints[t - 1] > timePoints[t])
            noteBackwardTime(timePoints[t - 1], timePoints[t], fileTimeUnit);
    }
}


DataIO::DataFormat DataIO::determineDataFormat(const GeoFile & geo, bool report) {
    const char * const FUNC_ID = "[DataIO::determineDataFormat]";
    if (nValues == 1 || type == OutputType::REFERENCE) {
        m_dataFormat = DF_2D;
        return m_dataFormat;
    }
    m_dataFormat = DF_UNKNOWN;
    if (geo.majorFileVersion == 0) {
        if (report)
            ZBL::message("Empty/uninitialized geometry data.", ZBL::MSG_ERROR, FUNC_ID, -1);
        return m_dataFormat;
    }
    minGridIndex = {{static_cast<std::int32_t>(geo.grid.xWidths.size() + 1),
                     static_cast<std::int32_t>(geo.grid.yWidths.size() + 1),
                     static_cast<std::int32_t>(geo.grid.zWidths.size() + 1)}};
    maxGridIndex = {{-1, -1, -1}};
    const bool flux = (type == OutputType::FLUX);
    const std::size_t tableSize = flux ? geo.sides.size() : geo.elements.size();
    if (tableSize == 0) {
        if (report)
            ZBL::message(flux ? "Missing/empty sides vector in Geometry file."
                          : "Missing/empty elements vector in Geometry file.", ZBL::MSG_ERROR, FUNC_ID, -1);
        return m_dataFormat;
    }
    for (std::uint32_t index : indices) {
        if (index >= tableSize) {
            if (report)
                ZBL::message(ZBL::FormatString(flux ? "Invalid side index #%1, sides vector has only %2 entries."
                                                    : "Invalid element index #%1, elements vector has only %2 entries.")
                                 .arg(index).arg(static_cast<unsigned long long>(tableSize)),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
            return m_dataFormat;
        }
        std::int32_t ijk[3];
        if (flux) {
            const GeoFile::Side & s = geo.sides[index];
            ijk[0] = static_cast<std::int32_t>(s.i);
            ijk[1] = static_cast<std::int32_t>(s.j);
            ijk[2] = static_cast<std::int32_t>(s.k);
        }
        else {
            const GeoFile::Element & e = geo.elements[index];
            ijk[0] = static_cast<std::int32_t>(e.i);
            ijk[1] = static_cast<std::int32_t>(e.j);
            ijk[2] = static_cast<std::int32_t>(e.k);
        }
        for (int d = 0; d < 3; ++d) {
            minGridIndex[d] = std::min(minGridIndex[d], ijk[d]);
            maxGridIndex[d] = std::max(maxGridIndex[d], ijk[d]);
        }
    }
    int varying = 0;
    for (int d = 0; d < 3; ++d)
        if (maxGridIndex[d] != minGridIndex[d])
            ++varying;
    switch (varying) {
        case 3 : m_dataFormat = DF_5D; break;
        case 2 : m_dataFormat = DF_4D; break;
        case 1 : m_dataFormat = DF_3D; break;
        default :
            if (report)
                ZBL::message("Cannot determine data format.", ZBL::MSG_ERROR, FUNC_ID, -1);
            m_dataFormat = DF_UNKNOWN;
    }
    return m_dataFormat;
}

} // namespace DATAIO
