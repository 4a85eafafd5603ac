#ifndef POST_PROCESSOR_CHART_MODEL_WRONGTEEFILEFORMAT_H
#define POST_PROCESSOR_CHART_MODEL_WRONGTEEFILEFORMAT_H

#include <stdexcept>
#include <string>

/*! A chart stream that cannot be read: "invalid chart file header" for a
    wrong magic number, "invalid chart file" for a damaged chart or series
    data record. */
class WrongTeeFileFormat : public std::logic_error {
public:
    explicit WrongTeeFileFormat(const std::string & text) : std::logic_error(text) {}
};

#endif // POST_PROCESSOR_CHART_MODEL_WRONGTEEFILEFORMAT_H
