#include "gui/materials/ChartInfoManager.h"

#include <algorithm>

#include <QLayout>
#include <QVBoxLayout>

#include "platform/gui/ChartView.h"

namespace MORVENA {

bool ChartInfo::show(bool visible, QWidget * panel) {
    if (chart == nullptr)
        return false;
    if (visible && panel != nullptr) {
        if (panel->layout() == nullptr) {
            QVBoxLayout * l = new QVBoxLayout(panel);
            l->setContentsMargins(0, 0, 0, 0);
        }
        chart->setParent(panel);
        panel->layout()->addWidget(chart);
        chart->setVisible(true);
        return true;
    }
    chart->setVisible(visible);
    if (chart->parentWidget() == nullptr)
        return false;
    chart->setParent(nullptr);
    chart->setVisible(false);
    return true;
}

void ChartInfo::updateSeries() {
    if (series == nullptr)
        return;
    series->clear();
    for (std::size_t i = 0; i < xValues.size() && i < yValues.size(); ++i)
        series->addXY(xValues[i], yValues[i]);
    model->changed();
}

ChartInfoManager::~ChartInfoManager() {
    for (ChartInfo & e : m_entries) {
        e.functionTable = nullptr;
        delete e.chart;
        delete e.model;
        e.chart = nullptr;
    }
}

void ChartInfoManager::addChart(const std::string & key, const std::string & title) {
    if (ChartInfo * e = chartInfo(key)) {
        e->title = title;
        e->hasFunction = false;
        return;
    }
    ChartInfo e;
    e.model = new PLATFORM::ChartModel;
    e.model->title.text = {title};
    e.model->legend.visible = false;
    e.series = &e.model->addSeries(key);
    e.series->xOrder = PLATFORM::ValueOrder::None;
    e.series->pen.width = 2;
    e.chart = new PLATFORM::ChartView(nullptr);
    e.chart->setModel(e.model);
    e.chart->setVisible(false);
    e.functionType = key;
    e.title = title;
    m_entries.push_back(e);
}

bool ChartInfoManager::contains(const std::string & key) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const ChartInfo & e) { return e.functionType == key; });
}

ChartInfo * ChartInfoManager::chartInfo(const std::string & key) {
    for (ChartInfo & e : m_entries)
        if (e.functionType == key)
            return &e;
    return nullptr;
}

PLATFORM::ChartView * ChartInfoManager::chart(const std::string & key) const {
    for (const ChartInfo & e : m_entries)
        if (e.functionType == key)
            return e.chart;
    return nullptr;
}

bool ChartInfoManager::setFunction(const std::string & key, const ZBL::LinearSpline * table) {
    ChartInfo * e = chartInfo(key);
    if (e == nullptr)
        return false;
    e->functionTable = table;
    e->hasFunction = table != nullptr;
    return true;
}

bool ChartInfoManager::showChart(const std::string & key, bool visible, QWidget * panel) {
    ChartInfo * e = chartInfo(key);
    if (e == nullptr || e->chart == nullptr)
        return false;
    return e->show(visible, panel);
}

} // namespace MORVENA
