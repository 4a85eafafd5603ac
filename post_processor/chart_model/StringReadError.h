#ifndef POST_PROCESSOR_CHART_MODEL_STRINGREADERROR_H
#define POST_PROCESSOR_CHART_MODEL_STRINGREADERROR_H

#include <stdexcept>
#include <string>

/*! A text in a post-processor file that cannot be read: a count or length
    out of its bounds ("Too much strings", "Wrong stringsize"). */
class StringReadError : public std::logic_error {
public:
    explicit StringReadError(const std::string & text) : std::logic_error(text) {}
};

#endif // POST_PROCESSOR_CHART_MODEL_STRINGREADERROR_H
