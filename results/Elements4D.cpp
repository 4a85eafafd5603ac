/*
 * Works out along which grid directions the elements of a result extend and, when there are
 * exactly two, builds a lookup from grid position to value position. build() takes the kind from
 * gridDimensionKind(), uses it to pick two of each element's three indices as the key, and fills
 * the inherited map. valuePosition() then answers from that map, so it finds nothing until build()
 * has run.
 */
#include "results/Elements4D.h"

#include <algorithm>

#include "base/FormatString.h"
#include "base/Message.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"

namespace EM {

int gridDimensionKind(const DATAIO::GeoFile * geometry, const DATAIO::DataIO * result) {
    if (result == nullptr)
        return 0;
    if (geometry == nullptr && !result->geometry)
        return 0;
    bool counts[3];
    for (int d = 0; d < 3; ++d) {
        // Counts the indices in the range, both ends included: 3 to 3 gives 1 and does not extend,
        // 0 to 49 gives 50 and does. The unsigned arithmetic turns a range whose maximum is one
        // below its minimum into 0.
        const unsigned int n = static_cast<unsigned int>(result->maxGridIndex[d])
                             - static_cast<unsigned int>(result->minGridIndex[d]) + 1u;
        counts[d] = n > 1;
    }
    const bool x = counts[0], y = counts[1], z = counts[2];
    if (x && y && z)
        return 7;
    if (x && y)
        return 4;
    if (x && z)
        return 5;
    if (y && z)
        return 6;
    if (x)
        return 1;
    if (y)
        return 2;
    if (z)
        return 3;
    return 0;
}


bool Elements4D::build(const DATAIO::GeoFile * geometry, const DATAIO::DataIO & result, bool report) {
    const char * const FUNC_ID = "[Elements4D::build]";
    const int kind = gridDimensionKind(geometry, &result);
    if (kind < 4 || kind > 6)
        return true;
    // A kind other than 0 proves that one of the two geometries exists, so the dereference relies
    // on the check above.
    const DATAIO::GeoFile & geo = geometry != nullptr ? *geometry : *result.geometry;
    const std::size_t cells[3] = { geo.grid.xWidths.size(), geo.grid.yWidths.size(), geo.grid.zWidths.size() };
    // the two grid directions of the plane
    const int first = (kind == 6) ? 1 : 0;
    const int second = (kind == 4) ? 1 : 2;
    bool complete = true;
    for (std::size_t p = 0; p < result.indices.size(); ++p) {
        const std::uint32_t e = result.indices[p];
        if (e >= geo.elements.size()) {
            if (report)
                ZBL::message(ZBL::FormatString("Element #%1 of the output file is not in the element table of the "
                                               "geometry (%2 elements), its values are skipped.")
                                 .arg(e).arg(static_cast<unsigned long long>(geo.elements.size())),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
            complete = false;
            continue;
        }
        const DATAIO::GeoFile::Element & el = geo.elements[e];
        const unsigned int ijk[3] = { el.i, el.j, el.k };
        // a direction without widths (no z in a two-dimensional grid) has the one index 0
        if (ijk[first] >= std::max<std::size_t>(cells[first], 1) || ijk[second] >= std::max<std::size_t>(cells[second], 1)) {
            if (report)
                ZBL::message(ZBL::FormatString("Element #%1 lies outside the grid of the geometry (column %2, row %3, "
                                               "layer %4), its values are skipped.")
                                 .arg(e).arg(el.i).arg(el.j).arg(el.k),
                             ZBL::MSG_ERROR, FUNC_ID, -1);
            complete = false;
            continue;
        }
        // The value is the position p in the result's list, not the element number e. emplace()
        // leaves an existing key alone, which keeps the first element.
        emplace(Coordinate2D(ijk[first], ijk[second]), static_cast<int>(p));
    }
    return complete;
}


int Elements4D::valuePosition(unsigned int a, unsigned int b) const {
    const_iterator it = find(Coordinate2D(a, b));
    return it == end() ? -1 : it->second;
}

} // namespace EM
