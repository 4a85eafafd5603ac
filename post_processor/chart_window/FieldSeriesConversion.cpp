#include "post_processor/chart_window/FieldSeriesConversion.h"

int FieldSeriesConversion::Code(int newKind, int oldKind) {
    // rows: new kind 2 to 5; columns: old kind 1 to 5
    static const int table[4][5] = {
        {3, 2, 5, 6, 6},    // surface
        {3, 4, 2, 6, 6},    // contour
        {3, 4, 5, 2, 0},    // own colour grid
        {3, 4, 5, 2, 2},    // chart-component colour grid
    };
    if (newKind < 2 || newKind > 5 || oldKind < 1 || oldKind > 5)
        return -1;
    return table[newKind - 2][oldKind - 1];
}
