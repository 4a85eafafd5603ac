#ifndef POST_PROCESSOR_DATA_XYVECTOR_H
#define POST_PROCESSOR_DATA_XYVECTOR_H

#include <cstdint>
#include <stdexcept>
#include <string>

namespace LibMatrix {

/*! A named array of x/y pairs: a time series copied out for fitting, or
    the points a calculated series is made from. The arrays are public;
    callers index them (i < count is their limit), x() and y() check.
*/
class xyVector {
public:
    class MemoryError : public std::logic_error {
    public:
        MemoryError() : std::logic_error("Too less memory to create xyVector") {}
    };
    class RangeError : public std::logic_error {
    public:
        RangeError() : std::logic_error("Index out of Range in xyVector") {}
    };
    class InitError : public std::logic_error {
    public:
        InitError() : std::logic_error("xyVector not defined") {}
    };

    /*! Empty name, \a n pairs of 0.0. */
    explicit xyVector(std::uint32_t n);
    xyVector(const xyVector & other);
    xyVector & operator=(const xyVector & other);
    ~xyVector();
    void swap(xyVector & other);

    /*! Element \a i; RangeError for i >= count, InitError without arrays. */
    double x(std::uint32_t i) const;
    double y(std::uint32_t i) const;

    std::string     name;
    std::uint32_t   count = 0;
    double *        xValues = nullptr;
    double *        yValues = nullptr;

private:
    void allocate(std::uint32_t n);
    void checkIndex(std::uint32_t i) const;
};

} // namespace LibMatrix

#endif // POST_PROCESSOR_DATA_XYVECTOR_H
