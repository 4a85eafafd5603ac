#ifndef RESULTS_VALUERECORDS_H
#define RESULTS_VALUERECORDS_H

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "base/SharedValueBlock.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! The value records of a result file: one record (a row of values) per
    output time, all values of all records back to back in one block.

    While every record holds the same number of values (the usual case) the
    records cost their values and nothing more; the first record of another
    length adds a table of record starts (8 bytes per record). A record is
    reached as a view (Row, ConstRow) of its values: its values can be
    changed in place, its length only through replaceRow() or by appending
    and removing whole records. Views stay valid until the records change
    in number or length.

    The class reads like a vector of vectors where that is all a caller
    needs: size(), operator[], front(), back(), iteration over the records,
    push_back() of a record, comparison with a vector of vectors.
*/
class ValueRecords {
public:
    /*! The values of one record. */
    template <typename T>
    class RowView {
    public:
        typedef typename std::remove_const<T>::type value_type;
        typedef T *             iterator;
        typedef T *             const_iterator;
        typedef std::size_t     size_type;

        RowView() = default;
        RowView(T * values, std::size_t n) : m_values(values), m_size(n) {}
        /// a view of changeable values read as one of constant values
        template <typename U, typename = typename std::enable_if<std::is_same<const U, T>::value &&
                                                                 !std::is_same<U, T>::value>::type>
        RowView(const RowView<U> & other) : m_values(other.data()), m_size(other.size()) {}

        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        T * data() const { return m_values; }
        T * begin() const { return m_values; }
        T * end() const { return m_values + m_size; }
        T & operator[](std::size_t i) const { return m_values[i]; }
        T & front() const { return m_values[0]; }
        T & back() const { return m_values[m_size - 1]; }
        /*! Value \a i; throws std::out_of_range when i >= size(). */
        T & at(std::size_t i) const {
            if (i >= m_size)
                throw std::out_of_range("value index out of range");
            return m_values[i];
        }
        /*! A copy of the values. */
        std::vector<double> toVector() const { return std::vector<double>(begin(), end()); }
        operator std::vector<double>() const { return toVector(); }

    private:
        T *             m_values = nullptr;
        std::size_t     m_size = 0;
    };
    typedef RowView<double>         Row;
    typedef RowView<const double>   ConstRow;

    /*! Walks the records in order, giving a view of each. */
    template <typename Records, typename View>
    class Iterator {
    public:
        typedef std::random_access_iterator_tag iterator_category;
        typedef View                value_type;
        typedef std::ptrdiff_t      difference_type;
        typedef void                pointer;
        typedef View                reference;

        Iterator(Records * records, std::size_t r) : m_records(records), m_row(r) {}
        View operator*() const { return (*m_records)[m_row]; }
        View operator[](difference_type d) const { return (*m_records)[m_row + static_cast<std::size_t>(d)]; }
        Iterator & operator++() { ++m_row; return *this; }
        Iterator operator++(int) { Iterator i = *this; ++m_row; return i; }
        Iterator & operator--() { --m_row; return *this; }
        Iterator & operator+=(difference_type d) { m_row += static_cast<std::size_t>(d); return *this; }
        Iterator operator+(difference_type d) const { Iterator i = *this; i += d; return i; }
        Iterator operator-(difference_type d) const { Iterator i = *this; i.m_row -= static_cast<std::size_t>(d); return i; }
        difference_type operator-(const Iterator & o) const {
            return static_cast<difference_type>(m_row) - static_cast<difference_type>(o.m_row);
        }
        bool operator==(const Iterator & o) const { return m_row == o.m_row; }
        bool operator!=(const Iterator & o) const { return m_row != o.m_row; }
        bool operator<(const Iterator & o) const { return m_row < o.m_row; }

    private:
        Records *       m_records;
        std::size_t     m_row;
    };
    typedef Iterator<ValueRecords, Row>                 iterator;
    typedef Iterator<const ValueRecords, ConstRow>      const_iterator;
    typedef std::size_t                                 size_type;

    ValueRecords() = default;
    ValueRecords(const ValueRecords & other);
    ValueRecords(ValueRecords && other) noexcept;
    ValueRecords & operator=(const ValueRecords & other);
    ValueRecords & operator=(ValueRecords && other) noexcept;
    ~ValueRecords();
    void swap(ValueRecords & other) noexcept;
    /*! \a rows empty records. */
    explicit ValueRecords(std::size_t rows) : m_rows(rows) {}
    ValueRecords(std::initializer_list<std::initializer_list<double> > rows) { *this = rows; }
    /*! The records of a vector of vectors, in order. */
    explicit ValueRecords(const std::vector<std::vector<double> > & rows) {
        for (const std::vector<double> & r : rows)
            push_back(r);
    }
    ValueRecords & operator=(std::initializer_list<std::initializer_list<double> > rows) {
        clear();
        for (const std::initializer_list<double> & r : rows)
            append(r.begin(), r.end());
        return *this;
    }

    std::size_t size() const { return m_rows; }
    bool empty() const { return m_rows == 0; }

    /*! Record \a r (r < size() is the caller's limit). */
    Row operator[](std::size_t r) { return Row(m_data + start(r), length(r)); }
    ConstRow operator[](std::size_t r) const { return ConstRow(m_data + start(r), length(r)); }
    Row front() { return (*this)[0]; }
    ConstRow front() const { return (*this)[0]; }
    Row back() { return (*this)[m_rows - 1]; }
    ConstRow back() const { return (*this)[m_rows - 1]; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_rows); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_rows); }

    /*! The values of all records back to back (record r from start(r)). */
    double * data() { return m_data; }
    const double * data() const { return m_data; }
    /*! The number of values of all records. */
    std::size_t valueCount() const { return m_count; }
    /*! Where the values of record \a r begin in data(). */
    std::size_t start(std::size_t r) const { return m_starts.empty() ? r * m_width : m_starts[r]; }
    /*! The number of values of record \a r. */
    std::size_t length(std::size_t r) const { return m_starts.empty() ? m_width : m_starts[r + 1] - m_starts[r]; }
    /*! True when every record holds the same number of values (width()). */
    bool uniform() const { return m_starts.empty(); }
    /*! The number of values of every record when uniform(). */
    std::size_t width() const { return m_width; }

    /*! No records; the memory is given back. */
    void clear();
    /*! Gives up the values: the block that holds them, with the reference
        the records held, for the caller to release; \a values receives
        where data() was (valueCount() values). The records are empty
        afterwards. Null (and \a values null) without values. */
    SharedValueBlock * takeValues(double *& values);
    /*! Room for \a records more records of \a perRecord values each. */
    void reserve(std::size_t records, std::size_t perRecord);

    /*! Appends a record of the values [first, last). */
    template <typename InputIt>
    void append(InputIt first, InputIt last) {
        const std::size_t n = static_cast<std::size_t>(std::distance(first, last));
        if (m_count + n > m_capacity)
            grow(m_count + n);
        startRecord(n);
        std::copy(first, last, m_data + m_count);
        m_count += n;
    }
    template <typename InputIt>
    void emplace_back(InputIt first, InputIt last) { append(first, last); }
    void push_back(const std::vector<double> & record) { append(record.begin(), record.end()); }
    void push_back(std::initializer_list<double> record) { append(record.begin(), record.end()); }
    template <typename T>
    void push_back(const RowView<T> & record) {
        // the view may point into this block, which the append may move
        const std::vector<double> copy = record.toVector();
        append(copy.begin(), copy.end());
    }
    /*! Removes the last record. */
    void pop_back();
    /*! Record \a r replaced by the values [first, last) (of any number). */
    void replaceRow(std::size_t r, const double * first, const double * last);
    void replaceRow(std::size_t r, const std::vector<double> & values) {
        replaceRow(r, values.data(), values.data() + values.size());
    }

    /*! Copies of all records. */
    std::vector<std::vector<double> > toVectors() const;

    bool operator==(const ValueRecords & other) const;
    bool operator!=(const ValueRecords & other) const { return !(*this == other); }
    bool operator==(const std::vector<std::vector<double> > & other) const;
    bool operator!=(const std::vector<std::vector<double> > & other) const { return !(*this == other); }

private:
    /*! Books a record of \a n values that is about to be appended. */
    void startRecord(std::size_t n) {
        if (m_starts.empty()) {
            if (m_rows == 0)
                m_width = n;
            if (n == m_width) {
                ++m_rows;
                return;
            }
            makeStarts();
        }
        m_starts.push_back(m_starts.back() + n);
        ++m_rows;
    }
    /*! The table of record starts for records of m_width values. */
    void makeStarts();
    /*! Room for at least \a values values (more when appending record by
        record, so that growth is amortised). */
    void grow(std::size_t values);
    /*! Moves the values into a block of exactly \a capacity values. */
    void reallocate(std::size_t capacity);

    SharedValueBlock *          m_block = nullptr;  ///< holds m_data; null without room
    double *                    m_data = nullptr;
    std::size_t                 m_count = 0;        ///< values of all records
    std::size_t                 m_capacity = 0;
    std::vector<std::size_t>    m_starts;   ///< empty, or size() + 1 starts
    std::size_t                 m_rows = 0;
    std::size_t                 m_width = 0;
};

template <typename T, typename U>
bool operator==(const ValueRecords::RowView<T> & a, const ValueRecords::RowView<U> & b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <typename T, typename U>
bool operator!=(const ValueRecords::RowView<T> & a, const ValueRecords::RowView<U> & b) { return !(a == b); }
template <typename T>
bool operator==(const ValueRecords::RowView<T> & a, const std::vector<double> & b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <typename T>
bool operator==(const std::vector<double> & a, const ValueRecords::RowView<T> & b) { return b == a; }
template <typename T>
bool operator!=(const ValueRecords::RowView<T> & a, const std::vector<double> & b) { return !(a == b); }
template <typename T>
bool operator!=(const std::vector<double> & a, const ValueRecords::RowView<T> & b) { return !(b == a); }
inline bool operator==(const std::vector<std::vector<double> > & a, const ValueRecords & b) { return b == a; }
inline bool operator!=(const std::vector<std::vector<double> > & a, const ValueRecords & b) { return !(b == a); }

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_VALUERECORDS_H
