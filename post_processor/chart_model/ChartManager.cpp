#include "post_processor/chart_model/ChartManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/gui/IniFileView.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/KurvexGlobals.h"

namespace {

const char * const PropertiesSection = "ChartProperties";

} // namespace

ChartManager::ChartManager(PLATFORM::SettingsStore & store) : m_store(store) {
    ReadProperties();
}

ChartManager::~ChartManager() {
    try {
        WriteProperties();
    }
    catch (...) {
        // a settings store that cannot be written loses only the two defaults
    }
}

void ChartManager::ReadProperties() {
    PLATFORM::IniFileView ini(m_store);
    m_allowZoom = ini.ReadBool(PropertiesSection, "AllowZoom", false);
    m_allowPanning = static_cast<unsigned char>(ini.ReadInteger(PropertiesSection, "AllowPanning", 0));
}

void ChartManager::WriteProperties() {
    // every write replaces the whole settings file: a value the store holds
    // already is not written again
    const auto write = [this](const char * name, int value) {
        if (m_store.valueType(PropertiesSection, name) != PLATFORM::SettingsStore::ValueType::Integer ||
            m_store.readInteger(PropertiesSection, name) != value)
            PLATFORM::IniFileView(m_store).WriteInteger(PropertiesSection, name, value);
    };
    write("AllowZoom", m_allowZoom ? 1 : 0);
    write("AllowPanning", static_cast<signed char>(m_allowPanning));
}

int ChartManager::AddChart(const std::string & name, int chartType) {
    auto chart = std::make_unique<PLATFORM::ChartModel>();
    const auto nameTaken = [this](const std::string & n) {
        return std::any_of(m_records.begin(), m_records.end(),
                           [&n](const ChartInfos & r) { return r.GetName() == n; });
    };
    const std::string base = name.empty() ? std::string("Chart") : name;
    std::string recordName = base;
    for (int n = 0; nameTaken(recordName); ++n)
        recordName = base + "_" + std::to_string(n);

    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    chart->marginLeft = options.MarginLeft;
    chart->marginRight = options.MarginRight;
    chart->marginTop = options.MarginTop;
    chart->marginBottom = options.MarginBottom;
    chart->legend.visible = false;
    // the left wall white; the back wall keeps no colour of its own, which
    // is white with a clear brush (the chart's colour shows through it)
    chart->leftWall.color = PLATFORM::clWhite;
    // new charts are flat; 3D looks show the depth axis
    chart->axis(PLATFORM::AxisKind::Depth).visible = false;

    m_records.emplace_back(chart.get(), recordName, chartType, m_dataLinks);
    m_charts.push_back(std::move(chart));

    if (!name.empty()) {
        const auto componentTaken = [this](const std::string & n) {
            return std::any_of(m_records.begin(), m_records.end(),
                               [&n](const ChartInfos & r) { return r.GetComponentName() == n; });
        };
        std::string component = "Chart2D" + std::to_string(m_records.size());
        while (componentTaken(component))
            component += "N";
        m_records.back().SetComponentName(component);
    }
    return static_cast<int>(m_records.size()) - 1;
}

bool ChartManager::RemoveChart(PLATFORM::ChartModel *& chart) {
    const int index = FindChart(chart);
    if (index < 0)
        return false;
    m_records.erase(m_records.begin() + index);
    m_charts.erase(std::find_if(m_charts.begin(), m_charts.end(),
                                [chart](const std::unique_ptr<PLATFORM::ChartModel> & c) { return c.get() == chart; }));
    chart = nullptr;
    return true;
}

void ChartManager::RemoveAllCharts() {
    m_records.clear();
    m_charts.clear();
    m_current = -1;
}

bool ChartManager::ReorderCharts(const std::vector<int> & order) {
    const std::size_t n = m_records.size();
    if (order.size() != n)
        return false;
    std::vector<bool> seen(n, false);
    for (int entry : order) {
        if (entry < 0 || static_cast<std::size_t>(entry) >= n || seen[static_cast<std::size_t>(entry)])
            return false;
        seen[static_cast<std::size_t>(entry)] = true;
    }
    const PLATFORM::ChartModel * current = GetCurrentChart();
    std::vector<ChartInfos> reordered;
    reordered.reserve(n);
    for (int entry : order)
        reordered.push_back(m_records[static_cast<std::size_t>(entry)]);
    m_records = std::move(reordered);
    // the current chart stays current at its new place
    m_current = current != nullptr ? FindChart(current) : -1;
    for (const auto & chart : m_charts)
        chart->changed();
    return true;
}

int ChartManager::FindChart(const PLATFORM::ChartModel * chart) const {
    if (chart == nullptr)
        return -1;
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i].GetChart() == chart)
            return static_cast<int>(i);
    return -1;
}

int ChartManager::SetCurrentChart(const PLATFORM::ChartModel * chart) {
    m_current = FindChart(chart);
    return m_current;
}

bool ChartManager::NextChart() {
    if (m_current == -1 || m_current >= static_cast<int>(m_records.size()) - 1)
        return false;
    ++m_current;
    return true;
}

bool ChartManager::PreviousChart() {
    if (m_current <= 0)
        return false;
    --m_current;
    return true;
}

PLATFORM::ChartModel * ChartManager::GetChart(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_records.size())
        return nullptr;
    return m_records[static_cast<std::size_t>(index)].GetChart();
}

PLATFORM::ChartModel * ChartManager::GetCurrentChart() const {
    if (m_records.empty() || m_current < 0)
        return nullptr;
    return m_records.at(static_cast<std::size_t>(m_current)).GetChart();
}

void ChartManager::SetDataManager(ChartDataLinks * dataLinks) {
    m_dataLinks = dataLinks;
    for (ChartInfos & record : m_records)
        record.SetDataManager(dataLinks);
}

ChartInfos & ChartManager::GetChartInfos(int index) {
    if (index < 0)
        throw std::out_of_range("ChartManager::GetChartInfos: index " + std::to_string(index));
    return m_records.at(static_cast<std::size_t>(index));
}

ChartInfos & ChartManager::GetCurrentChartInfos() {
    if (m_current < 0) {
        if (m_records.empty())
            throw std::out_of_range("ChartManager::GetCurrentChartInfos: no charts");
        return m_records.back();
    }
    return m_records.at(static_cast<std::size_t>(m_current));
}

std::size_t ChartManager::formatSlot(int axisKind) {
    // stored in the order top, bottom, left, right, depth, other
    switch (axisKind) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    case 4: return 0;
    case 5: return 4;
    default: return 5;
    }
}

void ChartManager::StoreAxisNumberFormat(const CAxisInformation & axis) {
    if (axis.axisKind < 1 || axis.axisKind > 5)
        return;
    m_formats[formatSlot(axis.axisKind)] = axis.numberFormat;
}

CNumberFormat ChartManager::GetAxisNumberFormat(int axisKind) const {
    return m_formats[formatSlot(axisKind)];
}

void ChartManager::AddConstructionLines(const DimOutp * data) {
    const ZBL::Path file = ConstructionLinesHandler::GetConstructionFilePath(data);
    if (file.str().empty() || !file.isFile())
        return;
    // every call reads again into the one handler of that file
    m_constructionLines[file.absolutePath().str()].Read(data);
}

bool ChartManager::GetConstructionLines(const ZBL::Path & path, ConstructionLinesHandler & handler) const {
    const auto found = m_constructionLines.find(path.absolutePath().str());
    if (found == m_constructionLines.end())
        return false;
    handler = found->second;
    return true;
}
