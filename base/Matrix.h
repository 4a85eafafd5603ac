#ifndef BASE_MATRIX_H
#define BASE_MATRIX_H

#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"

namespace MORVENA {

/*! Interface of a two-dimensional grid of values. The first index i runs
    over the columns, the second index j over the rows. */
template <typename T>
class matrix {
public:
    virtual ~matrix() {}
    /*! Element (i,j); throws ZBL::Exception when out of range. */
    virtual T & at(unsigned int i, unsigned int j) = 0;
    /*! Element (i,j); throws ZBL::Exception when out of range. */
    virtual const T & at(unsigned int i, unsigned int j) const = 0;
    /*! Extent of the second index. */
    virtual unsigned int rows() const = 0;
    /*! Extent of the first index. */
    virtual unsigned int columns() const = 0;
};


/*! A range-checked two-dimensional grid. Element (i,j) is element i of the
    inner vector j. Elements that are pointers are not owned. */
template <typename T>
class simple_matrix : public matrix<T> {
public:
    simple_matrix() : rowCount(0), columnCount(0) {}

    /*! Resizes to m columns (first index) and n rows (second index). Elements
        that still fit keep their positions and values, added elements get
        T's default value. */
    void resize(unsigned int m, unsigned int n) {
        columnCount = m;
        rowCount = n;
        data.resize(n);
        for (auto & row : data)
            row.resize(m, T());
    }

    /*! Sets every element to value. */
    void fill(const T & value) {
        for (auto & row : data)
            for (auto & e : row)
                e = value;
    }

    /*! Removes all elements. */
    void clear() {
        data.clear();
        rowCount = 0;
        columnCount = 0;
    }

    T & at(unsigned int i, unsigned int j) override {
        if (i >= columnCount || j >= rowCount)
            throw ZBL::Exception(rangeMessage(i, j), "[ZBL::simple_matrix::at() ]");
        return data[j][i];
    }

    const T & at(unsigned int i, unsigned int j) const override {
        if (i >= columnCount || j >= rowCount)
            throw ZBL::Exception(rangeMessage(i, j), "[ZBL::simple_matrix::at() const]");
        return data[j][i];
    }

    unsigned int rows() const override { return rowCount; }
    unsigned int columns() const override { return columnCount; }

private:
    ZBL::FormatString rangeMessage(unsigned int i, unsigned int j) const {
        return ZBL::FormatString("Matrix index [%1,%2] out of range! Matrix dimensions are [%3,%4].")
            .arg(i).arg(j).arg(columnCount).arg(rowCount);
    }

    std::vector<std::vector<T> >    data;
    unsigned int                    rowCount;
    unsigned int                    columnCount;
};

} // namespace MORVENA

#endif // BASE_MATRIX_H
