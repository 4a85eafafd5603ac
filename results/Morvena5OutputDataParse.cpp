// Parsers of the result-file header and of the geometry tables, in text and
// binary form.

#include "results/Morvena5OutputData.h"

#include <cstring>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "results/Morvena5BinaryPrimitives.h"
#include "results/Morvena5Keywords.h"
#include "results/Morvena5LineInput.h"
#include "results/Morvena5TextNumbers.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

// A case-sensitive search anywhere in the line, which is why the order of the tests matters
// wherever one keyword is part of another.
bool contains(const std::string & line, const char * word) {
    return line.find(word) != std::string::npos;
}

/// The value of a header line: the text from the second character after the
/// first '=' (exactly one blank is expected after it). Without '=' the text
/// from the second character on.
std::string headerValue(const std::string & line) {
    // In "QUANTITY = X" the '=' is at 9 and the value starts at 11. A line that ends at the '='
    // gives an empty text.
    std::string::size_type eq = line.find('=');
    std::string::size_type start = (eq == std::string::npos) ? 1 : eq + 2;
    return start < line.size() ? line.substr(start) : std::string();
}

/// True for the line that holds the list of element or side numbers.
bool isListLine(const std::string & line) {
    return contains(line, "ELEMENTS =") || contains(line, "SIDES =");
}

/// The integers after the first '=' of the list line, up to the first word
/// that is no integer.
void parseNumberList(const std::string & line, std::vector<int> & nums) {
    nums.clear();
    std::string::size_type eq = line.find('=');
    // A line ending at the '=' has to return here, as p would lie beyond its end. With one blank
    // after the '=' p equals end, and the loop starts on an empty range.
    if (eq == std::string::npos || eq + 2 > line.size())
        return;
    const char * p = line.data() + eq + 2;
    const char * end = line.data() + line.size();
    int v = 0;
    // parseInt() returns the position behind the number, or null when there is none, which ends
    // the loop.
    while (const char * q = parseInt(p, end, v)) {
        nums.push_back(v);
        p = q;
    }
}

/// Geometry table heads, in the order in which they are searched.
enum Table { TABLE_NONE = -1, TABLE_MATERIALS = 0, TABLE_GRID, TABLE_ELEMENTS, TABLE_SIDES };

// An unknown head gives TABLE_NONE, and both text parsers then skip its rows without an error.
Table tableOf(const std::string & head) {
    if (contains(head, "MATERIALS"))
        return TABLE_MATERIALS;
    if (contains(head, "GRID"))
        return TABLE_GRID;
    if (contains(head, "ELEMENT_GEOMETRY"))
        return TABLE_ELEMENTS;
    if (contains(head, "SIDES_GEOMETRY"))
        return TABLE_SIDES;
    return TABLE_NONE;
}

/// Reads the lines of the geometry tables into the record. Each operation
/// returns false with the message (without tag) in \a error.
class GeometryLines {
public:
    explicit GeometryLines(Morvena5OutputData & d) : m_d(d) {}

    // Filled by fail(), and by the parser for zero-terminated text when a grid line is absent. The
    // parsers put GEOMETRY_TAG in front when they copy it to errmsg.
    std::string error;

    /// Material line: number, colour, then the name as every remaining word
    /// followed by one blank. No check is made.
    void material(const std::string & line) {
        const char * end = line.data() + line.size();
        MaterialDef m;
        int color = 0;
        const char * q = parseInt(line.data(), end, m.number);
        if (q)
            q = parseInt(q, end, color);
        // A negative colour is raised by 2^24 before the cast to unsigned, so -1 becomes 16777215.
        if (color < 0)
            color += 16777216;
        m.color = ZBL::Color::fromWindowsColor(static_cast<std::uint32_t>(color));
        // q is null when number or colour could not be read; the material is then stored without
        // any name words. Otherwise runs of blanks shrink to one and the name ends in a blank, so
        // "Old   brick" becomes "Old brick ".
        while (q) {
            while (q != end && isTextSpace(*q))
                ++q;
            if (q == end)
                break;
            const char * w = q;
            while (q != end && !isTextSpace(*q))
                ++q;
            m.name.append(w, q);
            m.name += ' ';
        }
        m_d.m_materials.push_back(m);
    }

    // Builds widths, centres and edges in one pass from the left, starting at 0: widths 1 and 2
    // give centres 0.5 and 2 and edges 0, 1, 3. The x vectors should be empty on entry. The 0
    // pushed first also makes xCoordinates non-empty, by which the stream parser knows that the
    // next grid line is the y line.
    bool gridX(const std::string & line) {
        Grid & g = m_d.m_grid;
        g.xCoordinates.push_back(0);
        const char * p = line.data();
        const char * end = p + line.size();
        double w = 0;
        bool any = false;
        while (const char * q = parseDouble(p, end, w)) {
            p = q;
            if (w == 0)
                return fail("Zero element width in x direction");
            g.xWidths.push_back(w);
            g.xCenters.push_back(g.xCoordinates.back() + w / 2);
            g.xCoordinates.push_back(g.xCoordinates.back() + w);
            any = true;
        }
        if (!any)
            return fail("Missing element widths in x direction!");
        return true;
    }

    // The first width belongs to the top row while y grows upwards, so the total height must be
    // known before an edge can be placed. The first loop therefore only collects and sums, and the
    // second walks down from the sum: widths 1, 2, 3 give edges 6, 5, 3, 0 and centres 5.5, 4,
    // 1.5.
    bool gridY(const std::string & line) {
        Grid & g = m_d.m_grid;
        const char * p = line.data();
        const char * end = p + line.size();
        double w = 0;
        double sum = 0;
        // The count on entry limits the second loop to the widths this call adds, and shows at the
        // end whether there were any.
        std::size_t first = g.yWidths.size();
        while (const char * q = parseDouble(p, end, w)) {
            p = q;
            if (w == 0)
                return fail("Zero element width in y direction");
            g.yWidths.push_back(w);
            sum += w;
        }
        g.yCoordinates.push_back(sum);
        for (std::size_t k = first; k < g.yWidths.size(); ++k) {
            double top = g.yCoordinates.back();
            g.yCenters.push_back(top - g.yWidths[k] / 2);
            g.yCoordinates.push_back(top - g.yWidths[k]);
        }
        // Repeated subtraction can leave a rounding remainder, so the lowest edge is set to
        // exactly 0.
        g.yCoordinates.back() = 0;
        if (first == g.yWidths.size())
            return fail("Missing element widths in y direction!");
        return true;
    }

    // The -1 pushed first stands for "not read": a line without a number and a literal -1 both end
    // in the error. A width of 0 is accepted, because finish() takes it as the sign of a
    // rotational grid. Further numbers on the line are ignored.
    bool gridZ(const std::string & line) {
        Grid & g = m_d.m_grid;
        g.zWidths.push_back(-1);
        double z = -1;
        if (parseDouble(line.data(), line.data() + line.size(), z) != nullptr)
            g.zWidths.back() = z;
        if (g.zWidths.back() == -1)
            return fail("Error reading grid data!");
        return true;
    }

    // A field that cannot be read leaves p null, which skips the remaining fields and fails the
    // row. The number must equal the count of rows stored so far, so rows run from 0 without gaps
    // and entry n describes element n. createElementMatrix() depends on this when it uses the
    // numbers of m_nums as indices.
    bool element(const std::string & line) {
        ElementGeometry e;
        const char * end = line.data() + line.size();
        const char * p = parseInt(line.data(), end, e.number);
        if (p) p = parseDouble(p, end, e.x);
        if (p) p = parseDouble(p, end, e.y);
        if (p) p = parseInt(p, end, e.i);
        if (p) p = parseInt(p, end, e.j);
        if (p) p = parseInt(p, end, e.material);
        if (!p || e.number < 0 || static_cast<std::size_t>(e.number) != m_d.m_elementGeometry.size())
            return fail("Currupt element table!");
        m_d.m_elementGeometry.push_back(e);
        return true;
    }

    // Follows the numbering rule of element(): the first side must be 0 and each further one the
    // next number.
    bool side(const std::string & line) {
        SidesGeometry s;
        int flag = -1;
        const char * end = line.data() + line.size();
        const char * p = parseInt(line.data(), end, s.number);
        if (p) p = parseDouble(p, end, s.x);
        if (p) p = parseDouble(p, end, s.y);
        if (p) p = parseInt(p, end, s.i);
        if (p) p = parseInt(p, end, s.j);
        if (p) p = parseInt(p, end, flag);
        // The flag is tested before it becomes a bool, since a 2 would otherwise pass as not
        // vertical. Its start value of -1 is outside the accepted pair as well.
        if (!p || (flag != 0 && flag != 1) || s.number < 0 ||
            static_cast<std::size_t>(s.number) != m_d.m_sidesGeometry.size())
            return fail("Currupt sides table!");
        s.vertical = (flag == 1);
        m_d.m_sidesGeometry.push_back(s);
        return true;
    }

    /// Sets the kind of construction after a successful parse.
    void finish() {
        // A last z width of 0 decides first, whatever the number of columns and rows. Otherwise
        // PLANE_2D needs at least two of each, so a grid of 1 x 20 cells is PLANE_1D, and so is a
        // record without grid.
        Grid & g = m_d.m_grid;
        if (!g.zWidths.empty() && g.zWidths.back() == 0)
            g.kind = Grid::ROTATIONAL;
        else if (g.xWidths.size() >= 2 && g.yWidths.size() >= 2)
            g.kind = Grid::PLANE_2D;
        else
            g.kind = Grid::PLANE_1D;
    }

private:
    bool fail(const char * message) {
        error = message;
        return false;
    }

    // Rows go straight into the caller's record, so those stored before a failing row remain
    // there.
    Morvena5OutputData & m_d;
};

const char * const GEOMETRY_TAG = "[Morvena5OutputData::parseGeometryData]  ";

} // namespace

// ---------------------------------------------------------------------------
// Text header
// ---------------------------------------------------------------------------

namespace {

/// Applies one header line (first character '#') to the record. The keywords
/// are searched in this order, so that SPACE_TYPE and TIME_TYPE win over TYPE.
void applyHeaderLine(Morvena5OutputData & d, const std::string & line) {
    // A line with none of these keywords is ignored, so additional '#' lines do no harm.
    if (contains(line, "PROJECT_FILE"))
        d.m_projectFile = headerValue(line);
    else if (contains(line, "QUANTITY"))
        d.m_quantity = headerValue(line);
    else if (contains(line, "SPACE_TYPE"))
        parseSpaceType(headerValue(line), d.m_spaceType);
    else if (contains(line, "TIME_TYPE"))
        parseTimeType(headerValue(line), d.m_timeType);
    else if (contains(line, "TYPE"))
        parseOutputType(headerValue(line), d.m_type);
    else if (contains(line, "VALUE_UNIT"))
        d.m_valueUnit = headerValue(line);
    else if (contains(line, "TIME_UNIT"))
        d.m_timeUnit = headerValue(line);
}

} // namespace

// Hands '#' lines to applyHeaderLine() and copies the geometry block unparsed into geometryText,
// for parseGeometryData() to convert. Just the quantity and the two units are cleared; other
// header members keep their values until a line sets them. m_headerLineCount counts on from its
// value on entry and includes empty lines.
bool Morvena5OutputData::parseHeader(std::istream & in, std::string & geometryText, ReadNotification * notify) {
    if (in.fail())
        return false;
    m_quantity.clear();
    m_valueUnit.clear();
    m_timeUnit.clear();

    std::string line;
    bool listRead = false;
    unsigned int nonEmptyLines = 0;
    // listRead is tested first, so no line after the list line is taken from the stream and the
    // data reader finds its first record there.
    while (!listRead && getTextLine(in, line)) {
        ++m_headerLineCount;
        if (line.empty())
            continue;
        if (notify && ++nonEmptyLines % 50 == 0)
            notify->notify();
        if (line[0] == '#') {
            applyHeaderLine(*this, line);
            continue;
        }
        // The head line is kept in the text as well, because the geometry parser needs it to know
        // which table the following rows belong to.
        if (contains(line, "TABLE")) {
            // the geometry block, up to the list line
            geometryText += line;
            geometryText += '\n';
            bool listFollows = false;
            while (getTextLine(in, line)) {
                ++m_headerLineCount;
                // Comparing the first letter spares table rows that start with another character
                // the two searches.
                if (!line.empty() && ((line[0] == 'E' && contains(line, "ELEMENTS =")) ||
                                      (line[0] == 'S' && contains(line, "SIDES =")))) {
                    listFollows = true;
                    break;
                }
                geometryText += line;
                geometryText += '\n';
            }
            // The input ended inside the geometry block. listRead is still false, so the result is
            // false.
            if (!listFollows)
                break;
        }
        // Reached in two ways: directly in a header without geometry, or with line still holding
        // the list line that ended the inner loop.
        if (isListLine(line)) {
            parseNumberList(line, m_nums);
            listRead = true;
        }
    }
    return listRead && !m_quantity.empty() && !m_valueUnit.empty();
}

// Takes the same course as the stream variant, but the geometry text goes into a buffer the caller
// owns, whose size is fixed beforehand.
bool Morvena5OutputData::parseHeader(std::FILE * file, char * geometryBuffer, unsigned int capacity,
                                     ReadNotification * notify) {
    if (file == nullptr)
        return false;
    if (notify)
        notify->notifyText("\n[Morvena5OutputData::parseHeader]");
    m_quantity.clear();
    m_valueUnit.clear();
    m_timeUnit.clear();

    FileLineReader reader(file);
    std::string line;
    bool listRead = false;
    unsigned int nonEmptyLines = 0;
    while (!listRead && reader.next()) {
        ++m_headerLineCount;
        line.assign(reader.data(), reader.size());
        if (line.empty())
            continue;
        if (notify && ++nonEmptyLines % 50 == 0)
            notify->notify();
        if (line[0] == '#') {
            applyHeaderLine(*this, line);
            continue;
        }
        if (contains(line, "TABLE")) {
            if (notify)
                notify->progress(110.0);
            // The geometry text starts at the beginning of the buffer; one
            // byte is kept free for the terminating zero.
            std::size_t used = 0;
            auto append = [&](const std::string & text) {
                // The 2 covers the line feed and the terminating zero: an empty buffer of 10 bytes
                // takes a line of 8 characters, not 9. A null buffer counts as full. The exception
                // comes before anything is copied, so the text already there stays terminated.
                if (geometryBuffer == nullptr || used + text.size() + 2 > capacity)
                    throw std::out_of_range("Too many data");
                std::memcpy(geometryBuffer + used, text.data(), text.size());
                used += text.size();
                geometryBuffer[used++] = '\n';
                // used is not advanced over this zero, so the next line overwrites it and the text
                // stays in one piece.
                geometryBuffer[used] = '\0';
            };
            append(line);
            bool listFollows = false;
            while (reader.next()) {
                ++m_headerLineCount;
                line.assign(reader.data(), reader.size());
                if (isListLine(line)) {
                    listFollows = true;
                    break;
                }
                append(line);
                if (notify && contains(line, "SIDES_GEOMETRY"))
                    notify->progress(200.0);
            }
            if (!listFollows)
                break;
        }
        if (isListLine(line)) {
            parseNumberList(line, m_nums);
            listRead = true;
        }
    }
    return listRead && !m_quantity.empty() && !m_valueUnit.empty();
}

// ---------------------------------------------------------------------------
// Binary header
// ---------------------------------------------------------------------------

bool Morvena5OutputData::readBinaryHeader(std::istream & in, std::string & errmsg, bool buildElementMatrix,
                                          ReadNotification * notify) {
    const char * const TAG = "[Morvena5OutputData::readBinaryHeader]  ";
    if (in.fail())
        return false;
    char magic[40];
    // These 40 bytes are consumed to bring the stream to the output type; nothing is taken from
    // them here.
    in.read(magic, sizeof(magic));
    // The binary fields carry no keys, so their order alone gives them meaning. Leaving out a
    // read, even of a value that is not kept, would shift everything after it.
    m_type = read_int(in);
    read_string(in, m_projectFile);
    read_int(in); // creation time, not kept
    read_string(in, m_quantity);
    m_spaceType = read_int(in);
    m_timeType = read_int(in);
    read_string(in, m_valueUnit);
    read_string(in, m_timeUnit);
    const std::uint32_t geometrySize = static_cast<std::uint32_t>(read_int(in));
    // A failed stream stays failed, so one check covers all reads above. It has to come before the
    // geometry size is used.
    if (!in) {
        errmsg = std::string(TAG) + "Unexpected end of file in the binary header!";
        return false;
    }
    // The geometry size counts from this position, directly behind the size field itself.
    const std::streamoff start = in.tellg();

    // A header written without geometry says so by a geometry size of 0.
    if (geometrySize != 0 && !readBinaryGeometryData(in, errmsg, notify))
        return false;
    if (notify)
        notify->notify();
    // The geometry reader is not told the size, so what it consumed is compared afterwards: from
    // 200 with a size of 5000 the stream must stand at 5200. With size 0 it must not have moved. A
    // failed stream reports position -1 and is refused here too.
    if (in.tellg() != start + static_cast<std::streamoff>(geometrySize)) {
        errmsg = std::string(TAG) + "Size mismatch in geometry section!";
        return false;
    }

    read_vector(in, m_nums);
    std::string marker;
    read_string(in, marker);
    // The marker directly follows the number list, so a list read with a wrong length is noticed
    // here.
    if (!in || marker != "HDR_END") {
        errmsg = std::string(TAG) + "Binary header data corrupt!";
        return false;
    }
    // Comes last because the matrix needs both the geometry and m_nums.
    if (buildElementMatrix)
        return createElementMatrix(errmsg);
    return true;
}

// ---------------------------------------------------------------------------
// Geometry tables
// ---------------------------------------------------------------------------

bool Morvena5OutputData::parseGeometryData(std::istream & in, std::string & errmsg, ReadNotification * notify) {
    if (notify)
        notify->notifyText("\n[Morvena5OutputData::parseGeometryData]");
    // Converts each row as it is read and clears nothing, unlike the variant for zero-terminated
    // text. The tables must therefore be empty on entry: grid lines are told apart by which vector
    // is still empty, and element and side numbers are compared with the rows already stored.
    GeometryLines tables(*this);
    Table table = TABLE_NONE;
    bool inTable = false;
    std::string line;
    unsigned long lineCount = 0;
    while (getTextLine(in, line)) {
        if (notify && ++lineCount % 1000 == 0)
            notify->notify();
        if (line.empty() || line[0] == '#')
            continue;
        if ((line[0] == 'E' && contains(line, "ELEMENTS =")) || (line[0] == 'S' && contains(line, "SIDES =")))
            break;
        if (line[0] == 'T' && contains(line, "TABLE")) {
            table = tableOf(line);
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        bool ok = true;
        switch (table) {
        case TABLE_MATERIALS:
            tables.material(line);
            break;
        case TABLE_GRID:
            // Grid lines carry no label; the first to third are the x, y and z widths by position.
            // Once all three vectors are filled, further lines of the table are ignored.
            if (m_grid.xCoordinates.empty())
                ok = tables.gridX(line);
            else if (m_grid.yCoordinates.empty())
                ok = tables.gridY(line);
            else if (m_grid.zWidths.empty()) {
                ok = tables.gridZ(line);
                // the line that could not be read is shown to whoever watches
                // the program's error output
                if (!ok)
                    std::cerr << "last line was '" << line << "'" << std::endl;
            }
            break;
        case TABLE_ELEMENTS:
            ok = tables.element(line);
            break;
        case TABLE_SIDES:
            ok = tables.side(line);
            break;
        case TABLE_NONE:
            break;
        }
        if (!ok) {
            errmsg = GEOMETRY_TAG + tables.error;
            return false;
        }
    }
    tables.finish();
    return true;
}

// Sorts all rows by table first and converts them afterwards, so the order of the tables in the
// text does not matter. The materials are replaced in any case, while a grid, element or side
// table without rows leaves the record's present one untouched.
bool Morvena5OutputData::parseGeometryData(const char * text, std::string & errmsg, ReadNotification * notify) {
    if (notify)
        notify->notifyText("\n[Morvena5OutputData::parseGeometryData]");
    // sort the lines into one list per table
    std::vector<std::string> lines[4];
    Table table = TABLE_NONE;
    bool inTable = false;
    const char * p = (text != nullptr) ? text : "";
    while (*p != '\0') {
        // The last line may lack its line feed; next then points to the terminating zero, which
        // ends the loop.
        const char * eol = std::strchr(p, '\n');
        const char * next = eol ? eol + 1 : p + std::strlen(p);
        if (!eol)
            eol = next;
        std::string line(p, eol);
        p = next;
        // Removes the carriage return of texts with CR LF line ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (contains(line, "TABLE")) {
            table = tableOf(line);
            inTable = true;
            continue;
        }
        // TABLE_NONE is -1 and must not be used as an index, so rows under an unknown head are
        // dropped.
        if (inTable && table != TABLE_NONE)
            lines[table].push_back(std::move(line));
    }

    GeometryLines tables(*this);
    auto failed = [&]() {
        errmsg = GEOMETRY_TAG + tables.error;
        return false;
    };

    if (notify)
        notify->notify();
    m_materials.clear();
    for (const std::string & l : lines[TABLE_MATERIALS])
        tables.material(l);

    if (notify)
        notify->notify();
    const std::vector<std::string> & grid = lines[TABLE_GRID];
    if (!grid.empty()) {
        m_grid.xWidths.clear();
        m_grid.xCenters.clear();
        m_grid.xCoordinates.clear();
        if (!tables.gridX(grid[0]))
            return failed();
        m_grid.yWidths.clear();
        m_grid.yCenters.clear();
        m_grid.yCoordinates.clear();
        // The size is tested first, so grid[1] is touched only when it exists. An absent line gets
        // the same message as one without widths.
        if (grid.size() < 2 || !tables.gridY(grid[1])) {
            if (grid.size() < 2)
                tables.error = "Missing element widths in y direction!";
            return failed();
        }
        m_grid.zWidths.clear();
        if (grid.size() < 3 || !tables.gridZ(grid[2])) {
            if (grid.size() < 3)
                tables.error = "Error reading grid data!";
            return failed();
        }
    }

    if (notify)
        notify->notify();
    if (!lines[TABLE_ELEMENTS].empty()) {
        // element() expects the row count as the next number, so with old rows left in place
        // element 0 would be refused.
        m_elementGeometry.clear();
        for (const std::string & l : lines[TABLE_ELEMENTS]) {
            if (!tables.element(l))
                return failed();
        }
    }

    if (notify)
        notify->notify();
    if (!lines[TABLE_SIDES].empty()) {
        m_sidesGeometry.clear();
        for (const std::string & l : lines[TABLE_SIDES]) {
            if (!tables.side(l))
                return failed();
        }
    }
    tables.finish();
    return true;
}

// Reads the tables in file order, replacing those of the record, and derives the centres and edges
// from the stored widths.
bool Morvena5OutputData::readBinaryGeometryData(std::istream & in, std::string & errmsg,
                                                ReadNotification * /*notify*/) {
    const char * const TAG = "[Morvena5OutputData::readBinaryGeometryData]  ";
    const std::uint32_t materialCount = static_cast<std::uint32_t>(read_int(in));
    // A negative count turns into a huge unsigned number and is caught here too, before the
    // resize; 1000 itself still passes.
    if (materialCount > 1000) {
        errmsg = "Number of materials in materials table > 1000, binary file probably corrupt!";
        return false;
    }
    m_materials.resize(materialCount);
    for (MaterialDef & m : m_materials) {
        // Leaves the loop early when the stream breaks off; the error is reported by the check
        // after the grid vectors.
        if (!in)
            break;
        m.number = read_int(in);
        std::int32_t color = read_int(in);
        if (color < 0)
            color += 16777216;
        m.color = ZBL::Color::fromWindowsColor(static_cast<std::uint32_t>(color));
        read_string(in, m.name);
    }

    Grid & g = m_grid;
    read_vector(in, g.xWidths);
    read_vector(in, g.yWidths);
    read_vector(in, g.zWidths);
    if (!in) {
        errmsg = std::string(TAG) + "Unexpected end of file in the geometry section!";
        return false;
    }

    // n widths bound n + 1 edges, the first of them at 0.
    g.xCoordinates.assign(g.xWidths.size() + 1, 0.0);
    g.xCenters.assign(g.xWidths.size(), 0.0);
    for (std::size_t k = 0; k < g.xWidths.size(); ++k) {
        double w = g.xWidths[k];
        // Written as a negation so that a NaN width is refused too; a test for w <= 0 would let it
        // pass.
        if (!(w > 0)) {
            errmsg = std::string(TAG) + "Zero or negative element width in x direction";
            return false;
        }
        g.xCenters[k] = g.xCoordinates[k] + w / 2;
        g.xCoordinates[k + 1] = g.xCoordinates[k] + w;
    }
    double height = 0;
    for (double w : g.yWidths)
        height += w;
    g.yCoordinates.assign(g.yWidths.size() + 1, 0.0);
    // Edges run from the top down, as in gridY(): widths 2 and 3 give edges 5, 3, 0 and centres 4
    // and 1.5.
    g.yCoordinates[0] = height;
    g.yCenters.assign(g.yWidths.size(), 0.0);
    for (std::size_t k = 0; k < g.yWidths.size(); ++k) {
        double w = g.yWidths[k];
        if (!(w > 0)) {
            errmsg = std::string(TAG) + "Zero or negative element width in y direction";
            return false;
        }
        g.yCenters[k] = g.yCoordinates[k] - w / 2;
        g.yCoordinates[k + 1] = g.yCoordinates[k] - w;
    }

    read_vector(in, m_elementGeometry);
    read_vector(in, m_sidesGeometry);
    // The number list and the end marker still have to follow, so a stream already at its end is
    // an error as well.
    if (!in || in.eof()) {
        errmsg = std::string(TAG) + "Unexpected end of file in the geometry section!";
        return false;
    }
    return true;
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
