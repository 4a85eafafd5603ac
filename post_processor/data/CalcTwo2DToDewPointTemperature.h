#ifndef POST_PROCESSOR_DATA_CALCTWO2DTODEWPOINTTEMPERATURE_H
#define POST_PROCESSOR_DATA_CALCTWO2DTODEWPOINTTEMPERATURE_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! Dew-point temperature (model 7) from a temperature (input 1) and a relative
    humidity (input 2), in C. A negative humidity gives an invalid point.
*/
class CalcTwo2DToDewPointTemperature : public CalcTwo2DModelBase {
public:
    static const int TYPE = 7;

    explicit CalcTwo2DToDewPointTemperature(CreatorBase * creator = nullptr);

    CalcTwo2DToDewPointTemperature * clone() const override { return new CalcTwo2DToDewPointTemperature(*this); }
    std::string description() const override;
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DTODEWPOINTTEMPERATURE_H
