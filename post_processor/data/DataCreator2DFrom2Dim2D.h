#ifndef POST_PROCESSOR_DATA_DATACREATOR2DFROM2DIM2D_H
#define POST_PROCESSOR_DATA_DATACREATOR2DFROM2DIM2D_H

#include <vector>

#include "base/LinearSpline.h"
#include "base/Parameter.h"
#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

/*! Two time series A and B joined into one curve of B's values over A's
    values, matched by time (data kind 4, "JoinTwo2D"): each point has A's
    value at one of A's times and B's value interpolated at that time.
    The common time range can be narrowed by the begin and end time; with
    a positive time step both series are first resampled on a regular grid,
    each step's value being the time mean of the series over that step.

    Binary body: int32 -4999 (form version 1), the parent count and ids,
    the begin time, end time and time step (parameter binary forms).
*/
class DataCreator2DFrom2Dim2D : public DataCreatorBase {
public:
    static const std::int32_t BODY_VERSION = 1;

    /*! Unbound, from the stored ids; the parameters at their defaults. */
    DataCreator2DFrom2Dim2D(int parentId1, int parentId2, DimOutp * data);
    /*! Bound to A and B; the range is A's time range. */
    DataCreator2DFrom2Dim2D(const std::vector<const DimOutp *> & parents, DimOutp * data);

    int dataKind() const override { return 4; }
    std::string description() const override { return "added from two Dim2DData sets"; }
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator2DFrom2Dim2D * clone() const override { return cloneFor(data()); }
    DataCreator2DFrom2Dim2D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    /*! Replace the parameter; with \a notify the result of update(), else
        true. */
    bool setBeginTime(const ZBL::Parameter & value, bool notify);
    bool setEndTime(const ZBL::Parameter & value, bool notify);
    bool setTimeStep(const ZBL::Parameter & value, bool notify);
    const ZBL::Parameter & beginTime() const { return m_beginTime; }
    const ZBL::Parameter & endTime() const { return m_endTime; }
    const ZBL::Parameter & timeStep() const { return m_timeStep; }
    int parentId1() const { return m_parentId1; }
    int parentId2() const { return m_parentId2; }

private:
    bool updateValues(std::string & message);
    bool notifyUpdate(bool notify);

    int             m_parentId1;
    int             m_parentId2;
    ZBL::Parameter  m_beginTime;
    ZBL::Parameter  m_endTime;
    ZBL::Parameter  m_timeStep;
};

/*! \a spline resampled with the step \a h from its first x on: the first
    point as it is, then every step's value at its end (or, with \a average,
    the time mean of the spline over the step), and the last point of the
    spline when the steps end before it. Empty for h <= 0 or a spline
    shorter than one step. */
ZBL::LinearSpline resampleSpline(const ZBL::LinearSpline & spline, double h, bool average);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR2DFROM2DIM2D_H
