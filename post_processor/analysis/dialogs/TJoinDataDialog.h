#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TJOINDATADIALOG_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TJOINDATADIALOG_H

#include "post_processor/analysis/dialogs/TwoSeriesDialog.h"

namespace PLATFORM {
class ModalRunner;
}

/*! "Combine Data": joins two time series into a point series of the second
    over the first, shown as RH(T) points in a new chart; closes after one
    attempt. */
class TJoinDataDialog : public TwoSeriesDialog {
    Q_OBJECT
public:
    TJoinDataDialog(QWidget * owner, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Shows the dialog modally on \a window's data through \a runner. */
    static void Execute(ChartWindowServices & window, PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes);

    void btn_CreateChartClick();
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TJOINDATADIALOG_H
