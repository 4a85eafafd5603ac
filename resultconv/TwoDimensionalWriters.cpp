// The TecPlot writers of two-dimensional outputs: the finite-element field
// plot and the flux-vector plot, one zone per time point.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "resultconv/ResultWriters.h"

#include "resultconv/WriterChecks.h"
#include "resultconv/WriterStream.h"

namespace RESULTCONV {

using MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry;

namespace {

const char * const EMPTY_MESSAGE = "Time point vector or value vector is empty!";

/// One quadrilateral cell: element numbers of its corners (c,r), (c,r+1),
/// (c+1,r+1), (c+1,r).
struct QuadElementData {
    int corner[4];
};

/// One grid cell of the vector plot: its listed sides (-1 none) and centre.
struct ElementData {
    int     xLow = -1;
    int     xHigh = -1;
    int     yLow = -1;
    int     yHigh = -1;
    double  x = -1.0;
    double  y = -1.0;
};

} // namespace

bool write_2D_tecplot_field_file(const std::string & path, const Morvena5OutputData & data,
                                 const std::string & timeName, const std::string & quantityName, bool /*binary*/,
                                 std::string & errmsg) {
    const char * const W = "write_2D_tecplot_field_file";
    const std::vector<double> & times = data.m_timePoints;
    const ValueRows & values = data.m_values;
    const std::vector<std::vector<int> > & matrix = data.m_elementMatrix;
    const ElementTable & geometry = data.m_elementGeometry;
    const std::vector<int> & selection = data.m_nums;
    if (times.empty() || values.empty())
        return writerFailure(W, EMPTY_MESSAGE, errmsg);
    if (matrix.empty() || matrix[0].empty())
        return writerFailure(W, "Element matrix not created for output file!", errmsg);
    const std::size_t k = selection.size();
    if (values.size() < times.size())
        return writerFailure(W, "Fewer value rows (" + std::to_string(values.size()) + ") than time points (" +
                             std::to_string(times.size()) + ")!", errmsg);
    if (!WriterChecks::rows(W, 1, values, k, errmsg) ||
        !WriterChecks::selection(W, selection, k, geometry.size(), "element", errmsg))
        return false;

    // node numbers (1-based) of the listed elements, by element number
    std::vector<long long> nodeNumber(geometry.size(), 0);
    for (std::size_t i = 0; i < k; ++i)
        nodeNumber[static_cast<std::size_t>(selection[i])] = static_cast<long long>(i) + 1;

    const std::size_t columns = matrix.size();
    const std::size_t rows = matrix[0].size();
    for (std::size_t c = 0; c < columns; ++c) {
        if (matrix[c].size() != rows)
            return writerFailure(W, "Element matrix columns differ in length!", errmsg);
        for (int e : matrix[c]) {
            if (e != -1 && (e < 0 || static_cast<std::size_t>(e) >= geometry.size() ||
                            nodeNumber[static_cast<std::size_t>(e)] == 0))
                return writerFailure(W, "Element " + std::to_string(e) +
                                     " of the element matrix is not in the selection list!", errmsg);
        }
    }
    std::vector<QuadElementData> cells;
    for (std::size_t r = 0; r + 1 < rows; ++r) {
        for (std::size_t c = 0; c + 1 < columns; ++c) {
            QuadElementData q = { { matrix[c][r], matrix[c][r + 1], matrix[c + 1][r + 1], matrix[c + 1][r] } };
            if (q.corner[0] != -1 && q.corner[1] != -1 && q.corner[2] != -1 && q.corner[3] != -1)
                cells.push_back(q);
        }
    }

    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("TITLE=\"Morvena 5 Output - ").text(quantityName).text("\"").endl();
    out.text("VARIABLES= \"X\",  \"Y\", \"").text(quantityName).text("\"").endl();
    out.text("ZONE T=\"").text(timeName).text(" = ").number(times[0]).text("\", N=")
       .integer(static_cast<long long>(k)).text(", E=").integer(static_cast<long long>(cells.size()))
       .text(", DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL").endl();
    out.setPrecision(15);
    for (std::size_t i = 0; i < k; ++i) {
        const ElementGeometry & g = geometry[static_cast<std::size_t>(selection[i])];
        out.number(g.x).sep().number(g.y).sep().number(values[0][i]).endl();
    }
    out.endl();
    for (const QuadElementData & q : cells) {
        out.integer(nodeNumber[static_cast<std::size_t>(q.corner[0])]).text(" ")
           .integer(nodeNumber[static_cast<std::size_t>(q.corner[1])]).text(" ")
           .integer(nodeNumber[static_cast<std::size_t>(q.corner[2])]).text(" ")
           .integer(nodeNumber[static_cast<std::size_t>(q.corner[3])]).endl();
    }
    for (std::size_t t = 1; t < times.size(); ++t) {
        out.endl();
        out.text("ZONE T=\"").text(timeName).text(" = ").number(times[t]).text("\", N=")
           .integer(static_cast<long long>(k)).text(", E=").integer(static_cast<long long>(cells.size()))
           .text(", DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL, VARSHARELIST=([1-2]=1), CONNECTIVITYSHAREZONE=1")
           .endl();
        // a later record of a file still being written may be short
        const ValueRow & row = values[t];
        for (std::size_t i = 0; i < k; ++i) {
            if (i < row.size())
                out.number(row[i]).endl();
            else
                out.text("1e-100").endl();
        }
    }
    out.endl();
    return out.finish(W, errmsg);
}

bool write_2D_vector_tecplot_file(const std::string & path, const Morvena5OutputData & data,
                                  const std::string & timeName, const std::string & quantityName, bool /*binary*/,
                                  std::string & errmsg) {
    const char * const W = "write_2D_vector_tecplot_file";
    const std::vector<double> & times = data.m_timePoints;
    const ValueRows & values = data.m_values;
    const ElementTable & elements = data.m_elementGeometry;
    const SidesTable & sides = data.m_sidesGeometry;
    const std::vector<int> & selection = data.m_nums;
    if (times.empty() || values.empty())
        return writerFailure(W, EMPTY_MESSAGE, errmsg);
    const std::size_t m = values[0].size();
    if (!WriterChecks::rows(W, times.size(), values, m, errmsg) ||
        !WriterChecks::selection(W, selection, m, sides.size(), "sides", errmsg))
        return false;

    // position of each listed side in a value row, -1 for sides not listed
    std::vector<long long> position(sides.size(), -1);
    for (std::size_t i = 0; i < m; ++i)
        position[static_cast<std::size_t>(selection[i])] = static_cast<long long>(i);

    // first side row and first element row of each grid position
    typedef std::tuple<int, int, bool> SideKey;
    std::map<SideKey, int> sideAt;
    for (const SidesGeometry & s : sides)
        sideAt.emplace(SideKey(s.i, s.j, s.vertical), s.number);
    std::map<std::pair<int, int>, const ElementGeometry *> elementAt;
    for (const ElementGeometry & e : elements)
        elementAt.emplace(std::make_pair(e.i, e.j), &e);
    // a face one column or row further (its index computed wide, so that
    // the last representable index has no neighbour instead of overflowing)
    auto listedSide = [&](long long c, long long r, bool vertical) -> int {
        if (c > std::numeric_limits<int>::max() || r > std::numeric_limits<int>::max())
            return -1;
        const auto it = sideAt.find(SideKey(static_cast<int>(c), static_cast<int>(r), vertical));
        if (it == sideAt.end())
            return -1;
        const int s = it->second;
        if (s < 0 || static_cast<std::size_t>(s) >= sides.size() || position[static_cast<std::size_t>(s)] < 0)
            return -1;
        return s;
    };

    // The cells with listed sides, column by column and within a column by
    // row. Only a cell with an element yields a point, so the elements are
    // visited in that order (the map's) instead of every cell of the grid's
    // extent: a file with a few elements at far apart grid indices (the
    // extent of a damaged file may reach 10^10 cells) costs no more than one
    // with the same elements side by side.
    std::vector<ElementData> points;
    for (const auto & at : elementAt) {
        const long long c = at.first.first;
        const long long r = at.first.second;
        ElementData cell;
        cell.yLow = listedSide(c, r, false);
        cell.yHigh = listedSide(c, r + 1, false);
        cell.xLow = listedSide(c, r, true);
        cell.xHigh = listedSide(c + 1, r, true);
        if (cell.yLow == -1 && cell.yHigh == -1 && cell.xLow == -1 && cell.xHigh == -1)
            continue;
        cell.x = at.second->x;
        cell.y = at.second->y;
        points.push_back(cell);
    }

    auto flux = [&](const ValueRow & row, int low, int high) {
        const double a = (low == -1) ? 0.0 : row[static_cast<std::size_t>(position[static_cast<std::size_t>(low)])];
        const double b = (high == -1) ? 0.0 : row[static_cast<std::size_t>(position[static_cast<std::size_t>(high)])];
        return 0.5 * (a + b);
    };
    auto writeFluxes = [&](WriterStream & out, const ValueRow & row, const ElementData & p) {
        const double fx = flux(row, p.xLow, p.xHigh);
        const double fy = flux(row, p.yLow, p.yHigh);
        out.number(fx).sep().number(fy).sep().number(std::sqrt(fx * fx + fy * fy)).endl();
    };

    WriterStream out(path);
    if (!out.open(W, errmsg))
        return false;
    out.text("TITLE=\"Morvena 5 Flux Output - ").text(quantityName).text("\"").endl();
    out.text("VARIABLES= \"X\",  \"Y\", \"").text(timeName).text("\",  \"").text(quantityName)
       .text(" X-Flux\", \"").text(quantityName).text(" Y-Flux\",  \"").text(quantityName).text(" Total-Flux\"").endl();
    out.text("ZONE I=").integer(static_cast<long long>(points.size())).text(", T=\"Time ").number(times[0])
       .text("\", DATAPACKING=POINT").endl();
    out.setPrecision(15);
    for (const ElementData & p : points) {
        out.number(p.x).sep().number(p.y).sep().number(times[0]).sep();
        writeFluxes(out, values[0], p);
    }
    for (std::size_t t = 1; t < times.size(); ++t) {
        out.endl();
        out.text("ZONE I=").integer(static_cast<long long>(points.size())).text(", T=\"Time ").number(times[t])
           .text("\", DATAPACKING=POINT, VARSHARELIST=([1-2]=1)").endl();
        const std::string time = out.numberText(times[t]);
        for (const ElementData & p : points) {
            out.text(time).sep();
            writeFluxes(out, values[t], p);
        }
    }
    out.endl();
    return out.finish(W, errmsg);
}

} // namespace RESULTCONV
