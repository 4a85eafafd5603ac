#include "resultconv/WriterChecks.h"

#include "resultconv/WriterStream.h"

namespace RESULTCONV {

namespace WriterChecks {

bool rows(const char * writer, std::size_t count, const ValueRows & values, std::size_t minLength,
          std::string & errmsg, const std::string & context) {
    if (values.size() < count)
        return writerFailure(writer, context + "Fewer value rows (" + std::to_string(values.size()) + ") than time points (" +
                             std::to_string(count) + ")!", errmsg);
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i].size() < minLength)
            return writerFailure(writer, context + "Value row " + std::to_string(i + 1) + " holds " +
                                 std::to_string(values[i].size()) + " values, expected at least " +
                                 std::to_string(minLength) + "!", errmsg);
    }
    return true;
}

bool selection(const char * writer, const std::vector<int> & selection, std::size_t count,
               std::size_t tableSize, const char * what, std::string & errmsg) {
    if (selection.size() < count)
        return writerFailure(writer, "The selection list holds " + std::to_string(selection.size()) +
                             " entries, fewer than the " + std::to_string(count) + " values of a row!", errmsg);
    for (std::size_t j = 0; j < count; ++j) {
        const int s = selection[j];
        if (s < 0 || static_cast<std::size_t>(s) >= tableSize)
            return writerFailure(writer, "Number " + std::to_string(s) + " of the selection list has no row in the " +
                                 what + " geometry table!", errmsg);
    }
    return true;
}

} // namespace WriterChecks

} // namespace RESULTCONV
