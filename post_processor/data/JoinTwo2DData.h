#ifndef POST_PROCESSOR_DATA_JOINTWO2DDATA_H
#define POST_PROCESSOR_DATA_JOINTWO2DDATA_H

#include "post_processor/data/CalcTwo2DModelBase.h"

namespace morvena_data {

/*! Input 2 over input 1 (model 0): the points (y1(t), y2(t)) of the common
    time grid, in grid order; any two quantities.
*/
class JoinTwo2DData : public CalcTwo2DModelBase {
public:
    static const int TYPE = 0;

    explicit JoinTwo2DData(CreatorBase * creator = nullptr);

    JoinTwo2DData * clone() const override { return new JoinTwo2DData(*this); }
    std::string description() const override { return "Added from two Dim2DData sets"; }
    int modelType() const override { return TYPE; }
    int calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                  std::string & error) override;
    /*! Named "Joined data sets id1= <id 1>   id2= <id 2>". */
    void setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output) override;
};

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_JOINTWO2DDATA_H
