/*
 * Solves linear systems with a band matrix in two phases: lu() overwrites the band with its
 * factors and notes the row interchanges in pivots, and backsolve() applies both to a right-hand
 * side. resize() has to run first, as it sets the column pointers and offsets that both phases
 * index through. The matrix must be filled again before another lu(), because the factors replace
 * its elements, while one factorisation can serve several right-hand sides in turn.
 */
#include "base/BandMatrix.h"

#include <algorithm>
#include <cmath>

#include "base/Exception.h"
#include "base/FormatString.h"

namespace ZBLMK {

void BandMatrix::resize(unsigned int n_, unsigned int upperBandwidth_, unsigned int lowerBandwidth_,
                        unsigned int storageUpperBandwidth_)
{
    n = n_;
    upperBandwidth = upperBandwidth_;
    lowerBandwidth = lowerBandwidth_;
    storageUpperBandwidth = storageUpperBandwidth_;
    columnLength = storageUpperBandwidth + lowerBandwidth + 1;
    // Values stay at their flat position in data, so after a change of columnLength they belong to
    // other matrix elements and the caller has to fill the band anew.
    data.resize(static_cast<std::size_t>(n) * columnLength, 0.0);
    columns.resize(n);
    // The pointers are rebuilt on each call, since the resize above may move the storage and a new
    // columnLength shifts the column starts.
    for (unsigned int j = 0; j < n; ++j)
        columns[j] = data.data() + static_cast<std::size_t>(j) * columnLength;
    pivots.resize(n, 0);
}


int BandMatrix::lu() {
    const char * const FUNC_ID = "[BandMatrix::lu]";
    if (n == 0)
        throw ZBL::Exception(std::string("Matrix is empty."), FUNC_ID);
    if (pivots.size() != n)
        throw ZBL::Exception(ZBL::FormatString("Mismatching sizes of matrix (n = %1) and pivots vector (size = %2).")
                             .arg(n).arg(static_cast<unsigned int>(pivots.size())), FUNC_ID);

    const unsigned int smu = storageUpperBandwidth;
    const unsigned int ml = lowerBandwidth;

    // clear the fill-in rows so that the caller need not do it
    if (smu > upperBandwidth) {
        // With upperBandwidth 1, lowerBandwidth 1 and storageUpperBandwidth 2, fillRows is 1:
        // entry 0 of column j, the element A(j-2,j), is cleared.
        const unsigned int fillRows = smu - upperBandwidth;
        for (unsigned int j = 0; j < n; ++j)
            std::fill(columns[j], columns[j] + fillRows, 0.0);
    }

    // In column k, row i sits at offset smu + i - k.
    for (unsigned int k = 0; k + 1 < n; ++k) {
        double * colK = columns[k];
        const unsigned int lastRow = std::min(n - 1, k + ml);

        // pivot search: first of equal maxima wins
        unsigned int l = k;
        double maxAbs = std::fabs(colK[smu]);
        for (unsigned int i = k + 1; i <= lastRow; ++i) {
            const double a = std::fabs(colK[smu + i - k]);
            if (a > maxAbs) {
                maxAbs = a;
                l = i;
            }
        }
        pivots[k] = l;

        // The code is k + 1 so that a zero pivot in column 0 differs from success; for n = 5 this
        // gives 1 to 4, and the check after the loop gives 10.
        if (colK[smu + l - k] == 0.0)
            return static_cast<int>(k + 1);

        if (l != k)
            std::swap(colK[smu + l - k], colK[smu]);

        // negated multipliers
        const double m = -1.0 / colK[smu];
        for (unsigned int i = k + 1; i <= lastRow; ++i) {
            double & v = colK[smu + i - k];
            if (v != 0.0)
                v *= m;
        }

        // update the columns to the right
        const unsigned int lastCol = std::min(n - 1, k + smu);
        for (unsigned int j = k + 1; j <= lastCol; ++j) {
            double * colJ = columns[j];
            // row r of column j is at offset smu + r - j (>= 0 since j <= k + smu)
            const double a = colJ[smu + l - j];
            // Columns left of k keep their multipliers in the old row order, so backsolve() must
            // interleave interchanges and elimination instead of permuting b beforehand.
            if (l != k)
                std::swap(colJ[smu + l - j], colJ[smu + k - j]);
            if (a != 0.0) {
                for (unsigned int i = k + 1; i <= lastRow; ++i)
                    colJ[smu + i - j] += a * colK[smu + i - k];
            }
        }
    }
    // The last column has no rows below it to search, so its pivot is its own row.
    pivots[n - 1] = n - 1;

    if (columns[n - 1][smu] == 0.0)
        return static_cast<int>(2 * n);
    return 0;
}


void BandMatrix::backsolve(std::vector<double> & b) const {
    const unsigned int smu = storageUpperBandwidth;
    const unsigned int ml = lowerBandwidth;

    // forward substitution with the row interchanges: solve L*y = P*b
    for (unsigned int k = 0; k + 1 < n; ++k) {
        const double * colK = columns[k];
        const unsigned int l = pivots[k];
        const double m = b[l];
        if (l != k) {
            b[l] = b[k];
            b[k] = m;
        }
        const unsigned int lastRow = std::min(n - 1, k + ml);
        for (unsigned int i = k + 1; i <= lastRow; ++i)
            b[i] += m * colK[smu + i - k];
    }

    // back substitution: solve U*x = y
    for (unsigned int k = n; k-- > 0;) {
        const double * colK = columns[k];
        // The diagonal is not tested here, so lu() must have returned 0.
        b[k] /= colK[smu];
        const double m = -b[k];
        // The comparison keeps the unsigned difference from wrapping: with smu = 2, k = 5 starts
        // at row 3, but k = 1 starts at row 0.
        const unsigned int firstRow = (k > smu) ? k - smu : 0;
        for (unsigned int i = firstRow; i < k; ++i)
            b[i] += m * colK[smu + i - k];
    }
}

} // namespace ZBLMK
