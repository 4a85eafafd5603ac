/*
 * Derives the submenu's items and the list of series to update from the same IsEnabled rule, so
 * both agree on which series qualify.
 */
#include "post_processor/chart_window/UpdateMenuModel.h"

const char * const UpdateMenuModel::UpdateAllCaption = "Update all";

std::vector<UpdateMenuModel::Item> UpdateMenuModel::Items(const std::vector<Series> & series, bool allowAll) {
    std::vector<Item> items;
    bool any = false;
    for (std::size_t i = 0; i < series.size(); ++i) {
        Item item;
        item.caption = series[i].title;
        item.tag = static_cast<int>(i);
        item.enabled = IsEnabled(series[i].state, allowAll);
        any = any || item.enabled;
        items.push_back(item);
    }
    Item all;
    all.caption = UpdateAllCaption;
    all.tag = -1;
    // The allowAll term matters only for an empty series list, where any stays false.
    all.enabled = any || allowAll;
    items.push_back(all);
    return items;
}

// Returns ascending indices that match the items' tags; empty when nothing qualifies.
std::vector<int> UpdateMenuModel::SeriesToUpdate(const std::vector<Series> & series, bool allowAll) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < series.size(); ++i)
        if (IsEnabled(series[i].state, allowAll))
            indices.push_back(static_cast<int>(i));
    return indices;
}
