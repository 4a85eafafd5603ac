#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_RUNFITDIALOG_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_RUNFITDIALOG_H

#include "post_processor/chart_data/AnalysisDialogs.h"

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
}

/*! Runs fit \a kind on \a chart (the current chart of \a window): the fit's
    dialog is made without owner, shown modally through \a runner (its boxes
    through \a boxes) and gone when this returns. Its approximations reach
    the chart through \a window's services. A chart that does not suit the
    fit shows nothing. */
void RunFitDialog(AnalysisDialogs::FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart,
                  PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner);
/*! The same with the program's message boxes (GuiServices) and a Qt modal
    loop. */
void RunFitDialog(AnalysisDialogs::FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart);

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_RUNFITDIALOG_H
