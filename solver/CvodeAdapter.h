#ifndef MORVENA_SOLVER_CVODEADAPTER_H
#define MORVENA_SOLVER_CVODEADAPTER_H

/*  The integrator calls of the solver, in their classic form, over the
    installed SUNDIALS.

    The solver is written against the classic CVODE interface: one memory
    block that also holds the right-hand side, the tolerances and the user
    data, CVodeMalloc, CVodeReInit with the tolerances, CVodeSetFdata, the
    banded direct solver CVBand, the sparse direct solver CVKLU and their
    statistics. The installed SUNDIALS (version 6) splits these over a
    context object, separate tolerance calls, matrix and linear-solver
    objects and user data. The
    functions below keep the classic names and signatures and forward to the
    installed library; they are not an integrator of their own.

    Callbacks: the right-hand side and the error handler that the solver
    installs are called through small trampolines that catch every
    exception, hand CVODE a failure code (-1 for the right-hand side, which
    CVODE treats as unrecoverable), and keep the exception. The adapter call
    that was running (CVode, CVodeMalloc, ...) rethrows it after CVODE has
    returned, so that exceptions never unwind through the C library. While an
    exception is pending, CVODE's own error report of the failed call is not
    passed on to the solver's error handler.

    The functions live in namespace MORVENA_SOLVER_LIB, so that inside the
    solver the unqualified classic names reach them and not the installed
    functions of the same name.
*/

#include <sundials/sundials_nvector.h>

#include <vector>

/*  Only the generic vector interface is included here: the installed CVODE
    and serial-vector headers declare global functions with the same names
    and signatures as some below (CVode, CVodeGetDky, N_VDestroy_Serial ...),
    which would make unqualified calls ambiguous. A source that includes this
    header must not include <cvode/cvode.h> or <nvector/nvector_serial.h>. */

// Classic constants (values as in the installed CVODE where it still has them).
#ifndef CV_ADAMS
#define CV_ADAMS 1
#endif
#ifndef CV_BDF
#define CV_BDF 2
#endif
#ifndef CV_NORMAL
#define CV_NORMAL 1
#endif
#ifndef CV_ONE_STEP
#define CV_ONE_STEP 2
#endif
#ifndef CV_SUCCESS
#define CV_SUCCESS 0
#define CV_TSTOP_RETURN 1
#define CV_TOO_MUCH_WORK -1
#define CV_TOO_MUCH_ACC -2
#define CV_ERR_FAILURE -3
#define CV_CONV_FAILURE -4
#define CV_RHSFUNC_FAIL -8
#define CV_MEM_FAIL -20
#define CV_MEM_NULL -21
#define CV_ILL_INPUT -22
#define CV_BAD_K -24
#define CV_BAD_T -25
#endif
#ifndef CV_NEWTON
#define CV_NEWTON 2
#define CV_FUNCTIONAL 1
#define CV_SS 1
#define CV_SV 2
#endif
// Results of the classic CVBand (same values as the installed CVLS_* codes).
#ifndef CVDIRECT_SUCCESS
#define CVDIRECT_SUCCESS 0
#define CVDIRECT_MEM_NULL -1
#define CVDIRECT_LMEM_NULL -2
#define CVDIRECT_ILL_INPUT -3
#define CVDIRECT_MEM_FAIL -4
#endif
// Results of the classic sparse direct solvers (CVKLU); same values.
#ifndef CVSLS_SUCCESS
#define CVSLS_SUCCESS 0
#define CVSLS_MEM_NULL -1
#define CVSLS_LMEM_NULL -2
#define CVSLS_ILL_INPUT -3
#define CVSLS_MEM_FAIL -4
#endif
// Compressed-column storage of the sparse solvers.
#ifndef CSC_MAT
#define CSC_MAT 0
#endif

namespace MORVENA_SOLVER_LIB {

/*! Right-hand side in the classic form: f(t, y, ydot, f_data); 0 success,
    > 0 recoverable failure, < 0 unrecoverable failure. */
typedef int (*CVRhsFn2)(realtype t, N_Vector y, N_Vector ydot, void * f_data);
/*! Error handler in the classic form (error code, module, function, message, data). */
typedef void (*CVErrHandlerFn2)(int error_code, const char * module, const char * function, char * msg,
                                void * eh_data);

// --- serial vectors --------------------------------------------------------

/*! The values and the length of a serial vector. */
inline realtype * nvData(N_Vector v) { return N_VGetArrayPointer(v); }
inline long int nvLength(N_Vector v) { return static_cast<long int>(N_VGetLength(v)); }

/*! A serial vector of \a length entries (uninitialised values), or null when
    it cannot be created. All vectors share the adapter's SUNDIALS context. */
N_Vector N_VNew_Serial(long int length);
/*! Destroys a vector made by N_VNew_Serial(); null is ignored. */
void N_VDestroy_Serial(N_Vector v);

// --- integrator memory -----------------------------------------------------

/*! New integrator memory for method \a lmm (CV_BDF or CV_ADAMS) with Newton
    iteration (\a iter CV_NEWTON; fixed-point iteration, CV_FUNCTIONAL, is
    not offered and gives null). Null on failure. */
void * CVodeCreate(int lmm, int iter);
/*! Allocates the integrator for \a f, the start (t0, y0) and the tolerances
    (\a itol CV_SS: \a abstol points to one realtype; CV_SV: \a abstol is an
    N_Vector). 0 on success, else a CV_* code. */
int CVodeMalloc(void * cvode_mem, CVRhsFn2 f, realtype t0, N_Vector y0, int itol, realtype reltol, void * abstol);
/*! Restarts the integrator at (t0, y0) with \a f and the given tolerances,
    which are applied again (the step counters start from 0). */
int CVodeReInit(void * cvode_mem, CVRhsFn2 f, realtype t0, N_Vector y0, int itol, realtype reltol, void * abstol);
/*! Frees the memory (and matrix, linear solver); sets *cvode_mem to null. */
void CVodeFree(void ** cvode_mem);

// --- settings ----------------------------------------------------------------

int CVodeSetFdata(void * cvode_mem, void * f_data);
int CVodeSetErrHandlerFn(void * cvode_mem, CVErrHandlerFn2 ehfun, void * eh_data);
int CVodeSetMaxOrd(void * cvode_mem, int maxord);
int CVodeSetMaxNumSteps(void * cvode_mem, long int mxsteps);
int CVodeSetInitStep(void * cvode_mem, realtype hin);
int CVodeSetMaxStep(void * cvode_mem, realtype hmax);
int CVodeSetMinStep(void * cvode_mem, realtype hmin);
int CVodeSetStabLimDet(void * cvode_mem, int stldet);
int CVodeSetNonlinConvCoef(void * cvode_mem, realtype nlscoef);
int CVodeSetStopTime(void * cvode_mem, realtype tstop);
/*! Most steps between two set-ups of the Newton matrix (CVODE's msbp; its
    default 20). Call after the linear solver is installed. */
int CVodeSetLSetupFrequency(void * cvode_mem, long int msbp);
/*! Largest relative change of gamma = h·l1 that keeps the Newton matrix
    (CVODE's dgmax; its default 0.3). */
int CVodeSetDeltaGammaMaxLSetup(void * cvode_mem, realtype dgmax);

/*! Banded direct linear solver of system size \a N with the upper and lower
    half-bandwidths; Jacobian by difference quotients. 0 on success,
    CVDIRECT_ILL_INPUT, CVDIRECT_MEM_FAIL or another non-zero code. */
int CVBand(void * cvode_mem, long int N, long int mupper, long int mlower);

/*! Tells the banded solver of CVBand() which unknowns can depend on which:
    the system consists of \a nElements blocks of \a nEquations unknowns
    each (element-major), and the right-hand side of an element depends only
    on its own unknowns and those of its \a neighbours (one list per element;
    a neighbour relation must be given both ways). The banded
    difference-quotient Jacobian then perturbs together all columns whose
    rows cannot meet (elements more than two neighbour steps apart), with
    the increments of the classic banded difference quotient, and so needs
    a few right-hand-side calls per Jacobian instead of one per band column.
    Entries outside the band are dropped, as with the classic quotient.
    Call after CVBand(). 0 on success, CVDIRECT_ILL_INPUT for inconsistent
    input. */
int CVBandSetElementNeighbours(void * cvode_mem, long int nElements, long int nEquations,
                               const std::vector<std::vector<long int> > & neighbours);

/*! Sparse direct linear solver (SuiteSparse KLU) of system size \a N for
    a Jacobian of at most \a nnz non-zero entries in compressed-column
    storage (\a sparsetype CSC_MAT). Like the classic CVKLU it needs a
    Jacobian of the sparse pattern: call CVSlsSetElementNeighbours() after
    it, before integrating. 0 on success, CVSLS_ILL_INPUT, CVSLS_MEM_FAIL or
    another non-zero code. */
int CVKLU(void * cvode_mem, long int N, long int nnz, int sparsetype);

/*! The sparse counterpart of CVBandSetElementNeighbours(): the Jacobian of
    the KLU solver is the difference quotient of the same element groups,
    with the same increments, on the pattern in which every unknown of an
    element depends on every unknown of itself and its neighbours (nothing
    is dropped). Call after CVKLU() with a matrix of at least
    CVSlsElementNonZeros() entries. 0 on success, CVSLS_ILL_INPUT for
    inconsistent input. */
int CVSlsSetElementNeighbours(void * cvode_mem, long int nElements, long int nEquations,
                              const std::vector<std::vector<long int> > & neighbours);

/*! The number of non-zero entries of that pattern; -1 for inconsistent input. */
long int CVSlsElementNonZeros(long int nElements, long int nEquations,
                              const std::vector<std::vector<long int> > & neighbours);

// --- integration ---------------------------------------------------------------

/*! Integrates towards \a tout (itask CV_NORMAL or CV_ONE_STEP); result as
    the installed CVode. Rethrows an exception of a callback. */
int CVode(void * cvode_mem, realtype tout, N_Vector yout, realtype * tret, int itask);
/*! Dense output: the k-th derivative of the interpolant at \a t. */
int CVodeGetDky(void * cvode_mem, realtype t, int k, N_Vector dky);

// --- statistics ------------------------------------------------------------------

int CVodeGetNumSteps(void * cvode_mem, long int * nsteps);
int CVodeGetNumRhsEvals(void * cvode_mem, long int * nfevals);
int CVodeGetNumErrTestFails(void * cvode_mem, long int * netfails);
int CVodeGetNonlinSolvStats(void * cvode_mem, long int * nniters, long int * nncfails);
/*! Set-ups of the linear solver (each one factorises the Newton matrix). */
int CVodeGetNumLinSolvSetups(void * cvode_mem, long int * nlinsetups);
int CVodeGetCurrentOrder(void * cvode_mem, int * qcur);
int CVodeGetCurrentStep(void * cvode_mem, realtype * hcur);
int CVodeGetLastStep(void * cvode_mem, realtype * hlast);
int CVodeGetCurrentTime(void * cvode_mem, realtype * tcur);
int CVodeGetErrWeights(void * cvode_mem, N_Vector eweight);
int CVodeGetEstLocalErrors(void * cvode_mem, N_Vector ele);
/*! Jacobian evaluations of the banded linear solver. */
int CVBandGetNumJacEvals(void * cvode_mem, long int * njevals);
/*! Right-hand-side evaluations of the banded linear solver for its
    difference-quotient Jacobians (not counted by CVodeGetNumRhsEvals). */
int CVBandGetNumRhsEvals(void * cvode_mem, long int * nfevalsLS);
/*! Jacobian evaluations of the sparse linear solver. */
int CVSlsGetNumJacEvals(void * cvode_mem, long int * njevals);
/*! Right-hand-side evaluations of the sparse solver's difference-quotient Jacobians. */
int CVSlsGetNumRhsEvals(void * cvode_mem, long int * nfevalsLS);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_CVODEADAPTER_H
