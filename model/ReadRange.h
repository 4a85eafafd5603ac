#ifndef MODEL_READRANGE_H
#define MODEL_READRANGE_H

#include "base/Exception.h"
#include "base/FormatString.h"

namespace MORVENA {

/*! Reads one record per entry text into a list.

    For each text of [first, last) a default-constructed T reads the text
    (T::read(const std::string &)) and is appended to the end of \a list.
    A ZBL::Exception of a record is thrown on with the message
    "Error reading entry <n>!" added (location "[read_range]"), where n is the
    list's size before the append plus one; the failing record is not
    appended. Other exceptions pass unchanged. The list is not emptied first.
*/
template <typename Iter, typename List>
void read_range(Iter first, Iter last, List & list) {
    for (; first != last; ++first) {
        typename List::value_type entry;
        try {
            entry.read(*first);
        }
        catch (ZBL::Exception & ex) {
            throw ZBL::Exception(ex,
                ZBL::FormatString("Error reading entry %1!").arg(static_cast<unsigned long>(list.size() + 1)),
                "[read_range]");
        }
        list.push_back(entry);
    }
}

} // namespace MORVENA

#endif // MODEL_READRANGE_H
