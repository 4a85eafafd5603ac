#ifndef PROJCONV_LIB_VECT_H
#define PROJCONV_LIB_VECT_H

// Vectors of values with a unit: allocation, the readers of a vector entry
// of an old file (unit, conversion into the base unit, range tests), the
// range tests themselves and the small vector operations.
//
// Range test kinds: 0 none, 1 (<), 2 (<=), 3 (=, within 0.1 percent),
// 4 (>=), 5 (>). Values within 1e-10 of the limit count as equal to it:
// the non-strict kinds accept them, the strict kinds reject them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_read.h"

namespace projconv {

/*! A named vector: values x[s] ... x[s+n-1]; slots below s hold no value. */
struct DVECTOR {
    std::string         Name;
    int                 s = 0;
    int                 n = 0;
    std::vector<double> x;      ///< s + n slots.
    std::string         Unit;   ///< Unit the values were read in.
    std::string         SI_Unit;///< Unit the values are held in.
};

/*! A named vector of parameters: records s ... s+n-1. */
struct PARAVECTOR {
    std::string             Name;
    int                     s = 0;
    int                     n = 0;
    std::vector<PARAMETER>  x;
};

using VectorPtr = std::unique_ptr<DVECTOR>;
using ParaVectorPtr = std::unique_ptr<PARAVECTOR>;

VectorPtr allocVector(const std::string & ctx, Log log, int s, int n, const std::string & name);
void freeVector(VectorPtr & v);
ParaVectorPtr allocVectorList(const std::string & ctx, Log log, int s, int n, const std::string & name);
void freeVectorList(ParaVectorPtr & v);

VectorPtr makeVector(const std::string & ctx, Log log, const std::string & name, int s, int n,
                     const double * values, const std::string & unit);
/*! 1 when \a v passes the minimum test, else 0 with a warning. */
int testMin(const std::string & ctx, Log log, const std::string & name, const std::string & unit,
            int kind, double limit, double v);
int testMax(const std::string & ctx, Log log, const std::string & name, const std::string & unit,
            int kind, double limit, double v);

VectorPtr readVector(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                     int s, const char * unitKeyword, const char * baseUnit,
                     int minKind, double minLimit, int maxKind, double maxLimit);
VectorPtr readVectorM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
                      int s, const char * unitKeyword, const char * baseUnit,
                      int minKind, double minLimit, int maxKind, double maxLimit);
ParaVectorPtr readParaVectorM(const std::string & ctx, Log log, int mode, InputFile & f, int lang,
                              const Keys & keywords, int s, const char * baseUnit,
                              int minKind, double minLimit, int maxKind, double maxLimit);

int checkVector(const std::string & ctx, Log log, const DVECTOR * v);
int sameShape(const std::string & ctx, Log log, const DVECTOR * a, const DVECTOR * b);
VectorPtr prepareVector(const std::string & ctx, Log log, int s, int n, const std::string & name, VectorPtr target);
double vectorMin(const std::string & ctx, Log log, const DVECTOR * v);
double vectorMax(const std::string & ctx, Log log, const DVECTOR * v);
int sortVectorPair(const std::string & ctx, Log log, int mode, DVECTOR & x, DVECTOR & y);
VectorPtr copyVector(const std::string & ctx, Log log, const DVECTOR & source, const char * name);
VectorPtr prependValue(const std::string & ctx, Log log, double value, VectorPtr source);
VectorPtr appendValue(const std::string & ctx, Log log, double value, VectorPtr source);
VectorPtr AddVector(const std::string & ctx, Log log, const DVECTOR * a, const DVECTOR * b, VectorPtr target,
                    const char * name);
/*! Replaces every value by \a function of it (with p1 and p2 when p2 is not
    0, with p1 when only p1 is not 0, alone when both are 0). */
DVECTOR & mapVector(const std::string & ctx, Log log, const std::function<double(double, double, double)> & function,
                    double p1, double p2, DVECTOR & v, const std::string & name, const std::string & unit);

} // namespace projconv

#endif // PROJCONV_LIB_VECT_H
