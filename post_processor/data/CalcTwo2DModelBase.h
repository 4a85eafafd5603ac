#ifndef POST_PROCESSOR_DATA_CALCTWO2DMODELBASE_H
#define POST_PROCESSOR_DATA_CALCTWO2DMODELBASE_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Parameter.h"
#include "base/Unit.h"
#include "post_processor/data/CalcModelParameters.h"

class Dim2DOutp;

namespace morvena_data {

/*! A calculation of one time series from two (the model behind a
    DataCreator2DFromTwo2D, which owns it): a dew point from a temperature
    and a relative humidity, a sum, a mould index ...

    Both inputs are first resampled onto one common time grid
    (alignInputs()): the overlap of their time ranges, narrowed by the begin
    and end time, in steps of the step size, in the unit of input 1's time
    axis; the values by linear interpolation, in the units expected of each
    input (learnt from the inputs when the constructor left them undefined).

    Model numbers: 0 "Join", 1 "VTTMould", 2 "VTTWood", 3 "VapPress",
    4 "AbsMoist", 5 "Sum", 6 "Diff", 7 "Dewpoint".

    Binary form: int32 version 2, int32 modelType(), the begin time, end
    time and step size (parameter binary forms), the output units, the
    integer and the real parameter lists, one byte sameInputUnits.
*/
class CalcTwo2DModelBase : public CalcModelParameters {
public:
    static const std::int32_t VERSION = 2;

    /*! With fixed expected input units (moisture models). */
    CalcTwo2DModelBase(CreatorBase * creator, unsigned intCount, unsigned doubleCount,
                       const ZBL::Unit & input1Unit, const ZBL::Unit & input2Unit);
    /*! Input units learnt from the inputs; with \a sameInputUnits both
        inputs must be of one quantity. */
    CalcTwo2DModelBase(CreatorBase * creator, unsigned intCount, unsigned doubleCount, bool sameInputUnits);

    virtual CalcTwo2DModelBase * clone() const = 0;
    virtual std::string description() const = 0;
    virtual std::string & serialize(std::string & buffer) const;
    /*! Reads the form after version and type; the flag byte only when
        \a version is above 1. std::logic_error "Readed values doesnt fit to
        calculator model" when the lists do not match the model (the times
        and output units are taken over already). */
    virtual std::istream & deserialize(std::istream & buffer, int version);
    virtual int modelType() const = 0;
    /*! Recomputes \a output; nonzero on success, else 0 with a text in
        \a error. */
    virtual int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                          std::string & error) = 0;
    virtual void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) = 0;

    /*! Set the parameter's value in \a unit; with \a notify and a creator
        bound the creator's update() result, else 1. */
    int setBeginTime(double value, const ZBL::Unit & unit, bool notify);
    int setEndTime(double value, const ZBL::Unit & unit, bool notify);
    int setStepSize(double value, const ZBL::Unit & unit, bool notify);
    const ZBL::Parameter & beginTime() const { return m_beginTime; }
    const ZBL::Parameter & endTime() const { return m_endTime; }
    const ZBL::Parameter & stepSize() const { return m_stepSize; }
    bool sameInputUnits() const { return m_sameInputUnits; }

    std::pair<ZBL::Unit, ZBL::Unit> inputUnits() const { return {m_input1Unit, m_input2Unit}; }
    ZBL::Unit alignedTimeUnit() const { return m_gridTimeUnit; }
    const std::vector<double> & alignedTimes() const { return m_gridTimes; }
    const std::vector<double> & alignedValues1() const { return m_gridValues1; }
    const std::vector<double> & alignedValues2() const { return m_gridValues2; }

    /*! The inputs' value units have the base units expected of them. */
    bool inputUnitsFit(const Dim2DOutp & input1, const Dim2DOutp & input2) const;
    /*! Builds the common grid; false with a text in \a error when an input
        cannot be interpolated (times not strictly increasing, no points),
        its units cannot be converted, or the time ranges do not overlap
        (the grid is empty then). */
    bool alignInputs(const Dim2DOutp & input1, const Dim2DOutp & input2, std::string & error);

    /*! Largest number of grid points alignInputs() builds. */
    static const long MAX_GRID_POINTS = 50000000;

protected:
    /*! The common start of calculate(): the units check ("Wrong data
        units.") and the alignment. */
    bool prepare(const Dim2DOutp & input1, const Dim2DOutp & input2, std::string & error);
    /*! calculate() of the models that compute each point from the two
        grid values alone: prepare(), the grid values of input 1 in \a unit1
        and of input 2 in \a unit2 (each, when undefined, in input 1's
        expected unit as learnt by the alignment),
        \a formula on each pair, fillOutput(). */
    int calculatePointwise(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                           std::string & error, const ZBL::Unit & unit1, const ZBL::Unit & unit2,
                           double (*formula)(double, double));
    /*! calculate() of the models that combine two series of one quantity
        (sum, difference): the output's value unit is input 1's value unit
        as it is now (which the units learnt at the first calculation may
        differ from), both inputs are taken in it, \a formula on each pair. */
    int calculateInUnitOfInput1(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                std::string & error, double (*formula)(double, double));
    /*! Grid values of input 1 (\a second false) or input 2 converted into
        \a unit; false with the conversion's text in \a error. */
    bool gridValuesIn(bool second, const ZBL::Unit & unit, std::vector<double> & values, std::string & error) const;
    /*! The grid times converted into \a unit; false with the conversion's
        text in \a error. */
    bool gridTimesIn(const ZBL::Unit & unit, std::vector<double> & times, std::string & error) const;
    /*! The grid as a surface climate: times in "h", input 1 in "C", input
        2 in "%"; false with the conversion's text in \a error. */
    bool gridClimate(std::vector<double> & hours, std::vector<double> & T, std::vector<double> & RH,
                     std::string & error) const;
    /*! Fills \a output with the grid times in the output time unit and
        \a values in the output value unit; a NaN value becomes an invalid
        point. 1 on success, 0 with a text in \a error. */
    int fillOutput(Dim2DOutp & output, const std::vector<double> & values, std::string & error) const;
    /*! The header frame: \a name as the output's name, "XTitle" "Time in
        [<output time unit>]", \a yTitle and \a fileType, the rest as
        setDerivedHeader() from input 1. */
    void setStandardHeader(const Dim2DOutp & input1, Dim2DOutp & output, const std::string & name,
                           const std::string & yTitle, const std::string & fileType) const;
    /*! The header of the models that combine two series of one quantity:
        \a title as name and file type, input 1's "YTitle". */
    void setCombinationHeader(const Dim2DOutp & input1, Dim2DOutp & output, const std::string & title) const;

    ZBL::Unit   m_input1Unit;
    ZBL::Unit   m_input2Unit;

private:
    ZBL::Parameter      m_beginTime;
    ZBL::Parameter      m_endTime;
    ZBL::Parameter      m_stepSize;
    ZBL::Unit           m_gridTimeUnit;
    std::vector<double> m_gridTimes;
    std::vector<double> m_gridValues1;
    std::vector<double> m_gridValues2;
    bool                m_sameInputUnits;
};

/*! The keyword of model number \a type; empty for an unknown number. */
std::string twoInputModelName(int type);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCTWO2DMODELBASE_H
