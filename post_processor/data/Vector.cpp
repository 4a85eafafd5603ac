/*
 * Implements an array of doubles that owns its memory, with basic vector arithmetic. Copies are
 * deep, and zero elements are held as a null pointer. Sums, differences and scaled vectors are
 * built in a fresh copy, leaving the operands unchanged; operations on two vectors throw when
 * their counts differ.
 */
#include "post_processor/data/Vector.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace LibMatrix {

double * Vector::allocate(std::uint32_t n) {
    if (n == 0)
        return nullptr;
    try {
        return new double[n];
    }
    catch (std::bad_alloc &) {
        // Callers thus see one error type for a failed allocation.
        throw MemoryError();
    }
}

Vector::Vector(std::uint32_t n) : count(n) {
    data = allocate(n);
    // A new vector is filled with ones, whereas resize() fills with zeros.
    std::fill(data, data + n, 1.0);
}

Vector::Vector(const Vector & other) : count(other.count) {
    data = allocate(other.count);
    std::copy(other.data, other.data + other.count, data);
}

Vector & Vector::operator=(const Vector & other) {
    if (this != &other) {
        // Copying first means that a failed allocation leaves this vector as it was; after the
        // swap, copy releases the old array.
        Vector copy(other);
        swap(copy);
    }
    return *this;
}

Vector::~Vector() {
    delete[] data;
}

void Vector::swap(Vector & other) {
    std::swap(count, other.count);
    std::swap(data, other.data);
}

void Vector::resize(std::uint32_t n) {
    if (data == nullptr || n != count) {
        // Allocated before the old array is deleted, so a MemoryError leaves data and count valid.
        double * fresh = allocate(n);
        delete[] data;
        data = fresh;
        count = n;
    }
    // Old values never survive, even when the count is unchanged and the array is reused.
    std::fill(data, data + count, 0.0);
}

bool Vector::set(std::uint32_t i, double value) {
    if (i >= count)
        return false;
    data[i] = value;
    return true;
}

double Vector::scalarProduct(const Vector & other) const {
    if (count != other.count)
        throw CalculationError();
    double s = 0.0;
    for (std::uint32_t i = 0; i < count; ++i)
        s += data[i] * other.data[i];
    return s;
}

double Vector::norm() const {
    double s = 0.0;
    for (std::uint32_t i = 0; i < count; ++i)
        s += data[i] * data[i];
    return std::sqrt(s);
}

Vector Vector::scaled(double factor) const {
    Vector r(*this);
    for (std::uint32_t i = 0; i < count; ++i)
        r.data[i] *= factor;
    return r;
}

Vector Vector::sum(const Vector & a, const Vector & b) {
    if (a.count != b.count)
        throw CalculationError();
    Vector r(a);
    for (std::uint32_t i = 0; i < a.count; ++i)
        r.data[i] += b.data[i];
    return r;
}

Vector Vector::difference(const Vector & a, const Vector & b) {
    if (a.count != b.count)
        throw CalculationError();
    Vector r(a);
    for (std::uint32_t i = 0; i < a.count; ++i)
        r.data[i] -= b.data[i];
    return r;
}

} // namespace LibMatrix
