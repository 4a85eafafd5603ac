#ifndef POST_PROCESSOR_DATA_DIMOUTPCREATORBASE_H
#define POST_PROCESSOR_DATA_DIMOUTPCREATORBASE_H

#include <string>

#include "post_processor/data/BasedCreatorBase.h"

class DimOutp;

namespace morvena_data {

/*! Base of the creators that really make data (calculated, from data,
    from files). Keeps a warning text that a creator leaves when it finds
    its parents unsuitable; callers read it after creating a data set.
    Their binary form starts with serializeHeader(): the type signature and
    one byte with the data set's kind.
*/
class DimOutpCreatorBase : public BasedCreatorBase<DimOutp> {
public:
    explicit DimOutpCreatorBase(DimOutp * data) : BasedCreatorBase<DimOutp>(data) {}

    /*! Appends the type signature and the data set's kind. */
    std::string & serializeHeader(std::string & buffer) const;
    bool hasMessage() const { return !m_message.empty(); }
    /*! Copies the warning into \a out; returns hasMessage(). */
    bool message(std::string & out) const;

protected:
    void setMessage(const std::string & text) { m_message = text; }

private:
    std::string m_message;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DIMOUTPCREATORBASE_H
