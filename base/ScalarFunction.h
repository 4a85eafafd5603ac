#ifndef BASE_SCALARFUNCTION_H
#define BASE_SCALARFUNCTION_H

namespace ZBL {

/*! A function of one real variable, sampled for instance by
    LinearSplineGenerator. */
class ScalarFunction {
public:
    virtual ~ScalarFunction() {}
    /*! The function value f(x). */
    virtual double operator()(double x) const = 0;
};

} // namespace ZBL

#endif // BASE_SCALARFUNCTION_H
