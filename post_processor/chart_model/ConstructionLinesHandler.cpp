/*
 * Builds the construction lines of a chart, either from a text file of finished lines or from the
 * cells of a geometry, and converts them to the units a chart asks for. Read() finds the source
 * through GetConstructionFilePath() and passes it to ReadConstructionFile() or ReadGeometry(). A
 * geometry is first turned into a matrix of cells with material and extent, from which
 * LinesFromCells() draws an edge wherever the material changes or the construction ends. Both ways
 * finish with MergeLines() and set the units that belong to the stored numbers; GetLines()
 * converts a copy and leaves the stored lines alone.
 */
#include "post_processor/chart_model/ConstructionLinesHandler.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "base/UnitList.h"
#include "post_processor/chart_model/ChartLineList.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"

namespace {

const char * const ConstructionFileName = "constr.txt";

/*! Two coordinates count as the same when they agree to a relative 1e-7
    (absolute 1e-5 against zero). */
bool sameNumber(double a, double b) {
    if (a == b)
        return true;
    // The ratio below needs a divisor other than zero, so an absolute limit is used here.
    if (b == 0)
        return std::fabs(a) < 1e-5;
    // The factor 100 makes this a relative limit of 1e-7: for 2.0000001 against 2 the ratio is off
    // by 5e-8, giving 5e-6, which is the same; 2.000001 gives 5e-5, which is not.
    return 100 * std::fabs(a / b - 1) < 1e-5;
}

/*! Joins the lines of one direction in place (see MergeLines()). */
void mergeCollinear(std::vector<KX::Chart2DLine> & lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // This reference stays valid during the loop because only elements behind index i are
        // erased.
        KX::Chart2DLine & current = lines[i];
        bool absorbed = true;
        // The search starts again after each join, since the longer line may now touch one that
        // was passed over. With pieces 0-1, 2-3 and 1-2 at one position, the first pass takes 1-2
        // and gives 0-2, the second takes 2-3 and gives 0-3.
        while (absorbed) {
            absorbed = false;
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const KX::Chart2DLine & later = lines[j];
                if (!sameNumber(later.position, current.position))
                    continue;
                // Pieces are joined only where the end of one meets the start of the other;
                // overlapping pieces stay separate.
                if (sameNumber(later.secondEnd, current.firstEnd)) {
                    // The end is copied before the erase, which invalidates the reference to the
                    // later line.
                    current.firstEnd = later.firstEnd;
                    lines.erase(lines.begin() + std::ptrdiff_t(j));
                    absorbed = true;
                    break;
                }
                if (sameNumber(later.firstEnd, current.secondEnd)) {
                    current.secondEnd = later.secondEnd;
                    lines.erase(lines.begin() + std::ptrdiff_t(j));
                    absorbed = true;
                    break;
                }
            }
        }
    }
}

/*! The cell boundaries of direction \a d (0 x, 1 y, 2 z). */
const std::vector<double> & coordinates(const DATAIO::GeoFile::Grid & grid, int d) {
    return d == 0 ? grid.xCoords : d == 1 ? grid.yCoords : grid.zCoords;
}

std::size_t cellCount(const DATAIO::GeoFile::Grid & grid, int d) {
    return d == 0 ? grid.xWidths.size() : d == 1 ? grid.yWidths.size() : grid.zWidths.size();
}

std::uint32_t elementIndex(const DATAIO::GeoFile::Element & e, int d) {
    return d == 0 ? e.i : d == 1 ? e.j : e.k;
}

/*! The bounds of cell \a index of direction \a d; false when the boundary
    list does not reach it. */
bool cellBounds(const DATAIO::GeoFile::Grid & grid, int d, std::uint32_t index, double & lo, double & hi) {
    const std::vector<double> & c = coordinates(grid, d);
    // A cell needs two boundaries, so cell 3 requires at least five coordinates as well as a
    // fourth width.
    if (std::size_t(index) + 1 >= c.size() || index >= cellCount(grid, d))
        return false;
    lo = c[index];
    hi = c[index + 1];
    return true;
}

} // namespace

ZBL::Path ConstructionLinesHandler::GetConstructionFilePath(const DimOutp * data) {
    if (data == nullptr || data->creator() == nullptr || data->creator()->creatorKind() != 1)
        return ZBL::Path();
    const auto * creator = dynamic_cast<const morvena_data::FileCreatorBase *>(data->creator());
    if (creator == nullptr)
        return ZBL::Path();
    const int kind = creator->fileKind();
    if (kind == 1 || kind == 2) {
        const ZBL::Path result(creator->fileName());
        if (!result.isFile())
            return ZBL::Path();
        try {
            const ZBL::Path folder = result.parentPath();
            ZBL::Path candidate = folder;
            candidate /= ConstructionFileName;
            if (candidate.exists())
                return candidate;
            candidate = folder.parentPath();
            candidate /= ConstructionFileName;
            if (candidate.exists())
                return candidate;
        }
        catch (ZBL::Exception &) {
        }
        return ZBL::Path();
    }
    if (kind == 5) {
        const auto * q6 = dynamic_cast<const morvena_data::FileCreatorQ6File *>(creator);
        if (q6 == nullptr || q6->geometry() == nullptr || !q6->geometry()->filename.isFile())
            return ZBL::Path();
        // This path shows that the geometry exists on disk; Read() takes the lines from the
        // geometry object already in memory.
        return q6->geometry()->filename;
    }
    return ZBL::Path();
}

bool ConstructionLinesHandler::Read(const DimOutp * data) {
    const ZBL::Path path = GetConstructionFilePath(data);
    // Null data or a null creator gives an empty path and ends here, so the creator can be used
    // below without another check.
    if (!path.isFile())
        return false;
    const int kind = data->creator()->fileKind();
    if (kind == 1 || kind == 2)
        return ReadConstructionFile(path);
    if (kind == 5) {
        const auto * q6 = dynamic_cast<const morvena_data::FileCreatorQ6File *>(data->creator());
        if (q6 == nullptr || q6->geometry() == nullptr)
            return false;
        // Without a data file there are no output times. A one-dimensional geometry then gives no
        // cells and fails, while a two-dimensional one does not need them.
        static const std::vector<double> noTimes;
        return ReadGeometry(*q6->geometry(), q6->dataIO() != nullptr ? q6->dataIO()->timePoints : noTimes);
    }
    return false;
}

bool ConstructionLinesHandler::ReadConstructionFile(const ZBL::Path & path) {
    if (!path.isFile())
        return false;
    // The path is recorded before the checks below, so path() names the file last tried even when
    // they return false.
    m_path = path;
    if (path.extension() == "g6a")
        return false;
    std::ifstream in(path.absolutePath().str(), std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    m_lines.clear();
    std::vector<std::string> fields;
    std::istringstream words(text);
    std::string word;
    // Fields are collected word by word, so line breaks have no meaning and a record may span
    // several lines.
    while (words >> word) {
        fields.push_back(word);
        if (fields.size() < 4)
            continue;
        double v[4];
        try {
            for (int f = 0; f < 4; ++f)
                v[f] = ZBL::string2val<double>(fields[std::size_t(f)]);
        }
        catch (ZBL::Exception &) {
            break;  // a record that is not four numbers ends the file
        }
        fields.clear();
        // The record "0 0.5 0.2 1" becomes a vertical line at x = 0.2 running from y = 0 to y =
        // 0.5.
        m_lines.push_back(ChartLineList::MakeConstructionLine(v[2], v[0], v[1], false, v[3] != 0));
    }
    MergeLines();
    m_xUnit = ZBL::Unit("m");
    m_yUnit = ZBL::Unit("m");
    return true;
}

bool ConstructionLinesHandler::ReadGeometry(const DATAIO::GeoFile & geometry, const std::vector<double> & timePoints) {
    const DATAIO::GeoFile::Grid & grid = geometry.grid;
    CellMatrix cells;
    bool timeAlongX = false;
    // the dimension of the geometry: the number of directions with more
    // than one cell
    const int spread = int(grid.xWidths.size() >= 2) + int(grid.yWidths.size() >= 2) + int(grid.zWidths.size() >= 2);
    // A grid of 10 x 1 x 1 cells has spread 1 and uses x. A single cell has spread 0 and falls
    // through to z.
    if (spread <= 1) {
        const int d = grid.xWidths.size() >= 2 ? 0 : grid.yWidths.size() >= 2 ? 1 : 2;
        // every cell has its extent, also one without element (its edges
        // are the outline of a gap)
        std::vector<Cell> row(cellCount(grid, d));
        // The direction in space goes into y0 and y1, because x is taken by time in this case.
        for (std::uint32_t c = 0; c < row.size(); ++c)
            if (!cellBounds(grid, d, c, row[c].y0, row[c].y1))
                return false;
        for (const DATAIO::GeoFile::Element & e : geometry.elements) {
            const std::uint32_t index = elementIndex(e, d);
            if (index < row.size())
                row[index].material = int(e.material);
        }
        // Each interval between two output times becomes one matrix row with the same materials:
        // times 0, 3600 and 7200 give the rows 0-3600 and 3600-7200. Fewer than two times leave
        // the matrix empty, which LinesFromCells() refuses.
        for (std::size_t t = 0; t + 1 < timePoints.size(); ++t) {
            cells.push_back(row);
            for (Cell & c : cells.back()) {
                c.x0 = timePoints[t];
                c.x1 = timePoints[t + 1];
            }
        }
        timeAlongX = true;
    }
    else if (spread == 2) {
        const std::size_t nx = grid.xWidths.size(), ny = grid.yWidths.size(), nz = grid.zWidths.size();
        // The preset is the y-z plane, which remains when neither pair with x has two or more
        // cells. The third direction has at most one cell, so its index plays no part.
        int first = 1, second = 2;
        if (nx >= 2 && ny >= 2) {
            first = 0;
            second = 1;
        }
        else if (nx >= 2 && nz >= 2) {
            first = 0;
            second = 2;
        }
        cells.assign(cellCount(grid, first), std::vector<Cell>(cellCount(grid, second)));
        // Extents are set for all cells before the materials, so that a gap without an element
        // still has edges that can be drawn.
        for (std::uint32_t a = 0; a < cells.size(); ++a)
            for (std::uint32_t b = 0; b < cells[a].size(); ++b)
                if (!cellBounds(grid, first, a, cells[a][b].x0, cells[a][b].x1) ||
                    !cellBounds(grid, second, b, cells[a][b].y0, cells[a][b].y1))
                    return false;
        for (const DATAIO::GeoFile::Element & e : geometry.elements) {
            const std::uint32_t a = elementIndex(e, first), b = elementIndex(e, second);
            // Elements outside the grid are skipped; if several name the same cell, the last one
            // sets its material.
            if (a < cells.size() && b < cells[a].size())
                cells[a][b].material = int(e.material);
        }
    }
    else
        return false;
    if (!LinesFromCells(cells))
        return false;
    // The units change only after the lines were replaced, so a failed read leaves the old lines
    // with their own units.
    m_xUnit = ZBL::Unit(timeAlongX ? "s" : "m");
    m_yUnit = ZBL::Unit("m");
    return true;
}

bool ConstructionLinesHandler::LinesFromCells(const CellMatrix & cells) {
    if (cells.empty() || cells.front().empty() || cells.back().empty())
        return false;
    // The old lines are dropped only after the check for an empty matrix, which keeps them
    // unchanged on failure.
    m_lines.clear();
    const std::size_t R = cells.size(), C = cells.front().size();
    // rows may be shorter than the first one: a missing cell counts as empty
    const auto at = [&](std::size_t r, std::size_t c) -> Cell {
        return c < cells[r].size() ? cells[r][c] : Cell();
    };
    const auto occupied = [&](std::size_t r, std::size_t c) { return at(r, c).material >= 0; };
    // A boundary between two cells is drawn by the cell with the higher index, as its left or
    // bottom edge, and only when the materials differ. Cells of material 3, 3, 5 along y give one
    // inner line, at the bottom of the third cell. A gap has material -1 and so differs from any
    // occupied cell.
    const auto differs = [&](std::size_t r, std::size_t c, std::size_t r2, std::size_t c2) {
        return at(r, c).material != at(r2, c2).material;
    };
    // an edge of cell (r, c): vertical ones at x0 (left) or x1 (right),
    // horizontal ones at y0 (bottom) or y1 (top)
    const auto edge = [&](std::size_t r, std::size_t c, bool vertical, bool high) {
        // The line takes its position and its ends from the extent of this one cell, so long
        // boundaries start as one piece per cell.
        const Cell k = at(r, c);
        if (vertical)
            m_lines.push_back(ChartLineList::MakeConstructionLine(high ? k.x1 : k.x0, k.y0, k.y1, false, true));
        else
            m_lines.push_back(ChartLineList::MakeConstructionLine(high ? k.y1 : k.y0, k.x0, k.x1, false, false));
    };
    const auto left = [&](std::size_t r, std::size_t c) { edge(r, c, true, false); };
    const auto right = [&](std::size_t r, std::size_t c) { edge(r, c, true, true); };
    const auto bottom = [&](std::size_t r, std::size_t c) { edge(r, c, false, false); };
    const auto top = [&](std::size_t r, std::size_t c) { edge(r, c, false, true); };

    // the four corners
    if (occupied(0, 0)) {
        left(0, 0);
        bottom(0, 0);
    }
    if (occupied(R - 1, 0)) {
        right(R - 1, 0);
        bottom(R - 1, 0);
    }
    // The test of R comes first because R - 2 would wrap around for a single row; C is guarded in
    // the same way below.
    if (R > 1 && differs(R - 1, 0, R - 2, 0))
        left(R - 1, 0);
    if (occupied(0, C - 1)) {
        left(0, C - 1);
        top(0, C - 1);
    }
    if (C > 1 && differs(0, C - 1, 0, C - 2))
        bottom(0, C - 1);
    if (occupied(R - 1, C - 1)) {
        right(R - 1, C - 1);
        top(R - 1, C - 1);
    }
    if (R > 1 && differs(R - 1, C - 1, R - 2, C - 1))
        left(R - 1, C - 1);
    if (C > 1 && differs(R - 1, C - 1, R - 1, C - 2))
        bottom(R - 1, C - 1);
    // the first and the last cell of the inner rows; with a single cell
    // per row there is no neighbour at C - 2 to compare with
    for (std::size_t r = 1; r + 1 < R; ++r) {
        // In the inner rows the first cell lies on the lower outline and the last cell on the
        // upper one, so being occupied is enough for these edges.
        if (occupied(r, 0))
            bottom(r, 0);
        if (differs(r, 0, r - 1, 0))
            left(r, 0);
        if (occupied(r, C - 1))
            top(r, C - 1);
        if (differs(r, C - 1, r - 1, C - 1))
            left(r, C - 1);
        if (C > 1 && differs(r, C - 1, r, C - 2))
            bottom(r, C - 1);
    }
    // the inner cells of the first and the last row
    for (std::size_t c = 1; c + 1 < C; ++c) {
        // The first and the last row bound the construction along x, so their occupied cells get a
        // left or a right edge without any comparison.
        if (occupied(0, c))
            left(0, c);
        if (differs(0, c, 0, c - 1))
            bottom(0, c);
        if (occupied(R - 1, c))
            right(R - 1, c);
        if (differs(R - 1, c, R - 1, c - 1))
            bottom(R - 1, c);
        if (R > 1 && differs(R - 1, c, R - 2, c))
            left(R - 1, c);
    }
    // the inner cells
    for (std::size_t r = 1; r + 1 < R; ++r)
        for (std::size_t c = 1; c + 1 < C; ++c) {
            // Inner cells have neighbours on all sides, so comparing with the previous cell in
            // both directions is sufficient; the outline was drawn by the loops above.
            if (differs(r, c, r, c - 1))
                bottom(r, c);
            if (differs(r, c, r - 1, c))
                left(r, c);
        }
    // Joins the pieces drawn cell by cell, such as a layer boundary repeated in each time row,
    // into continuous lines.
    MergeLines();
    return true;
}

int ConstructionLinesHandler::MergeLines() {
    // The directions are separated first because the joining compares only positions and ends: a
    // vertical line at x = 2 could otherwise absorb a horizontal one at y = 2.
    std::vector<KX::Chart2DLine> vertical, horizontal;
    for (const KX::Chart2DLine & line : m_lines)
        (line.vertical ? vertical : horizontal).push_back(line);
    mergeCollinear(vertical);
    mergeCollinear(horizontal);
    m_lines = vertical;
    m_lines.insert(m_lines.end(), horizontal.begin(), horizontal.end());
    return int(m_lines.size());
}

std::vector<KX::Chart2DLine> ConstructionLinesHandler::GetLines(const ZBL::Unit & xUnit,
                                                                const ZBL::Unit & yUnit) const {
    std::vector<KX::Chart2DLine> result = m_lines;
    if (xUnit == m_xUnit && yUnit == m_yUnit)
        return result;
    double xFactor = 1, yFactor = 1;
    ZBL::UnitData::operation_t xOperation, yOperation;
    m_xUnit.relateTo(xUnit, xFactor, xOperation);
    m_yUnit.relateTo(yUnit, yFactor, yOperation);
    // Only a relation by multiplication is applied. An axis related in another way keeps its
    // numbers, as long as the other axis has a factor.
    const bool scaleX = xOperation == ZBL::UnitData::OP_MULTIPLY;
    const bool scaleY = yOperation == ZBL::UnitData::OP_MULTIPLY;
    if (!scaleX && !scaleY)
        return {};
    for (KX::Chart2DLine & line : result) {
        // The position of a vertical line is an x value and its ends are y values; for a
        // horizontal line it is the reverse. With factors 1000 for x and 100 for y, a vertical
        // line at 2 from 0 to 3 moves to 2000 from 0 to 300, a horizontal one to 200 from 0 to
        // 3000.
        const double alongFactor = line.vertical ? xFactor : yFactor;
        const double acrossFactor = line.vertical ? yFactor : xFactor;
        const bool along = line.vertical ? scaleX : scaleY;
        const bool across = line.vertical ? scaleY : scaleX;
        if (along)
            line.position *= alongFactor;
        if (across) {
            line.firstEnd *= acrossFactor;
            line.secondEnd *= acrossFactor;
        }
    }
    return result;
}
