// Construction, clearing and the writers of the result-file record: whole
// files, headers and geometry tables in text and binary form.

#include "results/Morvena5OutputData.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "base/StringUtils.h"
#include "results/Morvena5BinaryPrimitives.h"
#include "results/Morvena5Keywords.h"
#include "results/Morvena5TextNumbers.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

/// The 40-byte identification block of a binary file: the text and four zero bytes.
const char BINARY_MAGIC[] = "# Morvena 5 Output file - binary 5.0";
const std::size_t BINARY_MAGIC_SIZE = 40;
// The subtraction drops the literal's own terminator; 36 characters leave exactly four bytes of
// the block as zeros.
static_assert(sizeof(BINARY_MAGIC) - 1 == 36, "identification text of 36 characters");

/// The most material rows the binary reader accepts.
const std::size_t MAX_BINARY_MATERIALS = 1000;

/// Text is written to the stream in blocks of about this size.
const std::size_t WRITE_BLOCK = 1u << 20;

/// The local time in the 24-character form of ctime(), with its line feed.
std::string ctimeText(std::time_t t) {
    // Fixed tables keep the names English, where strftime() would follow the locale.
    static const char * const DAYS[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static const char * const MONTHS[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    std::tm tm;
    if (localtime_r(&t, &tm) == nullptr)
        std::memset(&tm, 0, sizeof(tm));
    char buf[64];
    std::snprintf(buf, sizeof(buf), "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n",
                  DAYS[(tm.tm_wday % 7 + 7) % 7], MONTHS[(tm.tm_mon % 12 + 12) % 12], tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, 1900 + tm.tm_year);
    return buf;
}

void appendKeywordLine(std::string & out, const char * keyword, const std::string & value) {
    out += "# ";
    std::size_t start = out.size();
    out += keyword;
    // Counted from the keyword, not from the "# ", so the equals signs line up: "TYPE" gets ten
    // blanks.
    padField(out, start, 14);
    out += "= ";
    out += value;
    out += '\n';
}

// A text header is read line by line, so a break inside a value would end that value early and
// turn its rest into a line of its own.
bool hasLineBreak(const std::string & text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

/// Left-aligned integer in a field of \a width characters.
void appendIntField(std::string & out, long long value, std::size_t width) {
    std::size_t start = out.size();
    out += ZBL::val2string<long long>(value);
    padField(out, start, width);
}

/// The coordinate pair of a geometry row: x in 9 characters, a blank and y,
/// both with 12 significant digits, padded to 20 characters.
void appendCoordinatePair(std::string & out, double x, double y) {
    std::size_t start = out.size();
    // Empty flags and a fixed precision make coordinates independent of the stream settings,
    // unlike the grid widths.
    appendDouble(out, x, std::ios_base::fmtflags(), 12);
    padField(out, start, 9);
    out += ' ';
    appendDouble(out, y, std::ios_base::fmtflags(), 12);
    // Measured from the start of the pair, not of y: x and the blank take 10 characters, which
    // leaves 10 for y.
    padField(out, start, 20);
}

void writeText(std::ostream & out, const std::string & text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Used by the geometry writers. writeHeader() and write() do not catch these exceptions, so a
// missing table reaches their caller as an exception and not as a false return.
[[noreturn]] void throwWriterError(const char * tag, const char * message) {
    throw std::runtime_error(std::string(tag) + "  " + message);
}

/// Message when a geometry table exceeds what the binary reader accepts;
/// empty when all fit.
std::string binaryGeometryLimitError(const std::vector<MaterialDef> & materials, const Grid & grid,
                                     const std::vector<ElementGeometry> & elements,
                                     const std::vector<SidesGeometry> & sides) {
    if (materials.size() > MAX_BINARY_MATERIALS)
        return "More than 1000 materials cannot be written to a binary result file.";
    for (const MaterialDef & m : materials) {
        // The added 1 is the zero byte that write_string counts, so the longest name has 99999
        // characters.
        if (m.name.size() + 1 > MAX_BINARY_COUNT)
            return "Material name too long for a binary result file.";
    }
    if (grid.xWidths.size() > MAX_BINARY_COUNT || grid.yWidths.size() > MAX_BINARY_COUNT ||
        grid.zWidths.size() > MAX_BINARY_COUNT)
        return "Too many grid widths for a binary result file (at most 100000 per direction).";
    if (elements.size() > MAX_BINARY_COUNT)
        return "Too many elements for a binary result file (at most 100000).";
    if (sides.size() > MAX_BINARY_COUNT)
        return "Too many sides for a binary result file (at most 100000).";
    return std::string();
}

} // namespace

// clear() does not touch m_binary, so its first value comes from this list.
Morvena5OutputData::Morvena5OutputData()
    : m_type(OT_UNKNOWN), m_spaceType(ST_UNKNOWN), m_timeType(TT_UNKNOWN), m_binary(false),
      m_dataFormat(DF_UNDETERMINED), m_fileSize(0), m_headerLineCount(0) {
    clear();
}

void Morvena5OutputData::clear() {
    m_filename.clear();
    m_type = OT_UNKNOWN;
    m_projectFile.clear();
    m_quantity.clear();
    m_spaceType = ST_UNKNOWN;
    m_timeType = TT_UNKNOWN;
    m_valueUnit.clear();
    m_timeUnit.clear();
    m_materials.clear();
    m_grid.clear();
    m_elementGeometry.clear();
    m_sidesGeometry.clear();
    m_timePoints.clear();
    m_values.clear();
    m_dataFormat = DF_UNDETERMINED;
    m_elementMatrix.clear();
    m_elementIndexMatrix.clear();
    m_fileSize = 0;
    m_binaryVersion.clear();
    m_headerLineCount = 0;
}

// Writes the header and then one record per time point. The consistency checks come first, so a
// record that fails them leaves the stream untouched; errors of the stream itself are collected in
// one test at the end.
bool Morvena5OutputData::write(std::ostream & out, std::string & errmsg) const {
    const char * const TAG = "[Morvena5OutputData::write]  ";
    // Both lists are read with the same index below, so time point i belongs to value record i.
    if (m_timePoints.size() != m_values.size()) {
        errmsg = std::string(TAG) + "The record holds " + std::to_string(m_timePoints.size()) +
                 " time points but " + std::to_string(m_values.size()) + " value records.";
        return false;
    }
    if (m_binary) {
        // binary records have no count: each must hold one value per number
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            // With 3 numbers a record takes 8 + 3 * 8 = 32 bytes, so record k starts 32 * k bytes
            // after the header; one record of another length would shift all that follow.
            if (m_values[i].size() != m_nums.size()) {
                errmsg = std::string(TAG) + "Record " + std::to_string(i) + " holds " +
                         std::to_string(m_values[i].size()) + " values instead of " +
                         std::to_string(m_nums.size()) + " (one per element or side).";
                return false;
            }
        }
    }

    // Geometry is left out for a space integral and for exactly one number; a mean over several
    // numbers still gets it.
    const bool withGeometry = (m_spaceType != ST_INTEGRAL && m_nums.size() != 1);
    if (!writeHeader(out, withGeometry, errmsg))
        return false;

    if (m_binary) {
        std::string buf;
        buf.reserve(WRITE_BLOCK + 4096);
        for (std::size_t i = 0; i < m_timePoints.size() && out; ++i) {
            buf.append(reinterpret_cast<const char *>(&m_timePoints[i]), sizeof(double));
            if (!m_values[i].empty())
                buf.append(reinterpret_cast<const char *>(m_values[i].data()), m_values[i].size() * sizeof(double));
            // Tested after a whole record was added, so a block may exceed WRITE_BLOCK by up to
            // one record; the string grows if the reserve is not enough.
            if (buf.size() >= WRITE_BLOCK) {
                writeText(out, buf);
                buf.clear();
            }
        }
        // Writes what remains below one full block; after a stream error it is dropped and the
        // test at the end reports the failure.
        if (out)
            writeText(out, buf);
    }
    else {
        // The values bypass operator<<, so the stream's notation, precision and fill character are
        // fetched here and applied by hand. This follows writeHeader(), which may change the
        // adjustment flags.
        const std::ios_base::fmtflags flags = out.flags();
        const std::streamsize precision = out.precision();
        const char fill = out.fill();
        // The text goes into one block that is written whenever it is full;
        // below its end there is always room for one more value, its padding
        // and two separators.
        std::unique_ptr<char[]> block(new char[WRITE_BLOCK + MAX_DOUBLE_TEXT + 32]);
        // Marks where flushing becomes due, not the end of the buffer: a value that starts just
        // below it runs on into the reserve.
        char * const full = block.get() + WRITE_BLOCK;
        char * p = block.get();
        auto flush = [&]() {
            out.write(block.get(), static_cast<std::streamsize>(p - block.get()));
            p = block.get();
        };
        auto field = [&](double value, std::size_t width) {
            // Flushing has to come before start is taken, because it moves p back to the beginning
            // of the block.
            if (p >= full)
                flush();
            char * const start = p;
            p = writeDouble(p, value, flags, precision);
            // padding of a fixed size (no call), of which the field keeps what it lacks
            std::memset(p, fill, 16);
            // A value of 4 characters in a field of 15 keeps 11 fill characters, and the other 5
            // are overwritten by what follows. A text longer than the field gets no padding and is
            // set apart by the separator alone. The 16 fill characters limit the field width to
            // 16.
            if (p < start + width)
                p = start + width;
        };
        for (std::size_t i = 0; i < m_timePoints.size() && out; ++i) {
            field(m_timePoints[i], 12);
            *p++ = ' ';
            *p++ = '\t';
            // The line feed ends the record, so text records need no fixed number of values.
            for (double v : m_values[i]) {
                field(v, 15);
                *p++ = ' ';
            }
            *p++ = '\n';
        }
        if (out)
            flush();
    }
    // Buffered output may fail only when it is passed on, so the flush has to precede the test.
    out.flush();
    if (!out) {
        errmsg = std::string(TAG) + "Error writing the data records to the output file!";
        return false;
    }
    return true;
}

// Builds the complete header in memory and writes it in one piece at the end, so a header that is
// refused, by return value or by exception, leaves no bytes in the target.
bool Morvena5OutputData::writeHeader(std::ostream & out, bool withGeometry, std::string & errmsg) const {
    const char * const TAG = "[Morvena5OutputData::writeHeader]  ";
    // The type also selects the label of the number list in the text form, which has wording for
    // these two only.
    if (m_type != OT_FIELD && m_type != OT_FLUX) {
        errmsg = "Output type (field or flux output) not specified.";
        return false;
    }

    std::string header;
    if (m_binary) {
        // The binary form stores the absolute path, the text form the path as it is held.
        std::string projectFile = m_projectFile.absolutePath().str();
        const std::string * texts[] = { &projectFile, &m_quantity, &m_valueUnit, &m_timeUnit };
        for (const std::string * s : texts) {
            if (s->size() + 1 > MAX_BINARY_COUNT) {
                errmsg = std::string(TAG) + "Header text too long for a binary result file.";
                return false;
            }
        }
        if (m_nums.size() > MAX_BINARY_COUNT) {
            errmsg = std::string(TAG) + "Too many element or side numbers for a binary result file (at most 100000).";
            return false;
        }
        if (withGeometry) {
            // Checked here to report the limit through errmsg; writeBinaryGeometryData() repeats
            // the check but throws.
            std::string limitError = binaryGeometryLimitError(m_materials, m_grid, m_elementGeometry, m_sidesGeometry);
            if (!limitError.empty()) {
                errmsg = TAG + limitError;
                return false;
            }
        }
        // The geometry is written into its own buffer first, so that its size
        // can precede it without seeking on the target stream.
        std::ostringstream geometry(std::ios_base::out | std::ios_base::binary);
        if (withGeometry)
            writeBinaryGeometryData(geometry);
        const std::string geometryBytes = geometry.str();

        std::ostringstream h(std::ios_base::out | std::ios_base::binary);
        // Starts as zeros, so copying the 36 characters leaves the four closing zero bytes in
        // place.
        char magic[BINARY_MAGIC_SIZE] = {};
        std::memcpy(magic, BINARY_MAGIC, sizeof(BINARY_MAGIC) - 1);
        h.write(magic, BINARY_MAGIC_SIZE);
        // The binary header has no field names: the order of these calls is the format, and a
        // reader must follow it exactly.
        write_int(h, m_type);
        write_string(h, projectFile);
        // Keeps the low 32 bits of the time.
        write_int(h, static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr))));
        write_string(h, m_quantity);
        write_int(h, m_spaceType);
        write_int(h, m_timeType);
        write_string(h, m_valueUnit);
        write_string(h, m_timeUnit);
        // This is 0 when geometry is left out. The limits checked above keep the size within 32
        // bits: 1000 materials of at most 100012 bytes, 2.4 million bytes of widths and 8 million
        // of rows make about 110 million.
        write_int(h, static_cast<std::int32_t>(geometryBytes.size()));
        h.write(geometryBytes.data(), static_cast<std::streamsize>(geometryBytes.size()));
        write_vector(h, m_nums);
        // Stored as a string primitive, thus 12 bytes: the count 8, seven characters and the zero
        // byte. The data records follow directly.
        write_string(h, "HDR_END");
        header = h.str();
    }
    else {
        bool lineBreak = hasLineBreak(m_projectFile.str()) || hasLineBreak(m_quantity) ||
                         hasLineBreak(m_valueUnit) || hasLineBreak(m_timeUnit);
        // Material names matter only if their table is written.
        if (withGeometry) {
            for (const MaterialDef & m : m_materials)
                lineBreak = lineBreak || hasLineBreak(m.name);
        }
        if (lineBreak) {
            errmsg = std::string(TAG) + "Texts of a text result-file header must not contain line breaks.";
            return false;
        }
        header = "# Morvena 5 Output file\n";
        appendKeywordLine(header, "TYPE", outputTypeKeyword(m_type));
        appendKeywordLine(header, "PROJECT_FILE", m_projectFile.str());
        // Not made by appendKeywordLine(), since ctimeText() already ends with a line feed and a
        // second one would leave an empty line. The seven blanks pad the keyword to the same 14
        // characters.
        header += "# CREATED       = ";
        header += ctimeText(std::time(nullptr));
        appendKeywordLine(header, "QUANTITY", m_quantity);
        appendKeywordLine(header, "SPACE_TYPE", spaceTypeKeyword(m_spaceType));
        appendKeywordLine(header, "TIME_TYPE", timeTypeKeyword(m_timeType));
        appendKeywordLine(header, "VALUE_UNIT", m_valueUnit);
        appendKeywordLine(header, "TIME_UNIT", m_timeUnit);
        header += '\n';
        if (withGeometry) {
            // the widths take the precision and notation of the target stream
            std::ostringstream geometry;
            geometry.flags(out.flags());
            geometry.precision(out.precision());
            writeGeometryData(geometry);
            header += geometry.str();
            // writeGeometryData() set left adjustment on the temporary stream only, so the target
            // gets it here; it stays set after the call.
            out.setf(std::ios_base::left, std::ios_base::adjustfield);
        }
        // The numbers are always written, also without geometry, so that a
        // file of one element or of a mean keeps its element list: a header
        // without geometry ends like one with it, with the list line (each
        // number followed by a blank) and one empty line, not with a bare
        // "0" and two empty lines. Readers skip empty lines and take the
        // numbers of the list line either way.
        header += (m_type == OT_FIELD) ? "ELEMENTS = " : "SIDES = ";
        for (int n : m_nums) {
            header += ZBL::val2string<int>(n);
            header += ' ';
        }
        header += "\n\n";
    }
    writeText(out, header);
    out.flush();
    if (!out) {
        errmsg = std::string(TAG) + "Error writing the header to the output file!";
        return false;
    }
    return true;
}

// Writes the four tables in fixed order, each closed by an empty line. A table is checked just
// before its turn, so an exception can leave earlier tables on the stream; writeHeader() passes a
// temporary stream and is not affected.
void Morvena5OutputData::writeGeometryData(std::ostream & out) const {
    const char * const TAG = "[Morvena5OutputData::writeGeometryData]";
    // Notation and precision of the stream apply to the grid widths only; coordinates have their
    // own fixed form.
    const std::ios_base::fmtflags flags = out.flags();
    const std::streamsize precision = out.precision();
    out.setf(std::ios_base::left, std::ios_base::adjustfield);

    if (m_materials.empty())
        throwWriterError(TAG, "Missing data in materials table!");
    std::string text = "TABLE  MATERIALS\n";
    for (const MaterialDef & m : m_materials) {
        appendIntField(text, m.number, 10);
        text += ' ';
        // Converted as in the binary form, so both forms hold the same number for a colour.
        appendIntField(text, static_cast<std::int32_t>(m.color.toWindowsColor()), 10);
        text += ' ';
        // The name stands last and unpadded because it may hold blanks: everything after the
        // colour field belongs to it.
        text += m.name;
        text += '\n';
    }
    text += '\n';
    writeText(out, text);

    const Grid & g = m_grid;
    if (g.xWidths.empty() || g.yWidths.empty() || g.zWidths.empty())
        throwWriterError(TAG, "Missing or invalid grid data!");
    text = "TABLE  GRID\n";
    // One line of column widths, one of row heights and one with the thickness; the position of a
    // line tells which it is.
    for (double w : g.xWidths) {
        appendDouble(text, w, flags, precision);
        text += ' ';
    }
    text += '\n';
    for (double w : g.yWidths) {
        appendDouble(text, w, flags, precision);
        text += ' ';
    }
    text += '\n';
    // Only the first thickness is written here, while the binary form stores the whole list.
    appendDouble(text, g.zWidths.front(), flags, precision);
    text += "\n\n";
    writeText(out, text);

    if (m_elementGeometry.empty())
        throwWriterError(TAG, "Missing element geometry data!");
    text = "TABLE  ELEMENT_GEOMETRY\n";
    for (const ElementGeometry & e : m_elementGeometry) {
        appendIntField(text, e.number, 8);
        text += ' ';
        appendCoordinatePair(text, e.x, e.y);
        text += "\t ";
        appendIntField(text, e.i, 5);
        text += ' ';
        appendIntField(text, e.j, 5);
        text += ' ';
        // Last on the line, so it needs no padding.
        text += ZBL::val2string<int>(e.material);
        text += '\n';
    }
    text += '\n';
    writeText(out, text);

    if (m_sidesGeometry.empty())
        throwWriterError(TAG, "Missing side geometry data!");
    text = "TABLE  SIDES_GEOMETRY\n";
    for (const SidesGeometry & s : m_sidesGeometry) {
        appendIntField(text, s.number, 8);
        text += ' ';
        appendCoordinatePair(text, s.x, s.y);
        text += "\t ";
        appendIntField(text, s.i, 6);
        text += ' ';
        appendIntField(text, s.j, 6);
        text += ' ';
        // 1 marks a side on a vertical grid line, as in byte 32 of the binary row.
        appendIntField(text, s.vertical ? 1 : 0, 5);
        text += '\n';
    }
    text += '\n';
    writeText(out, text);
    out.flush();
}

// Same tables and order as the text form, but without table names, so a reader recognises a table
// only by its place in the sequence.
void Morvena5OutputData::writeBinaryGeometryData(std::ostream & out) const {
    const char * const TAG = "[Morvena5OutputData::writeBinaryGeometryData]";
    // Repeats the check of writeHeader() so that the limits also hold for a direct call.
    std::string limitError = binaryGeometryLimitError(m_materials, m_grid, m_elementGeometry, m_sidesGeometry);
    if (!limitError.empty())
        throwWriterError(TAG, limitError.c_str());

    if (m_materials.empty())
        throwWriterError(TAG, "Missing data in materials table!");
    // Materials are written one by one, as their names differ in length and do not fit the fixed
    // 40-byte rows.
    write_int(out, static_cast<std::int32_t>(m_materials.size()));
    for (const MaterialDef & m : m_materials) {
        write_int(out, m.number);
        write_int(out, static_cast<std::int32_t>(m.color.toWindowsColor()));
        write_string(out, m.name);
    }

    // write_vector would store an empty list as a valid count of 0, so the gap has to be caught
    // here.
    if (m_grid.xWidths.empty() || m_grid.yWidths.empty() || m_grid.zWidths.empty())
        throwWriterError(TAG, "Missing or invalid grid data!");
    write_vector(out, m_grid.xWidths);
    write_vector(out, m_grid.yWidths);
    write_vector(out, m_grid.zWidths);

    if (m_elementGeometry.empty())
        throwWriterError(TAG, "Missing element geometry data!");
    write_vector(out, m_elementGeometry);

    if (m_sidesGeometry.empty())
        throwWriterError(TAG, "Missing side geometry data!");
    // Ends the geometry block; writeHeader() takes its size from the finished buffer, so no end
    // mark is needed.
    write_vector(out, m_sidesGeometry);
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
