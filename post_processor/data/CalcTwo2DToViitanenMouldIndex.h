#ifndef POST_PROCESSOR_DATA_CALCTWO2DTOVIITANENMOULDINDEX_H
#define POST_PROCESSOR_DATA_CALCTWO2DTOVIITANENMOULDINDEX_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! The VTT mould index M (model 1, "VTTMould") of a surface from its
    temperature (input 1) and relative humidity (input 2): 0 no growth, up
    to about 6 heavy growth. Growth while the humidity lies at or above the
    critical humidity, decline after the surface has dried, each scaled by
    the sensitivity classes (integer parameters "MaterialClass",
    "SurfaceClass", "DeclineClass"; defaults 1, 1, 4).

    The index is integrated over the common time grid with the rates per
    hour of the model times each step's length in hours. A point with a
    relative humidity at or below 0 (a sensor drop-out) is invalid; the
    index is carried over it unchanged. Output in "%" (the index
    unscaled) over time in "d".
*/
class CalcTwo2DToViitanenMouldIndex : public CalcTwo2DModelBase {
public:
    static const int TYPE = 1;

    explicit CalcTwo2DToViitanenMouldIndex(CreatorBase * creator = nullptr);

    CalcTwo2DToViitanenMouldIndex * clone() const override { return new CalcTwo2DToViitanenMouldIndex(*this); }
    std::string description() const override;
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    /*! Named "Mould index M: <material> S: <surface> D: <decline>". */
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;

    /*! The critical relative humidity in % at \a T in C for the material
        class. */
    double criticalHumidity(double T) const;
    /*! The mould index over the hours \a hours (time of each point) for the
        temperatures \a T in C and humidities \a RH in %; NaN at the invalid
        points. */
    std::vector<double> mouldIndex(const std::vector<double> & hours, const std::vector<double> & T,
                                   const std::vector<double> & RH) const;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DTOVIITANENMOULDINDEX_H
