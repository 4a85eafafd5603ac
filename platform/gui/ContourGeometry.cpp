#include "platform/gui/ContourGeometry.h"

#include <cmath>
#include <deque>
#include <map>

namespace PLATFORM {

namespace {

typedef ContourGeometry::Corner Corner;

Corner between(const Corner & a, const Corner & b, double level) {
    const double t = (level - a.v) / (b.v - a.v);
    return Corner{ a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), level };
}

/*! Sutherland-Hodgman against one side: keeps v >= level (or v <= level). */
std::vector<Corner> clipSide(const std::vector<Corner> & poly, double level, bool keepAbove) {
    std::vector<Corner> out;
    const auto inside = [&](const Corner & c) { return keepAbove ? c.v >= level : c.v <= level; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Corner & cur = poly[i];
        const Corner & next = poly[(i + 1) % poly.size()];
        const bool ci = inside(cur), ni = inside(next);
        if (ci)
            out.push_back(cur);
        if (ci != ni)
            out.push_back(between(cur, next, level));
    }
    return out;
}

} // namespace

std::vector<Corner> ContourGeometry::clipToBand(const std::vector<Corner> & polygon, double lo, double hi) {
    std::vector<Corner> p = clipSide(polygon, lo, true);
    if (p.size() >= 3)
        p = clipSide(p, hi, false);
    if (p.size() < 3)
        p.clear();
    return p;
}

bool ContourGeometry::levelLine(const Corner t[3], double level, Corner & a, Corner & b) {
    std::vector<Corner> found;
    for (int i = 0; i < 3; ++i) {
        const Corner & p = t[i];
        const Corner & q = t[(i + 1) % 3];
        // from the lower corner to the upper one, so that the two triangles
        // sharing an edge find the very same point on it
        if (p.v < level && q.v >= level)
            found.push_back(between(p, q, level));
        else if (p.v >= level && q.v < level)
            found.push_back(between(q, p, level));
    }
    if (found.size() != 2)
        return false;
    a = found[0];
    b = found[1];
    return !(a.x == b.x && a.y == b.y);
}

std::vector<std::vector<Corner>> ContourGeometry::chain(const std::vector<std::pair<Corner, Corner>> & segments) {
    typedef std::pair<double, double> Key;
    std::multimap<Key, std::size_t> ends;   // end point -> segment
    for (std::size_t i = 0; i < segments.size(); ++i) {
        ends.emplace(Key(segments[i].first.x, segments[i].first.y), i);
        ends.emplace(Key(segments[i].second.x, segments[i].second.y), i);
    }
    std::vector<bool> used(segments.size(), false);
    // the unused segment that ends at c, and its other end; false when none
    const auto next = [&](const Corner & c, Corner & other) {
        const auto range = ends.equal_range(Key(c.x, c.y));
        for (auto it = range.first; it != range.second; ++it) {
            const std::size_t i = it->second;
            if (used[i])
                continue;
            used[i] = true;
            const bool first = segments[i].first.x == c.x && segments[i].first.y == c.y;
            other = first ? segments[i].second : segments[i].first;
            return true;
        }
        return false;
    };
    std::vector<std::vector<Corner>> lines;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        std::deque<Corner> line{segments[i].first, segments[i].second};
        Corner other;
        while (next(line.back(), other))
            line.push_back(other);
        while (next(line.front(), other))
            line.push_front(other);
        lines.emplace_back(line.begin(), line.end());
    }
    return lines;
}

double ContourGeometry::area(const std::vector<Corner> & p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Corner & a = p[i];
        const Corner & b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::fabs(s) / 2;
}

} // namespace PLATFORM
