/*
 * Combines several series point by point into one, or turns a temperature and a humidity series
 * into vapour pressure or absolute moisture. m_operations drives it all: each entry pairs a parent
 * id with the operator that stands between this parent and the next. checkParents() tests the
 * units, update() copies the first series into the result and works the others into it, and
 * calculateMoisture() takes over for the two moisture operators. The entries must stay in the same
 * order as the bound parents, since both are addressed by one index.
 */
#include "post_processor/data/DataCreator2DFromMultipleDim2D.h"

#include <algorithm>
#include <exception>

#include "base/UnitVector.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/MoistAir.h"

namespace morvena_data {

namespace {

unsigned baseOf(const char * unit) {
    // Units with the same base id can be converted into each other, so comparing ids tests for the
    // kind of quantity and not for the exact unit.
    return ZBL::Unit(unit).baseUnitId();
}

bool isMoistureOperator(Calculate::Operator op) {
    return op == Calculate::VapPress || op == Calculate::AbsMoist;
}

} // namespace

DataCreator2DFromMultipleDim2D::DataCreator2DFromMultipleDim2D(const std::vector<Operation> & operations,
                                                               DimOutp * data) :
    DataCreatorBase(data), m_operations(operations)
{
}

DataCreator2DFromMultipleDim2D::DataCreator2DFromMultipleDim2D(const std::vector<const DimOutp *> & parents,
                                                               const std::vector<Calculate::Operator> & operators,
                                                               DimOutp * data) :
    DataCreatorBase(data, parents)
{
    // One operator fewer than parents is needed, and surplus entries on either side are left out.
    // Three parents with Plus and Minus give (id1, Plus), (id2, Minus), (id3, None). The last
    // entry is None and never reads operators[i], which may lie past the end.
    const std::size_t count = std::min(operators.size() + 1, parents.size());
    for (std::size_t i = 0; i < count; ++i)
        m_operations.emplace_back(parentIdAt(i), i + 1 == count ? Calculate::None : operators[i]);
    // The return value is not needed here; the call leaves its finding as the creator's message.
    checkParents();
}

bool DataCreator2DFromMultipleDim2D::checkParents() {
    const std::vector<const DimOutp *> & list = parents();
    if (list.empty()) {
        setMessage("Parents vector empty.");
        return false;
    }
    // All pointers are tested first because the unit checks below read every parent's header.
    for (const DimOutp * p : list) {
        if (p == nullptr) {
            setMessage("One ore more parents not valid");
            return false;
        }
    }
    // The moisture operators take exactly two series, and these may differ in their value units;
    // in all other cases the value units must share one base.
    const bool moisture = !m_operations.empty() && isMoistureOperator(m_operations.front().second)
                          && m_operations.size() == 2;
    const DimHeader & first = list.front()->header();
    for (std::size_t i = 1; i < list.size(); ++i) {
        const DimHeader & h = list[i]->header();
        // The time units must be equal and not merely convertible, because update() pairs points
        // by index and never converts times.
        if (h.xUnit() != first.xUnit()) {
            setMessage("x-units not identical.");
            return false;
        }
        if (!moisture && h.valueUnit().baseUnitId() != first.valueUnit().baseUnitId()) {
            setMessage("y-units not convertible");
            return false;
        }
    }
    if (!moisture) {
        setMessage("");
        return true;
    }
    const unsigned rh = baseOf("%");
    const unsigned t = baseOf("C");
    const unsigned u1 = first.valueUnit().baseUnitId();
    const unsigned u2 = list[1]->header().valueUnit().baseUnitId();
    if (u1 != rh && u1 != t) {
        setMessage("data set 1 neither temperature nor relative humidity");
        return false;
    }
    if (u2 != rh && u2 != t) {
        setMessage("data set 2 neither temperature nor relative humidity");
        return false;
    }
    // Two humidity series are refused here, as the second is then no temperature. Temperature and
    // humidity may come in either order.
    if (u1 == rh && u2 != t) {
        setMessage("data set 1 is relative humidity but data set 2 not temperature");
        return false;
    }
    if (u2 == rh && u1 != t) {
        setMessage("data set 2 is relative humidity but data set 1 not temperature");
        return false;
    }
    setMessage("");
    return true;
}

bool DataCreator2DFromMultipleDim2D::update(std::string & message, clib::Notification * notification) {
    if (parents().empty()) {
        message = "No parent";
        return false;
    }
    // The caller gets only this general text; checkParents() has put the exact reason into the
    // creator's own message.
    if (!checkParents()) {
        message = "Units of parent data not correct";
        return false;
    }
    const std::size_t count = std::min(m_operations.size(), parents().size());
    std::vector<const Dim2DOutp *> series;
    for (std::size_t k = 0; k < count; ++k) {
        series.push_back(dynamic_cast<const Dim2DOutp *>(parents()[k]));
        if (series.back() == nullptr) {
            message = "parent is not a Dim2D";
            return false;
        }
    }
    Dim2DOutp * result = dynamic_cast<Dim2DOutp *>(data());
    // The test for count == 0 protects series.front() below, for a creator with parents but no
    // operations.
    if (result == nullptr || count == 0) {
        message = "Result data is not Dim2D";
        return false;
    }
    // every parent is brought up to date before it is used
    updateParents(notification);

    const Dim2DOutp & p1 = *series.front();
    result->header().assign(p1.header());
    // The result starts as a copy of the first series and then serves as the running left operand.
    result->setValues(p1.times(), p1.values(), p1.header().xUnit(), p1.header().valueUnit(), false);
    std::uint32_t size = result->size();
    // Only indices present in every series are combined. With 5, 4 and 6 points, size becomes 4.
    for (std::size_t k = 1; k < count; ++k)
        size = std::min(size, series[k]->size());

    const Calculate::Operator first = m_operations.front().second;
    if ((count == 2 && first == Calculate::VapPress) || first == Calculate::AbsMoist) {
        if (count < 2) {
            message = "The moisture calculation needs a temperature and a relative humidity";
            return false;
        }
        return calculateMoisture(*result, *series[1], size, message);
    }
    const ZBL::Unit ownUnit;
    for (std::size_t k = 1; k < count; ++k) {
        // The operator is stored with its left operand, hence k - 1. The series are worked off
        // strictly from left to right without precedence: 2, 3 and 4 with Plus and Mult give (2 +
        // 3) * 4 = 20, not 14.
        const Calculate::Operator op = m_operations[k - 1].second;
        if (op < Calculate::Plus || op > Calculate::Div)
            return false;
        for (std::uint32_t j = 0; j < size; ++j) {
            const DimValue a = result->value(j);
            const DimValue b = series[k]->value(j);
            DimValue r;
            switch (op) {
                case Calculate::Plus:   r = DimValue::sum(a, b); break;
                case Calculate::Minus:  r = DimValue::difference(a, b); break;
                case Calculate::Mult:   r = DimValue::product(a, b); break;
                // Div has no case of its own and is handled here; the range check above keeps
                // operators beyond it out.
                default:                r = DimValue::quotient(a, b); break;
            }
            result->setValue(j, r, ownUnit);
        }
    }
    return true;
}

bool DataCreator2DFromMultipleDim2D::calculateMoisture(Dim2DOutp & result, const Dim2DOutp & second,
                                                       std::uint32_t size, std::string & message) const
{
    // The result holds the first parent's values and unit at this point, so testing its unit tells
    // which of the two series is the temperature. This makes the order of the parents irrelevant.
    const bool resultIsTemperature = result.header().valueUnit().baseUnitId() == baseOf("C");
    const bool resultIsHumidity = result.header().valueUnit().baseUnitId() == baseOf("%");
    ZBL::UnitVector T, phi;
    T.unit = resultIsTemperature ? result.header().valueUnit() : second.header().valueUnit();
    T.values = resultIsTemperature ? result.values().valuesAsDoubles() : second.values().valuesAsDoubles();
    phi.unit = resultIsHumidity ? result.header().valueUnit() : second.header().valueUnit();
    phi.values = resultIsHumidity ? result.values().valuesAsDoubles() : second.values().valuesAsDoubles();
    try {
        // The moist_air functions get the temperature in kelvin, so 20 C goes in as 293.15,
        // whatever unit the series uses.
        T.convert(ZBL::Unit("K"));
        phi.convert(ZBL::Unit("---"));
    }
    catch (const std::exception & e) {
        // two temperature series pass the units check, but there is no
        // humidity to convert
        message = e.what();
        return false;
    }
    const bool vapourPressure = m_operations.front().second == Calculate::VapPress;
    DimValueVector values = result.values();
    for (std::uint32_t j = 0; j < size; ++j)
        values.set(j, DimValue(vapourPressure ? moist_air::vapourPressure(T[j], phi[j])
                                              : moist_air::absoluteMoisture(T[j], phi[j])));
    // This unit only labels the numbers computed above, so it has to be the one the moist_air
    // functions return.
    const ZBL::Unit unit(vapourPressure ? "Pa" : "g/kg");
    // A local copy of the times is passed on, so that setValues() does not read from the series it
    // is replacing.
    const DimValueVector times = result.times();
    result.setValues(times, values, result.header().xUnit(), unit, false);
    // update() took the header over from the first parent, so the title and type still describe a
    // temperature or humidity and must be replaced.
    result.header().setParameter(DimHeader::Y_TITLE, vapourPressure ? "Vapor pressure in [Pa]"
                                                                    : "Moisture mass content in [g/kg]", false);
    result.header().setParameter(DimHeader::FILE_TYPE, vapourPressure ? "Water vapor pressure"
                                                                      : "Absolute moisture mass content in air",
                                 false);
    return true;
}

DataCreator2DFromMultipleDim2D * DataCreator2DFromMultipleDim2D::cloneFor(DimOutp * data) const {
    if (parents().empty())
        return new DataCreator2DFromMultipleDim2D(m_operations, data);
    std::vector<Calculate::Operator> operators;
    for (const Operation & op : m_operations)
        operators.push_back(op.second);
    DataCreator2DFromMultipleDim2D * copy = new DataCreator2DFromMultipleDim2D(parents(), operators, data);
    // The constructor rebuilds the list from the parents and may make it longer: two operations
    // with three bound parents give three entries. Assigning the original list restores ids,
    // operators and length.
    copy->m_operations = m_operations;
    return copy;
}

std::string & DataCreator2DFromMultipleDim2D::serialize(std::string & buffer) const {
    serializeHeader(buffer);
    // The count comes first so that a reader knows how many pairs follow. Each pair takes two
    // int32, so three operations need 4 + 3 * 8 = 28 bytes after the header.
    binary_buffer::appendInt32(buffer, static_cast<std::int32_t>(m_operations.size()));
    for (const Operation & op : m_operations) {
        binary_buffer::appendInt32(buffer, op.first);
        binary_buffer::appendInt32(buffer, op.second);
    }
    return buffer;
}

bool DataCreator2DFromMultipleDim2D::reconnectParents(std::vector<DimOutp *> data,
                                                      const std::vector<std::pair<int, int>> & idPairs)
{
    // All parents are looked up before anything is bound, so a missing id or series leaves the
    // parents and ids as they were.
    std::vector<const DimOutp *> found;
    for (const Operation & op : m_operations) {
        int newId;
        if (!translateId(idPairs, op.first, newId))
            return false;
        const DimOutp * p = findData<Dim2DOutp>(data, newId);
        if (p == nullptr)
            return false;
        found.push_back(p);
    }
    bindParents(found);
    // The ids are replaced only now, because the loop above still needed the old ones for the
    // translation.
    for (std::size_t i = 0; i < m_operations.size(); ++i)
        m_operations[i].first = found[i]->id();
    return true;
}

bool DataCreator2DFromMultipleDim2D::findParents(std::vector<DimOutp *> data) {
    // If the bound parents already carry the expected ids in the expected order, they are kept and
    // no search is made. A null parent counts as a mismatch.
    if (parents().size() >= m_operations.size()) {
        bool match = true;
        for (std::size_t i = 0; i < m_operations.size() && match; ++i)
            match = parents()[i] != nullptr && parents()[i]->id() == m_operations[i].first;
        if (match)
            return true;
    }
    std::vector<const DimOutp *> found;
    for (const Operation & op : m_operations) {
        const DimOutp * p = findParentData(data, op.first);
        if (p == nullptr) {
            // Unlike reconnectParents(), a failed search drops the existing binding, so update()
            // then stops with "No parent" instead of using outdated series.
            bindParents({});
            return false;
        }
        found.push_back(p);
    }
    bindParents(found);
    return true;
}

} // namespace morvena_data
