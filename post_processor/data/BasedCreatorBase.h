#ifndef POST_PROCESSOR_DATA_BASEDCREATORBASE_H
#define POST_PROCESSOR_DATA_BASEDCREATORBASE_H

#include <stdexcept>

#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/DimOutp.h"

namespace morvena_data {

/*! A creator bound to one data set of class \a T (not owned: the data set
    owns the creator). The binding never changes; a creator for another
    data set is made with cloneFor().
*/
template <typename T>
class BasedCreatorBase : public CreatorBase {
public:
    explicit BasedCreatorBase(T * data) : m_data(data) {}

    /*! A new creator of the same class and settings bound to \a data. */
    virtual BasedCreatorBase<T> * cloneFor(T * data) const = 0;

    CreatorBase * cloneForDataSet(DimOutp * data) const override {
        T * typed = dynamic_cast<T *>(data);
        if (typed == nullptr && data != nullptr)
            throw std::logic_error("Creator cannot be bound to a data set of another class");
        return cloneFor(typed);
    }

    T * data() const { return m_data; }

private:
    T * m_data;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_BASEDCREATORBASE_H
