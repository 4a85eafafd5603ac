/*
 * Acts on the data sets of one data manager by id: classifies their use, imports files, removes
 * unused sets and opens their sheets. No list of its own is kept; ids and data sets are fetched
 * from the manager on each call, so an id that has gone stale is noticed by the null check that
 * starts each operation on it. Errors met on the way are shown in message boxes, and the return
 * value tells the caller whether something came of the call.
 */
#include "post_processor/chart_data/dialogs/DataManagementList.h"

#include "base/Exception.h"
#include "base/Path.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutp.h"

DataManagementList::DataManagementList(DimDataManager & data, PLATFORM::MessageBoxes & boxes,
                                       PLATFORM::FileDialogs & dialogs) :
    m_data(data), m_boxes(boxes), m_dialogs(dialogs), m_progress(false, "")
{
}

std::vector<int> DataManagementList::Ids() const {
    return m_data.dataIds();
}

bool DataManagementList::IsEmpty() const {
    return m_data.isEmpty();
}

DataManagementList::Usage DataManagementList::UsageOf(int id) const {
    const DimOutp * d = m_data.data(id);
    if (d == nullptr)
        return NotReferenced;
    switch (m_data.IsDataUsed(d)) {
        // Code 1 is split by the selected chart: a set used there counts as InSelectedChart even
        // if other charts use it too. While no chart is set, such sets are all InOtherChart.
        case 1: return m_chart != nullptr && m_data.IsDataInChart(d, m_chart) ? InSelectedChart : InOtherChart;
        case 2: return ParentReference;
        default: return NotReferenced;
    }
}

int DataManagementList::Import() {
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "dat";
    options.fileName = "*.dat; *.txt; *.out";
    options.filter = "Data Files| *.dat; *.txt; *.out|Morvena4 Output| *.dat|Morvena4 Clima File| *.cli|"
                     "Morvena5 Output| *.out|Morvena6 Output| *.q6o; *.q6b|Morvena5 Clima File| *.ccd";
    options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
    const PLATFORM::FileDialogResult chosen = m_dialogs.openFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return -1;
    const ZBL::Path path(chosen.file());
    // The directory is remembered before the file is read, so it stays the next starting point
    // even when reading fails. A failure to remember it does not stop the import.
    try {
        single::KurvexGlobals::instance()->setLastDataDirectory(path);
    } catch (ZBL::Exception &) {
    }
    // Stays a default path when there is no chart manager; addFile then gets no chart file to
    // refer to.
    ZBL::Path reference;
    if (ChartManager * charts = m_data.GetChartManager())
        reference = charts->GetChartFilePath();
    std::string error;
    m_progress.SetText("Data-File", true, 0);
    const int id = m_data.addFile(path, reference, error);
    m_progress.Hide();
    // A negative id and an id that finds no data set are both treated as a failed import.
    DimOutp * d = id < 0 ? nullptr : m_data.data(id);
    if (d == nullptr) {
        m_boxes.error("Error", error);
        return -1;
    }
    // Keeps the file name just as the dialog returned it as the source text.
    d->setSourceText(chosen.file());
    return id;
}

bool DataManagementList::Remove(int id) {
    const DimOutp * d = m_data.data(id);
    if (d == nullptr) {
        m_boxes.error("Error", "Data set not valid!");
        return false;
    }
    // Any code other than 0 blocks the removal, so a set that is only a parent of other data is
    // kept as well as one shown in a chart.
    if (m_data.IsDataUsed(d) != 0) {
        m_boxes.error("Error", "You cannot remove referenced data!");
        return false;
    }
    m_data.RemoveData(id);
    return true;
}

bool DataManagementList::OpenSheet(int id, DataSheetFactory * sheets, ChartWindowServices * window) {
    DimOutp * d = m_data.data(id);
    // Without a factory the call ends here, before the kind is looked at, so no message about
    // unknown data appears.
    if (d == nullptr || sheets == nullptr)
        return false;
    switch (d->outputType()) {
        case 1:
            if (Dim2DOutp * series = m_data.data2D(id))
                return sheets->ShowTimeSeriesSheet(*series) != DataSheetFactory::ckNone;
            return false;
        case 2:
            return sheets->ShowProfileSheet(m_data, id, window, nullptr, 0, 0);
        case 3:
            return sheets->ShowFieldSheet(m_data, id, window, nullptr, nullptr, nullptr);
        case 5:
            if (ApproxiOutp * approximation = m_data.dataApproximation(id))
                return sheets->ShowApproximationSheet(*approximation);
            return false;
        default:
            m_boxes.error("Error", "Unknown Data!");
            return false;
    }
}
