#ifndef POST_PROCESSOR_DATA_DATACREATOR3DCUTFROMDIM3D_H
#define POST_PROCESSOR_DATA_DATACREATOR3DCUTFROMDIM3D_H

#include <vector>

#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

/*! A smaller profile cut from a profile (data kind 8, "Cut3DFrom3D"): the
    chosen indices of both axes.

    Binary body after the parent ids: int32 count and the indices of the
    first axis, then the same for the second axis.
*/
class DataCreator3DCutFromDim3D : public DataCreatorBase {
public:
    /*! A null index list leaves that list empty. */
    DataCreator3DCutFromDim3D(int parentId, DimOutp * data, const std::vector<unsigned> * xIndices,
                              const std::vector<unsigned> * yIndices);
    DataCreator3DCutFromDim3D(const DimOutp * parent, DimOutp * data, const std::vector<unsigned> * xIndices,
                              const std::vector<unsigned> * yIndices);
    DataCreator3DCutFromDim3D(const std::vector<const DimOutp *> & parents, DimOutp * data,
                              const std::vector<unsigned> * xIndices, const std::vector<unsigned> * yIndices);

    int dataKind() const override { return 8; }
    std::string description() const override { return "cut from Dim3DData"; }
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator3DCutFromDim3D * clone() const override { return cloneFor(data()); }
    DataCreator3DCutFromDim3D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    const std::vector<unsigned> & xIndices() const { return m_xIndices; }
    const std::vector<unsigned> & yIndices() const { return m_yIndices; }
    int parentId() const { return m_parentId; }

private:
    std::vector<unsigned>   m_xIndices;
    std::vector<unsigned>   m_yIndices;
    int                     m_parentId;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR3DCUTFROMDIM3D_H
