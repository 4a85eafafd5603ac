#ifndef POST_PROCESSOR_DATA_CREATOR2DFROMARRAY_H
#define POST_PROCESSOR_DATA_CREATOR2DFROMARRAY_H

#include "base/UnitVector.h"
#include "post_processor/data/CalculatedCreatorBase.h"

namespace morvena_data {

/*! The creator of a time series handed over as two arrays (times and
    values with their units): keeps copies of both and refills the series
    from them. Array kind 2. Binary body after the base's: both vectors in
    the unit-vector binary form (name, count, doubles; no unit).
*/
class Creator2DFromArray : public CalculatedCreatorBase {
public:
    Creator2DFromArray(DimOutp * data, const ZBL::UnitVector & x, const ZBL::UnitVector & y,
                       const std::string & description);

    int arrayKind() const override { return 2; }
    /*! Refills the time series from the two vectors; fails with a text when
        a vector is empty, their sizes differ or the data set is no time
        series (the data set is unchanged then). */
    bool update(std::string & message, clib::Notification * notification) override;
    Creator2DFromArray * clone() const override;
    Creator2DFromArray * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;

    const ZBL::UnitVector & xValues() const { return m_x; }
    const ZBL::UnitVector & yValues() const { return m_y; }

private:
    ZBL::UnitVector m_x;
    ZBL::UnitVector m_y;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CREATOR2DFROMARRAY_H
