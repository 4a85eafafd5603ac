/*
 * Holds the x and y values of one series in two heap blocks of equal length that the object owns.
 * Copies get blocks of their own, and assignment builds the copy first and swaps it in, so a
 * failed allocation leaves the target unchanged.
 */
#include "post_processor/data/XyVector.h"

#include <algorithm>
#include <new>
#include <utility>

namespace LibMatrix {

void xyVector::allocate(std::uint32_t n) {
    try {
        xValues = new double[n]();
        yValues = new double[n]();
    }
    catch (std::bad_alloc &) {
        // When the second new fails, the first block has to go here: allocate runs inside
        // constructors, and a constructor that throws gets no destructor call.
        delete[] xValues;
        xValues = nullptr;
        throw MemoryError();
    }
}

xyVector::xyVector(std::uint32_t n) : count(n) {
    allocate(n);
}

xyVector::xyVector(const xyVector & other) : name(other.name), count(other.count) {
    allocate(other.count);
    std::copy(other.xValues, other.xValues + other.count, xValues);
    std::copy(other.yValues, other.yValues + other.count, yValues);
}

xyVector & xyVector::operator=(const xyVector & other) {
    if (this != &other) {
        xyVector copy(other);
        swap(copy);
    }
    return *this;
}

xyVector::~xyVector() {
    delete[] xValues;
    delete[] yValues;
}

void xyVector::swap(xyVector & other) {
    name.swap(other.name);
    std::swap(count, other.count);
    std::swap(xValues, other.xValues);
    std::swap(yValues, other.yValues);
}

void xyVector::checkIndex(std::uint32_t i) const {
    if (i >= count)
        throw RangeError();
    if (xValues == nullptr || yValues == nullptr)
        throw InitError();
}

double xyVector::x(std::uint32_t i) const {
    checkIndex(i);
    return xValues[i];
}

double xyVector::y(std::uint32_t i) const {
    checkIndex(i);
    return yValues[i];
}

} // namespace LibMatrix
