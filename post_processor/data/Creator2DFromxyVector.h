#ifndef POST_PROCESSOR_DATA_CREATOR2DFROMXYVECTOR_H
#define POST_PROCESSOR_DATA_CREATOR2DFROMXYVECTOR_H

#include "base/Unit.h"
#include "post_processor/data/CalculatedCreatorBase.h"

namespace morvena_data {

/*! The creator of a series whose values its data set holds itself (the
    approximations): keeps only the two units; update changes nothing.
    Array kind 1. Binary body after the base's: int32 x unit id, int32 y
    unit id.
*/
class Creator2DFromxyVector : public CalculatedCreatorBase {
public:
    Creator2DFromxyVector(DimOutp * data, ZBL::Unit xUnit, ZBL::Unit yUnit, const std::string & description) :
        CalculatedCreatorBase(data, description), m_xUnit(xUnit), m_yUnit(yUnit) {}

    int arrayKind() const override { return 1; }
    bool update(std::string &, clib::Notification *) override { return true; }
    Creator2DFromxyVector * clone() const override { return cloneFor(data()); }
    Creator2DFromxyVector * cloneFor(DimOutp * data) const override {
        return new Creator2DFromxyVector(data, m_xUnit, m_yUnit, description());
    }
    std::string & serialize(std::string & buffer) const override;

    const ZBL::Unit & xUnit() const { return m_xUnit; }
    const ZBL::Unit & yUnit() const { return m_yUnit; }

private:
    ZBL::Unit m_xUnit;
    ZBL::Unit m_yUnit;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CREATOR2DFROMXYVECTOR_H
