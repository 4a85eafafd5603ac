#ifndef POST_PROCESSOR_DATA_CALCULATEDCREATORBASE_H
#define POST_PROCESSOR_DATA_CALCULATEDCREATORBASE_H

#include <string>

#include "post_processor/data/DimOutpCreatorBase.h"

namespace morvena_data {

/*! Base of the creators of data sets that were handed over as arrays
    (kind 2, "Calculated"). They watch no source: status 0 always.
    Binary body: int32 version 1, int32 length and the bytes of the
    description; subclasses append theirs.
*/
class CalculatedCreatorBase : public DimOutpCreatorBase {
public:
    CalculatedCreatorBase(DimOutp * data, const std::string & description) :
        DimOutpCreatorBase(data), m_description(description) {}

    int creatorKind() const override { return 2; }
    std::string description() const override { return m_description; }
    int fileKind() const override { return 0; }
    int dataKind() const override { return 0; }
    void clearParents() override {}
    int updateStatus() const override { return 0; }
    std::string & serialize(std::string & buffer) const override;

    /*! The version of the body. */
    static const int BODY_VERSION = 1;

private:
    std::string m_description;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCULATEDCREATORBASE_H
