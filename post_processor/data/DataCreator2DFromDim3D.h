#ifndef POST_PROCESSOR_DATA_DATACREATOR2DFROMDIM3D_H
#define POST_PROCESSOR_DATA_DATACREATOR2DFROMDIM3D_H

#include <vector>

#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

/*! A time series (or line) cut from a profile (data kind 2, "CutFrom3D"):
    cut kind 1 the values at one index of the first axis, 2 at one index of
    the second axis (both at \a position), 9 the minimum, 10 the maximum and
    11 the mean curve.

    Binary body after the parent ids: byte cut kind, int32 position.
*/
class DataCreator2DFromDim3D : public DataCreatorBase {
public:
    /*! Unbound, knowing the parent by its id (rebuilt from a buffer). */
    DataCreator2DFromDim3D(int parentId, DimOutp * data, int cutKind, unsigned position);
    /*! Bound to \a parent (may be null: status 3). */
    DataCreator2DFromDim3D(const DimOutp * parent, DimOutp * data, int cutKind, unsigned position);
    DataCreator2DFromDim3D(const std::vector<const DimOutp *> & parents, DimOutp * data, int cutKind,
                           unsigned position);

    int dataKind() const override { return 2; }
    std::string description() const override { return "cut from Dim3DData"; }
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator2DFromDim3D * clone() const override { return cloneFor(data()); }
    DataCreator2DFromDim3D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    int cutKind() const { return m_cutKind; }
    unsigned position() const { return m_position; }
    int parentId() const { return m_parentId; }

private:
    int         m_cutKind;
    unsigned    m_position;
    int         m_parentId;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR2DFROMDIM3D_H
