#ifndef POST_PROCESSOR_DATA_CALCTWO2DTOSUM_H
#define POST_PROCESSOR_DATA_CALCTWO2DTOSUM_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! Sum of two series of one quantity (model 5): y1 + y2, y2 converted into the unit
    of y1, on the common time grid.
*/
class CalcTwo2DToSum : public CalcTwo2DModelBase {
public:
    static const int TYPE = 5;

    explicit CalcTwo2DToSum(CreatorBase * creator = nullptr);

    CalcTwo2DToSum * clone() const override { return new CalcTwo2DToSum(*this); }
    std::string description() const override;
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DTOSUM_H
