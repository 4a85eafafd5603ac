/*
 * Holds a model's numbered parameters and output units, tells the owning creator about changes,
 * and moves this state to and from a binary record. The setters store first and then go through
 * notifyCreator(). The append methods add to the end of a string and the read methods consume the
 * same fields in the same order, so both sides of a pair must be changed together. Reading fills
 * local objects first and replaces the members at the end, so an exception midway leaves that
 * group of members as it was.
 */
#include "post_processor/data/CalcModelParameters.h"

#include <istream>
#include <stdexcept>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/SizedString.h"

namespace morvena_data {

namespace {

const char * const MISFIT = "Readed values doesnt fit to calculator model";

void appendSizedText(std::string & buffer, const std::string & text) {
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(text.size()));
    buffer += text;
}

/*! A list count: it must be the model's own \a expected (a stored list of
    another length cannot be taken over, so nothing is allocated for it),
    and the buffer must hold that many entries of \a entrySize bytes. */
std::size_t readCount(std::istream & in, std::size_t expected, std::int64_t entrySize) {
    std::int32_t n;
    if (!binary_buffer::readInt32(in, n))
        throw std::logic_error("Calculation model record incomplete");
    // The sign test comes first because the cast would turn -1 into a huge unsigned number.
    // countFits() is asked only once n equals the model's own count.
    if (n < 0 || static_cast<std::size_t>(n) != expected || !binary_buffer::countFits(in, n, entrySize))
        throw std::logic_error(MISFIT);
    return static_cast<std::size_t>(n);
}

} // namespace

CalcModelParameters::CalcModelParameters(CreatorBase * creator, unsigned intCount, unsigned doubleCount) :
    m_creator(creator),
    m_intParameters(intCount, IntParameter(0, std::string())),
    m_doubleParameters(doubleCount, DoubleParameter(0.0, std::string()))
{
}

void CalcModelParameters::setIntParameter(unsigned i, std::int32_t value, bool notify) {
    // at() throws before anything is stored, so a bad index never reaches the creator.
    m_intParameters.at(i).first = value;
    notifyCreator(notify);
}

void CalcModelParameters::setDoubleParameter(unsigned i, double value, bool notify) {
    m_doubleParameters.at(i).first = value;
    notifyCreator(notify);
}

void CalcModelParameters::setParameterName(bool integer, unsigned i, const std::string & name) {
    if (integer)
        m_intParameters.at(i).second = name;
    else
        m_doubleParameters.at(i).second = name;
}

void CalcModelParameters::setOutputUnits(const ZBL::Unit & timeUnit, const ZBL::Unit & valueUnit, bool notify) {
    m_outputTimeUnit = timeUnit;
    m_outputValueUnit = valueUnit;
    notifyCreator(notify);
}

int CalcModelParameters::notifyCreator(bool notify) const {
    if (!notify || m_creator == nullptr)
        return 1;
    // Whatever text update() leaves here is dropped; the caller learns only success or failure, as
    // 1 or 0.
    std::string message;
    return m_creator->update(message, nullptr) ? 1 : 0;
}

void CalcModelParameters::appendOutputUnits(std::string & buffer) const {
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_outputTimeUnit.id()));
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_outputValueUnit.id()));
}

void CalcModelParameters::appendParameterLists(std::string & buffer) const {
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_intParameters.size()));
    for (const IntParameter & p : m_intParameters) {
        binary_buffer::appendInt32(buffer, p.first);
        appendSizedText(buffer, p.second);
    }
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_doubleParameters.size()));
    for (const DoubleParameter & p : m_doubleParameters) {
        binary_buffer::appendDouble(buffer, p.first);
        appendSizedText(buffer, p.second);
    }
}

void CalcModelParameters::readOutputUnits(std::istream & in) {
    const std::int32_t timeId = readInt32(in);
    const std::int32_t valueId = readInt32(in);
    // Both units are built before either member is assigned, so an unknown second index does not
    // leave a new time unit beside an old value unit.
    const ZBL::Unit timeUnit(static_cast<unsigned int>(timeId));
    const ZBL::Unit valueUnit(static_cast<unsigned int>(valueId));
    m_outputTimeUnit = timeUnit;
    m_outputValueUnit = valueUnit;
}

void CalcModelParameters::readParameterLists(std::istream & in) {
    // The smallest entry has an empty name: 4 bytes for the value and 4 for the name's length. A
    // list of 3 entries therefore needs at least 24 bytes.
    std::vector<IntParameter> ints(readCount(in, m_intParameters.size(), 8));
    for (IntParameter & p : ints) {
        p.first = readInt32(in);
        readSizedString(p.second, in, false);
    }
    // With a float64 value the smallest entry is 8 + 4 = 12 bytes.
    std::vector<DoubleParameter> doubles(readCount(in, m_doubleParameters.size(), 12));
    for (DoubleParameter & p : doubles) {
        p.first = readDouble(in);
        readSizedString(p.second, in, false);
    }
    // Swapped only after both lists have been read, so they change together or not at all.
    m_intParameters.swap(ints);
    m_doubleParameters.swap(doubles);
}

std::int32_t CalcModelParameters::readInt32(std::istream & in) {
    std::int32_t v;
    if (!binary_buffer::readInt32(in, v))
        throw std::logic_error("Calculation model record incomplete");
    return v;
}

double CalcModelParameters::readDouble(std::istream & in) {
    double v;
    if (!binary_buffer::readDouble(in, v))
        throw std::logic_error("Calculation model record incomplete");
    return v;
}

} // namespace morvena_data
