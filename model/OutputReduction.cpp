#include "model/OutputReduction.h"

#include <cstring>
#include <iomanip>
#include <ostream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"

#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__)
#error "Binary result records are written in the byte order of a little-endian host."
#endif

namespace MORVENA {

namespace {

/*! The value at \a index, or an exception when the caller handed over too
    few values (which would otherwise read past the vector). */
template <typename T>
const T & valueAt(const std::vector<T> & values, long long index, const char * funcId) {
    if (index < 0 || static_cast<unsigned long long>(index) >= values.size())
        throw ZBL::Exception(ZBL::FormatString("Missing output value for index %1 (%2 values given).")
                                 .arg(index).arg(static_cast<unsigned long long>(values.size())), funcId);
    return values[static_cast<std::size_t>(index)];
}

/*! The output time converted from seconds into the format's time unit. */
double convertTime(double t, const MorOutputFormat & fmt) {
    static const ZBL::Unit seconds("s");
    ZBL::UnitList::instance().convert(seconds.id(), fmt.timeUnit.id(), t);
    return t;
}

void writeDouble(std::ostream & out, double v) {
    char bytes[sizeof(double)];
    std::memcpy(bytes, &v, sizeof(double));
    out.write(bytes, sizeof(double));
}

/*! Writes the time column of a text record. */
void writeTimeColumn(std::ostream & out, double timeInUnit) {
    out << std::left << std::setw(12) << ZBL::val2string(timeInUnit) << " \t";
}

/*! Writes one value of a SINGLE text record: left-aligned in 15 characters
    (the stream's precision and notation, classic locale), then a blank. */
void writeSingleValue(std::ostream & out, double v) {
    out << std::left << std::setw(15);
    ZBL::writeNumber(out, v);
    out << ' ';
}

/*! Composes the text of a SINGLE record in blocks on the stack and hands
    them to the stream a block at a time: the stream's formatting per value
    (width, alignment, its number conversion) costs several times the number
    text itself. The same characters as writeTimeColumn() and
    writeSingleValue() write (the stream's precision, notation and fill,
    classic locale), for the notations std::to_chars follows (usable()). */
class SingleRecordText {
public:
    explicit SingleRecordText(std::ostream & out) :
        m_out(out), m_fill(out.fill()), m_usable(ZBL::plainNumberFormat(out, m_notation, m_precision))
    {}
    ~SingleRecordText() { flush(); }

    bool usable() const { return m_usable; }

    /*! The time column: the time left-aligned in 12 characters, " \t". */
    void time(double timeInUnit) {
        m_out.setf(std::ios_base::left, std::ios_base::adjustfield);    // as std::left on the stream
        char * const start = reserve();
        char * p = ZBL::numberText(start, timeInUnit, std::chars_format::general, 6);
        p = pad(start, p, 12);
        *p++ = ' ';
        *p++ = '\t';
        m_used = static_cast<std::size_t>(p - m_buf);
    }

    /*! One value left-aligned in 15 characters, then a blank. */
    void value(double v) {
        char * const start = reserve();
        char * p = pad(start, ZBL::numberText(start, v, m_notation, m_precision), 15);
        *p++ = ' ';
        m_used = static_cast<std::size_t>(p - m_buf);
    }

    void endLine() {
        reserve();
        m_buf[m_used++] = '\n';
        flush();
    }

private:
    /*! Room for one more column: the block goes to the stream first when
        a number might not fit. */
    char * reserve() {
        if (sizeof(m_buf) - m_used < ZBL::NUMBER_TEXT_SIZE + 4)
            flush();
        return m_buf + m_used;
    }

    /*! Fills up to \a width characters after the text [start, end). */
    char * pad(char * start, char * end, std::ptrdiff_t width) const {
        if (end - start < width) {
            std::memset(end, m_fill, static_cast<std::size_t>(width - (end - start)));
            end = start + width;
        }
        return end;
    }

    void flush() {
        if (m_used > 0)
            m_out.write(m_buf, static_cast<std::streamsize>(m_used));
        m_used = 0;
    }

    std::ostream &      m_out;
    char                m_fill;
    std::chars_format   m_notation = std::chars_format::general;
    int                 m_precision = 6;
    bool                m_usable;
    std::size_t         m_used = 0;
    char                m_buf[8192];
};

/*! Writes a SINGLE text record of \a count values, \a valueOf(k) the k-th. */
template <typename ValueOf>
void writeSingleRecord(std::ostream & out, double timeInUnit, std::size_t count, ValueOf valueOf) {
    SingleRecordText text(out);
    if (!text.usable()) {
        writeTimeColumn(out, timeInUnit);
        for (std::size_t k = 0; k < count; ++k)
            writeSingleValue(out, valueOf(k));
        out << '\n';
        return;
    }
    text.time(timeInUnit);
    for (std::size_t k = 0; k < count; ++k)
        text.value(valueOf(k));
    text.endLine();
}

/*! Flushes and turns a failed stream into an exception: a result file that
    can no longer be written must stop the run, not lose its records. */
void finishRecord(std::ostream & out, const MorOutputFormat & fmt, const char * funcId) {
    out.flush();
    if (!out.good())
        throw ZBL::Exception(ZBL::FormatString("Error writing record to the result file of output format '%1'!")
                                 .arg(fmt.name), funcId);
}

/*! The signed flow of a side: the flow across a horizontal side counts
    upwards-positive in the result files, so its sign is reversed. */
double signedFlow(const MorSide & s, double v) {
    return s.horizontal ? -v : v;
}

double sideValue(const std::vector<double> & values, const MorSide * s, std::size_t position, bool byPosition,
                 const char * funcId)
{
    return byPosition ? valueAt(values, static_cast<long long>(position), funcId)
                      : valueAt(values, s->number, funcId);
}

} // namespace


std::string outputTimeText(double t, const std::string & timeUnitName) {
    static const ZBL::Unit seconds("s");
    ZBL::Unit target(timeUnitName);
    ZBL::UnitList::instance().convert(seconds.id(), target.id(), t);
    return ZBL::val2string(t);
}


bool isBinaryRecord(const MorOutputFormat & fmt, std::size_t count) {
    return fmt.binary && fmt.spaceType == MorOutputFormat::ST_SINGLE && count >= 2;
}


double elementMean(const std::vector<double> & values, OutputElementIterator begin, OutputElementIterator end) {
    double sum = 0, volume = 0;
    for (OutputElementIterator it = begin; it != end; ++it) {
        sum += valueAt(values, (*it)->number, "[elementMean]") * (*it)->volume;
        volume += (*it)->volume;
    }
    return volume == 0 ? 0.0 : sum / volume;
}


double elementIntegral(const std::vector<double> & values, OutputElementIterator begin, OutputElementIterator end) {
    double sum = 0;
    for (OutputElementIterator it = begin; it != end; ++it)
        sum += valueAt(values, (*it)->number, "[elementIntegral]") * (*it)->volume;
    return sum;
}


double countMean(const std::vector<std::uint32_t> & counts, OutputElementIterator begin, OutputElementIterator end) {
    double sum = 0, volume = 0;
    for (OutputElementIterator it = begin; it != end; ++it) {
        sum += static_cast<double>(valueAt(counts, (*it)->number, "[countMean]")) * (*it)->volume;
        volume += (*it)->volume;
    }
    return volume == 0 ? 0.0 : sum / volume;
}


double countIntegral(const std::vector<std::uint32_t> & counts, OutputElementIterator begin,
                     OutputElementIterator end)
{
    double sum = 0;
    for (OutputElementIterator it = begin; it != end; ++it)
        sum += static_cast<double>(valueAt(counts, (*it)->number, "[countIntegral]")) * (*it)->volume;
    return sum;
}


double sideMean(const std::vector<double> & values, OutputSideIterator begin, OutputSideIterator end,
                bool byPosition)
{
    double sum = 0, area = 0;
    std::size_t pos = 0;
    for (OutputSideIterator it = begin; it != end; ++it, ++pos) {
        sum += signedFlow(**it, sideValue(values, *it, pos, byPosition, "[sideMean]"));
        area += (*it)->area;
    }
    return area == 0 ? 0.0 : sum / area;
}


double sideIntegral(const std::vector<double> & values, OutputSideIterator begin, OutputSideIterator end,
                    bool byPosition)
{
    double sum = 0;
    std::size_t pos = 0;
    for (OutputSideIterator it = begin; it != end; ++it, ++pos)
        sum += signedFlow(**it, sideValue(values, *it, pos, byPosition, "[sideIntegral]"));
    return sum;
}


void writeFieldRecord(std::ostream & out, const MorOutputFormat & fmt, double t, const std::vector<double> & values,
                      OutputElementIterator begin, OutputElementIterator end)
{
    const char * const FUNC_ID = "[writeFieldRecord]";
    const double time = convertTime(t, fmt);
    const std::size_t count = static_cast<std::size_t>(end - begin);

    if (isBinaryRecord(fmt, count)) {
        // check every index before the first byte is written
        for (OutputElementIterator it = begin; it != end; ++it)
            valueAt(values, (*it)->number, FUNC_ID);
        writeDouble(out, time);
        for (OutputElementIterator it = begin; it != end; ++it)
            writeDouble(out, values[static_cast<std::size_t>((*it)->number)]);
    }
    else if (fmt.spaceType == MorOutputFormat::ST_MEAN || fmt.spaceType == MorOutputFormat::ST_INTEGRAL) {
        const double v = (fmt.spaceType == MorOutputFormat::ST_MEAN) ? elementMean(values, begin, end)
                                                                    : elementIntegral(values, begin, end);
        writeTimeColumn(out, time);
        ZBL::writeNumber(out, v);
        out << '\n';
    }
    else {
        for (OutputElementIterator it = begin; it != end; ++it)
            valueAt(values, (*it)->number, FUNC_ID);
        writeSingleRecord(out, time, count, [&](std::size_t k) {
            return values[static_cast<std::size_t>(begin[static_cast<std::ptrdiff_t>(k)]->number)];
        });
    }
    finishRecord(out, fmt, FUNC_ID);
}


void writeCountRecord(std::ostream & out, const MorOutputFormat & fmt, double t,
                      const std::vector<std::uint32_t> & counts, OutputElementIterator begin,
                      OutputElementIterator end)
{
    const char * const FUNC_ID = "[writeCountRecord]";
    const double time = convertTime(t, fmt);
    const std::size_t count = static_cast<std::size_t>(end - begin);
    for (OutputElementIterator it = begin; it != end; ++it)
        valueAt(counts, (*it)->number, FUNC_ID);

    if (isBinaryRecord(fmt, count)) {
        writeDouble(out, time);
        for (OutputElementIterator it = begin; it != end; ++it)
            writeDouble(out, static_cast<double>(counts[static_cast<std::size_t>((*it)->number)]));
    }
    else if (fmt.spaceType == MorOutputFormat::ST_MEAN || fmt.spaceType == MorOutputFormat::ST_INTEGRAL) {
        const double v = (fmt.spaceType == MorOutputFormat::ST_MEAN) ? countMean(counts, begin, end)
                                                                    : countIntegral(counts, begin, end);
        writeTimeColumn(out, time);
        ZBL::writeNumber(out, v);
        out << '\n';
    }
    else {
        writeTimeColumn(out, time);
        for (OutputElementIterator it = begin; it != end; ++it)
            out << std::left << std::setw(15)
                << ZBL::val2string(counts[static_cast<std::size_t>((*it)->number)]) << ' ';
        out << '\n';
    }
    finishRecord(out, fmt, FUNC_ID);
}


void writeFluxRecord(std::ostream & out, const MorOutputFormat & fmt, double t, const std::vector<double> & values,
                     OutputSideIterator begin, OutputSideIterator end, bool byPosition)
{
    const char * const FUNC_ID = "[writeFluxRecord]";
    const double time = convertTime(t, fmt);
    const std::size_t count = static_cast<std::size_t>(end - begin);

    if (fmt.spaceType == MorOutputFormat::ST_MEAN || fmt.spaceType == MorOutputFormat::ST_INTEGRAL) {
        const double v = (fmt.spaceType == MorOutputFormat::ST_MEAN) ? sideMean(values, begin, end, byPosition)
                                                                    : sideIntegral(values, begin, end, byPosition);
        writeTimeColumn(out, time);
        ZBL::writeNumber(out, v);
        out << '\n';
    }
    else {
        // the single values: signed flow per area, 0 for a side without area
        std::vector<double> single;
        single.reserve(count);
        std::size_t pos = 0;
        for (OutputSideIterator it = begin; it != end; ++it, ++pos) {
            const double f = signedFlow(**it, sideValue(values, *it, pos, byPosition, FUNC_ID));
            single.push_back((*it)->area == 0 ? 0.0 : f / (*it)->area);
        }
        if (isBinaryRecord(fmt, count)) {
            writeDouble(out, time);
            for (double v : single)
                writeDouble(out, v);
        }
        else {
            writeSingleRecord(out, time, single.size(), [&](std::size_t k) { return single[k]; });
        }
    }
    finishRecord(out, fmt, FUNC_ID);
}

} // namespace MORVENA
