/*
 * Derives a series from a profile by one of several cuts, selected by a number. update() checks
 * the types of parent and result, refreshes the parent and leaves the cutting to the profile
 * itself, turning its return code into a message. The cut kind and position are carried unchecked
 * through construction, copying and serialization, so an unknown kind shows up only in update().
 */
#include "post_processor/data/DataCreator2DFromDim3D.h"

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"

namespace morvena_data {

DataCreator2DFromDim3D::DataCreator2DFromDim3D(int parentId, DimOutp * data, int cutKind, unsigned position) :
    DataCreatorBase(data), m_cutKind(cutKind), m_position(position), m_parentId(parentId)
{
}

// m_parentId can be read through parentIdAt(0) because the base class binds the parent before the
// members are initialised.
DataCreator2DFromDim3D::DataCreator2DFromDim3D(const DimOutp * parent, DimOutp * data, int cutKind,
                                               unsigned position) :
    DataCreatorBase(data, parent), m_cutKind(cutKind), m_position(position), m_parentId(parentIdAt(0))
{
}

DataCreator2DFromDim3D::DataCreator2DFromDim3D(const std::vector<const DimOutp *> & parents, DimOutp * data,
                                               int cutKind, unsigned position) :
    DataCreatorBase(data, parents), m_cutKind(cutKind), m_position(position), m_parentId(parentIdAt(0))
{
}

bool DataCreator2DFromDim3D::update(std::string & message, clib::Notification * notification) {
    const Dim3DOutp * profile = typedParent<Dim3DOutp>(message, "No parent data", "Parent data is nor Dim3D");
    if (profile == nullptr)
        return false;
    Dim2DOutp * series = typedData<Dim2DOutp>(message, "Resulting data is not Dim2D");
    if (series == nullptr)
        return false;
    updateParents(notification);
    // The cut methods return 0 on failure and something else on success, the reverse of the usual
    // error code. The position matters only for kinds 1 and 2.
    switch (m_cutKind) {
        case 1:
        case 2:
            if (profile->cutPoint(*series, m_cutKind, m_position) != 0)
                return true;
            message = "Error while creating cut from 3D data";
            return false;
        case 9:
            if (profile->cutMin(*series) != 0)
                return true;
            message = "Error while creating minimum curve from 3D data";
            return false;
        case 10:
            if (profile->cutMax(*series) != 0)
                return true;
            message = "Error while creating maximum curve from 3D data";
            return false;
        case 11:
            if (profile->cutMean(*series) != 0)
                return true;
            message = "Error while creating mean curve from 3D data";
            return false;
        default:
            // Kinds 3 to 8 end here as well. The result is untouched by then, but the parents have
            // already been updated.
            message = "Unknown cut mechanism.";
            return false;
    }
}

DataCreator2DFromDim3D * DataCreator2DFromDim3D::cloneFor(DimOutp * data) const {
    // an unbound creator keeps its stored id in the copy
    if (parents().empty())
        return new DataCreator2DFromDim3D(m_parentId, data, m_cutKind, m_position);
    return new DataCreator2DFromDim3D(parents(), data, m_cutKind, m_position);
}

std::string & DataCreator2DFromDim3D::serialize(std::string & buffer) const {
    serializeHeaderAndParentIds(buffer, {m_parentId}, "Parent vector not valid for DataCreator2DFromDim3D");
    // The kind is stored in one byte, so a new kind must stay below 256 to survive storing. The
    // position is written as a signed number, which keeps it unchanged up to 2147483647.
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(m_cutKind));
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_position));
    return buffer;
}

bool DataCreator2DFromDim3D::reconnectParents(std::vector<DimOutp *> data,
                                              const std::vector<std::pair<int, int>> & idPairs)
{
    // Only a Dim3DOutp is asked for as the new parent, the type update() needs for its cuts.
    return reconnectParent<Dim3DOutp>(data, idPairs, m_parentId);
}

bool DataCreator2DFromDim3D::findParents(std::vector<DimOutp *> data) {
    return findParent(data, m_parentId);
}

} // namespace morvena_data
