/*
 * Recomputes a time series from two parent series through a calculation model, with the order of
 * the parents deciding which input each one is. The base class list holds the bound parents, and
 * the two stored ids stand in for them while the list is empty. update() refuses to run unless
 * exactly two parents of the right class are bound, then refreshes both before the model sets the
 * header and calculates.
 */
#include "post_processor/data/DataCreator2DFromTwo2D.h"

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/CalcTwo2DModelBase.h"
#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

DataCreator2DFromTwo2D::DataCreator2DFromTwo2D(int parentId1, int parentId2, DimOutp * data,
                                               CalcTwo2DModelBase * model) :
    DataCreatorBase(data), m_parentId1(parentId1), m_parentId2(parentId2), m_model(model)
{
    m_model->setCreator(this);
}

// The base class binds the list before the ids are initialised, so parentIdAt() already sees both
// parents; a null one gives -1.
DataCreator2DFromTwo2D::DataCreator2DFromTwo2D(const DimOutp * parent1, const DimOutp * parent2, DimOutp * data,
                                               CalcTwo2DModelBase * model) :
    DataCreatorBase(data, parent1, parent2), m_parentId1(parentIdAt(0)), m_parentId2(parentIdAt(1)), m_model(model)
{
    m_model->setCreator(this);
}

DataCreator2DFromTwo2D::DataCreator2DFromTwo2D(const std::vector<const DimOutp *> & parents, DimOutp * data,
                                               CalcTwo2DModelBase * model) :
    DataCreatorBase(data, parents), m_parentId1(parentIdAt(0)), m_parentId2(parentIdAt(1)), m_model(model)
{
    m_model->setCreator(this);
}

DataCreator2DFromTwo2D::~DataCreator2DFromTwo2D() {
    delete m_model;
}

std::string DataCreator2DFromTwo2D::description() const {
    return m_model->description();
}

bool DataCreator2DFromTwo2D::update(std::string & message, clib::Notification * notification) {
    // A list left with one entry by findParents(), when the second parent was missing, is refused
    // here.
    if (parents().size() != 2) {
        message = "DataCreator2DFromTwo2D need exact 2 parents";
        return false;
    }
    const Dim2DOutp * input1 = dynamic_cast<const Dim2DOutp *>(parents()[0]);
    const Dim2DOutp * input2 = dynamic_cast<const Dim2DOutp *>(parents()[1]);
    Dim2DOutp * result = dynamic_cast<Dim2DOutp *>(data());
    // The casts also give null for a null entry, so a missing parent and one of another class get
    // the same message.
    if (input1 == nullptr) {
        message = "Data 1 not valid";
        return false;
    }
    if (input2 == nullptr) {
        message = "Data 2 not valid";
        return false;
    }
    if (result == nullptr) {
        message = "Base data (result) not valid";
        return false;
    }
    // Both parents are brought up to date after all checks have passed, so a refused call triggers
    // no parent updates.
    updateParents(notification);
    m_model->setOutputHeader(*input1, *input2, *result);
    return m_model->calculate(*input1, *input2, *result, message) != 0;
}

DataCreator2DFromTwo2D * DataCreator2DFromTwo2D::cloneFor(DimOutp * data) const {
    CalcTwo2DModelBase * model = m_model->clone();
    // Unbound, only the ids can be handed on; bound, the copy registers itself with the parents'
    // creators as a further dependent.
    if (parents().empty())
        return new DataCreator2DFromTwo2D(m_parentId1, m_parentId2, data, model);
    return new DataCreator2DFromTwo2D(parents(), data, model);
}

std::string & DataCreator2DFromTwo2D::serialize(std::string & buffer) const {
    std::string body;
    binary_buffer::appendInt32(body, 0);
    // May throw at a null entry, so it fills body before the header goes into buffer.
    serializeParentIds(body, {m_parentId1, m_parentId2}, "Parent vector not valid for DataCreator2DFromTwo2D");
    serializeHeader(buffer);
    buffer += body;
    return m_model->serialize(buffer);
}

bool DataCreator2DFromTwo2D::reconnectParents(std::vector<DimOutp *> data,
                                              const std::vector<std::pair<int, int>> & idPairs)
{
    // Both ids are replaced together or not at all, as they are passed by reference and written
    // only after both series are found.
    return reconnectTwoParents(data, idPairs, m_parentId1, m_parentId2);
}

bool DataCreator2DFromTwo2D::findParents(std::vector<DimOutp *> data) {
    return findTwoParents(data, m_parentId1, m_parentId2);
}

} // namespace morvena_data
