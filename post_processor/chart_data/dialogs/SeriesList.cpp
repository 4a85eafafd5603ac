/*
 * Keeps pointers to the current chart's line series as rows and applies the user's edits to the
 * chart, to the data sets behind the series and to the change set. List has to run first: it sets
 * m_chart and m_rows, and without a chart the operations that need one answer false or do nothing.
 * Operations that need a data set ask DimDataManager for it, and a kind of change is noted only
 * after its step succeeded. Delete and MoveRow adjust m_rows themselves, while series added or
 * removed elsewhere show up only after another List.
 */
#include "post_processor/chart_data/dialogs/SeriesList.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/Path.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/SeriesEditors.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutp.h"

using PLATFORM::ChartModel;
using PLATFORM::LineSeries;
using namespace SeriesEnums;

SeriesList::SeriesList(DimDataManager & data, ChartManager & charts, PLATFORM::MessageBoxes & boxes,
                       PLATFORM::FileDialogs & dialogs) :
    m_data(data), m_charts(charts), m_boxes(boxes), m_dialogs(dialogs), m_progress(false, "")
{
}

void SeriesList::List() {
    // Emptied before the chart is asked for, so that no pointers into an earlier chart remain when
    // there is none now. The change set is not cleared and goes on collecting.
    m_rows.clear();
    m_chart = m_charts.GetCurrentChart();
    if (m_chart == nullptr)
        return;
    // Data series that are not line series are skipped, so a row number can differ from the index
    // in the chart: if the first one is no line, row 0 is the second data series. MoveRow and
    // removeSeries therefore ask the chart for the index.
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*m_chart); ++i)
        if (LineSeries * line = dynamic_cast<LineSeries *>(ChartSeriesHelpers::GetDataSeries(*m_chart, i)))
            m_rows.push_back(line);
}

LineSeries * SeriesList::SeriesOfRow(int row, bool fallback) const {
    if (row >= 0 && row < static_cast<int>(m_rows.size()))
        return m_rows[row];
    return fallback && !m_rows.empty() ? m_rows.front() : nullptr;
}

bool SeriesList::CanUpdate(const LineSeries * series) const {
    return series != nullptr && m_data.GetSeriesUpdateState(series) != 0;
}

bool SeriesList::Rename(LineSeries * series, const std::string & title) {
    if (series == nullptr)
        return false;
    series->title = title;
    // A series without a data set is renamed all the same, so the answer true does not say that a
    // data set took the name.
    if (DimOutp * d = m_data.GetDataOfSeriesOnly(series))
        d->setName(title);
    if (m_chart != nullptr)
        m_chart->changed();
    note(ckSeriesTitle);
    return true;
}

bool SeriesList::EditLine(LineSeries * series, SeriesEditors * editors) {
    if (series == nullptr || editors == nullptr)
        return false;
    // The style dialog starts from the colour the line is drawn in;
    // cancelled, it leaves the line as it was.
    const PLATFORM::ChartPen before = series->pen;
    series->pen.color = series->penColor();
    if (!editors->EditLineStyle(*series)) {
        series->pen = before;
        return false;
    }
    note(ckSeriesStyle);
    return true;
}

bool SeriesList::EditPoint(LineSeries * series, SeriesEditors * editors) {
    if (series == nullptr || editors == nullptr || !editors->EditPointStyle(*series, series->title))
        return false;
    note(ckSeriesStyle);
    return true;
}

bool SeriesList::ChangeData(LineSeries * series, SeriesEditors * editors) {
    if (m_chart == nullptr || series == nullptr || editors == nullptr)
        return false;
    const DimOutp * d = m_data.GetDataOfSeries(m_chart, series);
    // The editor gets the present data set's output type as the kind, so a series without a data
    // set cannot be exchanged.
    if (d == nullptr || !editors->ChangeSeriesData(*m_chart, *series, d->outputType()))
        return false;
    note(ckSeriesData);
    return true;
}

void SeriesList::OpenSheet(LineSeries * series, DataSheetFactory * sheets) {
    if (m_chart == nullptr || series == nullptr || sheets == nullptr)
        return;
    DimOutp * d = m_data.GetDataOfSeries(m_chart, series);
    if (d == nullptr)
        return;
    // The output type picks the sheet and the cast confirms the class; other types open nothing.
    // The time series sheet answers a bit mask, so one visit that changed values and name notes
    // both ckSeriesData and ckSeriesTitle.
    if (d->outputType() == 1) {
        if (Dim2DOutp * points = dynamic_cast<Dim2DOutp *>(d)) {
            const int kinds = sheets->ShowTimeSeriesSheet(*points);
            if (kinds & DataSheetFactory::ckValues)
                note(ckSeriesData);
            if (kinds & DataSheetFactory::ckName)
                note(ckSeriesTitle);
            if (kinds & DataSheetFactory::ckUnits)
                note(ckSeriesUnits);
        }
    } else if (d->outputType() == 5) {
        if (ApproxiOutp * approximation = dynamic_cast<ApproxiOutp *>(d))
            if (sheets->ShowApproximationSheet(*approximation))
                note(ckApproximationData);
    }
}

// When no data set is found, the answer is false and errorText stays empty. True with refilled
// false means that the data were read but no series was refilled.
bool SeriesList::Update(LineSeries * series, std::string & errorText, bool & refilled) {
    refilled = false;
    errorText.clear();
    const DimOutp * d = m_chart != nullptr && series != nullptr ? m_data.GetDataOfSeries(m_chart, series) : nullptr;
    if (d == nullptr)
        return false;
    const int id = d->id();
    m_progress.SetText("Update", true, 0);
    const bool read = m_data.updateData(id, errorText, nullptr);
    if (read)
        refilled = m_data.Refill2DSeries(*m_chart, id);
    // Reached after success and failure alike, so the progress display does not stay open when
    // reading failed.
    m_progress.Hide();
    return read;
}

// Takes the series out of the rows, the data manager and the chart, in that order. The chart comes
// last because the earlier steps still work with the series it may give up. m_chart must not be
// null, which Delete has checked.
void SeriesList::removeSeries(LineSeries * series) {
    const auto listed = std::find(m_rows.begin(), m_rows.end(), series);
    if (listed != m_rows.end())
        m_rows.erase(listed);
    m_data.DisconnectSeries(series);
    const int index = m_chart->indexOf(series);
    if (index >= 0)
        m_chart->removeSeries(static_cast<std::size_t>(index));
}

bool SeriesList::Delete(LineSeries * series) {
    if (m_chart == nullptr || series == nullptr)
        return false;
    // Counted before anything is removed; the rules below all refer to this starting number.
    const std::size_t n = m_rows.size();
    DimOutp * d = m_data.GetDataOfSeries(m_chart, series);
    if (d == nullptr)
        return false;
    // The data set may go in the first step.
    const int kind = d->outputType();
    const int id = d->id();
    if (n > 1) {
        d->removeChartIndex(m_charts.FindChart(m_chart));
        m_data.DisconnectSeries(series);
        // The series' own links go before this question, so that they cannot count as a use. After
        // RemoveData d may no longer be valid, and the code below works with the copied kind and
        // id.
        if (m_data.IsDataUsed(d) == 0)
            m_data.RemoveData(id);
    }
    bool deleted = false;
    // A type 1 series goes alone and needs a second row to stay behind: 2 rows leave 1. Type 5
    // takes another series of the same data set along and so needs more than 2 rows: 3 leave 1.
    if (kind == 1 && n > 1) {
        removeSeries(series);
        deleted = true;
    } else if (kind == 5 && n > 2) {
        removeSeries(series);
        const std::vector<PLATFORM::ChartSeries *> others = m_data.GetSeriesOfData(m_chart, id);
        if (!others.empty())
            if (LineSeries * other = dynamic_cast<LineSeries *>(others.front()))
                removeSeries(other);
        deleted = true;
    }
    if (deleted) {
        note(ckSeriesDeleted);
        m_chart->changed();
    }
    return deleted;
}

bool SeriesList::MoveRow(int from, int to) {
    const int rows = static_cast<int>(m_rows.size());
    if (m_chart == nullptr || from == to || from < 0 || to < 0 || from >= rows || to >= rows)
        return false;
    // The row keeps its series: titles need not be unique.
    LineSeries * series = m_rows[from];
    // The target counts in the finished list: with rows A, B, C, moving 0 to 2 leaves B, C after
    // the erase and gives B, C, A after the insert.
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, series);
    int index = m_chart->indexOf(series);
    if (index < 0)
        return false;
    const int last = static_cast<int>(m_chart->seriesCount()) - 1;
    // The chart is changed by single swaps of neighbouring places, as many as the row moved, and
    // stops early at either end of its series.
    for (int step = 0; step < std::abs(to - from); ++step) {
        const int next = from < to ? index + 1 : index - 1;
        if (next < 0 || next > last)
            break;
        m_chart->moveSeries(static_cast<std::size_t>(index), static_cast<std::size_t>(next));
        index = next;
    }
    m_chart->changed();
    note(ckSeriesOrder);
    return true;
}

bool SeriesList::SaveData(LineSeries * series) {
    if (m_chart == nullptr || series == nullptr)
        return false;
    DimOutp * d = m_data.GetDataOfSeries(m_chart, series);
    if (d == nullptr) {
        PLATFORM::MessageBoxRequest question;
        question.type = PLATFORM::MsgDlgType::Confirmation;
        question.caption = "Error";
        question.text = "Internal data not found!\nDo you want to create data from series?";
        question.buttons = PLATFORM::mbYes | PLATFORM::mbNo;
        question.defaultResult = PLATFORM::mrNo;
        if (m_boxes.show(question) != PLATFORM::mrYes)
            return false;
        // A negative number means that no data set was made; otherwise it is the id to look the
        // new one up by.
        const int created = m_data.CreateDataFromSeries(*m_chart, series);
        d = created < 0 ? nullptr : m_data.data(created);
        if (d == nullptr)
            return false;
    }
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "dat";
    options.filter = d->outputType() == 1
        ? "Morvena4 Files| *.dat|Morvena5 Files| *.out|Morvena4 Climate| *.cli|Morvena5 Climate| *.ccd"
        : "Morvena4 Files| *.dat";
    options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
    // A stored file name that makes no valid path is no reason to refuse saving; the dialog then
    // opens without a suggested name.
    try {
        if (!d->fileName().empty())
            options.fileName = ZBL::Path(d->fileName()).absolutePath().str();
    } catch (ZBL::Exception &) {
    }
    const PLATFORM::FileDialogResult chosen = m_dialogs.saveFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return false;

    // The order has to match the filter list above, whose index counts from 1: filter 2 gives
    // "out". An index outside 1 to 4 falls back to 1, "dat". The same number tells writeData the
    // kind of file.
    static const char * const extensions[] = {"dat", "out", "cli", "ccd"};
    const int kind = chosen.filterIndex >= 1 && chosen.filterIndex <= 4 ? chosen.filterIndex : 1;
    ZBL::Path path;
    try {
        // The filter's extension replaces a typed one: "run.txt" under filter 2 becomes "run.out".
        path = ZBL::Path(chosen.file()).withoutExtension();
        path.addExtension(extensions[kind - 1]);
    } catch (ZBL::Exception & e) {
        m_boxes.error("Unable to write current series data", e.what());
        return false;
    }
    // The dialog asked about the file it showed; a file that the kind's
    // extension turned the name into is asked about here.
    if (path.str() != ZBL::Path(chosen.file()).str() && path.exists() &&
        !m_boxes.yesNoDialog("Confirmation", "The file\n" + path.str() + "\nexists already.\nDo you want to replace it?"))
        return false;
    std::string error;
    if (!m_data.writeData(d->id(), path, error, kind)) {
        m_boxes.error("Unable to write current series data", error);
        return false;
    }
    note(ckSeriesDataSaved);
    // The data are written by now, so a failure to remember the directory is ignored and the
    // answer stays true.
    try {
        single::KurvexGlobals::instance()->setLastDataDirectory(path);
    } catch (ZBL::Exception &) {
    }
    return true;
}
