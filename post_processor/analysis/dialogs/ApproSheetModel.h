#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_APPROSHEETMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_APPROSHEETMODEL_H

#include "post_processor/analysis/dialogs/SeriesSheetModel.h"

class ApproxiOutp;

/*! The sheet of an approximation data set: the time-series sheet's
    selection over a table of time, value, model value and weight, the
    model's keyword and parameters. Only the header texts can be edited. */
class ApproSheetModel : public SeriesSheetModel {
public:
    explicit ApproSheetModel(ApproxiOutp & approximation);

    ApproxiOutp & approximation() const { return m_approximation; }

    int columnCount() const override { return 5; }
    std::string cell(int col, int row) const override;
    /*! Name, source text, "NumValues = n", the titles, the model keyword,
        then three lines per point: "time\tvalue", model value, weight. */
    std::string copyTable() const override;
    /*! The model keyword of the header; \a unknown when it names none. */
    std::string kindText(const std::string & unknown) const;
    /*! Rows of the parameter table: name and trimmed value. */
    std::vector<std::pair<std::string, std::string>> parameterRows() const;

    /*! Header parameters 1..11 from \a texts; marked modified (the units
        stay). */
    void writeHeader(const std::vector<std::string> & texts) override;

    /*! The result of the sheet: a change was made that the chart shows. */
    bool changed = false;

private:
    /*! RangeError "Range exceed" when point \a i cannot be read. */
    void readWeighted(unsigned int i, DimValue out[4]) const;

    ApproxiOutp & m_approximation;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_APPROSHEETMODEL_H
