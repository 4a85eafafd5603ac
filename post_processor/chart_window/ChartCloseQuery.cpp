/*
 * Asks about unsaved changes and turns the answer into a yes or no for closing, reaching the
 * window solely through the callbacks in Window.
 */
#include "post_processor/chart_window/ChartCloseQuery.h"

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/PathConversions.h"

std::string ChartCloseQuery::QuestionText(const ZBL::Path & path) {
    return "The chart " + PathToANSI(path) + " was changed.\nDo you want to save the chart?";
}

bool ChartCloseQuery::CanClose(PLATFORM::MessageBoxes & boxes, const Window & window) {
    if (!window.modified)
        return true;
    PLATFORM::MessageBoxRequest request;
    request.type = PLATFORM::MsgDlgType::Confirmation;
    request.caption = "Confirmation";
    request.text = QuestionText(window.chartFilePath);
    request.buttons = PLATFORM::mbYes | PLATFORM::mbNo | PLATFORM::mbCancel;
    const int answer = boxes.show(request);
    if (answer == PLATFORM::mrNo)
        return true;
    // Every answer other than Yes and No counts as Cancel, so an unexpected result keeps the
    // window and its changes.
    if (answer != PLATFORM::mrYes)
        return false;
    if (window.chartFilePath.isValid() && window.fileConfirmed) {
        ZBL::Path path = window.chartFilePath;
        if (path.extension() != "cht") {
            path = path.withoutExtension();
            path.addExtension("cht");
            if (window.setChartFilePath)
                window.setChartFilePath(path);
        }
        // A callback that is not set counts as not saved, so the window stays open instead of
        // dropping the changes.
        return window.writeChartFile && window.writeChartFile(path);
    }
    return window.saveAs && window.saveAs();
}
