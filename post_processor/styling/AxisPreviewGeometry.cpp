#include "post_processor/styling/AxisPreviewGeometry.h"

std::vector<AxisPreviewGeometry::Line> AxisPreviewGeometry::Lines(int left, int width, int height, int axisWidth,
                                                                  int outerLength, int innerLength,
                                                                  int minorLength) {
    const int y = height / 2;
    const int step = (width - 10) / 9;
    const int a = axisWidth;
    const int first = left + 5;
    const int last = left + 5 + (width - 10);
    std::vector<Line> lines;
    lines.push_back({ AxisLine, left + 5, y, width - 5, y });
    for (int x : { first, last })
        lines.push_back({ MajorTick, x, y + a - 1, x, y + a + outerLength - 1 });
    // the inner tick at the start reaches one pixel further into the axis
    lines.push_back({ InnerTick, first, y - a + 1, first, y - a - innerLength + 1 });
    lines.push_back({ InnerTick, last, y - a, last, y - a - innerLength });
    for (int i = 1; i <= 8; ++i) {
        const int x = first + i * step;
        lines.push_back({ MinorTick, x, y + a - 1, x, y + a + minorLength - 1 });
    }
    return lines;
}
