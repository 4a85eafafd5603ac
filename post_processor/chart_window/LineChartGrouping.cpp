/*
 * Looks up the units of each id, sorts by unit and cuts the sorted list into groups by base unit.
 */
#include "post_processor/chart_window/LineChartGrouping.h"

#include <algorithm>

std::vector<std::vector<int>> LineChartGrouping::Groups(const std::vector<int> & ids, const UnitLookup & units) {
    struct Entry {
        int id;
        unsigned int unit;
        unsigned int base;
    };
    std::vector<Entry> entries;
    entries.reserve(ids.size());
    for (int id : ids) {
        Entry e{id, 0, 0};
        if (units(id, e.unit, e.base))
            entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry & a, const Entry & b) { return a.unit > b.unit; });
    std::vector<std::vector<int>> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only neighbours are compared, so a base can occur in several groups: units 30, 20, 10
        // with bases 7, 9, 7 give three groups.
        if (i == 0 || entries[i].base != entries[i - 1].base)
            groups.emplace_back();
        groups.back().push_back(entries[i].id);
    }
    return groups;
}
