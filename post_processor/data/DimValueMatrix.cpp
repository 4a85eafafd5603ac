/*
 * Stores a table of values as an array of row vectors whose numbers can lie together in one
 * reference-counted block. Constructors and copies point each row at its slice of that block,
 * while appendRow() assigns single rows into spare slots. Three counters steer growth: rows in
 * use, row objects allocated, and the capacity aimed at, which may exceed the allocation until a
 * row is appended. Assignment and resize() build a complete new matrix first and then swap it in.
 */
#include "post_processor/data/DimValueMatrix.h"

#include <algorithm>
#include <new>
#include <utility>

void DimValueMatrix::RowsRelease::operator()(DimValueVector * rows) const {
    // Row objects from new[] have no block and go back through delete[]. Those built inside a
    // block are destroyed one by one, and the block is released last because it holds their
    // memory.
    if (block == nullptr) {
        delete[] rows;
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i)
        rows[i].~DimValueVector();
    block->release();
}

DimValueMatrix::Rows DimValueMatrix::allocateRows(std::uint32_t capacity) {
    try {
        return Rows(new DimValueVector[capacity]);
    }
    catch (std::bad_alloc &) {
        // A failed allocation empties this matrix before MemoryError leaves, so a failed
        // appendRow() loses the existing rows too.
        m_rows.reset();
        m_rowCount = 0;
        m_rowCapacity = 0;
        m_rowsAllocated = 0;
        throw MemoryError();
    }
}

SharedValueBlock * DimValueMatrix::newBlock(std::size_t count) {
    try {
        SharedValueBlock * block = SharedValueBlock::create(count * sizeof(DimValue));
        DimValue * values = static_cast<DimValue *>(block->data());
        // Each element must be constructed, since the block is raw memory and all-zero bytes would
        // read as a valid 0.0 instead of a missing value.
        for (std::size_t i = 0; i < count; ++i)
            new (values + i) DimValue();
        return block;
    }
    catch (std::bad_alloc &) {
        throw MemoryError();
    }
}

SharedValueBlock * DimValueMatrix::newRowBlock(std::size_t rows) {
    try {
        return SharedValueBlock::create(rows * sizeof(DimValueVector));
    }
    catch (std::bad_alloc &) {
        throw MemoryError();
    }
}

// Builds the row objects in caller-supplied memory belonging to rowBlock, which needs room for
// that many vectors. The values stay in block, row i starting at values + i * cols.
DimValueMatrix::DimValueMatrix(std::uint32_t rows, std::uint32_t cols, DimValue * values, SharedValueBlock * block,
                               void * rowObjects, SharedValueBlock * rowBlock)
{
    if (rows == 0)
        return;
    const std::uint64_t capacity = 2 * static_cast<std::uint64_t>(rows);
    if (capacity > UINT32_MAX)
        throw MemoryError();
    DimValueVector * made = static_cast<DimValueVector *>(rowObjects);
    std::uint32_t i = 0;
    try {
        for (; i < rows; ++i)
            new (made + i) DimValueVector();
    }
    catch (...) {
        // Destroys the rows built so far, in reverse order. rowBlock is not yet retained here, so
        // there is nothing to release.
        while (i > 0)
            made[--i].~DimValueVector();
        throw;
    }
    // This reference belongs to the deleter, which gives it up after destroying the rows.
    rowBlock->retain();
    m_rows = Rows(made, RowsRelease(rowBlock, rows));
    for (i = 0; i < rows; ++i)
        m_rows[i].shareBlock(values + static_cast<std::size_t>(i) * cols, cols, block);
    m_rowCount = rows;
    m_rowsAllocated = rows;
    m_rowCapacity = static_cast<std::uint32_t>(capacity);
}

void DimValueMatrix::makeRows(std::uint32_t rows, std::uint32_t cols, DimValue * values, SharedValueBlock * block) {
    // Twice the row count must fit in 32 bits: 2147483647 rows give 4294967294 and pass, one more
    // throws.
    const std::uint64_t capacity = 2 * static_cast<std::uint64_t>(rows);
    if (capacity > UINT32_MAX)
        throw MemoryError();
    m_rows = allocateRows(rows);
    for (std::uint32_t i = 0; i < rows; ++i)
        m_rows[i].shareBlock(values + static_cast<std::size_t>(i) * cols, cols, block);
    m_rowCount = rows;
    // Only the rows needed are allocated, while the capacity is recorded as double. With 3 rows, 3
    // objects exist and the capacity is 6; the first append allocates the 6.
    m_rowsAllocated = rows;
    m_rowCapacity = static_cast<std::uint32_t>(capacity);
}

DimValueMatrix::DimValueMatrix(std::uint32_t rows, std::uint32_t cols) {
    if (rows == 0)
        return;
    // Checked ahead of makeRows() so that an oversized request fails before the value block is
    // allocated.
    if (2 * static_cast<std::uint64_t>(rows) > UINT32_MAX)
        throw MemoryError();
    SharedValueBlock * block = newBlock(static_cast<std::size_t>(rows) * cols);
    try {
        makeRows(rows, cols, static_cast<DimValue *>(block->data()), block);
    }
    catch (...) {
        // Drops the creator's own reference; the normal path below does the same once the rows
        // share the block.
        block->release();
        throw;
    }
    block->release();   // the rows hold it now
}

DimValueMatrix::DimValueMatrix(std::uint32_t rows, std::uint32_t cols, DimValue * values, SharedValueBlock * block) {
    if (rows == 0)
        return;
    makeRows(rows, cols, values, block);
}

DimValueMatrix::DimValueMatrix(const DimValueMatrix & other) {
    if (other.m_rowCount == 0)
        return;
    // the rows of a copy share one block as well
    std::size_t total = 0;
    // Sums the actual row sizes rather than multiplying by the first row's width, so the block
    // fits rows of differing length.
    for (std::uint32_t i = 0; i < other.m_rowCount; ++i)
        total += other.m_rows[i].size();
    SharedValueBlock * block = newBlock(total);
    try {
        m_rows = allocateRows(other.m_rowCount);
        DimValue * values = static_cast<DimValue *>(block->data());
        for (std::uint32_t i = 0; i < other.m_rowCount; ++i) {
            const DimValueVector & row = other.m_rows[i];
            // The numbers are copied, so later changes to either matrix do not reach the other.
            std::copy(row.data(), row.data() + row.size(), values);
            m_rows[i].shareBlock(values, row.size(), block);
            values += row.size();
        }
    }
    catch (...) {
        block->release();
        throw;
    }
    block->release();
    m_rowCount = other.m_rowCount;
    m_rowsAllocated = other.m_rowCount;
    // The copy keeps the source's capacity but allocates only the rows in use, so its next append
    // has to reallocate.
    m_rowCapacity = other.m_rowCapacity;
}

DimValueMatrix & DimValueMatrix::operator=(const DimValueMatrix & other) {
    if (this != &other) {
        // If copying throws, this matrix is still untouched.
        DimValueMatrix copy(other);
        swap(copy);
    }
    return *this;
}

void DimValueMatrix::swap(DimValueMatrix & other) {
    std::swap(m_rowCount, other.m_rowCount);
    std::swap(m_rowCapacity, other.m_rowCapacity);
    std::swap(m_rowsAllocated, other.m_rowsAllocated);
    m_rows.swap(other.m_rows);
}

std::uint32_t DimValueMatrix::columnCount() const {
    // The first row stands for the whole matrix; appendRow() holds later rows to its width.
    return m_rowCount == 0 ? 0 : m_rows[0].size();
}

DimValueVector DimValueMatrix::column(std::uint32_t j) const {
    // An empty matrix has no columns, so every index throws.
    if (j >= columnCount())
        throw IndexError();
    DimValueVector c(m_rowCount);
    for (std::uint32_t i = 0; i < m_rowCount; ++i)
        c.set(i, m_rows[i][j]);
    return c;
}

bool DimValueMatrix::appendRow(const DimValueVector & v) {
    if (m_rowCount > 0 && v.size() != columnCount())
        return false;
    // The first row may have any width and fixes it for the rows that follow. Two slots are
    // allocated at once, so a second append needs no new array.
    if (m_rowCount == 0) {
        Rows rows = allocateRows(2);
        rows[0] = v;
        m_rows.swap(rows);
        m_rowCapacity = 2;
        m_rowsAllocated = 2;
        m_rowCount = 1;
        return true;
    }
    if (m_rowCount == m_rowCapacity || m_rowCount == m_rowsAllocated) {
        std::uint64_t capacity = m_rowCapacity;
        // Capacity doubles only when it is used up; otherwise the array just grows to the capacity
        // already recorded. Starting from 3 rows with capacity 6, the fourth row allocates 6 slots
        // and the seventh 12.
        if (m_rowCount == m_rowCapacity)
            capacity *= 2;
        if (capacity > UINT32_MAX)
            throw MemoryError();
        Rows rows = allocateRows(static_cast<std::uint32_t>(capacity));
        // Rows are swapped across instead of being assigned, and the old array is freed at the end
        // of this block.
        for (std::uint32_t i = 0; i < m_rowCount; ++i)
            rows[i].swap(m_rows[i]);
        m_rows.swap(rows);
        m_rowCapacity = static_cast<std::uint32_t>(capacity);
        m_rowsAllocated = m_rowCapacity;
    }
    m_rows[m_rowCount] = v;
    // Counted only after the assignment, so a throw there leaves the row count as it was.
    ++m_rowCount;
    return true;
}

void DimValueMatrix::resize(std::uint32_t rows, std::uint32_t cols) {
    // Old values are not carried over: every element of the new size starts out missing.
    DimValueMatrix fresh(rows, cols);
    swap(fresh);
}

template <typename Extreme, typename Better>
DimValue DimValueMatrix::extremeInBlock(std::uint32_t firstRow, std::uint32_t lastRow,
                                        std::uint32_t firstCol, std::uint32_t lastCol,
                                        Extreme extreme, Better better) const
{
    if (firstRow >= m_rowCount)
        return DimValue();
    // A lastRow of 0 means through the last row, so 0, 0 searches the whole matrix and not just
    // row 0. Larger values are cut to the last row.
    if (lastRow == 0 || lastRow >= m_rowCount)
        lastRow = m_rowCount - 1;
    DimValue result = extreme(m_rows[firstRow], firstCol, lastCol);
    for (std::uint32_t i = firstRow + 1; i <= lastRow; ++i) {
        const DimValue m = extreme(m_rows[i], firstCol, lastCol);
        // Comparisons with a missing value are false, so a missing result has to be replaced
        // explicitly or it would block every later row.
        if (!result.isValid() || better(m, result))
            result = m;
    }
    return result;
}

// Finds both extremes in one pass over the rows, with the row limits treated as in
// extremeInBlock(). If lastRow is nonzero and below firstRow, only firstRow is searched.
void DimValueMatrix::extremesInBlock(std::uint32_t firstRow, std::uint32_t lastRow, std::uint32_t firstCol,
                                     std::uint32_t lastCol, DimValue & smallest, DimValue & largest) const
{
    if (firstRow >= m_rowCount) {
        smallest = largest = DimValue();
        return;
    }
    if (lastRow == 0 || lastRow >= m_rowCount)
        lastRow = m_rowCount - 1;
    DimValue mn, mx;
    m_rows[firstRow].extremesInRange(firstCol, lastCol, mn, mx);
    for (std::uint32_t i = firstRow + 1; i <= lastRow; ++i) {
        DimValue rowMin, rowMax;
        m_rows[i].extremesInRange(firstCol, lastCol, rowMin, rowMax);
        if (!mx.isValid() || rowMax > mx)
            mx = rowMax;
        if (!mn.isValid() || rowMin < mn)
            mn = rowMin;
    }
    smallest = mn;
    largest = mx;
}

DimValue DimValueMatrix::maxInBlock(std::uint32_t firstRow, std::uint32_t lastRow,
                                    std::uint32_t firstCol, std::uint32_t lastCol) const
{
    return extremeInBlock(firstRow, lastRow, firstCol, lastCol,
        [](const DimValueVector & row, std::uint32_t a, std::uint32_t b) { return row.maxInRange(a, b); },
        [](const DimValue & x, const DimValue & y) { return x > y; });
}

DimValue DimValueMatrix::minInBlock(std::uint32_t firstRow, std::uint32_t lastRow,
                                    std::uint32_t firstCol, std::uint32_t lastCol) const
{
    return extremeInBlock(firstRow, lastRow, firstCol, lastCol,
        [](const DimValueVector & row, std::uint32_t a, std::uint32_t b) { return row.minInRange(a, b); },
        [](const DimValue & x, const DimValue & y) { return x < y; });
}

bool DimValueMatrix::operator!=(const DimValueMatrix & other) const {
    // Comparing the shapes first keeps the row loop within both matrices. Capacity and allocation
    // play no part, so two empty matrices are equal.
    if (m_rowCount != other.m_rowCount || columnCount() != other.columnCount())
        return true;
    for (std::uint32_t i = 0; i < m_rowCount; ++i)
        if (m_rows[i] != other.m_rows[i])
            return true;
    return false;
}
