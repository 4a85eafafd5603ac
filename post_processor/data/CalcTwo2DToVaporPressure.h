#ifndef POST_PROCESSOR_DATA_CALCTWO2DTOVAPORPRESSURE_H
#define POST_PROCESSOR_DATA_CALCTWO2DTOVAPORPRESSURE_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! Vapour pressure of air (model 3) from a temperature (input 1) and a relative humidity
    (input 2): p = p_sat(T) phi in Pa.
*/
class CalcTwo2DToVaporPressure : public CalcTwo2DModelBase {
public:
    static const int TYPE = 3;

    explicit CalcTwo2DToVaporPressure(CreatorBase * creator = nullptr);

    CalcTwo2DToVaporPressure * clone() const override { return new CalcTwo2DToVaporPressure(*this); }
    std::string description() const override;
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DTOVAPORPRESSURE_H
