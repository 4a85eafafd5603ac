/*
 * Smooths one time series, by a centred moving average or by exponential smoothing. calculate()
 * copies the input's times and values into the model, smooth() works on the values alone, and the
 * result goes out with the copied times. smooth() returns as many values as it gets, which keeps
 * times and values paired.
 */
#include "post_processor/data/CalcOne2DSmooth.h"

#include "post_processor/data/DerivedHeader.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

CalcOne2DSmooth::CalcOne2DSmooth(CreatorBase * creator) :
    CalcOne2DModelBase(creator, 2, 1)
{
    setParameterName(true, 0, "Double");
    setParameterName(true, 1, "MovingAverage");
    setParameterName(false, 0, "Alpha");
    setDoubleParameter(0, 0.5, false);
}

int CalcOne2DSmooth::calculate(const Dim2DOutp & input, Dim2DOutp & output, std::string & error) {
    // Notification is off because this runs inside a calculation, where it would call the
    // creator's update() again.
    setOutputUnits(input.header().xUnit(), input.header().valueUnit(), false);
    if (!inputUnitsFit(input)) {
        error = "Wrong data units.";
        return 0;
    }
    m_times = input.times().valuesAsDoubles();
    m_values = input.values().valuesAsDoubles();
    const std::vector<double> result = smooth(m_values);
    return output.setFromVectors(m_times, result, m_outputTimeUnit, m_outputValueUnit, false) ? 1 : 0;
}

std::vector<double> CalcOne2DSmooth::smooth(const std::vector<double> & y) const {
    const std::size_t n = y.size();
    if (n == 0)
        return std::vector<double>();
    std::vector<double> r(n, 0.0);
    r[0] = y[0];
    if (n == 1)
        return r;
    const int w = intParameter(1);
    if (w != 0) {
        r = y;
        // A width of -1 becomes 4294967295 here, so a series no longer than that comes back
        // unchanged below, as it does for width 1.
        const std::size_t uw = static_cast<std::size_t>(static_cast<unsigned int>(w));
        if (uw == 1 || n <= uw)
            return r;
        if (uw % 2 == 1) {
            const std::size_t h = (uw - 1) / 2;
            // Width 5 gives h = 2 and averages y[i - 2] to y[i + 2]. The first and last h points
            // lack a full window and keep their input values.
            for (std::size_t i = h; i + h < n; ++i) {
                double sum = 0;
                for (std::size_t k = i - h; k <= i + h; ++k)
                    sum += y[k];
                r[i] = sum / w;
            }
        }
        else {
            const std::size_t h = uw / 2;
            for (std::size_t i = h; i + h < n; ++i) {
                // An even width has no middle point, so one point more is taken and both ends
                // count half: for width 4 the weights are 0.5 + 1 + 1 + 1 + 0.5 = 4, the divisor.
                double sum = 0.5 * y[i - h] + 0.5 * y[i + h];
                for (std::size_t k = i - h + 1; k <= i + h - 1; ++k)
                    sum += y[k];
                r[i] = sum / w;
            }
        }
        return r;
    }
    const double a = doubleParameter(0);
    // With a = 0.5 the values 10, 20, 40 become 10, 15, 27.5.
    for (std::size_t i = 1; i < n; ++i)
        r[i] = r[i - 1] * (1 - a) + a * y[i];
    if (intParameter(0) > 0 && n >= 3) {
        // The first pass is kept because r is overwritten below. With the numbers above, s2
        // becomes 10, 12.5, 20.
        const std::vector<double> s1 = r;
        std::vector<double> s2 = s1;
        for (std::size_t i = 1; i < n; ++i)
            s2[i] = s2[i - 1] * (1 - a) + a * s1[i];
        for (std::size_t j = 2; j < n; ++j)
            r[j] = 2 * s1[j - 1] - s2[j - 2];
    }
    return r;
}

void CalcOne2DSmooth::setOutputHeader(const Dim2DOutp & input, Dim2DOutp & output) {
    const DimHeader & in = input.header();
    output.setName("Exponential smoothing");
    setDerivedHeader(output.header(), in, in.value(DimHeader::X_TITLE), in.value(DimHeader::Y_TITLE),
                     "Exponential smoothing");
}

} // namespace morvena_data
