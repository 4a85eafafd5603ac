#ifndef POST_PROCESSOR_DATA_CALCTWO2DTOVIITANENWOODDEGRADATION_H
#define POST_PROCESSOR_DATA_CALCTWO2DTOVIITANENWOODDEGRADATION_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! The VTT wood decay model (model 2, "VTTWood"): the mass loss in % of
    wood by decay from its temperature (input 1) and relative humidity
    (input 2). An activation state grows towards 1 over the critical time
    while the wood is warm and wet (above 95 %), and falls back over two
    years otherwise; mass is lost while the activation has reached the
    level that integer parameter 0 ("Activation start") sets:
    0 start inactive, loss from full activation; 1 start active; 2 start
    inactive, loss at once; 3 and above start active, loss at once.

    A point with a relative humidity at or below 0 is invalid, the state is
    carried over it; a critical time that is not positive and finite (too
    hot for decay) leaves activation and mass unchanged at that point.
*/
class CalcTwo2DToViitanenWoodDegradation : public CalcTwo2DModelBase {
public:
    static const int TYPE = 2;

    explicit CalcTwo2DToViitanenWoodDegradation(CreatorBase * creator = nullptr);

    CalcTwo2DToViitanenWoodDegradation * clone() const override {
        return new CalcTwo2DToViitanenWoodDegradation(*this);
    }
    std::string description() const override;
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    /*! Named "Wood degradation A: <activation start>". */
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;

    /*! The critical time in hours at \a T in C and \a RH in %. */
    static double criticalTime(double T, double RH);
    /*! The mass loss in % over the hours \a hours for the temperatures
        \a T in C and humidities \a RH in %; NaN at the invalid points. */
    std::vector<double> massLoss(const std::vector<double> & hours, const std::vector<double> & T,
                                 const std::vector<double> & RH) const;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DTOVIITANENWOODDEGRADATION_H
