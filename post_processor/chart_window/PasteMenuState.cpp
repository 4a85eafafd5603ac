/*
 * Turns remembered copy references into enabled flags for the Paste submenu, checking each index
 * against the chart counts as they are now.
 */
#include "post_processor/chart_window/PasteMenuState.h"

bool PasteMenuState::TextFieldExists(const std::vector<std::size_t> & textFieldCounts, int chart, int field) {
    // The chart index is proved valid before it selects a count. With counts {2, 0}, chart 0
    // accepts fields 0 and 1, and chart 1 accepts none.
    return chart >= 0 && static_cast<std::size_t>(chart) < textFieldCounts.size() && field >= 0 &&
           static_cast<std::size_t>(field) < textFieldCounts[static_cast<std::size_t>(chart)];
}

PasteMenuState::Items PasteMenuState::Evaluate(const Inputs & in) {
    Items items;
    items.dataInNewChart = in.canPasteData;
    items.dataInChart =
        in.canPasteData && (in.currentDataKind == 1 || in.currentDataKind == 5) && !in.heldDataShown;
    items.text = in.textValid && TextFieldExists(in.textFieldCounts, in.textChart, in.textField);
    const int charts = static_cast<int>(in.textFieldCounts.size());
    items.chart = in.copiedChart >= 0 && in.copiedChart < charts;
    items.title = in.titleValid && in.titleChart != in.currentChart && in.titleChart >= 0 && in.titleChart < charts;
    return items;
}
