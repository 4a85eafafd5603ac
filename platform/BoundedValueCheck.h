#ifndef PLATFORM_BOUNDEDVALUECHECK_H
#define PLATFORM_BOUNDEDVALUECHECK_H

#include <functional>
#include <string>

namespace PLATFORM {

/*! The check of a number against an optional lower and upper bound, with
    the texts that tell the user why a number is refused. The validating
    number edit holds one. */
class BoundedValueCheck {
public:
    /*! How a bound applies. */
    enum BoundMode {
        NoBound   = 0,
        Exclusive = 1,  ///< the value must be greater (lower) or smaller (upper)
        Inclusive = 2   ///< equal to the bound is allowed
    };

    /*! The text of a content that is no number. */
    static const char * const INVALID_NUMBER_TEXT;

    /*! A check that replaces the bounds entirely: value, message to fill;
        true when the value is valid. */
    typedef std::function<bool(double value, std::string & message)> Validator;

    /*! Stores bound, mode and message; an empty message means the standard
        text ("Value must be higher or equal than 0"). */
    void setMinValue(double bound, int mode, const std::string & message);
    void setMaxValue(double bound, int mode, const std::string & message);

    /*! Checks \a value; \a message is emptied and, for an invalid value,
        filled with the reason (the upper bound's when both fail). */
    bool check(double value, std::string & message) const;

    Validator validator;    ///< when set, replaces the bound checks

private:
    double      m_lower = 0;
    int         m_lowerMode = NoBound;
    std::string m_lowerMessage;
    double      m_upper = 0;
    int         m_upperMode = NoBound;
    std::string m_upperMessage;
};

} // namespace PLATFORM

#endif // PLATFORM_BOUNDEDVALUECHECK_H
