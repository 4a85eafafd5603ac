#ifndef BASE_PTR_LIST_H
#define BASE_PTR_LIST_H

#include <algorithm>
#include <cstddef>
#include <list>

#include "base/Exception.h"

namespace ZBL {

/*! A list of pointers in insertion order that owns the objects they point to.

    Clearing or destroying the list deletes every element. A non-null pointer
    can be held only once (otherwise it would be deleted twice); null entries
    are allowed any number of times and can be replaced later through the
    references that back(), at() and the iterators give.

    The list is not copyable: two lists must never own the same objects.
*/
template <typename T>
class ptr_list {
public:
    typedef typename std::list<T*>::iterator        iterator;
    typedef typename std::list<T*>::const_iterator  const_iterator;

    ptr_list() = default;
    ptr_list(const ptr_list &) = delete;
    ptr_list & operator=(const ptr_list &) = delete;

    /*! Deletes every element, then the list. */
    virtual ~ptr_list() { clear(); }

    /*! Appends \a p at the end and takes ownership of it.
        Throws ZBL::Exception "Pointer already exists in the list." when \a p
        is not null and already held; the list is then unchanged (and the
        caller keeps ownership of \a p). */
    void add(T * p) {
        if (p != nullptr && std::find(m_items.begin(), m_items.end(), p) != m_items.end())
            throw Exception("Pointer already exists in the list.", "[ptr_list<T>::add]");
        m_items.push_back(p);
    }

    /*! Deletes every non-null element and empties the list. */
    void clear() {
        // Take the pointers out first, so that an element whose destructor
        // looks at this list never sees a dangling entry.
        std::list<T*> items;
        items.swap(m_items);
        for (T * p : items)
            delete p;
    }

    /*! Number of entries (null entries included). */
    std::size_t size() const { return m_items.size(); }
    /*! True when the list holds no entries. */
    bool empty() const { return m_items.empty(); }

    /*! The entry at position \a index (walks the list from the front).
        Throws ZBL::Exception "Index out of range." when \a index is not
        smaller than size(). */
    T *& at(std::size_t index) {
        checkIndex(index);
        iterator it = m_items.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(index));
        return *it;
    }
    T * at(std::size_t index) const {
        checkIndex(index);
        const_iterator it = m_items.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(index));
        return *it;
    }

    /*! First and last entry; the list must not be empty. */
    T *& front() { return m_items.front(); }
    T * front() const { return m_items.front(); }
    T *& back() { return m_items.back(); }
    T * back() const { return m_items.back(); }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    void checkIndex(std::size_t index) const {
        if (index >= m_items.size())
            throw Exception("Index out of range.", "[ptr_list<T>::at]");
    }

    std::list<T*> m_items;
};

} // namespace ZBL

#endif // BASE_PTR_LIST_H
