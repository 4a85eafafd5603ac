/*
 * Scans a profile at each time from one end until a value passes the limit, and collects the
 * interpolated crossing depths in a new 2D series. addFrontDepth checks its input, adds an empty
 * series to the manager, fills it point by point from depthAt and then writes the header. depthAt
 * stops its scan through isBeyond and asks differ before it divides by a difference of values.
 */
#include "post_processor/analysis/FrontDepth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/FileNames.h"

namespace front_depth {

namespace {

/*! Exactly one valid, or both valid and apart by more than the rounding
    of the larger. */
bool differ(const DimValue & a, const DimValue & b) {
    if (a.isValid() != b.isValid())
        return true;
    if (!a.isValid())
        return false;
    const double eps = std::numeric_limits<double>::epsilon();
    // The tolerance grows with the values, and the strict comparison makes two zeros equal (0 > 0
    // is false), so a slope is never divided by their zero difference.
    return std::fabs(a.value() - b.value()) > eps * std::max(std::fabs(a.value()), std::fabs(b.value()));
}

} // namespace

std::string outputName(const DimOutp & profile) {
    std::string name;
    try {
        name = ZBL::Path(profile.fileName()).absolutePath().str();
    }
    catch (ZBL::Exception &) {
        // A path that cannot be made absolute is no error here: the suffix then goes into the name
        // as stored.
        name = profile.fileName();
    }
    return insertBeforeExtension(name, "_front");
}

bool isBeyond(const DimValue & v, double limit, bool upper) {
    if (!v.isValid())
        return false;
    // Strict on both sides: with limit 5 a value of 5 is not beyond, and the scan goes on past it.
    return upper ? v.value() > limit : v.value() < limit;
}

DimValue depthAt(Dim3DOutp & p, std::uint32_t i, double limit, bool upper, bool fromBegin) {
    const std::uint32_t m = p.yCount();
    const DimValue L(limit);
    DimValue f(0.0);
    if (fromBegin) {
        for (std::uint32_t j = 0; j < m; ++j) {
            const DimValue v = p.value(i, j);
            if (isBeyond(v, limit, upper))
                break;
            f = p.yValue(j);
            // Interpolates ahead to the next point before knowing whether that one is beyond; if
            // it is not, the next pass overwrites f. Upper limit 5, values 2, 4, 8 at 0, 1, 2: the
            // first pass gives 1.5, the second 1 + (5 - 4) * 1/4 = 1.25, and the 8 ends the scan
            // with 1.25.
            if (j + 1 < m && differ(p.value(i, j + 1), v)) {
                const DimValue slope = DimValue::quotient(DimValue::difference(p.yValue(j + 1), p.yValue(j)),
                                                          DimValue::difference(p.value(i, j + 1), v));
                f = DimValue::sum(p.yValue(j), DimValue::product(DimValue::difference(L, v), slope));
            }
        }
        return f;
    }
    const DimValue Y = p.selectedMaxY();
    for (std::uint32_t k = 0; k < m; ++k) {
        // Counting k up and deriving j avoids an unsigned index running below 0.
        const std::uint32_t j = m - 1 - k;
        const DimValue v = p.value(i, j);
        if (isBeyond(v, limit, upper))
            break;
        f = DimValue::difference(Y, p.yValue(j));
        if (j > 0 && differ(p.value(i, j - 1), v)) {
            const DimValue before = p.value(i, j - 1);
            const DimValue slope = DimValue::quotient(DimValue::difference(p.yValue(j), p.yValue(j - 1)),
                                                      DimValue::difference(v, before));
            // The same interpolation seen from the far end, then turned into a distance from Y.
            // Upper limit 5, values 8, 4, 2 at 0, 1, 2 and Y = 2: at j = 1 the slope is 1 / (4 -
            // 8) = -0.25, the crossing 0 - (8 - 5) * -0.25 = 0.75 and the depth 1.25.
            const DimValue crossing = DimValue::difference(p.yValue(j - 1),
                                                           DimValue::product(DimValue::difference(before, L), slope));
            f = DimValue::difference(Y, crossing);
        }
    }
    return f;
}

int addFrontDepth(kx_lib::DataManager & manager, int profileId, const std::string & limitText, bool upper,
                  bool fromBegin, const std::string & name, std::string & errorText)
{
    Dim3DOutp * p = manager.data3D(profileId);
    if (p == nullptr) {
        errorText = "No profile data set";
        return -1;
    }
    double limit;
    try {
        limit = ZBL::string2val<double>(limitText);
    }
    catch (ZBL::Exception & e) {
        errorText = e.what();
        return -1;
    }
    const std::uint32_t n = p->xCount();
    // Added only after the profile and the limit have passed their checks, so a refused call
    // leaves no empty series in the manager.
    const int id = manager.addEmpty2D(n);
    Dim2DOutp & r = *manager.data2D(id);
    const ZBL::Unit own;
    for (std::uint32_t i = 0; i < n; ++i)
        r.setPoint(i, p->xValue(i), depthAt(*p, i, limit, upper, fromBegin), own);
    r.setModified(true);
    r.setName(name);
    r.setSourceText(name);
    r.setHeaderFileName(ZBL::Path(name));
    r.clearChartIndices();

    DimHeader & h = r.header();
    if (p->header().isSet(DimHeader::X_TITLE))
        h.setParameter(DimHeader::X_TITLE, p->header().value(DimHeader::X_TITLE), false);
    h.setParameter(DimHeader::PRESENTATION, "2D", false);
    h.setParameter(DimHeader::Y_TITLE, "Penetration depth in [" + p->header().valueUnit().name() + "]", false);
    h.setParameter(DimHeader::CUT_MODE, "AREA", false);
    h.setParameter(DimHeader::FILE_TYPE, "Kurvex file", false);
    h.setParameter(DimHeader::PROJECT, name, false);
    h.setParameter(DimHeader::TIME_MODE, "NONE", false);
    h.setParameter(DimHeader::TIME_FORMAT, p->header().xUnit().name(), false);
    h.setParameter(DimHeader::INTG_MODE, "SINGLE", false);
    h.setParameter(DimHeader::DATA_TYPE, "SCALAR", false);
    h.setParameter(DimHeader::DIMENSION, "D1X", false);
    h.unitsFromParameters();
    r.updateUnitsDefined();
    r.makeSICopy();
    r.resetSelection();
    return id;
}

} // namespace front_depth
