#ifndef POST_PROCESSOR_DATA_CALCONE2DMODELBASE_H
#define POST_PROCESSOR_DATA_CALCONE2DMODELBASE_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Unit.h"
#include "post_processor/data/CalcModelParameters.h"

class Dim2DOutp;

namespace morvena_data {

/*! A calculation that turns one time series into another (the model behind
    a DataCreator2DFromOne2D, which owns it). Keeps a copy of the input of
    its last calculation and the units an input must have (undefined: any).

    Binary form: int32 version 1, int32 modelType(), the output units, the
    integer and the real parameter lists. The model factory reads version
    and type and hands the rest to deserialize().
*/
class CalcOne2DModelBase : public CalcModelParameters {
public:
    static const std::int32_t VERSION = 1;

    CalcOne2DModelBase(CreatorBase * creator, unsigned intCount, unsigned doubleCount);

    /*! A copy of the same class, stored series and creator pointer
        included; the caller owns it and binds it with setCreator(). */
    virtual CalcOne2DModelBase * clone() const = 0;
    virtual std::string description() const = 0;
    virtual std::string & serialize(std::string & buffer) const;
    /*! Reads the form after version and type. std::logic_error "Readed
        values doesnt fit to calculator model" (parameters unchanged, output
        units already taken) when the lists do not match the model. */
    virtual std::istream & deserialize(std::istream & buffer, int version);
    virtual int modelType() const = 0;
    /*! Recomputes \a output from \a input; nonzero on success, otherwise
        0 with a text in \a error. */
    virtual int calculate(const Dim2DOutp & input, Dim2DOutp & output, std::string & error) = 0;
    /*! Name and header parameters of \a output. */
    virtual void setOutputHeader(const Dim2DOutp & input, Dim2DOutp & output) = 0;

    /*! The input's header units have the base units of the required ones
        (an undefined required unit accepts any). */
    bool inputUnitsFit(const Dim2DOutp & input) const;

    const std::vector<double> & times() const { return m_times; }
    const std::vector<double> & values() const { return m_values; }

protected:
    std::vector<double> m_times;
    std::vector<double> m_values;
    ZBL::Unit           m_requiredTimeUnit;
    ZBL::Unit           m_requiredValueUnit;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCONE2DMODELBASE_H
