/*
 * Keeps the links between a derived data set and its parents, and the matching registrations with
 * the parents' creators. Changes of the list pass through bindParents(), which undoes the old
 * registrations before making new ones. Parents are looked up by id, either directly or after
 * translating stored ids to new ones. Updates and status queries climb these links recursively, so
 * findParentData() refuses a candidate that would close a cycle.
 */
#include "post_processor/data/DataCreatorBase.h"

#include <algorithm>
#include <stdexcept>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutp.h"

namespace morvena_data {

DataCreatorBase::DataCreatorBase(DimOutp * data) :
    DimOutpCreatorBase(data)
{
}

DataCreatorBase::DataCreatorBase(DimOutp * data, const DimOutp * parent) :
    DataCreatorBase(data, std::vector<const DimOutp *>{parent})
{
}

DataCreatorBase::DataCreatorBase(DimOutp * data, const DimOutp * parent1, const DimOutp * parent2) :
    DataCreatorBase(data, std::vector<const DimOutp *>{parent1, parent2})
{
}

DataCreatorBase::DataCreatorBase(DimOutp * data, const std::vector<const DimOutp *> & parents) :
    DimOutpCreatorBase(data)
{
    bindParents(parents);
}

DataCreatorBase::~DataCreatorBase() {
    // Without this the parents' creators would keep a pointer to a destroyed dependent.
    bindParents({});
}

void DataCreatorBase::clearParents() {
    bindParents({});
}

// Takes the list by value, so a caller may build it from current entries although m_parents is
// emptied first. Null entries stay in place, which keeps each parent's position.
void DataCreatorBase::bindParents(std::vector<const DimOutp *> parents) {
    std::vector<const DimOutp *> old;
    old.swap(m_parents);
    // Each removeDependent() calls clearParents() of this creator again,
    // which finds the list empty already.
    for (const DimOutp * p : old)
        if (p != nullptr && p->creator() != nullptr)
            p->creator()->removeDependent(this);
    m_parents.swap(parents);
    for (const DimOutp * p : m_parents)
        if (p != nullptr && p->creator() != nullptr)
            p->creator()->addDependent(this);
}

// The first decisive entry wins: a parent reporting 1 followed by a null entry gives 1, the
// reverse order gives 3. A parent's own 2 or 3 is not passed on.
int DataCreatorBase::updateStatus() const {
    if (m_parents.empty())
        return 2;
    for (const DimOutp * p : m_parents) {
        if (p == nullptr)
            return 3;
        if (p->creator()->updateStatus() == 1)
            return 1;
    }
    return 0;
}

bool DataCreatorBase::parentsValid() const {
    if (m_parents.empty())
        return false;
    for (const DimOutp * p : m_parents)
        if (p == nullptr)
            return false;
    return true;
}

bool DataCreatorBase::findParent(const std::vector<DimOutp *> & data, int parentId) {
    if (!m_parents.empty() && m_parents.front() != nullptr && m_parents.front()->id() == parentId)
        return true;
    const DimOutp * found = findParentData(data, parentId);
    if (found == nullptr) {
        // A failed search also drops the old parent, so the status becomes 2 instead of describing
        // a parent with another id.
        bindParents({});
        return false;
    }
    bindParents({found});
    return true;
}

bool DataCreatorBase::reconnectTwoParents(const std::vector<DimOutp *> & data,
                                          const std::vector<std::pair<int, int>> & idPairs, int & parentId1,
                                          int & parentId2)
{
    // Read only after both translations succeed, since translateId() leaves its output unset on
    // failure.
    int id1, id2;
    if (!translateId(idPairs, parentId1, id1) || !translateId(idPairs, parentId2, id2))
        return false;
    const DimOutp * first = findData<Dim2DOutp>(data, id1);
    const DimOutp * second = findData<Dim2DOutp>(data, id2);
    if (first == nullptr || second == nullptr)
        return false;
    // Both lookups are done by now, so a failure above leaves list and ids as they were.
    bindParents({first, second});
    parentId1 = first->id();
    parentId2 = second->id();
    return true;
}

bool DataCreatorBase::findTwoParents(const std::vector<DimOutp *> & data, int parentId1, int parentId2) {
    if (m_parents.size() >= 2) {
        if (m_parents[0] != nullptr && m_parents[0]->id() == parentId1 && m_parents[1] != nullptr
            && m_parents[1]->id() == parentId2)
            return true;
        bindParents({});
    }
    // Allows completion in steps: with ids 3 and 4 but only 3 present, the first call binds 3 and
    // returns false; a later call with 4 present goes straight to the second lookup.
    if (m_parents.empty()) {
        const DimOutp * first = findParentData(data, parentId1);
        if (first == nullptr)
            return false;
        bindParents({first});
    }
    const DimOutp * second = findParentData(data, parentId2);
    if (second == nullptr)
        return false;
    bindParents({m_parents.front(), second});
    return true;
}

void DataCreatorBase::serializeParentIds(std::string & buffer, const std::vector<int> & storedIds,
                                         const std::string & nullText) const
{
    if (m_parents.empty()) {
        binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(storedIds.size()));
        for (int id : storedIds)
            binary_buffer::appendInt32(buffer, id);
        return;
    }
    // All entries are checked before anything is appended, so a throw leaves buffer unchanged.
    for (const DimOutp * p : m_parents)
        if (p == nullptr)
            throw std::logic_error(nullText);
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_parents.size()));
    for (const DimOutp * p : m_parents)
        binary_buffer::appendInt32(buffer, p->id());
}

void DataCreatorBase::serializeHeaderAndParentIds(std::string & buffer, const std::vector<int> & storedIds,
                                                  const std::string & nullText) const
{
    std::string ids;
    serializeParentIds(ids, storedIds, nullText);
    serializeHeader(buffer);
    buffer += ids;
}

int DataCreatorBase::parentIdAt(std::size_t i) const {
    return i < m_parents.size() && m_parents[i] != nullptr ? m_parents[i]->id() : -1;
}

// Parents that are themselves derived refresh their own parents first, so values flow down from
// the sources. An ancestor reached by two paths is updated once for each.
void DataCreatorBase::updateParents(clib::Notification * notification) const {
    for (const DimOutp * p : m_parents) {
        if (p == nullptr)
            continue;
        std::string ignored;
        p->creator()->update(ignored, notification);
    }
}

const DimOutp * DataCreatorBase::findParentData(const std::vector<DimOutp *> & data, int id) const {
    const DimOutp * found = findData<DimOutp>(data, id);
    if (found == nullptr)
        return nullptr;
    // the candidate and its ancestors, each visited once
    std::vector<const DimOutp *> pending{found};
    // Keeps a shared ancestor from being queued twice and ends the walk even if the links already
    // contain a cycle.
    std::vector<const DimOutp *> seen{found};
    while (!pending.empty()) {
        const DimOutp * d = pending.back();
        pending.pop_back();
        // If B is built from A and C from B, a search by A's creator for C visits C, B and A, and
        // stops here with null. The candidate is tested first, so a data set cannot become its own
        // parent.
        if (d == this->data())
            return nullptr;
        // Data sets whose creator is of another kind have no parents to follow, so this branch
        // ends.
        const auto * creator = dynamic_cast<const DataCreatorBase *>(d->creator());
        if (creator == nullptr)
            continue;
        for (const DimOutp * p : creator->parents()) {
            if (p != nullptr && std::find(seen.begin(), seen.end(), p) == seen.end()) {
                seen.push_back(p);
                pending.push_back(p);
            }
        }
    }
    return found;
}

// The first matching pair wins: with (5, 12) and (5, 20), id 5 becomes 12.
bool DataCreatorBase::translateId(const std::vector<std::pair<int, int>> & idPairs, int storedId, int & newId) {
    for (const std::pair<int, int> & pair : idPairs) {
        if (pair.first == storedId) {
            newId = pair.second;
            return true;
        }
    }
    return false;
}

} // namespace morvena_data
