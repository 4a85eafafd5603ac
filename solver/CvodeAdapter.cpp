// The installed headers are included first, and the adapter's declarations
// are only repeated here (qualified calls with :: reach the installed ones).
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_band.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_band.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include "solver/CvodeAdapter.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

namespace MORVENA_SOLVER_LIB {

namespace {

/*! The one SUNDIALS context of the process; every vector and integrator of
    the adapter belongs to it. Created on first use, freed at exit. */
class Context {
public:
    Context() {
        if (SUNContext_Create(nullptr, &m_ctx) != 0)
            m_ctx = nullptr;
    }
    ~Context() {
        if (m_ctx != nullptr)
            SUNContext_Free(&m_ctx);
    }
    SUNContext get() const { return m_ctx; }
private:
    SUNContext m_ctx = nullptr;
};

SUNContext context() {
    static Context ctx;
    return ctx.get();
}

/*! The classic memory block: the installed integrator plus what the classic
    interface kept in it. */
struct Memory {
    void *              cvode = nullptr;
    SUNMatrix           matrix = nullptr;
    SUNLinearSolver     linearSolver = nullptr;
    CVRhsFn2            rhs = nullptr;
    void *              fdata = nullptr;
    CVErrHandlerFn2     errorHandler = nullptr;
    void *              errorHandlerData = nullptr;
    bool                initialised = false;
    std::exception_ptr  pending;        ///< Exception of a callback, rethrown after the call.
    // Jacobian by element groups (CVBandSetElementNeighbours, CVSlsSetElementNeighbours)
    long int                                nEquations = 0;
    std::vector<std::vector<long int> >     neighbours;     ///< Per element: itself and its neighbours.
    std::vector<std::vector<long int> >     groups;         ///< Elements perturbed together.
    long int                                groupRhsEvals = 0;
    // sparse pattern (CSC) of the grouped Jacobian of CVKLU
    std::vector<sunindextype>               columnStarts;   ///< N + 1 offsets into rowIndices.
    std::vector<sunindextype>               rowIndices;     ///< Rows of every column, ascending.
};

Memory * memory(void * cvode_mem) {
    return static_cast<Memory *>(cvode_mem);
}

/*! A callback from CVODE with the memory \a user_data: \a body(memory),
    unless an exception is pending; an exception of the body is kept as
    pending and CVODE gets -1 (unrecoverable failure). */
template <typename Body>
int guardedCallback(void * user_data, Body body) {
    Memory * m = static_cast<Memory *>(user_data);
    if (m->pending)
        return -1;
    try {
        return body(m);
    }
    catch (...) {
        m->pending = std::current_exception();
        return -1;
    }
}

int rhsTrampoline(realtype t, N_Vector y, N_Vector ydot, void * user_data) {
    return guardedCallback(user_data, [&](Memory * m) { return m->rhs(t, y, ydot, m->fdata); });
}

void errorTrampoline(int error_code, const char * module, const char * function, char * msg, void * data) {
    Memory * m = static_cast<Memory *>(data);
    // The report of a call that failed because a callback threw is not passed
    // on: the exception itself tells the caller what happened.
    if (m->pending || m->errorHandler == nullptr)
        return;
    try {
        m->errorHandler(error_code, module, function, msg, m->errorHandlerData);
    }
    catch (...) {
        m->pending = std::current_exception();
    }
}

/*! The difference quotients of the columns of element groups perturbed
    together, with the increments of the installed banded quotient:
    max(sqrt(uround)·|y_j|, minInc/ewt_j). For every column j of an element
    e, \a store(j, e, 1/increment, f(y + increment), f(y)) keeps what it
    needs of the perturbed right-hand side. */
template <typename StoreColumn>
int groupedDifferenceQuotient(Memory * m, realtype t, N_Vector y, N_Vector fy, N_Vector ftemp, N_Vector ytemp,
                              N_Vector ewt, StoreColumn store)
{
    if (::CVodeGetErrWeights(m->cvode, ewt) != CV_SUCCESS)
        return -1;
    realtype h = 0;
    ::CVodeGetCurrentStep(m->cvode, &h);
    const sunindextype N = N_VGetLength(y);
    const realtype uround = SUN_UNIT_ROUNDOFF;
    const realtype srur = std::sqrt(uround);
    const realtype fnorm = N_VWrmsNorm(fy, ewt);
    const realtype minInc = fnorm != 0 ? 1000 * std::fabs(h) * uround * static_cast<realtype>(N) * fnorm : 1;
    const realtype * yd = N_VGetArrayPointer(y);
    const realtype * fyd = N_VGetArrayPointer(fy);
    const realtype * ewtd = N_VGetArrayPointer(ewt);
    const realtype * ftd = N_VGetArrayPointer(ftemp);
    realtype * ytd = N_VGetArrayPointer(ytemp);
    N_VScale(1, y, ytemp);
    const long int nEq = m->nEquations;
    auto increment = [&](sunindextype j) { return std::max(srur * std::fabs(yd[j]), minInc / ewtd[j]); };
    for (const std::vector<long int> & group : m->groups) {
        for (long int k = 0; k < nEq; ++k) {
            for (long int e : group) {
                const sunindextype j = e * nEq + k;
                ytd[j] += increment(j);
            }
            const int res = m->rhs(t, ytemp, ftemp, m->fdata);
            ++m->groupRhsEvals;
            if (res != 0)
                return res;
            for (long int e : group) {
                const sunindextype j = e * nEq + k;
                ytd[j] = yd[j];
                store(j, e, 1 / increment(j), ftd, fyd);
            }
        }
    }
    return 0;
}

/*! The banded difference-quotient Jacobian by element groups (entries
    outside the band are dropped, as with the classic banded quotient). */
int groupedBandJacobian(realtype t, N_Vector y, N_Vector fy, SUNMatrix J, void * user_data, N_Vector tmp1,
                        N_Vector tmp2, N_Vector tmp3)
{
    return guardedCallback(user_data, [&](Memory * m) {
        SUNMatZero(J);
        const sunindextype mu = SM_UBAND_B(J);
        const sunindextype ml = SM_LBAND_B(J);
        const long int nEq = m->nEquations;
        return groupedDifferenceQuotient(m, t, y, fy, tmp1, tmp2, tmp3,
            [&](sunindextype j, long int e, realtype incInv, const realtype * ftd, const realtype * fyd) {
                realtype * col = SM_COLUMN_B(J, j);
                for (long int n : m->neighbours[static_cast<std::size_t>(e)])
                    for (long int r = 0; r < nEq; ++r) {
                        const sunindextype i = n * nEq + r;
                        if (i >= j - mu && i <= j + ml)
                            SM_COLUMN_ELEMENT_B(col, i, j) = incInv * (ftd[i] - fyd[i]);
                    }
            });
    });
}

/*! The sparse (compressed-column) difference-quotient Jacobian by element
    groups, on the pattern of the element neighbours. CVODE clears the
    pattern together with the values before every evaluation, so it is
    written again each time. */
int groupedSparseJacobian(realtype t, N_Vector y, N_Vector fy, SUNMatrix J, void * user_data, N_Vector tmp1,
                          N_Vector tmp2, N_Vector tmp3)
{
    return guardedCallback(user_data, [&](Memory * m) {
        if (SM_NNZ_S(J) < static_cast<sunindextype>(m->rowIndices.size()) ||
            SM_NP_S(J) + 1 != static_cast<sunindextype>(m->columnStarts.size()))
            return -1;
        std::copy(m->columnStarts.begin(), m->columnStarts.end(), SM_INDEXPTRS_S(J));
        std::copy(m->rowIndices.begin(), m->rowIndices.end(), SM_INDEXVALS_S(J));
        realtype * data = SM_DATA_S(J);
        const sunindextype * starts = m->columnStarts.data();
        const sunindextype * rows = m->rowIndices.data();
        return groupedDifferenceQuotient(m, t, y, fy, tmp1, tmp2, tmp3,
            [&](sunindextype j, long int, realtype incInv, const realtype * ftd, const realtype * fyd) {
                for (sunindextype p = starts[j]; p < starts[j + 1]; ++p)
                    data[p] = incInv * (ftd[rows[p]] - fyd[rows[p]]);
            });
    });
}

/*! Runs \a call and rethrows an exception that a callback left behind. */
template <typename Call>
int guarded(Memory * m, Call call) {
    m->pending = nullptr;
    int result = call();
    if (m->pending) {
        std::exception_ptr e = m->pending;
        m->pending = nullptr;
        std::rethrow_exception(e);
    }
    return result;
}

int setTolerances(Memory * m, int itol, realtype reltol, void * abstol) {
    if (abstol == nullptr)
        return CV_ILL_INPUT;
    if (itol == CV_SS)
        return ::CVodeSStolerances(m->cvode, reltol, *static_cast<realtype *>(abstol));
    if (itol == CV_SV)
        return ::CVodeSVtolerances(m->cvode, reltol, static_cast<N_Vector>(abstol));
    return CV_ILL_INPUT;
}

} // namespace

N_Vector N_VNew_Serial(long int length) {
    if (length < 0 || context() == nullptr)
        return nullptr;
    return ::N_VNew_Serial(static_cast<sunindextype>(length), context());
}

void N_VDestroy_Serial(N_Vector v) {
    if (v != nullptr)
        ::N_VDestroy_Serial(v);
}

void * CVodeCreate(int lmm, int iter) {
    // Newton iteration is the installed default and the only one offered.
    if (context() == nullptr || (lmm != CV_BDF && lmm != CV_ADAMS) || iter != CV_NEWTON)
        return nullptr;
    Memory * m = new (std::nothrow) Memory;
    if (m == nullptr)
        return nullptr;
    m->cvode = ::CVodeCreate(lmm, context());
    if (m->cvode == nullptr) {
        delete m;
        return nullptr;
    }
    ::CVodeSetUserData(m->cvode, m);
    ::CVodeSetErrHandlerFn(m->cvode, errorTrampoline, m);
    return m;
}

namespace {

/*! CVodeMalloc and CVodeReInit: (re)start at (t0, y0) with \a f, then the tolerances. */
int start(void * cvode_mem, CVRhsFn2 f, realtype t0, N_Vector y0, int itol, realtype reltol, void * abstol,
          bool first)
{
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CV_MEM_NULL;
    if (f == nullptr || y0 == nullptr)
        return CV_ILL_INPUT;
    return guarded(m, [&]() {
        m->rhs = f;
        int res = first ? ::CVodeInit(m->cvode, rhsTrampoline, t0, y0) : ::CVodeReInit(m->cvode, t0, y0);
        if (res != CV_SUCCESS)
            return res;
        m->initialised = true;
        m->groupRhsEvals = 0;
        return setTolerances(m, itol, reltol, abstol);
    });
}

} // namespace

int CVodeMalloc(void * cvode_mem, CVRhsFn2 f, realtype t0, N_Vector y0, int itol, realtype reltol, void * abstol) {
    return start(cvode_mem, f, t0, y0, itol, reltol, abstol, true);
}

int CVodeReInit(void * cvode_mem, CVRhsFn2 f, realtype t0, N_Vector y0, int itol, realtype reltol, void * abstol) {
    Memory * m = memory(cvode_mem);
    if (m != nullptr && !m->initialised)
        return CV_ILL_INPUT;    // a re-initialisation needs a first CVodeMalloc
    return start(cvode_mem, f, t0, y0, itol, reltol, abstol, false);
}

void CVodeFree(void ** cvode_mem) {
    if (cvode_mem == nullptr || *cvode_mem == nullptr)
        return;
    Memory * m = memory(*cvode_mem);
    ::CVodeFree(&m->cvode);
    if (m->linearSolver != nullptr)
        SUNLinSolFree(m->linearSolver);
    if (m->matrix != nullptr)
        SUNMatDestroy(m->matrix);
    delete m;
    *cvode_mem = nullptr;
}

int CVodeSetFdata(void * cvode_mem, void * f_data) {
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CV_MEM_NULL;
    m->fdata = f_data;
    return CV_SUCCESS;
}

int CVodeSetErrHandlerFn(void * cvode_mem, CVErrHandlerFn2 ehfun, void * eh_data) {
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CV_MEM_NULL;
    m->errorHandler = ehfun;
    m->errorHandlerData = eh_data;
    return CV_SUCCESS;
}

// Setters and getters that only forward: the installed error handler of the
// memory (errorTrampoline) may report through the solver's handler, so each
// runs guarded.
#define MORVENA_FORWARD(call)                                   \
    Memory * m = memory(cvode_mem);                             \
    if (m == nullptr)                                           \
        return CV_MEM_NULL;                                     \
    return guarded(m, [&]() { return call; })

int CVodeSetMaxOrd(void * cvode_mem, int maxord) { MORVENA_FORWARD(::CVodeSetMaxOrd(m->cvode, maxord)); }
int CVodeSetMaxNumSteps(void * cvode_mem, long int mxsteps) { MORVENA_FORWARD(::CVodeSetMaxNumSteps(m->cvode, mxsteps)); }
int CVodeSetInitStep(void * cvode_mem, realtype hin) { MORVENA_FORWARD(::CVodeSetInitStep(m->cvode, hin)); }
int CVodeSetMaxStep(void * cvode_mem, realtype hmax) { MORVENA_FORWARD(::CVodeSetMaxStep(m->cvode, hmax)); }
int CVodeSetMinStep(void * cvode_mem, realtype hmin) { MORVENA_FORWARD(::CVodeSetMinStep(m->cvode, hmin)); }
int CVodeSetStabLimDet(void * cvode_mem, int stldet) {
    MORVENA_FORWARD(::CVodeSetStabLimDet(m->cvode, stldet ? SUNTRUE : SUNFALSE));
}
int CVodeSetNonlinConvCoef(void * cvode_mem, realtype nlscoef) {
    MORVENA_FORWARD(::CVodeSetNonlinConvCoef(m->cvode, nlscoef));
}
int CVodeSetStopTime(void * cvode_mem, realtype tstop) { MORVENA_FORWARD(::CVodeSetStopTime(m->cvode, tstop)); }
int CVodeSetLSetupFrequency(void * cvode_mem, long int msbp) {
    MORVENA_FORWARD(::CVodeSetLSetupFrequency(m->cvode, msbp));
}
int CVodeSetDeltaGammaMaxLSetup(void * cvode_mem, realtype dgmax) {
    MORVENA_FORWARD(::CVodeSetDeltaGammaMaxLSetup(m->cvode, dgmax));
}

namespace {

/*! Installs the matrix \a A and the linear solver \a LS (made for \a A;
    either may be null when its creation failed) in the integrator, in place
    of earlier ones. A CVDIRECT_* code (the same values as CVSLS_*). */
int installLinearSolver(Memory * m, SUNMatrix A, SUNLinearSolver LS) {
    if (A == nullptr || LS == nullptr) {
        if (LS != nullptr)
            SUNLinSolFree(LS);
        if (A != nullptr)
            SUNMatDestroy(A);
        return CVDIRECT_MEM_FAIL;
    }
    int res = ::CVodeSetLinearSolver(m->cvode, LS, A);
    if (res != CVLS_SUCCESS) {
        SUNLinSolFree(LS);
        SUNMatDestroy(A);
        return res;
    }
    if (m->linearSolver != nullptr)
        SUNLinSolFree(m->linearSolver);
    if (m->matrix != nullptr)
        SUNMatDestroy(m->matrix);
    m->linearSolver = LS;
    m->matrix = A;
    // the new solver starts without element groups
    m->groups.clear();
    m->neighbours.clear();
    m->columnStarts.clear();
    m->rowIndices.clear();
    return CVDIRECT_SUCCESS;
}

/*! The closed neighbourhood of every element (itself first, then its
    neighbours without repetition) and the element groups whose columns can
    be perturbed together: a greedy colouring in which elements of one
    colour are more than two neighbour steps apart, so no row sees two of
    them. False for a neighbour number outside the elements. */
bool elementGroups(long int nElements, const std::vector<std::vector<long int> > & neighbours,
                   std::vector<std::vector<long int> > & closed, std::vector<std::vector<long int> > & groups)
{
    closed.assign(static_cast<std::size_t>(nElements), std::vector<long int>());
    for (long int e = 0; e < nElements; ++e) {
        std::vector<long int> & c = closed[static_cast<std::size_t>(e)];
        c.push_back(e);
        for (long int n : neighbours[static_cast<std::size_t>(e)]) {
            if (n < 0 || n >= nElements)
                return false;
            if (n != e && std::find(c.begin(), c.end(), n) == c.end())
                c.push_back(n);
        }
    }
    std::vector<long int> colour(static_cast<std::size_t>(nElements), -1);
    std::vector<long int> usedBy;       // per colour: the last element that saw it used nearby
    long int colours = 0;
    for (long int e = 0; e < nElements; ++e) {
        for (long int n : closed[static_cast<std::size_t>(e)])
            for (long int nn : closed[static_cast<std::size_t>(n)]) {
                const long int c = colour[static_cast<std::size_t>(nn)];
                if (c >= 0)
                    usedBy[static_cast<std::size_t>(c)] = e;
            }
        long int c = 0;
        while (c < colours && usedBy[static_cast<std::size_t>(c)] == e)
            ++c;
        if (c == colours) {
            ++colours;
            usedBy.push_back(-1);
        }
        colour[static_cast<std::size_t>(e)] = c;
    }
    groups.assign(static_cast<std::size_t>(colours), std::vector<long int>());
    for (long int e = 0; e < nElements; ++e)
        groups[static_cast<std::size_t>(colour[static_cast<std::size_t>(e)])].push_back(e);
    return true;
}

} // namespace

int CVBand(void * cvode_mem, long int N, long int mupper, long int mlower) {
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CVDIRECT_MEM_NULL;
    if (!m->initialised || N <= 0 || mupper < 0 || mlower < 0 || mupper >= N || mlower >= N)
        return CVDIRECT_ILL_INPUT;
    return guarded(m, [&]() {
        N_Vector tmpl = ::N_VNew_Serial(static_cast<sunindextype>(N), context());
        if (tmpl == nullptr)
            return CVDIRECT_MEM_FAIL;
        SUNMatrix A = SUNBandMatrix(static_cast<sunindextype>(N), static_cast<sunindextype>(mupper),
                                    static_cast<sunindextype>(mlower), context());
        SUNLinearSolver LS = A != nullptr ? SUNLinSol_Band(tmpl, A, context()) : nullptr;
        ::N_VDestroy_Serial(tmpl);
        return installLinearSolver(m, A, LS);
    });
}

namespace {

/*! CVBandSetElementNeighbours and CVSlsSetElementNeighbours on a matrix of
    kind \a id: the element groups, for a sparse matrix also the pattern,
    and the grouped Jacobian \a jac of that kind. */
int setElementNeighbours(void * cvode_mem, SUNMatrix_ID id, CVLsJacFn jac, long int nElements, long int nEquations,
                         const std::vector<std::vector<long int> > & neighbours)
{
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CVDIRECT_MEM_NULL;
    if (m->matrix == nullptr || SUNMatGetID(m->matrix) != id || nElements <= 0 || nEquations <= 0 ||
        static_cast<long int>(neighbours.size()) != nElements)
        return CVDIRECT_ILL_INPUT;
    const long int N = nElements * nEquations;
    const sunindextype columns = id == SUNMATRIX_BAND ? SUNBandMatrix_Columns(m->matrix)
                                                      : SUNSparseMatrix_Columns(m->matrix);
    std::vector<std::vector<long int> > closed, groups;
    if (columns != static_cast<sunindextype>(N) || !elementGroups(nElements, neighbours, closed, groups))
        return CVDIRECT_ILL_INPUT;
    // the sparse pattern: every unknown of an element reaches every unknown
    // of the elements of its closed neighbourhood
    std::vector<sunindextype> starts, rows;
    if (id == SUNMATRIX_SPARSE) {
        starts.assign(static_cast<std::size_t>(N + 1), 0);
        std::vector<long int> sorted;
        for (long int e = 0; e < nElements; ++e) {
            sorted = closed[static_cast<std::size_t>(e)];
            std::sort(sorted.begin(), sorted.end());
            for (long int k = 0; k < nEquations; ++k) {
                for (long int n : sorted)
                    for (long int r = 0; r < nEquations; ++r)
                        rows.push_back(static_cast<sunindextype>(n * nEquations + r));
                starts[static_cast<std::size_t>(e * nEquations + k + 1)] = static_cast<sunindextype>(rows.size());
            }
        }
        if (static_cast<sunindextype>(rows.size()) > SUNSparseMatrix_NNZ(m->matrix))
            return CVDIRECT_ILL_INPUT;
    }
    return guarded(m, [&]() {
        const int res = ::CVodeSetJacFn(m->cvode, jac);
        if (res != CVLS_SUCCESS)
            return res;
        m->nEquations = nEquations;
        m->neighbours.swap(closed);
        m->groups.swap(groups);
        m->columnStarts.swap(starts);
        m->rowIndices.swap(rows);
        return CVDIRECT_SUCCESS;
    });
}

} // namespace

int CVBandSetElementNeighbours(void * cvode_mem, long int nElements, long int nEquations,
                               const std::vector<std::vector<long int> > & neighbours)
{
    return setElementNeighbours(cvode_mem, SUNMATRIX_BAND, groupedBandJacobian, nElements, nEquations, neighbours);
}

long int CVSlsElementNonZeros(long int nElements, long int nEquations,
                              const std::vector<std::vector<long int> > & neighbours)
{
    std::vector<std::vector<long int> > closed, groups;
    if (nElements <= 0 || nEquations <= 0 || static_cast<long int>(neighbours.size()) != nElements ||
        !elementGroups(nElements, neighbours, closed, groups))
        return -1;
    long int blocks = 0;
    for (const std::vector<long int> & c : closed)
        blocks += static_cast<long int>(c.size());
    return blocks * nEquations * nEquations;
}

int CVKLU(void * cvode_mem, long int N, long int nnz, int sparsetype) {
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CVSLS_MEM_NULL;
    if (!m->initialised || N <= 0 || nnz <= 0 || sparsetype != CSC_MAT)
        return CVSLS_ILL_INPUT;
    return guarded(m, [&]() {
        N_Vector tmpl = ::N_VNew_Serial(static_cast<sunindextype>(N), context());
        if (tmpl == nullptr)
            return CVSLS_MEM_FAIL;
        SUNMatrix A = SUNSparseMatrix(static_cast<sunindextype>(N), static_cast<sunindextype>(N),
                                      static_cast<sunindextype>(nnz), CSC_MAT, context());
        SUNLinearSolver LS = A != nullptr ? SUNLinSol_KLU(tmpl, A, context()) : nullptr;
        ::N_VDestroy_Serial(tmpl);
        // The element pattern is symmetric: minimum-degree ordering of
        // A + A' keeps the factors far sparser than the column ordering
        // that is the installed default (bench/klu_ordering.cpp: on a
        // 100 x 100 grid 1.6 M entries and 0.19 GFlop per refactorisation,
        // against 2.7 M and 0.42 GFlop for COLAMD and 8 M and 1.6 GFlop for
        // the element numbering). The installed solver analyses and factors
        // once and refactorises numerically at every later set-up.
        if (LS != nullptr && SUNLinSol_KLUSetOrdering(LS, 0) != SUNLS_SUCCESS) {
            SUNLinSolFree(LS);
            LS = nullptr;
        }
        return installLinearSolver(m, A, LS);
    });
}

int CVSlsSetElementNeighbours(void * cvode_mem, long int nElements, long int nEquations,
                              const std::vector<std::vector<long int> > & neighbours)
{
    return setElementNeighbours(cvode_mem, SUNMATRIX_SPARSE, groupedSparseJacobian, nElements, nEquations,
                                neighbours);
}

int CVode(void * cvode_mem, realtype tout, N_Vector yout, realtype * tret, int itask) {
    MORVENA_FORWARD(::CVode(m->cvode, tout, yout, tret, itask));
}

int CVodeGetDky(void * cvode_mem, realtype t, int k, N_Vector dky) {
    MORVENA_FORWARD(::CVodeGetDky(m->cvode, t, k, dky));
}

int CVodeGetNumSteps(void * cvode_mem, long int * nsteps) { MORVENA_FORWARD(::CVodeGetNumSteps(m->cvode, nsteps)); }
int CVodeGetNumRhsEvals(void * cvode_mem, long int * nfevals) {
    MORVENA_FORWARD(::CVodeGetNumRhsEvals(m->cvode, nfevals));
}
int CVodeGetNumErrTestFails(void * cvode_mem, long int * netfails) {
    MORVENA_FORWARD(::CVodeGetNumErrTestFails(m->cvode, netfails));
}
int CVodeGetNonlinSolvStats(void * cvode_mem, long int * nniters, long int * nncfails) {
    MORVENA_FORWARD(::CVodeGetNonlinSolvStats(m->cvode, nniters, nncfails));
}
int CVodeGetNumLinSolvSetups(void * cvode_mem, long int * nlinsetups) {
    MORVENA_FORWARD(::CVodeGetNumLinSolvSetups(m->cvode, nlinsetups));
}
int CVodeGetCurrentOrder(void * cvode_mem, int * qcur) { MORVENA_FORWARD(::CVodeGetCurrentOrder(m->cvode, qcur)); }
int CVodeGetCurrentStep(void * cvode_mem, realtype * hcur) { MORVENA_FORWARD(::CVodeGetCurrentStep(m->cvode, hcur)); }
int CVodeGetLastStep(void * cvode_mem, realtype * hlast) { MORVENA_FORWARD(::CVodeGetLastStep(m->cvode, hlast)); }
int CVodeGetCurrentTime(void * cvode_mem, realtype * tcur) { MORVENA_FORWARD(::CVodeGetCurrentTime(m->cvode, tcur)); }
int CVodeGetErrWeights(void * cvode_mem, N_Vector eweight) {
    MORVENA_FORWARD(::CVodeGetErrWeights(m->cvode, eweight));
}
int CVodeGetEstLocalErrors(void * cvode_mem, N_Vector ele) {
    MORVENA_FORWARD(::CVodeGetEstLocalErrors(m->cvode, ele));
}
int CVBandGetNumJacEvals(void * cvode_mem, long int * njevals) {
    MORVENA_FORWARD(::CVodeGetNumJacEvals(m->cvode, njevals));
}
int CVSlsGetNumJacEvals(void * cvode_mem, long int * njevals) {
    MORVENA_FORWARD(::CVodeGetNumJacEvals(m->cvode, njevals));
}
int CVSlsGetNumRhsEvals(void * cvode_mem, long int * nfevalsLS) {
    return CVBandGetNumRhsEvals(cvode_mem, nfevalsLS);
}

int CVBandGetNumRhsEvals(void * cvode_mem, long int * nfevalsLS) {
    Memory * m = memory(cvode_mem);
    if (m == nullptr)
        return CV_MEM_NULL;
    const int res = guarded(m, [&]() { return ::CVodeGetNumLinRhsEvals(m->cvode, nfevalsLS); });
    if (res == CV_SUCCESS && nfevalsLS != nullptr)
        *nfevalsLS += m->groupRhsEvals;
    return res;
}

#undef MORVENA_FORWARD

} // namespace MORVENA_SOLVER_LIB
