/*
 * Exercises the integrator interface of CvodeAdapter.h by solving small systems whose solutions
 * are known or can be compared between solvers. Right-hand sides receive their problem data
 * through the user data pointer, count their calls there and can throw on request, which shows how
 * exceptions travel through CVode to the caller. One group of tests works on plain exponential
 * decay with a banded solver and checks accuracy, statistics, re-initialisation and error
 * reporting. Another integrates a nonlinear grid problem with three ways of building the Jacobian
 * and compares results and counters. The remaining tests check refused arguments and the required
 * order: create, CVodeMalloc, linear solver, then element neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/CvodeAdapter.h"

using namespace MORVENA_SOLVER_LIB;

namespace {

struct Decay {
    double  k = 1.0;
    int     calls = 0;
    // Compared with the number of completed calls: with 4, four calls succeed and the fifth
    // throws.
    int     throwAfter = -1;   ///< throw std::runtime_error at this call (-1: never)
};

int decayRhs(realtype t, N_Vector y, N_Vector ydot, void * fdata) {
    Decay * d = static_cast<Decay *>(fdata);
    if (d->throwAfter >= 0 && d->calls >= d->throwAfter)
        throw std::runtime_error("rhs failed on purpose");
    // Counted only after the check, so a throwing call leaves the counter unchanged and later
    // calls throw too until throwAfter is reset.
    ++d->calls;
    const long n = nvLength(y);
    for (long i = 0; i < n; ++i)
        nvData(ydot)[i] = -d->k * nvData(y)[i];
    return 0;
}

struct ErrorLog {
    std::vector<int> codes;
};

// The last argument is the pointer registered with CVodeSetErrHandlerFn, here the fixture's
// ErrorLog; only the code is kept, since the tests compare nothing else.
void logErrors(int code, const char *, const char *, char *, void * data) {
    static_cast<ErrorLog *>(data)->codes.push_back(code);
}

/*! Integrator for y' = -k y, y(0) = 1, on n unknowns, banded solver. */
class AdapterFixture : public ::testing::Test {
protected:
    // CVodeMalloc has to come before CVBand, which refuses memory without a problem size. A failed
    // ASSERT leaves SetUp early, yet googletest still runs TearDown, so the pointers start as
    // nullptr.
    void SetUp() override {
        y = N_VNew_Serial(n);
        absTol = N_VNew_Serial(n);
        ASSERT_NE(y, nullptr);
        ASSERT_NE(absTol, nullptr);
        for (long i = 0; i < n; ++i) {
            nvData(y)[i] = 1.0;
            nvData(absTol)[i] = 1e-10;
        }
        mem = CVodeCreate(CV_BDF, CV_NEWTON);
        ASSERT_NE(mem, nullptr);
        ASSERT_EQ(CVodeMalloc(mem, decayRhs, 0.0, y, CV_SV, 1e-6, absTol), CV_SUCCESS);
        ASSERT_EQ(CVodeSetFdata(mem, &decay), CV_SUCCESS);
        ASSERT_EQ(CVodeSetErrHandlerFn(mem, logErrors, &errors), CV_SUCCESS);
        // One diagonal on either side is ample, because each unknown depends only on itself and
        // the Jacobian is -k on the diagonal.
        ASSERT_EQ(CVBand(mem, n, 1, 1), CVDIRECT_SUCCESS);
    }
    void TearDown() override {
        CVodeFree(&mem);
        N_VDestroy_Serial(y);
        N_VDestroy_Serial(absTol);
    }
    /*! One-step integration to tEnd, then the interpolated state at tEnd. */
    long integrateTo(double tEnd, std::vector<double> & atEnd) {
        // CV_ONE_STEP returns after each internal step, and the last one usually ends beyond tEnd.
        // So y belongs to the time t reached, not to tEnd, and the state at tEnd has to be
        // interpolated from the integrator's history. Callers must refill y before starting again
        // from it.
        double t = 0;
        long steps = 0;
        while (t < tEnd) {
            int res = CVode(mem, tEnd, y, &t, CV_ONE_STEP);
            // EXPECT and a break are used instead of ASSERT, because googletest's fatal assertions
            // need a function returning void.
            EXPECT_GE(res, 0);
            if (res < 0)
                break;
            ++steps;
        }
        N_Vector out = N_VNew_Serial(n);
        // Derivative order 0 asks for the solution itself; tEnd lies within the last step once the
        // loop has ended normally.
        EXPECT_EQ(CVodeGetDky(mem, tEnd, 0, out), CV_SUCCESS);
        atEnd.assign(nvData(out), nvData(out) + n);
        N_VDestroy_Serial(out);
        return steps;
    }

    const long  n = 3;
    N_Vector    y = nullptr;
    N_Vector    absTol = nullptr;
    void *      mem = nullptr;
    Decay       decay;
    ErrorLog    errors;
};

} // namespace

TEST_F(AdapterFixture, DecayReachesInverseEWithinTolerance) {
    std::vector<double> atEnd;
    long steps = integrateTo(1.0, atEnd);
    EXPECT_GT(steps, 5);
    for (double v : atEnd)
        EXPECT_NEAR(v, std::exp(-1.0), 1e-4);   // global error of a 1e-6 relative tolerance

    long nst = 0, nfe = 0, nje = -1, nni = 0, nnf = -1, netf = -1;
    int order = 0;
    double h = 0, hlast = 0, tcur = 0;
    EXPECT_EQ(CVodeGetNumSteps(mem, &nst), CV_SUCCESS);
    // Every CVode call in one-step mode makes exactly one internal step, so the integrator's count
    // must match the loop's.
    EXPECT_EQ(nst, steps);
    EXPECT_EQ(CVodeGetNumRhsEvals(mem, &nfe), CV_SUCCESS);
    // decay.calls sees every evaluation, including those for the Jacobian, while nfe leaves the
    // latter out; hence an upper bound and not equality.
    EXPECT_LE(nfe, decay.calls) << "difference quotients of the Jacobian are counted apart";
    EXPECT_EQ(CVBandGetNumJacEvals(mem, &nje), CV_SUCCESS);
    EXPECT_GE(nje, 1);
    EXPECT_EQ(CVodeGetNonlinSolvStats(mem, &nni, &nnf), CV_SUCCESS);
    // Each step needs at least one Newton iteration.
    EXPECT_GE(nni, nst);
    EXPECT_EQ(CVodeGetNumErrTestFails(mem, &netf), CV_SUCCESS);
    EXPECT_EQ(CVodeGetCurrentOrder(mem, &order), CV_SUCCESS);
    EXPECT_GE(order, 1);
    EXPECT_EQ(CVodeGetCurrentStep(mem, &h), CV_SUCCESS);
    EXPECT_EQ(CVodeGetLastStep(mem, &hlast), CV_SUCCESS);
    EXPECT_GT(hlast, 0.0);
    EXPECT_EQ(CVodeGetCurrentTime(mem, &tcur), CV_SUCCESS);
    // The loop stopped only when the internal time had reached or passed 1.0.
    EXPECT_GE(tcur, 1.0);

    N_Vector w = N_VNew_Serial(n);
    N_Vector e = N_VNew_Serial(n);
    EXPECT_EQ(CVodeGetErrWeights(mem, w), CV_SUCCESS);
    EXPECT_EQ(CVodeGetEstLocalErrors(mem, e), CV_SUCCESS);
    // weight = 1 / (reltol |y| + abstol) for a y of this step (between e^-1.5 and 1)
    EXPECT_GT(nvData(w)[0], 1.0 / (1e-6 * 1.0 + 1e-10));
    // The weight grows as y decays: about 1.0e6 for y = 1, 2.7e6 for y = e^-1 and 4.5e6 for y =
    // e^-1.5. The bounds therefore hold even though the last step overshoots t = 1 a little.
    EXPECT_LT(nvData(w)[0], 1.0 / (1e-6 * std::exp(-1.5) + 1e-10));
    N_VDestroy_Serial(w);
    N_VDestroy_Serial(e);
    EXPECT_TRUE(errors.codes.empty());
}

TEST_F(AdapterFixture, ReInitAppliesNewTolerancesAndRestartsCounters) {
    std::vector<double> atEnd;
    long loose = 0;
    // restart from y = 1 at t = 0 with a looser and then a tighter tolerance
    for (long i = 0; i < n; ++i)
        nvData(y)[i] = 1.0;
    // The band solver attached in SetUp stays in place; only the start, state and tolerances are
    // given anew.
    ASSERT_EQ(CVodeReInit(mem, decayRhs, 0.0, y, CV_SV, 1e-3, absTol), CV_SUCCESS);
    long nst = -1;
    EXPECT_EQ(CVodeGetNumSteps(mem, &nst), CV_SUCCESS);
    EXPECT_EQ(nst, 0);
    loose = integrateTo(1.0, atEnd);
    EXPECT_NEAR(atEnd[0], std::exp(-1.0), 1e-2);

    // The previous integration left the state of its last step in y, so the initial value must be
    // restored.
    for (long i = 0; i < n; ++i)
        nvData(y)[i] = 1.0;
    double scalarAbsTol = 1e-12;
    // CV_SS takes the address of one double where CV_SV takes a vector, so this also switches the
    // kind of absolute tolerance on existing memory.
    ASSERT_EQ(CVodeReInit(mem, decayRhs, 0.0, y, CV_SS, 1e-9, &scalarAbsTol), CV_SUCCESS);
    long tight = integrateTo(1.0, atEnd);
    // From 1e-3 to 1e-9 the error control needs much shorter steps; a tolerance that was ignored
    // would leave both counts alike.
    EXPECT_GT(tight, 2 * loose);
    EXPECT_NEAR(atEnd[0], std::exp(-1.0), 1e-7);
}

TEST_F(AdapterFixture, ExceptionOfTheRightHandSideIsRethrownAfterTheCall) {
    decay.throwAfter = 4;
    double t = 0;
    try {
        // The limit keeps the test finite if nothing is thrown; 100 steps need far more than the
        // five evaluations that trigger the exception.
        for (int i = 0; i < 100; ++i)
            CVode(mem, 1.0, y, &t, CV_ONE_STEP);
        FAIL() << "no exception";
    }
    catch (std::runtime_error & e) {
        EXPECT_EQ(std::string(e.what()), "rhs failed on purpose");
    }
    // CVODE's report of the failed call was not passed on
    EXPECT_TRUE(errors.codes.empty());
    // the memory is still usable: a re-initialisation integrates again
    decay.throwAfter = -1;
    // Steps completed before the exception may have changed y, and ReInit takes its start from
    // this vector.
    for (long i = 0; i < n; ++i)
        nvData(y)[i] = 1.0;
    ASSERT_EQ(CVodeReInit(mem, decayRhs, 0.0, y, CV_SV, 1e-6, absTol), CV_SUCCESS);
    std::vector<double> atEnd;
    integrateTo(0.5, atEnd);
    EXPECT_NEAR(atEnd[0], std::exp(-0.5), 1e-4);
}

TEST_F(AdapterFixture, ErrorsReachTheErrorHandlerAndItsExceptionIsRethrown) {
    // an output time before the start is illegal input
    N_Vector out = N_VNew_Serial(n);
    // No step has been taken, so the history does not reach to 5.0 and the request is refused.
    EXPECT_EQ(CVodeGetDky(mem, 5.0, 0, out), CV_BAD_T);
    ASSERT_FALSE(errors.codes.empty());
    EXPECT_EQ(errors.codes.back(), CV_BAD_T);

    // A static member of a local struct provides the plain function pointer the interface asks
    // for.
    struct Thrower {
        static void handler(int, const char *, const char *, char * msg, void *) {
            throw std::runtime_error(std::string("handler: ") + msg);
        }
    };
    ASSERT_EQ(CVodeSetErrHandlerFn(mem, Thrower::handler, nullptr), CV_SUCCESS);
    // The same refused request now runs into the throwing handler, and its exception must arrive
    // here in place of the return code.
    EXPECT_THROW(CVodeGetDky(mem, 5.0, 0, out), std::runtime_error);
    N_VDestroy_Serial(out);
}

TEST(CvodeAdapter, RefusesWhatItDoesNotOffer) {
    EXPECT_EQ(CVodeCreate(CV_BDF, CV_FUNCTIONAL), nullptr);
    EXPECT_EQ(CVodeCreate(7, CV_NEWTON), nullptr);
    void * mem = CVodeCreate(CV_BDF, CV_NEWTON);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(CVBand(mem, 4, 1, 1), CVDIRECT_ILL_INPUT) << "before CVodeMalloc";
    EXPECT_EQ(CVodeSetFdata(nullptr, nullptr), CV_MEM_NULL);
    // The address is passed so that the caller's pointer can be set to null, which lets a second
    // call find nothing to free.
    CVodeFree(&mem);
    EXPECT_EQ(mem, nullptr);
    CVodeFree(&mem);    // harmless
    N_VDestroy_Serial(nullptr);
}

namespace {

/*! Two coupled diffusion fields on a 4 x 4 grid of elements, numbered
    column by column (element = 4 i + j), two unknowns per element. */
struct GridDiffusion {
    static const long side = 4;
    static const long nEq = 2;
    int calls = 0;
    int throwAt = -1;       ///< throw std::runtime_error at this call (-1: never)

    static int rhs(realtype, N_Vector y, N_Vector ydot, void * fdata) {
        GridDiffusion * problem = static_cast<GridDiffusion *>(fdata);
        // Calls are numbered from 1 and compared for equality, so exactly one call throws and
        // later ones would succeed, unlike in decayRhs.
        if (++problem->calls == problem->throwAt)
            throw std::runtime_error("grid rhs failed on purpose");
        const double * u = nvData(y);
        double * f = nvData(ydot);
        for (long i = 0; i < side; ++i)
            for (long j = 0; j < side; ++j) {
                // Unknowns of an element are adjacent: i = 1, j = 2 gives element 6 with unknowns
                // 12 and 13.
                const long e = side * i + j;
                const double a = u[nEq * e], b = u[nEq * e + 1];
                double la = 0, lb = 0;
                // The right-hand side walks the same lists that the solvers receive as their
                // pattern, so the declared and the actual coupling cannot drift apart. Border
                // elements simply have fewer terms, which means no flux across the edge.
                for (long n : neighbours()[static_cast<std::size_t>(e)]) {
                    la += u[nEq * n] - a;
                    lb += u[nEq * n + 1] - b;
                }
                // nonlinear exchange between the two fields of an element
                f[nEq * e] = 50 * la - 5 * (a - b) * (1 + a * a);
                // The exchange enters with opposite signs and moves content between the fields: a
                // = 1, b = 0 gives -10 for a and +10 for b.
                f[nEq * e + 1] = 20 * lb + 5 * (a - b) * (1 + a * a);
            }
        return 0;
    }

    static const std::vector<std::vector<long> > & neighbours() {
        // Built once on first use; the returned reference stays valid for later calls.
        static std::vector<std::vector<long> > n = [] {
            std::vector<std::vector<long> > r(side * side);
            for (long i = 0; i < side; ++i)
                for (long j = 0; j < side; ++j) {
                    const long e = side * i + j;
                    // The border checks prevent wrapping: element 4 starts a new column and must
                    // not be linked to element 3. Element 0 gets 1 and 4, element 5 gets 4, 6, 1
                    // and 9.
                    if (j > 0) r[e].push_back(e - 1);
                    if (j + 1 < side) r[e].push_back(e + 1);
                    if (i > 0) r[e].push_back(e - side);
                    if (i + 1 < side) r[e].push_back(e + side);
                }
            return r;
        }();
        return n;
    }
};

struct GridRun {
    // Stays empty when an exception ended the run.
    std::vector<double> atEnd;
    long jacobians = 0, jacobianRhs = 0, steps = 0, newtonIterations = 0, convergenceFailures = 0;
    std::string error;      ///< text of an exception that left CVode
};

/*! The linear solvers: banded with the classic quotient, banded with the
    quotient by element groups, sparse (KLU) with the quotient by groups. */
enum class Solver { Classic, Grouped, Sparse };

GridRun runGrid(Solver solver, int throwAt = -1) {
    const long n = GridDiffusion::side * GridDiffusion::side * GridDiffusion::nEq;
    const long elements = GridDiffusion::side * GridDiffusion::side;
    GridDiffusion problem;
    problem.throwAt = throwAt;
    N_Vector y = N_VNew_Serial(n);
    // Uneven start values keep both diffusion and exchange active: unknown 7 starts at 1.0,
    // unknown 8 at 0.3 and unknown 13 at 2.8.
    for (long k = 0; k < n; ++k)
        nvData(y)[k] = (k % 7) * 0.3 + (k % 2);
    void * mem = CVodeCreate(CV_BDF, CV_NEWTON);
    double absTol = 1e-10;
    EXPECT_EQ(CVodeMalloc(mem, GridDiffusion::rhs, 0.0, y, CV_SS, 1e-8, &absTol), CV_SUCCESS);
    CVodeSetFdata(mem, &problem);
    if (solver == Solver::Sparse) {
        const long nnz = CVSlsElementNonZeros(elements, GridDiffusion::nEq, GridDiffusion::neighbours());
        // 16 own blocks and 2 * 24 neighbour pairs of 2 x 2 entries
        EXPECT_EQ(nnz, (16 + 48) * 4);
        EXPECT_EQ(CVKLU(mem, n, nnz, CSC_MAT), CVSLS_SUCCESS);
        EXPECT_EQ(CVSlsSetElementNeighbours(mem, elements, GridDiffusion::nEq, GridDiffusion::neighbours()),
                  CVSLS_SUCCESS);
    }
    else {
        // column numbering: neighbours are up to 4 elements apart
        const long band = (GridDiffusion::side + 1) * GridDiffusion::nEq - 1;
        // The band is (4 + 1) * 2 - 1 = 9: the first unknown of an element and the second of the
        // element 4 further on are 4 * 2 + 1 apart. A narrower band would cut into the 2 x 2
        // blocks.
        EXPECT_EQ(CVBand(mem, n, band, band), CVDIRECT_SUCCESS);
        if (solver == Solver::Grouped) {
            // The matrix remains the same band matrix; only the way its difference quotients are
            // grouped changes.
            EXPECT_EQ(CVBandSetElementNeighbours(mem, elements, GridDiffusion::nEq, GridDiffusion::neighbours()),
                      CVDIRECT_SUCCESS);
        }
    }
    GridRun run;
    double t = 0;
    try {
        while (t < 0.5) {
            if (CVode(mem, 0.5, y, &t, CV_ONE_STEP) < 0) {
                ADD_FAILURE() << "integration failed";
                break;
            }
        }
    }
    catch (const std::runtime_error & e) {
        run.error = e.what();
    }
    N_Vector out = N_VNew_Serial(n);
    // After an exception the end time was not reached, so there is no state to interpolate, but
    // the counters below are still read.
    if (run.error.empty()) {
        EXPECT_EQ(CVodeGetDky(mem, 0.5, 0, out), CV_SUCCESS);
        run.atEnd.assign(nvData(out), nvData(out) + n);
    }
    if (solver == Solver::Sparse) {
        CVSlsGetNumJacEvals(mem, &run.jacobians);
        CVSlsGetNumRhsEvals(mem, &run.jacobianRhs);
    }
    else {
        CVBandGetNumJacEvals(mem, &run.jacobians);
        CVBandGetNumRhsEvals(mem, &run.jacobianRhs);
    }
    CVodeGetNumSteps(mem, &run.steps);
    CVodeGetNonlinSolvStats(mem, &run.newtonIterations, &run.convergenceFailures);
    N_VDestroy_Serial(out);
    N_VDestroy_Serial(y);
    CVodeFree(&mem);
    return run;
}

void expectSameSolution(const GridRun & a, const GridRun & b) {
    // Equal sizes must be assured before indexing b; a fatal failure leaves only this helper, not
    // the calling test.
    ASSERT_EQ(a.atEnd.size(), b.atEnd.size());
    for (std::size_t k = 0; k < a.atEnd.size(); ++k)
        EXPECT_NEAR(a.atEnd[k], b.atEnd[k], 1e-6) << k;
}

} // namespace

TEST(CvodeAdapter, JacobianByElementGroupsNeedsFewerCallsForTheSameSolution) {
    const GridRun classic = runGrid(Solver::Classic);
    const GridRun grouped = runGrid(Solver::Grouped);
    expectSameSolution(grouped, classic);
    ASSERT_GT(classic.jacobians, 0);
    // Also guards the remainder below against division by zero.
    ASSERT_GT(grouped.jacobians, 0);
    // classic: one call per band column (2 * 9 + 1); grouped: two per colour
    // of a distance-2 colouring of the 4 x 4 grid (at most 8 colours here)
    EXPECT_EQ(classic.jacobianRhs, 19 * classic.jacobians);
    // Elements of one colour share no neighbour, so each row sees at most one changed unknown and
    // a whole colour can be perturbed in one call. Two unknowns per element and 8 colours give 16.
    EXPECT_LE(grouped.jacobianRhs, 16 * grouped.jacobians);
    // Calls must be 2 * colours per Jacobian: 8 colours and 10 Jacobians would make 160, a
    // multiple of 20.
    EXPECT_EQ(grouped.jacobianRhs % (2 * grouped.jacobians), 0);
    // the same difference quotients: the integration takes the same path
    EXPECT_EQ(grouped.steps, classic.steps);
}

namespace {

/*! Integrator memory and a state of four unknowns (two elements of two),
    all 1, for y' = -y; CVodeMalloc is the test's. */
struct TwoElements {
    void *      mem = CVodeCreate(CV_BDF, CV_NEWTON);
    N_Vector    y = N_VNew_Serial(4);
    double      absTol = 1e-8;
    Decay       decay;
    // Each of the two elements is the other's only neighbour.
    const std::vector<std::vector<long> > chain = { { 1 }, { 0 } };

    TwoElements() {
        for (long k = 0; k < 4; ++k)
            nvData(y)[k] = 1;
    }
    ~TwoElements() {
        N_VDestroy_Serial(y);
        CVodeFree(&mem);
    }
    // Kept out of the constructor so that tests can make calls before it. It sets no user data,
    // which decayRhs dereferences, so a test that integrates must call CVodeSetFdata first.
    int malloc() { return CVodeMalloc(mem, decayRhs, 0.0, y, CV_SS, 1e-6, &absTol); }
};

} // namespace

TEST(CvodeAdapter, ElementNeighboursAreChecked) {
    TwoElements p;
    void * mem = p.mem;
    const std::vector<std::vector<long> > & chain = p.chain;
    EXPECT_EQ(CVBandSetElementNeighbours(nullptr, 2, 2, chain), CVDIRECT_MEM_NULL);
    ASSERT_EQ(p.malloc(), CV_SUCCESS);
    EXPECT_EQ(CVBandSetElementNeighbours(mem, 2, 2, chain), CVDIRECT_ILL_INPUT) << "before CVBand";
    // Half-bandwidths of 3 on 4 unknowns cover the full matrix, so the band width cannot be the
    // reason for a refusal below.
    ASSERT_EQ(CVBand(mem, 4, 3, 3), CVDIRECT_SUCCESS);
    EXPECT_EQ(CVBandSetElementNeighbours(mem, 2, 2, { { 1 }, { 2 } }), CVDIRECT_ILL_INPUT) << "no element 2";
    EXPECT_EQ(CVBandSetElementNeighbours(mem, 2, 2, { { 1 } }), CVDIRECT_ILL_INPUT) << "one list short";
    // Empty lists are valid as long as there is one per element and 4 * 1 matches the number of
    // unknowns.
    EXPECT_EQ(CVBandSetElementNeighbours(mem, 4, 1, { {}, {}, {}, {} }), CVDIRECT_SUCCESS);
    EXPECT_EQ(CVBandSetElementNeighbours(mem, 2, 3, chain), CVDIRECT_ILL_INPUT) << "6 unknowns, not 4";
}

TEST(CvodeAdapter, SparseSolverTakesTheSamePathAsTheBandedOne) {
    const GridRun grouped = runGrid(Solver::Grouped);
    const GridRun sparse = runGrid(Solver::Sparse);
    expectSameSolution(sparse, grouped);
    // the same Jacobian (the band holds every neighbour here), the same
    // calls for it; a missing or misplaced entry would slow the Newton
    // iteration down and change the steps
    ASSERT_GT(sparse.jacobians, 0);
    // Cross-multiplication compares calls per Jacobian without integer division: 160 calls for 10
    // Jacobians match 192 for 12, as both products are 1920.
    EXPECT_EQ(sparse.jacobianRhs * grouped.jacobians, grouped.jacobianRhs * sparse.jacobians);
    EXPECT_EQ(sparse.steps, grouped.steps);
    EXPECT_EQ(sparse.newtonIterations, grouped.newtonIterations);
    EXPECT_EQ(sparse.convergenceFailures, grouped.convergenceFailures);
}

TEST(CvodeAdapter, ExceptionInsideTheSparseJacobianIsRethrownAfterTheCall) {
    // the first calls: the start, the initial step, the first Jacobian
    // (two calls per colour), the Newton iterations
    for (int call = 1; call <= 30; ++call) {
        // Every run builds a new problem and throws once, so an exception swallowed anywhere would
        // let the integration go on and leave the error text empty.
        const GridRun run = runGrid(Solver::Sparse, call);
        EXPECT_EQ(run.error, "grid rhs failed on purpose") << "call " << call;
    }
}

TEST(CvodeAdapter, SparseSolverChecksItsInput) {
    TwoElements p;
    void * mem = p.mem;
    const std::vector<std::vector<long> > & chain = p.chain;
    // Two own blocks and two neighbour blocks of 2 x 2 entries make 16, the full 4 x 4 matrix.
    EXPECT_EQ(CVSlsElementNonZeros(2, 2, chain), 16);
    EXPECT_EQ(CVSlsElementNonZeros(2, 2, { { 1 }, { 3 } }), -1);
    EXPECT_EQ(CVKLU(nullptr, 4, 16, CSC_MAT), CVSLS_MEM_NULL);
    EXPECT_EQ(CVKLU(mem, 4, 16, CSC_MAT), CVSLS_ILL_INPUT) << "before CVodeMalloc";
    ASSERT_EQ(p.malloc(), CV_SUCCESS);
    EXPECT_EQ(CVSlsSetElementNeighbours(mem, 2, 2, chain), CVSLS_ILL_INPUT) << "before CVKLU";
    EXPECT_EQ(CVKLU(mem, 4, 16, 1), CVSLS_ILL_INPUT) << "compressed rows";
    ASSERT_EQ(CVBand(mem, 4, 3, 3), CVDIRECT_SUCCESS);
    EXPECT_EQ(CVSlsSetElementNeighbours(mem, 2, 2, chain), CVSLS_ILL_INPUT) << "on a band matrix";
    // CVKLU accepts 12 because it does not know the pattern yet; the shortage shows only when the
    // neighbours are set. It also replaces the band solver attached before.
    ASSERT_EQ(CVKLU(mem, 4, 12, CSC_MAT), CVSLS_SUCCESS);
    EXPECT_EQ(CVBandSetElementNeighbours(mem, 2, 2, chain), CVDIRECT_ILL_INPUT) << "on a sparse matrix";
    EXPECT_EQ(CVSlsSetElementNeighbours(mem, 2, 2, chain), CVSLS_ILL_INPUT) << "12 entries, 16 needed";
    ASSERT_EQ(CVKLU(mem, 4, 16, CSC_MAT), CVSLS_SUCCESS);
    EXPECT_EQ(CVSlsSetElementNeighbours(mem, 2, 2, { { 1 }, { 2 } }), CVSLS_ILL_INPUT) << "no element 2";
    EXPECT_EQ(CVSlsSetElementNeighbours(mem, 2, 3, chain), CVSLS_ILL_INPUT) << "6 unknowns, not 4";
    // The refused calls must leave the solver able to take a valid pattern.
    EXPECT_EQ(CVSlsSetElementNeighbours(mem, 2, 2, chain), CVSLS_SUCCESS);
    // y' = -y on the sparse solver
    double t = 0;
    CVodeSetFdata(mem, &p.decay);
    // CV_NORMAL returns the state at the requested time, so p.y can be compared directly without
    // CVodeGetDky.
    ASSERT_EQ(CVode(mem, 1.0, p.y, &t, CV_NORMAL), CV_SUCCESS);
    for (long k = 0; k < 4; ++k)
        EXPECT_NEAR(nvData(p.y)[k], std::exp(-1.0), 1e-4);
}
