#ifndef POST_PROCESSOR_DATA_CALCTWO2DTOABSOLUTEAIRMOISTURE_H
#define POST_PROCESSOR_DATA_CALCTWO2DTOABSOLUTEAIRMOISTURE_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! Absolute moisture content of air (model 4) from a temperature (input 1) and a
    relative humidity (input 2), in g of water vapour per kg of air.
*/
class CalcTwo2DToAbsoluteAirMoisture : public CalcTwo2DModelBase {
public:
    static const int TYPE = 4;

    explicit CalcTwo2DToAbsoluteAirMoisture(CreatorBase * creator = nullptr);

    CalcTwo2DToAbsoluteAirMoisture * clone() const override { return new CalcTwo2DToAbsoluteAirMoisture(*this); }
    std::string description() const override;
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DTOABSOLUTEAIRMOISTURE_H
