#ifndef POST_PROCESSOR_DATA_VECTOR_H
#define POST_PROCESSOR_DATA_VECTOR_H

#include <cstdint>
#include <stdexcept>

namespace LibMatrix {

/*! A fixed-size vector of doubles with the few operations the curve
    fitting needs. The array is public: callers index it themselves
    (i < count is their limit). A vector of count 0 has no array.
*/
class Vector {
public:
    /*! "Vectors have not the same length". */
    class CalculationError : public std::logic_error {
    public:
        CalculationError() : std::logic_error("Vectors have not the same length") {}
    };
    /*! "Too less memory to create Vector". */
    class MemoryError : public std::logic_error {
    public:
        MemoryError() : std::logic_error("Too less memory to create Vector") {}
    };

    /*! Count 0, no array. */
    Vector() = default;
    /*! \a n elements, each 1.0. */
    explicit Vector(std::uint32_t n);
    Vector(const Vector & other);
    Vector & operator=(const Vector & other);
    ~Vector();
    void swap(Vector & other);

    /*! n elements, all 0.0 (the array is kept when n equals count). */
    void resize(std::uint32_t n);
    /*! Element \a i = \a value; false when i >= count. */
    bool set(std::uint32_t i, double value);
    double scalarProduct(const Vector & other) const;
    double norm() const;
    Vector scaled(double factor) const;
    static Vector sum(const Vector & a, const Vector & b);
    static Vector difference(const Vector & a, const Vector & b);

    std::uint32_t   count = 0;
    double *        data = nullptr;

private:
    /*! A new array of \a n elements; MemoryError when it fails. */
    static double * allocate(std::uint32_t n);
};

} // namespace LibMatrix

#endif // POST_PROCESSOR_DATA_VECTOR_H
