/*
 * Fills a list entry from a loaded data set.
 */
#include "post_processor/chart_data/TDimOutpClass.h"

#include "post_processor/data/DimOutp.h"

TDimOutpClass::TDimOutpClass(const DimOutp * data, bool selected) {
    SetFromData(data, selected);
}

bool TDimOutpClass::SetFromData(const DimOutp * data, bool isSelected) {
    if (data == nullptr)
        return false;
    // The age, header text and current flag keep their values, as they come from a folder scan.
    // The key is the data set's id here, not a scan number.
    path = data->name();
    name = data->sourceText();
    kind = data->outputType();
    selected = isSelected;
    key = data->id();
    if (kind == 1)
        climate = data->isClimateSeries();
    return true;
}
