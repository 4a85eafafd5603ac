#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TFORMCHARTS_AND_DATA_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TFORMCHARTS_AND_DATA_H

#include <memory>

#include "platform/gui/HintOverride.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/ChartsAndDataLists.h"

class DimDataManager;
class QLabel;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
class StringGrid;
}

/*! "Chart- und Datenlisten": the read-only overview of a chart window's
    charts with their data series and of its data sets
    (ChartsAndDataLists), shown modally through the runner. While the form
    exists the hint of a grid row is its full name. */
class TFormCharts_and_Data : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TFormCharts_and_Data(QWidget * owner, PLATFORM::ModalRunner & runner);
    ~TFormCharts_and_Data() override;

    /*! Fills both grids from \a data and shows the form; false, without
        showing it, when a data series has no data set. */
    bool ShowLists(const DimDataManager & data);
    /*! Fills both grids; false when a data series has no data set. */
    bool FillLists(const DimDataManager & data);

    /*! The hint for the cell at \a pos of \a control's viewport (a grid's);
        false when none is shown there. */
    bool GridHint(QWidget * control, const QPoint & pos, std::string & text) const;

    QLabel *                lblCharts;
    PLATFORM::StringGrid *  StrGrCharts;
    QLabel *                lblData;
    PLATFORM::StringGrid *  StrGrDataFiles;
    QPushButton *           btnOk;

protected:
    /*! The name columns follow the grids' sizes. */
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    void fitColumns();
    /*! The data-set names of both grids shortened like paths to their
        columns' widths. */
    void showNames();

    PLATFORM::ModalRunner &                     m_runner;
    int                                         m_chartsFixedWidth = 0;
    int                                         m_dataFixedWidth = 0;
    std::unique_ptr<PLATFORM::HintOverride>     m_hints;
    ChartsAndDataLists                          m_lists;    ///< the full texts
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TFORMCHARTS_AND_DATA_H
