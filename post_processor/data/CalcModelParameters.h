#ifndef POST_PROCESSOR_DATA_CALCMODELPARAMETERS_H
#define POST_PROCESSOR_DATA_CALCMODELPARAMETERS_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "base/Unit.h"

namespace morvena_data {

class CreatorBase;

/*! What the one- and two-input calculation models share: numbered integer
    and real parameters with names (their number fixed at construction),
    the units given to the output series, and the owning creator (not
    owned), whose update() a change with notification runs, so that the
    series is rebuilt at once.

    Binary pieces: the output units as two int32 unit indices; each list as
    int32 count and entries (int32 or float64 value, then the name as a
    sized text without terminator).
*/
class CalcModelParameters {
public:
    typedef std::pair<std::int32_t, std::string>    IntParameter;
    typedef std::pair<double, std::string>          DoubleParameter;

    CalcModelParameters(CreatorBase * creator, unsigned intCount, unsigned doubleCount);
    virtual ~CalcModelParameters() = default;

    void setCreator(CreatorBase * creator) { m_creator = creator; }
    CreatorBase * creator() const { return m_creator; }

    unsigned intParameterCount() const { return static_cast<unsigned>(m_intParameters.size()); }
    unsigned doubleParameterCount() const { return static_cast<unsigned>(m_doubleParameters.size()); }
    /*! Value and name of parameter \a i; std::out_of_range beyond the count. */
    std::int32_t intParameter(unsigned i) const { return m_intParameters.at(i).first; }
    double doubleParameter(unsigned i) const { return m_doubleParameters.at(i).first; }
    const std::string & intParameterName(unsigned i) const { return m_intParameters.at(i).second; }
    const std::string & doubleParameterName(unsigned i) const { return m_doubleParameters.at(i).second; }
    /*! Store the value; with \a notify and a creator bound the creator's
        update() runs (its result is not used). std::out_of_range beyond the
        count. */
    void setIntParameter(unsigned i, std::int32_t value, bool notify);
    void setDoubleParameter(unsigned i, double value, bool notify);
    /*! Names integer parameter \a i (\a integer true) or real parameter i. */
    void setParameterName(bool integer, unsigned i, const std::string & name);
    void setOutputUnits(const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, bool notify);
    std::pair<ZBL::Unit, ZBL::Unit> outputUnits() const { return {m_outputTimeUnit, m_outputValueUnit}; }

protected:
    /*! The creator's update() when \a notify and a creator is bound (its
        result); 1 otherwise. */
    int notifyCreator(bool notify) const;

    void appendOutputUnits(std::string & buffer) const;
    void appendParameterLists(std::string & buffer) const;
    /*! Reads two unit indices and sets the output units (the unit list's
        exception for an unknown index). */
    void readOutputUnits(std::istream & in);
    /*! Reads both lists; std::logic_error "Readed values doesnt fit to
        calculator model" (parameters unchanged) when their sizes differ
        from this model's, and for a record that the buffer cannot hold. */
    void readParameterLists(std::istream & in);

    /*! Little helpers of the readers: std::logic_error "Calculation model
        record incomplete" when the buffer ends. */
    static std::int32_t readInt32(std::istream & in);
    static double readDouble(std::istream & in);

    ZBL::Unit   m_outputTimeUnit;
    ZBL::Unit   m_outputValueUnit;

private:
    CreatorBase *                   m_creator;
    std::vector<IntParameter>       m_intParameters;
    std::vector<DoubleParameter>    m_doubleParameters;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCMODELPARAMETERS_H
