/*
 * Computes a grid of equally large frames from the first picture's proportions and handles
 * dragging as a swap of two positions. setPictures() must be followed by layout(), as the frames
 * are empty until then, and hit(), press() and release() work on those frames.
 */
#include "post_processor/styling/ChartOverviewLayout.h"

#include <algorithm>
#include <utility>

void ChartOverviewLayout::setPictures(const std::vector<QSize> & sizes)
{
    m_sizes = sizes;
    m_order.resize(sizes.size());
    for (std::size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = static_cast<int>(i);
    m_frames.assign(sizes.size(), QRect());
    m_picked = -1;
}

void ChartOverviewLayout::setChartsPerLine(int n)
{
    m_chartsPerLine = std::max(1, n);
}

int ChartOverviewLayout::layout(int paintWidth)
{
    const double width = double(paintWidth - m_chartsPerLine * m_horizontalGap) / m_chartsPerLine;
    // Adding 0.51 before truncation rounds to the nearest pixel: 401 pixels for two charts without
    // a gap give 200.5, hence 201.
    m_pictureWidth = static_cast<int>(width + 0.51);
    if (!m_sizes.empty() && m_sizes.front().width() > 0) {
        m_scale = double(m_pictureWidth) / m_sizes.front().width();
        m_pictureHeight = static_cast<int>(m_sizes.front().height() * m_scale + 0.51);
    }
    // Rounds up to whole rows: 5 pictures at 2 per line give 2.5 + 0.99, so 3 rows, while 4 give
    // 2.99, so 2.
    m_rows = static_cast<int>(double(m_sizes.size()) / m_chartsPerLine + 0.99);
    m_totalHeight = m_rows * (m_pictureHeight + m_verticalGap);

    int x = 0, y = 0;
    for (std::size_t i = 0; i < m_sizes.size(); ++i) {
        if (i % m_chartsPerLine == 0) {
            x = 0;
            if (i > 0)
                y += m_pictureHeight + m_verticalGap;
        }
        else
            x += m_pictureWidth + m_horizontalGap;
        // Both corners belong to a QRect, so without a horizontal gap neighbouring frames share a
        // border column.
        m_frames[i] = QRect(QPoint(x, y), QPoint(x + m_pictureWidth, y + m_pictureHeight));
    }
    return m_totalHeight;
}

int ChartOverviewLayout::hit(const QPoint & p) const
{
    int found = -1;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        const QRect r = pictureRect(i);
        if (p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom())
            found = static_cast<int>(i);
    }
    return found;
}

bool ChartOverviewLayout::press(const QPoint & p)
{
    m_picked = hit(p);
    return m_picked != -1;
}

bool ChartOverviewLayout::release(const QPoint & p)
{
    if (m_picked == -1)
        return false;
    const int from = m_picked;
    m_picked = hit(p);
    if (m_picked == -1)
        return false;
    // Sizes and order must move together; frames stay, as they belong to positions. Dragging 0
    // onto 2 turns order 0, 1, 2 into 2, 1, 0.
    std::swap(m_sizes[from], m_sizes[m_picked]);
    std::swap(m_order[from], m_order[m_picked]);
    return true;
}

bool ChartOverviewLayout::reordered() const
{
    for (std::size_t i = 0; i < m_order.size(); ++i)
        if (m_order[i] != static_cast<int>(i))
            return true;
    return false;
}
