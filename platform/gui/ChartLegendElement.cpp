/*
 * Paints the legend's box and decorations around items that the plot library lays out. The looks
 * are copied in first, because they set the margins that make room for the bevel and the check
 * boxes; drawing then works back from the laid-out item rectangles. Dynamic properties on each
 * plottable link an item to its series, so the legend needs no pointer to the chart.
 */
#include "platform/gui/QtStyles.h"
#include "platform/gui/ChartLegendElement.h"

#include <algorithm>

#include "platform/gui/QtConversions.h"

namespace PLATFORM {

namespace {

/*! QCustomPlot's own margins of a legend. */
const QMargins BaseMargins(7, 5, 7, 4);


} // namespace

ChartLegendElement::ChartLegendElement() {
    setMargins(BaseMargins);
}

void ChartLegendElement::setLooks(const ChartLegend & legend) {
    m_looks = legend;
    // Starting from the base margins each time keeps repeated calls from adding up. With a bevel
    // and check boxes the left margin is 7 + 2 + 14 = 23, the others 7 (top), 9 (right) and 6
    // (bottom).
    QMargins m = BaseMargins;
    if (legend.bevel != 0)
        m += QMargins(BevelWidth, BevelWidth, BevelWidth, BevelWidth);
    if (legend.checkBoxes)
        m.setLeft(m.left() + CheckBoxSize + 4);
    setMargins(m);
}

QRect ChartLegendElement::checkBoxRect(int index) const {
    if (!m_looks.checkBoxes || index < 0 || index >= itemCount())
        return QRect();
    const auto * entry = qobject_cast<const QCPPlottableLegendItem *>(item(index));
    if (entry == nullptr)
        return QRect();
    const QRect r = entry->outerRect();
    // The box lies in the extra left margin, so it is only meaningful once the items are laid out.
    // An item starting at x = 30 gets a box over pixels 16 to 25 and a gap of 4. The sizes must
    // match those in setLooks().
    return QRect(r.left() - CheckBoxSize - 4, r.center().y() - CheckBoxSize / 2, CheckBoxSize, CheckBoxSize);
}

int ChartLegendElement::seriesOfItem(int index) const {
    if (index < 0 || index >= itemCount())
        return -1;
    auto * entry = qobject_cast<QCPPlottableLegendItem *>(item(index));
    if (entry == nullptr || entry->plottable() == nullptr)
        return -1;
    // Without the property the result is -1, since a plain conversion would give 0, a valid series
    // index.
    const QVariant v = entry->plottable()->property(SeriesIndexProperty);
    return v.isValid() ? static_cast<int>(v.toULongLong()) : -1;
}

// Anything not marked counts as checked: a bad index, an item without a plottable or a plottable
// without the property.
bool ChartLegendElement::itemChecked(int index) const {
    auto * entry = index >= 0 && index < itemCount() ? qobject_cast<QCPPlottableLegendItem *>(item(index)) : nullptr;
    if (entry == nullptr || entry->plottable() == nullptr)
        return true;
    const QVariant v = entry->plottable()->property(SeriesActiveProperty);
    return !v.isValid() || v.toBool();
}

void ChartLegendElement::draw(QCPPainter * painter) {
    const QRect box = mOuterRect;
    if (box.isEmpty())
        return;
    const bool rounded = m_looks.shapeStyle == 1;
    const auto shape = [&](const QRect & r) {
        if (rounded)
            painter->drawRoundedRect(r, CornerRadius, CornerRadius);
        else
            painter->drawRect(r);
    };
    // the shadow beneath, to the lower right
    if (m_looks.shadowSize > 0 && !m_looks.transparent) {
        // Drawn first so that the box covers all but the offset edge; a transparent legend gets
        // none, as it would show through.
        painter->setPen(Qt::NoPen);
        painter->setBrush(toQColor(m_looks.shadowColor));
        shape(box.translated(m_looks.shadowSize, m_looks.shadowSize));
    }
    painter->setBrush(getBrush());
    painter->setPen(getBorderPen());
    shape(box);
    // the bevel inside the frame: light above and left, dark below and right
    // when raised, the other way round when lowered; "space" only keeps room
    if (m_looks.bevel == 1 || m_looks.bevel == 2) {
        const QColor light(255, 255, 255), dark(128, 128, 128);
        const QColor topLeft = m_looks.bevel == 2 ? light : dark;
        const QColor bottomRight = m_looks.bevel == 2 ? dark : light;
        for (int k = 1; k <= BevelWidth; ++k) {
            const QRect r = box.adjusted(k, k, -k - 1, -k - 1);
            painter->setPen(QPen(topLeft, 1));
            painter->drawLine(r.topLeft(), r.topRight());
            painter->drawLine(r.topLeft(), r.bottomLeft());
            // Drawn after the upper left lines, so the two corners they share take this colour.
            painter->setPen(QPen(bottomRight, 1));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
        }
    }
    // dividing lines half way between the items
    const ChartPen & divide = m_looks.dividingLines;
    if (divide.visible && divide.style != psClear) {
        painter->setPen(QPen(toQColor(divide.color), std::max(1, divide.width), qtPenStyle(divide.style)));
        const QRect inner = box.adjusted(1, 0, -1, 0);
        // Starts at 1, so a single item gets no line. A next item further down gives a horizontal
        // line, even where a row wraps; otherwise one further right gives a vertical line. With a
        // bottom at 20 and the next top at 26, y is 47 / 2 = 23.
        for (int i = 1; i < itemCount(); ++i) {
            const QRect above = item(i - 1)->outerRect(), below = item(i)->outerRect();
            if (below.top() > above.top()) {
                const int y = (above.bottom() + below.top() + 1) / 2;
                painter->drawLine(QLineF(inner.left(), y, inner.right(), y));
            }
            else if (below.left() > above.left()) {
                const int x = (above.right() + below.left() + 1) / 2;
                painter->drawLine(QLineF(x, box.top() + 1, x, box.bottom() - 1));
            }
        }
    }
    // a box before each series, checked while the series is drawn
    for (int i = 0; i < itemCount(); ++i) {
        // The rectangle is empty when check boxes are off or the item lists no plottable, so such
        // items are skipped here.
        const QRect r = checkBoxRect(i);
        if (r.isEmpty())
            continue;
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::white);
        painter->drawRect(r);
        if (!itemChecked(i))
            continue;
        painter->drawLine(QLineF(r.left() + 2, r.center().y(), r.center().x() - 1, r.bottom() - 2));
        painter->drawLine(QLineF(r.center().x() - 1, r.bottom() - 2, r.right() - 2, r.top() + 2));
    }
}

} // namespace PLATFORM
