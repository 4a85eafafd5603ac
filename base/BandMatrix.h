#ifndef BASE_BANDMATRIX_H
#define BASE_BANDMATRIX_H

#include <vector>

namespace ZBLMK {

/*! A square band matrix stored column by column, factorised in place into L
    and U with partial pivoting (row interchanges) and then used to solve
    A*x = b for one right-hand side at a time.

    Element A(i,j) (zero-based) is entry storageUpperBandwidth + i - j of
    column j, i.e. columns[j][storageUpperBandwidth + i - j]. It exists for
    j - storageUpperBandwidth <= i <= j + lowerBandwidth. The first
    storageUpperBandwidth - upperBandwidth entries of each column are room for
    the fill-in caused by row interchanges; storageUpperBandwidth =
    upperBandwidth + lowerBandwidth is always enough.

    After lu() the storage holds U on and above the diagonal and the negated
    multipliers of L below it.
*/
class BandMatrix {
public:
    /*! Sets the dimensions. Added entries are zero, existing entries keep
        their values; unchanged dimensions allocate nothing. */
    void resize(unsigned int n, unsigned int upperBandwidth, unsigned int lowerBandwidth,
                unsigned int storageUpperBandwidth);

    /*! Factorises the matrix in place.
        \return 0 on success; k+1 when the pivot of column k (k < n-1) is exactly
                zero (the factorisation stops there); 2*n when only the last
                diagonal element of U is exactly zero.
        Throws ZBL::Exception for an empty matrix or a pivot vector of the
        wrong size. */
    int lu();

    /*! Solves A*x = b with the factors of the last successful lu(); b is
        overwritten with x. b must hold n values. */
    void backsolve(std::vector<double> & b) const;

    /*! Element access by the storage rule above (no range checks). */
    double & operator()(unsigned int i, unsigned int j) {
        return columns[j][storageUpperBandwidth + i - j];
    }
    double operator()(unsigned int i, unsigned int j) const {
        return columns[j][storageUpperBandwidth + i - j];
    }

    unsigned int                n = 0;                      ///< Dimension.
    unsigned int                upperBandwidth = 0;         ///< Diagonals above the main diagonal used by the matrix.
    unsigned int                lowerBandwidth = 0;         ///< Diagonals below the main diagonal.
    unsigned int                storageUpperBandwidth = 0;  ///< Stored diagonals above the main diagonal.
    unsigned int                columnLength = 0;           ///< storageUpperBandwidth + lowerBandwidth + 1
    std::vector<double*>        columns;                    ///< Start of every column in data.
    std::vector<double>         data;                       ///< The stored band, column after column.
    std::vector<unsigned int>   pivots;                     ///< Row interchanged with row k at step k.
};

} // namespace ZBLMK

#endif // BASE_BANDMATRIX_H
