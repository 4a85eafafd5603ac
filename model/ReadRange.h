#ifndef MODEL_READRANGE_H
#define MODEL_READRANGE_H

#include <utility>

#include "base/Exception.h"
#include "base/FormatString.h"

namespace MORVENA {

/*! Reads one record from its entry text and appends it to a list.

    A default-constructed T reads \a text (T::read(const std::string &)) and
    is moved to the end of \a list. A ZBL::Exception of the record is thrown
    on with the message "Error reading entry <n>!" added (location
    "[read_range]"), where n is the list's size before the append plus one;
    the failing record is not appended. Other exceptions pass unchanged.
*/
template <typename Text, typename List>
void read_entry(const Text & text, List & list) {
    typename List::value_type entry;
    try {
        entry.read(text);
    }
    catch (ZBL::Exception & ex) {
        throw ZBL::Exception(ex,
            ZBL::FormatString("Error reading entry %1!").arg(static_cast<unsigned long>(list.size() + 1)),
            "[read_range]");
    }
    list.push_back(std::move(entry));
}

/*! Reads one record per entry text into a list: read_entry() for each text
    of [first, last), in order. The list is not emptied first. */
template <typename Iter, typename List>
void read_range(Iter first, Iter last, List & list) {
    for (; first != last; ++first)
        read_entry(*first, list);
}

} // namespace MORVENA

#endif // MODEL_READRANGE_H
