#ifndef POST_PROCESSOR_DATA_TSELECTIONBASE_H
#define POST_PROCESSOR_DATA_TSELECTIONBASE_H

#include <iosfwd>
#include <stdexcept>
#include <utility>
#include <vector>

#include "post_processor/data/DimValue.h"

/*! Base of the selections over a data set: one index range (start, end)
    per axis ("dimension"). A selection always starts with four ranges
    (0, 0), whatever its dimension count.

    Binary form (little-endian): int32 count, then count pairs of uint32
    start and end. write() always writes four pairs.
*/
class TSelectionBase {
public:
    /*! A dimension or argument that a derived selection does not take. */
    class parameter_error : public std::logic_error {
    public:
        explicit parameter_error(const std::string & text) : std::logic_error(text) {}
    };
    /*! A damaged binary form. */
    class read_error : public std::logic_error {
    public:
        explicit read_error(const std::string & text) : std::logic_error(text) {}
    };

    /*! Largest number of ranges read() accepts. */
    static const int MAX_STORED_RANGES = 64;

    explicit TSelectionBase(int dimensionCount);
    virtual ~TSelectionBase();

    /*! Start and end index of \a dimension; a dimension beyond the ranges
        throws std::out_of_range "invalid vector<T> subscript". */
    virtual unsigned int start(unsigned int dimension) const;
    virtual unsigned int end(unsigned int dimension) const;
    /*! The axis value at the start (end) index. */
    virtual DimValue startValue(unsigned int dimension) const = 0;
    virtual DimValue endValue(unsigned int dimension) const = 0;
    /*! Selects the whole data set. */
    virtual void selectAll() = 0;
    virtual void setStart(unsigned int index, unsigned int dimension);
    virtual void setEnd(unsigned int index, unsigned int dimension);
    /*! Start (end) index found from an axis value. */
    virtual void setStartByValue(const DimValue & value, unsigned int dimension) = 0;
    virtual void setEndByValue(const DimValue & value, unsigned int dimension) = 0;
    /*! Reads the binary form; the ranges are replaced by those stored (at
        least four are kept, missing ones are (0, 0)). Throws read_error for
        a count outside 0..MAX_STORED_RANGES, a count the buffer cannot hold
        or a buffer that ends early; the selection is unchanged then. */
    virtual void read(std::istream & buffer);
    /*! Writes the binary form: the count 4 and the first four ranges. */
    virtual void write(std::ostream & buffer) const;

    void swap(TSelectionBase & other);
    int dimensionCount() const { return m_dimensionCount; }

protected:
    /*! The range of \a dimension, with the range test of start(). */
    std::pair<unsigned int, unsigned int> & range(unsigned int dimension);
    const std::pair<unsigned int, unsigned int> & range(unsigned int dimension) const;

private:
    int                                                 m_dimensionCount;
    std::vector<std::pair<unsigned int, unsigned int> > m_ranges;
};

#endif // POST_PROCESSOR_DATA_TSELECTIONBASE_H
