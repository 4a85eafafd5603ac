#include "post_processor/main_window/WindowArrangement.h"

#include <cmath>

WindowArrangement::WindowArrangement(const Area & workArea, int mainTop, int mainHeight)
    : m_area(workArea), m_mainTop(mainTop), m_mainHeight(mainHeight) {}

int WindowArrangement::Top() const {
    return m_mainTop + m_mainHeight + m_area.top;
}

int WindowArrangement::RoomHeight() const {
    return m_area.height() - m_mainHeight - m_mainTop;
}

std::vector<WindowArrangement::Geometry> WindowArrangement::Tile(int count, int screenWidth) const {
    std::vector<Geometry> places;
    if (count <= 0)
        return places;
    const int width = screenWidth / count;
    for (int i = 0; i < count; ++i)
        places.push_back({i * width, Top(), width, RoomHeight()});
    return places;
}

std::vector<WindowArrangement::Geometry> WindowArrangement::Cascade(int count) const {
    std::vector<Geometry> places;
    if (count <= 0)
        return places;
    const int k = 25 * count - 25;
    for (int i = 0; i < count; ++i)
        places.push_back({25 * i, Top() + 25 * i, m_area.width() - k, RoomHeight() - k});
    return places;
}

std::vector<WindowArrangement::Geometry> WindowArrangement::ArrangeAll(int count) const {
    std::vector<Geometry> places;
    if (count <= 0)
        return places;
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = static_cast<int>(std::ceil(static_cast<double>(count) / cols));
    const int rowHeight = static_cast<int>(static_cast<double>(RoomHeight()) / rows);
    const int lastRowCount = count - cols * (rows - 1);
    for (int i = 0; i < count; ++i) {
        const int row = i / cols;
        const int col = i % cols;
        const int perRow = row == rows - 1 ? lastRowCount : cols;
        const int width = static_cast<int>(static_cast<double>(m_area.width()) / perRow);
        places.push_back({col * width, Top() + row * rowHeight, width, rowHeight});
    }
    return places;
}
