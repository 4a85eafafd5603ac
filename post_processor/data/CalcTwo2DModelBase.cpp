/*
 * Brings two time series onto one time grid so that a model can calculate from pairs of values,
 * and handles the model's record, time limits and output. A calculation runs through prepare(),
 * which checks the units and then has alignInputs() build the grid; the grid getters convert that
 * grid into the units a formula needs, and fillOutput() writes the result. The grid stays in the
 * members between calls and is rebuilt by each alignment. Units left undefined at construction are
 * learnt in the first alignment and kept, so later inputs are checked against them and converted
 * into them.
 */
#include "post_processor/data/CalcTwo2DModelBase.h"

#include <cmath>
#include <exception>
#include <sstream>

#include "base/LinearSpline.h"
#include "base/UnitVector.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DerivedHeader.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

namespace {

ZBL::Parameter defaultParameter(const char * name, double value, const char * unit) {
    return ZBL::Parameter(name, value, unit);
}

/*! The values (\a times false) or times of \a input converted into \a unit;
    an undefined \a unit first becomes the input's own. */
std::vector<double> convertedAxis(const Dim2DOutp & input, bool times, ZBL::Unit & unit) {
    ZBL::UnitVector v;
    v.unit = times ? input.header().xUnit() : input.header().valueUnit();
    v.values = times ? input.times().valuesAsDoubles() : input.values().valuesAsDoubles();
    // The unit is a reference to a member of the model, so what is learnt here outlasts the call.
    if (unit == ZBL::Unit())
        unit = v.unit;
    // A failing conversion leaves by exception; alignInputs() catches it and turns it into its
    // error text.
    v.convert(unit);
    return v.values;
}

bool prepareSpline(ZBL::LinearSpline & spline, const std::vector<double> & x, const std::vector<double> & y,
                   std::string & error)
{
    spline.setValues(x.begin(), x.end(), y.begin());
    return spline.makeSpline(error);
}

} // namespace

// The -1 defaults mean "not set": in hours the begin and end time read as -24, which alignInputs()
// ignores, and a step size that is not positive is replaced there.
CalcTwo2DModelBase::CalcTwo2DModelBase(CreatorBase * creator, unsigned intCount, unsigned doubleCount,
                                       const ZBL::Unit & input1Unit, const ZBL::Unit & input2Unit) :
    CalcModelParameters(creator, intCount, doubleCount),
    m_input1Unit(input1Unit),
    m_input2Unit(input2Unit),
    m_beginTime(defaultParameter("Begin time", -1, "d")),
    m_endTime(defaultParameter("End time", -1, "d")),
    m_stepSize(defaultParameter("Step size", -1, "h")),
    m_sameInputUnits(false)
{
}

CalcTwo2DModelBase::CalcTwo2DModelBase(CreatorBase * creator, unsigned intCount, unsigned doubleCount,
                                       bool sameInputUnits) :
    CalcTwo2DModelBase(creator, intCount, doubleCount, ZBL::Unit(), ZBL::Unit())
{
    // Set in the body because a delegating constructor cannot initialize members itself.
    m_sameInputUnits = sameInputUnits;
}

std::string & CalcTwo2DModelBase::serialize(std::string & buffer) const {
    binary_buffer::appendInt32(buffer, VERSION);
    binary_buffer::appendInt32(buffer, modelType());
    // The parameters write to a stream, while the rest of the record is appended to a string, so
    // their bytes are collected here first.
    std::ostringstream times(std::ios::binary);
    m_beginTime.writeBinary(times);
    m_endTime.writeBinary(times);
    m_stepSize.writeBinary(times);
    buffer += times.str();
    appendOutputUnits(buffer);
    appendParameterLists(buffer);
    binary_buffer::appendByte(buffer, m_sameInputUnits ? 1 : 0);
    return buffer;
}

std::istream & CalcTwo2DModelBase::deserialize(std::istream & buffer, int version) {
    // Read into locals, so that a record failing within these three parameters leaves the model's
    // times untouched.
    ZBL::Parameter begin, end, step;
    begin.readBinary(buffer);
    end.readBinary(buffer);
    step.readBinary(buffer);
    m_beginTime = begin;
    m_endTime = end;
    m_stepSize = step;
    readOutputUnits(buffer);
    readParameterLists(buffer);
    // A version 1 record ends before the flag; the model then keeps the setting it already has.
    if (version > 1) {
        unsigned char flag;
        if (!binary_buffer::readByte(buffer, flag))
            throw std::logic_error("Calculation model record incomplete");
        m_sameInputUnits = flag != 0;
    }
    return buffer;
}

int CalcTwo2DModelBase::setBeginTime(double value, const ZBL::Unit & unit, bool notify) {
    m_beginTime.set(value, unit);
    return notifyCreator(notify);
}

int CalcTwo2DModelBase::setEndTime(double value, const ZBL::Unit & unit, bool notify) {
    m_endTime.set(value, unit);
    return notifyCreator(notify);
}

int CalcTwo2DModelBase::setStepSize(double value, const ZBL::Unit & unit, bool notify) {
    m_stepSize.set(value, unit);
    return notifyCreator(notify);
}

bool CalcTwo2DModelBase::inputUnitsFit(const Dim2DOutp & input1, const Dim2DOutp & input2) const {
    const ZBL::Unit undefined;
    const unsigned base1 = input1.header().valueUnit().baseUnitId();
    const unsigned base2 = input2.header().valueUnit().baseUnitId();
    // The two inputs are compared with each other only while neither unit is known. Once the
    // alignment has learnt them, each input is tested against its own expected unit.
    if (m_input1Unit == undefined && m_input2Unit == undefined)
        return !m_sameInputUnits || base1 == base2;
    if (m_input1Unit != undefined && m_input1Unit.baseUnitId() != base1)
        return false;
    if (m_input2Unit == undefined)
        return true;
    return m_input2Unit.baseUnitId() == base2;
}

bool CalcTwo2DModelBase::alignInputs(const Dim2DOutp & input1, const Dim2DOutp & input2, std::string & error) {
    error.clear();
    m_gridTimes.clear();
    m_gridValues1.clear();
    m_gridValues2.clear();
    try {
        const std::vector<double> v1 = convertedAxis(input1, false, m_input1Unit);
        const std::vector<double> v2 = convertedAxis(input2, false, m_input2Unit);
        // Input 1 must come first: it settles an undefined grid time unit, into which the times of
        // input 2 are then converted.
        const std::vector<double> t1 = convertedAxis(input1, true, m_gridTimeUnit);
        const std::vector<double> t2 = convertedAxis(input2, true, m_gridTimeUnit);

        // The splines first: they refuse inputs without points before the
        // range is taken from their ends.
        ZBL::LinearSpline s1, s2;
        if (!prepareSpline(s1, t1, v1, error) || !prepareSpline(s2, t2, v2, error))
            return false;

        // The overlap runs from the later start to the earlier end: series over 0 to 100 and 10 to
        // 80 share 10 to 80.
        double start = std::max(t1.front(), t2.front());
        double end = std::min(t1.back(), t2.back());
        const double begin = m_beginTime.get_value(m_gridTimeUnit);
        const double last = m_endTime.get_value(m_gridTimeUnit);
        // The limits count only as a pair; if one is negative after truncation, both are ignored.
        // They can only narrow the overlap: 20 and 200 turn 10 to 80 into 20 to 80.
        if (std::trunc(begin) >= 0 && std::trunc(last) >= 0) {
            if (begin > start)
                start = begin;
            if (last < end)
                end = last;
        }

        const ZBL::Unit & timeUnit1 = input1.header().xUnit();
        // A step without a name, not above 0 (NaN included) or of another quantity is replaced by
        // 1 in input 1's time unit. The replacement is stored in the model, so stepSize() and
        // serialize() show it afterwards.
        if (m_stepSize.name.empty() || !(m_stepSize.value > 0)
            || m_stepSize.IO_unit.baseUnitId() != m_gridTimeUnit.baseUnitId())
            m_stepSize = ZBL::Parameter("Step size", 1, timeUnit1);
        const double step = m_stepSize.get_value(m_gridTimeUnit);

        // The range 10 to 80 with step 20 gives 70 / 20 + 1 = 4.5, hence 4 points: 10, 30, 50, 70.
        // The end is met only if it lies on a step. A range of a single instant still gives one
        // point.
        const double count = std::trunc((end - start) / step + 1);
        // Written as a negation so that a NaN count is refused too.
        if (!(count >= 1)) {
            error = "The time ranges of the two data sets do not overlap.";
            return false;
        }
        // Tested while still a double, because converting a value too large for long is undefined.
        if (count > MAX_GRID_POINTS) {
            error = "Too many time steps for the common time grid.";
            return false;
        }
        const long n = static_cast<long>(count);
        m_gridTimes.reserve(n);
        m_gridValues1.reserve(n);
        m_gridValues2.reserve(n);
        for (long i = 0; i < n; ++i) {
            // Computed from the index rather than by adding up steps, so rounding errors do not
            // accumulate along the grid.
            const double t = i * step + start;
            m_gridTimes.push_back(t);
            m_gridValues1.push_back(s1.value(t));
            m_gridValues2.push_back(s2.value(t));
        }
        return true;
    }
    catch (const std::exception & e) {
        // The exception may come after some points were stored; clearing all three vectors keeps
        // their lengths equal.
        m_gridTimes.clear();
        m_gridValues1.clear();
        m_gridValues2.clear();
        error = e.what();
        return false;
    }
}

bool CalcTwo2DModelBase::prepare(const Dim2DOutp & input1, const Dim2DOutp & input2, std::string & error) {
    // The check has to precede the alignment, which learns undefined units and would thereby
    // switch off the comparison of the two inputs.
    if (!inputUnitsFit(input1, input2)) {
        error = "Wrong data units.";
        return false;
    }
    return alignInputs(input1, input2, error);
}

int CalcTwo2DModelBase::calculatePointwise(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                           std::string & error, const ZBL::Unit & unit1, const ZBL::Unit & unit2,
                                           double (*formula)(double, double))
{
    if (!prepare(input1, input2, error))
        return 0;
    std::vector<double> a, b;
    // The fallback is read after prepare(), when m_input1Unit is settled. Input 2 falls back to
    // the same unit, so the formula gets both values on one scale.
    if (!gridValuesIn(false, unit1 == ZBL::Unit() ? m_input1Unit : unit1, a, error)
        || !gridValuesIn(true, unit2 == ZBL::Unit() ? m_input1Unit : unit2, b, error))
        return 0;
    // Both vectors come from the same grid and have equal length; a is reused for the results.
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = formula(a[i], b[i]);
    return fillOutput(output, a, error);
}

namespace {

/*! \a values converted from \a from into \a to; false with the
    conversion's text in \a error. */
bool convertInto(const std::vector<double> & values, const ZBL::Unit & from, const ZBL::Unit & to,
                 std::vector<double> & result, std::string & error)
{
    ZBL::UnitVector v;
    v.unit = from;
    v.values = values;
    try {
        v.convert(to);
    }
    catch (const std::exception & e) {
        error = e.what();
        return false;
    }
    // Reached only after a successful conversion, so a failure leaves the caller's vector as it
    // was.
    result.swap(v.values);
    return true;
}

} // namespace

int CalcTwo2DModelBase::calculateInUnitOfInput1(const Dim2DOutp & input1, const Dim2DOutp & input2,
                                                Dim2DOutp & output, std::string & error,
                                                double (*formula)(double, double))
{
    const ZBL::Unit unit = input1.header().valueUnit();
    // The units must be set before the calculation, since fillOutput() labels the values with the
    // output unit and does not convert them. Notification is off to keep the creator's update()
    // from running within it.
    setOutputUnits(ZBL::Unit("d"), unit, false);
    return calculatePointwise(input1, input2, output, error, unit, unit, formula);
}

bool CalcTwo2DModelBase::gridValuesIn(bool second, const ZBL::Unit & unit, std::vector<double> & values,
                                      std::string & error) const
{
    // The grid values are stored in the expected input units, so these are the units to convert
    // from.
    return convertInto(second ? m_gridValues2 : m_gridValues1, second ? m_input2Unit : m_input1Unit, unit, values,
                       error);
}


bool CalcTwo2DModelBase::gridTimesIn(const ZBL::Unit & unit, std::vector<double> & times, std::string & error) const {
    return convertInto(m_gridTimes, m_gridTimeUnit, unit, times, error);
}

bool CalcTwo2DModelBase::gridClimate(std::vector<double> & hours, std::vector<double> & T, std::vector<double> & RH,
                                     std::string & error) const
{
    // The chain stops at the first failure; vectors filled before it keep their new content.
    return gridTimesIn(ZBL::Unit("h"), hours, error) && gridValuesIn(false, ZBL::Unit("C"), T, error)
           && gridValuesIn(true, ZBL::Unit("%"), RH, error);
}

int CalcTwo2DModelBase::fillOutput(Dim2DOutp & output, const std::vector<double> & values,
                                   std::string & error) const
{
    std::vector<double> t;
    if (!gridTimesIn(m_outputTimeUnit, t, error) || t.size() != values.size())
        return 0;
    const std::uint32_t n = static_cast<std::uint32_t>(values.size());
    DimValueVector times(t.data(), n);
    DimValueVector result(n);
    // A NaN is not stored, so that point stays as the vector's constructor made it.
    for (std::uint32_t i = 0; i < n; ++i)
        if (!std::isnan(values[i]))
            result.set(i, DimValue(values[i]));
    return output.setValues(times, result, m_outputTimeUnit, m_outputValueUnit, false) ? 1 : 0;
}

void CalcTwo2DModelBase::setStandardHeader(const Dim2DOutp & input1, Dim2DOutp & output, const std::string & name,
                                           const std::string & yTitle, const std::string & fileType) const
{
    output.setName(name);
    // the series comes from where its first input came from: a chart of it
    // is titled by that source like a chart of the input
    output.setSourceText(input1.sourceText());
    // The title takes the output time unit as it is now, so the output units must be set before
    // the header is written.
    setDerivedHeader(output.header(), input1.header(), "Time in [" + m_outputTimeUnit.name() + "]", yTitle,
                     fileType);
}

void CalcTwo2DModelBase::setCombinationHeader(const Dim2DOutp & input1, Dim2DOutp & output,
                                              const std::string & title) const
{
    setStandardHeader(input1, output, title, input1.header().value(DimHeader::Y_TITLE), title);
}

std::string twoInputModelName(int type) {
    // The position in the list is the model number: 5 gives "Sum", while -1 and 8 give an empty
    // string. The bound below must grow with the list.
    static const char * const NAMES[] = {"Join", "VTTMould", "VTTWood", "VapPress", "AbsMoist", "Sum", "Diff",
                                         "Dewpoint"};
    return type >= 0 && type < 8 ? NAMES[type] : "";
}

} // namespace morvena_data
