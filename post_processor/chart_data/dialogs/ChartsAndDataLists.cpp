/*
 * Builds two text tables from the chart manager and the data store, each starting with its title
 * row. The chart table walks the charts and their data series and asks the store for the data set
 * behind each series; the first series without one ends that table and clears complete. The data
 * table is filled in either case, one row per data set through dataRow. Column positions are fixed
 * by index, so the title lists and the code that fills the rows have to change together.
 */
#include "post_processor/chart_data/dialogs/ChartsAndDataLists.h"

#include <stdexcept>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/CalculatedCreatorBase.h"
#include "post_processor/data/DataCreatorBase.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileCreatorBase.h"

std::vector<std::string> ChartsAndDataLists::chartTitles() {
    return {"Nr.", "Name", "Series Name", "Series Type", "Data Type", "SerIndex"};
}

std::vector<std::string> ChartsAndDataLists::dataTitles() {
    return {"Data Type", "Index", "Name", "Charts", "Id", "CreatorKind", "SubKind", "FromDataIndex"};
}

namespace {

// Fills the eight columns in the order of dataTitles. The column of the parent ids stays empty
// unless the data set was derived from others.
std::vector<std::string> dataRow(const DimDataManager & data, const ChartManager * charts, const DimOutp & set,
                                 std::size_t index) {
    std::vector<std::string> row(8);
    row[0] = OutputTypeName(set.header().outputType());
    row[1] = std::to_string(index);
    row[2] = set.name();
    // Lists the charts by their index, parted by commas: a data set shown in charts 0 and 2 gives
    // "0, 2". Without a chart manager the index is -1.
    for (const PLATFORM::ChartModel * chart : data.GetChartsOfData(set.id())) {
        if (!row[3].empty())
            row[3] += ", ";
        row[3] += std::to_string(charts != nullptr ? charts->FindChart(chart) : -1);
    }
    row[4] = std::to_string(set.id());
    const morvena_data::CreatorBase * creator = set.creator();
    const int kind = creator != nullptr ? creator->creatorKind() : 0;
    row[5] = morvena_data::creatorKindText(kind);
    // Stays in place when the creator's class does not match the kind it reports, because the
    // kind-specific texts are read only after a successful cast.
    row[6] = "Unknown";
    if (kind == 1 && dynamic_cast<const morvena_data::FileCreatorBase *>(creator) != nullptr)
        row[6] = morvena_data::fileKindText(creator->fileKind());
    else if (kind == 2 && dynamic_cast<const morvena_data::CalculatedCreatorBase *>(creator) != nullptr)
        row[6] = morvena_data::arrayKindText(creator->arrayKind());
    else if (kind == 3) {
        if (const auto * derived = dynamic_cast<const morvena_data::DataCreatorBase *>(creator)) {
            row[6] = morvena_data::dataKindText(derived->dataKind());
            // Each id is followed by a space, the last one too: parents 4 and 7 give "4 7 ". Null
            // parents are left out.
            for (const DimOutp * parent : derived->parents())
                if (parent != nullptr)
                    row[7] += std::to_string(parent->id()) + " ";
        }
    }
    return row;
}

} // namespace

ChartsAndDataLists ChartsAndDataLists::make(const DimDataManager & data) {
    ChartsAndDataLists lists;
    lists.charts.push_back(chartTitles());
    lists.dataSets.push_back(dataTitles());
    ChartManager * charts = data.GetChartManager();
    if (charts != nullptr) {
        // The test of complete ends the outer loop, as the break below leaves only the loop over
        // the series. A null chart is passed over, but the charts after it keep their own index.
        for (std::size_t i = 0; i < charts->GetChartCount() && lists.complete; ++i) {
            PLATFORM::ChartModel * chart = charts->GetChart(int(i));
            if (chart == nullptr)
                continue;
            const std::size_t count = ChartSeriesHelpers::GetDataSeriesCount(*chart);
            for (std::size_t j = 0; j < count; ++j) {
                const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, j);
                const DimOutp * set = nullptr;
                try {
                    set = data.GetDataOfSeries(chart, series);
                } catch (const std::logic_error &) {
                    set = nullptr;      // bound twice: as broken as not at all
                }
                if (set == nullptr) {
                    lists.complete = false;
                    break;
                }
                std::vector<std::string> row(6);
                // Number and name are written for the first series only, so the rows of one chart
                // read as a group under them.
                if (j == 0) {
                    row[0] = std::to_string(i);
                    row[1] = charts->GetChartInfos(int(i)).GetName();
                }
                row[2] = series->xValueSource;
                row[3] = ChartSeriesHelpers::GetSeriesKindName(ChartSeriesHelpers::GetSeriesKind(series));
                row[4] = OutputTypeName(set->outputType());
                row[5] = std::to_string(j);
                lists.charts.push_back(row);
            }
        }
    }
    const std::vector<DimOutp *> & sets = data.dataSets();
    // The index column is the position in the store, which is a different number from the id in
    // column 4.
    for (std::size_t j = 0; j < sets.size(); ++j)
        lists.dataSets.push_back(dataRow(data, charts, *sets[j], j));
    return lists;
}
