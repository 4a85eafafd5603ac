#ifndef POST_PROCESSOR_DATA_DATACREATOR2DFROMTWO2D_H
#define POST_PROCESSOR_DATA_DATACREATOR2DFROMTWO2D_H

#include <vector>

#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

class CalcTwo2DModelBase;

/*! A time series computed from two time series by a two-input calculation
    model (data kind 5): join, vapour pressure, absolute moisture, sum,
    difference, dew point, mould index, wood decay. The creator owns the
    model; the first parent is the model's first input (the temperature of
    the moisture models).

    Binary body: int32 body version 0, the parent count and ids, the
    model's binary form.
*/
class DataCreator2DFromTwo2D : public DataCreatorBase {
public:
    /*! Each takes ownership of \a model and binds it to this creator. */
    DataCreator2DFromTwo2D(int parentId1, int parentId2, DimOutp * data, CalcTwo2DModelBase * model);
    DataCreator2DFromTwo2D(const DimOutp * parent1, const DimOutp * parent2, DimOutp * data,
                           CalcTwo2DModelBase * model);
    DataCreator2DFromTwo2D(const std::vector<const DimOutp *> & parents, DimOutp * data, CalcTwo2DModelBase * model);
    ~DataCreator2DFromTwo2D() override;

    int dataKind() const override { return 5; }
    std::string description() const override;
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator2DFromTwo2D * clone() const override { return cloneFor(data()); }
    DataCreator2DFromTwo2D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    /*! Also stores the new ids. */
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    /*! A first parent found is kept when the second is missing. */
    bool findParents(std::vector<DimOutp *> data) override;

    CalcTwo2DModelBase * model() const { return m_model; }
    int parentId1() const { return m_parentId1; }
    int parentId2() const { return m_parentId2; }

private:
    int                     m_parentId1;
    int                     m_parentId2;
    CalcTwo2DModelBase *    m_model;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR2DFROMTWO2D_H
