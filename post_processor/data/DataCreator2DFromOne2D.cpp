/*
 * Recomputes a time series from a single parent series through a calculation model. update()
 * checks the parent count and both classes, has the parent's creator refresh its data, then hands
 * parent and result to the model. The parent is known both as a pointer in the base class list and
 * as m_parentId; the id remains when the list is emptied, so findParents() can bind again.
 */
#include "post_processor/data/DataCreator2DFromOne2D.h"

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CalcOne2DModelBase.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

DataCreator2DFromOne2D::DataCreator2DFromOne2D(int parentId, DimOutp * data, CalcOne2DModelBase * model) :
    DataCreatorBase(data), m_parentId(parentId), m_model(model)
{
    m_model->setCreator(this);
}

DataCreator2DFromOne2D::DataCreator2DFromOne2D(const DimOutp * parent, DimOutp * data, CalcOne2DModelBase * model) :
    DataCreatorBase(data, parent), m_parentId(parentIdAt(0)), m_model(model)
{
    m_model->setCreator(this);
}

// An empty list, a null front entry or one of another class gives the id -1. The emptiness test
// comes first because front() is undefined on an empty vector.
DataCreator2DFromOne2D::DataCreator2DFromOne2D(const std::vector<const DimOutp *> & parents, DimOutp * data,
                                               CalcOne2DModelBase * model) :
    DataCreatorBase(data, parents),
    m_parentId(dynamic_cast<const Dim2DOutp *>(parents.empty() ? nullptr : parents.front()) != nullptr
               ? parents.front()->id() : -1),
    m_model(model)
{
    m_model->setCreator(this);
}

DataCreator2DFromOne2D::~DataCreator2DFromOne2D() {
    delete m_model;
}

std::string DataCreator2DFromOne2D::description() const {
    return m_model->description();
}

bool DataCreator2DFromOne2D::update(std::string & message, clib::Notification * notification) {
    if (parents().size() != 1) {
        message = "DataCreator2DFromOne2D need exact 1 parent";
        return false;
    }
    const Dim2DOutp * parent = dynamic_cast<const Dim2DOutp *>(parents().front());
    if (parent == nullptr) {
        message = "Data not valid";
        return false;
    }
    Dim2DOutp * result = dynamic_cast<Dim2DOutp *>(data());
    if (result == nullptr) {
        message = "Base data (result) not valid";
        return false;
    }
    // Must precede the model calls, which read the parent's values. A parent update that fails
    // does not stop the calculation.
    updateParents(notification);
    m_model->setOutputHeader(*parent, *result);
    return m_model->calculate(*parent, *result, message) != 0;
}

DataCreator2DFromOne2D * DataCreator2DFromOne2D::cloneFor(DimOutp * data) const {
    // The copy needs its own model, since each creator deletes the one it holds.
    CalcOne2DModelBase * model = m_model->clone();
    if (parents().empty())
        return new DataCreator2DFromOne2D(m_parentId, data, model);
    return new DataCreator2DFromOne2D(parents(), data, model);
}

std::string & DataCreator2DFromOne2D::serialize(std::string & buffer) const {
    // Built apart because serializeParentIds() throws at a null entry; buffer is then still
    // unchanged.
    std::string body;
    binary_buffer::appendInt32(body, 0);
    serializeParentIds(body, {m_parentId}, "Parent vector not valid for DataCreator2DFromOne2D");
    serializeHeader(buffer);
    buffer += body;
    return m_model->serialize(buffer);
}

bool DataCreator2DFromOne2D::reconnectParents(std::vector<DimOutp *> data,
                                              const std::vector<std::pair<int, int>> & idPairs)
{
    if (!reconnectParent<Dim2DOutp>(data, idPairs, m_parentId))
        return false;
    // With stored id 4 and the pair (4, 11), the id becomes 11, which later findParents() calls
    // look for.
    m_parentId = parents().front()->id();
    return true;
}

bool DataCreator2DFromOne2D::findParents(std::vector<DimOutp *> data) {
    return findParent(data, m_parentId);
}

} // namespace morvena_data
