#ifndef POST_PROCESSOR_DATA_DATACREATOR2DFROMMULTIPLEDIM2D_H
#define POST_PROCESSOR_DATA_DATACREATOR2DFROMMULTIPLEDIM2D_H

#include <utility>
#include <vector>

#include "post_processor/data/Calculate.h"
#include "post_processor/data/DataCreatorBase.h"

class Dim2DOutp;

namespace morvena_data {

/*! A time series combined from several time series point by point (data
    kind 6, "OperateMultiple2D"): ((P1 op1 P2) op2 P3) ... from left to
    right, points matched by index, with Plus, Minus, Mult and Div; points
    beyond the shortest parent keep P1's values. With VapPress or AbsMoist
    as first operator of two parents, a temperature and a relative humidity
    (in either order) give the vapour pressure in Pa or the absolute
    moisture of air in g/kg.

    operations() holds one entry per used parent: its id and the operator
    that joins it to the next (None for the last).

    Binary body: int32 count, then per entry int32 id and int32 operator.
*/
class DataCreator2DFromMultipleDim2D : public DataCreatorBase {
public:
    typedef std::pair<int, Calculate::Operator> Operation;

    /*! Unbound, from the stored entries. */
    DataCreator2DFromMultipleDim2D(const std::vector<Operation> & operations, DimOutp * data);
    /*! Bound to \a parents, operator i joining parent i to parent i + 1;
        the units check leaves its finding in message(). */
    DataCreator2DFromMultipleDim2D(const std::vector<const DimOutp *> & parents,
                                   const std::vector<Calculate::Operator> & operators, DimOutp * data);

    int dataKind() const override { return 6; }
    std::string description() const override {
        return "Two or more Dim2DData sets combined by specified operators.";
    }
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator2DFromMultipleDim2D * clone() const override { return cloneFor(data()); }
    DataCreator2DFromMultipleDim2D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    /*! Binds the parents of all entries; the entries then carry the ids
        of the data sets found. */
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    /*! Whether the parents' units fit the operation; the finding goes to
        message() (empty when they fit). */
    bool checkParents();
    const std::vector<Operation> & operations() const { return m_operations; }

private:
    /*! The moisture branch of update(): \a result holds the first
        parent's points, \a second is the second parent; the first \a size
        points are computed. */
    bool calculateMoisture(Dim2DOutp & result, const Dim2DOutp & second, std::uint32_t size,
                           std::string & message) const;

    std::vector<Operation> m_operations;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR2DFROMMULTIPLEDIM2D_H
