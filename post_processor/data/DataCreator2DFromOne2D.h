#ifndef POST_PROCESSOR_DATA_DATACREATOR2DFROMONE2D_H
#define POST_PROCESSOR_DATA_DATACREATOR2DFROMONE2D_H

#include <vector>

#include "post_processor/data/DataCreatorBase.h"

namespace morvena_data {

class CalcOne2DModelBase;

/*! A time series computed from one time series by a one-input calculation
    model (data kind 10, "CalcOne2D"), which this creator owns.

    Binary body: int32 body version 0, the parent count and ids, the
    model's binary form.
*/
class DataCreator2DFromOne2D : public DataCreatorBase {
public:
    /*! Each takes ownership of \a model and binds it to this creator. */
    DataCreator2DFromOne2D(int parentId, DimOutp * data, CalcOne2DModelBase * model);
    DataCreator2DFromOne2D(const DimOutp * parent, DimOutp * data, CalcOne2DModelBase * model);
    DataCreator2DFromOne2D(const std::vector<const DimOutp *> & parents, DimOutp * data, CalcOne2DModelBase * model);
    ~DataCreator2DFromOne2D() override;

    int dataKind() const override { return 10; }
    std::string description() const override;
    bool update(std::string & message, clib::Notification * notification) override;
    DataCreator2DFromOne2D * clone() const override { return cloneFor(data()); }
    DataCreator2DFromOne2D * cloneFor(DimOutp * data) const override;
    std::string & serialize(std::string & buffer) const override;
    /*! Also stores the new id. */
    bool reconnectParents(std::vector<DimOutp *> data, const std::vector<std::pair<int, int>> & idPairs) override;
    bool findParents(std::vector<DimOutp *> data) override;

    CalcOne2DModelBase * model() const { return m_model; }
    int parentId() const { return m_parentId; }

private:
    int                     m_parentId;
    CalcOne2DModelBase *    m_model;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_DATACREATOR2DFROMONE2D_H
