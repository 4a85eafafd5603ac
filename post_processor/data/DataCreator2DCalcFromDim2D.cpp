/*
 * Computes a time series by applying one operator to another series, either to its values or to
 * its times. The work happens in update(), which checks the parent, the result and the operator
 * before it writes anything, then fills the result point by point through apply() or slope(). The
 * operator, operand and axis choice are fixed at construction and travel through cloneFor() and
 * serialize(). The parent is known by pointer once bound and by m_parentId until then.
 */
#include "post_processor/data/DataCreator2DCalcFromDim2D.h"

#include <cmath>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/FileNames.h"

namespace morvena_data {

namespace {

// Log is the decimal logarithm and Ln the natural one: 1000 gives 3 with Log and about 6.91 with
// Ln. The operators from Sqrt to Exp ignore b. An operator without a case returns a unchanged;
// Derive never gets here, because update() handles it through slope().
double apply(Calculate::Operator op, double a, double b) {
    switch (op) {
        case Calculate::Plus:   return a + b;
        case Calculate::Minus:  return a - b;
        case Calculate::Mult:   return a * b;
        case Calculate::Div:    return a / b;
        case Calculate::Sqrt:   return std::sqrt(a);
        case Calculate::Sqr:    return a * a;
        case Calculate::Log:    return std::log10(a);
        case Calculate::Ln:     return std::log(a);
        case Calculate::Exp:    return std::exp(a);
        case Calculate::Pow:    return std::pow(a, b);
        default:                return a;
    }
}

/*! The slope between the points i - 1 and i of \a series. */
DimValue slope(const Dim2DOutp & series, std::uint32_t i) {
    // i must be at least 1, since i - 1 is unsigned and would wrap at 0. For the points (0, 2) and
    // (4, 10) the result is 8 / 4 = 2.
    const DimValue dy = DimValue::difference(series.value(i), series.value(i - 1));
    const DimValue dt = DimValue::difference(series.xValue(i), series.xValue(i - 1));
    if (!dy.isValid() || !dt.isValid() || dt.value() == 0)
        return DimValue();
    return DimValue(dy.value() / dt.value());
}

} // namespace

DataCreator2DCalcFromDim2D::DataCreator2DCalcFromDim2D(int parentId, DimOutp * data,
                                                       Calculate::Operator operatorKind, double operand,
                                                       bool onValues) :
    DataCreatorBase(data), m_operator(operatorKind), m_operand(operand), m_onValues(onValues),
    m_parentId(parentId)
{
}

// The base class is constructed before the members, so the parent is already bound when
// parentIdAt(0) reads its id.
DataCreator2DCalcFromDim2D::DataCreator2DCalcFromDim2D(const DimOutp * parent, DimOutp * data,
                                                       Calculate::Operator operatorKind, double operand,
                                                       bool onValues) :
    DataCreatorBase(data, parent), m_operator(operatorKind), m_operand(operand), m_onValues(onValues),
    m_parentId(parentIdAt(0))
{
}

DataCreator2DCalcFromDim2D::DataCreator2DCalcFromDim2D(const std::vector<const DimOutp *> & parents,
                                                       DimOutp * data, Calculate::Operator operatorKind,
                                                       double operand, bool onValues) :
    DataCreatorBase(data, parents), m_operator(operatorKind), m_operand(operand), m_onValues(onValues),
    m_parentId(parentIdAt(0))
{
}

bool DataCreator2DCalcFromDim2D::update(std::string & message, clib::Notification * notification) {
    const Dim2DOutp * parent = typedParent<Dim2DOutp>(message, "No parent.", "parent is not a Dim2D");
    if (parent == nullptr)
        return false;
    Dim2DOutp * result = typedData<Dim2DOutp>(message, "Result data is not Dim2D");
    if (result == nullptr)
        return false;
    if (m_operator < Calculate::Plus || m_operator > Calculate::Pow) {
        message = "Unknown operator";
        return false;
    }
    // The parents are refreshed before the size is read below, because an update may change the
    // number of points.
    updateParents(notification);

    const bool derive = m_operator == Calculate::Derive;
    const std::uint32_t n = parent->size();
    // The test for n > 0 keeps an empty parent at size 0; the unsigned n - 1 would wrap to a huge
    // size.
    result->resize(derive ? (n > 0 ? n - 1 : 0) : n);
    result->header().assign(parent->header());
    result->setName(insertBeforeExtension(parent->name(), operatorSuffix(m_operator)));
    const ZBL::Unit ownUnit;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (m_onValues || derive)
            result->setXValue(i, parent->xValue(i));
        else
            result->setValue(i, parent->value(i), ownUnit);
        if (derive) {
            // The slope between i - 1 and i goes to index i - 1, whose time was set in the pass
            // before. The points (0, 0), (2, 4) and (3, 4) give the slope 2 at time 0 and the
            // slope 0 at time 2.
            if (i >= 1)
                result->setValue(i - 1, slope(*parent, i), ownUnit);
            continue;
        }
        // The operand comes from the axis that was not copied above, so each point ends up with
        // one copied and one computed coordinate.
        const double a = m_onValues ? parent->value(i).value() : parent->xValue(i).value();
        const double r = apply(m_operator, a, m_operand);
        if (m_onValues)
            result->setValue(i, DimValue(r), ownUnit);
        else
            result->setXValue(i, DimValue(r));
    }
    return true;
}

DataCreator2DCalcFromDim2D * DataCreator2DCalcFromDim2D::cloneFor(DimOutp * data) const {
    // An unbound creator has only its stored id to pass on, while a bound one hands over its
    // parent list. The copy comes from new, so the caller has to take ownership.
    if (parents().empty())
        return new DataCreator2DCalcFromDim2D(m_parentId, data, m_operator, m_operand, m_onValues);
    return new DataCreator2DCalcFromDim2D(parents(), data, m_operator, m_operand, m_onValues);
}

std::string & DataCreator2DCalcFromDim2D::serialize(std::string & buffer) const {
    serializeHeaderAndParentIds(buffer, {m_parentId}, "Parent vector not valid for DataCreator2DCalcFromDim2D");
    // The operator's number becomes part of the stored form and has to fit into one byte.
    // Renumbering the enumeration would change the meaning of buffers already written.
    binary_buffer::appendByte(buffer, static_cast<unsigned char>(m_operator));
    binary_buffer::appendDouble(buffer, m_operand);
    binary_buffer::appendByte(buffer, m_onValues ? 1 : 0);
    return buffer;
}

bool DataCreator2DCalcFromDim2D::reconnectParents(std::vector<DimOutp *> data,
                                                  const std::vector<std::pair<int, int>> & idPairs)
{
    return reconnectParent<Dim2DOutp>(data, idPairs, m_parentId);
}

bool DataCreator2DCalcFromDim2D::findParents(std::vector<DimOutp *> data) {
    // No series type is named here, unlike in reconnectParents(); update() reports a parent that
    // is not a Dim2D.
    return findParent(data, m_parentId);
}

} // namespace morvena_data
