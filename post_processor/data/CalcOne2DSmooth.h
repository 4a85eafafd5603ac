#ifndef POST_PROCESSOR_DATA_CALCONE2DSMOOTH_H
#define POST_PROCESSOR_DATA_CALCONE2DSMOOTH_H

#include <vector>

#include "post_processor/data/CalcOne2DModelBase.h"

namespace morvena_data {

/*! Smoothing of a time series (model type 2): a centred moving average
    over integer parameter 1 ("MovingAverage") points, or, when that is 0,
    exponential smoothing with the factor real parameter 0 ("Alpha"),
    trend-corrected when integer parameter 0 ("Double") is above 0.
    Any input fits; the output keeps the input's times and units.
*/
class CalcOne2DSmooth : public CalcOne2DModelBase {
public:
    static const int TYPE = 2;

    explicit CalcOne2DSmooth(CreatorBase * creator = nullptr);

    CalcOne2DSmooth * clone() const override { return new CalcOne2DSmooth(*this); }
    std::string description() const override { return "Create data by smooting original ones."; }
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input, Dim2DOutp & output, std::string & error) override;
    void setOutputHeader(const Dim2DOutp & input, Dim2DOutp & output) override;

    /*! The smoothed values of \a y with the current parameters (empty for
        an empty input). */
    std::vector<double> smooth(const std::vector<double> & y) const;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCONE2DSMOOTH_H
