// Fuzz target: the part of a chart file that the post-processor reads after
// its header: the chart count, each chart's stream and record, and the
// chart data section with its data sets, creators and connections. What was
// read is then used as the chart window uses it: the update status of every
// data set, a rebuild of the derived ones, and the section written again.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzSupport.h"
#include "platform/gui/IniSettingsStore.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/DataCreatorBase.h"
#include "post_processor/data/DimOutp.h"

namespace {

/// More charts than a window holds: a damaged count.
const std::int32_t MaxCharts = 64;

/*! True when \a d and none of its ancestors re-reads a file (a rebuild of
    such a data set reads only what the input holds). */
bool buildsFromMemory(const DimOutp * d) {
    std::vector<const DimOutp *> pending{d};
    std::vector<const DimOutp *> seen;
    while (!pending.empty()) {
        const DimOutp * e = pending.back();
        pending.pop_back();
        if (e->creator()->creatorKind() == 1)
            return false;
        if (const auto * derived = dynamic_cast<const morvena_data::DataCreatorBase *>(e->creator())) {
            for (const DimOutp * p : derived->parents()) {
                if (p == nullptr)
                    continue;
                bool known = false;
                for (const DimOutp * s : seen)
                    known = known || s == p;
                if (!known) {
                    seen.push_back(p);
                    pending.push_back(p);
                }
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t * data, std::size_t size) {
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), fuzz::scratchFolder());
    CAxisInformation::ResetLegacyLayout();
    ChartManager charts(store);
    DimDataManager manager(&charts);
    std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
    try {
        std::int32_t count = 0;
        if (!in.read(reinterpret_cast<char *>(&count), 4) || count < 0 || count > MaxCharts)
            return 0;
        std::uint16_t version = 0x1400;
        for (std::int32_t i = 0; i < count; ++i) {
            const int index = charts.AddChart("Loaded", 0);
            ChartInfos & record = charts.GetChartInfos(index);
            version = ChartStream::ReadChartStream(record, in);
            if (record.Read(in, version) == -1)
                return 0;
        }
        std::string error;
        if (!manager.LoadData(in, nullptr, 0, false, version, nullptr, error))
            return 0;
        for (int id : manager.dataIds()) {
            DimOutp * d = manager.data(id);
            d->updateStatus();
            if (d->creator()->creatorKind() == 3 && buildsFromMemory(d)) {
                std::string text;
                manager.updateData(id, text, nullptr);
            }
        }
        std::ostringstream out;
        manager.Save(out, nullptr, nullptr, nullptr);
    }
    catch (const std::exception &) {
        // a refused input
    }
    return 0;
}
