#ifndef POST_PROCESSOR_DATA_DIMVALUEMATRIX_H
#define POST_PROCESSOR_DATA_DIMVALUEMATRIX_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "post_processor/data/DimValueVector.h"

/*! Rows of equal-length value vectors: the values of a profile, or of one
    time step of a field. Row i holds the values at the i-th index of the
    first axis, column j those at the j-th index of the second axis.

    A matrix without rows has no storage (rowCapacity 0). Rows grow by the
    factor 2; a matrix made for n rows holds exactly n until it grows.
    The values of the rows a matrix is made (or copied) with lie in one
    shared block (SharedValueBlock), not in one allocation per row; a row
    that grows or is resized moves to memory of its own.
*/
class DimValueMatrix {
public:
    /*! "Index out of range", thrown by column(). */
    class IndexError : public std::logic_error {
    public:
        IndexError() : std::logic_error("Index out of range") {}
    };
    /*! The row array could not be allocated. */
    class MemoryError : public std::logic_error {
    public:
        MemoryError() : std::logic_error("Unable to allocat enough memory") {}
    };

    /*! \a rows x \a cols invalid entries, room for 2 x rows rows. */
    DimValueMatrix(std::uint32_t rows = 0, std::uint32_t cols = 0);
    /*! The same with the entries at \a values (rows x cols constructed
        entries that no other matrix uses) inside \a block. */
    DimValueMatrix(std::uint32_t rows, std::uint32_t cols, DimValue * values, SharedValueBlock * block);
    /*! The same with the row objects too in a block that many matrices
        share: the rows are made at \a rowObjects (room for rows row
        objects, not constructed, that no other matrix uses) inside
        \a rowBlock (see newRowBlock()), and ended there with the matrix.
        For the time steps of a field, whose row arrays would otherwise be
        many small allocations. */
    DimValueMatrix(std::uint32_t rows, std::uint32_t cols, DimValue * values, SharedValueBlock * block,
                   void * rowObjects, SharedValueBlock * rowBlock);
    /*! A block of \a count invalid entries (from ZBL::large_block), with
        one reference for the caller. Throws MemoryError. */
    static SharedValueBlock * newBlock(std::size_t count);
    /*! A block with room for \a rows row objects (from ZBL::large_block),
        none made yet, with one reference for the caller; row i lies at
        rowObject(block, i). Throws MemoryError. */
    static SharedValueBlock * newRowBlock(std::size_t rows);
    static void * rowObject(SharedValueBlock * rowBlock, std::size_t i) {
        return static_cast<DimValueVector *>(rowBlock->data()) + i;
    }
    DimValueMatrix(const DimValueMatrix & other);
    DimValueMatrix & operator=(const DimValueMatrix & other);
    void swap(DimValueMatrix & other);

    /*! Row \a i (no range test). */
    DimValueVector & operator[](std::uint32_t i) { return m_rows[i]; }
    const DimValueVector & operator[](std::uint32_t i) const { return m_rows[i]; }
    std::uint32_t rowCount() const { return m_rowCount; }
    std::uint32_t rowCapacity() const { return m_rowCapacity; }
    /*! Size of row 0; 0 without rows. */
    std::uint32_t columnCount() const;
    /*! Entry \a j of every row; throws IndexError when j >= columnCount(). */
    DimValueVector column(std::uint32_t j) const;
    /*! Appends a copy of \a v; false (nothing changed) when the matrix has
        rows of another length. */
    bool appendRow(const DimValueVector & v);
    /*! Replaced by a new \a rows x \a cols matrix of invalid entries. */
    void resize(std::uint32_t rows, std::uint32_t cols);

    /*! Extremes over the rows firstRow..lastRow (lastRow 0: the last row) and
        the columns firstCol..lastCol (as DimValueVector::maxInRange). */
    DimValue maxInBlock(std::uint32_t firstRow, std::uint32_t lastRow,
                        std::uint32_t firstCol, std::uint32_t lastCol) const;
    DimValue minInBlock(std::uint32_t firstRow, std::uint32_t lastRow,
                        std::uint32_t firstCol, std::uint32_t lastCol) const;
    /*! minInBlock() and maxInBlock() in one pass. */
    void extremesInBlock(std::uint32_t firstRow, std::uint32_t lastRow, std::uint32_t firstCol, std::uint32_t lastCol,
                         DimValue & smallest, DimValue & largest) const;

    bool operator!=(const DimValueMatrix & other) const;
    bool operator==(const DimValueMatrix & other) const { return !(*this != other); }

private:
    template <typename Extreme, typename Better>
    DimValue extremeInBlock(std::uint32_t firstRow, std::uint32_t lastRow,
                            std::uint32_t firstCol, std::uint32_t lastCol,
                            Extreme extreme, Better better) const;
    /*! Ends a row array: one of its own (new[]), or \a count rows made in
        a shared row block, which loses a reference. */
    struct RowsRelease {
        RowsRelease() : block(nullptr), count(0) {}
        RowsRelease(SharedValueBlock * b, std::uint32_t n) : block(b), count(n) {}
        void operator()(DimValueVector * rows) const;

        SharedValueBlock *  block;
        std::uint32_t       count;
    };
    typedef std::unique_ptr<DimValueVector[], RowsRelease> Rows;

    /*! A row array of \a capacity empty rows; MemoryError (and an empty
        matrix) when it cannot be allocated. */
    Rows allocateRows(std::uint32_t capacity);
    /*! Rows 0..rows-1 of cols entries each at \a values in \a block;
        throws MemoryError when rows x 2 exceeds the row limit. */
    void makeRows(std::uint32_t rows, std::uint32_t cols, DimValue * values, SharedValueBlock * block);

    std::uint32_t                       m_rowCount = 0;
    std::uint32_t                       m_rowCapacity = 0;
    std::uint32_t                       m_rowsAllocated = 0;    ///< rows that exist in m_rows
    Rows                                m_rows;
};

#endif // POST_PROCESSOR_DATA_DIMVALUEMATRIX_H
