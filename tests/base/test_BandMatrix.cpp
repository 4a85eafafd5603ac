/*
 * Checks LU factorisation with row interchanges and the following back substitution on matrices in
 * band storage. The usual path is to size and fill the matrix, call lu(), check its return code
 * and the pivots, then let backsolve() replace the right-hand side by the solution. Because lu()
 * overwrites the matrix with its factors, products with the original matrix are formed from the
 * dense copy. Small systems have hand-made answers, random ones are compared with a plain dense
 * elimination.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/BandMatrix.h"
#include "base/Exception.h"

using ZBLMK::BandMatrix;

namespace {

typedef std::vector<std::vector<double> > Dense;

/*! Fills a band matrix from dense rows; entries outside the band must be zero. */
void setFromDense(BandMatrix & m, const Dense & a, unsigned int ub, unsigned int lb, unsigned int smu) {
    const unsigned int n = static_cast<unsigned int>(a.size());
    m.resize(n, ub, lb, smu);
    for (unsigned int i = 0; i < n; ++i)
        for (unsigned int j = 0; j < n; ++j) {
            // Written with sums because the indices are unsigned and j - ub could wrap below zero.
            // With ub = lb = 1, element (0,2) fails 0 + 1 >= 2 and so must be zero in the dense
            // rows.
            if (i + ub >= j && i <= j + lb)
                m(i, j) = a[i][j];
            else
                ASSERT_EQ(a[i][j], 0.0) << "entry outside the band";
        }
}

/*! Dense Gaussian elimination with partial pivoting, the reference solution. */
std::vector<double> denseSolve(Dense a, std::vector<double> b) {
    // Both arguments are taken by value and destroyed here, so the caller's matrix stays usable
    // for the residual. A singular matrix is not detected; the division by the pivot needs a
    // regular one.
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k]))
                p = i;
        std::swap(a[p], a[k]);
        std::swap(b[p], b[k]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j)
                a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    std::vector<double> x(n);
    // The test comes before the decrement, so the body sees n-1 down to 0 and the unsigned counter
    // ends the loop without a wrapped index being used.
    for (std::size_t k = n; k-- > 0;) {
        double s = b[k];
        for (std::size_t j = k + 1; j < n; ++j)
            s -= a[k][j] * x[j];
        x[k] = s / a[k][k];
    }
    return x;
}

} // namespace


TEST(BandMatrix, OneByOne) {
    BandMatrix m;
    m.resize(1, 0, 0, 0);
    m(0, 0) = 4;
    EXPECT_EQ(m.lu(), 0);
    EXPECT_EQ(m.pivots[0], 0u);
    std::vector<double> b{8};
    m.backsolve(b);
    EXPECT_DOUBLE_EQ(b[0], 2.0);

    m(0, 0) = 0;
    EXPECT_EQ(m.lu(), 2); // 2*n for a zero last diagonal element
}

TEST(BandMatrix, TridiagonalWithoutInterchanges) {
    BandMatrix m;
    // The diagonal wins each pivot search: 2 against 1 in column 0, then 2 - 0.5 = 1.5 against 1
    // in column 1. A column holds smu + lb + 1 = 2 + 1 + 1 = 4 values.
    setFromDense(m, {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}, 1, 1, 2);
    EXPECT_EQ(m.columnLength, 4u);
    ASSERT_EQ(m.lu(), 0);
    EXPECT_EQ(m.pivots, (std::vector<unsigned int>{0, 1, 2}));
    std::vector<double> b{3, 4, 3};
    m.backsolve(b);
    for (double v : b)
        EXPECT_NEAR(v, 1.0, 1e-15);
}

TEST(BandMatrix, InterchangeFillsTheExtraUpperDiagonal) {
    // column 0: sub-diagonal entry 3 is larger than the diagonal 1
    BandMatrix m;
    Dense a{{1, 2, 0}, {3, 1, 1}, {0, 1, 4}};
    setFromDense(m, a, 1, 1, 2);
    // garbage in the fill-in row must be cleared by lu()
    for (unsigned int j = 0; j < 3; ++j)
        m.columns[j][0] = 99;
    ASSERT_EQ(m.lu(), 0);
    EXPECT_EQ(m.pivots[0], 1u);
    // row 1 moved up: U(0,2) = A(1,2) = 1 lies in the fill-in row
    EXPECT_EQ(m(0, 2), 1.0);
    std::vector<double> x{1, -2, 0.5};
    // The dense copy gives b = A x = (-3, 1.5, 0); m now holds the factors and could not be used
    // for this.
    std::vector<double> b(3, 0.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            b[i] += a[i][j] * x[j];
    m.backsolve(b);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(b[i], x[i], 1e-14);
}

TEST(BandMatrix, EqualCandidatesTakeTheUpperRow) {
    BandMatrix m;
    // Candidates -5 and 5 in column 0 have the same magnitude, so the tie must go to row 1, not
    // row 2.
    setFromDense(m, {{1, 1, 0, 0}, {-5, 1, 1, 0}, {5, 1, 1, 1}, {0, 2, 1, 3}}, 1, 2, 3);
    ASSERT_EQ(m.lu(), 0);
    EXPECT_EQ(m.pivots[0], 1u);
}

TEST(BandMatrix, ZeroPivotResults) {
    BandMatrix m;
    // Column 0 has no nonzero candidate, and the expected code 1 is that column counted from one.
    setFromDense(m, {{0, 1, 0}, {0, 2, 1}, {0, 1, 2}}, 1, 1, 2);
    EXPECT_EQ(m.lu(), 1);

    // only the last diagonal element of U vanishes: 2*n
    setFromDense(m, {{1, 1}, {1, 1}}, 1, 1, 2);
    EXPECT_EQ(m.lu(), 4);
}

TEST(BandMatrix, Errors) {
    BandMatrix m;
    m.resize(0, 1, 1, 2);
    EXPECT_TRUE(m.columns.empty());
    try {
        m.lu();
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Matrix is empty.");
        EXPECT_STREQ(ex.location(), "[BandMatrix::lu]");
    }
    m.resize(3, 1, 1, 2);
    // Shrinking the public pivots vector behind the matrix's back provokes the size check;
    // resize() had set it to 3.
    m.pivots.resize(2);
    try {
        m.lu();
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Mismatching sizes of matrix (n = 3) and pivots vector (size = 2).");
    }
}

TEST(BandMatrix, ResizeKeepsValuesAndDoesNotReallocate) {
    BandMatrix m;
    m.resize(3, 1, 1, 2);
    m(1, 1) = 7;
    const double * before = m.data.data();
    m.resize(3, 1, 1, 2);
    EXPECT_EQ(m.data.data(), before);
    EXPECT_EQ(m(1, 1), 7.0);
    // The band widths are unchanged, so columnLength stays 4 and column 1 still starts at offset
    // 4; that is why the 7 is found again after growing.
    m.resize(5, 1, 1, 2);  // grows: columns point into the new storage
    EXPECT_EQ(m.columns[0], m.data.data());
    EXPECT_EQ(m.columns[4], m.data.data() + 4 * m.columnLength);
    EXPECT_EQ(m(1, 1), 7.0);
    EXPECT_EQ(m(4, 4), 0.0);
    EXPECT_EQ(m.pivots.size(), 5u);
}

TEST(BandMatrix, RandomBandedSystemsAgreeWithDenseSolve) {
    // The fixed seed makes every run test the same systems, so a failure can be repeated.
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    // Each case has smu = min(ub + lb, n), because an interchange can bring up a row reaching lb
    // columns further right. For n = 6 and ub = lb = 5 the sum 10 is capped at 6.
    struct Case { unsigned int n, ub, lb, smu; };
    // the air-flow setup uses ub == lb == b and smu = min(2b, n)
    const Case cases[] = {
        {1, 0, 0, 0}, {2, 1, 1, 2}, {10, 1, 1, 2}, {30, 2, 2, 4}, {50, 3, 3, 6}, {40, 5, 5, 10},
        {25, 1, 4, 5}, {25, 4, 1, 5}, {6, 5, 5, 6}, {60, 7, 2, 9}, {80, 0, 3, 3}
    };
    for (const Case & c : cases) {
        for (int rep = 0; rep < 5; ++rep) {
            SCOPED_TRACE(testing::Message() << "n=" << c.n << " ub=" << c.ub << " lb=" << c.lb << " rep=" << rep);
            Dense a(c.n, std::vector<double>(c.n, 0.0));
            // Entries lie between -1 and 1, and the shift below only lifts the diagonal to a
            // magnitude of at least 0.5, so a neighbour of 0.9 can still win the pivot search.
            for (unsigned int i = 0; i < c.n; ++i)
                for (unsigned int j = 0; j < c.n; ++j)
                    if (i + c.ub >= j && i <= j + c.lb)
                        a[i][j] = dist(gen);
            // keep the systems reasonably conditioned without removing the need to pivot
            for (unsigned int i = 0; i < c.n; ++i)
                a[i][i] += (a[i][i] < 0 ? -0.5 : 0.5);
            std::vector<double> b(c.n);
            for (double & v : b)
                v = dist(gen);

            BandMatrix m;
            setFromDense(m, a, c.ub, c.lb, c.smu);
            ASSERT_EQ(m.lu(), 0);
            std::vector<double> x = b;
            m.backsolve(x);
            const std::vector<double> ref = denseSolve(a, b);
            // Starting from 1 makes the tolerance absolute for small solutions and relative to the
            // largest component for large ones.
            double scale = 1;
            for (double v : ref)
                scale = std::max(scale, std::fabs(v));
            for (unsigned int i = 0; i < c.n; ++i)
                EXPECT_NEAR(x[i], ref[i], 1e-12 * scale);
            // and the residual is small
            for (unsigned int i = 0; i < c.n; ++i) {
                double r = -b[i];
                for (unsigned int j = 0; j < c.n; ++j)
                    r += a[i][j] * x[j];
                EXPECT_NEAR(r, 0.0, 1e-12 * scale);
            }
        }
    }
}

TEST(BandMatrix, RefactorisationAfterRefill) {
    // the solver refills and refactorises one matrix repeatedly
    BandMatrix m;
    Dense a{{4, 1, 0, 0}, {1, 4, 1, 0}, {0, 1, 4, 1}, {0, 0, 1, 4}};
    // setFromDense() writes only the band itself, so the fill-in row keeps what the previous lu()
    // left there; later passes must not be disturbed by it.
    for (int rep = 0; rep < 3; ++rep) {
        setFromDense(m, a, 1, 1, 2);
        ASSERT_EQ(m.lu(), 0);
        // The row sums 4 + 1 = 5 and 1 + 4 + 1 = 6, so the solution is all ones.
        std::vector<double> b{5, 6, 6, 5};
        m.backsolve(b);
        for (double v : b)
            EXPECT_NEAR(v, 1.0, 1e-15);
    }
}
