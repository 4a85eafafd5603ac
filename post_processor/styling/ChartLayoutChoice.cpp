/*
 * Moves a layout between the manager's stored ones and one chart, in the direction m_apply fixes
 * at construction. The manager and the chart are held by reference and must outlive this object. A
 * dialog fills its list from names() and preselected(), shows summary() for the current name and
 * ends with confirm(), whose outcome message() turns into text.
 */
#include "post_processor/styling/ChartLayoutChoice.h"

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/ChartLayoutManager.h"

ChartLayoutChoice::ChartLayoutChoice(ChartLayoutManager & manager, PLATFORM::ChartModel & chart, bool apply) :
    m_manager(manager), m_chart(chart), m_apply(apply) {}

std::vector<std::string> ChartLayoutChoice::names() const {
    std::vector<std::string> list;
    m_manager.GetLayoutNames(list);
    return list;
}

std::string ChartLayoutChoice::preselected() const {
    ChartLayout current;
    current.ReadFrom(m_chart);
    // An empty result means that no stored layout equals the chart's, so the first name is used.
    const std::string equal = m_manager.FindLayoutName(current);
    if (!equal.empty())
        return equal;
    const std::vector<std::string> list = names();
    return list.empty() ? std::string() : list.front();
}

bool ChartLayoutChoice::summary(const std::string & name, ChartLayout & layout) const {
    if (m_apply)
        return m_manager.GetLayout(name, layout);
    // The name plays no part here: when retrieving, it is only the target of the later store.
    layout.ReadFrom(m_chart);
    return true;
}

ChartLayoutChoice::Outcome ChartLayoutChoice::confirm(const std::string & name) {
    if (!canConfirm(name))
        return EmptyName;
    if (!m_apply) {
        m_manager.StoreLayout(name, m_chart);
        return Done;
    }
    // A failed apply returns before the flag and the redraw, so chartChanged() keeps its earlier
    // value.
    if (!m_manager.ApplyLayout(name, m_chart))
        return UnknownName;
    m_chartChanged = true;
    m_chart.changed();
    return Done;
}

std::string ChartLayoutChoice::okCaption() const {
    return m_apply ? "Apply" : "Retrieve";
}

std::string ChartLayoutChoice::explanation() const {
    return m_apply ? "Use the selected chart layout and applies it to the charts."
                   : "Retrieve the layout from the displayed chart\nand stores it under the name given in the box below.";
}

std::string ChartLayoutChoice::message(Outcome outcome, const std::string & name) {
    switch (outcome) {
    case EmptyName: return "You must give a name";
    case UnknownName: return "Not able to apply a layout with name " + name;
    default: return std::string();
    }
}
