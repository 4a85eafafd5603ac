/*
 * Tests a number against an optional lower and upper bound and words the reason for a refusal. The
 * setters only store a bound, its mode and a custom text; check reads them on each call, so a
 * change counts from the next check on. A validator, when set, decides alone and the stored bounds
 * are ignored.
 */
#include "platform/BoundedValueCheck.h"

#include "platform/ValueText.h"

namespace PLATFORM {

const char * const BoundedValueCheck::INVALID_NUMBER_TEXT = "Content doesn't represent a valid number.";

void BoundedValueCheck::setMinValue(double bound, int mode, const std::string & message) {
    m_lower = bound;
    m_lowerMode = mode;
    m_lowerMessage = message;
}

void BoundedValueCheck::setMaxValue(double bound, int mode, const std::string & message) {
    m_upper = bound;
    m_upperMode = mode;
    m_upperMessage = message;
}

bool BoundedValueCheck::check(double value, std::string & message) const {
    message.clear();
    if (validator)
        return validator(value, message);
    bool valid = true;
    if (m_lowerMode != NoBound) {
        // Phrased as the accepted case, so a NaN, for which every comparison is false, fails a
        // bound that is set.
        const bool ok = m_lowerMode == Exclusive ? value > m_lower : value >= m_lower;
        if (!ok) {
            valid = false;
            message = !m_lowerMessage.empty()
                      ? m_lowerMessage
                      : std::string("Value must be higher ") + (m_lowerMode == Inclusive ? "or equal " : "")
                            + "than " + generalFormat(m_lower);
        }
    }
    // Runs even after a lower failure: with bounds 10 and 5, the value 7 fails both and keeps this
    // text.
    if (m_upperMode != NoBound) {
        const bool ok = m_upperMode == Exclusive ? value < m_upper : value <= m_upper;
        if (!ok) {
            valid = false;
            message = !m_upperMessage.empty()
                      ? m_upperMessage
                      : std::string("Value must be lower ") + (m_upperMode == Inclusive ? "or equal " : "")
                            + "than " + generalFormat(m_upper);
        }
    }
    return valid;
}

} // namespace PLATFORM
