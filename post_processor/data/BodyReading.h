#ifndef POST_PROCESSOR_DATA_BODYREADING_H
#define POST_PROCESSOR_DATA_BODYREADING_H

#include <cstdint>
#include <istream>
#include <string>

namespace clib { class Notification; }

/*! Small pieces the version-4 body readers of profiles and fields share. */
namespace body_reading {

/*! The next line of \a in that holds more than blanks, tabs and carriage
    returns; false at the end of the stream. */
bool nextLine(std::istream & in, std::string & line);
/*! Whether \a cells values of at least two bytes each ("0 ") fit into
    \a bytes; a negative \a bytes (not known) lets every count pass. Counts
    read from a file are checked so before anything is allocated. */
bool cellsFit(std::uint64_t cells, std::int64_t bytes);
/*! The message of kind 3 (finished) when \a notification is given; returns
    \a code. */
int finished(clib::Notification * notification, int code);
/*! The number after the first word of \a line when that word contains
    \a keyword (a written line "NumXKoo=\t12" gives 12); 0 otherwise. */
int countOfLine(const std::string & line, const char * keyword);

} // namespace body_reading

#endif // POST_PROCESSOR_DATA_BODYREADING_H
