#ifndef POST_PROCESSOR_DATA_DATACREATORCUTFROMDIM4D_H
#define POST_PROCESSOR_DATA_DATACREATORCUTFROMDIM4D_H

#include <vector>

#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

/*! A data set cut from a field (data kind 3, "CutFrom4D"): cut kinds 3 to 5
    give a profile (a plane at x index, y index or time step \a index1),
    6 to 8 a time series or line (a point over time, a line along y, a line
    along x; indices \a index1 and \a index2).

    Binary body after the parent ids: byte cut kind, int32 index1, int32
    index2 (always 9 bytes).
*/
class DataCreatorCutFromDim4D : public DataCreatorBase {
public:
    DataCreatorCutFromDim4D(int parentId, DimOutp * data, int cutKind, int index1, int index2);
    DataCreatorCutFromDim4D(const DimOutp * parent, DimOutp * data, int cutKind, int index1, int index2);
    DataCreatorCutFromDim4D(const std::vector<const DimOutp *> & parents, DimOutp * data, int cutKind,
                            int index1, int index2);

    int dataKind() const override { return 3; }
    std::string description() const override { return "cut from Dim4DData"; }
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreatorCutFromDim4D * clone() const override { return cloneFor(data()); }
    DataCreatorCutFromDim4D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    int cutKind() const { return m_cutKind; }
    int index1() const { return m_index1; }
    int index2() const { return m_index2; }
    int parentId() const { return m_parentId; }

private:
    int m_cutKind;
    int m_index1;
    int m_index2;
    int m_parentId;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATORCUTFROMDIM4D_H
