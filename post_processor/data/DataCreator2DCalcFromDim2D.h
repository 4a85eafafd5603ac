#ifndef POST_PROCESSOR_DATA_DATACREATOR2DCALCFROMDIM2D_H
#define POST_PROCESSOR_DATA_DATACREATOR2DCALCFROMDIM2D_H

#include <vector>

#include "post_processor/data/Calculate.h"
#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

/*! A time series computed from one time series by one operator (data kind
    7, "CalcFrom2D"): Plus, Minus, Mult, Div and Pow with the constant
    \a operand, Sqrt, Sqr, Log, Ln and Exp, on the values (\a onValues) or
    on the time values; Derive gives the slopes dY/dt between neighbouring
    points, each at the time of its first point (one point fewer; a step
    without time difference or with an invalid end gives an invalid slope).
    The result is named after the parent with the operator's suffix.

    Binary body after the parent ids: byte operator, float64 operand, byte
    onValues.
*/
class DataCreator2DCalcFromDim2D : public DataCreatorBase {
public:
    DataCreator2DCalcFromDim2D(int parentId, DimOutp * data, Calculate::Operator operatorKind, double operand,
                               bool onValues);
    DataCreator2DCalcFromDim2D(const DimOutp * parent, DimOutp * data, Calculate::Operator operatorKind,
                               double operand, bool onValues);
    DataCreator2DCalcFromDim2D(const std::vector<const DimOutp *> & parents, DimOutp * data,
                               Calculate::Operator operatorKind, double operand, bool onValues);

    int dataKind() const override { return 7; }
    std::string description() const override { return "calculated from Dim2DData"; }
    /*! Fails with "Unknown operator" (data set unchanged) for an operator
        outside Plus to Pow. */
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator2DCalcFromDim2D * clone() const override { return cloneFor(data()); }
    DataCreator2DCalcFromDim2D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    Calculate::Operator operatorKind() const { return m_operator; }
    double operand() const { return m_operand; }
    bool onValues() const { return m_onValues; }
    int parentId() const { return m_parentId; }

private:
    Calculate::Operator m_operator;
    double              m_operand;
    bool                m_onValues;
    int                 m_parentId;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR2DCALCFROMDIM2D_H
