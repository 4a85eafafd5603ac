#include "post_processor/data/DimValueVector.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

DimValueVector::DimValueVector(std::uint32_t n) :
    m_storage(n),
    m_size(n)
{
}

DimValueVector::DimValueVector(const double * values, std::uint32_t n) :
    m_storage(n),
    m_size(n)
{
    DimValue * d = m_storage.data();
    for (std::uint32_t i = 0; i < n; ++i)
        d[i] = DimValue(values[i]);
}

DimValueVector::DimValueVector(const DimValueVector & other) :
    m_storage(other.m_size),
    m_size(other.m_size),
    m_distancesValid(other.m_distancesValid),
    m_distances(other.m_distances ? new std::vector<DimValue>(*other.m_distances) : nullptr)
{
    std::copy(other.m_storage.data(), other.m_storage.data() + other.m_size, m_storage.data());
}

DimValueVector & DimValueVector::operator=(const DimValueVector & other) {
    if (this != &other) {
        DimValueVector copy(other);
        swap(copy);
    }
    return *this;
}

void DimValueVector::swap(DimValueVector & other) {
    std::swap(m_size, other.m_size);
    m_storage.swap(other.m_storage);
    std::swap(m_distancesValid, other.m_distancesValid);
    m_distances.swap(other.m_distances);
}

DimValue DimValueVector::at(std::uint32_t i) const {
    if (i >= m_size)
        throw IndexError();
    return m_storage.data()[i];
}

void DimValueVector::set(std::uint32_t i, const DimValue & v) {
    m_storage.data()[i] = v;
    m_distancesValid = false;
}

void DimValueVector::push_back(const DimValue & v) {
    if (m_size >= m_storage.capacity()) {
        Buffer<DimValue> grown(m_storage.capacity(), true);
        std::copy(m_storage.data(), m_storage.data() + m_size, grown.data());
        m_storage.swap(grown);
    }
    else if (m_size >= m_storage.allocated()) {
        m_storage.allocateAll(m_size);
    }
    m_storage.data()[m_size++] = v;
    m_distancesValid = false;
}

void DimValueVector::reserve(std::uint32_t n) {
    if (m_size >= n)
        return;
    Buffer<DimValue> grown(n);
    std::copy(m_storage.data(), m_storage.data() + m_size, grown.data());
    m_storage.swap(grown);
}

void DimValueVector::resize(std::uint32_t n) {
    Buffer<DimValue> fresh(n);
    m_storage.swap(fresh);
    m_size = n;
    m_distancesValid = false;
}

void DimValueVector::clear() {
    if (m_storage.capacity() > 2) {
        Buffer<DimValue> minimal(0);
        m_storage.swap(minimal);
    }
    m_size = 0;
    m_distancesValid = false;
}

void DimValueVector::shareBlock(DimValue * values, std::uint32_t n, SharedValueBlock * block) {
    Buffer<DimValue> part(values, n, block);
    m_storage.swap(part);
    m_size = n;
    m_distancesValid = false;
}

std::vector<double> DimValueVector::valuesAsDoubles() const {
    std::vector<double> r(m_size);
    for (std::uint32_t i = 0; i < m_size; ++i)
        r[i] = m_storage.data()[i].value();
    return r;
}

template <typename Better>
DimValue DimValueVector::extremeInRange(std::uint32_t first, std::uint32_t last, Better better) const {
    if (m_size == 0 || first >= m_size)
        return DimValue();
    if (last < first || last == 0 || last >= m_size)
        last = m_size - 1;
    DimValue result = m_storage.data()[first];
    for (std::uint32_t i = first + 1; i <= last; ++i) {
        const DimValue & e = m_storage.data()[i];
        if (!result.isValid() || better(e, result))
            result = e;
    }
    return result;
}

DimValue DimValueVector::maxInRange(std::uint32_t first, std::uint32_t last) const {
    return extremeInRange(first, last, [](const DimValue & a, const DimValue & b) { return a > b; });
}

DimValue DimValueVector::minInRange(std::uint32_t first, std::uint32_t last) const {
    return extremeInRange(first, last, [](const DimValue & a, const DimValue & b) { return a < b; });
}

void DimValueVector::extremesInRange(std::uint32_t first, std::uint32_t last, DimValue & smallest,
                                     DimValue & largest) const
{
    if (m_size == 0 || first >= m_size) {
        smallest = largest = DimValue();
        return;
    }
    if (last < first || last == 0 || last >= m_size)
        last = m_size - 1;
    extremesOf(m_storage.data() + first, last - first + 1, smallest, largest);
}

bool DimValueVector::plainExtremesOf(const DimValue * e, std::size_t n, double & smallest, double & largest) {
    // A missing value's pattern is a NaN, so values without NaN patterns
    // are valid numbers, whose extremes are the plain ones. Equal values
    // keep the first, which only tells apart where an extreme is a zero
    // (0 and -0): that case is left to the value by value rule.
    double lo = e[0].storedNumber(), hi = lo;
    std::size_t i = 1;
    bool nan = lo != lo;
#ifdef __SSE2__
    if (n >= 5) {
        __m128d vlo = _mm_set1_pd(lo), vhi = vlo, unordered = _mm_setzero_pd();
        for (; i + 2 <= n; i += 2) {
            __m128d x;
            std::memcpy(&x, e + i, sizeof x);
            unordered = _mm_or_pd(unordered, _mm_cmpunord_pd(x, x));
            vlo = _mm_min_pd(vlo, x);
            vhi = _mm_max_pd(vhi, x);
        }
        double l[2], h[2];
        _mm_storeu_pd(l, vlo);
        _mm_storeu_pd(h, vhi);
        nan = nan || _mm_movemask_pd(unordered) != 0;
        lo = l[1] < l[0] ? l[1] : l[0];
        hi = h[1] > h[0] ? h[1] : h[0];
    }
#endif
    for (; i < n; ++i) {
        const double x = e[i].storedNumber();
        nan |= x != x;
        hi = x > hi ? x : hi;
        lo = x < lo ? x : lo;
    }
    if (nan || lo == 0.0 || hi == 0.0)
        return false;
    smallest = lo;
    largest = hi;
    return true;
}

void DimValueVector::extremesOf(const DimValue * e, std::uint32_t n, DimValue & smallest, DimValue & largest) {
    double lo, hi;
    if (plainExtremesOf(e, n, lo, hi)) {
        smallest = DimValue(lo);
        largest = DimValue(hi);
        return;
    }
    DimValue mn = e[0], mx = e[0];
    for (std::uint32_t i = 1; i < n; ++i) {
        if (!mx.isValid() || e[i] > mx)
            mx = e[i];
        if (!mn.isValid() || e[i] < mn)
            mn = e[i];
    }
    smallest = mn;
    largest = mx;
}

const std::vector<DimValue> & DimValueVector::distances() const {
    if (m_distancesValid)
        return *m_distances;
    if (!m_distances)
        m_distances.reset(new std::vector<DimValue>());
    std::vector<DimValue> & widths = *m_distances;
    widths.clear();
    if (m_size == 0) {
        m_distancesValid = true;
        return widths;
    }
    const DimValue * e = m_storage.data();
    const DimValue zero(0.0);
    if (!(e[0] == zero)) {
        // Cell centres: each coordinate is the middle of its cell.
        DimValue width = 2.0 * e[0];
        widths.push_back(width);
        DimValue edge = width;
        for (std::uint32_t i = 1; i < m_size; ++i) {
            width = 2.0 * DimValue::difference(e[i], edge);
            widths.push_back(width);
            if (width <= zero)
                throw DistanceError();
            edge = edge + width;
        }
    }
    else {
        // Cell boundaries.
        for (std::uint32_t i = 1; i < m_size; ++i) {
            const DimValue width = DimValue::difference(e[i], e[i - 1]);
            widths.push_back(width);
            if (width <= zero)
                throw DistanceError();
        }
    }
    m_distancesValid = true;
    return widths;
}

double DimValueVector::sumOfDistances(std::uint32_t first, std::uint32_t last) const {
    const std::vector<DimValue> & widths = distances();
    if (last < first || last >= widths.size())
        return 0.0;
    DimValue sum(0.0);
    for (std::uint32_t i = first; i <= last; ++i)
        sum = sum + widths[i];
    return sum.isValid() ? sum.value() : 0.0;
}

void DimValueVector::thinOut(std::uint32_t k) {
    if (k == 0)
        return;
    const std::uint32_t step = m_size / k + 1;
    DimValueVector kept(0);
    for (std::uint32_t i = 0; i < m_size; i += step)
        kept.push_back(m_storage.data()[i]);
    swap(kept);
}

bool DimValueVector::operator==(const DimValueVector & other) const {
    if (m_size != other.m_size)
        return false;
    for (std::uint32_t i = 0; i < m_size; ++i)
        if (m_storage.data()[i] != other.m_storage.data()[i])
            return false;
    return true;
}
