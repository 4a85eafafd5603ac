/*
 * Decides which stored data set a chart series shows and applies that choice. One of the two
 * Prepare methods has to run first: it fixes mode, chart, data kind and axis units and lets
 * FillDataList store the ids of the rows. After that a row number becomes an id through RowId and
 * a data set through a fresh lookup. CheckRow leaves its verdict in public fields, AxisForRow
 * reads them, and ApplySelection binds the data through the DimDataManager and reports in success
 * and changed. ImportFiles adds new sets and, in change mode, hands the last one read to
 * ApplySelection.
 */
#include "post_processor/chart_data/dialogs/ChangeDataChoice.h"

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PaletteSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/dialogs/ChartQueueError.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileKinds.h"

namespace {

/*! The progress of a read (thousandths) on the dialog's progress window;
    reads run on the GUI thread, so the bar is set directly. */
class ProgressBarNotification : public clib::Notification {
public:
    explicit ProgressBarNotification(ProgressBarWrap & bar) : m_bar(bar) {}
    void notify() override {}
    // The value comes in thousandths and is divided by ten for the bar, so 250 sets position 25.
    void progress(double value) override { m_bar.SetPosition(value / 10.0); }
    void message(const std::string &, int) override {}

private:
    ProgressBarWrap & m_bar;
};

} // namespace

ChangeDataChoice::ChangeDataChoice(DimDataManager & data, PLATFORM::MessageBoxes & boxes) :
    m_data(data),
    m_boxes(boxes)
{
}

bool ChangeDataChoice::PrepareForSeries(PLATFORM::ChartModel * chart, const DataDialogRequest & request) {
    currentId = initialId = -1;
    m_series = nullptr;
    m_lineSeries = false;
    m_chart = chart;
    dataKind = request.dataKind;
    mode = ChangeMode;
    // Kind 1 needs a line series, kinds 2 to 5 a palette series. A series of another class leaves
    // m_series null; the lookup further down uses the request's own pointer and does not depend on
    // the cast.
    if (request.seriesKind == 1) {
        m_series = dynamic_cast<PLATFORM::LineSeries *>(request.series);
        m_lineSeries = m_series != nullptr;
    } else if (request.seriesKind >= 2 && request.seriesKind <= 5) {
        m_series = dynamic_cast<PLATFORM::PaletteSeries *>(request.series);
    } else {
        return false;
    }
    const DimOutp * shown = m_data.GetDataOfSeries(chart, request.series);
    if (shown == nullptr)
        throw ChartQueueError("Series not in Queue");
    // Both ids start equal, and ApplySelection takes equal ids as a choice that changes nothing.
    currentId = initialId = shown->id();
    FillDataList();
    return true;
}

bool ChangeDataChoice::PrepareForAdding(PLATFORM::ChartModel * chart, const DataDialogRequest & request) {
    if (request.dataKind != 1 || request.seriesKind != 1 || chart == nullptr)
        return false;
    dataKind = 1;
    currentId = initialId = -1;
    m_series = nullptr;
    m_lineSeries = false;
    m_chart = chart;
    mode = AddMode;

    // Finds the first line series on each vertical axis and stops once both are known. They stand
    // for their axes: the units of their data become the axis units.
    const PLATFORM::ChartSeries * left = nullptr;
    const PLATFORM::ChartSeries * right = nullptr;
    const std::size_t count = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    for (std::size_t i = 0; i < count && (left == nullptr || right == nullptr); ++i) {
        const PLATFORM::ChartSeries * s = ChartSeriesHelpers::GetDataSeries(*chart, i);
        if (dynamic_cast<const PLATFORM::LineSeries *>(s) == nullptr)
            continue;
        if (left == nullptr && s->vertAxis == PLATFORM::AxisKind::Left)
            left = s;
        else if (right == nullptr && s->vertAxis == PLATFORM::AxisKind::Right)
            right = s;
    }
    if (left == nullptr && right == nullptr)
        return false;
    // The units are cleared first because an earlier call may have set them. An axis without data
    // keeps the cleared unit, and CheckRow takes an axis whose unit id is 0 as free.
    leftUnit = rightUnit = xUnit = ZBL::Unit();
    const DimOutp * leftData = left ? m_data.GetDataOfSeries(chart, left) : nullptr;
    const DimOutp * rightData = right ? m_data.GetDataOfSeries(chart, right) : nullptr;
    if (leftData != nullptr)
        leftUnit = leftData->header().valueUnit();
    if (rightData != nullptr)
        rightUnit = rightData->header().valueUnit();
    // The left series decides the x unit; the right one is asked only when the chart has no line
    // series on the left axis.
    if (left != nullptr) {
        if (leftData != nullptr)
            xUnit = leftData->header().xUnit();
    } else if (rightData != nullptr) {
        xUnit = rightData->header().xUnit();
    }
    FillDataList();
    return true;
}

// Rows are positions in this copy of the ids, so it has to run again after data sets were added to
// the store. With ids 12, 15 and 20 and currentId 15, row 2 is selected.
void ChangeDataChoice::FillDataList() {
    m_ids = m_data.dataIds(dataKind);
    selectedRow = FindDataRow(currentId);
}

// Shifts by one for the title row: with ids 12 and 15, row 1 gives 12, row 2 gives 15, and rows 0
// and 3 give -1.
int ChangeDataChoice::RowId(int row) const {
    return row >= 1 && row <= int(m_ids.size()) ? m_ids[std::size_t(row - 1)] : -1;
}

std::string ChangeDataChoice::RowName(int row) const {
    if (row == 0)
        return "Name";
    const DimOutp * d = m_data.data(RowId(row));
    return d != nullptr ? d->name() : std::string();
}

std::string ChangeDataChoice::RowType(int row) const {
    if (row == 0)
        return "Type";
    const DimOutp * d = m_data.data(RowId(row));
    return d != nullptr ? OutputTypeName(d->outputType()) : std::string();
}

// This chart goes before the others: a data set shown here and elsewhere counts as InThisChart. A
// row without data set is NotReferenced.
ChangeDataChoice::RowState ChangeDataChoice::StateOfRow(int row) const {
    const DimOutp * d = m_data.data(RowId(row));
    if (d == nullptr || m_data.IsDataUsed(d) == 0)
        return NotReferenced;
    return m_data.IsDataInChart(d, m_chart) ? InThisChart : InOtherChart;
}

// The reverse of RowId, hence the added 1 for the title row.
int ChangeDataChoice::FindDataRow(int id) const {
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id)
            return int(i) + 1;
    return -1;
}

// Answers through the public fields as well as the return value. For a row without data set it
// returns before writing them, so they still describe the row checked before.
bool ChangeDataChoice::CheckRow(int row) {
    const DimOutp * d = m_data.data(RowId(row));
    if (d == nullptr)
        return false;
    if (mode == ChangeMode) {
        // the series keeps its axes: no unit decides here, only whether
        // the data set is shown in the chart already
        displayEnabled = !m_data.IsDataInChart(d, m_chart);
        noValidUnit = false;
        return true;
    }
    // Only the base units have to agree, so the x values may be in another unit of the same base.
    // A mismatch refuses the row before the value unit is looked at.
    if (d->header().xUnit().baseUnitId() != xUnit.baseUnitId()) {
        axisItem = -1;
        noValidUnit = true;
        displayEnabled = axisEnabled = false;
        return false;
    }
    // The return value is true because the row has a data set with a fitting x unit. That it
    // cannot be added once more is told by the two enable flags, and AxisForRow relies on
    // axisEnabled for it.
    if (m_data.IsDataInChart(d, m_chart)) {
        displayEnabled = axisEnabled = false;
        return true;
    }
    displayEnabled = axisEnabled = true;
    noValidUnit = false;
    const unsigned int v = d->header().valueUnit().baseUnitId();
    const unsigned int l = leftUnit.baseUnitId();
    const unsigned int r = rightUnit.baseUnitId();
    const bool leftInUse = leftUnit.id() != 0;
    const bool rightInUse = rightUnit.id() != 0;
    // With both axes taken the left one is compared first, so a value unit that fits both goes to
    // the left axis.
    if (leftInUse && rightInUse) {
        if (v == l)
            axisItem = 0;
        else if (v == r)
            axisItem = 1;
        else {
            axisItem = -1;
            noValidUnit = true;
            displayEnabled = axisEnabled = false;
        }
    } else {
        // At most one axis is in use here. If only the left one is, with base unit 3, a value of
        // base unit 7 goes to the right axis. If only the right one is, with base unit 3, a value
        // of base unit 3 goes right and one of base unit 7 goes to the free left axis.
        axisItem = ((!rightInUse && v != l) || v == r) ? 1 : 0;
    }
    return true;
}

// Runs CheckRow first, since axisItem and axisEnabled belong to the row checked last. An axisItem
// of -1 comes with axisEnabled false, so the last line sees only 0 or 1.
int ChangeDataChoice::AxisForRow(int row) {
    if (row <= 0 || !CheckRow(row) || !axisEnabled)
        return 0;
    return axisItem == 0 ? 1 : 2;
}

// A range of rows in add mode is worked off row by row; otherwise top alone counts and bottom is
// not read. The series is changed by the store, and the chart is named to it by its index in the
// chart manager.
void ChangeDataChoice::ApplySelection(int top, int bottom) {
    success = true;
    ChartManager * charts = m_data.GetChartManager();
    const int chartIndex = charts != nullptr ? charts->FindChart(m_chart) : -1;
    const auto wrongKind = [this]() {
        m_boxes.error("Error", "Wrong Output-Format");
        success = false;
    };

    if (mode == AddMode && top >= 0 && top != bottom) {
        for (int row = top; row <= bottom; ++row) {
            const DimOutp * d = m_data.data(RowId(row));
            // A row that cannot be added is skipped without ending the loop, so the rows after it
            // still get their turn. The title row ends up here too, as RowId gives -1 for it.
            if (d == nullptr || m_data.IsDataInChart(d, m_chart)) {
                success = false;
                continue;
            }
            success = true;
            const int axis = AxisForRow(row);
            if (axis == 0) {
                success = false;
                continue;
            }
            if (dataKind == 1) {
                std::string error;
                // A negative result means that no series was added; axis 1 passes true for the
                // left axis.
                success = m_data.Add2DDataToChart(chartIndex, d->id(), true, axis == 1, error) >= 0;
            } else if (dataKind == 5) {
                success = m_data.AddApproximationToChart(chartIndex, d->id(), d->name(), true, true) >= 0;
            } else {
                wrongKind();
            }
            // Collected over the rows: one added series is enough, and a later refusal does not
            // take it back.
            changed = changed || success;
        }
        return;
    }
    if (top < 0)
        return;

    const DimOutp * d = m_data.data(RowId(top));
    if (d == nullptr)
        return;
    currentId = d->id();
    // Choosing the initial data set, or one the chart shows already, is no error: success stays
    // true and changed keeps its value.
    if (currentId == initialId || m_data.IsDataInChart(d, m_chart))
        return;
    bool done = false;
    switch (dataKind) {
    case 1:
        // PrepareForAdding leaves m_series null, so this branch makes a new series, while the
        // other one gives the existing line series new data.
        if (mode == AddMode && m_series == nullptr) {
            const int axis = AxisForRow(top);
            if (axis == 0) {
                success = false;
                return;
            }
            std::string error;
            done = m_data.Add2DDataToChart(chartIndex, currentId, true, axis == 1, error) >= 0;
        } else if (m_lineSeries) {
            done = m_data.ChangeSeriesData(currentId, m_series, "");
        }
        break;
    case 2:
    case 3:
        // Data of these kinds can be shown by a palette series or by a line series, and each has
        // its own call for the exchange. Without a usable series done stays false and success
        // becomes false.
        if (m_series != nullptr && !m_lineSeries)
            done = m_data.Change3DSeriesData(currentId, m_series);
        else if (m_lineSeries)
            done = m_data.ChangeSeriesData(currentId, m_series, "");
        break;
    case 5:
        if (m_lineSeries)
            done = m_data.ChangeSeriesData(currentId, m_series, "");
        break;
    default:
        wrongKind();
        return;
    }
    success = done;
    changed = changed || done;
}

// Joins what was expected with what was found: data kind 1 and file kind 2 give a text that
// demands a 2D-output and, on its second line, names a 3D-output. File kind 0, which ImportFiles
// uses for a file it could not determine, ends in the general text.
std::string ChangeDataChoice::WrongKindMessage(int dataKind, int fileKind) {
    std::string expected;
    switch (dataKind) {
    case 1: case 5: expected = "2D-output.\n"; break;
    case 2: expected = "3D-output.\n"; break;
    case 3: expected = "4D-output.\n"; break;
    default: return "Unknown output format.";
    }
    switch (fileKind) {
    case 1: return "Wrong Output-Format. Must be a " + expected + "Is a 2D-output.";
    case 2: return "Wrong Output-Format. Must be a " + expected + "Is a 3D-output.";
    case 3: return "Wrong Output-Format. Must be a " + expected + "Is a 4D-output.";
    case 5: return "Wrong Output-Format. Must be a " + expected + "Is a Approxi-output.";
    default: return "Unknown output format.";
    }
}

int ChangeDataChoice::ImportFiles(const std::vector<std::string> & files) {
    // The folder of the first file is remembered before any file is read, so it is kept even when
    // all of them are refused.
    if (!files.empty())
        single::KurvexGlobals::instance()->setLastDataDirectory(ZBL::Path(files.front()));
    ChartManager * charts = m_data.GetChartManager();
    const ZBL::Path reference = charts != nullptr ? charts->GetChartFilePath() : ZBL::Path();
    int lastRead = -1;
    int read = 0;
    for (const std::string & file : files) {
        int kind = 0;
        try {
            kind = outputDimension(file);
        } catch (const ZBL::Exception &) {
            // A file whose kind cannot be determined gets kind 0 and is reported like one of the
            // wrong kind; the loop goes on with the next file.
            kind = 0;
        }
        if (kind != dataKind) {
            // the file named below the reason, as the reader's errors name
            // it: of several files chosen at once, the user sees which one
            m_boxes.error("Error", WrongKindMessage(dataKind, kind) + "\nFile: " + file);
            success = false;
            continue;
        }
        std::string error;
        int id = -1;
        if (m_progress != nullptr) {
            m_progress->SetText(kind == 2 ? "Read 3D-File" : "Read File", true, 0);
            // The notification holds a reference to the progress window and lives only for this
            // one read.
            ProgressBarNotification notification(*m_progress);
            id = m_data.addFileOfKind(ZBL::Path(file), reference, dataKind, error, &notification);
            m_progress->Hide();
        } else {
            id = m_data.addFileOfKind(ZBL::Path(file), reference, dataKind, error);
        }
        if (id < 0) {
            m_boxes.error("Error", error.empty() ? "The file cannot be read.\nFile: " + file : error);
            continue;
        }
        DimOutp * d = m_data.data(id);
        d->setInChart(true);
        d->setSourceText(file);
        lastRead = id;
        ++read;
    }
    FillDataList();
    // RowCount includes the title row, so the last data row is RowCount() - 1: three data sets
    // give row 3, none gives -1. This replaces the row FillDataList selected by currentId.
    selectedRow = RowCount() - 1 >= 1 ? RowCount() - 1 : -1;
    CheckRow(selectedRow);
    success = true;
    if (mode == ChangeMode && lastRead >= 0) {
        // only a data set that was read replaces the series' data
        const int row = FindDataRow(lastRead);
        // The rows were filled after the reads, so the new id can be found among them; before that
        // it had no row.
        selectedRow = row;
        ApplySelection(row, row);
    }
    return read;
}
