/*
 * Rebuilds a result data set by cutting a plane or a series out of its 4D parent, and stores the
 * settings of that cut. An object is either bound, with parent pointers held by the base class, or
 * unbound, with only the stored parent id. findParents or reconnectParents looks the parent up by
 * that id, which has to succeed before update can reach the field.
 */
#include "post_processor/data/DataCreatorCutFromDim4D.h"

#include <cstdint>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"

namespace morvena_data {

DataCreatorCutFromDim4D::DataCreatorCutFromDim4D(int parentId, DimOutp * data, int cutKind, int index1,
                                                 int index2) :
    DataCreatorBase(data), m_cutKind(cutKind), m_index1(index1), m_index2(index2), m_parentId(parentId)
{
}

// The base class is constructed before the members, so parentIdAt(0) already sees the parent when
// m_parentId is set from it.
DataCreatorCutFromDim4D::DataCreatorCutFromDim4D(const DimOutp * parent, DimOutp * data, int cutKind,
                                                 int index1, int index2) :
    DataCreatorBase(data, parent), m_cutKind(cutKind), m_index1(index1), m_index2(index2),
    m_parentId(parentIdAt(0))
{
}

DataCreatorCutFromDim4D::DataCreatorCutFromDim4D(const std::vector<const DimOutp *> & parents, DimOutp * data,
                                                 int cutKind, int index1, int index2) :
    DataCreatorBase(data, parents), m_cutKind(cutKind), m_index1(index1), m_index2(index2),
    m_parentId(parentIdAt(0))
{
}

bool DataCreatorCutFromDim4D::update(std::string & message, clib::Notification * notification) {
    const Dim4DOutp * field = typedParent<Dim4DOutp>(message, "No parent", "Parent is not Dim4D");
    if (field == nullptr)
        return false;
    // a negative index is no index: the cut refuses it as out of range
    const std::uint32_t a = m_index1 < 0 ? UINT32_MAX : static_cast<std::uint32_t>(m_index1);
    const std::uint32_t b = m_index2 < 0 ? UINT32_MAX : static_cast<std::uint32_t>(m_index2);
    if (m_cutKind >= 6 && m_cutKind <= 8) {
        Dim2DOutp * series = typedData<Dim2DOutp>(message, "Result data is not Dim2D");
        if (series == nullptr)
            return false;
        // Both type checks come first, so a wrong parent or result type ends the call before the
        // parents are updated. The cut has to follow the update to work on the parent's new
        // values.
        updateParents(notification);
        if (!field->cutPoint(*series, m_cutKind, a, b)) {
            message = "Error while creating 2D cut from 4D";
            return false;
        }
        return true;
    }
    if (m_cutKind >= 3 && m_cutKind <= 5) {
        Dim3DOutp * profile = typedData<Dim3DOutp>(message, "Result data is not Dim3D");
        if (profile == nullptr)
            return false;
        updateParents(notification);
        // A plane needs one index only, so index2 plays no part for kinds 3 to 5.
        if (!field->cutArea(*profile, m_cutKind, a)) {
            message = "Error while creating 3D cut from 4D";
            return false;
        }
        return true;
    }
    message = "Wrong cut kind";
    return false;
}

// An unbound creator has no pointers to pass on, so its copy gets the stored id and stays unbound.
// The caller receives a new object.
DataCreatorCutFromDim4D * DataCreatorCutFromDim4D::cloneFor(DimOutp * data) const {
    if (parents().empty())
        return new DataCreatorCutFromDim4D(m_parentId, data, m_cutKind, m_index1, m_index2);
    return new DataCreatorCutFromDim4D(parents(), data, m_cutKind, m_index1, m_index2);
}

std::string & DataCreatorCutFromDim4D::serialize(std::string & buffer) const {
    serializeHeaderAndParentIds(buffer, {m_parentId}, "Parent vector not valid for DataCreatorCutFromDim4D");
    // createDataCreator reads these three fields back in this order and with these widths, so both
    // places have to change together.
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(m_cutKind));
    binary_buffer::appendInt32(buffer, m_index1);
    binary_buffer::appendInt32(buffer, m_index2);
    return buffer;
}

bool DataCreatorCutFromDim4D::reconnectParents(std::vector<DimOutp *> data,
                                               const std::vector<std::pair<int, int>> & idPairs)
{
    // The base does the matching; this class adds the stored id and the type the parent must have.
    return reconnectParent<Dim4DOutp>(data, idPairs, m_parentId);
}

bool DataCreatorCutFromDim4D::findParents(std::vector<DimOutp *> data) {
    return findParent(data, m_parentId);
}

} // namespace morvena_data
