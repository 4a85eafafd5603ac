#ifndef POST_PROCESSOR_DATA_NOCREATOR_H
#define POST_PROCESSOR_DATA_NOCREATOR_H

#include "post_processor/data/BasedCreatorBase.h"

namespace morvena_data {

/*! The creator of a data set that cannot be rebuilt: kind 0, update fails
    without a text, status 0; its binary form is the type signature alone
    (four zero bytes).
*/
template <typename T>
class NoCreator : public BasedCreatorBase<T> {
public:
    explicit NoCreator(T * data) : BasedCreatorBase<T>(data) {}

    int creatorKind() const override { return 0; }
    bool update(std::string &, clib::Notification *) override { return false; }
    std::string description() const override { return "NoCreator"; }
    CreatorBase * clone() const override { return new NoCreator<T>(this->data()); }
    int fileKind() const override { return 0; }
    int dataKind() const override { return 0; }
    int arrayKind() const override { return 0; }
    void clearParents() override {}
    std::string & serialize(std::string & buffer) const override { return this->typeSignature(buffer); }
    int updateStatus() const override { return 0; }
    NoCreator<T> * cloneFor(T * data) const override { return new NoCreator<T>(data); }
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_NOCREATOR_H
