/*
 * Fills a profile with a selection of another profile, given by one index list for each axis. The
 * creator keeps its own copies of both lists, so update() can repeat the cut whenever the parent
 * changes. update() resolves parent and target, refreshes the parent, and leaves the selection
 * itself to the parent's cutSelection(). Clones and the binary form carry the same two lists along
 * with the parent reference.
 */
#include "post_processor/data/DataCreator3DCutFromDim3D.h"

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim3DOutp.h"

namespace morvena_data {

namespace {

// Copies by value, so the caller's list need not outlive the constructor call.
std::vector<unsigned> copyOf(const std::vector<unsigned> * indices) {
    return indices != nullptr ? *indices : std::vector<unsigned>();
}

// The count comes first so that a reader knows where the list ends: {2, 5} is written as 2, 2, 5,
// and an empty list as a single 0.
void appendIndices(std::string & buffer, const std::vector<unsigned> & indices) {
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(indices.size()));
    for (unsigned i : indices)
        binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(i));
}

} // namespace

DataCreator3DCutFromDim3D::DataCreator3DCutFromDim3D(int parentId, DimOutp * data,
                                                     const std::vector<unsigned> * xIndices,
                                                     const std::vector<unsigned> * yIndices) :
    DataCreatorBase(data), m_xIndices(copyOf(xIndices)), m_yIndices(copyOf(yIndices)), m_parentId(parentId)
{
}

DataCreator3DCutFromDim3D::DataCreator3DCutFromDim3D(const DimOutp * parent, DimOutp * data,
                                                     const std::vector<unsigned> * xIndices,
                                                     const std::vector<unsigned> * yIndices) :
    DataCreatorBase(data, parent), m_xIndices(copyOf(xIndices)), m_yIndices(copyOf(yIndices)),
    m_parentId(parentIdAt(0))
{
}

// The whole list is bound, but the stored id comes from the first entry, while update() cuts from
// the last one; with a single parent they are the same.
DataCreator3DCutFromDim3D::DataCreator3DCutFromDim3D(const std::vector<const DimOutp *> & parents,
                                                     DimOutp * data, const std::vector<unsigned> * xIndices,
                                                     const std::vector<unsigned> * yIndices) :
    DataCreatorBase(data, parents), m_xIndices(copyOf(xIndices)), m_yIndices(copyOf(yIndices)),
    m_parentId(parentIdAt(0))
{
}

bool DataCreator3DCutFromDim3D::update(std::string & message, clib::Notification * notification) {
    // An empty list gives "No parent"; a null entry fails the cast and gives "parent is not
    // Dim3D".
    const Dim3DOutp * profile = typedParent<Dim3DOutp>(message, "No parent", "parent is not Dim3D");
    if (profile == nullptr)
        return false;
    Dim3DOutp * target = typedData<Dim3DOutp>(message, "Result data is not Dim3D");
    if (target == nullptr)
        return false;
    // Comes before the cut, which would otherwise take the parent's values from before its
    // refresh.
    updateParents(notification);
    if (!profile->cutSelection(*target, &m_xIndices, &m_yIndices)) {
        message = "Error while creating 3D cut from 3D data";
        return false;
    }
    return true;
}

DataCreator3DCutFromDim3D * DataCreator3DCutFromDim3D::cloneFor(DimOutp * data) const {
    // An unbound creator passes on its stored id, so the copy can still be bound by findParents().
    if (parents().empty())
        return new DataCreator3DCutFromDim3D(m_parentId, data, &m_xIndices, &m_yIndices);
    return new DataCreator3DCutFromDim3D(parents(), data, &m_xIndices, &m_yIndices);
}

std::string & DataCreator3DCutFromDim3D::serialize(std::string & buffer) const {
    // Throws at a null entry before buffer is touched, so the index lists never follow an
    // incomplete start.
    serializeHeaderAndParentIds(buffer, {m_parentId}, "Parent vector not valid for DataCreator3DCutFromDim3D");
    appendIndices(buffer, m_xIndices);
    appendIndices(buffer, m_yIndices);
    return buffer;
}

bool DataCreator3DCutFromDim3D::reconnectParents(std::vector<DimOutp *> data,
                                                 const std::vector<std::pair<int, int>> & idPairs)
{
    return reconnectParent<Dim3DOutp>(data, idPairs, m_parentId);
}

bool DataCreator3DCutFromDim3D::findParents(std::vector<DimOutp *> data) {
    return findParent(data, m_parentId);
}

} // namespace morvena_data
