#ifndef POST_PROCESSOR_DATA_T2DSELECTION_H
#define POST_PROCESSOR_DATA_T2DSELECTION_H

#include "post_processor/data/TSelectionBase.h"

class Dim2DOutp;

/*! The selected index range of one time series: dimension 0 is the time
    axis, dimension 1 the value axis. The setters check the indices against
    the series (Dim2DOutp::RangeError) and do nothing without a series or on
    an empty one; a dimension other than 0 and 1 in the value operations
    throws TSelectionBase::parameter_error "Wrong parameter in 2D-Selection".
*/
class T2DSelection : public TSelectionBase {
public:
    explicit T2DSelection(Dim2DOutp * series);
    /*! Bound to \a series, with the first and last index of dimension 0 of
        \a other applied through the checked setters. */
    T2DSelection(Dim2DOutp * series, const T2DSelection & other);
    T2DSelection(const T2DSelection &) = delete;
    T2DSelection & operator=(const T2DSelection &) = delete;

    /*! Time (d = 0) or value in the series' unit (d = 1) at the start (end). */
    DimValue startValue(unsigned int dimension) const override;
    DimValue endValue(unsigned int dimension) const override;
    /*! First index 0, last index size - 1 (0 for an empty series), both
        dimensions. */
    void selectAll() override;
    void reset() { selectAll(); }
    void setStart(unsigned int index, unsigned int dimension) override;
    void setEnd(unsigned int index, unsigned int dimension) override;
    /*! On a sorted series: the first time point not less than \a value
        (start 0 when there is none); an unsorted series keeps the whole
        range. Sets dimensions 0 and 1. */
    void setStartByValue(const DimValue & value, unsigned int dimension) override;
    void setEndByValue(const DimValue & value, unsigned int dimension) override;
    /*! Exchanges the ranges; the bound series stay. */
    void swap(T2DSelection & other) { TSelectionBase::swap(other); }

private:
    DimValue valueAt(unsigned int index, unsigned int dimension) const;
    /*! Index of the first time not less than \a value, or the size. */
    unsigned int lowerBound(const DimValue & value) const;
    bool hasPoints() const;

    Dim2DOutp * m_series;
};

#endif // POST_PROCESSOR_DATA_T2DSELECTION_H
