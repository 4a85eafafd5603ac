#ifndef RESULTCONV_WRITERCHECKS_H
#define RESULTCONV_WRITERCHECKS_H

#include <cstddef>
#include <string>
#include <vector>

#include "resultconv/ResultWriters.h"

namespace RESULTCONV {

/*! The size checks that the writers make before they open their file.
    Each returns true when the data suffice, else replaces the error text
    by "[writer]  message" and returns false. */
namespace WriterChecks {

/*! At least \a count rows, and each of the first \a count rows holds at
    least \a minLength values. \a context is put before the message
    (e.g. "Joined file 2: "). */
bool rows(const char * writer, std::size_t count, const ValueRows & values, std::size_t minLength,
          std::string & errmsg, const std::string & context = std::string());

/*! The first \a count entries of \a selection exist and each is a row
    number of a table of \a tableSize rows (\a what names the table). */
bool selection(const char * writer, const std::vector<int> & selection, std::size_t count,
               std::size_t tableSize, const char * what, std::string & errmsg);

} // namespace WriterChecks

} // namespace RESULTCONV

#endif // RESULTCONV_WRITERCHECKS_H
