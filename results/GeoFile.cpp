/*
 * Loads a simulation geometry from text or binary form into one common set of tables. read()
 * checks the header, which decides the form and the major version, and passes the body to
 * parseGeometryData() or readBinaryGeometryData(). Both store materials and grid widths, derive
 * centres and grid lines, then fill elements and sides, and finish with adjustYDirection(), which
 * brings older row orders to that of version 7. The major version steers colours, record layout
 * and row direction, so it has to be set before a body is read. Errors travel up as nested ZBL
 * exceptions, each level adding its context.
 */
#include "results/GeoFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <istream>

#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "base/FileHeader.h"
#include "base/FileReader.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"
#include "results/BinaryRecords.h"
#include "results/Morvena5TextNumbers.h"
#include "results/TextFields.h"

namespace DATAIO {

namespace {

// Magic words of the geometry file header, four characters as a
// little-endian 32-bit word.
const std::uint32_t MAGIC_BINARY = binary_records::magicWord("Q6GB");
const std::uint32_t MAGIC_TEXT = binary_records::magicWord("Q6GA");
const std::uint32_t MAGIC_SECOND = binary_records::magicWord("ZIZ!");

// Record sizes of the binary element and side tables.
const std::size_t LONG_RECORD = 48;
const std::size_t SHORT_RECORD = 40;

using MORVENA5_OUTPUT_FILE_FILTERS::isTextSpace;
using MORVENA5_OUTPUT_FILE_FILTERS::parseDouble;

/// Reads the fields of one text row one after the other, as stream
/// extraction would: once a field cannot be read, no later field is read.
class RowReader {
public:
    // Keeps pointers into the line, not a copy, so the string must outlive the reader and stay
    // unchanged.
    explicit RowReader(const std::string & line) : m_p(line.data()), m_end(line.data() + line.size()) {}

    /// An unsigned 32-bit number (text_fields::parseUnsigned32).
    bool next(std::uint32_t & value) {
        if (m_failed)
            return false;
        const char * p = text_fields::parseUnsigned32(m_p, m_end, value);
        if (p == nullptr)
            return fail();
        // The position moves on only after a successful parse, to the first character behind the
        // number.
        m_p = p;
        return true;
    }

    bool next(double & value) {
        if (m_failed)
            return false;
        const char * p = parseDouble(m_p, m_end, value);
        if (p == nullptr)
            return fail();
        m_p = p;
        return true;
    }

    /// The remaining white-space separated words, each followed by one blank.
    std::string remainingWords() {
        // Empty after an earlier failed field. Otherwise runs of white space shrink to one blank:
        // "  fine   sand" becomes "fine sand " with a trailing blank.
        std::string words;
        if (m_failed)
            return words;
        for (;;) {
            skipSpace();
            if (m_p == m_end)
                break;
            const char * start = m_p;
            while (m_p < m_end && !isTextSpace(*m_p))
                ++m_p;
            words.append(start, static_cast<std::size_t>(m_p - start));
            words += ' ';
        }
        return words;
    }

private:
    void skipSpace() {
        while (m_p < m_end && isTextSpace(*m_p))
            ++m_p;
    }
    bool fail() {
        m_failed = true;
        return false;
    }

    const char *    m_p;
    const char *    m_end;
    // Never reset, so the result of the last next() call tells whether the whole row was readable.
    bool            m_failed = false;
};

/// Cell centres and grid lines of one direction from its widths, ascending
/// from 0.
void ascendingCoordinates(const std::vector<double> & widths, std::vector<double> & centers,
                          std::vector<double> & coords)
{
    coords.resize(widths.size() + 1);
    centers.resize(widths.size());
    coords[0] = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        centers[c] = coords[c] + 0.5 * widths[c];
        coords[c + 1] = coords[c] + widths[c];
    }
}

/// Appends the widths of one text GRID row of x or y; a width of exactly 0
/// fails, negative widths are taken.
void appendTextWidths(const std::vector<double> & row, GeoFile::Grid & grid, bool xDirection) {
    std::vector<double> & widths = xDirection ? grid.xWidths : grid.yWidths;
    std::vector<double> & centers = xDirection ? grid.xCenters : grid.yCenters;
    std::vector<double> & coords = xDirection ? grid.xCoords : grid.yCoords;
    const char * const FUNC_ID = "[GeoFile::parseGeometryData]";
    coords.push_back(0.0);
    for (double w : row) {
        if (w == 0.0)
            throw ZBL::Exception(xDirection ? "Zero element width in x direction"
                                            : "Zero element width in y direction", FUNC_ID);
        widths.push_back(w);
        centers.push_back(coords.back() + 0.5 * w);
        coords.push_back(coords.back() + w);
    }
    if (row.empty())
        throw ZBL::Exception(xDirection ? "Missing element widths in x direction!"
                                        : "Missing element widths in y direction!", FUNC_ID);
}

/// The z widths of a text GRID row: z descends from the total thickness to
/// exactly 0; only the first z width may be 0.
void setTextZWidths(const std::vector<double> & row, GeoFile::Grid & grid) {
    const char * const FUNC_ID = "[GeoFile::parseGeometryData]";
    for (std::size_t c = 0; c < row.size(); ++c) {
        // zWidths is still empty only for the first value, so a leading 0 passes and a later 0
        // throws. A row of just "0" yields the single zero-width layer that updateGridKind() turns
        // into kind 2.
        if (row[c] == 0.0 && !grid.zWidths.empty())
            throw ZBL::Exception("Zero element width in z direction!", FUNC_ID);
        grid.zWidths.push_back(row[c]);
    }
    if (row.empty())
        throw ZBL::Exception("Missing element widths in z direction!", FUNC_ID);
    const std::vector<double> & w = grid.zWidths;
    double total = 0;
    for (double v : w)
        total += v;
    grid.zCoords.assign(w.size() + 1, 0.0);
    grid.zCenters.assign(w.size(), 0.0);
    // Widths 2 and 3 have the total 5, so the grid lines become 5, 3, 0 and the centres 4 and 1.5.
    // The first z width belongs to the top layer.
    grid.zCoords[0] = total;
    for (std::size_t c = 0; c < w.size(); ++c) {
        grid.zCenters[c] = grid.zCoords[c] - 0.5 * w[c];
        grid.zCoords[c + 1] = grid.zCoords[c] - w[c];
    }
    // Repeated subtraction can leave a small rounding remainder, so the last line is set to 0
    // outright.
    grid.zCoords.back() = 0.0;
}

/// Checks the widths of one binary direction and derives its coordinates.
void binaryDirection(const std::vector<double> & widths, std::vector<double> & centers,
                     std::vector<double> & coords, const char * zeroMessage)
{
    for (double w : widths) {
        // Written as a negation so that NaN, for which every comparison is false, is refused along
        // with zero and negative widths.
        if (!(w > 0))
            throw ZBL::Exception(zeroMessage, "[GeoFile::readBinaryGeometryData]");
    }
    ascendingCoordinates(widths, centers, coords);
}

/// One table row of the text form into an element or side.
template <typename Row>
bool readTextRow(const std::string & line, bool threeD, Row & row, std::uint32_t & last) {
    // The results of the single next() calls can be ignored because a failure sticks and shows in
    // the last one. Without threeD the row has no z and k columns, and both keep their default 0.
    // Reading them anyway would shift the later columns.
    RowReader r(line);
    r.next(row.n);
    r.next(row.x);
    r.next(row.y);
    if (threeD)
        r.next(row.z);
    r.next(row.i);
    r.next(row.j);
    if (threeD)
        r.next(row.k);
    // a row that ends before its last field (a file cut inside it) is no row
    return r.next(last);
}

/// One 48-byte element or side record; \a last names the field at offset 44
/// (material or orientation).
template <typename Row>
Row fromLongRecord(const char * p, std::uint32_t Row::*last) {
    using namespace binary_records;
    // Fields are picked by byte offset instead of copying the struct, so the layout in memory does
    // not matter. The number ends at offset 4 while x starts at 8; the four bytes between are not
    // read.
    Row r;
    r.n = u32At(p, 0);
    r.x = f64At(p, 8);
    r.y = f64At(p, 16);
    r.z = f64At(p, 24);
    r.i = u32At(p, 32);
    r.j = u32At(p, 36);
    r.k = u32At(p, 40);
    r.*last = u32At(p, 44);
    return r;
}

GeoFile::Element fromLongElement(const char * p) {
    return fromLongRecord<GeoFile::Element>(p, &GeoFile::Element::material);
}

GeoFile::Side fromLongSide(const char * p) {
    return fromLongRecord<GeoFile::Side>(p, &GeoFile::Side::orientation);
}

/// The common fields of a short record in a full row; z the centre of the
/// one layer, k 0.
template <typename Row, typename Short>
Row widened(const Short & s, double z) {
    // Material or orientation is not set here, because the field has a different name and type in
    // each row type; the caller copies it afterwards.
    Row r;
    r.n = s.n;
    r.x = s.x;
    r.y = s.y;
    r.z = z;
    r.i = s.i;
    r.j = s.j;
    r.k = 0;
    return r;
}

/// The common fields of a 40-byte version-5 record; the field at offset 32
/// (material or orientation) is left to the caller.
template <typename Short>
Short fromShortRecord(const char * p) {
    using namespace binary_records;
    Short r;
    r.n = u32At(p, 0);
    r.x = f64At(p, 8);
    r.y = f64At(p, 16);
    r.i = u32At(p, 24);
    r.j = u32At(p, 28);
    return r;
}

GeoFile::Element2D fromShortElement(const char * p) {
    GeoFile::Element2D e = fromShortRecord<GeoFile::Element2D>(p);
    e.material = binary_records::u32At(p, 32);
    return e;
}

GeoFile::Side2D fromShortSide(const char * p) {
    GeoFile::Side2D s = fromShortRecord<GeoFile::Side2D>(p);
    // The orientation is taken from one byte, unlike the 32-bit material at the same offset in an
    // element record; any non-zero byte counts as true.
    s.orientation = p[32] != 0;
    return s;
}

} // namespace


void GeoFile::Grid::updateGridKind() {
    // The order of the tests matters: two or more layers give 3 whatever x and y are, and a single
    // layer of width 0 gives 2 even if x and y both have many cells. One layer of width 0.5 over
    // 10 by 20 cells gives 1, over 10 by 1 cells 0.
    if (zWidths.size() >= 2)
        gridKind = 3;
    else if (zWidths.size() == 1 && zWidths[0] == 0.0)
        gridKind = 2;
    else if (xWidths.size() > 1 && yWidths.size() > 1)
        gridKind = 1;
    else
        gridKind = 0;
}


GeoFile::GeoFile() {
    clear();
}


void GeoFile::clear() {
    filename.clear();
    materials.clear();
    grid = Grid();
    elements.clear();
    sides.clear();
    majorFileVersion = 0;
}


void GeoFile::read(const ZBL::Path & fname, ZBL::NotificationHandler * notification) {
    const char * const FUNC_ID = "[GeoFile::read]";
    clear();
    // Opened in binary mode so that no line-end translation changes the header or the records. A
    // failed open throws before the outer try block, so its message is not wrapped a second time.
    std::ifstream in(fname.str(), std::ios::in | std::ios::binary);
    if (!in.is_open())
        throw ZBL::Exception(ZBL::FormatString("Couldn't open geometry file '%1'.").arg(fname), FUNC_ID);
    try {
        int major = 0;
        int minor = 0;
        try {
            // Sets isBinary from the header it finds; the branches below depend on it.
            ZBL::Version::read(in, MAGIC_BINARY, MAGIC_SECOND, MAGIC_TEXT, MAGIC_SECOND, isBinary, major, minor);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex, "Couldn't read magic file header, invalid or unrecognized file format.", FUNC_ID);
        }
        majorFileVersion = static_cast<std::uint32_t>(major);
        if (isBinary) {
            if (major != 6 && major != 7)
                throw ZBL::Exception("Unknown major file version, not able to read this format!", FUNC_ID);
            try {
                readBinaryGeometryData(in);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "Error reading binary geometry data.", FUNC_ID);
            }
        }
        else {
            // Version 5 is refused in both forms, since such data does not come through read() but
            // through the two body readers.
            if (major != 6 && major != 7)
                throw ZBL::Exception("Unknown file version, not able to read this format!", FUNC_ID);
            // The text body is read again from the file by name, so this stream is no longer
            // needed. The 16 passed below makes the reader start behind the header.
            in.close();
            std::vector<std::string> lines;
            if (ZBL::FileReader::readAll(fname, lines, std::vector<std::string>(), 16, notification) == -1)
                throw ZBL::Exception("Error reading ASCII geometry file!", FUNC_ID);
            try {
                parseGeometryData(lines);
            }
            catch (ZBL::Exception & ex) {
                throw ZBL::Exception(ex, "", FUNC_ID);
            }
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, ZBL::FormatString("Error reading geometry file '%1'.").arg(fname), FUNC_ID);
    }
}


void GeoFile::parseGeometryData(const std::vector<std::string> & lines) {
    const char * const FUNC_ID = "[GeoFile::parseGeometryData]";
    enum Section { NONE, OTHER, MATERIALS, GRID, ELEMENTS, SIDES };
    // Rows ahead of the first TABLE line, and rows of tables with other names, fall through to the
    // default case and are ignored.
    Section section = NONE;
    try {
        for (const std::string & line : lines) {
            // lines of nothing but white space count as empty
            if (line.find_first_not_of(" \t\r\n") == std::string::npos || line[0] == '#')
                continue;
            // The table name may stand anywhere in the line, and the first match in this chain
            // wins. The line itself carries no data.
            if (line[0] == 'T' && line.find("TABLE") != std::string::npos) {
                if (line.find("MATERIALS") != std::string::npos)
                    section = MATERIALS;
                else if (line.find("GRID") != std::string::npos)
                    section = GRID;
                else if (line.find("ELEMENT_GEOMETRY") != std::string::npos)
                    section = ELEMENTS;
                else if (line.find("SIDES_GEOMETRY") != std::string::npos)
                    section = SIDES;
                else
                    section = OTHER;
                continue;
            }
            switch (section) {
                case MATERIALS : {
                    RowReader r(line);
                    Material m;
                    std::uint32_t color = 0;
                    r.next(m.id);
                    // The same 32-bit number is unpacked differently before version 6, where it is
                    // a Windows colour. If a number cannot be read, the colour keeps its default
                    // and the name stays empty, but the row is still added, so the materials
                    // behind it keep their positions.
                    if (r.next(color))
                        m.color = majorFileVersion >= 6 ? ZBL::Color::fromArgb(color)
                                                        : ZBL::Color::fromWindowsColor(color);
                    m.name = r.remainingWords();
                    materials.push_back(m);
                    break;
                }
                case GRID : {
                    std::vector<double> row;
                    // GRID rows carry no label. The first data row is taken as x, the second as y
                    // and the third as z, told apart by which coordinates are still empty; further
                    // rows change nothing.
                    if (grid.xCoords.empty()) {
                        ZBL::string2vector(line, row);
                        appendTextWidths(row, grid, true);
                    }
                    else if (grid.yCoords.empty()) {
                        ZBL::string2vector(line, row);
                        appendTextWidths(row, grid, false);
                    }
                    else if (grid.zCoords.empty()) {
                        ZBL::string2vector(line, row);
                        setTextZWidths(row, grid);
                    }
                    grid.updateGridKind();
                    break;
                }
                case ELEMENTS : {
                    Element e;
                    // Whether a row has z and k columns follows from the z widths, so the GRID
                    // table has to come before the element and side tables. Numbers must run 0, 1,
                    // 2 without gaps: with two elements stored, only number 2 is accepted, which
                    // keeps number and position equal.
                    if (!readTextRow(line, grid.zWidths.size() > 1, e, e.material) || e.n != elements.size())
                        throw ZBL::Exception("Currupt element table!", FUNC_ID);
                    elements.push_back(e);
                    break;
                }
                case SIDES : {
                    Side s;
                    if (!readTextRow(line, grid.zWidths.size() > 1, s, s.orientation) || s.n != sides.size())
                        throw ZBL::Exception("Currupt sides table!", FUNC_ID);
                    sides.push_back(s);
                    break;
                }
                default : ;
            }
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error on parse geometry data.", FUNC_ID);
    }
    // Waits until all tables are in, because it needs the final row count and changes the elements
    // as well as the y widths.
    adjustYDirection();
}


void GeoFile::readBinaryGeometryData(std::istream & in) {
    const char * const FUNC_ID = "[GeoFile::readBinaryGeometryData]";
    using namespace binary_records;
    try {
        std::uint32_t count = 0;
        if (!readU32(in, count))
            throw ZBL::Exception("Error reading from input stream!", FUNC_ID);
        if (count > MAX_MATERIALS)
            throw ZBL::Exception("Number of materials in materials table > 100000, binary file probably corrupt!",
                                 FUNC_ID);
        // Materials already present are overwritten or dropped, unlike in the text form, which
        // appends.
        materials.resize(count);
        for (Material & m : materials) {
            std::uint32_t color = 0;
            readU32(in, m.id);
            readU32(in, color);
            if (majorFileVersion >= 6) {
                m.color = ZBL::Color::fromArgb(color);
                ZBL::read_string_binary(in, m.name, MAX_NAME_LENGTH);
            }
            else {
                // version-5 sections store Windows colours and terminated names
                m.color = ZBL::Color::fromWindowsColor(color);
                ZBL::read_string_binary_with_termination_character(in, m.name, MAX_NAME_LENGTH);
            }
        }

        // The three width lists lie one after the other in the stream, so all are read before the
        // first is checked.
        ZBL::read_vector_binary(in, grid.xWidths, MAX_WIDTHS);
        ZBL::read_vector_binary(in, grid.yWidths, MAX_WIDTHS);
        ZBL::read_vector_binary(in, grid.zWidths, MAX_WIDTHS);
        binaryDirection(grid.xWidths, grid.xCenters, grid.xCoords, "Zero or negative element width in x direction");
        binaryDirection(grid.yWidths, grid.yCenters, grid.yCoords, "Zero or negative element width in y direction");
        // A z width of 0 is refused here, so the binary form never ends up with gridKind 2. The z
        // lines ascend from 0, whereas those of the text form descend to 0.
        binaryDirection(grid.zWidths, grid.zCenters, grid.zCoords, "Zero or negative element width in z direction");

        if (majorFileVersion >= 6) {
            readRecords(in, elements, MAX_ELEMENTS, LONG_RECORD, fromLongElement);
            readRecords(in, sides, MAX_ELEMENTS, LONG_RECORD, fromLongSide);
        }
        else {
            // Short records have no z or layer, so they are decoded into temporary tables first
            // and then widened, leaving users with one row type for every version.
            std::vector<Element2D> shortElements;
            std::vector<Side2D> shortSides;
            readRecords(in, shortElements, MAX_ELEMENTS, SHORT_RECORD, fromShortElement);
            readRecords(in, shortSides, MAX_ELEMENTS, SHORT_RECORD, fromShortSide);
            // Half the first z width is the centre of the single layer: a width of 4 places each
            // element and side at z = 2. Without z widths it is 0.
            const double z = grid.zWidths.empty() ? 0.0 : 0.5 * grid.zWidths[0];
            elements.clear();
            for (const Element2D & e : shortElements) {
                elements.push_back(widened<Element>(e, z));
                elements.back().material = e.material;
            }
            sides.clear();
            for (const Side2D & d : shortSides) {
                sides.push_back(widened<Side>(d, z));
                sides.back().orientation = d.orientation ? 1 : 0;
            }
        }
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex, "Error on read binary geometry data.", FUNC_ID);
    }
    // Depends on widths alone, and turning the y direction keeps their number, so it may run
    // before adjustYDirection().
    grid.updateGridKind();
    adjustYDirection();
}


void GeoFile::adjustYDirection() {
    // Must run once per load: a second call would turn the element rows and widths back again. The
    // body readers call it themselves, so their callers must not.
    if (majorFileVersion >= 7 || grid.yWidths.empty())
        return;
    const std::uint32_t ny = static_cast<std::uint32_t>(grid.yWidths.size());
    for (Element & e : elements)
        e.j = ny - 1 - e.j;
    std::reverse(grid.yWidths.begin(), grid.yWidths.end());
    ascendingCoordinates(grid.yWidths, grid.yCenters, grid.yCoords);
}

} // namespace DATAIO
